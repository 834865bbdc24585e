// World: the play session, one node per loaded level, named "World" under the entry (the session
// calls are addressed to that name on every device). It builds the level's scene, keeps the
// tables of every entity in play, numbers them, runs the per-frame update and, on the host, the
// host-only steps; it talks to the other devices through the session calls (messaging.cpp) and
// sends the creature snapshot (world_snapshot.cpp).
//
// Every device builds its own World from the same launch values (kind, launch id, seed,
// difficulty), so levels and prop numbers agree everywhere; the host alone decides creatures,
// projectiles, hazards, props, lives, objectives and the outcome.
//
// Files: world.cpp (build), world_update.cpp (per frame, host update, stick to ground),
// world_heroes.cpp (heroes, scaling, freeing), messaging.cpp (delivery, requests, hero messages;
// every call passes the gate of call_gate.h), world_snapshot.cpp, world_api.cpp (what entities
// see: entities::Session).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/data/missions.h"
#include "core/game/session.h"
#include "engine/color.h"
#include "engine/net/value.h"
#include "engine/rng.h"
#include "entities/records/hit_info.h"
#include "entities/records/spawn_records.h"
#include "session/artifact_rate.h"
#include "session/bare_entities.h"
#include "session/call_gate.h"
#include "session/hud_node.h"
#include "session/id_table.h"
#include "world/cell_blocks.h"
#include "session/request_bounds.h"
#include "world/level_data.h"

namespace art {
class Assets;
}
namespace core {
class Profile;
namespace net {
class Net;
}
namespace audio {
class Sfx;
}
namespace crash {
class CrashGuard;
}
}  // namespace core
namespace engine {
class Renderer;
class WorkerPool;
class MeshInstance3D;
class Node3D;
}  // namespace engine
namespace entities {
class FX;
class Ent;
class Hero;
class HeroInput;
class Mob;
struct MobSpawnOptions;
class Session;
class Prop;
class Pickup;
struct PropData;
struct PickupData;
struct HeroFx;
struct MeleePacket;
struct ShotRecord;
struct ArtifactData;
struct PickupData;
struct ProjOptions;
struct HazardParams;
struct FxData;
struct HeroHitInfo;
struct MobDamageInfo;
class Proj;
class Hazard;
}  // namespace entities
namespace world {
class LevelView;
class WorldEnv;
}  // namespace world

namespace session {

class World;
class WorldApi;

// A player slot from the registry as 0..2, whatever number it carries.
int slot_index(int slot);

struct WorldContext {
  art::Assets* assets = nullptr;          // null: no view is built (headless tests)
  core::Profile* profile = nullptr;
  core::net::Net* net = nullptr;          // null: offline, this device is peer 1
  core::audio::Sfx* sfx = nullptr;
  core::crash::CrashGuard* crash = nullptr;
  engine::Renderer* renderer = nullptr;   // global shader parameters; may be null
  // The run's level-build pool (the voxel fill and the chunk meshes); null builds on this thread.
  engine::WorkerPool* workers = nullptr;
  std::function<std::unique_ptr<HudNode>(World&)> make_hud;
  std::function<void(int ms)> vibrate;    // the device's vibration; set on phones and tablets only
  // The display's own zoom factor (WorldEnv::device_zoom for this screen); empty: 1.
  std::function<float()> device_zoom;
  // Tests: reshapes the generated level and mission record before anything is built on them.
  std::function<void(World&)> shape_level;
  bool genlog = false;
  bool autopilot = false;  // the test autopilot plays the local hero ("--bot"): the session adds its [perf] lines
};

// The current objective (set by the host, sent to everyone).
struct Objective {
  std::string text, sub, progress;
  glm::vec3 pos{0.0f};
};

// What this device gained in the level.
struct MissionStats {
  int kills = 0;
  int emeralds = 0;
  std::vector<nlohmann::json> items;  // the item records picked up, in pick-up order
  int xp = 0;
  int levels = 0;
};

class World : public core::game::SessionNode {
 public:
  static constexpr int64_t RNG_MIX = 24301;
  static constexpr double SNAP_RATE = 1.0 / 20.0;
  static constexpr double SNAP_SLACK = 1e-9;  // seconds of rounding the snapshot countdown forgives
  static constexpr float PVP_DMG = 0.5f;
  static constexpr int FIRST_ID = 10000;
  static constexpr float STICK_DEAD_ZONE = 0.08f;
  static constexpr double FX_TEST_HEALTH = 80.0;  // the effect-test zombies' health factor
  static constexpr double FX_TEST_STUN = 9999.0;  // seconds they stand stunned

