// Enchantments, their texts and costs, and the scaling formulas at their edges.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/data/data.h"

namespace Data = core::Data;

TEST(EnchantTable, CountsSlotsAndPremiums) {
  // Must hold before the rows are read by index below, so it stops the test when it fails.
  ASSERT_EQ(Data::ENCH.size(), 46u);
  int melee = 0, ranged = 0, armor = 0;
  std::set<std::string> premium, keys;
  for (const auto& e : Data::ENCH) {
    // The comparison binds tighter than +=, so each line adds 1 when the slot matches and 0
    // otherwise.
    melee += e.slot == "melee";
    ranged += e.slot == "ranged";
    armor += e.slot == "armor";
    if (e.p) premium.insert(std::string(e.key));
    EXPECT_TRUE(keys.insert(std::string(e.key)).second) << e.key;
    EXPECT_FALSE(e.name.empty());
    EXPECT_FALSE(e.fmt.empty());
  }
  EXPECT_EQ(melee, 18);
  EXPECT_EQ(ranged, 13);
  EXPECT_EQ(armor, 15);
  EXPECT_EQ(premium, (std::set<std::string>{"crit", "exploding", "swirling", "shockwave", "radiance",
                                            "chain_reaction", "protection", "chilling"}));
  // The fixed indices follow from the counts when rows stay grouped as melee, ranged, armor: 18
  // melee rows put the first ranged one at 18, and 18 + 13 = 31 is the first armor one.
  EXPECT_EQ(Data::ENCH.front().key, "sharpness");
  EXPECT_EQ(Data::ENCH[18].key, "power");
  EXPECT_EQ(Data::ENCH[31].key, "protection");
  EXPECT_EQ(Data::ENCH.back().key, "chilling");
}

TEST(EnchantTable, BuiltinsNameEnchantmentsOfTheirOwnSlot) {
  int builtins = 0;
  for (const auto& stored : Data::ITEMS) {
    // The resolved item is used instead of the stored row, so enchantments a unique item takes
    // over from its base are checked and counted too.
    const auto r = Data::item(stored.id);
    for (const auto& b : r.builtin) {
      const auto* e = Data::ench(b.key);
      // Fatal, since the next line dereferences the pointer.
      ASSERT_NE(e, nullptr) << r.id << " " << b.key;
      EXPECT_EQ(e->slot, r.slot) << r.id;
      ++builtins;
    }
  }
  // 27 in total. The 16 and the 6 are the unique melee and ranged weapons with one enchantment
  // each; of the four unique armours, hero_armor has none. A weapon given a second built-in
  // changes this sum.
  EXPECT_EQ(builtins, 2 + 16 + 6 + 3);  // mace, pickaxe; every unique weapon; three unique armours
}

