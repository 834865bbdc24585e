// The item, rarity, slot and difficulty tables against the numbers they were written from.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/data/data.h"

namespace Data = core::Data;

TEST(ItemTable, CountsPerSlotAndUniqueness) {
  struct Case {
    const char* slot;
    std::size_t all;
    std::size_t base;
  };
  // The second list call passes false and leaves unique items out, so the gap between the columns
  // is the number of uniques: 30 - 14 = 16 for melee, and none for artifacts.
  const Case cases[] = {{"melee", 30, 14}, {"ranged", 15, 9}, {"armor", 14, 10}, {"artifact", 18, 18}};
  std::size_t total = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(Data::items_for_slot(c.slot).size(), c.all) << c.slot;
    EXPECT_EQ(Data::items_for_slot(c.slot, false).size(), c.base) << c.slot;
    total += c.all;
  }
  // The four slots adding up to the whole table shows that no row sits in a slot outside these
  // four, which a misspelled slot name would cause.
  EXPECT_EQ(total, Data::ITEMS.size());
  EXPECT_EQ(Data::ITEMS.size(), 77u);
  std::set<std::string> keys;
  for (const auto& r : Data::ITEMS) EXPECT_TRUE(keys.insert(std::string(r.id)).second) << r.id;
  // An unknown slot gives an empty list, not an error.
  EXPECT_TRUE(Data::items_for_slot("hat").empty());
}

TEST(ItemTable, ListsKeepTableOrder) {
  const auto melee = Data::items_for_slot("melee", false);
  ASSERT_EQ(melee.size(), 14u);
  EXPECT_EQ(melee.front(), "sword");
  EXPECT_EQ(melee.back(), "cutlass");
  const auto arts = Data::items_for_slot("artifact");
  // Artifacts have no unique versions, so filtering uniques out changes nothing.
  EXPECT_EQ(arts, Data::items_for_slot("artifact", false));
  EXPECT_EQ(arts.front(), "fireworks_arrow");
  EXPECT_EQ(arts.back(), "love_medallion");
  const auto ranged = Data::items_for_slot("ranged");
  // With nine base rows in this slot, index 9 is where the uniques begin as long as bases are
  // listed first.
  EXPECT_EQ(ranged[9], "elite_power_bow");
  EXPECT_EQ(ranged.back(), "harp_crossbow");
}

TEST(ItemTable, EveryRowIsWellFormed) {
  // Two views of one item are compared: the stored row holds only what was written for it, while
  // item() returns the row with a unique's gaps filled from its base. Links are checked on the
  // stored row and stats on the resolved one.
  for (const auto& stored : Data::ITEMS) {
    const auto r = Data::item(stored.id);
    SCOPED_TRACE(std::string(r.id));
    EXPECT_FALSE(r.name.empty());
    EXPECT_FALSE(r.icon.empty());
    EXPECT_FALSE(r.desc.empty());
    EXPECT_FALSE(Data::slot_name(r.slot).empty());
    if (stored.unique) {
      // item_row() is a plain lookup without inheritance, so the base is tested as it stands in
      // the table.
      const auto* base = Data::item_row(stored.base);
      ASSERT_NE(base, nullptr);
      // A base may not be unique itself, which keeps inheritance one step deep, and it must share
      // the slot so that the inherited columns make sense for the item.
      EXPECT_FALSE(base->unique);
      EXPECT_EQ(base->slot, stored.slot);
      // The icon must be the unique item's own and not the one of its base.
      EXPECT_EQ(r.icon, r.id);
    } else {
      EXPECT_TRUE(stored.base.empty());
    }
    for (const auto& b : r.builtin) {
      // The value is an enchantment tier, so it has to stay within the three tiers the enchantment
      // table defines.
      EXPECT_GE(b.value, 1);
      EXPECT_LE(b.value, 3);
    }
    if (r.slot == "melee") {
      EXPECT_GT(r.dmg, 0);
      EXPECT_GT(r.spd, 0);
      EXPECT_GT(r.reach, 0);
      EXPECT_GE(r.combo, 1);
      EXPECT_FALSE(r.anim.empty());
    } else if (r.slot == "ranged") {
      EXPECT_TRUE(r.kind == "bow" || r.kind == "crossbow");
      // Bows are timed by charge and crossbows by reload, so only the column that belongs to the
      // kind has to be positive.
      EXPECT_GT(r.kind == "bow" ? r.charge : r.reload, 0);
      EXPECT_GT(r.speed, 0);
      EXPECT_GT(r.arrows, 0);
      EXPECT_GE(r.multi, 1);
    } else if (r.slot == "armor") {
      EXPECT_GT(r.prot, 0);
      EXPECT_FALSE(r.perk.empty());
      // Seven characters is the length of "#rrggbb".
      EXPECT_EQ(r.look.main.size(), 7u);
      EXPECT_EQ(r.look.trim.size(), 7u);
      // An armour without a helmet says "none", as hunters_armor does; an empty string counts as a
      // forgotten column.
      EXPECT_FALSE(r.look.helm.empty());
    } else {
      // Only artifacts are left at this point, and they must have a cooldown above zero.
      EXPECT_GT(r.cd, 0);
    }
  }
}

