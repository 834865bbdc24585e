// The autopilot on a small hand-drawn level: fighting (melee, the bow choice, melee-only), the
// artifact timer, skipping a chest it cannot reach, standing still with nothing to do, its
// console lines as golden text, the stick it gives walking the way it means under the camera, and
// the overlay's controls running it with the entry's switches.
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/scene_tree.h"
#include "session/world.h"
#include "ui/controls/autopilot.h"
#include "ui/controls/controls.h"
#include "ui/hud/hud.h"
#include "world/level_fixture.h"

using ui::Autopilot;
using ui::BotView;

namespace {

// 24 x 12 of open floor with a walled island (cells 17..18, 4..5) that nothing can reach.
const std::vector<std::string> ROWS = {
    "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
    "0000000000000000####0000", "0000000000000000#00#0000", "0000000000000000#00#0000",
    "0000000000000000####0000", "000000000000000000000000", "000000000000000000000000",
    "000000000000000000000000", "000000000000000000000000", "000000000000000000000000",
};

struct Bot {
  world::LevelData lv = test_support::make_level(ROWS);
  ui::Controls c;
  double draw = 0.9;  // the next bow-choice draw
  Autopilot a;
  BotView v;
  explicit Bot(bool melee_only = false) : a(melee_only, [this] { return draw; }) {
    v.level = &lv;
    v.pos = {3.5f, 0.0f, 9.5f};
    v.has_arrows = true;
  }
  void frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) a.step(c, &v, dt);
  }
  bool walking() const { return glm::length(c.move) > 0.5f; }
};

struct Lines {
  std::vector<std::string> all;
  Lines() {
    engine::set_log_sink([](std::string_view l, void* u) { static_cast<Lines*>(u)->all.emplace_back(l); }, this);
  }
  ~Lines() { engine::set_log_sink(nullptr, nullptr); }
  std::vector<std::string> tagged(const std::string& tag) const {
    std::vector<std::string> out;
    for (const std::string& l : all)
      if (l.rfind(tag, 0) == 0) out.push_back(l);
    return out;
  }
};

}  // namespace

TEST(Autopilot, FightsByDistanceArrowsAndTheBowChoice) {
  struct Case {
    const char* what;
    float dist;
    bool arrows, melee_only;
    double draw;
    bool attack, bow, walks;
  };
  const Case cases[] = {
      {"close: melee, no walking", 2.0f, true, false, 0.0, true, false, false},
      {"far, bow chosen", 10.0f, true, false, 0.1, false, true, false},
      {"far, the draw says no", 10.0f, true, false, 0.7, false, false, true},
      {"far without arrows", 10.0f, false, false, 0.1, false, false, true},
      {"far, melee only", 10.0f, true, true, 0.0, false, false, true},
      {"not beyond 6: never the bow", 6.0f, true, false, 0.0, false, false, true},
  };
  for (const Case& k : cases) {
    Bot b(k.melee_only);
    b.draw = k.draw;
    b.v.has_arrows = k.arrows;
    b.v.target = b.v.pos + glm::vec3(k.dist, 0.0f, 0.0f);
    b.frames(3);
    EXPECT_EQ(b.c.held("attack"), k.attack) << k.what;
    EXPECT_EQ(b.c.held("bow"), k.bow) << k.what;
    EXPECT_EQ(b.walking(), k.walks) << k.what;
    if (k.walks) {  // straight along the row toward the enemy
      EXPECT_EQ(b.a.goal, *b.v.target) << k.what;
      EXPECT_NEAR(glm::distance(b.c.move, Autopilot::stick_for({1, 0, 0})), 0.0f, 1e-4f) << k.what;
    }
  }
}

TEST(Autopilot, LetsTheBowGoWhenTheEnemyComesClose) {
  Bot b;
  b.draw = 0.0;
  b.v.target = b.v.pos + glm::vec3(10, 0, 0);
  b.frames(2);
  EXPECT_TRUE(b.c.held("bow"));
  b.v.target = b.v.pos + glm::vec3(2.5f, 0, 0);
  b.frames(1);
  EXPECT_FALSE(b.c.held("bow"));
  EXPECT_TRUE(b.c.held("attack"));
  EXPECT_FALSE(b.walking());
  // Melee only never holds the bow, however the draws fall, over many choices.
  Bot m(true);
  m.draw = 0.0;
  for (float d : {7.0f, 9.0f, 12.0f, 15.0f}) {
    m.v.target = m.v.pos + glm::vec3(0, 0, -d);
    for (int i = 0; i < 30; ++i) {
      m.frames(1);
      EXPECT_FALSE(m.c.held("bow"));
    }
  }
}