  explicit World(WorldContext ctx);
  ~World() override;

  // ---- what is being played ----
  std::string kind = "camp";
  std::optional<core::data::Mission> mission;
  std::string mission_id;
  int diff = 1;
  int64_t seed_value = 0;
  world::LevelData lv;

  // ---- scene ----
  world::WorldEnv* env = nullptr;
  world::LevelView* view = nullptr;
  entities::FX* fx = nullptr;
  HudNode* hud = nullptr;  // the overlay from WorldContext::make_hud, else a NullHud; null before build
  engine::Node3D* ents = nullptr;  // "Ents": parent of every entity
  engine::MeshInstance3D* target_ring = nullptr;
  entities::HeroInput* controls = nullptr;  // the overlay's input reader; null without one

  // ---- entities, by id in insertion order ----
  IdTable<entities::Hero> heroes;  // by peer id
  IdTable<entities::Mob> mobs;
  IdTable<engine::Node3D> projs, hazards, props;
  entities::Hero* local_hero = nullptr;
  engine::Node* director = nullptr;  // host only: the mission director
  engine::Node* arena = nullptr;     // host only: the arena director

  // ---- session state ----
  engine::Rng rng;
  engine::Rng cosmetic;   // unseeded draws that may differ between devices
  long long frames = 0;   // frames updated since build
  double play_time = 0.0; // seconds of session time since build (the host's request rates)
  int next_id = FIRST_ID;
  double snap_t = 0.0;
  int lives = 3;
  Objective objective;
  glm::vec3 checkpoint{0.0f};
  bool mission_over = false;
  int party_n = 1;
  int power = 1;
  double hpm = 1.0, dmm = 1.0;
  int quality = 1;
  MissionStats stats;
  bool ready_done = false;
  std::string music_key;
  std::vector<uint8_t> explored;
  bool pvp = false;
  int arena_need = 3;
  bool frozen = false;
  int deep_floor = 0;
  float base_zoom = 1.0f;
  std::map<int, bool> downed_peers;
  std::map<int, double> auto_revive;
  double all_down_t = -1.0;
  std::map<int, bool> secret_open;
  int interact_target = 0;  // prop id, 0 for none
  int revive_target = 0;    // hero peer id, 0 for none
  double revive_prog = 0.0;
  double guide_t = 0.0;
  double tp_cd = 0.0;
  int final_room = -1;  // the mission director's final room (a room id); -1 while there is none

  // ---- SessionNode ----
  void build(const core::game::LoadRequest& request) override;
  void add_hero(int peer) override;
  void remove_hero(int peer) override;
  std::vector<int> hero_peers() const override { return heroes.ids(); }
  void send_full_state(int peer) override;
  std::optional<glm::vec3> local_hero_position() const override;
  void warmup_fx(glm::vec3 at) override;
  bool has_hud() const override { return _real_hud; }  // a real overlay, not the null one
  bool screen_open() const override { return hud && hud->screen_open(); }
  void open_screen(const std::string& name) override;
  void close_screen() override;

  void process(double dt) override;

