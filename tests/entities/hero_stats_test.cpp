// Hero stats: the bare hero, armour power and level, perks that add up between weapon and armour,
// enchantment factors, parent factors, hit points keeping their fraction, artifact cooldown
// maxima, the buff table, and the profile gathering the inputs.
#include <gtest/gtest.h>

#include "core/data/enchantments.h"
#include "core/data/formulas.h"
#include "core/profile/profile.h"
#include "entities/hero/hero_stats.h"
#include "support/temp_dir.h"

using entities::compute_stats;
using entities::HeroStats;
using entities::Json;
using entities::StatsInput;

namespace {

// Feeds hand-filled inputs to compute_stats and compares the result with worked numbers. An item
// is given as JSON with an id and a power; the id selects its data row, and an unknown id counts
// as an empty slot. Perks, enchantments and parent factors are then combined on top of the bare
// hero's values, which the first test pins down. The remaining tests cover the helpers for
// cooldown maxima, hit points and buffs, and finally stats_input, which fills the same input from
// a real profile.
Json item(const char* id, int power = 1) { return Json{{"id", id}, {"power", power}, {"rarity", 0}}; }

}  // namespace

TEST(HeroStats, NothingEquippedIsTheBareHero) {
  const HeroStats st = compute_stats(StatsInput{});
  EXPECT_DOUBLE_EQ(st.max_hp, 100);
  EXPECT_DOUBLE_EQ(st.prot, 0);
  EXPECT_DOUBLE_EQ(st.melee_mult, 1);
  EXPECT_DOUBLE_EQ(st.ranged_mult, 1);
  EXPECT_DOUBLE_EQ(st.art_dmg, 1);
  EXPECT_DOUBLE_EQ(st.speed, 4.6);
  EXPECT_DOUBLE_EQ(st.roll_cd, 1.1);
  EXPECT_DOUBLE_EQ(st.potion_cd, 24);
  EXPECT_DOUBLE_EQ(st.art_cd_mult, 1);
  EXPECT_EQ(st.arrows_max, 40);
  EXPECT_EQ(st.arrow_bundle, 12);
  EXPECT_DOUBLE_EQ(st.negate, 0);
  EXPECT_DOUBLE_EQ(st.dmg_mult, 1);
  EXPECT_FALSE(st.has_melee());
  EXPECT_FALSE(st.has_ranged());
  // An empty artifact slot has a maximum of 1.0, not 0, and its entry is an empty object, not
  // null.
  for (double cd : entities::art_cd_maxima(st)) EXPECT_DOUBLE_EQ(cd, 1.0);
  for (const Json& a : st.arts) EXPECT_TRUE(a.is_object() && a.empty());
}

TEST(HeroStats, ArmourPowerLevelAndPerks) {
  StatsInput in;
  in.armor = item("plate_armor", 5);  // hp perk 0.2, prot 0.4
  in.level = 3;
  const HeroStats st = compute_stats(in);
  // The perk multiplies the whole sum, flat 10 included: 134 × 1.2 = 160.8.
  EXPECT_NEAR(st.max_hp, 134.0 * 1.2, 1e-9);  // (100 × 1.24 + 10) × (1 + 0.2)
  EXPECT_NEAR(st.prot, 0.4, 1e-12);
  EXPECT_EQ(st.armor_power, 5);
  // The separate max_hp function has to agree with the full computation for the same input.
  EXPECT_DOUBLE_EQ(entities::max_hp(in), st.max_hp);
}

TEST(HeroStats, PerkTable) {
  struct Case {
    const char* melee;
    const char* armor;
    // A pointer to member lets each row name the one stat it checks, so an item with several perks
    // can have several rows.
    double HeroStats::*field;
    double want;
  };
  // Perks of one kind are summed before they are applied. Scythe and robe give 1 − (0.1 + 0.4) =
  // 0.5, where multiplying them one by one would give 0.9 × 0.6 = 0.54.
  const Case cases[] = {
      {"", "ocelot_armor", &HeroStats::roll_cd, 0.55},        // roll_cd −0.5 shortens
      {"", "reinforced_mail", &HeroStats::roll_cd, 1.65},     // +0.5 lengthens
      {"", "reinforced_mail", &HeroStats::negate, 0.2},
      {"scythe", "evocation_robe", &HeroStats::art_cd_mult, 0.5},  // 0.1 + 0.4 add up
      {"scythe", "", &HeroStats::art_cd_mult, 0.9},
      {"", "evocation_robe", &HeroStats::speed, 4.6 * 1.15},
      {"", "champions_armor", &HeroStats::potion_cd, 24 * 0.6},
      {"", "soul_robe", &HeroStats::art_dmg, 1.5},
      {"sword", "mercenary_armor", &HeroStats::melee_mult, 1.2},   // all_dmg
      {"sword", "scale_mail", &HeroStats::melee_mult, 1.3},        // melee_dmg
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.melee << " + " << c.armor);
    StatsInput in;
    if (*c.melee) in.melee = item(c.melee);
    if (*c.armor) in.armor = item(c.armor);
    EXPECT_NEAR(compute_stats(in).*c.field, c.want, 1e-12);
  }
}

