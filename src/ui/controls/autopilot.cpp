// Autopilot: targets, the bow choice, artifacts, interaction, goals, cauldrons, the potion, the
// console lines and walking along level paths.
#include "ui/controls/autopilot.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/log.h"
#include "engine/rng.h"
#include "ui/controls/controls.h"
#include "world/level_data.h"

namespace ui {
namespace {

// Plays one frame at a time by writing the hold counts, one-shot flags and `move` of a Controls.
// step clears the previous frame's holds, picks a goal from the view, sets the buttons and hands
// over to _walk, which turns the goal into a stick direction along a found path. The goal is
// rebuilt each active frame, while the path, timers and failure count carry over. _walk counts
// failed searches in `fails`, and step reads that count to give up on a prop.
float flat_dist(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

std::string vec_text(glm::vec3 v) {
  char b[96];
  std::snprintf(b, sizeof b, "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
  return b;
}

const char* yes(bool b) { return b ? "true" : "false"; }

// A cell coordinate of a world coordinate that is far outside any grid when not finite.
int cell_of(double v, bool cut) {
  // Casting a double that does not fit into an int is undefined, so such values are caught before
  // the cast.
  if (!std::isfinite(v) || std::abs(v) > 1e6) return -1000000;
  // The two roundings differ only below zero: -0.5 becomes cell 0 when cut and cell -1 when
  // floored.
  return static_cast<int>(cut ? std::trunc(v) : std::floor(v));
}

}  // namespace

Autopilot::Autopilot(bool melee_only, std::function<double()> draw) : _melee_only(melee_only), _draw(std::move(draw)) {
  if (!_draw) {
    // Shared ownership because std::function needs a copyable callable; copies of the draw then
    // advance one common generator.
    auto rng = std::make_shared<engine::Rng>(engine::Rng::global().I());
    _draw = [rng] { return rng->F(); };
  }
}

// Projects u on the camera's ground axes. Stick y is positive downwards, hence the minus: at 45
// degrees u = (1, 0, 0) gives (0.71, 0.71), right and down.
glm::vec2 Autopilot::stick_for(glm::vec3 u) {
  const float y = glm::radians(float(CAMERA_YAW_DEG));
  const glm::vec3 right(std::cos(y), 0.0f, -std::sin(y)), forward(-std::sin(y), 0.0f, -std::cos(y));
  return {glm::dot(u, right), -glm::dot(u, forward)};
}

std::string Autopilot::cell_map(const world::LevelData* level, int cx, int cz) {
  std::string out;
  for (int dz = -2; dz <= 2; ++dz) {
    if (dz > -2) out += '\n';
    for (int dx = -2; dx <= 2; ++dx) {
      const int x = cx + dx, z = cz + dz;
      char b[32];
      if (level && level->walkable(x, z))
        std::snprintf(b, sizeof b, "%4.1f ", double(level->floor_at(x, z)));
      else
        std::snprintf(b, sizeof b, "  ## ");
      out += b;
    }
  }
  return out;
}

void Autopilot::step(Controls& c, const BotView* view, double dt) {
  // 1. nothing without a session and hero, or while a screen holds the input
  if (!view || !c.enabled) return;
  const BotView& v = *view;
  // 2. holds last only while the rules below keep setting them
  c._held["attack"] = 0;
  c._held["bow"] = 0;
  // Cleared on each active frame because _walk may return without setting it, and the hero must
  // then stand still.
  c.move = glm::vec2(0.0f);
  // 3.
  if (v.downed) return;
  // 4.
  goal = glm::vec3(0.0f);
  const bool has_target = v.target.has_value();
  if (has_target) {
    // 5. fight
    const double d = flat_dist(v.pos, *v.target);
    // Runs only while there is a target, so a choice made in one fight can carry into the next.
    bow_t -= dt;
    if (bow_t <= 0.0) {
      bow_t = BOW_CHOICE_TIME;
      const double r = _draw();
      // The range is tested only when choosing: a bow picked at 7 m stays in use at 4 m until the
      // timer runs out, and melee takes over below 2.6 m.
      bow_choice = d > BOW_MIN && v.has_arrows && r < 0.5 && !_melee_only;
    }
    if (d < MELEE_RANGE)
      c._held["attack"] = 1;
    else if (bow_choice && d < BOW_MAX)
      c._held["bow"] = 1;
    else
      goal = *v.target;
    // Counts fight time only. The flags set below stay up until Controls::just reads them.
    art_t -= dt;
    if (art_t <= 0.0) {
      art_t = ART_TIME;
      for (const char* a : {"art1", "art2", "art3"}) c._just[a] = true;
    }
  } else {
    // 6. explore: interact, the objective, chests and cages near by, cauldrons within reach
    if (v.can_interact) c._just["interact"] = true;
    // The objective is the default; each unopened chest or cage in range replaces it, so the last
    // match in the list wins.
    goal = v.objective;
    for (const BotProp& p : v.props) {
      if (p.opened) continue;
      const float d = glm::length(p.pos - v.pos);
      if ((p.type == "chest" || p.type == "cage") && d < PROP_RANGE && !skip.count(p.id)) {
        goal = p.pos;
        // `fails` comes from _walk and returns to 0 on a successful search, so the seventh failure
        // in a row is what skips the prop. It is reset so that the next goal starts its own count.
        if (fails > MAX_FAILS) {
          skip.insert(p.id);
          fails = 0;
        }
      } else if (p.type == "brew" && d < MELEE_RANGE) {
        c._held["attack"] = 1;
      }
    }
  }
  // 7.
  if (v.hp < LOW_HP * v.max_hp && v.potion_ready) c._just["potion"] = true;
  // 8.
  log_t -= dt;
  if (log_t <= 0.0) {
    log_t = LOG_TIME;
    // Called before _walk, so the logged path and index are those of the last walk while the goal
    // is this frame's.
    _log(v, has_target);
  }
  // 9.
  _walk(c, v, dt);
}

void Autopilot::_log(const BotView& v, bool has_target) {
  if (v.boss) {
    const BotBoss& b = *v.boss;
    char line[256];
    std::snprintf(line, sizeof line, "boss valid=%s %s state=%d hp=%.1f team=%d", yes(b.valid),
                  vec_text(b.valid ? b.pos : glm::vec3(0.0f)).c_str(), b.valid ? b.state : -1, b.valid ? b.hp : -1.0,
                  b.valid ? b.team : -1);
    engine::log_line("bot", line);
  }
  const bool has_goal = goal != glm::vec3(0.0f);
  const bool goal_walk = v.level && v.level->walkable(cell_of(goal.x, true), cell_of(goal.z, true));
  // Distance since the previous log line, not since the last frame; on the first call it is
  // measured from the origin.
  const float moved = glm::length(v.pos - log_pos);
  char line[1024];
  std::snprintf(line, sizeof line, "pos=%s goal=%s goal_walk=%s path=%d pi=%d tgt=%s moved=%.2f obj=%s",
                vec_text(v.pos).c_str(), vec_text(goal).c_str(), yes(goal_walk), int(path.size()), int(pi),
                yes(has_target), double(moved), v.objective_text.c_str());
  engine::log_line("bot", line);
  if (moved < STUCK_MOVE && has_goal) {
    const std::string wp = pi < path.size() ? vec_text(glm::vec3(path[pi].x, v.pos.y, path[pi].y)) : "-";
    const int cx = cell_of(v.pos.x, false), cz = cell_of(v.pos.z, false);
    engine::log_line("stuck", "wp=" + wp + " cell=" + std::to_string(cx) + "," + std::to_string(cz) + "\n" +
                                  cell_map(v.level, cx, cz));
  }
  log_pos = v.pos;
}

void Autopilot::_walk(Controls& c, const BotView& v, double dt) {
  if (goal == glm::vec3(0.0f) || flat_dist(goal, v.pos) <= ARRIVE) return;
  path_t -= dt;
  // A path with fewer than two points leaves `pi` at or past its end, so the search runs again on
  // the next walking frame without waiting for PATH_TIME.
  if (path_t <= 0.0 || pi >= path.size()) {
    path_t = PATH_TIME;
    path = v.level ? v.level->find_path(v.pos, goal) : std::vector<glm::vec2>{};
    pi = 1;  // the first point is the start cell
    fails = path.size() < 2 ? fails + 1 : 0;
  }
  // Without a usable waypoint the hero heads straight for the goal.
  glm::vec3 wp = goal;
  if (pi < path.size()) {
    wp = glm::vec3(path[pi].x, v.pos.y, path[pi].y);
    if (flat_dist(wp, v.pos) < WAYPOINT_REACHED) ++pi;  // still steered to this frame
  }
  glm::vec3 u(wp.x - v.pos.x, 0.0f, wp.z - v.pos.z);
  const float len = glm::length(u);
  // Written as a negation so that a NaN length returns too, as does one too short to divide by.
  if (!(len > 1e-4f)) return;
  c.move = stick_for(u / len);
}

}  // namespace ui
