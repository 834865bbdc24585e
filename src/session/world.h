// World: the play session, one node per loaded level, named "World" under the entry. This is its
// first slice: it generates the level for the kind, makes the camera and environment and the
// level view, colours the shared materials for the theme, creates the overlay, keeps the
// registered players' peer ids as its heroes (the hero entities come later), starts the level's
// music and prints the "[load]" line. Every frame it eases the camera and feeds "player_pos".
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/data/missions.h"
#include "core/game/session.h"
#include "session/hud_node.h"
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
}
namespace entities {
class FX;
}
namespace world {
class LevelView;
class WorldEnv;
}  // namespace world

namespace session {

class World;

struct WorldContext {
  art::Assets* assets = nullptr;          // null: no view is built (headless tests)
  core::Profile* profile = nullptr;
  core::net::Net* net = nullptr;
  core::audio::Sfx* sfx = nullptr;
  core::crash::CrashGuard* crash = nullptr;
  engine::Renderer* renderer = nullptr;   // global shader parameters; may be null
  std::function<std::unique_ptr<HudNode>(World&)> make_hud;
  bool genlog = false;
};

class World : public core::game::SessionNode {
 public:
  static constexpr int64_t RNG_MIX = 24301;

  explicit World(WorldContext ctx);
  ~World() override;

  // ---- what is being played ----
  std::string kind = "camp";
  std::optional<core::data::Mission> mission;
  std::string mission_id;
  int diff = 1;
  int64_t seed_value = 0;
  int quality = 1;
  bool pvp = false;
  int arena_need = 3;
  int deep_floor = 0;
  float base_zoom = 1.0f;
  std::string music_key;
  bool ready_done = false;

  world::LevelData lv;
  world::WorldEnv* env = nullptr;
  world::LevelView* view = nullptr;
  entities::FX* fx = nullptr;
  HudNode* hud = nullptr;

  // ---- SessionNode ----
  void build(const core::game::LoadRequest& request) override;
  void add_hero(int peer) override;
  void remove_hero(int peer) override;
  std::vector<int> hero_peers() const override { return _heroes; }
  void send_full_state(int) override {}
  std::optional<glm::vec3> local_hero_position() const override { return std::nullopt; }
  void warmup_fx(glm::vec3 at) override;
  bool has_hud() const override { return hud != nullptr; }
  bool screen_open() const override { return hud && hud->screen_open(); }
  void open_screen(const std::string& name) override;
  void close_screen() override;

  void process(double dt) override;

  // The point the camera and the lights follow: the local hero once there is one, else the spawn.
  glm::vec3 focus_point() const { return lv.spawn; }
  // The last "[load]" line.
  const std::string& load_line() const { return _load_line; }

 private:
  void _generate(const core::game::LoadRequest& request);

  WorldContext _ctx;
  std::vector<int> _heroes;
  std::string _load_line;
};

}  // namespace session
