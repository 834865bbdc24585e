// Going down and getting up (revival, respawn, arena reset), the core of damage intake, and the
// poses: the somersault of a roll, the spin's one turn, alternating stabs, lying downed.
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "art/box_model.h"
#include "entities/fx/fx.h"
#include "entities/hero_fixture.h"

using entities::Hero;

namespace {

constexpr double PI = std::numbers::pi;

// Fixture with one local hero wearing the profile's look. Tests either call take_hit() and the
// get-up methods directly and read the hero's fields, or set the roll and swing timers by hand and
// call _animate() to look at one pose without running a whole frame.
class HeroDowned : public hero_test::HeroFixture {
 protected:
  std::unique_ptr<Hero> hero;
  void SetUp() override {
    HeroFixture::SetUp();
    hero = make_hero(true, own_look());
  }
  // Knocks the hero out whatever its state: invulnerability is cleared first because it would
  // swallow the hit, and the damage is large enough to survive any reduction used here. The ASSERT
  // leaves only this helper, so a failure does not stop the calling test.
  void down() {
    hero->invuln = 0;
    hero->take_hit(1e6, hero->position());
    ASSERT_TRUE(hero->downed);
  }
  // Angle of a bone about its x axis, folded into -PI..PI. A quaternion and its negative are the
  // same rotation but can give angles a full turn apart: x = 0.707, w = -0.707 yields 270 degrees,
  // which the remainder turns into -90.
  static float bone_x(const art::BoxModel& m, const char* bone) {
    const glm::quat q = m.skel->bone_pose_rotation(m.bones.at(bone));
    return float(std::remainder(2.0 * std::atan2(double(q.x), double(q.w)), 2 * PI));
  }
};

}  // namespace

TEST_F(HeroDowned, HitToExactlyZeroDownsAndLaterHitsAreIgnored) {
  // Without protection the 20 damage takes exactly the 20 hp left, so this checks that zero itself
  // downs the hero.
  hero->st.prot = 0;
  hero->hp = 20;
  hero->take_hit(20, hero->position() + glm::vec3(0, 0, 1));
  EXPECT_TRUE(hero->downed);
  EXPECT_DOUBLE_EQ(hero->hp, 0);
  EXPECT_EQ(s.count("on_local_downed"), 1);
  EXPECT_EQ(s.count("on_local_hurt"), 1);
  // The session is told the damage as a share of max_hp, not as points.
  EXPECT_NEAR(s.hurts[0], 20 / hero->max_hp, 1e-12);
  hero->take_hit(5, hero->position());
  hero->heal(0.5);
  EXPECT_DOUBLE_EQ(hero->hp, 0);
  EXPECT_EQ(s.count("on_local_hurt"), 1);
  // Downed: code 5, no movement, the state still goes out.
  input.mv = {1, 0};
  const glm::vec3 at = hero->position();
  // Emptying the call log makes the count below cover just these four frames.
  s.calls.clear();
  step(*hero, 0.05, 4);
  EXPECT_EQ(hero->anim_code(), entities::ANIM_DOWNED);
  EXPECT_EQ(hero->position(), at);
  EXPECT_EQ(s.count("send_hero_state"), 4);
}

