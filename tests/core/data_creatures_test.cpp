// The creature table, and that every key other tables name resolves.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/data/data.h"

namespace Data = core::Data;

TEST(CreatureTable, CountsGroupsAndOrder) {
  // Fatal on purpose: a shorter table would make the read of row 23 further down run past the end.
  ASSERT_EQ(Data::MOBS.size(), 30u);
  std::set<std::string> keys, bosses, elites, allies;
  for (const auto& m : Data::MOBS) {
    // insert() reports false in its second member when the key is already in the set, so a
    // duplicate row fails here and prints its key.
    EXPECT_TRUE(keys.insert(std::string(m.key)).second) << m.key;
    if (m.boss) bosses.insert(std::string(m.key));
    if (m.powerful) elites.insert(std::string(m.key));
    if (m.ally) allies.insert(std::string(m.key));
    EXPECT_FALSE(m.name.empty()) << m.key;
    EXPECT_FALSE(m.model.empty()) << m.key;
    EXPECT_FALSE(m.skin_key().empty()) << m.key;
    EXPECT_FALSE(m.ai.empty()) << m.key;
    EXPECT_GT(m.hp, 0) << m.key;
    EXPECT_GT(m.range, 0) << m.key;
    EXPECT_GT(m.scale, 0) << m.key;
    // Every row must hold one of these three values, creatures without a ranged attack included,
    // because the check does not depend on the ai or on keep.
    EXPECT_TRUE(m.proj == "arrow" || m.proj == "bolt" || m.proj == "spit") << m.key;
  }
  // Comparing whole sets catches both directions: a boss that lost its flag and a creature that
  // gained one by mistake. The same holds for the two sets below.
  EXPECT_EQ(bosses, (std::set<std::string>{"emberite_golem", "blightpot", "tomblord_one", "arch_grimkin",
                                           "heart_of_gloam", "slime_king", "hollowguard"}));
  EXPECT_EQ(elites, (std::set<std::string>{"gaunter", "hexcaller", "champion"}));
  EXPECT_EQ(allies, (std::set<std::string>{"iron_golem", "wolf", "llama"}));
  // Pins positions as well as content. Index 23 is the 24th row, so inserting or moving a creature
  // above tidewight breaks this.
  EXPECT_EQ(Data::MOBS.front().key, "zombie");
  EXPECT_EQ(Data::MOBS[23].key, "tidewight");
  EXPECT_EQ(Data::MOBS.back().key, "llama");
}

TEST(CreatureTable, EdgeRows) {
  EXPECT_EQ(Data::mob("blightpot").spd, 0);
  EXPECT_EQ(Data::mob("blightpot").model, "cauldron");
  EXPECT_EQ(Data::mob("enchanter").dmg, 0);
  for (const char* k : {"champion", "iron_golem", "wolf", "llama"}) EXPECT_EQ(Data::mob(k).xp, 0) << k;
  const auto& king = Data::mob("slime_king");
  EXPECT_EQ(king.size, 4);
  EXPECT_EQ(king.ai, "slime");
  EXPECT_EQ(king.model, "slime");
  EXPECT_DOUBLE_EQ(king.scale, 1.3);
  EXPECT_TRUE(king.boss);
  EXPECT_EQ(Data::mob("slime").size, 3);
  EXPECT_EQ(Data::mob("zombie").skin_key(), "zombie");
  // Model and skin are separate lookups: armored_zombie shares the zombie model but keeps a skin
  // of its own, just as champion borrows the axeguard model further down.
  EXPECT_EQ(Data::mob("armored_zombie").model, "zombie");
  EXPECT_EQ(Data::mob("armored_zombie").skin_key(), "armored_zombie");
  EXPECT_EQ(Data::mob("tidewight").skin_key(), "tidewight");
  EXPECT_EQ(Data::mob("champion").skin_key(), "champion");
  EXPECT_EQ(Data::mob("champion").model, "axeguard");
}

