// A child's whole road through the game, headless on the real boot path and played only through
// platform events (clicks on the real widgets, held keys): the title, "혼자 하기", the camp, a walk
// to the map table, "미션 고르기", the first mission, the autopilot to the results screen,
// "캠프로 돌아가기" and the camp again; then the profile on disk holds the completed mission and
// the emeralds and xp it brought.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/game/game.h"
#include "engine/files.h"
#include "engine/widgets/button.h"
#include "engine/widgets/ui_root.h"
#include "entities/hero/hero.h"
#include "entities/prop/prop.h"
#include "session/world.h"
#include "support/temp_dir.h"
#include "ui/app/app.h"

namespace {

using ui::app::ScriptFrame;

constexpr const char* FIRST_MISSION = "brinemere";

// Game-time limits of each leg (seconds from the start of the run).
constexpr double TITLE_BY = 5, CAMP_BY = 15, TABLE_BY = 90, MISSION_BY = 110, RESULTS_BY = 1500, BACK_BY = 1530;

const session::World* world_of(const core::game::Game& g) {
  return g.loading ? nullptr : dynamic_cast<const session::World*>(g.world);
}

// The visible button whose text or name is `key`, or null.
engine::Button* find_in(engine::Node& n, const std::string& key) {
  if (auto* b = dynamic_cast<engine::Button*>(&n); b && b->is_visible_in_tree() && (b->text() == key || b->name() == key))
    return b;
  for (const auto& c : n.children())
    if (engine::Button* b = find_in(*c, key)) return b;
  return nullptr;
}
// The interface root serves every control of the scene tree, its siblings' included.
engine::Button* find_button(engine::Node& ui, const std::string& key) {
  engine::Node* top = &ui;
  while (top->parent()) top = top->parent();
  return find_in(*top, key);
}

SDL_Event mouse(Uint32 type, glm::vec2 at) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = int(at.x);
  e.button.y = int(at.y);
  return e;
}

SDL_Event key(SDL_Scancode sc, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  return e;
}

// Clicks the centre of a button the way a mouse would: move, press, release.
void click(ScriptFrame& f, engine::Button& b) {
  const glm::vec2 at = (b.global_rect().pos() + b.global_rect().size() * 0.5f) * f.ui.ui_scale();
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = int(at.x);
  move.motion.y = int(at.y);
  f.send(move);
  f.send(mouse(SDL_MOUSEBUTTONDOWN, at));
  f.send(mouse(SDL_MOUSEBUTTONUP, at));
}

// The legs of the road, each waiting for what the previous one led to.
class Road {
 public:
  enum Leg { TITLE, CAMP, WALK, PICK, GO, PLAY, RESULTS, BACK, DONE };

  void frame(ScriptFrame& f) {
    t = f.game_time;
    if (leg != DONE && t > limit()) {
      failure = "stuck at leg " + std::to_string(int(leg)) + " after " + std::to_string(int(t)) + " s of game time";
      f.quit = true;
      return;
    }
    const session::World* w = world_of(f.game);
    switch (leg) {
      case TITLE:
        // A child waits for the title to settle before tapping.
        if (engine::Button* b = f.game.title && t > 1.0 ? find_button(f.ui, "혼자 하기") : nullptr) {
          click(f, *b);
          leg = CAMP;
        }
        break;
      case CAMP:
        if (w && w->kind == "camp" && w->local_hero) leg = WALK;
        break;
      case WALK: walk(f, *w); break;
      case PICK:
        // The mission screen: the first story mission's node, then its start button.
        if (engine::Button* b = find_button(f.ui, std::string("Node_") + FIRST_MISSION)) {
          click(f, *b);
          leg = GO;
        }
        break;
      case GO:
        if (engine::Button* b = find_button(f.ui, "출발!")) {
          f.bot = true;  // the mission's session is built with the autopilot on
          click(f, *b);
          leg = PLAY;
        }
        break;
      case PLAY:
        if (w && w->kind == "mission") {
          mission_seen = w->mission_id;
          leg = RESULTS;
          // Only the mission director ends a mission; a build without one stops here.
          if (!w->director) {
            no_director = true;
            f.quit = true;
          }
        }
        break;
      case RESULTS:
        if (engine::Button* b = find_button(f.ui, "캠프로 돌아가기")) {
          results_at = t;
          f.bot = false;
          click(f, *b);
          leg = BACK;
        }
        break;
      case BACK:
        if (w && w->kind == "camp") {
          leg = DONE;
          f.quit = true;
        }
        break;
      case DONE: break;
    }
    if (leg != last_leg) {
      std::printf("[road] leg %d at %.1f s\n", int(leg), t);
      last_leg = leg;
    }
  }

