// Hazard timelines on the host and on a client side by side: telegraph, strike, damage and life.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "entities/hazard/hazard.h"
#include "entities/hero/hero.h"
#include "support/fake_session.h"
#include "world/level_fixture.h"

namespace {

using entities::Hazard;

// Fixture with one session as host and one as client, fed the same hazards so a test can compare
// what each reports. make() builds a hazard at (5, 0, 5) and run() or a test's own loop steps it,
// while the fake sessions log the calls it makes. The fixture owns the hazards and heroes, so the
// references handed out stay valid as the vectors grow, and a hazard can still be read after it
// has reported its own drop.
struct HazardTest : ::testing::Test {
  test_support::FakeSession host, client;
  std::vector<std::unique_ptr<Hazard>> owned;
  std::vector<std::unique_ptr<entities::Hero>> heroes;

  void SetUp() override { client.host = false; }
  Hazard& make(test_support::FakeSession& s, const std::string& type, entities::HazardParams p, bool auth) {
    auto h = std::make_unique<Hazard>();
    h->setup(&s, 900 + int(owned.size()), type, {5, 0, 5}, p, auth);
    owned.push_back(std::move(h));
    return *owned.back();
  }
  entities::Hero& hero(int pid, glm::vec3 at) {
    auto h = std::make_unique<entities::Hero>();
    h->setup(&host, pid, {}, false);
    h->set_position(at);
    heroes.push_back(std::move(h));
    return *heroes.back();
  }
  // Steps until the hazard leaves; returns its age then.
  static double run(Hazard& h, test_support::FakeSession& s, double dt) {
    // The frame cap turns a hazard that never leaves into a failed check instead of a hang. The
    // loop waits for the first drop logged in s, so a session that already holds one ends it
    // before any step.
    int frames = 0;
    while (s.count("drop_hazard") == 0 && frames < 100000) h.process(dt), ++frames;
    return h.t;
  }
};

// Sets only radius, delay and damage and leaves the rest at the struct's defaults. Passing
// std::nullopt for dmg makes a hazard that carries no damage at all, which differs from leaving
// the argument out (5.0).
entities::HazardParams params(double r, double t, std::optional<double> dmg = 5.0) {
  entities::HazardParams p;
  p.r = r;
  p.t = t;
  p.dmg = dmg;
  return p;
}

TEST_F(HazardTest, EachTypeLivesItsTableLifeAndStrikesOnceOnTheHostOnly) {
  struct Case { const char* type; double life; int strikes; };
  // Each life is the 1.2 s delay plus a tail of the type's own, so a fang leaves at 1.65 s. The
  // area_shield ignores the delay, lives 7 s and never strikes.
  const Case cases[] = {{"bomb_pillar", 1.2 + 0.2, 1}, {"fang", 1.2 + 0.45, 1}, {"mine", 1.2 + 0.1, 1},
                        {"tnt", 1.2 + 0.1, 1},         {"void_slug", 1.2 + 0.1, 1}, {"area_shield", 7.0, 0}};
  for (const Case& c : cases)
    for (double dt : {1.0 / 60, 0.1}) {
      // New sessions for every case and frame time, because a drop logged by an earlier hazard
      // would end run() at once.
      test_support::FakeSession h, cl;
      cl.host = false;
      Hazard& a = make(h, c.type, params(2.0, 1.2), true);
      Hazard& b = make(cl, c.type, params(2.0, 1.2), false);
      // A hazard can only leave on a frame boundary, so its age may overshoot the life by up to
      // one step; the extra 1e-9 absorbs rounding in the summed time.
      EXPECT_NEAR(run(a, h, dt), c.life, dt + 1e-9) << c.type;
      EXPECT_NEAR(run(b, cl, dt), c.life, dt + 1e-9) << c.type;
      EXPECT_EQ(int(h.hazard_damages.size()), c.strikes) << c.type;
      EXPECT_EQ(cl.hazard_damages.size(), 0u) << c.type;
      // The client goes through the same strike state as the host; only the damage report is
      // missing there.
      EXPECT_EQ(a.fired, b.fired) << c.type;
      if (c.strikes) {
        EXPECT_EQ(h.hazard_damages[0].r, 2.0);
        EXPECT_EQ(h.hazard_damages[0].dmg, 5.0);
      }
    }
}

TEST_F(HazardTest, StrikeComesAtTheDelayWithItsKnockback) {
  struct Case { const char* type; double kb; };
  for (Case c : {Case{"bomb_pillar", 1.5}, Case{"fang", 0.6}, Case{"mine", 1.2}, Case{"void_slug", 1.0}}) {
    test_support::FakeSession s;
    Hazard& h = make(s, c.type, params(2.0, 1.0), true);
    // 59 frames of 1/60 s reach 0.983 s, just short of the 1.0 s delay.
    for (int i = 0; i < 59; ++i) h.process(1.0 / 60);
    EXPECT_EQ(s.hazard_damages.size(), 0u) << c.type;
    // The added 1e-9 makes sure the sum of sixty steps is not left a rounding error below 1.0,
    // which would push the strike into the next frame.
    h.process(1.0 / 60 + 1e-9);
    ASSERT_EQ(s.hazard_damages.size(), 1u) << c.type;
    EXPECT_EQ(s.hazard_damages[0].kb, c.kb);
  }
}

TEST_F(HazardTest, StrikingHazardWithoutDamageHurtsNobody) {
  Hazard& h = make(host, "mine", params(2.0, 0.5, std::nullopt), true);
  run(h, host, 1.0 / 60);
  // The strike itself still takes place; the absent damage only keeps it from being reported to
  // the session.
  EXPECT_TRUE(h.fired);
  EXPECT_EQ(host.hazard_damages.size(), 0u);
}

TEST_F(HazardTest, PillarRisesBlinksAtTheSameTimesAtAnyFrameRateAndHidesAtTheStrike) {
  // Plays one pillar at the given frame time and returns its visibility samples, so two frame
  // rates can be compared as whole lists.
  auto picture = [&](double dt) {
    test_support::FakeSession s;
    Hazard& h = make(s, "bomb_pillar", params(2.0, 1.0), true);
    std::vector<int> shown;  // visibility sampled at each tenth
    double next = 0.05;
    while (h.t < 1.15) {
      h.process(dt);
      // At most one sample is taken per frame, so dt must stay below the 0.1 s spacing or the
      // samples would lag behind their times.
      if (h.t >= next) shown.push_back(h.parts[0]->visible()), next += 0.1;
      if (h.t >= 0.3 && h.t < 0.6) {
        EXPECT_NEAR(h.parts[0]->position().y, 0.0f, 1e-6f);
      }
    }
    return shown;
  };
  EXPECT_EQ(picture(1.0 / 60), picture(0.05));
  test_support::FakeSession s;
  Hazard& h = make(s, "bomb_pillar", params(2.0, 1.0), true);
  h.process(0.15);
  EXPECT_NEAR(h.parts[0]->position().y, -1.1f, 1e-5f);  // halfway up its first 0.3 s
  // The age is now 1.05 s, just past the strike at 1.0 s.
  h.process(0.9);
  EXPECT_FALSE(h.parts[0]->visible());
}

TEST_F(HazardTest, VoidSlugFallsOverTheDelay) {
  Hazard& h = make(host, "void_slug", params(2.0, 2.0), true);
  EXPECT_NEAR(h.parts[0]->position().y, 14.0f, 1e-6f);
  h.process(1.0);
  // Half of the 2 s delay has passed, so the slug is midway between its start at 14 and its end at
  // 0.3, which is 7.15.
  EXPECT_NEAR(h.parts[0]->position().y, (14.0f + 0.3f) / 2, 1e-4f);
}

TEST_F(HazardTest, FireRingHitsEachHeroOnceWhenItPasses) {
  entities::Hero& near = hero(1, {5.2f, 0, 5});  // at the centre: the ring is past before it matters
  entities::Hero& mid = hero(2, {11, 0, 5});     // 6 out
  entities::Hero& far = hero(3, {5, 0, 17.5f});  // 12.5 out
  host.living = {&near, &mid, &far};
  entities::HazardParams p = params(13, 0.5, 4.0);
  p.speed = 3.2;
  Hazard& ring = make(host, "fire_ring", p, true);
  Hazard& shown = make(client, "fire_ring", p, false);
  // The ring lives for the delay plus the time its edge needs to reach the full radius: 0.5 + 13 /
  // 3.2 = 4.5625 s.
  EXPECT_NEAR(ring.dur, 0.5 + 13 / 3.2, 1e-9);
  double t_mid = -1, t_far = -1;
  while (host.count("drop_hazard") == 0) {
    ring.process(1.0 / 60);
    shown.process(1.0 / 60);
    for (const auto& d : host.hero_damage) {
      // The whole damage log is read again each frame, so the test for a negative time keeps the
      // first hit and ignores later passes over the same entry.
      if (d.hero == &mid && t_mid < 0) t_mid = ring.t;
      if (d.hero == &far && t_far < 0) t_far = ring.t;
    }
  }
  EXPECT_EQ(host.hero_damage.size(), 3u);
  // The hit comes when the edge is 0.7 short of the hero's distance: 5.3 / 3.2 s after the delay,
  // at about 2.16 s. The far hero follows at about 4.19 s.
  EXPECT_NEAR(t_mid, 0.5 + (6 - 0.7) / 3.2, 1.0 / 60 + 1e-9);
  EXPECT_NEAR(t_far, 0.5 + (12.5 - 0.7) / 3.2, 1.0 / 60 + 1e-9);
  for (const auto& d : host.hero_damage) EXPECT_EQ(d.info.kb, 1.2);
  EXPECT_EQ(client.hero_damage.size(), 0u);
  EXPECT_EQ(client.count("drop_hazard"), 1);
}

TEST_F(HazardTest, FireRingWithoutSpeedOrWithNonFiniteValuesTakesTheDefaults) {
  entities::HazardParams p = params(NAN, INFINITY);
  p.speed = -1;
  Hazard& h = make(host, "fire_ring", p, true);
  // NaN, infinity and a negative speed each fall back separately, and the duration is then worked
  // out from the replaced values: 1.0 + 1.5 / 3.0 = 1.5 s.
  EXPECT_EQ(h.r, 1.5);
  EXPECT_EQ(h.delay, 1.0);
  EXPECT_EQ(h.speed, 3.0);
  EXPECT_NEAR(h.dur, 1.0 + 1.5 / 3.0, 1e-12);
  entities::HazardParams q;
  q.dur = NAN;
  EXPECT_EQ(make(host, "poison_cloud", q, true).dur, 4.0);
}

TEST_F(HazardTest, ThreeBeamsHitAHeroInTheirSweepAtMostTwiceASecond) {
  entities::Hero& h = hero(1, {8, 0, 5});  // 3 out, in every beam's path
  host.living = {&h};
  entities::HazardParams p = params(6, 0.0, 2.0);
  p.n = 3;
  p.speed = 6.0;  // a beam passes the hero every 0.35 s
  p.dur = 4.0;
  Hazard& b = make(host, "rot_beam", p, true);
  std::vector<double> times;
  while (host.count("drop_hazard") == 0) {
    const size_t before = host.hero_damage.size();
    b.process(1.0 / 60);
    if (host.hero_damage.size() > before) times.push_back(b.t);
  }
  ASSERT_GE(times.size(), 5u);
  // The limit is by fixed half-second slots, not by time since the last hit: hits at 0.49 and 0.51
  // s would fall in slots 0 and 1 and both be allowed. Four seconds hold eight slots, hence the
  // upper bound below.
  for (size_t i = 1; i < times.size(); ++i)
    EXPECT_NE(std::floor(times[i] * 2), std::floor(times[i - 1] * 2));  // never twice in one half second
  EXPECT_LE(times.size(), 8u);
  // The beam pieces show along their directions, raised by 1.
  const glm::vec3 d = b.beam_dir(0);
  // A distance of 3 is half the radius of 6, so the piece sits midway along its beam.
  EXPECT_NEAR(b.parts[0]->position().x, d.x * 3, 1e-4f);
  EXPECT_NEAR(b.parts[0]->position().y, 1.0f, 1e-6f);
}

TEST_F(HazardTest, PoisonCloudTicksAtOnceThenEveryHalfSecondOnTheHost) {
  entities::HazardParams enemy;
  enemy.r = 2.0;
  enemy.dmg = 4.0;
  Hazard& a = make(host, "poison_cloud", enemy, true);
  Hazard& c = make(client, "poison_cloud", enemy, false);
  std::vector<double> times;
  // Sixty frames end at 1.0 s, before a third tick could come at about 1.02 s.
  for (int i = 0; i < 60; ++i) {
    const size_t before = host.area_heroes.size();
    a.process(1.0 / 60);
    c.process(1.0 / 60);
    if (host.area_heroes.size() > before) times.push_back(a.t);
  }
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[0], 1.0 / 60, 1e-9);
  EXPECT_NEAR(times[1] - times[0], 0.5, 1.0 / 60 + 1e-9);
  // Each tick deals half of dmg, so two ticks a second add up to the given 4.0.
  EXPECT_EQ(host.area_heroes[0].dmg, 2.0);
  EXPECT_TRUE(host.area_heroes[0].info.dot);
  EXPECT_EQ(host.area_heroes[0].info.kb, 0.0);
  EXPECT_EQ(host.area_mobs.size(), 0u);
  EXPECT_EQ(client.area_heroes.size() + client.area_mobs.size(), 0u);