TEST(ItemTable, IconsFollowKeysWithTwoExceptions) {
  EXPECT_EQ(Data::item("daggers").icon, "dagger");
  EXPECT_EQ(Data::item("gauntlets").icon, "gauntlet");
  int differing = 0;
  // Counts over all rows, uniques included, so a third icon that differs from its key fails even
  // though it is not named here.
  for (const auto& r : Data::ITEMS) differing += r.icon != r.id;
  EXPECT_EQ(differing, 2);
}

TEST(ItemTable, UniqueMeleeInheritsFromBase) {
  const auto r = Data::item("skytalon");
  EXPECT_EQ(r.id, "skytalon");
  EXPECT_EQ(r.name, "매의 검");
  // The damage and the built-in belong to skytalon. Its stored row has no spd column, so the 0.36
  // checked below can only have come from the sword.
  EXPECT_DOUBLE_EQ(r.dmg, 12);
  ASSERT_EQ(r.builtin.size(), 1u);
  EXPECT_EQ(r.builtin.get("crit"), 2);
  EXPECT_DOUBLE_EQ(r.spd, 0.36);
  EXPECT_DOUBLE_EQ(r.reach, 2.9);
  EXPECT_EQ(r.arc, 120);
  EXPECT_EQ(r.combo, 3);
  EXPECT_DOUBLE_EQ(r.kb, 1.0);
  EXPECT_EQ(r.anim, "slash");
  // The resolved row still names its base and keeps the unique flag, so callers can tell it from a
  // plain sword.
  EXPECT_EQ(r.base, "sword");
  EXPECT_TRUE(r.unique);
  EXPECT_EQ(r.icon, "skytalon");
  // The dual flag and the scythe's perk come along from the base.
  EXPECT_TRUE(Data::item("moon_daggers").dual);
  EXPECT_DOUBLE_EQ(Data::item("murkweed_scythe").perk.get("art_cd"), 0.1);
  EXPECT_EQ(Data::item("murkweed_scythe").builtin.get("echo"), 3);
}

TEST(ItemTable, UniqueRangedInheritsFromBase) {
  const auto r = Data::item("harp_crossbow");
  EXPECT_EQ(r.kind, "crossbow");
  EXPECT_DOUBLE_EQ(r.reload, 0.85);
  EXPECT_DOUBLE_EQ(r.speed, 34);
  EXPECT_EQ(r.arrows, 45);
  EXPECT_EQ(r.builtin.get("multishot"), 3);
  const auto w = Data::item("winters_touch");
  EXPECT_DOUBLE_EQ(w.dmg, 22);
  EXPECT_DOUBLE_EQ(w.charge, 0.9);
  EXPECT_EQ(w.multi, 1);
}

TEST(ItemTable, UniqueArmourReplacesNestedMapsWhole) {
  const auto r = Data::item("hollowguard_armor");
  // Nested maps are replaced, not merged: a size of 1 shows that no perk of the base armour
  // slipped in beside hp.
  ASSERT_EQ(r.perk.size(), 1u);
  EXPECT_DOUBLE_EQ(r.perk.get("hp"), 0.3);
  EXPECT_EQ(r.builtin.get("thorns"), 2);
  EXPECT_DOUBLE_EQ(r.prot, 0.42);
  EXPECT_EQ(r.look.main, "#123a44");
  // hero_armor has no builtin of its own and its base has none either.
  const auto h = Data::item("hero_armor");
  EXPECT_TRUE(h.builtin.empty());
  EXPECT_EQ(h.perk.size(), 2u);
  EXPECT_DOUBLE_EQ(h.perk.get("potion_team"), 1);
  // The stored row, walked directly, carries only its own columns.
  const auto* stored = Data::item_row("skytalon");
  ASSERT_NE(stored, nullptr);
  // A missing column is tracked apart from its value, so reading spd straight from this row does
  // not give the real speed. Go through item() for stats.
  EXPECT_FALSE(stored->has_column(Data::COL_SPD));
  EXPECT_TRUE(stored->unique);
}

