// Profile store: first start, slots and the slot file, saving and its failures, starting over.
#include <filesystem>

#include <gtest/gtest.h>

#include "profile_fixture.h"

namespace {

using profile_test::ProfileFixture;
using Json = nlohmann::json;

TEST_F(ProfileFixture, FirstStartMakesSlotZeroWithTheStarterKitAndSavesAtOnce) {
  // make() does not start the profile, which leaves time to connect the counter before the first
  // save happens.
  auto p = make();
  int changes = 0;
  p->changed.connect([&] { ++changes; });
  p->start();
  EXPECT_EQ(p->slot, 0);
  EXPECT_EQ(changes, 1);
  const Json& d = p->data;
  ASSERT_EQ(d["items"].size(), 4u);
  const char* ids[] = {"sword", "bow", "hunters_armor", "totem_regen"};
  const char* places[] = {"melee", "ranged", "armor", "art1"};
  // The two arrays run in step: item i gets uid i + 1 and is worn in places[i]. Four items use up
  // uids 1 to 4, which is why next_uid is 5 below.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(d["items"][i]["id"], ids[i]);
    EXPECT_EQ(d["items"][i]["uid"], i + 1);
    EXPECT_EQ(d["items"][i]["power"], 1);
    EXPECT_EQ(d["items"][i]["rarity"], 0);
    EXPECT_EQ(d["equip"][places[i]], i + 1);
  }
  EXPECT_EQ(d["equip"]["art2"], 0);
  EXPECT_EQ(d["next_uid"], 5);
  // The starter items are not announced as new.
  EXPECT_EQ(d["new_items"], 0);
  EXPECT_EQ(d["deep_best"], 0);
  EXPECT_EQ(d["unlocked"], Json::array({"brinemere"}));
  EXPECT_EQ(tree("profile_v1.json"), d) << "the file reads back as the same tree";
  EXPECT_FALSE(has("slot.txt")) << "only switch_slot writes the slot file";
}

TEST_F(ProfileFixture, SlotFileAndSlotFlagChooseTheSlot) {
  struct Row {
    const char* slot_txt;  // nullptr: no slot file
    std::vector<std::string> args;
    int slot;
  };
  // Numbers are clamped to 0..2 and text that is no number gives slot 0. A flag beats the slot
  // file, and of several --slot flags the first one counts: the last row gives 0 from the flag,
  // not 1 from the file or 2 from the second flag...
  const Row rows[] = {
      {nullptr, {}, 0},          {"2\n", {}, 2},           {" 1 ", {}, 1},
      {"abc", {}, 0},            {"7", {}, 2},             {"-3", {}, 0},
      {"1", {"--slot=2"}, 2},    {"2", {"--slot=0"}, 0},   {nullptr, {"--slot=9"}, 2},
      {nullptr, {"--slot=x"}, 0}, {"1", {"--other", "--slot=0", "--slot=2"}, 2},
  };
  for (const Row& r : rows) {
    std::filesystem::remove(path("slot.txt"));
    if (r.slot_txt) put("slot.txt", r.slot_txt);
    auto p = started(r.args);
    // The row's slot_txt may be null, which must not be streamed as a string, so a word stands in
    // for it.
    SCOPED_TRACE(r.slot_txt ? r.slot_txt : "(none)");
    EXPECT_EQ(p->slot, r.slot);
    EXPECT_TRUE(has(core::Profile::slot_file_name(r.slot)));
    if (r.slot_txt) EXPECT_EQ(text("slot.txt"), r.slot_txt) << "a flag never rewrites the slot file";
    else EXPECT_FALSE(has("slot.txt"));
  }
}

