// The tuning and test flags of boot: what each one sets, command-line order, the test items,
// --fresh, and values that do not fit.
#include <gtest/gtest.h>

#include "core/profile_fixture.h"
#include "ui/tools/tuning_flags.h"

using core::Json;

namespace {

// Feeds flags to apply_tuning_flags on a started profile and reads back where each one landed: the
// profile's override objects, its saved data, or the four variables below, which the call fills
// in. Warnings are counted as log lines tagged "flags". A test starts with a fresh fixture, but
// inside one test every apply builds on what the last one left. Loops therefore clear the log, the
// override objects or neither, depending on what they check afterwards.
class TuningFlags : public profile_test::ProfileFixture {
 protected:
  void SetUp() override { p = started(); }
  void apply(const std::vector<std::string>& args) {
    ui::tools::apply_tuning_flags(args, *p, {debug_ui, debug_seed, bot, bot_melee});
  }
  // The uid worn in a place, or 0 when the place has no entry. Comparing it before and after a
  // flag shows whether the place was touched.
  int worn(const char* place) const { return p->data["equip"].value(place, 0); }

  std::unique_ptr<core::Profile> p;
  std::string debug_ui;
  // Starts below zero because 0 is a real seed, and a negative one means none.
  int debug_seed = -1;
  bool bot = false;
  bool bot_melee = false;
};

}  // namespace

TEST_F(TuningFlags, EachFlagSetsItsSwitch) {
  struct Case {
    std::string flag;
    const char* where;  // "setting", "parent" or "meta"
    const char* key;
    Json want;
  };
  // Quality is pulled into 0 to 2 instead of being refused: 7 becomes 2 and -1 becomes 0. A damage
  // factor of 0 is a valid value and is kept.
  const Case cases[] = {
      {"--zoom=1.4", "setting", "zoom", 1.4},
      {"--nosafe", "setting", "safe", false},
      {"--quality=2", "setting", "quality", 2},
      {"--quality=7", "setting", "quality", 2},
      {"--quality=-1", "setting", "quality", 0},
      {"--mtab=lowreach", "meta", "mission_tab", "lowreach"},
      {"--perf-drop", "meta", "perf_drop", true},
      {"--room=3", "meta", "room_view", 3},
      {"--fx-test", "meta", "fx_test", true},
      {"--near-table", "meta", "near_table", true},
      {"--boss-test", "meta", "boss_test", true},
      {"--god", "parent", "god", true},
      {"--dmg=2.5", "parent", "dmg_mult", 2.5},
      {"--dmg=0", "parent", "dmg_mult", 0.0},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so the size check below counts only the key written by this flag.
    p->setting_overrides = Json::object();
    p->overrides = Json::object();
    p->debug_meta = Json::object();
    apply({c.flag});
    const Json& j = std::string(c.where) == "setting" ? p->setting_overrides
                    : std::string(c.where) == "parent" ? p->overrides
                                                       : p->debug_meta;
    EXPECT_EQ(j.size(), 1u) << c.flag;
    // A missing key reads as null, which matches no wanted value.
    EXPECT_EQ(j.value(c.key, Json()), c.want) << c.flag;
  }
  // The overrides win over the saved values, and nothing of them reaches the file.
  apply({"--quality=0", "--god"});
  // The fallback 1 is also the saved value, so a 0 here can only come from the override.
  EXPECT_EQ(p->setting_int("quality", 1), 0);
  EXPECT_TRUE(p->par_bool("god", false));
  ASSERT_TRUE(p->save());
  Json saved = tree(core::Profile::slot_file_name(0));
  EXPECT_EQ(saved["settings"]["quality"], 1);
  EXPECT_EQ(saved["parent"]["god"], false);
  EXPECT_FALSE(saved.contains("debug_meta"));
}

TEST_F(TuningFlags, WeakSeedUiAndTheAutopilot) {
  apply({"--weak", "--seed=0", "--ui=map", "--fx-test", "--bot"});
  // Both fallbacks differ from the wanted values, so an override that was not set fails the check.
  EXPECT_DOUBLE_EQ(p->par_float("hp_mult", 1.0), 0.08);
  EXPECT_FALSE(p->par_bool("auto_revive", true));
  EXPECT_EQ(debug_seed, 0);
  EXPECT_EQ(debug_ui, "map");
  EXPECT_TRUE(bot_melee);
  EXPECT_TRUE(bot);
}

