// Autopilot: the test player that Controls runs instead of keys and touches while "--bot" is on.
// It fights the nearest enemy, uses artifacts and the potion, opens chests and cages near it,
// hits cauldrons and walks to the objective along level paths, acting only through the hold
// counts, one-shot flags and `move` of its Controls, so hero and session read it as a player.
// Every 3 s (the first in its first frame) it writes "[bot]" lines, and a "[stuck]" line with the
// 5 x 5 floor map around the hero when it has not moved toward its goal.
//
// It sees the session through a BotView filled once a frame (bot_view.h fills one from a World),
// so tests hand it a small level and a few positions. One per play session, fresh each level.
#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace world {
class LevelData;
}

namespace ui {

class Controls;

// A chest, cage or cauldron as the autopilot sees it.
struct BotProp {
  int id = 0;
  std::string type;
  bool opened = false;
  glm::vec3 pos{0.0f};
};

// The mission director's boss, when it has one.
struct BotBoss {
  bool valid = false;  // the boss still exists
  glm::vec3 pos{0.0f};
  int state = -1;
  double hp = -1;
  int team = -1;
};

// One frame of the session, as the autopilot reads it.
struct BotView {
  const world::LevelData* level = nullptr;  // the walking grid; null: no paths, every cell "##"
  glm::vec3 pos{0.0f};                      // the local hero
  bool downed = false;
  double hp = 1, max_hp = 1;
  bool potion_ready = false;
  bool has_arrows = false;
  std::optional<glm::vec3> target;  // the nearest enemy within TARGET_RANGE, any direction
  bool can_interact = false;        // the session offers an interaction
  glm::vec3 objective{0.0f};        // the zero vector when there is none
  std::string objective_text;
  std::vector<BotProp> props;  // in the session's order
  std::optional<BotBoss> boss;
};

class Autopilot {
 public:
  static constexpr double TARGET_RANGE = 13.0;
  static constexpr double MELEE_RANGE = 2.6;
  static constexpr double BOW_MIN = 6.0, BOW_MAX = 16.0;
  static constexpr double BOW_CHOICE_TIME = 2.0;
  static constexpr double ART_FIRST = 3.0, ART_TIME = 4.0;
  static constexpr double PROP_RANGE = 12.0;
  static constexpr int MAX_FAILS = 6;  // searches in a row that may fail before a prop is skipped
  static constexpr double LOW_HP = 0.4;
  static constexpr double LOG_TIME = 3.0;
  static constexpr double STUCK_MOVE = 0.05;
  static constexpr double ARRIVE = 1.2;
  static constexpr double PATH_TIME = 0.6;
  static constexpr double WAYPOINT_REACHED = 0.6;
  static constexpr double CAMERA_YAW_DEG = 45.0;

  // `melee_only` ("--fx-test") never chooses the bow. The bow choice draws from an unseeded
  // generator unless a test hands in its own draw in [0, 1).
  explicit Autopilot(bool melee_only = false, std::function<double()> draw = {});

  // One frame: the autopilot's steps on these controls. Without a view (no session or no local
  // hero) or while input is disabled nothing happens.
  void step(Controls& c, const BotView* view, double dt);

  // The "[stuck]" map: rows z - 2 .. z + 2 of x - 2 .. x + 2 around a cell, each cell "%4.1f"
  // (floor height) when walkable or "  ##", each followed by a blank, rows joined by line breaks.
  static std::string cell_map(const world::LevelData* level, int cx, int cz);
  // The stick that walks the ground direction u (horizontal, unit) under the fixed camera.
  static glm::vec2 stick_for(glm::vec3 u);

  // ---- state, read by tests ----
  double path_t = 0.0;
  std::vector<glm::vec2> path;  // cell centres (x, z)
  std::size_t pi = 0;
  double art_t = ART_FIRST;
  double bow_t = 0.0;
  bool bow_choice = false;
  double log_t = 0.0;
  glm::vec3 log_pos{0.0f};
  std::set<int> skip;
  int fails = 0;
  glm::vec3 goal{0.0f};  // this frame's; the zero vector for none

 private:
  void _log(const BotView& v, bool has_target);
  void _walk(Controls& c, const BotView& v, double dt);
  bool _melee_only;
  std::function<double()> _draw;
};

}  // namespace ui