TEST(EnchantText, ShowsTheTableNumbersAtEveryTier) {
  struct Case {
    const char* key;
    // Indexed by tier - 1, as tiers count from 1.
    int shown[3];
  };
  // The numbers the player reads at tiers 1, 2 and 3.
  const Case cases[] = {
      {"sharpness", {10, 21, 33}},    {"smiting", {25, 35, 45}},   {"crit", {10, 15, 20}},
      {"freezing", {30, 40, 50}},     {"stunning", {5, 10, 15}},   {"leeching", {5, 7, 9}},
      {"prospector", {25, 50, 75}},   {"echo", {10, 15, 20}},      {"exploding", {20, 40, 60}},
      {"weakening", {20, 30, 40}},    {"power", {10, 21, 33}},     {"infinity", {16, 32, 48}},
      {"multishot", {20, 30, 40}},    {"ricochet", {10, 16, 22}},  {"piercing", {1, 2, 3}},
      {"chain_reaction", {10, 20, 30}}, {"supercharge", {20, 40, 60}}, {"accelerate", {10, 20, 30}},
      {"freeze_arrow", {30, 40, 50}}, {"protection", {6, 11, 15}}, {"cooldown", {18, 29, 38}},
      {"thorns", {30, 60, 90}},       {"deflect", {20, 40, 60}},   {"potion_barrier", {3, 4, 5}},
      {"life_boost", {10, 20, 30}},   {"acrobat", {15, 30, 45}},   {"frenzied", {10, 20, 30}},
      {"food_reserves", {1, 2, 3}},
  };
  std::set<std::string> with_number;
  for (const Case& c : cases) {
    const auto* e = Data::ench(c.key);
    ASSERT_NE(e, nullptr) << c.key;
    with_number.insert(c.key);
    for (int t = 1; t <= 3; ++t) {
      const std::string text = Data::ench_text(c.key, t);
      // Only the number is searched for, so the wording around it can change without touching this
      // table. ExactLines below pins some complete sentences.
      EXPECT_NE(text.find(std::to_string(c.shown[t - 1])), std::string::npos) << c.key << " " << t << ": " << text;
      // A leftover "%%" or "%d" would mean the format string reached the player without being
      // expanded.
      EXPECT_EQ(text.find("%%"), std::string::npos) << text;
      EXPECT_EQ(text.find("%d"), std::string::npos) << text;
    }
  }
  // Every other enchantment shows one line at every tier, its "%%" turned into "%".
  for (const auto& e : Data::ENCH) {
    if (with_number.count(std::string(e.key))) continue;
    // With no "%d" in the format there is nothing for the tier to change, which is why tiers 1 and
    // 3 must give the same text.
    EXPECT_EQ(std::string(e.fmt).find("%d"), std::string::npos) << e.key;
    EXPECT_EQ(Data::ench_text(e.key, 1), Data::ench_text(e.key, 3)) << e.key;
  }
  // Closes the split: 28 keys with a number plus 18 without make 46. A new enchantment has to be
  // added to the cases above or counted in the 18.
  EXPECT_EQ(with_number.size() + 18, Data::ENCH.size());
}

TEST(EnchantText, ExactLines) {
  EXPECT_EQ(Data::ench_text("sharpness", 2), "피해 +21%");
  EXPECT_EQ(Data::ench_text("cooldown", 2), "유물 재사용 시간 -29%");
  // The 30 here is written into the format itself and does not come from the tier, so chains reads
  // the same at tiers 1 and 3.
  EXPECT_EQ(Data::ench_text("chains", 2), "30% 확률로 주변 적을 묶음");
  EXPECT_EQ(Data::ench_text("piercing", 3), "적을 3마리 꿰뚫음");
  EXPECT_EQ(Data::ench_text("potion_barrier", 1), "물약 후 3초간 강한 방어");
  EXPECT_EQ(Data::ench_text("crit", 1), "10% 확률로 3배 피해");
  EXPECT_EQ(Data::ench_text("exploding", 3), "처치한 적이 폭발 (60%)");
  // Options with no tier yet show the tier 1 value; tiers above 3 show tier 3.
  EXPECT_EQ(Data::ench_text("sharpness", 0), "피해 +10%");
  EXPECT_EQ(Data::ench_text("sharpness", 7), "피해 +33%");
  // An unknown key comes back as its own text, and an empty key therefore as an empty line.
  EXPECT_EQ(Data::ench_text("no_such", 2), "no_such");
  EXPECT_EQ(Data::ench_text("", 1), "");
}

TEST(EnchantValue, TiersAndEdges) {
  // Snowball's values fall as the tier rises, so callers cannot assume that a higher tier means a
  // larger number.
  EXPECT_DOUBLE_EQ(Data::ench_value("snowball", 1), 5);
  EXPECT_DOUBLE_EQ(Data::ench_value("snowball", 2), 3);
  EXPECT_DOUBLE_EQ(Data::ench_value("snowball", 3), 1.5);
  EXPECT_DOUBLE_EQ(Data::ench_value("burning", 2), 7);
  for (const auto& e : Data::ENCH) {
    // Differs from ench_text(), which shows the tier 1 number at tier 0: here no tier means no
    // effect, so the value is 0. Tiers above 3 are held at the third value in both.
    EXPECT_EQ(Data::ench_value(e.key, 0), 0.0) << e.key;
    EXPECT_EQ(Data::ench_value(e.key, -2), 0.0) << e.key;
    EXPECT_EQ(Data::ench_value(e.key, 4), e.v[2]) << e.key;
    // A zero at tier 1 could not be told apart from not having the enchantment at all.
    EXPECT_GT(Data::ench_value(e.key, 1), 0.0) << e.key;
  }
  EXPECT_EQ(Data::ench_value("nope", 2), 0.0);
}

