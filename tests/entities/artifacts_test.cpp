// Every artifact through its slot: result, cooldown, request or buff, sound and message.
#include <cmath>

#include <glm/geometric.hpp>

#include "core/data/items.h"
#include "entities/artifacts.h"
#include "entities/hero_combat_fixture.h"

using entities::ArtifactData;

namespace {

// Fixture that equips one artifact at a time in slot 1 and leaves the recorded requests, sounds
// and effects in s for the tests to read.
class ArtifactsTest : public hero_test::HeroCombat {
 public:
  // Puts the artifact in slot 1 with its cooldown maxima as compute_stats makes them.
  void slot(const std::string& id, int power = 1) {
    hero->st.arts[1] = core::pjson::Json{{"id", id}, {"power", power}};
    // The maxima are derived from hero->st, so a test that changes art_cd_mult must do so before
    // calling slot().
    hero->art_cd_max = entities::art_cd_maxima(hero->st);
    hero->art_cd = {0, 0, 0};
  }
  // Point d units along +z from the hero, the direction these tests expect the hero to face; the
  // beam row checks the same direction as (0, 0, 1).
  glm::vec3 ahead(float d) const { return hero->position() + glm::vec3(0, 0, d); }
};

}  // namespace

// Runs one table row per artifact through the same steps: equip, use, compare cooldown and
// request, then press again. The row's check covers what is particular to that artifact.
TEST_F(ArtifactsTest, EveryArtifact) {
  struct Case {
    const char* id;
    double cd;         // base cooldown of the item table
    const char* what;  // request kind, "" for none
    // A plain function pointer, so the lambdas can't capture anything and receive the fixture as
    // an argument instead.
    void (*check)(ArtifactsTest&, const ArtifactData&);
  };
  using T = ArtifactsTest;
  const Case cases[] = {
      {"fireworks_arrow", 16, "", [](T& t, const ArtifactData&) { EXPECT_EQ(t.hero->special_arrows.at("firework"), 1); }},
      {"flaming_quiver", 20, "", [](T& t, const ArtifactData&) { EXPECT_EQ(t.hero->special_arrows.at("flame"), 7); }},
      {"totem_regen", 22, "area",
       [](T& t, const ArtifactData& d) {
         EXPECT_EQ(d.type, "heal");
         EXPECT_EQ(d.pos, t.ahead(1.0f));
         EXPECT_EQ(d.r, 4.0);
         // Power 1 gives 7.1 s here and power 10 gives 8.0 s in PowerAndDamageFactors, which fits
         // 7 s plus 0.1 s per power point.
         EXPECT_NEAR(d.dur, 7.1, 1e-9);
         EXPECT_EQ(d.amount, 0.07);
       }},
      {"totem_shield", 18, "area",
       [](T& t, const ArtifactData& d) {
         EXPECT_EQ(d.type, "shield");
         EXPECT_EQ(d.pos, t.ahead(0.5f));
         EXPECT_EQ(d.dur, 7.0);
         EXPECT_EQ(d.amount, 0.0);
       }},
      {"iron_hide", 22, "", [](T& t, const ArtifactData&) { EXPECT_NEAR(t.hero->buffs.at("iron_hide"), 9.2, 1e-9); }},
      {"death_cap", 25, "", [](T& t, const ArtifactData&) { EXPECT_EQ(t.hero->buffs.at("death_cap"), 9.0); }},
      {"boots_swift", 5, "", [](T& t, const ArtifactData&) { EXPECT_EQ(t.hero->buffs.at("swift"), 2.8); }},
      {"wonderful_wheat", 30, "summon",
       [](T& t, const ArtifactData& d) {
         EXPECT_EQ(d.kind, "llama");
         EXPECT_EQ(d.pos, t.ahead(1.5f));
         EXPECT_EQ(d.power, 1);
       }},
      {"tasty_bone", 30, "summon", [](T&, const ArtifactData& d) { EXPECT_EQ(d.kind, "wolf"); }},
      {"golem_kit", 32, "summon",
       [](T& t, const ArtifactData& d) {
         EXPECT_EQ(d.kind, "iron_golem");
         EXPECT_EQ(d.pos, t.ahead(1.8f));
       }},
      {"wind_horn", 10, "wind",
       [](T& t, const ArtifactData& d) {
         EXPECT_EQ(d.pos, t.hero->position());
         EXPECT_EQ(d.r, 6.0);
         EXPECT_NEAR(d.dmg, 4.0, 1e-9);
       }},
      {"lightning_rod", 6, "lightning",
       [](T& t, const ArtifactData& d) {
         // Unlike the summons and totems, which land at an offset from the hero, the strike is
         // placed on the target itself.
         EXPECT_EQ(d.pos, t.dummy.position());
         EXPECT_NEAR(d.dmg, 40.0, 1e-9);
       }},
      {"harvester", 9, "harvest",
       [](T&, const ArtifactData& d) {
         EXPECT_EQ(d.r, 4.5);
         EXPECT_NEAR(d.dmg, 32.0, 1e-9);
       }},
      {"corrupted_beacon", 12, "beam",
       [](T& t, const ArtifactData& d) {
         EXPECT_EQ(d.pos, t.hero->position() + glm::vec3(0, 1.1f, 0));
         EXPECT_EQ(d.dir, glm::vec3(0, 0, 1));
         EXPECT_NEAR(d.dmg, 14.0, 1e-9);
         EXPECT_EQ(d.dur, 2.0);
       }},
      {"soul_healer", 10, "soul_heal", [](T&, const ArtifactData& d) { EXPECT_EQ(d.amount, 0.4); }},
      {"shock_powder", 14, "stun_area",
       [](T&, const ArtifactData& d) {
         EXPECT_EQ(d.r, 4.5);
         EXPECT_EQ(d.t, 3.0);
       }},
      {"ghost_cloak", 7, "",
       [](T& t, const ArtifactData&) {
         EXPECT_EQ(t.hero->buffs.at("ghost"), 2.2);
         // The cloak sets the buff and the invulnerability timer separately, so both are checked;
         // the timer is only raised, as GhostCloakKeepsALongerInvulnerability shows.
         EXPECT_EQ(t.hero->invuln, 2.2);
       }},
      {"love_medallion", 30, "charm",
       [](T&, const ArtifactData& d) {
         EXPECT_EQ(d.r, 6.0);
         EXPECT_EQ(d.n, 3);
         EXPECT_EQ(d.t, 10.0);
       }},
  };
  // A row added or dropped stops the build until this number is changed as well.
  static_assert(std::size(cases) == 18);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The exact counts below, such as one effect and one sound, hold only if nothing is left over
    // from the previous row.
    fresh();
    // Has to come before slot(), which works out the cooldown maxima from it. With 0.5 the 16 s of
    // fireworks_arrow become 8 s.
    hero->st.art_cd_mult = 0.5;
    // The lightning rod is refused without an enemy in reach, so a target stands 5 units ahead for
    // every row.
    enemy_ahead(5);
    slot(c.id);
    EXPECT_TRUE(entities::Artifacts::known(c.id));
    hero->_use_artifact(1);
    EXPECT_DOUBLE_EQ(hero->art_cd[1], c.cd * 0.5);
    EXPECT_EQ(hero->art_cd[0], 0);
    if (*c.what) {
      // ASSERT rather than EXPECT, because the next lines index element 0 and would read past an
      // empty vector.
      ASSERT_EQ(s.artifacts.size(), 1u);
      EXPECT_EQ(s.artifacts[0].what, c.what);
      EXPECT_EQ(s.artifacts[0].pid, 1);
      c.check(*this, s.artifacts[0].data);
    } else {
      EXPECT_TRUE(s.artifacts.empty());
      // Rows without a request get a default ArtifactData, which their checks ignore; they look at
      // the hero's own state instead.
      c.check(*this, {});
    }
    EXPECT_EQ(sounds_named("artifact"), 1);
    ASSERT_EQ(s.hero_fx.size(), 1u);
    EXPECT_EQ(s.hero_fx[0].what, "artifact");
    EXPECT_EQ(s.hero_fx[0].data.id, c.id);
    // On cooldown: pressing again does nothing.
    hero->_use_artifact(1);
    EXPECT_EQ(s.hero_fx.size(), 1u);
  }
  // An id that is no artifact: refused, and its slot keeps no cooldown.
  fresh();
  slot("sword");
  hero->_use_artifact(1);
  EXPECT_EQ(hero->art_cd[1], 0);
  EXPECT_TRUE(s.calls.empty() || s.count("play_sound") == 0);
  EXPECT_TRUE(s.hero_fx.empty());
  // An empty slot does nothing.
  hero->_use_artifact(0);
  EXPECT_TRUE(s.hero_fx.empty());
}

