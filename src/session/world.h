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
// see: entities::Session). Steps that later rules fill are named, ordered, empty calls.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/data/missions.h"
#include "core/game/session.h"
#include "engine/color.h"
#include "engine/net/value.h"
#include "engine/rng.h"
#include "session/bare_entities.h"
#include "session/call_gate.h"
#include "session/hud_node.h"
#include "session/id_table.h"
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
class MeshInstance3D;
class Node3D;
}  // namespace engine
namespace entities {
class FX;
class Hero;
class HeroInput;
class Session;
struct HeroFx;
struct MeleePacket;
struct ShotRecord;
struct ArtifactData;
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
  std::function<std::unique_ptr<HudNode>(World&)> make_hud;
  bool genlog = false;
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
  std::vector<engine::net::Value> items;
  int xp = 0;
  int levels = 0;
};

class World : public core::game::SessionNode {
 public:
  static constexpr int64_t RNG_MIX = 24301;
  static constexpr double SNAP_RATE = 1.0 / 20.0;
  static constexpr float PVP_DMG = 0.5f;
  static constexpr int FIRST_ID = 10000;
  static constexpr float STICK_DEAD_ZONE = 0.08f;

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
  HudNode* hud = nullptr;
  engine::Node3D* ents = nullptr;  // "Ents": parent of every entity
  engine::MeshInstance3D* target_ring = nullptr;
  entities::HeroInput* controls = nullptr;  // the overlay's input reader; null without one

  // ---- entities, by id in insertion order ----
  IdTable<entities::Hero> heroes;  // by peer id
  IdTable<BareMob> mobs;
  IdTable<engine::Node3D> projs, hazards, props;
  entities::Hero* local_hero = nullptr;
  engine::Node* director = nullptr;  // host only: the mission director
  engine::Node* arena = nullptr;     // host only: the arena director

  // ---- session state ----
  engine::Rng rng;
  engine::Rng cosmetic;   // unseeded draws that may differ between devices
  long long frames = 0;   // frames updated since build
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

  // ---- SessionNode ----
  void build(const core::game::LoadRequest& request) override;
  void add_hero(int peer) override;
  void remove_hero(int peer) override;
  std::vector<int> hero_peers() const override { return heroes.ids(); }
  void send_full_state(int peer) override;
  std::optional<glm::vec3> local_hero_position() const override;
  void warmup_fx(glm::vec3 at) override;
  bool has_hud() const override { return hud != nullptr; }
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

  // Host: sets the objective everywhere; nothing on a client.
  void set_objective(const std::string& text, const std::string& sub, const std::string& progress, glm::vec3 pos);

  // The gate every session call passes; tests reach it to deliver forged calls.
  CallGate& gate() { return _gate; }
  // What the entities see of this session.
  entities::Session& api();
  const WorldContext& context() const { return _ctx; }
  // The profile in play; a blank one that is never saved when the session was given none.
  core::Profile& profile();

  // ---- creature snapshot (world_snapshot.cpp) ----
  void _send_snapshot();
  void apply_snap(const engine::net::Bytes& data);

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
  void _guide_trail(double dt);
  void _update_target_ring(double dt);
  void _update_explored();
  void _ambient_particles(double dt);
  void _perf_check(double dt);
  void _combat_zoom(double dt);
  void _update_directors(double dt);
  void _host_update(double dt);
  void _all_down();
  void _check_all_down();
  void _rebuild_local_look();

  // messaging
  void _register_calls();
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
  std::string _load_line;
};

}  // namespace session
