// Missions, endless floors, the arena record and pickups, and the launch-id parser.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/data/data.h"

namespace Data = core::Data;
using Data::LaunchKind;

// Parsing has no failure result: any text ends up as a launch that can be played. Text without a
// known prefix and without a mission's id becomes the first mission, and numbers out of range are
// pulled back into range.
TEST(LaunchId, ParsesEveryFormWithItsFallbacks) {
  struct Case {
    const char* id;
    LaunchKind kind;
    const char* mission;  // MISSION only
    int floor;            // DEEP only
    bool boost;           // ARENA only
    int wins;             // ARENA only
    // The expected canonical form from text(), which can differ from the input: "arena:boost:9"
    // comes back as "arena:boost:5".
    const char* text;
  };
  // Two easy mistakes are covered here. A bare "deep_dungeon" without the colon is no endless
  // floor but an unknown mission id. For the arena, leaving the wins out gives 3, while an empty
  // or unreadable wins field gives 1.
  const Case cases[] = {
      {"brinemere", LaunchKind::MISSION, "brinemere", 0, false, 3, "brinemere"},
      {"sunkenhush", LaunchKind::MISSION, "sunkenhush", 0, false, 3, "sunkenhush"},
      {"", LaunchKind::MISSION, "brinemere", 0, false, 3, "brinemere"},
      {"nonsense", LaunchKind::MISSION, "brinemere", 0, false, 3, "brinemere"},
      {"deep_dungeon", LaunchKind::MISSION, "brinemere", 0, false, 3, "brinemere"},
      {"deep_dungeon:7", LaunchKind::DEEP, "", 7, false, 3, "deep_dungeon:7"},
      {"deep_dungeon:0", LaunchKind::DEEP, "", 1, false, 3, "deep_dungeon:1"},
      {"deep_dungeon:-4", LaunchKind::DEEP, "", 1, false, 3, "deep_dungeon:1"},
      {"deep_dungeon:", LaunchKind::DEEP, "", 1, false, 3, "deep_dungeon:1"},
      {"deep_dungeon:x", LaunchKind::DEEP, "", 1, false, 3, "deep_dungeon:1"},
      {"deep_dungeon:12:x", LaunchKind::DEEP, "", 12, false, 3, "deep_dungeon:12"},
      {"deep_dungeon:12x", LaunchKind::DEEP, "", 12, false, 3, "deep_dungeon:12"},
      {"deep_dungeon:2147483647", LaunchKind::DEEP, "", Data::DEEP_FLOOR_MAX, false, 3, "deep_dungeon:99999"},
      {"deep_dungeon:99999999999999999999", LaunchKind::DEEP, "", Data::DEEP_FLOOR_MAX, false, 3,
       "deep_dungeon:99999"},
      {"arena", LaunchKind::ARENA, "", 0, false, 3, "arena:fair:3"},
      {"arena:fair:2", LaunchKind::ARENA, "", 0, false, 2, "arena:fair:2"},
      {"arena:boost", LaunchKind::ARENA, "", 0, true, 3, "arena:boost:3"},
      {"arena:boost:9", LaunchKind::ARENA, "", 0, true, 5, "arena:boost:5"},
      {"arena:fair:0", LaunchKind::ARENA, "", 0, false, 1, "arena:fair:1"},
      {"arena:fair:-7", LaunchKind::ARENA, "", 0, false, 1, "arena:fair:1"},
      {"arena:wild:4", LaunchKind::ARENA, "", 0, false, 4, "arena:fair:4"},
      {"arena:boost:", LaunchKind::ARENA, "", 0, true, 1, "arena:boost:1"},
      {"arena:fair:many", LaunchKind::ARENA, "", 0, false, 1, "arena:fair:1"},
      {"arena:boost:7", LaunchKind::ARENA, "", 0, true, 5, "arena:boost:5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const auto l = Data::parse_launch_id(c.id);
    EXPECT_EQ(l.kind, c.kind);
    // Only the fields that belong to the kind are compared; the other columns of the row are
    // fillers.
    if (c.kind == LaunchKind::MISSION) {
      EXPECT_EQ(l.mission, c.mission);
    }
    if (c.kind == LaunchKind::DEEP) {
      EXPECT_EQ(l.floor, c.floor);
    }
    if (c.kind == LaunchKind::ARENA) {
      EXPECT_EQ(l.boost, c.boost);
      EXPECT_EQ(l.wins, c.wins);
    }
    EXPECT_EQ(l.text(), c.text);
  }
}

TEST(LaunchId, MakersClampAndRoundTrip) {
  EXPECT_EQ(Data::deep_launch_id(3), "deep_dungeon:3");
  // The makers clamp like the parser does, so an id they build already has its final form and a
  // floor within range reads back unchanged.
  EXPECT_EQ(Data::deep_launch_id(-2), "deep_dungeon:1");
  EXPECT_EQ(Data::arena_launch_id(true, 4), "arena:boost:4");
  EXPECT_EQ(Data::arena_launch_id(false, 77), "arena:fair:5");
  for (int f : {1, 5, 30, 1234}) EXPECT_EQ(Data::parse_launch_id(Data::deep_launch_id(f)).floor, f);
  // A leading plus sign is accepted. A sign with no digits after it counts as no number and gives
  // the fallback, and a number too large for int stops at the limit instead of wrapping.
  EXPECT_EQ(Data::parse_whole("+12", 0), 12);
  EXPECT_EQ(Data::parse_whole("-", 5), 5);
  EXPECT_EQ(Data::parse_whole("-99999999999", 0), INT_MIN);
}

TEST(MissionTable, RowsInUnlockOrder) {
  // Fatal because the loop below indexes nine rows.
  ASSERT_EQ(Data::MISSIONS.size(), 9u);
  // These five arrays run in parallel, so a new mission needs an entry at the same position in
  // each.
  const char* ids[] = {"brinemere", "gloomtangle", "harvestdell", "bogmire",   "cinderdeep",
                       "sunvault",  "nightspire",  "fernhollow",  "sunkenhush"};
  const int powers[] = {1, 3, 5, 7, 9, 11, 13, 15, 18};
  const std::size_t mob_counts[] = {4, 6, 7, 6, 6, 4, 6, 6, 7};
  const std::size_t drop_counts[] = {11, 12, 12, 13, 13, 13, 16, 12, 12};
  for (std::size_t i = 0; i < 9; ++i) {
    const auto& m = Data::MISSIONS[i];
    SCOPED_TRACE(ids[i]);
    EXPECT_EQ(m.id, ids[i]);
    // For the regular missions the theme is always the same word as the id; endless floors instead
    // borrow one of these themes under an id of their own.
    EXPECT_EQ(m.theme, m.id.view());
    EXPECT_EQ(m.power, powers[i]);
    EXPECT_EQ(m.mobs.size(), mob_counts[i]);
    EXPECT_EQ(m.drops.size(), drop_counts[i]);
    // The index doubles as the unlock order, so reordering rows changes progression. An unknown id
    // also gives 0, so a match on row 0 alone proves little.
    EXPECT_EQ(Data::mission_index(ids[i]), static_cast<int>(i));
    // Rows 7 and 8, the last two, belong to a pack; the other seven leave the field empty.
    EXPECT_EQ(m.pack, i >= 7 ? "lowreach" : "");
    EXPECT_EQ(m.rooms, i == 0 ? 8 : 9);
    EXPECT_EQ(m.branches, i == 6 ? 1 : 2);
    EXPECT_FALSE(m.name.empty());
    EXPECT_FALSE(m.sub.empty());
    EXPECT_FALSE(m.desc.empty());
    // Map positions are fractions between 0 and 1, not pixels.
    EXPECT_GT(m.map.x, 0);
    EXPECT_LT(m.map.x, 1);
    // Zero marks a regular mission; an endless floor stores its floor number here.
    EXPECT_EQ(m.deep, 0);
    // Explore missions have nothing to count, so their target is 0; every other goal asks for 3.
    EXPECT_EQ(m.goal_n, m.goal == "explore" ? 0 : 3);
    // item() returns an empty row for an unknown key, so this catches a misspelled drop.
    for (auto key : m.drops) EXPECT_FALSE(Data::item(key).empty()) << key;
    // An entry with zero weight would take up no part of the range that pick_mob() walks.
    for (const auto& w : m.mobs) EXPECT_GT(w.weight, 0);
  }
}

TEST(MissionTable, SpotRowsAndMendedParticles) {
  const auto m = Data::mission("bogmire");
  EXPECT_EQ(m.name, "갈대수렁");
  EXPECT_EQ(m.goal, "brew");
  EXPECT_EQ(m.boss, "blightpot");
  EXPECT_DOUBLE_EQ(m.map.y, 0.3);
  EXPECT_EQ(m.mobs[0].key, "witch");
  EXPECT_DOUBLE_EQ(m.mobs[0].weight, 2);
  EXPECT_EQ(m.drops.back(), "moon_daggers");
  EXPECT_EQ(Data::mission("brinemere").boss, "");
  EXPECT_DOUBLE_EQ(Data::MISSIONS[8].mobs.back().weight, 0.3);
  EXPECT_EQ(Data::MISSIONS[6].desc, "구름 위의 흑요석 요새. 아치 그림킨과 글롬의 심장을 물리쳐 세상을 구하세요!");
  EXPECT_EQ(Data::MISSIONS[8].desc,
            "머크위드가 뒤덮은 고대 도시. 소리에 민감한 할로가드가 잠에서 깨어났어요. 조심해서 나아가세요!");
}

TEST(MissionLookup, UnknownIdsFallBackToTheFirstMission) {
  for (const char* id : {"", "nonsense", "Brinemere"}) {
    // Ids are case-sensitive, so "Brinemere" counts as unknown and reaches the same row only
    // through the fallback.
    EXPECT_EQ(Data::mission(id).id, "brinemere") << id;
    // Index 0 means either the first mission or an unknown id, so it cannot serve as a test for
    // whether a mission exists.
    EXPECT_EQ(Data::mission_index(id), 0) << id;
  }
  EXPECT_EQ(Data::mission_index("sunkenhush"), 8);
}

TEST(MissionLookup, ArenaIdsGiveTheArenaRecord) {
  // All arena ids lead to one shared record. The boost flag and the number of wins are not part of
  // what is checked here; they come from parse_launch_id().
  for (const char* id : {"arena", "arena:fair:3", "arena:boost"}) {
    const auto a = Data::mission(id);
    SCOPED_TRACE(id);
    EXPECT_EQ(a.id, "arena");
    EXPECT_EQ(a.name, "결투장");
    EXPECT_EQ(a.sub, "1대1 대결");
    EXPECT_EQ(a.theme, "arena");
    EXPECT_EQ(a.power, 1);
    EXPECT_EQ(a.goal, "arena");
    EXPECT_TRUE(a.mobs.empty());
    EXPECT_TRUE(a.drops.empty());
    EXPECT_EQ(a.boss, "");
    EXPECT_TRUE(a.is_arena());
  }
}

TEST(DeepFloors, ComposedAsTheExamplesShow) {
  struct Case {
    int floor;
    const char* theme;
    const char* sub;
    int power;
    int rooms;
    const char* boss;
  };
  // Themes repeat every 6 floors and power is the floor plus 6. Every fifth floor has a boss and a
  // sixth room. Bosses cycle through a list of six: floor 30 gets the last one, hexcaller, and
  // floor 35 starts again with emberite_golem. Its theme is index (35 - 1) % 6 = 4, sunkenhush.
  const Case cases[] = {
      {1, "cinderdeep", "버려진 광산", 7, 5, ""},         {2, "fernhollow", "이끼 동굴", 8, 5, ""},
      {5, "sunkenhush", "머크위드 굴", 11, 6, "emberite_golem"}, {6, "nightspire", "흑요석 감옥", 12, 5, ""},
      {7, "cinderdeep", "버려진 광산", 13, 5, ""},        {10, "bogmire", "지하 늪", 16, 6, "slime_king"},
      {15, "sunvault", "모래 무덤", 21, 6, "tomblord_one"}, {20, "fernhollow", "이끼 동굴", 26, 6, "blightpot"},
      {25, "cinderdeep", "버려진 광산", 31, 6, "hollowguard"}, {30, "nightspire", "흑요석 감옥", 36, 6, "hexcaller"},
      {35, "sunkenhush", "머크위드 굴", 41, 6, "emberite_golem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    const auto m = Data::deep_floor_mission(c.floor);
    EXPECT_EQ(m.id, "deep_dungeon:" + std::to_string(c.floor));
    EXPECT_EQ(m.name, "지하 " + std::to_string(c.floor) + "층");
    EXPECT_EQ(m.theme, c.theme);
    EXPECT_EQ(m.sub, c.sub);
    EXPECT_EQ(m.power, c.power);
    EXPECT_EQ(m.rooms, c.rooms);
    EXPECT_EQ(m.boss, c.boss);
    EXPECT_EQ(m.branches, 1);
    EXPECT_EQ(m.goal, "explore");
    EXPECT_EQ(m.goal_n, 0);
    EXPECT_EQ(m.deep, c.floor);
    // Equal data pointers show that the mission refers to the shared drop table and holds no list
    // of its own, so changing that table affects all floors.
    EXPECT_EQ(m.drops.data(), Data::DEEP_DROPS.data());
    // The theme row's own list, not a copy.
    EXPECT_EQ(m.mobs.data(), Data::DEEP_THEMES[static_cast<std::size_t>((c.floor - 1) % 6)].mobs.data());
    // The general lookup must reach the same floor from the id alone, so an id can be stored and
    // resolved later.
    EXPECT_EQ(Data::mission(m.id.view()).power, c.power);
  }
  // Floors below 1 become floor 1, in the id and in the deep field.
  EXPECT_EQ(Data::deep_floor_mission(0).id, "deep_dungeon:1");
  EXPECT_EQ(Data::deep_floor_mission(-4).deep, 1);
  // The largest int is cut to the highest floor before power is worked out, so adding 6 cannot
  // overflow.
  const auto top = Data::deep_floor_mission(INT32_MAX);
  EXPECT_EQ(top.deep, Data::DEEP_FLOOR_MAX);
  EXPECT_EQ(top.power, 6 + Data::DEEP_FLOOR_MAX);
}

TEST(DeepFloors, TablesNameRealContent) {
  EXPECT_EQ(Data::DEEP_DROPS.size(), 30u);
  // A set drops duplicates, so a size that still equals the list's shows that no drop is named
  // twice.
  std::set<std::string_view> unique(Data::DEEP_DROPS.begin(), Data::DEEP_DROPS.end());
  EXPECT_EQ(unique.size(), 30u);
  for (auto key : Data::DEEP_DROPS) EXPECT_FALSE(Data::item(key).empty()) << key;
  EXPECT_EQ(Data::DEEP_DROPS.back(), "titans_shroud");
  EXPECT_EQ(Data::DEEP_THEMES[2].mobs.size(), 4u);
  EXPECT_DOUBLE_EQ(Data::DEEP_THEMES[2].mobs[2].weight, 0.6);
  // Being in this list does not require the boss flag: hexcaller is only marked powerful in the
  // creature table.
  EXPECT_EQ(Data::DEEP_BOSSES[5], "hexcaller");
}

TEST(Drops, EmptyListsFallBackToTheDefault) {
  // The arena record has no drops, so the default pair of sword and bow is used. A mission with
  // its own list, such as bogmire with 13 entries, keeps it.
  const auto arena_drops = Data::mission_drops(Data::ARENA);
  ASSERT_EQ(arena_drops.size(), 2u);
  EXPECT_EQ(arena_drops[0], "sword");
  EXPECT_EQ(arena_drops[1], "bow");
  EXPECT_EQ(Data::mission_drops(Data::MISSIONS[3]).size(), 13u);
}

TEST(SpawnPick, WalksWeightsInOrder) {
  const auto& mobs = Data::MISSIONS[0].mobs;  // zombie 5, skeleton 3, boomling 1, armored 0.7 (9.7)
  // The roll from 0 to 1 is scaled by the total weight of 9.7 and walked through the list. 0.5
  // gives 4.85, inside zombie's first 5. 0.6 gives 5.82, in skeleton's part up to 8. 0.85 gives
  // 8.245, in boomling's part up to 9. 0.99 gives 9.603, which leaves armored_zombie.
  EXPECT_EQ(Data::pick_mob(mobs, 0.0), "zombie");
  EXPECT_EQ(Data::pick_mob(mobs, 0.5), "zombie");
  EXPECT_EQ(Data::pick_mob(mobs, 0.6), "skeleton");
  EXPECT_EQ(Data::pick_mob(mobs, 0.85), "boomling");
  EXPECT_EQ(Data::pick_mob(mobs, 0.99), "armored_zombie");
  // With nothing to choose from, the pick is a zombie, the same fallback mob() uses for unknown
  // keys.
  EXPECT_EQ(Data::pick_mob({}, 0.5), "zombie");
}

TEST(Pickups, Rows) {
  ASSERT_EQ(Data::PICKUPS.size(), 8u);
  // pickup() returns a pointer that is null for an unknown key, as "gold" shows below, so callers
  // must check it before use.
  ASSERT_NE(Data::pickup("pork"), nullptr);
  EXPECT_DOUBLE_EQ(Data::pickup("pork")->heal, 0.5);
  EXPECT_DOUBLE_EQ(Data::pickup("apple")->heal, 0.25);
  // A pickup's icon can differ from its key, so the icon has to be read from the row and not built
  // from the key.
  EXPECT_EQ(Data::pickup("arrows")->icon, "arrow_bundle");
  EXPECT_EQ(Data::pickup("swiftness")->icon, "potion_swift");
  EXPECT_EQ(Data::pickup("tnt")->name, "TNT");
  EXPECT_EQ(Data::pickup("gold"), nullptr);
  for (const auto& p : Data::PICKUPS) {
    EXPECT_FALSE(p.name.empty());
    EXPECT_FALSE(p.icon.empty());
  }
}
