// Settings, parent options with overrides and arena masks, and the hashed parent PIN.
#include <filesystem>

#include <gtest/gtest.h>

#include "profile_fixture.h"

namespace {

using profile_test::ProfileFixture;
using Json = nlohmann::json;

TEST_F(ProfileFixture, SettingsPreferOverridesThenSavedThenTheCallersDefault) {
  auto p = started();
  EXPECT_EQ(p->get_setting("music"), 0.6);
  EXPECT_EQ(p->get_setting("show_fps", false), false);
  EXPECT_TRUE(p->get_setting("nothing").is_null());
  // An override covers the saved 0.6 for reading only. The later save of quality must still write
  // 0.6, so overrides have to stay outside the data tree.
  p->setting_overrides["music"] = 0.0;
  EXPECT_EQ(p->setting_float("music", 1.0), 0.0);
  // The saved value 1 wins over the caller's 9, which counts only when neither an override nor a
  // saved value exists.
  EXPECT_EQ(p->setting_int("quality", 9), 1);
  EXPECT_EQ(p->setting_str("last_ip", ""), "");
  ASSERT_TRUE(p->set_setting("quality", 2));
  EXPECT_EQ(tree("profile_v1.json")["settings"]["quality"], 2);
  EXPECT_FALSE(tree("profile_v1.json")["settings"].contains("zzz"));
  EXPECT_EQ(tree("profile_v1.json")["settings"]["music"], 0.6) << "overrides are never saved";
  p->data["settings"] = 5;  // a caller broke the tree; reads still answer
  EXPECT_EQ(p->setting_bool("shake", true), true);
}

TEST_F(ProfileFixture, ParentOptionsUnderArenaMasksAndOverrides) {
  auto p = started();
  p->data["parent"]["god"] = true;
  p->data["parent"]["dmg_mult"] = 3.0;
  p->data["parent"]["lives"] = 9;
  struct Row {
    const char* mode;
    const char* key;
    bool override_it;
    Json def;
    Json expect;
  };
  // An empty mode masks nothing, boost masks god, and fair also masks dmg_mult but leaves lives
  // alone. A masked option gives the caller's default even when it is overridden: dmg_mult is 3
  // saved and 7 overridden, yet 1 under fair.
  const Row rows[] = {
      {"", "god", false, false, true},          {"boost", "god", false, false, false},
      {"fair", "god", false, false, false},     {"boost", "dmg_mult", false, 1.0, 3.0},
      {"fair", "dmg_mult", false, 1.0, 1.0},    {"fair", "lives", false, 5, 9},
      {"", "dmg_mult", true, 1.0, 7.0},         {"boost", "god", true, false, false},
      {"fair", "dmg_mult", true, 1.0, 1.0},     {"boost", "dmg_mult", true, 1.0, 7.0},
      {"", "missing_key", false, 0.5, 0.5},     {"fair", "magnet", false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.mode) + "/" + r.key + (r.override_it ? " overridden" : ""));
    p->pvp_mode = r.mode;
    // Mode and overrides are set afresh for each row, or an override from one row would leak into
    // the next.
    p->overrides = Json::object();
    // The key is compared as a std::string because two const char pointers would compare
    // addresses, not text.
    if (r.override_it) p->overrides[r.key] = r.key == std::string("god") ? Json(true) : Json(7.0);
    EXPECT_EQ(p->par(r.key, r.def), r.expect);
  }
  p->pvp_mode = "";
  p->overrides = Json::object();
  EXPECT_EQ(p->par_int("lives", 5), 9);
  EXPECT_EQ(p->par_float("xp_mult", 2.0), 1.0);
  ASSERT_TRUE(p->set_par("lives", 2));
  EXPECT_EQ(tree("profile_v1.json")["parent"]["lives"], 2);
}

TEST_F(ProfileFixture, AFreshProfileOpensWithTheDefaultPinKeptOnlyAsAHash) {
  auto p = started();
  EXPECT_TRUE(p->check_pin("7391"));
  EXPECT_FALSE(p->check_pin("0000"));
  EXPECT_FALSE(p->check_pin(""));
  const std::string stored = p->data["parent"]["pin"];
  EXPECT_TRUE(stored.starts_with("$argon2id$")) << stored;
  // The whole file is searched, not just the PIN field, so a clear copy kept anywhere else in the
  // tree would be found as well.
  EXPECT_EQ(text("profile_v1.json")->find("7391"), std::string::npos);
  EXPECT_FALSE(has("parent_pin.txt"));
}

TEST_F(ProfileFixture, TheDefaultPinIsASetting) {
  auto c = config();
  c.default_pin = "5555";
  auto p = make(c);
  p->start();
  EXPECT_TRUE(p->check_pin("5555"));
  EXPECT_FALSE(p->check_pin("7391"));
}

