// Hero: the player character. Every device holds one per player (the session creates them keyed
// by peer id); exactly one per device is local: it reads the controls, owns its hit points,
// buffs and cooldowns, and sends its state 20 times a second. The others follow their owners'
// state and effect messages.
// Contract: the hero sees the play session only through entities::Session (`world`), reads
// input only through HeroInput (`world->controls()`), and keeps no pointer to another entity.
// Who calls what:
//   session   setup, refresh_look, compute_stats, apply_net_state, remote_roll, remote_swing,
//             take_hit, heal, revive, respawn_at, arena_reset; process(dt) every frame
//   overlay   reads hp, cooldowns, buffs, st, look...
#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/net/drop_log.h"
#include "engine/scene/label3d.h"
#include "entities/ent.h"
#include "entities/hero/hero_stats.h"
#include "entities/records/hero_look.h"
#include "entities/records/hero_messages.h"
#include "entities/records/hit_info.h"

namespace art {
class ModelSource;
}

namespace entities {

class HeroInput;

class Hero : public Ent {
 public:
  static constexpr double ROLL_SPEED = ROLL_DIST / ROLL_TIME;
  static constexpr double NET_PERIOD = 0.05;
  static constexpr double LAVA_PER_SECOND = 12.0;  // × max_hp
  static constexpr double REMOTE_JUMP = 6.0;
  static constexpr double MAX_EXTRAPOLATION = 0.12;
  static constexpr double MAX_NET_SPEED = 25.0;
  // Ring colours by slot.
  static constexpr std::array<engine::Color, 3> SLOT_COLORS = {
      engine::Color(1.0f, 0.8f, 0.2f), engine::Color(0.25f, 0.9f, 0.85f), engine::Color(1.0f, 0.45f, 0.75f)};
  static const engine::Color REMOTE_TAG_TINT;

  Hero();
  ~Hero() override;

  int peer_id = 1;
  bool is_local = false;
  HeroLook look;
  HeroStats st;
  bool has_stats = false;  // st is filled (local hero only)
  double cur_speed = 0;
  int combo = 0;
  double combo_reset = 0;
  double atk_cd = 0;
  double swing_t = -1, swing_dur = 0.3;
  std::string swing_kind = "slash";
  bool swing_alt = false;
  double roll_t = -1;
  glm::vec3 roll_dir{0.0f};
  double roll_cd = 0, roll_cd_max = BASE_ROLL_CD;
  double potion_cd = 0, potion_cd_max = POTION_BASE_CD;
  double heal_left = 0;
  std::array<double, 3> art_cd{0, 0, 0};
  std::array<double, 3> art_cd_max{1, 1, 1};
  Buffs buffs;
  double charge = 0;
  bool aiming = false;
  double reload = 0;
  int arrows = 0;
  bool downed = false;
  double invuln = 0;
  double net_t = 0;
  std::map<std::string, int> special_arrows{{"firework", 0}, {"flame", 0}};
  std::vector<std::pair<std::string, int>> consumables;  // kind -> count, in the order added
  std::string cur_cons;
  double explore_acc = 0, snowball_t = 3.0, aura_t = 0;
  double drink_t = -1, cheer_t = -1;
  glm::vec3 knock{0.0f};
  glm::vec3 lunge_left{0.0f};
  double lunge_t = 0;
  double step_t = 0, beat_t = 0;
  glm::vec3 net_pos{0.0f};
  double net_yaw = 0;
  int net_anim = 0;
  glm::vec3 net_vel{0.0f};
  double _net_age = 0;
  engine::Node3D* weapon_r = nullptr;
  engine::Node3D* weapon_l = nullptr;
  engine::Node3D* bow_node = nullptr;
  engine::Label3D* name_tag = nullptr;
  engine::MeshInstance3D* ring = nullptr;
  engine::Color ring_color = SLOT_COLORS[0];

  // ---- set-up and look ----
  void setup(Session* w, int pid, const HeroLook& lk, bool local);
  void refresh_look(const HeroLook& lk);
  HeroLook look_from_profile() const;
  void compute_stats();
  bool _buff(std::string_view name) const { return buff_on(buffs, name); }
  static int slot_index(int slot) { return ((slot % 3) + 3) % 3; }

  // ---- per frame ----
  void process(double delta) override;
  int anim_code() const;
  HeroState state_message() const;
  // False when the message was dropped (non-finite values, mh <= 0).
  bool apply_net_state(glm::vec3 p, double y, int anim, double h, double mh);
  void remote_roll();
  void remote_swing(const HeroFx& d);

  // ---- damage, healing, downed ----
  void take_hit(double dmg, glm::vec3 src, const HeroHitInfo& info = {});
  void heal(double frac);
  void revive(double frac);
  void respawn_at(glm::vec3 p);
  void arena_reset(glm::vec3 p);

  // ---- internals, public for the session and tests ----
  void _local(double delta);
  void _remote(double delta);
  void _send_state(double delta);
  void _post_move(double delta);
  void _go_down();
  void _animate(double delta);
  void _swing_pose(double p);
  double _attack_speed() const;
  glm::vec3 _facing() const;

  // Attacks, items and armour effects: the calls the local update makes; filled with the
  // attack and item work.
  void _swing(double atk_speed);
  void _update_ranged(double delta, HeroInput* controls, double atk_speed);
  void _drink();
  void _use_artifact(int i);
  void _use_consumable();
  void _armor_effects(double delta);
  void _swing_fx(const std::string& kind, bool fin, double arc, double reach, engine::Color tc);

 private:
  void _build_model();
  engine::Node3D* _make_held(const std::string& icon_id, bool is_bow, const char* bone);
  void _move_by(glm::vec3 step);
  void _sound(std::string_view name, double db = 0.0);
  // Effect-pool calls at the hero; nothing when the session has no pool.
  void _fx_poison();
  void _fx_heal();
  void _fx_sparkle(int n, engine::Color col);
  engine::net::DropLog _drops;
  std::unique_ptr<art::ModelSource> _own_source;  // headless: models without the asset registry
};

}  // namespace entities
