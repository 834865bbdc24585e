// Items of the profile: making them with their enchantment options, loot rolls, adding,
// wearing and salvaging.
#include <set>

#include <gtest/gtest.h>

#include "core/data/data.h"
#include "profile_fixture.h"

namespace {

using profile_test::ProfileFixture;
using Json = nlohmann::json;
namespace Data = core::data;

// Gathers the option keys of all slots into a set, which hides repeats. Tests compare its size
// with option_count, which counts each entry, to find an option offered twice.
std::set<std::string> options_of(const Json& it) {
  std::set<std::string> keys;
  for (const Json& s : it["slots"])
    for (const Json& o : s["opts"]) keys.insert(o.get<std::string>());
  return keys;
}

size_t option_count(const Json& it) {
  size_t n = 0;
  for (const Json& s : it["slots"]) n += s["opts"].size();
  return n;
}

TEST_F(ProfileFixture, MakeItemFollowsTheRowAndTheRarity) {
  auto p = make();
  Json u = p->make_item("diamond_sword", 5, 0);
  // Rarity 0 was asked for, but the row decides. Rarity 2 means three slots of three options, nine
  // in all.
  EXPECT_EQ(u["rarity"], 2) << "a unique row always gives rarity 2";
  ASSERT_EQ(u["slots"].size(), 3u);
  // Each slot is compared with a record built from its own options, so this checks that the other
  // fields are exactly pick -1 and tier 0 and that there are no further keys.
  for (const Json& s : u["slots"]) EXPECT_EQ(s, (Json{{"opts", s["opts"]}, {"pick", -1}, {"tier", 0}}));
  for (const Json& s : u["slots"]) EXPECT_EQ(s["opts"].size(), 3u);
  // A made item is not owned yet; 0 stands for no uid until add_item gives it one.
  EXPECT_EQ(u["uid"], 0);

  Json a = p->make_item("hunters_armor", 0, 0);
  // Power 0 was asked for and is raised to 1, the lowest an item can have.
  EXPECT_EQ(a["power"], 1);
  ASSERT_EQ(a["slots"].size(), 1u);
  EXPECT_EQ(a["slots"][0]["opts"].size(), 2u);
  for (const std::string& k : options_of(a)) EXPECT_EQ(Data::ench(k)->slot, "armor") << k;

  // Artifacts have no enchantment slots, whatever rarity is asked for, including values outside 0
  // to 2.
  for (int r = -1; r <= 5; ++r) EXPECT_TRUE(p->make_item("totem_regen", 3, r)["slots"].empty());
  EXPECT_EQ(p->make_item("sword", 1, 9)["rarity"], 2) << "rarity is clamped";
  EXPECT_EQ(p->make_item("sword", 1, -4)["rarity"], 0);

  // Rarity 2 draws nine different options and just nine ranged keys remain after the exclusions,
  // so all of them must appear. This makes the result exact although the draw is random; a new
  // ranged enchantment in the data would change the count.
  Json harp = p->make_item("harp_crossbow", 1, 2);
  std::set<std::string> want;
  for (const auto& e : Data::ENCH)
    if (e.slot == "ranged" && e.key != "multishot" && e.key != "poison_arrow" && e.key != "freeze_arrow" &&
        e.key != "explode_arrow")
      want.insert(std::string(e.key));
  EXPECT_EQ(want.size(), 9u);
  EXPECT_EQ(options_of(harp), want);
  EXPECT_EQ(option_count(harp), 9u);
}

// Every row at every rarity keeps the invariants of enchant options.
TEST_F(ProfileFixture, EveryItemsOptionsAreDistinctOfItsKindAndNeverBuiltIn) {
  auto p = make();
  for (const auto& stored : Data::ITEMS) {
    Data::ItemRow row = Data::item(stored.id);
    for (int rarity = 0; rarity <= 2; ++rarity) {
      SCOPED_TRACE(std::string(stored.id) + " rarity " + std::to_string(rarity));
      Json it = p->make_item(stored.id, 2, rarity);
      // The same rule as in make_item, worked out again from the row: a unique item ignores the
      // rarity asked for.
      int eff = row.unique ? 2 : rarity;
      EXPECT_EQ(it["rarity"], eff);
      if (row.slot == "artifact") {
        EXPECT_TRUE(it["slots"].empty());
        continue;
      }
      // There is one slot more than the rarity. Rarity 0 gives 1 slot of 2 options, rarity 1 gives
      // 2 slots of 3, and rarity 2 gives 3 slots of 3, so a kind needs at least nine usable
      // enchantments for its options to stay different.
      ASSERT_EQ(it["slots"].size(), static_cast<size_t>(1 + eff));
      for (const Json& s : it["slots"]) EXPECT_EQ(s["opts"].size(), eff == 0 ? 2u : 3u);
      std::set<std::string> keys = options_of(it);
      EXPECT_EQ(keys.size(), option_count(it)) << "options are all different";
      for (const std::string& k : keys) {
        ASSERT_NE(Data::ench(k), nullptr) << k;
        EXPECT_EQ(Data::ench(k)->slot, row.slot) << k;
        EXPECT_FALSE(row.builtin.has(k)) << k;
        EXPECT_TRUE(k != "poison_arrow" && k != "freeze_arrow" && k != "explode_arrow") << k;
      }
    }
  }
}

TEST_F(ProfileFixture, MakeItemOptionsComeFromTheProcessWideGenerator) {
  auto p = make();
  // Seeding the shared generator alike before both calls must give equal items, which proves that
  // the options are drawn from it. The state check below shows the other half: making an item
  // takes nothing from the profile's own generator.
  process.seed(5);
  Json a = p->make_item("katana", 1, 2);
  process.seed(5);
  Json b = p->make_item("katana", 1, 2);
  EXPECT_EQ(a, b);
  uint64_t own = p->rng().state();
  p->make_item("katana", 1, 2);
  EXPECT_EQ(p->rng().state(), own) << "the own generator is kept for loot";
}

TEST_F(ProfileFixture, AnUnknownItemHasNoOptionsAndCannotBeWorn) {
  auto p = started();
  log.clear();
  Json it = p->add_item(p->make_item("no_such_thing", 3, 1));
  EXPECT_TRUE(it["slots"].empty());
  // Making and adding the item together print one line, so the unknown id is reported once and not
  // by both steps.
  EXPECT_EQ(log.tagged("profile").size(), 1u);
  EXPECT_FALSE(p->equip(it["uid"]));
  EXPECT_FALSE(p->equip(it["uid"], "art2"));
  EXPECT_EQ(p->is_equipped(it["uid"]), "");
}

TEST_F(ProfileFixture, RollItemRespectsTheOddsAndThePower) {
  auto p = make();
  const std::vector<std::string> ordinary = {"sword"};
  const std::vector<std::string> unique = {"diamond_sword", "bow"};
  int rare = 0, kept_unique = 0, downgraded_rare = 0, downgraded = 0;
  const int N = 4000;
  // Both generators have fixed seeds, so the counts are the same on each run. With 4000 rolls the
  // tolerance of 0.03 is more than three standard deviations for each share measured below.
  for (int i = 0; i < N; ++i) {
    Json a = p->roll_item(ordinary, 1, 0.0);
    // The power varies by one around the level asked for and is then held at 1 or more. Level 1
    // can therefore give only 1 or 2, while level 10 below gives 9 to 11.
    EXPECT_TRUE(a["power"] == 1 || a["power"] == 2) << a["power"];
    rare += a["rarity"] == 1;
    Json u = p->roll_item(std::vector<std::string>{"diamond_sword"}, 10, 0.0);
    EXPECT_GE(u["power"], 9);
    EXPECT_LE(u["power"], 11);
    if (u["rarity"] == 2) {
      EXPECT_EQ(u["id"], "diamond_sword");
      ++kept_unique;
    } else {
      EXPECT_EQ(u["id"], "sword") << "a downgrade gives the base item";
      ++downgraded;
      downgraded_rare += u["rarity"] == 1;
    }
  }
  EXPECT_NEAR(rare / double(N), 0.22, 0.03);
  EXPECT_NEAR(kept_unique / double(N), 0.35, 0.03);
  // The share is taken of the downgraded items only, since this second draw happens just after a
  // unique item was lost.
  EXPECT_NEAR(downgraded_rare / double(downgraded), 0.30, 0.03);
  for (int i = 0; i < 500; ++i) {
    // The bonus is added to the chance of 0.35 to keep a unique item: 0.35 + 0.65 reaches 1, so a
    // downgrade can no longer happen.
    Json u = p->roll_item(unique, 1, 0.65);
    if (u["id"] != "bow") {
      EXPECT_EQ(u["id"], "diamond_sword") << "a bonus of 0.65 never downgrades";
    }
  }
}

TEST_F(ProfileFixture, RollItemIsRepeatableAndSafeWithAnEmptyList) {
  auto a = make();
  auto c = config();
  engine::Rng other(4242);
  // The second profile has the same loot seed but another shared generator. Id, power and rarity
  // must agree all the same; the enchantment slots are left out of the comparison because they
  // come from the shared one.
  c.process_rng = &other;
  auto b = make(c);
  const std::vector<std::string> drops = {"sword", "bow", "amethyst_blade", "hunters_armor", "totem_shield"};
  for (int i = 0; i < 50; ++i) {
    Json x = a->roll_item(drops, 4, 0.1), y = b->roll_item(drops, 4, 0.1);
    EXPECT_EQ(x["id"], y["id"]);
    EXPECT_EQ(x["power"], y["power"]);
    EXPECT_EQ(x["rarity"], y["rarity"]);
  }
  for (int i = 0; i < 20; ++i) {
    Json e = a->roll_item(std::vector<std::string>{}, 2);
    // An empty drop list falls back to a basic weapon instead of indexing into nothing.
    EXPECT_TRUE(e["id"] == "sword" || e["id"] == "bow") << e["id"];
  }
  // Adding one to a level of INT_MAX would overflow into a negative power, which this check would
  // catch.
  EXPECT_GE(a->roll_item(std::vector<std::string>{"sword"}, INT_MAX)["power"], 1) << "no overflow at the top";
}

TEST_F(ProfileFixture, AddItemNumbersCountsAndCleansTheRecord) {
  auto p = started();
  Json a = p->add_item(p->make_item("axe", 2, 1));
  // A record made by hand skips make_item, so add_item has to repair it: the unique row forces
  // rarity 2 and the power of -3 becomes 1.
  Json b = p->add_item(Json{{"id", "moon_daggers"}, {"power", -3}, {"rarity", 0}});
  // The starter items hold uids 1 to 4, so the first new item is 5. The starters are not counted
  // in new_items, which is why it is 2 below.
  EXPECT_EQ(a["uid"], 5);
  EXPECT_EQ(b["uid"], 6);
  EXPECT_EQ(b["rarity"], 2);
  EXPECT_EQ(b["power"], 1);
  EXPECT_EQ(p->data["next_uid"], 7);
  EXPECT_EQ(p->data["new_items"], 2);
  EXPECT_EQ(p->find_item(5), a);
  EXPECT_EQ(p->find_item(99), Json::object());
  // A record without an id and a value that is no object are both refused with an empty object.
  // The count stays at 4 starters plus 2 added, and no uid is used up.
  EXPECT_EQ(p->add_item(Json{{"power", 2}}), Json::object());
  EXPECT_EQ(p->add_item(Json("sword")), Json::object());
  EXPECT_EQ(p->data["items"].size(), 6u);
}

TEST_F(ProfileFixture, EquipRulesForWeaponsAndArtifacts) {
  auto p = started();
  int saves = 0;
  // The signal fires when the profile is saved, so counting it shows which calls wrote to disk and
  // which refused without a save.
  p->changed.connect([&] { ++saves; });
  EXPECT_EQ(p->equipped("melee")["id"], "sword");
  EXPECT_EQ(p->equipped_id("art1"), "totem_regen");
  EXPECT_EQ(p->equipped_id("art2"), "");
  EXPECT_EQ(p->is_equipped(4), "art1");

  int axe = p->add_item(p->make_item("axe", 3, 0))["uid"];
  EXPECT_TRUE(p->equip(axe, "art2")) << "a hint does not move a weapon";
  EXPECT_EQ(p->is_equipped(axe), "melee");
  EXPECT_EQ(p->is_equipped(1), "");

  int a2 = p->add_item(p->make_item("iron_hide", 1, 0))["uid"];
  int a3 = p->add_item(p->make_item("death_cap", 1, 0))["uid"];
  int a4 = p->add_item(p->make_item("wind_horn", 1, 0))["uid"];
  EXPECT_TRUE(p->equip(a2, "art3"));
  EXPECT_EQ(p->is_equipped(a2), "art3");
  // By now art1 holds the totem and art3 the iron hide, so art2 is the first empty place.
  EXPECT_TRUE(p->equip(a3, "art9")) << "a bad hint takes the first empty place";
  EXPECT_EQ(p->is_equipped(a3), "art2");
  saves = 0;
  EXPECT_FALSE(p->equip(a3)) << "an artifact already worn stays where it is";
  EXPECT_FALSE(p->equip(a3, "art1"));
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(p->equip(a4)) << "all places full: art1 is replaced";
  EXPECT_EQ(p->is_equipped(a4), "art1");
  EXPECT_EQ(p->is_equipped(4), "");
  EXPECT_EQ(saves, 1);
  EXPECT_FALSE(p->equip(999));

  saves = 0;
  // Weapon places cannot be emptied, only changed by wearing something else, so the player is
  // never left without a weapon. An unknown place is refused in the same way, and neither call
  // saves.
  EXPECT_FALSE(p->unequip("melee"));
  EXPECT_FALSE(p->unequip("art7"));
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(p->is_equipped(axe), "melee");
  EXPECT_TRUE(p->unequip("art2"));
  EXPECT_EQ(p->data["equip"]["art2"], 0);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(tree("profile_v1.json")["equip"]["art2"], 0);
}

TEST_F(ProfileFixture, EquipBestScoresPowerAndRarityAndFillsArtifactPlaces) {
  auto p = started();  // sword 1, bow 1, hunters_armor 1, totem_regen 1 in art1
  EXPECT_EQ(p->equip_best(), 0) << "ties keep what is worn";
  int tie = p->add_item(p->make_item("axe", 1, 0))["uid"];
  // The score is ten times the power plus four times the rarity. The sword and the axe both score
  // 10, so the worn sword would win that tie, but the katana beats both.
  int rare = p->add_item(p->make_item("katana", 1, 1))["uid"];     // 1*10 + 4 = 14
  int strong = p->add_item(p->make_item("bow", 2, 0))["uid"];      // 20
  int weak_unique = p->add_item(p->make_item("vine_bow", 1, 2))["uid"];  // 18
  int art_low = p->add_item(p->make_item("iron_hide", 2, 0))["uid"];
  int art_high = p->add_item(p->make_item("death_cap", 5, 0))["uid"];
  int art_mid = p->add_item(p->make_item("wind_horn", 3, 0))["uid"];
  // A power of 50 would win any place by score, so this shows that an item with an unknown id has
  // no place to compete for.
  int armor_unknown = p->add_item(Json{{"id", "nothing"}, {"power", 50}})["uid"];
  int saves = 0;
  p->changed.connect([&] { ++saves; });
  // The four changes are the katana, the stronger bow, and the two best artifacts in art2 and
  // art3. Iron hide is the weakest artifact and finds no place left.
  EXPECT_EQ(p->equip_best(), 4);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(p->is_equipped(rare), "melee");
  EXPECT_EQ(p->is_equipped(tie), "");
  EXPECT_EQ(p->is_equipped(strong), "ranged");
  EXPECT_EQ(p->is_equipped(weak_unique), "");
  EXPECT_EQ(p->is_equipped(4), "art1") << "a filled artifact place is never replaced";
  EXPECT_EQ(p->is_equipped(art_high), "art2");
  EXPECT_EQ(p->is_equipped(art_mid), "art3");
  EXPECT_EQ(p->is_equipped(art_low), "");
  EXPECT_EQ(p->is_equipped(armor_unknown), "");
  EXPECT_EQ(p->equip_best(), 0);
  EXPECT_EQ(saves, 2) << "saves even when nothing changed";
}

TEST_F(ProfileFixture, SalvageValuesAndRefusals) {
  auto p = started();
  struct Row {
    const char* id;
    int power, rarity, value;
  };
  // The values fit (6 + 2 x power) times 1, 2 or 5 for rarity 0, 1 or 2: the second axe gives 26 x
  // 2 = 52 and the dark katana 46 x 5 = 230.
  const Row rows[] = {{"axe", 1, 0, 8}, {"axe", 10, 1, 52}, {"dark_katana", 20, 2, 230}, {"totem_shield", 3, 0, 12}};
  int emeralds = 0;
  for (const Row& r : rows) {
    int uid = p->add_item(p->make_item(r.id, r.power, r.rarity))["uid"];
    EXPECT_EQ(p->salvage(uid), r.value) << r.id;
    emeralds += r.value;
    EXPECT_EQ(p->find_item(uid), Json::object());
  }
  EXPECT_EQ(p->emeralds(), emeralds);
  EXPECT_EQ(tree("profile_v1.json")["emeralds"], emeralds);
  // A return of 0 means refused, for a worn item as for an unknown uid, and the item must still be
  // there afterwards.
  EXPECT_EQ(p->salvage(1), 0) << "the worn sword is refused";
  EXPECT_FALSE(p->find_item(1).empty());
  EXPECT_EQ(p->salvage(12345), 0);
}

TEST_F(ProfileFixture, LoadingClearsPlacesThatHoldTheWrongItem) {
  // Each place is wrong in its own way: melee holds a bow, armor an item with an unknown id, and
  // art1 a uid that no item has. Ranged names the same bow as melee and is right, so only that one
  // survives.
  put("profile_v1.json", R"({"name":"Q","items":[
      {"uid":1,"id":"sword","power":1},{"uid":2,"id":"bow","power":1},{"uid":3,"id":"vanished","power":1},
      {"uid":4,"id":"diamond_sword","power":1,"rarity":0}],
      "equip":{"melee":2,"ranged":2,"armor":3,"art1":77,"art2":0,"art3":0}})");
  auto p = started();
  EXPECT_EQ(p->data["equip"]["melee"], 0);
  EXPECT_EQ(p->data["equip"]["ranged"], 2);
  EXPECT_EQ(p->data["equip"]["armor"], 0);
  EXPECT_EQ(p->data["equip"]["art1"], 0);
  EXPECT_EQ(p->data["items"].size(), 4u) << "the unknown item is kept, just not worn";
  // The file says rarity 0 for a unique row; loading applies the same correction as make_item.
  EXPECT_EQ(p->find_item(4)["rarity"], 2);
}

}  // namespace