TEST_F(TuningFlags, LaterFlagsWinInCommandLineOrder) {
  // Each of the three settings comes twice with other flags between, and the second value replaces
  // the first even when it is smaller, as with quality 2 and then 0.
  apply({"--quality=2", "--dmg=3", "--seed=5", "--quality=0", "--dmg=0.5", "--seed=9"});
  EXPECT_EQ(p->setting_overrides["quality"], 0);
  EXPECT_EQ(p->overrides["dmg_mult"], 0.5);
  EXPECT_EQ(debug_seed, 9);
}

TEST_F(TuningFlags, WrongValuesGiveOneLineEachAndChangeNothing) {
  // Text that is no number, empty values, fractions where a whole number is needed, numbers out of
  // range and names in the wrong case. Unlike a whole quality out of range, none of these is
  // replaced by a nearby value.
  const std::vector<std::string> bad = {"--quality=abc", "--seed=", "--dmg=nan", "--dmg=-1", "--zoom=0",
                                        "--zoom=x",      "--room=r", "--ui=",    "--mtab=",  "--quality=1.5",
                                        "--zoom=1e308",  "--zoom=5", "--dmg=1e308", "--dmg=1001", "--seed=1e3",
                                        "--ui=nosuch",   "--ui=Map", "--mtab=zz", "--mtab=Story", "--room=-1",
                                        "--seed=1 2"};
  for (const std::string& flag : bad) {
    log.clear();
    apply({flag});
    EXPECT_EQ(log.tagged("flags").size(), 1u) << flag;
  }
  // The loop never resets these objects, so one look at the end covers the whole list.
  EXPECT_TRUE(p->setting_overrides.empty());
  EXPECT_TRUE(p->overrides.empty());
  EXPECT_TRUE(p->debug_meta.empty());
  EXPECT_EQ(debug_seed, -1);
  EXPECT_EQ(debug_ui, "");
}

TEST_F(TuningFlags, ValuesThatFallBackSayWhatIsUsed) {
  struct Case {
    std::string flag;
    const char* said;  // a piece of the one "[flags]" line
  };
  const Case cases[] = {
      {"--seed= 42", "read as 42"},
      {"--quality=7", "2 is used"},
      {"--quality=-1", "0 is used"},
      {"--seed=-7", "means no seed"},
      {"--room=3 ", "read as 3"},
      {"--zoom= 1.5", "read as 1.5"},
      {"--ui=nosuch", "none opens"},
      {"--mtab=zz", "opens on story"},
      {"--room=-2", "starts at the level's start"},
  };
  // Only the log is cleared between cases; the values pile up for the checks after the loop.
  for (const Case& c : cases) {
    log.clear();
    apply({c.flag});
    auto lines = log.tagged("flags");
    ASSERT_EQ(lines.size(), 1u) << c.flag;
    EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
  }
  EXPECT_EQ(debug_seed, -7) << "a negative seed keeps meaning none";
  EXPECT_EQ(p->setting_overrides["zoom"], 1.5) << "a number with spaces around it is still read";
  // The later --room=-2 was reported but did not replace the 3.
  EXPECT_EQ(p->debug_meta["room_view"], 3);
  EXPECT_FALSE(p->debug_meta.contains("mission_tab")) << "an unknown tab is not kept";
  EXPECT_EQ(debug_ui, "") << "nor an unknown screen";
  log.clear();
  // Zoom 4 and damage 1000 are still accepted, while 5 and 1001 are refused in the test above.
  apply({"--quality=2", "--seed=0", "--zoom=4", "--dmg=1000"});
  EXPECT_TRUE(log.tagged("flags").empty()) << "values in range say nothing";
}