TEST(HeroStats, QuiverFromTheBowAndTheArrowBonus) {
  StatsInput in;
  in.ranged = item("bow");  // quiver 60
  // The bow's quiver replaces the bare hero's 40 and is not added to it.
  EXPECT_EQ(compute_stats(in).arrows_max, 60);
  in.armor = item("hunters_armor");  // arrow_bonus 10
  const HeroStats st = compute_stats(in);
  // The bonus of 10 counts twice for the quiver, 60 + 20, but once for the bundle, 12 + 10.
  EXPECT_EQ(st.arrows_max, 80);
  EXPECT_EQ(st.arrow_bundle, 22);
  EXPECT_NEAR(st.ranged_mult, 1.3, 1e-12);  // ranged_dmg perk
}

TEST(HeroStats, EnchantmentsPowerAndParentFactors) {
  StatsInput in;
  in.melee = item("sword", 4);
  in.ranged = item("bow", 3);
  in.armor = item("scale_mail");  // prot 0.3, melee_dmg 0.3
  in.me = {{"sharpness", 2}};
  in.re = {{"power", 1}};
  in.ae = {{"protection", 3}, {"life_boost", 1}, {"acrobat", 2}, {"cooldown", 1}};
  in.hp_mult = 2.0;
  in.speed_mult = 0.5;
  in.potion_cd_mult = 0.5;
  in.cd_mult = 0.8;
  in.dmg_mult = 3.0;
  const HeroStats st = compute_stats(in);
  const double sharp = core::data::ench_value("sharpness", 2);
  const double power = core::data::ench_value("power", 1);
  // Enchantment and armour perk share one bracket, and the weapon's power multiplies it. The
  // parent's dmg_mult of 3 is not in here; it stays a field of its own, so it can't be counted
  // twice.
  EXPECT_NEAR(st.melee_mult, core::data::power_mult(4) * (1 + sharp + 0.3), 1e-12);
  EXPECT_NEAR(st.ranged_mult, core::data::power_mult(3) * (1 + power), 1e-12);
  // Protection multiplies what gets through: 0.7 past the armour times 0.85 past the enchantment
  // leaves 0.595, so prot is 0.405 and not 0.45.
  EXPECT_NEAR(st.prot, 1 - 0.7 * (1 - 0.15), 1e-12);
  EXPECT_NEAR(st.max_hp, 100 * 1.1 * 2.0, 1e-9);
  EXPECT_NEAR(st.speed, 2.3, 1e-12);
  EXPECT_NEAR(st.roll_cd, 1.1 * (1 - 0.3), 1e-12);
  EXPECT_NEAR(st.potion_cd, 12, 1e-12);
  // The enchantment's 0.18 comes off first, then the parent factor applies: 0.82 × 0.8 = 0.656.
  EXPECT_NEAR(st.art_cd_mult, (1 - 0.18) * 0.8, 1e-12);
  EXPECT_DOUBLE_EQ(st.dmg_mult, 3.0);
  EXPECT_NEAR(st.armor_ench("acrobat"), 0.3, 1e-12);
  EXPECT_DOUBLE_EQ(st.armor_ench("thorns"), 0.0);
}

// Power 9 would push the numbers well above the bare hero's if an unknown item's power were still
// counted.
TEST(HeroStats, UnknownItemCountsAsEmptySlot) {
  StatsInput in;
  in.melee = item("no_such_blade", 9);
  in.armor = item("no_such_coat", 9);
  in.arts[1] = item("no_such_relic", 9);
  const HeroStats st = compute_stats(in);
  EXPECT_FALSE(st.has_melee());
  EXPECT_DOUBLE_EQ(st.max_hp, 100);
  EXPECT_DOUBLE_EQ(st.melee_mult, 1);
  EXPECT_DOUBLE_EQ(entities::art_cd_maxima(st)[1], 1.0);
}

