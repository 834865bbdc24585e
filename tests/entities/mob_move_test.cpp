// Creature movement: steering by walk line and path, the stuck teleport, the pet's catch-up and
// jump, separation, free flight.
#include <cmath>

#include "mob_fixture.h"

namespace {

using entities::Mob;
using mob_test::MobFixture;

class MobMove : public MobFixture {
 protected:
  // Steers m toward the goal for `secs` at 60 frames a second.
  static void steer(Mob& m, glm::vec3 goal, double secs) {
    for (double t = 0; t < secs; t += 1.0 / 60) m.move_towards(goal, m.spd, 1.0 / 60);
  }
  static double flat(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
};

TEST_F(MobMove, WalksStraightWhenTheLineIsClear) {
  Mob& m = make("zombie", {2.5f, 0, 5.5f}, standing());
  steer(m, {8.5f, 0, 5.5f}, 0.5);
  EXPECT_TRUE(m._los_ok);
  EXPECT_TRUE(m.path.empty());
  EXPECT_NEAR(m.position().z, 5.5f, 1e-4);
  EXPECT_NEAR(m.cur_speed, m.spd, 1e-6);
  EXPECT_NEAR(m.yaw, std::atan2(1.0, 0.0), 0.05);  // facing +x
  // at the goal: standing
  m.move_towards(m.position() + glm::vec3(0.01f, 0, 0.01f), m.spd, 1.0 / 60);
  EXPECT_EQ(m.cur_speed, 0.0);
}

TEST_F(MobMove, FindsTheWayRoundTheWall) {
  Mob& m = make("zombie", {8.5f, 0, 2.5f}, standing());
  const glm::vec3 goal(12.5f, 0, 2.5f);
  steer(m, goal, 12.0);
  EXPECT_LT(flat(m.position(), goal), 0.6);
  EXPECT_EQ(m._unreach, 0);
  EXPECT_TRUE(s.mob_teleports.empty());
}

TEST_F(MobMove, StuckTeleportAfterTheThirdFailedSearch) {
  entities::Hero& h = hero(1, {17.5f, 4.0f, 5.5f});  // on the ledge
  Mob& m = make("zombie", {4.5f, 0, 5.5f}, standing());
  m.set_target(&h);
  steer(m, h.position(), 4.9);  // searches at 0 and 2.5 s, both short of the goal
  EXPECT_EQ(m._unreach, 2);
  EXPECT_TRUE(s.mob_teleports.empty());
  steer(m, h.position(), 0.3);
  ASSERT_EQ(s.mob_teleports.size(), 1u);
  EXPECT_EQ(m._unreach, 0);
  EXPECT_EQ(s.mob_teleports[0].mob, &m);
  const glm::vec3 to = s.mob_teleports[0].pos;
  EXPECT_EQ(m.net_pos, to);
  EXPECT_LE(flat(to, h.position()), 4.0 + 1.5);
  EXPECT_NEAR(to.y, 4.0f, 0.01f);  // up on the ledge with its target
  EXPECT_NEAR(m.position().y, 4.0f, 0.01f);
}

TEST_F(MobMove, NoStuckTeleportForABossAPetOrWithoutATarget) {
  entities::Hero& h = hero(1, {17.5f, 4.0f, 5.5f});
  entities::MobSpawnOptions pet = standing();
  pet.owner = 7;  // its owner's hero is not here, so no catch-up either
  Mob& boss = make("hollowguard", {4.5f, 0, 5.5f}, standing());
  Mob& p = make("zombie", {4.5f, 0, 8.5f}, pet);
  Mob& lone = make("zombie", {4.5f, 0, 2.5f}, standing());
  boss.set_target(&h);
  p.set_target(&h);
  for (Mob* m : {&boss, &p, &lone}) steer(*m, h.position(), 10.0);
  EXPECT_TRUE(s.mob_teleports.empty());
  EXPECT_GE(lone._unreach, 3);  // counted, but nothing to teleport to
}

TEST_F(MobMove, PetCatchesUpAtAPathSearch) {
  entities::MobSpawnOptions pet = standing();
  pet.owner = 1;
  entities::Hero& h = hero(1, {12.5f, 0, 5.5f});  // behind the wall, 8 away
  Mob& m = make("wolf", {4.5f, 0, 5.5f}, pet);
  m.move_towards(h.position(), m.spd, 1.0 / 60);
  ASSERT_EQ(s.mob_teleports.size(), 1u);
  EXPECT_LE(flat(s.mob_teleports[0].pos, h.position()), 1.6);
  EXPECT_LE(flat(m.position(), s.mob_teleports[0].pos), m.spd / 60 + 1e-4);  // then its step of this frame
  EXPECT_TRUE(m.path.empty());
}

TEST_F(MobMove, PetWithoutTargetFollowsOrJumpsToItsOwner) {
  entities::MobSpawnOptions pet = standing();
  pet.owner = 1;
  entities::Hero& h = hero(1, {19.5f, 4.0f, 11.5f});
  Mob& far = make("wolf", {0.5f, 0, 0.5f}, pet);  // 21.9 away
  far._wander(1.0 / 60);
  EXPECT_LE(flat(far.position(), h.position()), 2.0);
  EXPECT_TRUE(s.mob_teleports.empty());  // a jump, not a teleport event

  h.set_position({8.5f, 0, 5.5f});
  Mob& near = make("wolf", {4.5f, 0, 5.5f}, pet);  // 4 away: walks
  near._wander(1.0 / 60);
  EXPECT_EQ(near.state, Mob::S_MOVE);
  EXPECT_NEAR(near.cur_speed, 1.1 * near.spd, 1e-4);
  Mob& close = make("wolf", {7.0f, 0, 5.5f}, pet);  // 1.5 away: stands
  close.state = Mob::S_WINDUP;
  close._wander(1.0 / 60);
  EXPECT_EQ(close.state, Mob::S_IDLE);
  EXPECT_EQ(close.cur_speed, 0.0);
}

TEST_F(MobMove, SeparationPushesApartLivingCreaturesOnly) {
  Mob& a = make("zombie", {4.5f, 0, 5.5f}, standing());
  Mob& b = make("zombie", {4.8f, 0, 5.5f}, standing());
  a._separate(1.0);
  EXPECT_NEAR(a.position().x, 4.5f - 0.4f, 1e-4);  // the whole overlap of 0.7 − 0.3
  Mob& c = make("zombie", {6.5f, 0, 5.5f}, standing());
  Mob& d = make("zombie", {6.6f, 0, 5.5f}, standing());
  d.start_death();
  c._separate(1.0);
  EXPECT_EQ(c.position().x, 6.5f);
  // over frames, through the host update's every-third-frame share
  Mob& e = make("zombie", {2.0f, 0, 9.0f}, standing());
  Mob& f = make("zombie", {2.2f, 0, 9.0f}, standing());
  e.think_t = f.think_t = 100;
  for (int i = 0; i < 30; ++i) {
    ++s.frames;
    e.process(1.0 / 60);
    f.process(1.0 / 60);
  }
  EXPECT_GE(flat(e.position(), f.position()), 0.69);
  (void)b;
}

TEST_F(MobMove, WisplingFliesOverWallsWithinTheLevel) {
  Mob& w = make("wispling", {9.0f, 0, 5.5f}, standing());
  EXPECT_GT(w.fly_h, 0.0);
  w._move({3.0f, 0, 0});
  EXPECT_EQ(w.position().x, 12.0f);  // through the wall
  w._move({30.0f, 0, -30.0f});
  EXPECT_EQ(w.position().x, 18.0f);
  EXPECT_EQ(w.position().z, 1.0f);
  // a walker stops at the wall
  Mob& z = make("zombie", {9.0f, 0, 5.5f}, standing());
  z._move({3.0f, 0, 0});
  EXPECT_LT(z.position().x, 10.0f);
}

}  // namespace