  // ---- core services ----
  int new_id() { return ++next_id; }  // host: the next shared id
  bool is_host() const;               // also offline
  int my_id() const;                  // 1 on the host and offline
  bool is_online() const;
  void toast(const std::string& text, const engine::Color& col = engine::Color(1, 1, 1, 1));
  void cam_shake(float a);
  // The display's own zoom factor, which the zoom setting is multiplied by.
  float device_zoom() const;
  // A stick vector in screen axes (x right, y down, length up to 1) as a ground direction.
  glm::vec3 screen_to_world_dir(glm::vec2 mv) const;
  std::vector<entities::Hero*> living_heroes() const;
  void refresh_local_hero();
  void _update_scaling();
  // Takes an entity out of its table at once and frees its node at the end of the frame.
  void free_entity(engine::Node* node);
  // The point the camera and the lights follow: the local hero once there is one, else the spawn.
  glm::vec3 focus_point() const;
  // The last "[load]" line.
  const std::string& load_line() const { return _load_line; }

  // ---- delivery (messaging.cpp) ----
  using Args = engine::net::List;
  std::vector<int> _ready_peers() const;
  void bcast(const std::string& m, const Args& args);
  void bcast_remote(const std::string& m, const Args& args);
  void to_peer(int pid, const std::string& m, const Args& args);
  void to_host(const std::string& m, const Args& args);
  void send_any(const std::string& m, const Args& args);
  void _relay(const std::string& m, int sender, const Args& args);

  void req_melee(const entities::MeleePacket& packet);
  void req_shoot(int pid, const std::vector<entities::ShotRecord>& shots);
  void req_artifact(int pid, const std::string& what, const entities::ArtifactData& data);
  void req_team_heal(int pid, glm::vec3 pos, double amount);
  void send_hero_state(const entities::Hero& h);
  void send_hero_fx(int pid, const std::string& what, const entities::HeroFx& data);
  void send_hero_look();

  // ---- downed heroes, revival and lives (downed_lives.cpp) ----
  static constexpr double AUTO_REVIVE_TIME = 10.0;
  static constexpr double ALL_DOWN_TIME = 2.0;
  static constexpr double REVIVE_RANGE = 2.3;
  static constexpr double REVIVE_TIME = 1.6;
  static constexpr double REVIVE_SLACK = 0.7;  // host's allowance for positions a message behind
  static constexpr double REVIVE_HEALTH = 0.5;
  void on_local_downed(entities::Hero& h);
  void vibrate(int ms);
  void rq_downed(int sender, const Args& a);
  void rq_revive(int sender, const Args& a);
  void ev_respawn(int sender, const Args& a);
  void ev_revived(int sender, const Args& a);
  void ev_lives(int sender, const Args& a);
  void rpc_lives_sync(int sender, const Args& a);
  // Each frame on every device: holding still beside a downed ally revives it.
  void _ally_revive(double dt);

  // ---- objectives, mission end and late joiners (objectives.cpp) ----
  static constexpr std::size_t MAX_OBJECTIVE_TEXT = 256;  // bytes of one objective line
  static constexpr double JOIN_MOVE_RANGE = 6.0;
  // Host: sets the objective everywhere; nothing on a client.
  void set_objective(const std::string& text, const std::string& sub, const std::string& progress, glm::vec3 pos);
  void set_checkpoint(glm::vec3 p) { checkpoint = p; }
  // Host: ends the mission on every device, once per session.
  void end_mission(bool success);
  void ev_mission_end(int sender, const Args& a);
  void rpc_join_pos(int sender, const Args& a);
  void rpc_boss_bar(int sender, const Args& a);
  bool mission_won = false;  // the outcome, once mission_over is set

  // ---- the arena's event on every device (arena_events.cpp); the host's director is
  // director/arena_director.h ----
  void ev_arena(int sender, const Args& a);
  void _register_arena_calls();
  void _arena_sound(std::string_view name);

  // The gate every session call passes; tests reach it to deliver forged calls.
  CallGate& gate() { return _gate; }
  // What the entities see of this session.
  entities::Session& api();
  const WorldContext& context() const { return _ctx; }
  // The profile in play; a blank one that is never saved when the session was given none.
  core::Profile& profile();

