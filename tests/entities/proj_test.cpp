// Projectile flight on one device: lobbed arcs, homing, orientation, life and the host's calls.
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "entities/hero/hero.h"
#include "entities/proj/proj.h"
#include "support/fake_session.h"
#include "world/level_fixture.h"

namespace {

using entities::Proj;

// Plays the part of the session's projectile table for shots built by hand. The owned list is
// declared after the session, so the shots are destroyed first, while the session they point to
// still exists.
struct ProjTest : ::testing::Test {
  test_support::FakeSession s;
  std::vector<std::unique_ptr<Proj>> owned;
  void SetUp() override { s.level = test_support::make_level({"0000000000", "0000000000", "0000000000"}); }
  Proj& make(const std::string& kind, glm::vec3 at, glm::vec3 vel, entities::ProjOptions o = {}, bool auth = true) {
    auto p = std::make_unique<Proj>();
    // Ids stay unique within a test because the owned list never shrinks.
    const int id = 500 + int(owned.size());
    p->setup(&s, id, kind, at, vel, 1, o, auth);
    // A shot that isn't in this table counts as ended, so it has to be entered before its first
    // process call. The pointer stays good after the move below, which hands over ownership
    // without moving the shot itself.
    s.projs[id] = p.get();
    owned.push_back(std::move(p));
    return *owned.back();
  }
};

TEST_F(ProjTest, LobbedPotionFliesItsFlightPeaksHalfwayAndLandsOnTheTarget) {
  entities::ProjOptions o;
  o.target = glm::vec3(8, 0.5f, 1);
  o.flight = 1.0;
  Proj& p = make("poison_potion", {1, 1.5f, 1}, {0, 0, 0}, o);
  // Starts below any real height, so a loop that never reaches frame 30 fails the check on the
  // peak.
  double peak = -1e9;
  int frames = 0;
  // The cap keeps a shot that never lands from hanging the test; the frame count below then
  // reports it.
  while (s.count("drop_proj") == 0 && frames < 200) {
    p.process(1.0 / 60);
    ++frames;
    // The straight blend's height halfway is 1.0; the arc adds 3.5 there.
    if (frames == 30) peak = p.position().y;  // halfway
  }
  EXPECT_EQ(frames, 60);
  EXPECT_NEAR(peak, 1.0 + 3.5, 0.01);
  ASSERT_EQ(s.proj_landings.size(), 1u);
  EXPECT_EQ(s.calls.back(), "drop_proj");  // landed first, then freed; never ended, never hit-tested
  EXPECT_NEAR(glm::length(p.position() - *o.target), 0.0f, 1e-5f);
  EXPECT_EQ(s.count("proj_end") + s.count("proj_check"), 0);
}

TEST_F(ProjTest, LobbedFlightOfZeroOrLessLandsInTheFirstFrame) {
  // Progress is a share of the flight time, and a share of zero can come out as NaN. The height is
  // therefore checked along with the landing.
  for (double flight : {0.0, -1.0}) {
    s.proj_landings.clear();
    entities::ProjOptions o;
    o.target = glm::vec3(5, 0, 1);
    o.flight = flight;
    Proj& p = make("tnt", {1, 1, 1}, {0, 0, 0}, o);
    p.process(1.0 / 60);
    EXPECT_EQ(s.proj_landings.size(), 1u) << flight;
    EXPECT_FALSE(std::isnan(p.position().y));
  }
}

TEST_F(ProjTest, ClientLandsNothingButFreesItsCopy) {
  entities::ProjOptions o;
  o.target = glm::vec3(5, 0, 1);
  // The last argument makes this the client's copy. Its flight time is left at the default, which
  // has to end within the loop's 60 frames.
  Proj& p = make("tnt", {1, 1, 1}, {0, 0, 0}, o, false);
  for (int i = 0; i < 60 && s.count("drop_proj") == 0; ++i) p.process(1.0 / 60);
  EXPECT_EQ(s.count("proj_landed"), 0);
  EXPECT_EQ(s.count("drop_proj"), 1);
}

TEST_F(ProjTest, HomingKeepsItsSpeedWhileTurning) {
  entities::Hero target;
  // Off to the side of a shot that flies along +x, so homing has to bend it toward +z. The
  // distance from the start is about 8.7, just inside the search range of 9 checked at the end.
  target.set_position({6, 0, 8});
  s.nearest = &target;
  entities::ProjOptions o;
  o.homing = true;
  Proj& p = make("arrow", {1, 1, 1}, {20, 0, 0}, o);
  for (int i = 0; i < 30; ++i) {
    p.process(1.0 / 60);
    // Homing may change the direction but not the speed; without scaling back, each blend of two
    // directions would shorten the velocity a little.
    EXPECT_NEAR(glm::length(p.vel), 20.0, 1e-4);
  }
  EXPECT_GT(p.vel.z, 1.0f);  // it turned toward the target
  ASSERT_FALSE(s.nearest_of_asks.empty());
  EXPECT_EQ(s.nearest_of_asks.back().max_d, 9.0);
}

TEST_F(ProjTest, HomingTurnThatCancelsTheVelocityKeepsTheOldOne) {
  // A full turn (fraction 1) straight back at the shot's own speed would leave nothing.
  const glm::vec3 v{10, 0, 0};
  // Half of (10, 0, 0) mixed with half of (-10, 0, 0) is zero, which has no direction to scale
  // back to full speed. The old velocity is returned exactly, hence the comparison without
  // tolerance.
  EXPECT_EQ(Proj::home_turn(v, {0, 0, 0}, {-5, 0, 0}, 0.125), v);  // fraction 0.5: cancels
  const glm::vec3 turned = Proj::home_turn(v, {0, 0, 0}, {0, 0, 5}, 0.1);
  EXPECT_NEAR(glm::length(turned), 10.0, 1e-4);
  EXPECT_EQ(Proj::home_turn(v, {0, 0, 0}, {0, 0, 0}, 0.1), v);  // aim at itself: unchanged
}

TEST_F(ProjTest, StraightUpOrDownOrientsWithoutNaN) {
  // A direction parallel to the up axis leaves a look-at basis without a side vector, and a zero
  // velocity has no direction at all. The nearly vertical one covers the edge between the special
  // case and the normal one.
  for (glm::vec3 v : {glm::vec3(0, 20, 0), glm::vec3(0, -20, 0), glm::vec3(0.001f, 20, 0), glm::vec3(0, 0, 0)}) {
    Proj& p = make("arrow", {2, 1, 1}, v);
    p.process(1.0 / 60);
    const glm::mat4 m = p.transform();
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_FALSE(std::isnan(m[c][r]));
    // Leaves out the zero velocity, whose normalised form would itself be NaN.
    if (glm::length(v) > 1) {  // the forward axis (-z) leads along the velocity
      const glm::vec3 fwd = -glm::vec3(m[2]);
      EXPECT_GT(glm::dot(glm::normalize(fwd), glm::normalize(v)), 0.999f);
    }
  }
}

TEST_F(ProjTest, HostEndsAStraightShotAtThreeSecondsAClientFreesItItself) {
  struct Case { bool auth; double dt; };
  for (Case c : {Case{true, 1.0 / 60}, Case{false, 1.0 / 60}, Case{true, 0.1}}) {
    // The loop below stops on counts taken from this list, so calls left from the previous case
    // would end it before the first frame.
    s.calls.clear();
    s.proj_ends.clear();
    // At 0.1 per second the shot drifts only 0.3 in its whole life, so it stays over the small map
    // and time is what ends it.
    Proj& p = make("arrow", {1, 1, 1}, {0.1f, 0, 0}, {}, c.auth);
    int frames = 0;
    while (s.count("proj_end") + s.count("drop_proj") == 0 && frames < 1000) {
      p.process(c.dt);
      ++frames;
    }
    // The end can only fall on a frame boundary, so one frame either way is allowed.
    EXPECT_NEAR(frames * c.dt, 3.0, c.dt + 1e-9);
    if (c.auth) {
      ASSERT_EQ(s.proj_ends.size(), 1u);
      EXPECT_FALSE(s.proj_ends[0].hit);
      // The host tests for a hit in each frame, the last one included.
      EXPECT_EQ(s.count("proj_check"), frames);
    } else {
      EXPECT_EQ(s.count("drop_proj"), 1);
      EXPECT_EQ(s.count("proj_check"), 0);
    }
  }
}

TEST_F(ProjTest, SetupReadsOptionsAndTheOwningPlayer) {
  entities::ProjOptions hero_shot;
  hero_shot.owner = 3;
  hero_shot.hero = true;
  // Given on purpose to differ from the owner: a hero shot has to ignore it and take 3, while the
  // shot without the hero flag further down keeps the 2 it was given.
  hero_shot.opeer = 9;
  hero_shot.pierce = 2;
  hero_shot.dmg = 4;
  Proj& a = make("bolt", {1, 1, 1}, {1, 0, 0}, hero_shot);
  EXPECT_EQ(a.opeer, 3);  // a hero shot belongs to its owner
  EXPECT_EQ(a.pierce, 2);
  EXPECT_EQ(a.dmg, 4);
  EXPECT_FALSE(a.arc);
  EXPECT_EQ(a.life, 3.0);
  entities::ProjOptions ally;
  ally.owner = 77;
  ally.opeer = 2;
  EXPECT_EQ(make("arrow", {1, 1, 1}, {1, 0, 0}, ally).opeer, 2);
  EXPECT_EQ(make("laser", {1, 1, 1}, {1, 0, 0}).kind, "arrow");  // unknown kinds fly as arrows
}

TEST_F(ProjTest, TheHostCheckSeesTheFramesStepAndMayEndTheShot) {
  Proj& p = make("arrow", {1, 1, 1}, {30, 0, 0});
  // One long frame moves the shot by 30 * 0.1 = 3. The check gets that whole step and last_pos
  // stays at the frame's start, so a hit test can cover the path between and not just the end
  // point.
  p.process(0.1);
  ASSERT_EQ(s.proj_checks.size(), 1u);
  EXPECT_NEAR(s.proj_checks[0].step.x, 3.0f, 1e-5f);
  EXPECT_NEAR(p.last_pos.x, 1.0f, 1e-6f);
  EXPECT_NEAR(p.travelled, 3.0, 1e-5);
  // Ended by its check (it left the table): the life rule never runs for it.
  s.projs.erase(p.id);
  // Shorter than the coming frame, so the life rule would call proj_end if it still ran for a shot
  // that has left the table.
  p.life = 0.05;
  p.process(0.1);
  EXPECT_EQ(s.count("proj_end"), 0);
}

}  // namespace