TEST(CreatureTable, SpotRowsAndOptionalColumns) {
  const auto& s = Data::mob("skeleton");
  EXPECT_DOUBLE_EQ(s.range, 11);
  EXPECT_DOUBLE_EQ(s.keep, 6);
  EXPECT_TRUE(s.undead);
  EXPECT_EQ(s.proj, "arrow");
  EXPECT_EQ(Data::mob("boltman").proj, "bolt");
  EXPECT_DOUBLE_EQ(Data::mob("boltman").keep, 7);
  EXPECT_EQ(Data::mob("llama").proj, "spit");
  EXPECT_DOUBLE_EQ(Data::mob("llama").keep, 4);
  EXPECT_DOUBLE_EQ(Data::mob("zombie").keep, 6);  // absent: 6
  EXPECT_DOUBLE_EQ(Data::mob("cave_spider").poison, 2);
  EXPECT_DOUBLE_EQ(Data::mob("zombie").poison, 0);
  EXPECT_DOUBLE_EQ(Data::mob("boomling").radius, 3);
  EXPECT_DOUBLE_EQ(Data::mob("boomling").cd, 0);
  EXPECT_TRUE(Data::mob("axeguard").charge);
  EXPECT_TRUE(Data::mob("wispling").fly);
  EXPECT_DOUBLE_EQ(Data::mob("baby_zombie").scale, 0.6);
  EXPECT_TRUE(Data::mob("tomblord_one").undead);
  EXPECT_TRUE(Data::mob("tomblord_one").boss);
  EXPECT_FALSE(Data::mob("hexcaller").boss);
  EXPECT_EQ(Data::mob("hollowguard").xp, 350);
  EXPECT_DOUBLE_EQ(Data::mob("heart_of_gloam").hp, 1000);
  EXPECT_EQ(Data::mob("arch_grimkin").name, "아치 그림킨");
  int undead = 0;
  // The flag adds 0 or 1 per row, so the sum is the number of undead creatures.
  for (const auto& m : Data::MOBS) undead += m.undead;
  EXPECT_EQ(undead, 8);
}

// mob() never reports a miss; it hands back the zombie row. Code that has to tell a real key from
// a wrong one must ask has_mob().
TEST(CreatureTable, UnknownKindIsAZombie) {
  EXPECT_EQ(Data::mob("dragon").key, "zombie");
  EXPECT_EQ(Data::mob("").key, "zombie");
  EXPECT_FALSE(Data::has_mob("dragon"));
  EXPECT_TRUE(Data::has_mob("llama"));
  // The share grows with slime size and reaches the full 1.0 at size 3, the size the plain slime
  // row starts with.
  EXPECT_DOUBLE_EQ(Data::slime_hp_share(1), 0.18);
  EXPECT_DOUBLE_EQ(Data::slime_hp_share(2), 0.45);
  EXPECT_DOUBLE_EQ(Data::slime_hp_share(3), 1.0);
}

// has_mob() is used here because mob() would turn a misspelled key into a zombie and hide the
// error.
TEST(CrossTable, EveryNamedKeyResolves) {
  for (const auto& m : Data::MISSIONS) {
    for (const auto& w : m.mobs) EXPECT_TRUE(Data::has_mob(w.key)) << m.id << " " << w.key;
    // An empty boss is legal and means the mission has none, as with brinemere, so only named
    // bosses are looked up.
    if (!m.boss.empty()) {
      EXPECT_TRUE(Data::has_mob(m.boss)) << m.id;
    }
  }
  for (const auto& t : Data::DEEP_THEMES)
    for (const auto& w : t.mobs) EXPECT_TRUE(Data::has_mob(w.key)) << t.theme << " " << w.key;
  for (auto b : Data::DEEP_BOSSES) EXPECT_TRUE(Data::has_mob(b)) << b;
  // Spawn lists only name creatures of the missions, never allies or the arena's champion.
  for (const auto& m : Data::MISSIONS)
    for (const auto& w : m.mobs) {
      EXPECT_FALSE(Data::mob(w.key).ally) << w.key;
      EXPECT_FALSE(Data::mob(w.key).boss) << w.key;
    }
}