TEST(HeroStats, ArtifactCooldownMaxima) {
  StatsInput in;
  in.armor = item("evocation_robe");  // art_cd 0.4
  in.arts[0] = item("totem_regen", 3);
  in.arts[2] = item("boots_swift");
  const HeroStats st = compute_stats(in);
  const auto cds = entities::art_cd_maxima(st);
  // Only the robe's 0.4 shortens the cooldown; the totem's power of 3 has no part in it.
  EXPECT_NEAR(cds[0], core::data::item("totem_regen").cd * 0.6, 1e-12);
  EXPECT_DOUBLE_EQ(cds[1], 1.0);
  EXPECT_NEAR(cds[2], core::data::item("boots_swift").cd * 0.6, 1e-12);
  EXPECT_EQ(st.arts[0]["id"], "totem_regen");
}

TEST(HeroStats, HitPointsKeepTheirFraction) {
  EXPECT_DOUBLE_EQ(entities::keep_hp_fraction(50, 100, 120), 60);
  EXPECT_DOUBLE_EQ(entities::keep_hp_fraction(100, 100, 80), 80);
  EXPECT_DOUBLE_EQ(entities::keep_hp_fraction(0, 100, 120), 0);      // a downed hero stays down
  // A maximum of 0 has no fraction to keep, and dividing by it must be avoided.
  EXPECT_DOUBLE_EQ(entities::keep_hp_fraction(30, 0, 120), 30);      // no old maximum: unchanged
}

TEST(HeroStats, BuffTable) {
  entities::Buffs b;
  EXPECT_DOUBLE_EQ(entities::buff_speed_factor(b), 1.0);
  // The values are time left, not strength, so 3, 1 and 0.5 don't enter the factor. The rows' own
  // factors multiply to 0.924.
  b = {{"death_cap", 3}, {"swiftness", 1}, {"slow", 0.5}};
  EXPECT_NEAR(entities::buff_speed_factor(b), 1.2 * 1.4 * 0.55, 1e-12);
  // An entry may stay in the map after its time is up, so finding the key is not enough to call a
  // buff active.
  b["web"] = 0.0;  // run out: not active
  EXPECT_FALSE(entities::buff_on(b, "web"));
  EXPECT_NEAR(entities::buff_speed_factor(b), 1.2 * 1.4 * 0.55, 1e-12);
  b["web"] = 2.0;
  EXPECT_NEAR(entities::buff_speed_factor(b), 1.2 * 1.4 * 0.55 * 0.15, 1e-12);
  EXPECT_FALSE(entities::buff_on(b, "ghost"));
  ASSERT_NE(entities::buff_row("iron_hide"), nullptr);
  EXPECT_DOUBLE_EQ(entities::buff_row("iron_hide")->taken, 0.5);
  EXPECT_DOUBLE_EQ(entities::buff_row("barrier")->taken, 0.1);
  EXPECT_DOUBLE_EQ(entities::buff_row("strength")->damage, 1.5);
  EXPECT_DOUBLE_EQ(entities::buff_row("rampage")->attack_speed, 1.5);
  // An unknown name gives a null row, so callers have to check before reading a field.
  EXPECT_EQ(entities::buff_row("nonsense"), nullptr);
}

TEST(HeroStats, GatheredFromTheProfile) {
  test_support::TempDir dir;
  core::ProfileConfig cfg;
  cfg.data_dir = dir.path();
  cfg.pin_cost = core::PinHashCost::minimum();
  engine::Rng process(7);
  // The configuration keeps only a pointer to this generator. Being declared before the profile,
  // it is also destroyed after it.
  cfg.process_rng = &process;
  core::Profile profile(cfg);
  profile.start();
  profile.set_par("hp_mult", 1.5);
  const StatsInput in = entities::stats_input(profile);
  EXPECT_EQ(in.melee["id"], profile.equipped_id("melee"));
  EXPECT_EQ(in.armor["id"], profile.equipped_id("armor"));
  EXPECT_EQ(in.level, profile.level());
  EXPECT_DOUBLE_EQ(in.hp_mult, 1.5);
  // Setting one parent factor leaves the others at 1.
  EXPECT_DOUBLE_EQ(in.speed_mult, 1.0);
  const HeroStats st = compute_stats(in);
  EXPECT_EQ(std::string(st.melee.id), profile.equipped_id("melee"));
  EXPECT_GT(st.max_hp, 100);  // 1.5 × at least 100
}