TEST(EnchantCost, NormalAndPremium) {
  // The second argument counts from 0, unlike the tiers of ench_text() and ench_value(), so 2 is
  // the third and last step: 4 for a premium enchantment, 3 for a normal one.
  EXPECT_EQ(Data::ench_cost("protection", 2), 4);
  EXPECT_EQ(Data::ench_cost("sharpness", 2), 3);
  int normal_total = 0, premium_total = 0;
  for (int t = 0; t < 3; ++t) {
    normal_total += Data::ench_cost("sharpness", t);
    premium_total += Data::ench_cost("chilling", t);
  }
  EXPECT_EQ(normal_total, 6);
  EXPECT_EQ(premium_total, 9);
  // An unknown key is still charged 1, so a cost above zero does not prove that the enchantment
  // exists.
  EXPECT_EQ(Data::ench_cost("unknown", 0), 1);
}

TEST(Rounding, HalvesAwayFromZeroOnTheDecimalValue) {
  struct Case {
    double x;
    long long want;
  };
  // 0.145 * 100 lands just below 14.5 in binary, and plain rounding would give 14; the decimal
  // value asks for 15. 0.29 * 100 likewise lands just under 29, which truncation would turn into
  // 28.
  const Case cases[] = {{0.29 * 100, 29}, {0.145 * 100, 15}, {2.5, 3},   {-2.5, -3}, {0.49, 0},
                        {1.5, 2},         {-0.4, 0},         {0.33 * 100, 33}, {0.07 * 100, 7}};
  for (const Case& c : cases) EXPECT_EQ(Data::round_half_away(c.x), c.want) << c.x;
}

TEST(Formulas, PowerCurvesAtTheirEdges) {
  struct Case {
    double p, pm, em;
  };
  // Both curves are flat at 1.0 up to power 1 and straight lines after it. Power 10 is nine steps
  // up: 1 + 9 * 0.11 = 1.99 for power_mult and 1 + 9 * 0.075 = 1.675 for enemy_dmg_mult.
  const Case cases[] = {{-5, 1.0, 1.0}, {0, 1.0, 1.0}, {1, 1.0, 1.0}, {5, 1.44, 1.3},
                        {10, 1.99, 1.675}, {20, 3.09, 2.425}, {41, 5.4, 4.0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Data::power_mult(c.p), c.pm, 1e-12) << c.p;
    EXPECT_NEAR(Data::enemy_dmg_mult(c.p), c.em, 1e-12) << c.p;
  }
}

TEST(Formulas, ExperienceCurve) {
  // These values fit 60 + 45 * level: 105, 150, and 510 at level 10.
  EXPECT_EQ(Data::xp_for_level(1), 105);
  EXPECT_EQ(Data::xp_for_level(2), 150);
  EXPECT_EQ(Data::xp_for_level(10), 510);
  int total = 0;
  for (int lv = 1; lv < 5; ++lv) total += Data::xp_for_level(lv);
  // Levels 1 to 4 cost 105 + 150 + 195 + 240, the experience needed to get from level 1 to level
  // 5.
  EXPECT_EQ(total, 690);
  EXPECT_EQ(Data::xp_for_level(INT_MAX), INT_MAX);  // saturates, never wraps
}

TEST(Formulas, CreatureFactors) {
  // Power 5 at normal difficulty for three heroes: 1.44 * 1.0 * 1.7.
  EXPECT_NEAR(Data::creature_hp_factor(5, 1.0, 3), 1.44 * 1.7, 1e-12);
  // A count of zero heroes leaves the power factor as it is instead of shrinking it or bringing it
  // to zero.
  EXPECT_NEAR(Data::creature_hp_factor(5, 1.0, 0), 1.44, 1e-12);
  EXPECT_NEAR(Data::creature_dmg_factor(10, 0.55), 1.675 * 0.55, 1e-12);
}