  test_support::FakeSession s;
  entities::HazardParams mine = enemy;
  mine.team = 0;
  mine.peer = 2;
  // One step is enough, since the first tick comes in the first frame.
  make(s, "poison_cloud", mine, true).process(1.0 / 60);
  ASSERT_EQ(s.area_mobs.size(), 1u);  // a hero-side cloud hurts the creatures hostile to its owner
  EXPECT_EQ(s.area_mobs[0].peer, 2);
  EXPECT_EQ(s.area_heroes.size(), 0u);
  EXPECT_EQ(make(s, "poison_cloud", {}, true).dmg, 3.0);
}

TEST_F(HazardTest, HealingTotemHealsTheLocalHeroFromTheFirstFrameEachSecond) {
  struct Case { bool pvp; int owner; int me; bool downed; glm::vec3 at; int heals; };
  const Case cases[] = {
      {false, 0, 1, false, {6, 0, 5}, 3},   // inside: frames 1, 61, 121 of 150
      {false, 0, 1, false, {9, 0, 5}, 0},   // outside its radius
      {false, 0, 1, true, {6, 0, 5}, 0},    // downed
      {true, 2, 1, false, {6, 0, 5}, 0},    // the arena: only the owner
      {true, 1, 1, false, {6, 0, 5}, 3},
      {false, 2, 1, false, {6, 0, 5}, 3},   // not the arena: anyone
  };
  for (const Case& c : cases)
    for (bool auth : {true, false}) {
      test_support::FakeSession s;
      s.host = auth;
      s.arena_pvp = c.pvp;
      entities::Hero me;
      me.setup(&s, c.me, {}, false);
      me.set_position(c.at);
      me.max_hp = 100;
      // Starting at 10 of 100 leaves room for every heal to show as a rise in hp, which is how the
      // loop below counts them.
      me.hp = 10;
      me.downed = c.downed;
      s.local = &me;
      entities::HazardParams p;
      p.r = 2.5;
      p.peer = c.owner;
      p.amount = 0.1;
      // The heal applies with auth on or off: each machine looks after its own local hero, so both
      // runs must give the same count.
      Hazard& h = make(s, "area_heal", p, auth);
      int heals = 0;
      for (int i = 0; i < 150; ++i) {
        const double before = me.hp;
        h.process(1.0 / 60);
        if (me.hp > before) ++heals;
      }
      EXPECT_EQ(heals, c.heals) << c.pvp << c.owner << c.downed << c.at.x << auth;
    }
}

TEST_F(HazardTest, UnknownTypeLeavesInItsFirstFrame) {
  Hazard& h = make(host, "black_hole", params(2, 1), true);
  // A single step must be enough to drop it, although its delay of 1 s has not passed and it
  // carries damage.
  h.process(1.0 / 60);
  EXPECT_EQ(host.count("drop_hazard"), 1);
  EXPECT_EQ(host.hazard_damages.size(), 0u);
}

}  // namespace