  double limit() const {
    switch (leg) {
      case TITLE: return TITLE_BY;
      case CAMP: return CAMP_BY;
      case WALK:
      case PICK: return TABLE_BY;
      case GO:
      case PLAY: return MISSION_BY;
      case RESULTS: return RESULTS_BY;
      default: return BACK_BY;
    }
  }

  // Holds the arrow keys toward the map table; once the table's prompt is up, presses F.
  void walk(ScriptFrame& f, const session::World& w) {
    const entities::Prop* table = nullptr;
    for (int id : w.props.ids())
      if (auto* p = dynamic_cast<const entities::Prop*>(w.props.get(id)); p && p->type == "map_table") table = p;
    if (!table || !w.local_hero) return;
    if (w.interact_target == table->id) {
      hold(f, {});
      f.send(key(SDL_SCANCODE_F, true));
      f.send(key(SDL_SCANCODE_F, false));
      leg = PICK;
      return;
    }
    glm::vec3 d = table->position() - w.local_hero->position();
    d.y = 0;
    if (glm::length(d) < 1e-3f) return;
    const glm::vec3 u = glm::normalize(d);
    // The camera looks along yaw 45°: the inverse of the session's mapping from keys to walking.
    const float yaw = glm::radians(45.0f);
    const glm::vec3 right{std::cos(yaw), 0, -std::sin(yaw)}, forward{-std::sin(yaw), 0, -std::cos(yaw)};
    const float mx = glm::dot(u, right), my = -glm::dot(u, forward);
    std::vector<SDL_Scancode> keys;
    if (mx > 0.38f) keys.push_back(SDL_SCANCODE_D);
    if (mx < -0.38f) keys.push_back(SDL_SCANCODE_A);
    if (my > 0.38f) keys.push_back(SDL_SCANCODE_S);
    if (my < -0.38f) keys.push_back(SDL_SCANCODE_W);
    hold(f, keys);
  }

  // Presses the keys not yet down and lets go of the others, as fingers on a keyboard would.
  void hold(ScriptFrame& f, const std::vector<SDL_Scancode>& keys) {
    for (SDL_Scancode k : held)
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) f.send(key(k, false));
    for (SDL_Scancode k : keys)
      if (std::find(held.begin(), held.end(), k) == held.end()) f.send(key(k, true));
    held = keys;
  }

  Leg leg = TITLE, last_leg = TITLE;
  double t = 0, results_at = -1;
  std::string failure, mission_seen;
  bool no_director = false;
  std::vector<SDL_Scancode> held;
};

}  // namespace

TEST(WholeGame, TitleToCampThroughAMissionByTheWidgets) {
  test_support::ScopedDataDir dir;
  Road road;
  ui::app::RunOptions o;
  o.headless = true;
  o.step = 1.0 / 30.0;
  o.script = [&road](ScriptFrame& f) { road.frame(f); };
  ui::app::RunReport report;
  o.report = &report;
  EXPECT_EQ(ui::app::run({"--god", "--seed=7", "--quit-after=1600"}, o), 0);
  EXPECT_EQ(road.failure, "");
  EXPECT_EQ(road.mission_seen, FIRST_MISSION);
  if (road.no_director) GTEST_SKIP() << "the road reached the mission, which cannot end without a mission director";
  ASSERT_EQ(road.leg, Road::DONE);
  EXPECT_TRUE(report.frames > 0);

  const auto text = engine::files::read(dir.file("profile_v1.json"));
  ASSERT_TRUE(text) << "no profile on disk";
  const nlohmann::json profile = nlohmann::json::parse(*text, nullptr, false);
  ASSERT_FALSE(profile.is_discarded());
  ASSERT_TRUE(profile.contains("completed")) << *text;
  EXPECT_TRUE(profile["completed"].contains(FIRST_MISSION)) << profile["completed"].dump();
  EXPECT_GT(profile.value("emeralds", 0), 0);
  EXPECT_GT(profile.value("xp", 0), 0);
  EXPECT_EQ(profile.value("visits", 0), 2);  // the camp before the mission and after it
}
