// The first mission's hints: each passes on its own action or its time, time stops under a
// screen, hint 1 shows only near an enemy, the last one turns the flag off on disk, and no
// tutorial starts elsewhere or with the flag off.
#include <gtest/gtest.h>

#include "support/hud_fixture.h"

namespace {

struct TutorialTest : hud_test::HudFixture {
  ui::Tutorial* tut = nullptr;
  void start(const std::function<void(hud_test::FakeWorld&)>& tune = {}) {
    make(tune);
    tut = hud->tutorial();
    ASSERT_NE(tut, nullptr);
  }
  // Walks through the hints up to `step` as a child would.
  void reach(int step) {
    hero->set_position({1, 0, 1});
    frame();
    while (tut->step < step) {
      switch (tut->step) {
        case 0: hero->set_position(hero->position() + glm::vec3(7, 0, 0)); break;
        case 1: world->kill_count = 1; break;
        case 2: hud->controls()->_held["bow"] = 1; break;
        case 3: hero->roll_t = 0.1; break;
        case 4: hero->potion_cd = 5; break;
        case 5: hero->art_cd[0] = 3; break;
        default: break;
      }
      frame();
    }
    hud->controls()->_held.clear();
    hero->roll_t = -1;
    hero->potion_cd = 0;
    hero->art_cd[0] = 0;
  }
};

TEST_F(TutorialTest, FirstHintUntilTheHeroWalksSix) {
  start();
  EXPECT_EQ(tut->label()->text(), "왼쪽 아래 화면을 손가락으로 끌어서\n움직여 보세요!");
  hero->set_position({0, 0, 0});
  frame();
  hero->set_position({3, 0, 0});  // from the zero vector: not counted
  frame();
  EXPECT_EQ(tut->moved, 0);
  hero->set_position({6, 0, 0});
  frame();
  hero->set_position({9.5, 0, 0});
  frame();
  EXPECT_EQ(tut->step, 1);
  EXPECT_TRUE(tut->panel()->visible());
  EXPECT_FLOAT_EQ(tut->panel()->position().y, 0.24f * 720);
}

TEST_F(TutorialTest, HintOneOnlyNearAnEnemyAndAFriendsKillPassesIt) {
  start();
  reach(1);
  frame();
  EXPECT_TRUE(tut->panel()->visible()) << "its first 0.1 s";
  run(0.12);
  EXPECT_FALSE(tut->panel()->visible()) << "no enemy within 12";
  world->enemy = true;
  hud->btn("attack")->pulse = 0;
  frame();
  EXPECT_TRUE(tut->panel()->visible());
  EXPECT_GT(hud->btn("attack")->pulse, 0.5f) << "its button's ring is re-armed";
  world->kill_count = 1;  // the session counts every kill, a friend's too
  frame();
  EXPECT_EQ(tut->step, 2);
}

TEST_F(TutorialTest, PausingStopsTheHintsTime) {
  start();
  reach(2);
  run(3);
  hud->open_screen("pause");
  run(10);
  EXPECT_FALSE(tut->panel()->visible());
  EXPECT_EQ(tut->step, 2);
  hud->close_screen();
  run(3);
  EXPECT_EQ(tut->step, 2);
  EXPECT_TRUE(tut->panel()->visible());
  run(1.2);
  EXPECT_EQ(tut->step, 3) << "7 s of play passed";
}

TEST_F(TutorialTest, APotionDrunkBeforeHintFourPassesItAtOnce) {
  start();
  reach(4);
  hero->potion_cd = 8;
  frame();
  EXPECT_EQ(tut->step, 5);
}

TEST_F(TutorialTest, TheLastHintTurnsTheFlagOffOnDisk) {
  start();
  reach(6);
  EXPECT_TRUE(on_disk().value("tutorial", true));
  run(6.1);
  EXPECT_TRUE(tut->done);
  EXPECT_FALSE(tut->panel()->visible());
  EXPECT_EQ(on_disk().value("tutorial", true), false);
}

TEST_F(TutorialTest, OnlyOnTheFirstMissionWithTheFlagOn) {
  struct Case {
    const char* kind;
    const char* mission;
    nlohmann::json flag;
    bool want;
  };
  const Case cases[] = {
      {"mission", "brinemere", nullptr, true},
      {"mission", "brinemere", true, true},
      {"mission", "brinemere", false, false},
      {"mission", "other", nullptr, false},
      {"camp", "brinemere", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.mission);
    if (c.flag.is_null()) profile->data.erase("tutorial");
    else profile->data["tutorial"] = c.flag;
    make([&](hud_test::FakeWorld& w) {
      w.level_kind = c.kind;
      w.mission = c.mission;
    });
    EXPECT_EQ(hud->tutorial() != nullptr, c.want);
    tree.root()->remove_child(hud);
  }
}

}  // namespace