TEST_F(TuningFlags, TestArtifactsFillTheFirstThreePlacesInOrder) {
  const size_t before = p->data["items"].size();
  apply({"--test-arts=totem_regen,iron_hide,death_cap,boots_swift"});
  ASSERT_EQ(p->data["items"].size(), before + 3);
  const char* want[] = {"totem_regen", "iron_hide", "death_cap"};
  for (int i = 0; i < 3; ++i) {
    std::string place = "art" + std::to_string(i + 1);
    Json it = p->equipped(place);
    EXPECT_EQ(it.value("id", ""), want[i]) << place;
    EXPECT_EQ(it.value("power", 0), 3);
    // The fallback is -1 because 0 is the wanted rarity; a missing field must not pass.
    EXPECT_EQ(it.value("rarity", -1), 0);
  }
  EXPECT_EQ(log.tagged("flags").size(), 1u);  // the fourth id is named as ignored
}

TEST_F(TuningFlags, TestItemsThatAreNoItemsOfTheirKindAreSkipped) {
  const int art2_before = worn("art2");
  const int melee_before = worn("melee");
  const size_t before = p->data["items"].size();
  // Three refusals for three reasons: an unknown id, a weapon given as an artifact, and a cake
  // given as a melee weapon. Only totem_regen becomes an item, so the item count grows by one and
  // three lines are logged.
  apply({"--test-arts=totem_regen,nothing_here,sword", "--test-melee=cake"});
  EXPECT_EQ(p->data["items"].size(), before + 1);
  EXPECT_EQ(p->equipped("art1").value("id", ""), "totem_regen");
  EXPECT_EQ(worn("art2"), art2_before);
  EXPECT_EQ(worn("melee"), melee_before);
  EXPECT_EQ(log.tagged("flags").size(), 3u);
}

TEST_F(TuningFlags, TestMeleeIsAUniquePowerTwentyWeaponWornAndKeptByTheNextSave) {
  apply({"--test-melee=diamond_sword"});
  Json it = p->equipped("melee");
  EXPECT_EQ(it.value("id", ""), "diamond_sword");
  EXPECT_EQ(it.value("power", 0), 20);
  EXPECT_EQ(it.value("rarity", 0), 2);
  // Not saved by the flag itself; the next save stores it.
  EXPECT_NE(tree(core::Profile::slot_file_name(0))["equip"]["melee"], it["uid"]);
  ASSERT_TRUE(p->save());
  EXPECT_EQ(tree(core::Profile::slot_file_name(0))["equip"]["melee"], it["uid"]);
}

TEST_F(TuningFlags, FreshStartsOverKeepsSettingsAndPinResetsParentOptionsAndSaves) {
  // Every value is moved away from its starting one, so that both a reset and a kept value can be
  // told apart.
  p->data["level"] = 9;
  p->data["emeralds"] = 500;
  p->data["settings"]["music"] = 0.1;
  p->data["parent"]["god"] = true;
  p->data["parent"]["lives"] = 9;
  const Json pin = p->data["parent"]["pin"];
  ASSERT_TRUE(p->save());
  apply({"--fresh"});
  // No save is called after the flag, and the file held level 9 before it, so a 1 here shows that
  // --fresh writes the file itself.
  Json saved = tree(core::Profile::slot_file_name(0));
  EXPECT_EQ(saved["level"], 1);
  EXPECT_EQ(saved["emeralds"], 0);
  EXPECT_EQ(saved["settings"]["music"], 0.1);
  EXPECT_EQ(saved["parent"]["god"], false);
  EXPECT_EQ(saved["parent"]["lives"], 5);
  EXPECT_EQ(saved["parent"]["pin"], pin);
  EXPECT_TRUE(p->check_pin(core::DEFAULT_PARENT_PIN));
}

TEST_F(TuningFlags, FlagsOfOtherReadersAreLeftAlone) {
  // The last two only resemble known flags: "--godmode" begins like "--god", and "--dmg" has no
  // value part. Neither may match, and neither is worth a warning.
  apply({"--shot=a.png", "--quick-camp", "--slot=2", "--models", "--godmode", "--dmg"});
  EXPECT_TRUE(p->setting_overrides.empty());
  EXPECT_TRUE(p->overrides.empty());
  EXPECT_TRUE(p->debug_meta.empty());
  EXPECT_TRUE(log.tagged("flags").empty());
}
