// The recording session that entity tests drive entities against: calls made through the
// interface land in order with their arguments, and the answers a test sets come back.
#include <gtest/gtest.h>

#include "entities/ent.h"
#include "support/fake_session.h"

TEST(FakeSession, RecordsCallsInOrderAndAnswersAsSet) {
  test_support::FakeSession fake;
  entities::Session& s = fake;
  entities::Ent enemy;
  enemy.id = 10001;
  fake.nearest = &enemy;

  entities::MeleePacket p;
  p.peer = 2;
  p.reach = 3.1;
  p.fx = {{"fire_aspect", 4.0}};
  s.req_melee(p);
  EXPECT_EQ(s.nearest_enemy({0, 0, 0}, 5.0, 0.3, 170), &enemy);
  s.toast("화살이 없어요!", engine::Color(1, 0.6f, 0.5f));
  s.play_sound("roll", glm::vec3(1, 0, 2), -4);
  EXPECT_EQ(s.spawn_proj("arrow", {0, 1, 0}, {0, 0, 26}, 0, {}), 10001);
  EXPECT_EQ(s.spawn_hazard("mine", {0, 0, 0}, {}), 10002);

  EXPECT_EQ(fake.calls, (std::vector<std::string>{"req_melee", "nearest_enemy", "toast", "play_sound",
                                                  "spawn_proj", "spawn_hazard"}));
  ASSERT_EQ(fake.melee.size(), 1u);
  EXPECT_EQ(fake.melee[0].peer, 2);
  EXPECT_DOUBLE_EQ(fake.melee[0].fx.at("fire_aspect"), 4.0);
  EXPECT_DOUBLE_EQ(fake.nearest_asks[0].cone_deg, 170);
  EXPECT_EQ(fake.toasts[0].text, "화살이 없어요!");
  EXPECT_DOUBLE_EQ(fake.sounds[0].db, -4);
  EXPECT_EQ(fake.count("play_sound"), 1);
  EXPECT_EQ(s.hero(3), nullptr);
  EXPECT_EQ(s.screen_to_world_dir({1, 0.5f}), glm::vec3(1, 0, 0.5f));
}

TEST(FakeSession, ScriptedInputConsumesOneShotPresses) {
  test_support::ScriptedInput in;
  in.presses = {"roll"};
  in.holding = {"attack"};
  EXPECT_TRUE(in.held("attack"));
  EXPECT_FALSE(in.held("bow"));
  EXPECT_TRUE(in.just("roll"));
  EXPECT_FALSE(in.just("roll"));  // consumed by the first read
  EXPECT_EQ(in.reads.size(), 2u);
}
