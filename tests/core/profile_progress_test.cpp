// Progress of the profile: enchantment points and enchanting, experience, emeralds, the hero's
// power and the missions.
#include <gtest/gtest.h>

#include "core/data/data.h"
#include "profile_fixture.h"

namespace {

using profile_test::ProfileFixture;
using Json = nlohmann::json;

// An owned sword with two known options: crit (premium) and sharpness.
int add_test_sword(core::Profile& p) {
  // Both slots start unpicked (pick -1, tier 0), so the sword has cost no points yet. crit is
  // option 0 of slot 0 and sharpness is option 0 of slot 1; the tests enchant by these indexes.
  Json it = {{"id", "sword"}, {"power", 2}, {"rarity", 1},
             {"slots", Json::array({Json{{"opts", {"crit", "sharpness", "smite"}}, {"pick", -1}, {"tier", 0}},
                                    Json{{"opts", {"sharpness", "smite", "looting"}}, {"pick", -1}, {"tier", 0}}})}};
  return p.add_item(it)["uid"];
}

TEST_F(ProfileFixture, PointsFollowLevelAndSpendingWithAShortCache) {
  auto p = started();
  EXPECT_EQ(p->points_total(), 0);
  p->data["level"] = 6;
  p->data["bonus_points"] = 2;
  // Each level past the first gives one point, and the bonus is added on top: (6 - 1) + 2 = 7.
  EXPECT_EQ(p->points_total(), 7);
  EXPECT_EQ(p->points_free(), 7);
  int uid = add_test_sword(*p);
  EXPECT_EQ(p->points_free(), 7) << "a new item spends nothing";

  // Direct writes show after the cache runs out (500 ms), or at once after a save.
  p->data.erase("bonus_points");
  p->data["level"] = 3;
  // The test moves the clock by hand to hit both sides of the limit: at 499 ms the old 7 is still
  // served, at 500 ms the recount gives 3 - 1 = 2.
  now += 499;
  EXPECT_EQ(p->points_free(), 7);
  now += 1;
  EXPECT_EQ(p->points_free(), 2);
  p->data["level"] = 12;
  ASSERT_TRUE(p->save());
  EXPECT_EQ(p->points_free(), 11);

  ASSERT_TRUE(p->enchant(uid, 0, 0));  // crit tier 1: premium, 2 points
  EXPECT_EQ(p->points_free(), 9) << "enchanting saves, so the cache is stale at once";
  ASSERT_TRUE(p->enchant(uid, 0, 0));  // tier 2: 3
  ASSERT_TRUE(p->enchant(uid, 1, 0));  // sharpness tier 1: 1
  // crit cost 2 + 3 and sharpness 1, so 6 points sit in this item and 11 - 6 = 5 stay free.
  EXPECT_EQ(p->item_spent(p->find_item(uid)), 6);
  EXPECT_EQ(p->points_free(), 5);

  // Salvaging gives the points back.
  ASSERT_EQ(p->salvage(uid), (6 + 2 * 2) * 2);
  EXPECT_EQ(p->points_free(), 11);
}

TEST_F(ProfileFixture, EnchantRefusalsChangeNothing) {
  auto p = started();
  p->data["level"] = 3;  // 2 points
  int uid = add_test_sword(*p);
  // This leaves one of the two points free, which is what makes the last row below, a premium
  // first tier for 2, too dear.
  ASSERT_TRUE(p->enchant(uid, 1, 0));  // sharpness tier 1 (1 point)
  const Json before = p->data;
  int saves = 0;
  p->changed.connect([&] { ++saves; });
  struct Row {
    const char* why;
    int uid, slot, opt;
  };
  // Slot 0 holds three options, so index 3 is the first one past the end. Slot 1 already has
  // option 0 picked, so asking for option 1 there is refused: a pick is not exchanged.
  const Row rows[] = {
      {"no such item", 999, 0, 0},      {"no such slot", uid, 2, 0},     {"negative slot", uid, -1, 0},
      {"no such option", uid, 0, 3},    {"negative option", uid, 0, -1}, {"another pick", uid, 1, 1},
      {"premium needs two points", uid, 0, 0},
  };
  // Steps past the 500 ms cache, so the refusals are judged on a recount and not on an older
  // number.
  now += 1000;
  for (const Row& r : rows) EXPECT_FALSE(p->enchant(r.uid, r.slot, r.opt)) << r.why;
  EXPECT_EQ(p->data, before);
  EXPECT_EQ(saves, 0);

  p->data["level"] = 30;
  // The level was written directly; saving drops the cached count, so the 29 points of level 30
  // can be spent at once.
  ASSERT_TRUE(p->save());
  ASSERT_TRUE(p->enchant(uid, 1, 0));
  ASSERT_TRUE(p->enchant(uid, 1, 0));
  EXPECT_EQ(p->find_item(uid)["slots"][1]["tier"], 3);
  EXPECT_FALSE(p->enchant(uid, 1, 0)) << "tier 3 is the top";
  ASSERT_TRUE(p->enchant(uid, 0, 0)) << "with points, the premium first tier is bought";
  EXPECT_EQ(p->find_item(uid)["slots"][0], (Json{{"opts", {"crit", "sharpness", "smite"}}, {"pick", 0}, {"tier", 1}}));
}

TEST_F(ProfileFixture, ItemEnchantsJoinBuiltInAndChosen) {
  auto p = started();
  EXPECT_TRUE(p->item_enchants(Json::object()).empty());
  Json harp = p->make_item("harp_crossbow", 1, 2);
  EXPECT_EQ(p->item_enchants(harp), (std::map<std::string, int>{{"multishot", 3}}));
  Json it = {{"id", "sword"},
             {"slots", Json::array({Json{{"opts", {"sharpness", "smite"}}, {"pick", 0}, {"tier", 2}},
                                    Json{{"opts", {"smite", "sharpness"}}, {"pick", 1}, {"tier", 3}},
                                    Json{{"opts", {"looting"}}, {"pick", -1}, {"tier", 0}}})}};
  // Two slots picked sharpness, at tiers 2 and 3: the higher tier counts, not the sum of 5. smite
  // is offered but not picked, and looting has pick -1, so neither appears.
  EXPECT_EQ(p->item_enchants(it), (std::map<std::string, int>{{"sharpness", 3}}));
}

TEST_F(ProfileFixture, ExperienceGivesLevels) {
  auto p = started();
  // The first two levels take 255 together, which leaves 400 - 255 = 145 towards the next.
  EXPECT_EQ(p->add_xp(400), 2);
  EXPECT_EQ(p->data["level"], 3);
  EXPECT_EQ(p->data["xp"], 145);
  EXPECT_EQ(p->add_xp(4), 0);
  EXPECT_EQ(p->data["xp"], 149);
  p->data["parent"]["xp_mult"] = 2.5;
  // 19 * 2.5 = 47.5 is cut to 47, and 149 + 47 - 195 leaves 1.
  EXPECT_EQ(p->add_xp(19), 1) << "149 + 47 reaches the 195 of level 3";
  EXPECT_EQ(p->data["level"], 4);
  EXPECT_EQ(p->data["xp"], 1);
  p->data["parent"]["xp_mult"] = 1.0;
  EXPECT_EQ(p->add_xp(-50), 0);
  EXPECT_EQ(p->data["xp"], 0) << "experience never goes below zero";
  int lv = p->data["level"];
  // A huge gain must climb many levels in one call without the sum wrapping. The exact number is
  // left open; what is pinned is that the returned count matches the change in level.
  int gained = p->add_xp(INT_MAX);
  EXPECT_GT(gained, 100);
  EXPECT_EQ(p->data["level"], lv + gained);
  EXPECT_GE(p->data["xp"], 0);
}

TEST_F(ProfileFixture, AddXpMakesThePointsStale) {
  auto p = started();
  // This read fills the cache. The clock does not move afterwards, so the 1 below can come only
  // from add_xp dropping the cached 0.
  EXPECT_EQ(p->points_free(), 0);
  p->add_xp(105);
  EXPECT_EQ(p->points_free(), 1);
}

TEST_F(ProfileFixture, EmeraldsAddUpWithoutOverflow) {
  auto p = started();
  p->add_emeralds(30);
  p->add_emeralds(-10);
  EXPECT_EQ(p->emeralds(), 20);
  // 20 + INT_MAX does not fit an int, so the balance stops at INT_MAX. Adding INT_MIN to that
  // would give -1, which is raised to 0.
  p->add_emeralds(INT_MAX);
  EXPECT_EQ(p->emeralds(), INT_MAX);
  p->add_emeralds(INT_MIN);
  EXPECT_EQ(p->emeralds(), 0);
}

TEST_F(ProfileFixture, HeroPowerIsTheRoundedMeanOfWornItems) {
  auto p = started();
  EXPECT_EQ(p->hero_power(), 1);
  for (const char* place : {"ranged", "armor", "art1"}) p->data["equip"][place] = 0;  // the sword (power 1) stays
  int two = p->add_item(p->make_item("bow", 2, 0))["uid"];
  p->data["equip"]["ranged"] = two;
  EXPECT_EQ(p->hero_power(), 2) << "1.5 is taken away from zero";
  int five = p->add_item(p->make_item("iron_hide", 5, 0))["uid"];
  // Armour in an artifact place still counts: the mean runs over the filled places and does not
  // ask whether the item suits them.
  p->data["equip"]["art3"] = five;
  EXPECT_EQ(p->hero_power(), 3) << "(1 + 2 + 5) / 3 = 2.67";
  // With nothing worn there is no mean to take, and the power falls back to 1.
  p->data["equip"] = Json::object();
  EXPECT_EQ(p->hero_power(), 1);
}

TEST_F(ProfileFixture, CompleteMissionRecordsFloorsAndMissionsOnly) {
  auto p = started();
  int saves = 0;
  p->changed.connect([&] { ++saves; });

  p->data["deep_best"] = 9;
  // Floor 7 is below the best of 9, so the record stays, yet the run is still saved once. A floor
  // sets no gift and opens no mission.
  p->complete_mission("deep_dungeon:7", 2);
  EXPECT_EQ(p->data["deep_best"], 9);
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(p->data.contains("gift_ready"));
  EXPECT_EQ(p->data["unlocked"], Json::array({"brinemere"}));
  p->complete_mission("deep_dungeon:12", 0);
  EXPECT_EQ(p->data["deep_best"], 12);

  // Ids that are no mission change nothing and save nothing.
  const Json before = p->data;
  saves = 0;
  for (const char* id : {"arena:fair:3", "arena", "brinemer", "", "deep_dungeon:", "deep_dungeon:0", "deep_dungeon:x",
                         "deep_dungeon:-4"})
    p->complete_mission(id, 2);
  EXPECT_EQ(p->data, before);
  EXPECT_EQ(saves, 0);

  p->complete_mission("bogmire", 2);
  // Cleared by hand so that the repeat has to set it again. The repeat is at difficulty 0, and the
  // stored best of 2 must survive it.
  p->data["gift_ready"] = false;
  p->complete_mission("bogmire", 0);
  EXPECT_EQ(p->data["completed"]["bogmire"], 2);
  EXPECT_EQ(p->data["gift_ready"], true);
  EXPECT_EQ(p->data["unlocked"], Json::array({"brinemere", "cinderdeep"})) << "unlocked once only";
  p->complete_mission("brinemere", 7);
  EXPECT_EQ(p->data["completed"]["brinemere"], 3) << "difficulty is clamped to 0..3";
  p->complete_mission("nightspire", 1);
  EXPECT_TRUE(p->lowreach_open());
  p->complete_mission("fernhollow", 1);
  // Completing fernhollow has already opened sunkenhush, so the list is measured here, before the
  // last mission is completed.
  size_t n = p->data["unlocked"].size();
  p->complete_mission("sunkenhush", 1);
  EXPECT_EQ(p->data["unlocked"].size(), n) << "the last mission opens nothing";
  EXPECT_EQ(p->data["unlocked"].back(), "sunkenhush");
  EXPECT_EQ(tree("profile_v1.json")["completed"], p->data["completed"]);
}

TEST_F(ProfileFixture, UnlockMissionAddsOnce) {
  auto p = started();
  p->unlock_mission("gloomtangle");
  p->unlock_mission("gloomtangle");
  // brinemere is open from the start of a profile, so this call must not add a second entry
  // either.
  p->unlock_mission("brinemere");
  EXPECT_EQ(p->data["unlocked"], Json::array({"brinemere", "gloomtangle"}));
}

}  // namespace