TEST_F(ProfileFixture, SlotFlagParsing) {
  using core::Profile;
  // No flag at all is kept apart from a flag that means slot 0, so that the slot file can still
  // decide.
  EXPECT_EQ(Profile::slot_flag({}), std::nullopt);
  EXPECT_EQ(Profile::slot_flag({"--slot=1"}), 1);
  EXPECT_EQ(Profile::slot_flag({"--slot=-1"}), 0);
  // The number is too large for any integer type, yet it still ends at the upper limit instead of
  // being taken for a wrong value.
  EXPECT_EQ(Profile::slot_flag({"--slot=99999999999999999999"}), 2);
  // Clears what the calls above may have logged, so that the single line counted below belongs to
  // "two".
  log.clear();
  EXPECT_EQ(Profile::slot_flag({"--slot=two"}), 0);
  EXPECT_EQ(log.tagged("profile").size(), 1u) << "a wrong flag value is reported";
}

TEST_F(ProfileFixture, OverrideSlotClampsAndKeepsTheSlotFile) {
  put("slot.txt", "0");
  auto p = started();
  p->override_slot(5);
  // 5 is clamped to the last slot, 2. The slot file still says 0, so the override does not outlast
  // this run.
  EXPECT_EQ(p->slot, 2);
  EXPECT_TRUE(has("profile_v1_s2.json"));
  EXPECT_EQ(text("slot.txt"), "0");
}

TEST_F(ProfileFixture, SwitchSlotSavesWritesTheSlotFileAndLoads) {
  auto p = started();
  p->data["name"] = "첫째";
  // The order inside matters: the current tree is saved under the old slot before the slot number
  // changes, or the new name would be lost or land in the wrong file.
  p->switch_slot(1);
  EXPECT_EQ(p->slot, 1);
  EXPECT_EQ(text("slot.txt"), "1");
  EXPECT_EQ(tree("profile_v1.json")["name"], "첫째") << "the old slot was saved first";
  EXPECT_EQ(p->name(), "라별");
  EXPECT_EQ(p->data["items"].size(), 4u);
  EXPECT_EQ(p->save_path(), path("profile_v1_s1.json"));
  EXPECT_TRUE(has("profile_v1_s1.json"));
  p->switch_slot(0);
  EXPECT_EQ(p->name(), "첫째");
  // A restart reads the slot file.
  p->switch_slot(2);
  auto again = started();
  EXPECT_EQ(again->slot, 2);
}

TEST_F(ProfileFixture, SlotSummaryFollowsTheLoadingChain) {
  // The profile is never started here: a summary reads the files directly and needs no loaded
  // slot.
  auto p = make();
  EXPECT_EQ(p->slot_summary(1), std::nullopt);
  put("profile_v1_s1.json", R"({"name":"하나","level":7.9,"skin":3})");
  auto s = p->slot_summary(1);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->name, "하나");
  EXPECT_EQ(s->level, 7);
  EXPECT_EQ(s->skin, 3);

  // Main, then .tmp, then .bak: the card shows what loading the slot would give.
  put("profile_v1_s2.json", "{broken");
  put("profile_v1_s2.json.bak", R"({"level":2})");
  put("profile_v1_s2.json.tmp", R"({"name":"tmp"})");
  s = p->slot_summary(2);
  ASSERT_TRUE(s);
  // The broken main is skipped and .tmp comes before .bak, so the level 2 record is not looked at
  // yet.
  EXPECT_EQ(s->name, "tmp");
  std::filesystem::remove(path("profile_v1_s2.json.tmp"));
  s = p->slot_summary(2);
  ASSERT_TRUE(s);
  // The backup has only a level, so the name shows as "?" and the skin as 0.
  EXPECT_EQ(s->name, "?");
  EXPECT_EQ(s->level, 2);
  EXPECT_EQ(s->skin, 0);
  EXPECT_EQ(text("profile_v1_s2.json"), "{broken") << "a summary changes nothing";
}