TEST(Autopilot, FirstArtifactsThreeSecondsAfterATargetThenEveryFour) {
  Bot b;
  b.frames(20, 0.25);  // five seconds without a target: the timer does not run
  EXPECT_FALSE(b.c.just("art1"));
  b.v.target = b.v.pos + glm::vec3(2, 0, 0);
  b.frames(11, 0.25);
  EXPECT_FALSE(b.c.just("art1"));
  b.frames(1, 0.25);  // 3 s with the target
  EXPECT_TRUE(b.c.just("art1"));
  EXPECT_TRUE(b.c.just("art2"));
  EXPECT_TRUE(b.c.just("art3"));
  b.frames(15, 0.25);
  EXPECT_FALSE(b.c.just("art1"));
  b.frames(1, 0.25);
  EXPECT_TRUE(b.c.just("art2"));
}

TEST(Autopilot, SkipsAChestItCannotReachAndHeadsForTheObjective) {
  Bot b;
  b.v.pos = {10.5f, 0.0f, 2.5f};
  b.v.objective = {3.5f, 0.0f, 9.5f};
  b.v.props = {{41, "chest", false, {17.5f, 0.0f, 4.5f}}, {42, "chest", true, {9.5f, 0.0f, 3.5f}}};
  b.frames(7);  // seven failed searches in a row: not yet more than six when last checked
  EXPECT_EQ(b.a.goal, b.v.props[0].pos);
  EXPECT_EQ(b.a.fails, 7);
  EXPECT_TRUE(b.a.skip.empty());
  b.frames(1);
  EXPECT_EQ(b.a.skip.count(41), 1u);
  b.frames(1);
  EXPECT_EQ(b.a.goal, b.v.objective);
  EXPECT_GE(b.a.path.size(), 2u);
  EXPECT_EQ(b.a.fails, 0);
  EXPECT_TRUE(b.walking());
  // A chest it can reach is walked to, and a cauldron within reach is hit.
  Bot r;
  r.v.pos = {10.5f, 0.0f, 2.5f};
  r.v.props = {{7, "chest", false, {12.5f, 0.0f, 8.5f}}, {8, "brew", false, {11.5f, 0.0f, 2.5f}}};
  r.frames(2);
  EXPECT_EQ(r.a.goal, r.v.props[0].pos);
  EXPECT_TRUE(r.c.held("attack"));
  EXPECT_TRUE(r.walking());
}

TEST(Autopilot, NothingToDoOrNoWayToActStandsStill) {
  struct Case {
    const char* what;
    bool view, enabled, downed;
  };
  const Case cases[] = {
      {"no target, prop or objective", true, true, false},
      {"no session or hero", false, true, false},
      {"input disabled", true, false, false},
      {"downed", true, true, true},
  };
  for (const Case& k : cases) {
    Lines lines;
    Bot b;
    b.v.downed = k.downed;
    b.c.enabled = k.enabled;
    b.v.hp = 0.1;  // low, but the potion is not ready
    b.frames(40);
    EXPECT_EQ(b.c.move, glm::vec2(0.0f)) << k.what;
    EXPECT_EQ(b.a.goal, glm::vec3(0.0f)) << k.what;
    for (const char* a : {"attack", "bow"}) EXPECT_FALSE(b.c.held(a)) << k.what;
    for (const char* a : {"interact", "potion", "art1"}) EXPECT_FALSE(b.c.just(a)) << k.what;
    EXPECT_TRUE(lines.tagged("[stuck]").empty()) << k.what;
  }
  // Downed, it also lets go of what it held.
  Bot d;
  d.v.target = d.v.pos + glm::vec3(1, 0, 0);
  d.frames(1);
  ASSERT_TRUE(d.c.held("attack"));
  d.v.downed = true;
  d.frames(1);
  EXPECT_FALSE(d.c.held("attack"));
}

TEST(Autopilot, DrinksAndInteractsWhenOffered) {
  Bot b;
  b.v.hp = 3.9;
  b.v.max_hp = 10;
  b.v.potion_ready = true;
  b.v.can_interact = true;
  b.frames(1);
  EXPECT_TRUE(b.c.just("potion"));
  EXPECT_TRUE(b.c.just("interact"));
  b.v.hp = 4.0;  // not below 0.4 of the maximum
  b.frames(1);
  EXPECT_FALSE(b.c.just("potion"));
}