TEST_F(ArtifactsTest, PowerAndDamageFactors) {
  // A wind horn of power 5 with an art_dmg perk of 0.5 and the parent factor 1: 4 × 1.44 × 1.5.
  hero->st.art_dmg = 1.5;
  // Pinned to 1 so that art_dmg and power alone scale the horn's base: 4 × 1.44 = 5.76, then × 1.5
  // = 8.64.
  hero->st.dmg_mult = 1.0;
  slot("wind_horn", 5);
  hero->_use_artifact(1);
  ASSERT_EQ(s.artifacts.size(), 1u);
  EXPECT_NEAR(s.artifacts[0].data.dmg, 8.64, 1e-9);
  // Power 10: an iron hide lasts 11 s, a regeneration totem 8 s.
  slot("iron_hide", 10);
  hero->_use_artifact(1);
  EXPECT_NEAR(hero->buffs.at("iron_hide"), 11.0, 1e-9);
  slot("totem_regen", 10);
  hero->_use_artifact(1);
  // The wind horn's request is still at index 0, since nothing clears the list between uses, so
  // the newest one is read from the back.
  EXPECT_NEAR(s.artifacts.back().data.dur, 8.0, 1e-9);
  // The summoned ally carries the artifact's power.
  slot("tasty_bone", 7);
  hero->_use_artifact(1);
  EXPECT_EQ(s.artifacts.back().data.power, 7);
}