  // ---- targeting (world_targeting.cpp) and creature spawning (world_spawning.cpp) ----
  bool _hostile(const entities::Mob& m, int peer) const;
  entities::Ent* nearest_enemy(glm::vec3 pos, double max_d, double facing, double cone_deg);
  entities::Ent* nearest_enemy_of(int team, glm::vec3 pos, double max_d, int peer = 0);
  entities::Ent* find_target(entities::Mob& m, entities::Ent* current);
  glm::vec3 room_point(entities::Mob& m, glm::vec3 near, double radius);
  glm::vec3 _room_spot(glm::vec3 p, double r);
  // Host: numbers, scales and announces one creature; null on a client.
  entities::Mob* spawn_mob(const std::string& k, glm::vec3 p, const entities::MobSpawnOptions& opts);
  void ev_spawn_mobs(const Args& list);

  // ---- props, interaction and pickups (prop_planning.cpp, interaction.cpp, prop_loot.cpp) ----
  static constexpr double INTERACT_SLACK = 1.0;   // host: reach beyond a prop's radius (last known place)
  static constexpr double INTERACT_HEIGHT = 3.0;  // host: height gap allowed between hero and prop
  static constexpr std::size_t MAX_GATE_CELLS = 256;
  world::CellBlocks cell_blocks;  // what holds each cell blocked
  std::vector<entities::Pickup*> pickups;  // this device's, in creation order
  entities::Prop* prop(int id) const;
  entities::Prop* _add_prop(int pid, const std::string& t, glm::vec3 p, const entities::PropData& data);
  void _prop_block(entities::Prop& pr, bool block);
  void rq_interact(int sender, int prop_id);
  void _open_secret(int prop_id);
  void _break_prop(int prop_id);
  void ev_prop(int id, int state);
  void ev_gate(int id, const Args& cells, bool close);
  void ev_add_prop(int id, const std::string& type, glm::vec3 pos, const engine::net::Value& data);
  void ev_break_loot(int id);
  void ev_chest_loot(int id);
  void do_interact(entities::Prop& pr);
  void _gate_cells(entities::Prop& gate, bool block);
  void _drop_artifact(glm::vec3 pos);
  void _drop_emeralds(glm::vec3 pos, int n);
  entities::Pickup* spawn_local_pickup(const std::string& kind, glm::vec3 pos, const entities::PickupData& data);
  void collect_pickup(entities::Pickup& p);
  // The mission director's hooks.
  void on_chest(int prop_id);
  void on_rescue(int prop_id);
  // Sees the host's interaction calls of those hooks ("chest" or "rescue"), whatever the director
  // does with them (tests).
  std::function<void(const std::string& hook, int prop_id)> interaction_seen;

  // ---- creature snapshot (world_snapshot.cpp) ----
  void _send_snapshot();
  void apply_snap(const engine::net::Bytes& data);