TEST(ItemTable, SpotRows) {
  const auto hammer = Data::item("hammer");
  EXPECT_DOUBLE_EQ(hammer.dmg, 28);
  EXPECT_EQ(hammer.arc, 360);
  EXPECT_EQ(hammer.combo, 1);
  EXPECT_EQ(hammer.anim, "slam");
  EXPECT_EQ(Data::item("mace").builtin.get("stunning"), 1);
  EXPECT_EQ(Data::item("pickaxe").builtin.get("prospector"), 1);
  const auto twin = Data::item("twin_bow");
  EXPECT_EQ(twin.multi, 2);
  EXPECT_TRUE(twin.homing);
  EXPECT_EQ(Data::item("heavy_crossbow").pierce, 2);
  EXPECT_EQ(Data::item("scatter_crossbow").multi, 3);
  const auto hunter = Data::item("hunters_armor");
  // Perk values have no common scale: this one is 10, ranged_dmg is 0.3, and roll_cd below is
  // negative because it lowers something.
  EXPECT_DOUBLE_EQ(hunter.perk.get("arrow_bonus"), 10);
  EXPECT_DOUBLE_EQ(hunter.perk.get("ranged_dmg"), 0.3);
  EXPECT_EQ(hunter.look.helm, "none");
  EXPECT_DOUBLE_EQ(Data::item("ocelot_armor").perk.get("roll_cd"), -0.5);
  EXPECT_DOUBLE_EQ(Data::item("golem_kit").cd, 32);
  EXPECT_DOUBLE_EQ(Data::item("boots_swift").cd, 5);
  EXPECT_EQ(Data::item("ghost_cloak").desc, "잠깐 유령이 되어 무적 + 빠르게 이동.");
}

TEST(ItemTable, UnknownKeysGiveEmptyRow) {
  // Keys match exactly; a change of case or a trailing space is already a miss. item() answers a
  // miss with an empty row and item_row() with a null pointer.
  for (const char* key : {"", "nope", "SWORD", "sword "}) {
    EXPECT_TRUE(Data::item(key).empty()) << key;
    EXPECT_EQ(Data::item_row(key), nullptr) << key;
  }
}

TEST(RarityAndSlots, NamesAndClamps) {
  EXPECT_EQ(Data::rarity_name(0), "일반");
  EXPECT_EQ(Data::rarity_name(1), "희귀");
  EXPECT_EQ(Data::rarity_name(2), "고유");
  // Rarities outside 0 to 2 are pulled to the nearest end, while an unknown slot name gives an
  // empty string.
  EXPECT_EQ(Data::rarity_name(-3), "일반");
  EXPECT_EQ(Data::rarity_name(9), "고유");
  EXPECT_EQ(Data::slot_name("melee"), "근접 무기");
  EXPECT_EQ(Data::slot_name("ranged"), "원거리 무기");
  EXPECT_EQ(Data::slot_name("armor"), "방어구");
  EXPECT_EQ(Data::slot_name("artifact"), "유물");
  EXPECT_EQ(Data::slot_name("art1"), "");
}

TEST(Difficulties, RowsAndClamping) {
  ASSERT_EQ(Data::DIFFS.size(), 4u);
  EXPECT_EQ(Data::DIFFS[0].name, "아주 쉬움");
  EXPECT_EQ(Data::DIFFS[3].name, "어려움");
  EXPECT_DOUBLE_EQ(Data::DIFFS[0].hp, 0.45);
  EXPECT_DOUBLE_EQ(Data::DIFFS[1].dmg, 0.55);
  EXPECT_DOUBLE_EQ(Data::DIFFS[3].count, 1.2);
  EXPECT_EQ(Data::DIFFS[2].color, "#ff9ad0");
  // Comparing addresses shows that the clamped lookup returns the table's own row and not a copy.
  EXPECT_EQ(&Data::difficulty(-1), &Data::DIFFS[0]);
  EXPECT_EQ(&Data::difficulty(99), &Data::DIFFS[3]);
  // A mission of power 1 at difficulty 0 plays at power 0, which scales like power 1.
  EXPECT_EQ(Data::level_power(1, 0), 0);
  EXPECT_DOUBLE_EQ(Data::power_mult(Data::level_power(1, 0)), 1.0);
  // At the highest difficulty the result goes above the mission's own power, from 13 to 18.
  EXPECT_EQ(Data::level_power(13, 3), 18);
}