// A use that finds no target must cost nothing: the player gets a toast, but no request, sound,
// effect or cooldown, so a second press works as soon as an enemy is there.
TEST_F(ArtifactsTest, ALightningRodWithNobodyNearTriesAgainAtOnce) {
  slot("lightning_rod");
  hero->_use_artifact(1);
  ASSERT_EQ(s.toasts.size(), 1u);
  EXPECT_EQ(s.toasts[0].text, "주변에 적이 없어요");
  EXPECT_EQ(s.toasts[0].col, engine::Color(1.0f, 0.8f, 0.6f));
  EXPECT_TRUE(s.artifacts.empty());
  EXPECT_TRUE(s.sounds.empty());
  EXPECT_TRUE(s.hero_fx.empty());
  EXPECT_EQ(hero->art_cd[1], 0);
  // The search reaches 14 units, which is why the enemy placed at 12 on the next line is found.
  EXPECT_EQ(s.nearest_asks.back().max_d, 14);
  enemy_ahead(12);
  hero->_use_artifact(1);
  EXPECT_EQ(s.artifacts.size(), 1u);
  EXPECT_GT(hero->art_cd[1], 0);
}

TEST_F(ArtifactsTest, TwoFireworksUsesAreSpentOnePerTrigger) {
  hold_ranged("bow");
  hero->arrows = 10;
  slot("fireworks_arrow");
  hero->_use_artifact(1);
  // Cleared by hand, because a second press during the cooldown is ignored and the count would
  // stay at 1.
  hero->art_cd[1] = 0;
  hero->_use_artifact(1);
  EXPECT_EQ(hero->special_arrows.at("firework"), 2);
  // Two stored charges against three shots: the first two shots each take one and the third goes
  // out plain.
  for (int i = 0; i < 3; ++i) hero->_fire(1.0);
  ASSERT_EQ(s.shoots.size(), 3u);
  EXPECT_EQ(s.shoots[0].shots[0].fx.count("firework"), 1u);
  EXPECT_EQ(s.shoots[1].shots[0].fx.count("firework"), 1u);
  EXPECT_EQ(s.shoots[2].shots[0].fx.count("firework"), 0u);
}

TEST_F(ArtifactsTest, GhostCloakKeepsALongerInvulnerability) {
  slot("ghost_cloak");
  // Longer than the 2.2 s the cloak grants, so a plain assignment in the artifact code would
  // shorten it and fail here.
  hero->invuln = 5.0;
  hero->_use_artifact(1);
  EXPECT_EQ(hero->invuln, 5.0);
  EXPECT_TRUE(hero->_buff("ghost"));
}

TEST_F(ArtifactsTest, HealthSynergyHealsAfterAUseThatTookEffect) {
  hero->st.ae = {{"health_synergy", 1}};
  hero->hp = 50;
  hero->max_hp = 100;
  slot("lightning_rod");
  hero->_use_artifact(1);  // nobody near: no effect, no heal
  EXPECT_EQ(hero->hp, 50);
  // Equipping the death cap also resets the cooldowns. It needs no target, so this use takes
  // effect and the heal lifts hp from 50 to 52.
  slot("death_cap");
  hero->_use_artifact(1);
  EXPECT_NEAR(hero->hp, 52, 1e-9);
}

TEST_F(ArtifactsTest, TheCatalogueOfRequestKinds) {
  // Walks the catalogue itself, so a kind added there is covered without touching this test.
  for (std::string_view k : entities::ARTIFACT_REQUEST_KINDS) EXPECT_TRUE(entities::is_artifact_request(k));
  EXPECT_FALSE(entities::is_artifact_request("explode"));
  EXPECT_TRUE(entities::is_summon_kind("iron_golem"));
  EXPECT_FALSE(entities::is_summon_kind("ender_dragon"));
  // The hero never sends a summon of anything else, nor a kind outside the catalogue.
  ArtifactData d;
  d.kind = "ender_dragon";
  EXPECT_FALSE(hero->_send_artifact("summon", d));
  EXPECT_FALSE(hero->_send_artifact("nuke", {}));
  d.kind = "wolf";
  // The kind is valid now, so only the NaN damage can be the reason for the refusal.
  d.dmg = std::nan("");
  EXPECT_FALSE(hero->_send_artifact("summon", d));
  EXPECT_TRUE(s.artifacts.empty());
  // One count for each refused call above: the unknown summon, the unknown request kind and the
  // NaN damage. None of them reached the recorded requests.
  EXPECT_EQ(hero->refused_requests, 3);
}