TEST_F(ProfileFixture, EverySaveKeepsThePreviousMainAsBackup) {
  auto p = started();
  p->data["name"] = "one";
  ASSERT_TRUE(p->save());
  p->data["name"] = "two";
  // The first save left "one" in main; this one moves it to .bak before "two" takes its place.
  ASSERT_TRUE(p->save());
  EXPECT_EQ(tree("profile_v1.json")["name"], "two");
  EXPECT_EQ(tree("profile_v1.json.bak")["name"], "one");
  EXPECT_FALSE(has("profile_v1.json.tmp"));
}

TEST_F(ProfileFixture, SavingKeepsUnknownKeysAndBrokenText) {
  put("profile_v1.json", R"({"name":"K","future_key":{"a":[1,2]},"items":[{"uid":1,"id":"sword"}]})");
  auto p = started();
  // A lone 0xff byte is not valid UTF-8, which the JSON library by default refuses to write by
  // throwing. The save must succeed all the same; what the text turns into is left open.
  p->data["name"] = std::string("bad \xff utf8");
  ASSERT_TRUE(p->save());
  Json t = tree("profile_v1.json");
  EXPECT_EQ(t["future_key"], (Json{{"a", {1, 2}}}));
  EXPECT_TRUE(t["name"].is_string());
}

