// The swing: timing and the combo chain per weapon, aim assist and lunge, the packet and the
// effect message, the swing effects and a remote hero's replay of a peer's message.
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "entities/hero/weapon_numbers.h"
#include "entities/hero_combat_fixture.h"

using entities::FX;
using entities::Hero;

namespace {

class HeroMelee : public hero_test::HeroCombat {};

}  // namespace

TEST_F(HeroMelee, SwingTimingAndChainPerWeapon) {
  struct Case {
    const char* weapon;
    bool fast;            // death_cap × rampage × frenzied tier 3 below half hp: 2 × 1.5 × 1.3 = 3.9
    double period;        // seconds between swings
    double shown;         // swing_dur
    int chain;            // hits in a chain; the last is the finisher
    double dmg, kb;       // first hit
    double fin_dmg, fin_kb;
    bool fin_shake;       // 0.12 shake on the finisher
  };
  const Case cases[] = {
      {"sword", false, 0.36, 0.342, 3, 10, 1, 14, 1.6, true},
      {"gauntlets", true, 0.16 / 3.9, 0.14, 7, 4.5, 0.5, 4.5 * 1.4, 0.8, true},
      {"hammer", false, 1.0, 0.9, 1, 28, 4.8, 28, 4.8, false},  // one-hit chain: always a finisher
  };
  const double dt = 0.001;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    fresh();
    hold_melee(c.weapon);
    if (c.fast) {
      hero->buffs = {{"death_cap", 100}, {"rampage", 100}};
      hero->st.ae["frenzied"] = 3;
      hero->hp = 0.4 * hero->max_hp;
    }
    input.holding = {"attack"};
    std::vector<int> at;  // frame of each swing
    for (int f = 0; f < int(std::ceil((c.chain + 1) * c.period / dt)) + 2; ++f) {
      const size_t before = s.melee.size();
      hero->process(dt);
      if (s.melee.size() > before) {
        at.push_back(f);
        if (s.melee.size() == 1) {
          EXPECT_NEAR(hero->swing_dur, c.shown, 1e-9);
        }
      }
    }
    ASSERT_GE(int(at.size()), c.chain + 1);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR((at[i] - at[i - 1]) * dt, c.period, 1.5 * dt);
    for (int i = 0; i <= c.chain; ++i) {
      const entities::MeleePacket& p = s.melee[size_t(i)];
      const bool fin = i % c.chain == c.chain - 1;
      EXPECT_EQ(p.fin, fin) << i;
      EXPECT_NEAR(p.dmg, fin ? c.fin_dmg : c.dmg, 1e-9) << i;
      EXPECT_NEAR(p.kb, fin ? c.fin_kb : c.kb, 1e-9) << i;
    }
    EXPECT_EQ(std::count(s.shakes.begin(), s.shakes.end(), 0.12) > 0, c.fin_shake);
    // Every swing is announced to the others with what is shown here.
    ASSERT_EQ(s.hero_fx.size(), s.melee.size());
    EXPECT_EQ(s.hero_fx[0].what, "swing");
    EXPECT_NEAR(s.hero_fx[0].data.d, c.shown, 1e-9);
    EXPECT_EQ(s.hero_fx[0].data.k, s.melee[0].anim);
  }
}

TEST_F(HeroMelee, APauseLongerThanTheResetRestartsTheChain) {
  hold_melee("sword");  // reset after 0.36 × 2.5 + 0.25 = 1.15 s
  for (double pause : {1.0, 1.2}) {
    SCOPED_TRACE(pause);
    s.melee.clear();
    hero->combo = 0;
    hero->combo_reset = 0;
    hero->atk_cd = 0;
    input.holding = {"attack"};
    for (int f = 0; f < 100 && s.melee.size() < 2; ++f) hero->process(0.01);  // two swings
    ASSERT_EQ(s.melee.size(), 2u);
    input.holding.clear();
    step(*hero, 0.01, int(std::lround(pause * 100)));  // then a pause after the second
    input.holding = {"attack"};
    step(*hero, 0.01, 1);
    ASSERT_EQ(s.melee.size(), 3u);
    EXPECT_EQ(s.melee[2].fin, pause < 1.15);
  }
}

