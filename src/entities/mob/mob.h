// Mob: every creature of play: hostile creatures, bosses, the arena champion and the heroes'
// allies. One class serves all kinds; the numbers come from the creature's row of the content
// table, the look from a box model and skin, the behaviour from the row's AI kind.
//
// Every device holds a Mob for every creature. On the host (`auth`) it thinks and moves
// (mob_update.cpp, mob_move.cpp); on a client it follows the host's snapshot (mob_view.cpp).
// Both pose it from the same state, state timer and measured speed (mob_anim.cpp).
// Contract: a creature sees the play session only through entities::Session (`world`) and keeps
// other entities by id (`target`, `summons`), so a freed entity is simply not found again.
// Who calls what:
//   session   setup, apply_snap, start_death, set_status, set_target...; process(dt) every frame
//   behaviours (filled later) move_towards, _move, _separate, _face_target, _tdist, _wander,
//             _set_state
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/material.h"
#include "engine/scene/mesh_instance.h"
#include "entities/ent.h"
#include "entities/records/spawn_records.h"

namespace core::data {
struct MobRow;
}
namespace art {
class ModelSource;
}

namespace entities {

// One status of a creature: [value, seconds left] under its name.
struct StatusEntry {
  std::string name;
  double value = 0;
  double left = 0;
};

class Mob : public Ent {
 public:
  // States; the number is what the snapshot carries.
  static constexpr int S_IDLE = 0, S_MOVE = 1, S_WINDUP = 2, S_ATTACK = 3, S_STUN = 4, S_DEAD = 5, S_FUSE = 6,
                       S_CAST = 7, S_SPAWN = 8, S_HOP = 9;
  static constexpr int S_LAST = S_HOP;
  // Status flags of the snapshot byte that a creature sets itself (32, the ally bit, is the
  // snapshot writer's).
  static constexpr int F_BURN = 1, F_SLOW = 2, F_STUN = 4, F_CHARMED = 16, F_BUFF = 64;
  static constexpr int FLAG_MASK = F_BURN | F_SLOW | F_STUN | F_CHARMED | F_BUFF;  // 95
  static constexpr double RISE_TIME = 0.6;
  static constexpr double RISE_DEPTH = 1.6;
  static constexpr double BAR_TIME = 3.0;
  static constexpr double BAR_THICK = 0.13;
  static constexpr double DEATH_VANISH = 0.75;
  static constexpr double DEATH_FREE = 1.0;
  static constexpr double UNREACH_DIST = 2.5;
  static constexpr double PET_CATCH_UP = 6.0;
  static constexpr double PET_JUMP = 20.0;
  static const engine::Color BAR_ALLY, BAR_ENCHANTED, BAR_ENEMY, BAR_EMPTY, BAR_BORDER;

  Mob();
  ~Mob() override;

  // ---- identity ----
  std::string kind;                      // as given, also when not in the table
  const core::data::MobRow* d = nullptr;  // the row (the zombie's for an unknown kind)
  bool auth = false;
  int owner_peer = 0;
  bool enchanted = false;
  int size = 1;
  int orig_team = TEAM_ENEMY;
  // ---- numbers ----
  double spd = 1, dmg = 0, mscale = 1, fly_h = 0;
  // ---- behaviour on the host ----
  int state = S_IDLE;
  double st_t = 0;
  int target = 0;          // id of the target; a hero's peer id when target_hero
  bool target_hero = false;
  double think_t = 0;
  std::vector<glm::vec2> path;
  int path_i = 0;
  double path_t = 0;
  int _unreach = 0;
  double _los_t = 0;
  bool _los_ok = false;
  double atk_cd = 0, special_cd = 0, special2_cd = 0;
  int phase = 0;
  std::vector<int> summons;  // ids of the creatures this one raised
  glm::vec3 kb{0.0f};
  std::vector<StatusEntry> status;  // in the order first added
  double cur_speed = 0;
  double charm_t = 0;
  double life_t = -1;
  double spawn_t = 0;
  int last_attacker = 0;
  std::string wcast;  // the cast a boss is winding (read by the hollowguard's pose)
  glm::vec3 wdir{0.0f, 0.0f, 1.0f};  // flat unit direction of the hollowguard's boom line
  // ---- presentation ----
  double death_t = 0;
  engine::MeshInstance3D* hp_bar = nullptr;  // none for bosses
  double hp_bar_t = 0;
  bool aura_on = false;
  bool _aura_set = false;
  double _amb_t = 0;
  int _vis_flags = 0;
  bool _poofed = false;
  // ---- client view ----
  glm::vec3 net_pos{0.0f};
  double net_yaw = 0;
  int net_state = S_IDLE;
  glm::vec3 net_vel{0.0f};
  double _snap_age = 0;