  // ---- host combat: requests (host_melee_shots.cpp, host_artifacts.cpp), creature damage and
  // kills (mob_damage.cpp), loot (loot.cpp), creature attacks and hero damage (mob_attacks.cpp).
  // A request is bounded by request_bounds.h before it acts. ----
  void rq_melee(int sender, const Args& a);
  void rq_shoot(int sender, const Args& a);
  void rq_team_heal(int sender, const Args& a);
  void rq_artifact(int sender, const Args& a);
  void melee(const entities::MeleePacket& pk);
  void shoot(int pid, const std::vector<entities::ShotRecord>& shots);
  void team_heal(int pid, glm::vec3 pos, double amount);
  void artifact(int pid, const std::string& what, const entities::ArtifactData& d);
  void _apply_hit(entities::Mob& m, double base, const entities::MeleePacket& pk, glm::vec3 origin);
  void _melee_props(const entities::MeleePacket& pk, glm::vec3 origin, glm::vec3 fwd);
  void _strike_brew(entities::Prop& pr, double dmg);  // a cauldron loses dmg; at 0 it is destroyed
  void _pvp_hit(entities::Hero& h, double dmg, int attacker, glm::vec3 src, entities::HeroHitInfo info,
                const entities::HitFx& fxd);
  void _beam_damage(glm::vec3 p0, glm::vec3 dir, double length, double dmg, int pid);
  void damage_mob(entities::Mob& m, double dmg, const entities::MobDamageInfo& info);
  void kill_mob(entities::Mob& m, int killer, const entities::MobDamageInfo& info);
  void ev_mob_hurt(const Args& a);
  void ev_mob_die(const Args& a);
  void _gain_xp(int amount);
  void _roll_loot(entities::Mob& m, bool my_kill);
  void _drop_item(glm::vec3 pos, double rarity_bonus = 0.0);
  void mob_action(entities::Mob& m, const std::string& action);
  void mob_teleport(entities::Mob& m, glm::vec3 pos);
  void mob_hit_target(entities::Mob& m, entities::Ent& target, double dmg, const entities::HeroHitInfo& info);
  void mob_shoot(entities::Mob& m, entities::Ent& target, const std::string& kind, double dmg);
  void spawn_proj_dir(entities::Mob& m, const std::string& kind, glm::vec3 start, glm::vec3 dir, double speed,
                      double dmg);
  void mob_throw(entities::Mob& m, glm::vec3 target, const std::string& kind);
  void mob_explode(entities::Mob& m, double radius, double dmg);
  void damage_hero(entities::Hero& h, double dmg, glm::vec3 src, const entities::HeroHitInfo& info);
  void area_damage_heroes(glm::vec3 pos, double r, double dmg, entities::Mob* source,
                          const entities::HeroHitInfo& info);
  void area_damage_mobs(glm::vec3 pos, double r, double dmg, int peer);
  void hazard_damage(glm::vec3 pos, double r, double dmg, double kb, int team, int peer);
  void on_local_hurt(double frac);
  void ev_mob_action(const Args& a);
  void ev_mob_tp(const Args& a);
  void ev_hero_hit(const Args& a);
  void ev_hero_heal(const Args& a);
  void ev_hero_buff(const Args& a);
  // Host: shots, hazards and effects, numbered and sent to every device.
  int spawn_proj(const std::string& kind, glm::vec3 start, glm::vec3 vel, int team, const entities::ProjOptions& o);
  int spawn_hazard(const std::string& type, glm::vec3 pos, const entities::HazardParams& params);
  void broadcast_fx(const std::string& kind, glm::vec3 pos, const entities::FxData& data);
  void on_brew_broken(int prop_id = 0);  // the cauldron's prop id
  // Sees every local pickup made (tests).
  std::function<void(const std::string& kind, glm::vec3 pos, const entities::PickupData& data)> pickup_made;
  // Session-owned waits (beam passes, the blast of an exploding kill): plain data run by
  // _run_waits each unpaused frame, so they stop with a pause and end with the session.
  struct Wait {
    double t = 0;               // seconds left; due at 0 or less
    enum Kind { BEAM, BLAST } kind = BEAM;
    glm::vec3 pos{0.0f}, dir{0.0f};
    double dmg = 0;
    int peer = 0;
  };
  std::vector<Wait> waits;
  void _run_waits(double dt);
  // Host: the last damage routed from each creature (or arena player) to each peer's hero, the
  // bound of a thorns reply: (source id, target peer) -> damage.
  std::map<std::pair<int, int>, double> routed_hits, routed_pvp_hits;
  int last_xp_levels = 0;  // levels gained by the last _gain_xp (tests, overlay)
  // What the sender's loadout allows, from its hero's look and last known position.
  bounds::Gear sender_gear(int pid);
  HostLog& host_log() { return _host_log; }
  // The rate-limited "[net]" lines of this session (the gate's): every line a received call can
  // cause goes through it or through host_log().
  engine::net::DropLog& net_log() { return _gate.drops(); }