TEST_F(ProfileFixture, SetPinWritesOnlyHashesAndServesEverySlot) {
  auto p = started();
  // One PIN serves all slots, so it is stored in a file of its own next to the profiles. Both that
  // file and the profile are searched for the clear digits below.
  ASSERT_TRUE(p->set_pin("1234"));
  auto file = text("parent_pin.txt");
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->starts_with("$argon2id$"));
  EXPECT_EQ(file->find("1234"), std::string::npos);
  EXPECT_EQ(text("profile_v1.json")->find("1234"), std::string::npos);
  EXPECT_TRUE(p->check_pin("1234"));
  EXPECT_FALSE(p->check_pin("7391"));
  p->switch_slot(1);  // a fresh slot has the default in its own pin, but the file wins
  EXPECT_TRUE(p->check_pin("1234"));
  EXPECT_FALSE(p->check_pin("7391"));
}

TEST_F(ProfileFixture, PinFileRules) {
  struct Row {
    const char* file;  // nullptr: none
    const char* opens;
    const char* refused;
  };
  const Row rows[] = {
      {"4321\n", "4321", "7391"},      // an older clear PIN file still counts (then is hashed)
      {" 0042 ", "0042", "7391"},     // spaces around it do not count
      {"  abcd ", "7391", "abcd"},     // not digits: no pad could enter it, so the slot's pin counts
      {"라별이야", "7391", "라별이야"},  // four characters, but not digits
      {"12345", "7391", "12345"},      // five characters: the slot's pin counts
      {"", "7391", ""},                // empty: the slot's pin counts
  };
  // The profile file stays between rows, so later rows load the slot that the first one created.
  // Its own PIN remains the default throughout, because a PIN file never changes the slot's PIN.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    std::filesystem::remove(path("parent_pin.txt"));
    put("parent_pin.txt", r.file);
    auto p = started();
    EXPECT_TRUE(p->check_pin(r.opens));
    EXPECT_FALSE(p->check_pin(r.refused));
    auto after = text("parent_pin.txt");
    // Opening with something other than the default means that the file named a usable PIN. Just
    // those files are rewritten as a hash; the second start then proves that the stored hash reads
    // back to the same PIN.
    if (std::string(r.opens) != "7391") {
      EXPECT_TRUE(after->starts_with("$argon2id$")) << "a clear PIN is replaced by its hash at start";
      auto again = started();
      EXPECT_TRUE(again->check_pin(r.opens));
    } else {
      EXPECT_EQ(after, r.file) << "a file that names no PIN is left alone";
    }
  }
}

TEST_F(ProfileFixture, AClearPinInAnOlderSaveIsHashedOnLoad) {
  // The clear PIN is used once to make the hash, and the save during start then replaces the file,
  // so the digits are gone from disk without any action by the parent.
  put("profile_v1.json", R"({"name":"P","parent":{"pin":"2468"}})");
  auto p = started();
  EXPECT_TRUE(p->check_pin("2468"));
  EXPECT_FALSE(p->check_pin("7391"));
  EXPECT_EQ(text("profile_v1.json")->find("2468"), std::string::npos);
}

TEST_F(ProfileFixture, ADamagedHashNeverLocksTheParentOut) {
  put("parent_pin.txt", "$argon2id$v=19$m=8,t=1,p=1$broken");
  // The PIN file is tried first and the slot's own PIN second. Text that starts like a hash but
  // cannot be read as one must count as missing at both steps, or no PIN would ever match.
  put("profile_v1.json", R"({"name":"D","parent":{"pin":"$argon2id$v=19$also broken"}})");
  auto p = started();
  EXPECT_TRUE(p->check_pin("7391")) << "both damaged: the default PIN opens the menu";
  ASSERT_TRUE(p->set_pin("8642"));
  EXPECT_TRUE(p->check_pin("8642"));
}

TEST_F(ProfileFixture, SetPinThatCannotWriteTheFileChangesNothing) {
  auto p = started();
  // A folder of that name makes the write of the PIN file fail, also for a user whose rights would
  // get past a read-only file.
  std::filesystem::create_directory(path("parent_pin.txt"));
  // A full copy of the tree is kept, so any field changed before the failed write would show. The
  // file has to be written first and the profile touched only after that succeeds.
  const Json before = p->data;
  int changes = 0;
  p->changed.connect([&] { ++changes; });
  log.clear();
  EXPECT_FALSE(p->set_pin("1111"));
  EXPECT_EQ(p->data, before);
  // No signal means that nothing was saved either, so the old PIN holds in memory and on disk
  // alike.
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(p->check_pin("7391"));
  EXPECT_FALSE(p->check_pin("1111"));
  EXPECT_FALSE(log.tagged("profile").empty());
  EXPECT_FALSE(p->set_pin(""));
}

}  // namespace