TEST_F(HeroDowned, HitsThatDoNothing) {
  struct Case {
    const char* why;
    void (*prepare)(Hero&);
  };
  const Case cases[] = {
      {"invulnerable", [](Hero& h) { h.invuln = 0.2; }},
      {"ghost", [](Hero& h) { h.buffs["ghost"] = 1.0; }},
      {"remote", [](Hero& h) { h.is_local = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new hero per case, so that one case's condition cannot be what blocks the hit in the next.
    auto h = make_hero(true, own_look());
    c.prepare(*h);
    const double before = h->hp;
    // The source stands to one side, so a hit that got through would also leave a push to detect.
    h->take_hit(30, h->position() + glm::vec3(1, 0, 0));
    EXPECT_DOUBLE_EQ(h->hp, before);
    EXPECT_EQ(glm::length(h->knock), 0.0f);
  }
}

TEST_F(HeroDowned, HitReductionKnockbackAndBuffs) {
  hero->st.prot = 0.3;
  hero->buffs["iron_hide"] = 5;
  const double full = hero->hp;
  entities::HeroHitInfo info;
  info.kb = 2.0;
  info.web = 1.6;
  hero->take_hit(20, hero->position() - glm::vec3(0, 0, 2), info);
  // The reductions multiply: 20 × (1 - 0.3) = 14, and iron_hide halves that to 7.
  EXPECT_NEAR(full - hero->hp, 7.0, 1e-9);
  EXPECT_NEAR(glm::length(hero->knock), 10.0, 1e-4);  // min(6 × 2, 10)
  EXPECT_GT(hero->knock.z, 0);                        // away from the source
  EXPECT_DOUBLE_EQ(hero->buffs.at("web"), 1.6);
  hero->buffs["barrier"] = 5;
  const double hp = hero->hp;
  hero->take_hit(20, hero->position());
  // Barrier lets a tenth through on top of the other two: 7 × 0.1 = 0.7. The second hit lands
  // straight after the first, so a hit by itself grants no invulnerability.
  EXPECT_NEAR(hp - hero->hp, 0.7, 1e-9);
}

TEST_F(HeroDowned, DownedHeroLosesTheRunningPotionAndPoison) {
  hero->heal_left = 50;
  hero->buffs["poison"] = 4;
  hero->buffs["swift"] = 4;
  hero->roll_t = 0.1;
  hero->swing_t = 0.1;
  hero->aiming = true;
  down();
  EXPECT_DOUBLE_EQ(hero->heal_left, 0);
  EXPECT_EQ(hero->buffs.count("poison"), 0u);
  EXPECT_EQ(hero->buffs.count("swift"), 1u);
  // For both timers -1 means that no roll or swing is running; 0 would be the start of one.
  EXPECT_DOUBLE_EQ(hero->roll_t, -1);
  EXPECT_DOUBLE_EQ(hero->swing_t, -1);
  EXPECT_FALSE(hero->aiming);
  hero->revive(0.5);
  // One second of frames would show any potion or poison left over, as hp would drift from the
  // exact half.
  step(*hero, 0.05, 20);
  EXPECT_DOUBLE_EQ(hero->hp, hero->max_hp * 0.5);
}

TEST_F(HeroDowned, GettingUp) {
  struct Case {
    const char* how;
    void (*act)(Hero&);
    // The share of max_hp and the seconds of invulnerability that each way of getting up must
    // leave.
    double hp_frac, invuln;
  };
  const Case cases[] = {
      {"revive", [](Hero& h) { h.revive(0.5); }, 0.5, 2.0},
      {"respawn", [](Hero& h) { h.respawn_at({2.5f, 0, 2.5f}); }, 1.0, 2.5},
      {"arena", [](Hero& h) { h.arena_reset({2.5f, 0, 2.5f}); }, 1.0, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // make_hero() registers the new hero with the session before the assignment destroys the old
    // one, so the session is left pointing at the live hero.
    hero = make_hero(true, own_look());
    hero->buffs["swift"] = 3;
    hero->roll_cd = 0.8;
    hero->knock = {3, 0, 0};
    down();
    c.act(*hero);
    EXPECT_FALSE(hero->downed);
    EXPECT_DOUBLE_EQ(hero->hp, hero->max_hp * c.hp_frac);
    EXPECT_DOUBLE_EQ(hero->invuln, c.invuln);
  }
  // Respawn keeps buffs and cooldowns and stops the push; the arena reset clears all of them.
  hero = make_hero(true, own_look());
  hero->buffs["swift"] = 3;
  hero->roll_cd = 0.8;
  hero->knock = {3, 0, 0};
  // Called on a hero that is still standing: unlike revive(), it does not need a downed one.
  hero->respawn_at({2.5f, 0, 2.5f});
  EXPECT_EQ(hero->position(), glm::vec3(2.5f, 0, 2.5f));
  EXPECT_DOUBLE_EQ(hero->roll_cd, 0.8);
  EXPECT_EQ(hero->buffs.count("swift"), 1u);
  EXPECT_EQ(hero->knock, glm::vec3(0.0f));
  // Everything the arena reset has to clear is set to a value other than its cleared one first, so
  // that a field left alone would show.
  hero->arrows = 3;
  hero->potion_cd = hero->atk_cd = 4;
  hero->art_cd = {1, 2, 3};
  hero->heal_left = 30;
  hero->charge = 0.6;
  hero->arena_reset({1.5f, 0, 1.5f});
  EXPECT_TRUE(hero->buffs.empty());
  EXPECT_DOUBLE_EQ(hero->roll_cd, 0);
  EXPECT_DOUBLE_EQ(hero->potion_cd, 0);
  EXPECT_DOUBLE_EQ(hero->atk_cd, 0);
  EXPECT_EQ(hero->art_cd, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(hero->arrows, hero->st.arrows_max);
  EXPECT_DOUBLE_EQ(hero->heal_left, 0);
  EXPECT_DOUBLE_EQ(hero->charge, 0);
}

TEST_F(HeroDowned, ReviveOnlyActsOnADownedHero) {
  hero->hp = 90;
  // On a standing hero this must neither pull hp down to half nor hand out invulnerability.
  hero->revive(0.5);
  EXPECT_DOUBLE_EQ(hero->hp, 90);
  EXPECT_DOUBLE_EQ(hero->invuln, 0);
  down();
  hero->revive(0.5);
  hero->hp = 80;  // healed since
  hero->revive(0.5);  // a duplicate arrives late
  EXPECT_DOUBLE_EQ(hero->hp, 80);
}

TEST_F(HeroDowned, LyingDownPose) {
  down();
  hero->yaw = 0.7;
  // One ordinary frame is enough to put the body on its back, with the pivot raised 0.25 and the
  // yaw kept.
  hero->process(0.016);
  EXPECT_FLOAT_EQ(hero->pivot->position().y, 0.25f);
  EXPECT_NEAR(hero->pivot->rotation().x, -PI / 2, 1e-6);
  EXPECT_NEAR(hero->pivot->rotation().y, 0.7, 1e-6);
  const glm::vec3 arm = glm::eulerAngles(hero->model->skel->bone_pose_rotation(hero->model->bones.at("arm_r")));
  EXPECT_NEAR(arm.z, 0.6, 1e-5);
}

TEST_F(HeroDowned, RollIsOneSomersault) {
  hero->roll_t = 0;
  // Starts below zero so that the first angle, which is 0, passes the check that the angle keeps
  // growing.
  double last = -1;
  for (int i = 0; i < 36; ++i) {
    hero->_animate(0.01);
    const double a = hero->pivot->rotation().x;
    EXPECT_NEAR(a, hero->roll_t / 0.36 * 2 * PI, 1e-5);
    EXPECT_GT(a, last);
    last = a;
    // The pivot goes up by 0.6 and the model down by the same amount, so the body turns about a
    // point above its feet and still stands at the same height when upright.
    EXPECT_FLOAT_EQ(hero->pivot->position().y, 0.6f);
    EXPECT_FLOAT_EQ(hero->model->position().y, -0.6f);
    // _animate() only reads the roll timer, so the test moves it on; at 0.18 of 0.36 s the hero is
    // upside down at PI.
    hero->roll_t += 0.01;
  }
  EXPECT_NEAR(last, 35.0 / 36 * 2 * PI, 1e-4);
}

TEST_F(HeroDowned, SpinTurnsOnceFastThenSlow) {
  hero->yaw = 0.3;
  hero->swing_kind = "spin";
  hero->swing_dur = 0.684;
  const double at[] = {0.0, 0.25, 0.5, 1.0};
  // The turn follows 1 - (1 - u)^3: a quarter of the time already gives 0.578 of it, and half
  // gives 0.875.
  const double want[] = {0.0, 1 - std::pow(0.75, 3), 0.875, 1.0};
  for (int i = 0; i < 4; ++i) {
    hero->swing_t = at[i] * hero->swing_dur;
    hero->_animate(0.0);
    EXPECT_NEAR(hero->pivot->rotation().y, 0.3 + 2 * PI * want[i], 1e-5) << at[i];
  }
}

TEST_F(HeroDowned, StabsAlternateHandsThrustsDoNot) {
  struct Case {
    const char* kind;
    bool alt;
    const char* arm;
  };
  // For a stab, alt selects the left arm; for a punch it is the other way round, alt giving the
  // right; a thrust uses the right arm either way.
  const Case cases[] = {{"stab", false, "arm_r"}, {"stab", true, "arm_l"}, {"thrust", false, "arm_r"},
                        {"thrust", true, "arm_r"}, {"punch", true, "arm_r"}, {"punch", false, "arm_l"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " alt " << c.alt);
    // A new hero starts from an unposed model, so an arm swung in an earlier case cannot pass for
    // this one.
    hero = make_hero(true, own_look());
    hero->swing_kind = c.kind;
    hero->swing_alt = c.alt;
    hero->swing_dur = 0.2;
    hero->swing_t = 0.1;  // midway: the arm is far forward
    hero->_animate(0.0);
    EXPECT_LT(bone_x(*hero->model, c.arm), -1.5f);
  }
  // Consecutive slashes cut in opposite directions.
  hero->swing_kind = "slash";
  hero->swing_t = 0.0;
  hero->swing_alt = false;
  hero->_animate(0.0);
  const float z0 = glm::eulerAngles(hero->model->skel->bone_pose_rotation(hero->model->bones.at("arm_r"))).z;
  hero->swing_alt = true;
  hero->_animate(0.0);
  const float z1 = glm::eulerAngles(hero->model->skel->bone_pose_rotation(hero->model->bones.at("arm_r"))).z;
  EXPECT_NEAR(z0, -z1, 1e-4);
  // Two zero angles would also satisfy the mirror check above, so the cut must really have a
  // sideways part.
  EXPECT_NE(z0, 0.0f);
}

TEST_F(HeroDowned, RevivalAndRespawnSparkleInThePool) {
  entities::FX fx(2);
  s.fx_pool = &fx;
  down();
  const int before = fx.count();
  hero->revive(0.5);
  // Revival adds 16 particles and the respawn 20 more, which makes the 36 below. No frame is
  // processed in between, so none of them ages away.
  EXPECT_EQ(fx.count(), before + 16);
  hero->respawn_at(hero->position());
  EXPECT_EQ(fx.count(), before + 36);
  // A hit shows its damage as a number over the hero.
  hero->invuln = 0;
  // Protection would shrink the hit, and the number is expected to show the full 12.
  hero->st.prot = 0;
  const size_t shown = fx.numbers().size();
  hero->take_hit(12, hero->position());
  ASSERT_EQ(fx.numbers().size(), shown + 1);
  EXPECT_DOUBLE_EQ(fx.numbers().back().sum, 12);
  EXPECT_FALSE(fx.numbers().back().crit);
}