  // ---- projectiles, hazards and effect events (host_projectiles.cpp, host_hazards.cpp,
  // effect_events.cpp): spawn and end events run on every device, the hit test on the host. ----
  void ev_proj_spawn(const Args& a);
  void ev_proj_end(const Args& a);
  void ev_hazard(const Args& a);
  void ev_fx(const Args& a);
  void proj_check(entities::Proj& p, glm::vec3 step);
  void _proj_hit_mob(entities::Proj& p, entities::Mob& m);
  void proj_landed(entities::Proj& p);
  void proj_end(entities::Proj& p, glm::vec3 pos, bool hit);
  entities::Proj* proj_of(int id) const;
  entities::Hazard* hazard_of(int id) const;

  // ---- play aids (play_aids.cpp) and performance care (perf_check.cpp): each frame with a local
  // hero, for that hero only; nothing is sent but the hero state after a teleport. ----
  static constexpr double EXPLORE_PERIOD = 0.3;
  static constexpr int EXPLORE_RADIUS = 11;
  static constexpr double FAR_ALLY = 22.0;
  static constexpr double TP_COOLDOWN = 5.0;
  static constexpr double COMBAT_PERIOD = 0.3;
  static constexpr double GUIDE_PERIOD = 1.6;
  static constexpr double TRAIL_PERIOD = 15.0;
  static constexpr double PERF_LOG_PERIOD = 5.0;
  static constexpr double PERF_WINDOW = 4.0;
  static constexpr double PERF_WATCH = 30.0;
  static constexpr double PERF_GRACE = 5.0;
  static constexpr double PERF_MIN_FPS = 28.0;
  void _update_target_ring();
  void _explore(double dt);
  // The other living hero nearest the objective, when it stands more than FAR_ALLY away; else null.
  entities::Hero* far_ally();
  // The overlay's ally button: moves the local hero beside the far ally. False when refused.
  bool teleport_to_ally();
  void _combat_camera(double dt, glm::vec3 at);
  void _ambient(double dt, glm::vec3 centre);
  void _guide(double dt);
  void _perf_check(double dt);
  double _explore_t = 0.0;
  int _combat = 0;
  double _cz_t = 0.0;
  double _amb_acc = 0.0;
  double _trail_t = 0.0, _perf_log_t = 0.0, _perf_t = 0.0, _perf_total = 0.0;
  int _trail_n = 0, _spikes = 0, _perf_log_n = 0, _perf_frames = 0;

 private:
  struct CallRelay;

  // build steps, in order
  void _generate(const core::game::LoadRequest& request);
  void _plan_props();
  void _genlog_rooms(bool after_props);
  void _create_directors();
  void _make_target_ring();
  void _developer_placements();
  void _camp_objective();
  void _fx_test_creatures();

  // per-frame steps
  void _update_local(double dt);
  void _local_interactions(double dt);
  void _update_directors(double dt);
  void _host_update(double dt);
  void _all_down();
  void _check_all_down();
  void _rebuild_local_look();

  // messaging
  void _register_calls();
  void _register_lives_calls();
  void _register_objective_calls();
  void _unregister_calls();
  void _local_call(const std::string& m, const Args& args);
  void _send(const std::vector<int>& targets, const std::string& m, const Args& args);
  void rpc_hero_state(int sender, const Args& a);
  void rpc_hero_fx(int sender, const Args& a);
  void rpc_hero_look(int sender, const Args& a);
  void ev_objective(int sender, const Args& a);

  WorldContext _ctx;
  std::unique_ptr<WorldApi> _api;
  std::unique_ptr<core::Profile> _own_profile;
  CallGate _gate;
  bool _calls_registered = false;
  bool _real_hud = false;
  std::string _load_line;
  HostLog _host_log;
  ArtifactRate _artifact_rate;
};

}  // namespace session