TEST(Autopilot, ConsoleLinesAndTheStuckMapAtTheLevelEdge) {
  const world::LevelData lv = test_support::make_level({"0123", "4567", "0#00"});
  Lines lines;
  ui::Controls c;
  Autopilot a(false, [] { return 0.9; });
  BotView v;
  v.level = &lv;
  v.pos = {1.5f, 2.5f, 1.5f};
  v.objective = {3.5f, 3.5f, 1.5f};
  v.objective_text = "보물 찾기";
  v.boss = ui::BotBoss{true, {2.0f, 1.0f, 0.5f}, 3, 250.0, 1};
  a.step(c, &v, 0.1);  // the first frame writes at once
  EXPECT_EQ(lines.all, (std::vector<std::string>{
                           "[bot] boss valid=true (2.00, 1.00, 0.50) state=3 hp=250.0 team=1",
                           "[bot] pos=(1.50, 2.50, 1.50) goal=(3.50, 3.50, 1.50) goal_walk=true path=0 pi=0 tgt=false "
                           "moved=3.28 obj=보물 찾기",
                       }));
  lines.all.clear();
  v.boss = ui::BotBoss{};  // gone
  for (int i = 0; i < 29; ++i) a.step(c, &v, 0.1);
  EXPECT_TRUE(lines.all.empty());
  a.step(c, &v, 0.1);  // 3 s on, and the hero has not moved
  ASSERT_EQ(a.path.size(), 3u);
  EXPECT_EQ(lines.all, (std::vector<std::string>{
                           "[bot] boss valid=false (0.00, 0.00, 0.00) state=-1 hp=-1.0 team=-1",
                           "[bot] pos=(1.50, 2.50, 1.50) goal=(3.50, 3.50, 1.50) goal_walk=true path=3 pi=1 tgt=false "
                           "moved=0.00 obj=보물 찾기",
                           "[stuck] wp=(2.50, 2.50, 1.50) cell=1,1\n"
                           "  ##   ##   ##   ##   ## \n"
                           "  ##  0.0  0.5  1.0  1.5 \n"
                           "  ##  2.0  2.5  3.0  3.5 \n"
                           "  ##  0.0   ##  0.0  0.0 \n"
                           "  ##   ##   ##   ##   ## ",
                       }));
  // Far outside the level, or with no level, every cell is a wall.
  EXPECT_EQ(Autopilot::cell_map(&lv, -50, 1000), Autopilot::cell_map(nullptr, 0, 0));
  EXPECT_EQ(Autopilot::cell_map(nullptr, 0, 0).find_first_not_of("# \n"), std::string::npos);
}

TEST(Autopilot, ItsStickWalksTheMeantWayUnderTheCamera) {
  session::World w{session::WorldContext{}};
  for (int k = 0; k < 8; ++k) {
    const double a = k * M_PI / 4;
    const glm::vec3 u(float(std::sin(a)), 0.0f, float(std::cos(a)));
    const glm::vec2 stick = Autopilot::stick_for(u);
    EXPECT_NEAR(glm::length(stick), 1.0f, 1e-5f) << k;
    EXPECT_NEAR(glm::distance(w.screen_to_world_dir(stick), u), 0.0f, 1e-5f) << k;
  }
}

TEST(Autopilot, AGoalInItsOwnCellIsWalkedToStraight) {
  Bot b;
  b.v.pos = {3.05f, 0.0f, 9.05f};
  b.v.objective = {3.95f, 0.0f, 9.95f};  // the same cell, 1.27 away: a one-point path
  b.frames(1);
  EXPECT_EQ(b.a.path.size(), 1u);
  EXPECT_EQ(b.a.fails, 1);
  const glm::vec3 u = glm::normalize(glm::vec3(0.9f, 0.0f, 0.9f));
  EXPECT_NEAR(glm::distance(b.c.move, Autopilot::stick_for(u)), 0.0f, 1e-4f);
  b.frames(1);  // the index stays past the path, so it searches again at once
  EXPECT_EQ(b.a.fails, 2);
  b.v.pos = {3.2f, 0.0f, 9.2f};  // within 1.2: arrived, stands
  b.frames(1);
  EXPECT_EQ(b.c.move, glm::vec2(0.0f));
}

TEST(Autopilot, TheOverlaysControlsRunItAndSayTheResults) {
  engine::SceneTree tree;
  auto* hud = tree.root()->make_child<ui::Hud>(nullptr, ui::ScreenServices{}, nullptr, nullptr, true, true);
  const world::LevelData lv = test_support::make_level(ROWS);
  glm::vec3 enemy(13.5f, 0.0f, 9.5f);
  bool hero = false;
  hud->controls()->bot_sense = [&](BotView& v) {
    v.level = &lv;
    v.pos = {3.5f, 0.0f, 9.5f};
    v.has_arrows = true;
    v.target = enemy;
    return hero;
  };
  Lines lines;
  tree.run_frames(5, 0.1);  // no hero yet: nothing
  EXPECT_TRUE(lines.tagged("[bot] pos=").empty());
  hero = true;
  for (int i = 0; i < 60; ++i) {  // melee only ("--fx-test"): walks at the far enemy, never bows
    tree.run_frames(1, 0.1);
    EXPECT_FALSE(hud->controls()->held("bow"));
    EXPECT_GT(glm::length(hud->controls()->move), 0.5f);
  }
  enemy = {5.0f, 0.0f, 9.5f};
  tree.run_frames(1, 0.1);
  EXPECT_TRUE(hud->controls()->held("attack"));
  EXPECT_EQ(lines.tagged("[bot] pos=").size(), 3u);  // 6.1 s: at once, at 3 s, at 6 s
  hud->show_results(true, ui::ResultStats{7, 0, 0, 0, {}});
  EXPECT_EQ(lines.tagged("[bot] results").back(), "[bot] results success=true time=6.6 kills=7");
}
