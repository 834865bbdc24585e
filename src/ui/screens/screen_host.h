// What the in-play screens and the title's panels reach beyond their own widgets: the services
// (handed in by whoever creates them), the overlay that opened them and, through it, the play
// session. The overlay and the session implement the two interfaces; tests hand in small fakes.
// Screens never hold a World: the session side is only what ScreenSession lists.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace art {
class Assets;
}
namespace world {
class LevelData;
}
namespace core {
class Profile;
namespace net {
class Net;
}
}  // namespace core

namespace ui {

class ScreenBase;
class MapPictures;

// What the level map shows of the session: the chests, cages and brewing cauldrons not yet opened,
// and every hero.
struct MapProp {
  std::string type;  // "chest", "cage" or "brew"
  bool opened = false;
  glm::vec3 pos{0.0f};
};
struct MapHero {
  glm::vec3 pos{0.0f};
  int slot = 0;      // the look's slot; taken modulo 3 into 0..2 when drawn
  std::string name;  // "" shows no name
};

// The play session as the screens see it.
class ScreenSession {
 public:
  virtual ~ScreenSession() = default;
  // This device decides the session: true also for a lone player who is not online.
  virtual bool is_host() const = 0;
  // The level kind: "camp", "mission", "arena", "deep"...
  virtual std::string kind() const = 0;
  // The name of the session's mission record ("결투장" in the arena, the floor name below ground).
  virtual std::string place_name() const = 0;
  virtual bool has_local_hero() const = 0;
  // Recomputes the local hero's stats from the profile and returns its maximum health; nullopt
  // when there is no local hero.
  virtual std::optional<double> local_max_hp() = 0;
  // Recomputes the local hero's stats (parent options changed).
  virtual void recompute_local_stats() = 0;
  // After a screen closed: the local hero's stats and look rebuilt from the profile and its look
  // sent to the other players, so changed gear is in force (the overlay calls it).
  virtual void refresh_local_hero() = 0;
  // The camera distance factor and the display's own zoom factor.
  virtual void set_base_zoom(float z) = 0;
  virtual float device_zoom() const = 0;

  // ---- the level map and the results screen ----
  // The level model; null when there is none (nothing is drawn then).
  virtual const world::LevelData* level() const = 0;
  // The explored mask, one byte per column (1 = seen by the local player); may be empty.
  virtual std::vector<uint8_t> explored() const = 0;
  // The objective's position; the zero vector for none.
  virtual glm::vec3 objective_pos() const = 0;
  virtual std::vector<MapProp> map_props() const = 0;
  virtual std::vector<MapHero> map_heroes() const = 0;
  // The underground floor being played (0 when the level is no floor) and the difficulty.
  virtual int deep_floor() const = 0;
  virtual int difficulty() const = 0;

  // ---- the arena end screen ----
  // This device's player id (1 on the host and offline) and the session's launch id.
  virtual int my_id() const = 0;
  virtual std::string mission_id() const = 0;
};

// The overlay as the screens see it (the screen contract: close, open another, reach the session).
class ScreenHost {
 public:
  virtual ~ScreenHost() = default;
  virtual void close_screen() = 0;
  virtual void open_screen(const std::string& name) = 0;
  // The session under the overlay; null once it is gone.
  virtual ScreenSession* session() = 0;
  // Re-runs the overlay's layout pass (left-hand mode and sizes changed).
  virtual void relayout() = 0;
};

// A title panel made for hosting (the title panel contract): the panel, and its setup, which the
// host calls right after adding it, with the callback to run when the panel closes.
struct PanelOpen {
  std::unique_ptr<ScreenBase> panel;
  std::function<void(std::function<void()> on_closed)> setup;
};
// Factory of a title panel by name ("settings", "parent"); the title panels supply the real ones.
// A panel it does not know comes back empty.
using PanelMaker = std::function<PanelOpen(const std::string& name)>;

// The services a screen uses. Any pointer may be null in tests: the screen then goes without.
struct ScreenServices {
  art::Assets* assets = nullptr;     // icons, skins, item meshes; null: no pictures
  core::Profile* profile = nullptr;  // the device's own profile
  core::net::Net* net = nullptr;     // the co-op link; null counts as offline
  std::function<void(std::string_view)> sound;  // `play` of Sfx
  std::function<void()> go_camp;                 // `go_camp` of Game
  std::function<void()> leave_to_title;          // `leave_to_title` of Game
  PanelMaker make_panel;                         // empty: the pause screen opens no panel
  // `start_mission` (launch id, difficulty) and `start_arena` (launch id) of Game.
  std::function<void(const std::string&, int)> start_mission;
  std::function<void(const std::string&)> start_arena;
  // The run's map table pictures; null: each map table builds its own.
  MapPictures* pictures = nullptr;
};

}  // namespace ui
