// Damage intake on the local hero: reduction, deflection and negation, thorns replies, statuses
// from the hit info, and the host's hit and heal events that carry values no real hit has.
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "entities/fx_fixture.h"
#include "entities/hero_combat_fixture.h"

using entities::Hero;
using entities::HeroHitInfo;
using hero_test::seed_first_draw;

namespace {

// Hits here come from front(), one unit toward +z, since a hit from the hero's own position has no
// direction to push in and the knockback checks need one.
class HeroIntake : public hero_test::HeroCombat {
 protected:
  glm::vec3 front() const { return hero->position() + glm::vec3(0, 0, 1); }
};

constexpr double INF = std::numeric_limits<double>::infinity();

}  // namespace

TEST_F(HeroIntake, WhatAHitTakes) {
  struct Case {
    const char* why;
    double prot;
    bool iron_hide, barrier;
    entities::EnchantMap ae;
    double negate;
    bool proj;
    bool lucky;    // the chance draw falls below the enchantment's value
    double taken;  // < 0: ignored (deflected or negated)
  };
  // Each row takes a hit of 20. Protection 0.3 leaves 14, iron hide halves that to 7 and a barrier
  // lets a tenth of it through, 0.7: the reductions multiply, they don't add up.
  const Case cases[] = {
      {"prot 0.3 and iron hide", 0.3, true, false, {}, 0, false, false, 7},
      {"and a barrier", 0.3, true, true, {}, 0, false, false, 0.7},
      {"a melee hit is never deflected", 0, false, false, {{"deflect", 3}}, 0, false, true, 20},
      {"a projectile deflected", 0, false, false, {{"deflect", 3}}, 0, true, true, -1},
      {"a projectile not deflected", 0, false, false, {{"deflect", 3}}, 0, true, false, 20},
      {"negated", 0, false, false, {}, 0.2, false, true, -1},
      {"not negated", 0, false, false, {}, 0.2, false, false, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    fresh();
    hero->st.prot = c.prot;
    hero->st.ae = c.ae;
    // Set after the row's map is assigned, which would erase it. With thorns on in every row, a
    // missing req_artifact shows that a hit turned away sends no reply.
    hero->st.ae["thorns"] = 1;
    hero->st.negate = c.negate;
    if (c.iron_hide) hero->buffs["iron_hide"] = 5;
    if (c.barrier) hero->buffs["barrier"] = 5;
    // 0.6 is the chance of deflect 3. The seed steers only the first cosmetic draw, so another
    // draw ahead of that roll in take_hit would upset these rows.
    const double chance = c.negate > 0 ? c.negate : 0.6;
    s.cosmetic.seed(seed_first_draw(chance, c.lucky));
    HeroHitInfo info;
    info.proj = c.proj;
    info.attacker = 10042;
    info.web = 1.6;
    const double before = hero->hp;
    hero->take_hit(20, front(), info);
    if (c.taken >= 0) {
      EXPECT_NEAR(before - hero->hp, c.taken, 1e-9);
      EXPECT_EQ(s.count("on_local_hurt"), 1);
      EXPECT_EQ(s.count("req_artifact"), 1);
      EXPECT_TRUE(hero->_buff("web"));
      EXPECT_GT(glm::length(hero->knock), 0);
    } else {
      // Turned away: no loss, no status, no thorns, no hurt reaction.
      EXPECT_EQ(hero->hp, before);
      EXPECT_EQ(s.count("on_local_hurt"), 0);
      EXPECT_EQ(s.count("req_artifact"), 0);
      EXPECT_FALSE(hero->_buff("web"));
      EXPECT_EQ(glm::length(hero->knock), 0);
      EXPECT_EQ(sounds_named("hurt"), 0);
      // Sound and sparkles tell the two outcomes apart: a deflected projectile gives one crit
      // sound and 6 particles, a negated hit no sound and 4.
      EXPECT_EQ(sounds_named("crit"), c.proj ? 1 : 0);
      EXPECT_EQ(fx->count(), c.proj ? 6 : 4);  // sparkles
    }
  }
}

TEST_F(HeroIntake, ThornsAnswerTheStriker) {
  struct Case {
    const char* why;
    std::optional<int> attacker, pvp;
    const char* what;
    int target;
    double dmg;
  };
  // Thorns 1 returns 0.3 of the hit: 10 × 0.3 = 3 for an arena hero and three times that, 9, for a
  // creature.
  const Case cases[] = {
      {"a creature", 10007, std::nullopt, "thorns", 10007, 9},
      {"an arena hero", std::nullopt, 3, "thorns_pvp", 3, 3},
      {"both: the creature", 10007, 3, "thorns", 10007, 9},
      {"nobody named", std::nullopt, std::nullopt, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    fresh();
    hero->st.ae = {{"thorns", 1}};  // 0.3
    HeroHitInfo info;
    info.attacker = c.attacker;
    info.pvp = c.pvp;
    hero->take_hit(10, front(), info);
    if (!*c.what) {
      EXPECT_TRUE(s.artifacts.empty());
      continue;
    }
    ASSERT_EQ(s.artifacts.size(), 1u);
    EXPECT_EQ(s.artifacts[0].pid, 1);
    EXPECT_EQ(s.artifacts[0].what, c.what);
    EXPECT_EQ(s.artifacts[0].data.target, c.target);
    EXPECT_NEAR(s.artifacts[0].data.dmg, c.dmg, 1e-9);
  }
}

TEST_F(HeroIntake, AWebStopsRollsAndSlowsWalking) {
  HeroHitInfo info;
  info.web = 1.6;
  info.kb = 0;
  hero->take_hit(1, front(), info);
  EXPECT_DOUBLE_EQ(hero->buffs.at("web"), 1.6);
  EXPECT_EQ(glm::length(hero->knock), 0);  // kb 0 pushes nothing
  input.mv = {1, 0};
  input.presses = {"roll"};
  hero->invuln = 0;
  hero->process(0.1);
  EXPECT_LT(hero->roll_t, 0);
  EXPECT_NEAR(hero->cur_speed, 4.6 * 0.15, 1e-3);
  // These 1.6 s and the frame above make 1.7 s, just past the web's 1.6. The first press was used
  // up while webbed, hence a new one.
  step(*hero, 0.1, 16);  // the web has run out
  input.presses = {"roll"};
  hero->process(0.1);
  EXPECT_GE(hero->roll_t, 0);
}

TEST_F(HeroIntake, EventsWithValuesNoRealHitHas) {
  fx_test::LogCapture log;
  const double full = hero->hp;
  // Not numbers: nothing happens, one "[net]" line each.
  hero->take_hit(std::nan(""), front());
  hero->take_hit(INF, front());
  hero->take_hit(5, glm::vec3(std::nanf(""), 0, 0));
  hero->heal(std::nan(""));
  EXPECT_EQ(hero->hp, full);
  EXPECT_EQ(s.count("on_local_hurt"), 0);
  EXPECT_EQ(log.count("[net]"), 4);
  // Statuses beyond reason are clamped, a knockback that is not a number is the default.
  HeroHitInfo info;
  // Unlike bad damage or a bad position, bad extras don't cancel the hit: the 5 damage still
  // lands, infinite poison becomes 60 s, and a negative or NaN status is not set.
  info.poison = INF;
  info.slow = -3;
  info.web = std::nan("");
  info.kb = std::nan("");
  hero->take_hit(5, front(), info);
  EXPECT_NEAR(full - hero->hp, 5, 1e-9);
  EXPECT_DOUBLE_EQ(hero->buffs.at("poison"), 60.0);
  EXPECT_EQ(hero->buffs.count("slow"), 0u);
  EXPECT_EQ(hero->buffs.count("web"), 0u);
  EXPECT_NEAR(glm::length(hero->knock), 6.0, 1e-4);
  // The hit logs one line as a whole, although four of its values were bad.
  EXPECT_EQ(log.count("[net]"), 5);
  // A heal never hurts.
  const double hp = hero->hp;
  // Health is 5 below full here, so a change either way would show.
  hero->heal(-0.5);
  EXPECT_EQ(hero->hp, hp);
}

TEST_F(HeroIntake, BuffEventsFromTheHost) {
  fx_test::LogCapture log;
  struct Case {
    const char* name;
    double secs;
    bool set;
    double left;  // < 0: no such buff afterwards
  };
  // The rows share one hero and no frame runs between them: the NaN rampage must leave the 4 s set
  // by the first row.
  const Case cases[] = {
      {"rampage", 4, true, 4},
      {"web", 1e9, true, Hero::MAX_EVENT_BUFF},
      {"swift", -2, true, -1},  // a duration of 0 or less ends the buff
      {"rampage", std::nan(""), false, 4},
      {"flying", 3, false, -1},
      {"slow", INF, false, -1},
  };
  hero->buffs["swift"] = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A clamped duration and one that ends a buff still return true; unknown names and durations
    // that are not finite are refused.
    EXPECT_EQ(hero->apply_buff(c.name, c.secs), c.set);
    if (c.left < 0) {
      EXPECT_EQ(hero->buffs.count(c.name), 0u);
    } else {
      EXPECT_DOUBLE_EQ(hero->buffs.at(c.name), c.left);
    }
  }
  EXPECT_EQ(log.count("[net]"), 4);  // clamped web, NaN rampage, unknown, infinite slow
}