  // ---- set-up (mob_setup.cpp) ----
  void setup(Session* w, int mob_id, const std::string& k, glm::vec3 pos, const MobSpawnOptions& opts, bool is_auth);
  const std::string& model_kind() const { return _model_kind; }
  bool is_boss() const;
  bool is_powerful() const;
  double _bar_height() const;
  void show_hp() { hp_bar_t = BAR_TIME; }

  // ---- per frame, client view (mob_view.cpp) ----
  void process(double delta) override;
  void _client_view(double delta);
  void apply_snap(glm::vec3 pos, double y, int st, double hp_ratio, int flags);
  void _ambient(double delta);
  void _update_bar(double delta);
  // The bar's fill ratio and colour as its material holds them.
  double bar_fill() const;
  engine::Color bar_color() const;

  // ---- host update and statuses (mob_update.cpp) ----
  void _host_update(double delta);
  void _set_state(int st, bool reset = true);
  void set_status(const std::string& name, double value, double secs);
  bool has_status(std::string_view name) const;
  const StatusEntry* find_status(std::string_view name) const;
  int status_flags() const;
  double speed_factor() const;
  void _set_status_flags(int flags) { _vis_flags = flags & FLAG_MASK; }
  Ent* target_ent() const;
  void set_target(Ent* e);
  void _status_fx(double delta);
  // Step 10: the behaviour of the row's AI kind; the kinds are filled by the behaviour work.
  void _behaviour(double delta, double speed_factor);
  void _boss_update(double delta, double speed_factor);

  // ---- behaviours (mob_fighters.cpp, mob_shooters.cpp, mob_casters.cpp), host only ----
  void _ai_melee(double delta, double sf);
  void _ai_ranged(double delta, double sf);
  void _ai_boomling(double delta, double sf);
  void _ai_spider(double delta, double sf);
  void _ai_slime(double delta, double sf);
  void _ai_wispling(double delta, double sf);
  void _ai_gaunter(double delta, double sf);
  // Shared caster movement: wander, hold a windup, back off, close in or start a windup.
  void _ai_ranged_generic(double delta, double sf);
  void _ai_witch(double delta, double sf);
  void _ai_necro(double delta, double sf);
  void _ai_geomancer(double delta, double sf);
  void _ai_enchanter(double delta, double sf);
  void _ai_hexcaller(double delta, double sf);
  // Walk toward a point (S_MOVE, timer kept), stop, and back off: the point 3 beyond itself
  // on the line from the target through it.
  void _walk(glm::vec3 goal, double speed, double delta);
  void _stop() { cur_speed = 0; }
  glm::vec3 _away_point() const;
  // Drops summons that are gone or dead; the count of those still living.
  int _living_summons();

  // ---- damage reaction and announced actions (mob_reactions.cpp), every device ----
  // The host calls it for every damage that is not over time; a client's hurt event with factor 0.
  void on_damaged(double amount, glm::vec3 from, double kb_factor);
  // Shows an announced action (the session's action event); unknown names show nothing.
  void show_action(const std::string& action);

  // ---- movement (mob_move.cpp) ----
  void _move(glm::vec3 step);
  void move_towards(glm::vec3 goal, double speed, double delta);
  void _separate(double t);
  void _face_target(double delta);
  double _tdist() const;
  void _wander(double delta);
  bool _flies_free() const;

  // ---- animation and death (mob_anim.cpp) ----
  void _animate(double delta);
  void _biped_anim(double delta, double r);
  void start_death();
  void _death_anim(double delta);

 private:
  void _build_model();
  void _build_bar();
  void _stuck_teleport(Ent& t);
  void _pet_catch_up();
  void _fam_spider(double r, double delta);
  void _fam_slime(float& lift);
  void _fam_hollowguard(double r, double delta, double w);
  void _fam_golem(double r, double delta, double w);
  std::string _model_kind = "zombie";
  double _anim_quarter = 0;  // whole quarter-seconds of anim_t already ticked by burns
  engine::MaterialRef _bar_mat;
  std::unique_ptr<art::ModelSource> _own_source;  // headless: models without the asset registry
};

// The one program every head bar is drawn with (a camera-facing quad, unshaded, over the scene).
const std::string& head_bar_shader();

}  // namespace entities