TEST_F(HeroMelee, AimAssistAndLunge) {
  hold_melee("sword");  // reach 2.9: lunge beyond 2.03, assist within 5.1
  struct Case {
    const char* why;
    bool enemy;
    double ahead, side;
    double lunge;
  };
  const Case cases[] = {
      {"4 ahead: min(4 - 1.74, 0.9)", true, 4.0, 0.0, 0.9},
      {"2.3 ahead: 2.3 - 1.74", true, 2.3, 0.0, 0.56},
      {"2 ahead: close enough", true, 2.0, 0.0, 0.0},
      {"to the side: turns, then lunges", true, 0.0, 3.0, 0.9},
      {"nobody", false, 0, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    fresh();
    hold_melee("sword");
    hero->yaw = 0.3;
    if (c.enemy) enemy_ahead(c.ahead, c.side);
    const glm::vec3 at = hero->position();
    hero->_swing(1.0);
    ASSERT_EQ(s.melee.size(), 1u);
    ASSERT_EQ(s.nearest_asks.size(), 1u);
    EXPECT_NEAR(s.nearest_asks[0].max_d, 5.1, 1e-9);
    EXPECT_EQ(s.nearest_asks[0].cone_deg, 170);
    const double want_yaw = c.enemy ? std::atan2(c.side, c.ahead) : 0.3;
    EXPECT_NEAR(hero->yaw, want_yaw, 1e-6);
    EXPECT_NEAR(s.melee[0].yaw, want_yaw, 1e-6);
    EXPECT_NEAR(glm::length(hero->lunge_left), c.lunge, 1e-5);
    // The packet lands where the lunge ends.
    EXPECT_NEAR(glm::length(s.melee[0].pos - at), c.lunge, 1e-5);
    if (c.lunge > 0) {
      EXPECT_DOUBLE_EQ(hero->lunge_t, 0.09);
      step(*hero, 0.01, 12);  // the control loop travels it
      EXPECT_NEAR(glm::length(hero->position() - at), c.lunge, 1e-4);
    }
  }
}

TEST_F(HeroMelee, ThePacketCarriesTheWeaponTheEnchantmentsAndTheOptions) {
  hold_melee("spear");
  hero->st.me = {{"sharpness", 1}, {"fire_aspect", 2}};
  hero->st.melee_mult = 1.5;
  hero->st.dmg_mult = 2.0;
  hero->buffs["strength"] = 5;
  profile->set_par("one_hit", true);
  hero->_swing(1.0);
  ASSERT_EQ(s.melee.size(), 1u);
  const entities::MeleePacket& p = s.melee[0];
  EXPECT_EQ(p.peer, 1);
  EXPECT_DOUBLE_EQ(p.reach, 4.2);
  EXPECT_DOUBLE_EQ(p.arc, 40);  // the real arc, though a thrust is drawn narrower
  EXPECT_NEAR(p.dmg, 10 * 1.5 * 2.0 * 1.5, 1e-9);
  EXPECT_EQ(p.anim, "thrust");
  EXPECT_TRUE(p.one_hit);
  ASSERT_EQ(p.fx.size(), 2u);
  EXPECT_GT(p.fx.at("sharpness"), 0);
  EXPECT_GT(p.fx.at("fire_aspect"), 0);
  // The packet goes before the swing shows.
  const auto melee_at = std::find(s.calls.begin(), s.calls.end(), "req_melee");
  const auto fx_at = std::find(s.calls.begin(), s.calls.end(), "send_hero_fx");
  EXPECT_LT(melee_at, fx_at);
  EXPECT_EQ(s.hero_fx[0].data.c, engine::Color(1.0f, 0.55f, 0.15f));  // fire trail
}

TEST_F(HeroMelee, TrailColours) {
  struct Case {
    const char* weapon;
    entities::EnchantMap me;
    engine::Color want;
  };
  const Case cases[] = {
      {"sword", {}, {0.55f, 0.8f, 1.0f}},
      {"diamond_sword", {{"sharpness", 2}}, {1.0f, 0.82f, 0.35f}},  // unique, no listed enchantment
      {"sword", {{"freezing", 1}}, {0.55f, 0.9f, 1.0f}},
      {"sword", {{"echo", 1}, {"fire_aspect", 1}}, {1.0f, 0.55f, 0.15f}},  // the first row wins
      {"sword", {{"swirling", 3}}, {0.5f, 0.85f, 1.0f}},
      {"amethyst_blade", {{"radiance", 2}}, {1.0f, 0.6f, 0.9f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    hold_melee(c.weapon);
    hero->st.me = c.me;
    EXPECT_EQ(hero->_trail_color(), c.want);
  }
}

TEST_F(HeroMelee, SwingEffects) {
  // An ordinary hit: two arcs and the quiet swing sound; a finisher adds a third arc, a ring,
  // a flash and sparks, and sounds louder; a slam adds its ring, dust and a shake.
  struct Case {
    const char* kind;
    bool fin;
    int slashes, rings;
    double db;
    bool shake;
  };
  const Case cases[] = {
      {"slash", false, 2, 0, -4, false},
      {"slash", true, 3, 1, -1, false},
      {"slam", true, 3, 2, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.fin ? " fin" : ""));
    fresh();
    const int flashes = fx->fcount();
    const int parts = fx->count();
    hero->_swing_fx(c.kind, c.fin, 120, 2.8, {0.5f, 0.5f, 1.0f});
    EXPECT_EQ(count_shapes(FX::Kind::SLASH), c.slashes);
    EXPECT_EQ(count_shapes(FX::Kind::RING), c.rings);
    EXPECT_EQ(fx->fcount() - flashes, c.fin ? 1 : 0);
    EXPECT_EQ(fx->count() - parts, (c.fin ? 6 : 0) + (std::string(c.kind) == "slam" ? 14 : 0));
    ASSERT_EQ(sounds_named("swing"), 1);
    EXPECT_EQ(s.sounds.back().db, c.db);
    EXPECT_EQ(std::count(s.shakes.begin(), s.shakes.end(), 0.25), c.shake ? 1 : 0);
  }
  // A chop is tipped about its side axis.
  fresh();
  hero->_swing_fx("chop", false, 120, 2.8, {1, 1, 1});
  ASSERT_FALSE(fx->shaped().empty());
  EXPECT_NEAR(fx->shaped()[0].obj->rotation().x, -1.15f, 1e-6);
}

TEST_F(HeroMelee, ARemoteSwingReplaysThePeersMessageWithinBounds) {
  auto other = make_hero(false, {}, 2, {8.5f, 0, 5.5f});
  struct Case {
    const char* why;
    entities::HeroFx msg;
    const char* kind;
    double dur;
  };
  entities::HeroFx plain;  // what a message without keys reads as
  entities::HeroFx spin = plain;
  spin.k = "spin";
  spin.d = 0.684;
  entities::HeroFx wild = plain;
  wild.k = "";
  wild.d = 1e9;
  wild.a = 1e6;
  wild.r = -5;
  entities::HeroFx nan = plain;
  nan.d = std::nan("");
  nan.a = std::nan("");
  const Case cases[] = {
      {"defaults", plain, "slash", 0.3},
      {"a spin", spin, "spin", 0.684},
      {"out of range", wild, "slash", 2.0},
      {"not numbers", nan, "slash", 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    fx->process(10);  // clears the arcs of the last case
    const bool alt = other->swing_alt;
    other->remote_swing(c.msg);
    EXPECT_EQ(other->swing_kind, c.kind);
    EXPECT_DOUBLE_EQ(other->swing_dur, c.dur);
    EXPECT_EQ(other->swing_t, 0);
    EXPECT_NE(other->swing_alt, alt);
    EXPECT_EQ(count_shapes(FX::Kind::SLASH), 2);
    EXPECT_EQ(fx->rejected(), 0);
  }
  EXPECT_TRUE(s.melee.empty());  // a replay never asks the host for anything
}

TEST_F(HeroMelee, WeaponNumbersOfARowWithoutColumns) {
  core::data::ItemRow bare;
  bare.id = "made_up";
  bare.slot = "melee";
  const entities::MeleeNumbers n = entities::melee_numbers(bare);
  EXPECT_EQ(n.dmg, 1);
  EXPECT_EQ(n.spd, 0.5);
  EXPECT_EQ(n.reach, 2.8);
  EXPECT_EQ(n.arc, 120);
  EXPECT_EQ(n.combo, 3);
  EXPECT_EQ(n.kb, 1.0);
  EXPECT_EQ(n.anim, "slash");
  core::data::ItemRow fast = bare;
  fast.has = core::data::COL_SPD | core::data::COL_COMBO;
  fast.spd = 0.001;
  fast.combo = 0;
  EXPECT_EQ(entities::melee_numbers(fast).spd, entities::MIN_PERIOD);
  EXPECT_EQ(entities::melee_numbers(fast).combo, 1);
  fast.spd = 0;
  EXPECT_EQ(entities::melee_numbers(fast).spd, 0.5);
}