// Each way a save can fail leaves the main file and the backup exactly as they were.
TEST_F(ProfileFixture, AFailedSaveKeepsTheOldFilesAndRaisesNothing) {
  struct Row {
    const char* label;
    std::function<void(core::ProfileConfig&, ProfileFixture&)> arrange;
  };
  const Row rows[] = {
      {"write fails", [](core::ProfileConfig& c, ProfileFixture&) {
         // The plain case: the writer says that it failed.
         c.write_file = [](const std::string&, const std::string&) { return false; };
       }},
      {"short write reported as success", [](core::ProfileConfig& c, ProfileFixture&) {
         // Half the text is written but true is returned, so the result alone is not enough: the
         // save has to compare what is really in the file.
         c.write_file = [](const std::string& path, const std::string& text) {
           return engine::files::write(path, text.substr(0, text.size() / 2));
         };
       }},
      {"tmp name taken by a folder", [](core::ProfileConfig&, ProfileFixture& f) {
         // A folder holds the name, so the file cannot be created there even though the writer
         // itself works.
         std::filesystem::create_directory(f.path("profile_v1.json.tmp"));
       }},
      {"disk full", [](core::ProfileConfig& c, ProfileFixture&) {
         // On Linux every write to /dev/full fails for lack of space, which gives a real device
         // error without filling a disk.
         c.write_file = [](const std::string&, const std::string& text) {
           return engine::files::write_synced("/dev/full", text);
         };
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    // The rows share one folder, so each starts by removing the files of the one before; the .tmp
    // may be a folder by now.
    for (const char* f : {"profile_v1.json", "profile_v1.json.bak"}) std::filesystem::remove(path(f));
    std::filesystem::remove_all(path("profile_v1.json.tmp"));
    {
      auto p = started();
      p->data["name"] = "old";
      ASSERT_TRUE(p->save());
      p->data["name"] = "older backup";  // not saved
    }
    // Replaces whatever backup the setup left with one that is easy to recognise, so any rotation
    // by the failing save would show.
    put("profile_v1.json.bak", R"({"name":"backup"})");
    const auto main_before = text("profile_v1.json");

    auto c = config();
    r.arrange(c, *this);
    auto p = make(c);
    // start() would itself load and save, so the tree is filled in by hand and the save below is
    // the first one with the broken writer.
    p->data = tree("profile_v1.json");
    p->data["name"] = "new";
    int changes = 0;
    p->changed.connect([&] { ++changes; });
    // Drops the lines of the setup, so the message checked at the end comes from the failed save.
    log.clear();
    EXPECT_FALSE(p->save());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(text("profile_v1.json"), main_before);
    EXPECT_EQ(tree("profile_v1.json.bak")["name"], "backup");
    EXPECT_FALSE(has("profile_v1.json.part"));
    auto lines = log.tagged("profile");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("failed"), std::string::npos) << lines.back();
  }
}

TEST_F(ProfileFixture, ResetAllKeepsParentAndSettingsOnly) {
  auto p = started();
  ASSERT_TRUE(p->set_pin("2580"));
  p->data["settings"]["music"] = 0.1;
  p->data["parent"]["god"] = true;
  p->data["visits"] = 4;
  p->data["gift_ready"] = true;
  p->data["deep_best"] = 12;
  p->data["shop_trader"] = Json{{"v", 4}};
  p->data["level"] = 9;
  p->data["name"] = "누구";
  p->reset_all();
  const Json& d = p->data;
  EXPECT_EQ(d["settings"]["music"], 0.1);
  EXPECT_EQ(d["parent"]["god"], true);
  // The PIN outlives the reset too, so starting over is no way round the parent's lock.
  EXPECT_TRUE(p->check_pin("2580"));
  // These keys are gone, not set to zero. deep_best is absent here as well, while a profile that
  // has just been started holds 0.
  for (const char* k : {"visits", "gift_ready", "deep_best", "shop_trader"}) EXPECT_FALSE(d.contains(k)) << k;
  EXPECT_EQ(d["level"], 1);
  EXPECT_EQ(d["name"], "라별");
  EXPECT_EQ(d["items"].size(), 4u);
  EXPECT_EQ(tree("profile_v1.json"), d);
  EXPECT_EQ(p->slot, 0);
}

TEST_F(ProfileFixture, LoadingCompletesAndCoercesTheStoredTree) {
  put("profile_v1.json", R"({"name":"S","level":3.9,"xp":10.5,"emeralds":-4,"skin":2.0,"difficulty":9,
      "unlocked":["bogmire"],"completed":{"nightspire":2},"settings":{"music":0.2},
      "items":[{"uid":1.0,"id":"sword","power":2.5,"rarity":1.0,"slots":[]}],"equip":{"melee":1.0}})");
  auto p = started();
  const Json& d = p->data;
  EXPECT_EQ(d["level"], 3);
  // The JSON library treats 3 and 3.0 as equal, so the value check alone would pass for a float;
  // the type has to be checked separately.
  EXPECT_TRUE(d["level"].is_number_integer());
  EXPECT_EQ(d["xp"], 10);
  EXPECT_EQ(d["emeralds"], 0);
  EXPECT_EQ(d["skin"], 2);
  EXPECT_EQ(d["difficulty"], 3);
  EXPECT_TRUE(d["equip"]["melee"].is_number_integer());
  EXPECT_TRUE(d["items"][0]["power"].is_number_integer());
  // The default brinemere is not merged into the stored list. fernhollow is added because
  // nightspire is among the completed missions.
  EXPECT_EQ(d["unlocked"], Json::array({"bogmire", "fernhollow"})) << "lists replace whole; the story's end opens the expansion";
  EXPECT_EQ(d["settings"]["music"], 0.2);
  EXPECT_EQ(d["settings"]["zoom"], 1.0) << "a missing setting keeps its default";
  EXPECT_EQ(tree("profile_v1.json")["unlocked"], d["unlocked"]) << "and it is saved";
  EXPECT_TRUE(p->lowreach_open());
}

TEST_F(ProfileFixture, LowreachOpensByCompletionOrUnlock) {
  auto p = started();
  EXPECT_FALSE(p->lowreach_open());
  p->data["unlocked"].push_back("fernhollow");
  EXPECT_TRUE(p->lowreach_open());
  p->data["unlocked"] = Json::array();
  // Difficulty 0 is a completion too: it is the key that counts, not a value above zero.
  p->data["completed"]["nightspire"] = 0;
  EXPECT_TRUE(p->lowreach_open());
  // A string where an object belongs must be read as nothing completed and must not throw. The
  // unlocked list is empty by now, so no other way in is left.
  p->data["completed"] = "broken by a caller";
  EXPECT_FALSE(p->lowreach_open());
}

}  // namespace
