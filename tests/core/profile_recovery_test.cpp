// Loading a slot whose files are damaged in every way we know: which tree is loaded, and
// which files are left behind (main, .tmp, .bak, .corrupt).
#include <gtest/gtest.h>

#include "profile_fixture.h"

namespace {

using profile_test::ProfileFixture;
using Json = nlohmann::json;

// A small valid record. The name tells which file was loaded, level 4 sets it apart from a fresh
// profile at level 1, and next_uid 8 lies just past the one item's uid 7.
std::string good(const std::string& name, int level = 4) {
  return Json{{"version", 1},
              {"name", name},
              {"level", level},
              {"next_uid", 8},
              {"items", Json::array({Json{{"uid", 7}, {"id", "sword"}, {"power", 3}, {"rarity", 1}, {"slots", Json::array()}}})},
              {"equip", Json{{"melee", 7}}}}
      .dump();
}

// The ways a file can be, and what they hold.
enum Kind { MISSING, GOOD_A, GOOD_B, GOOD_C, EMPTY, EMPTY_RECORD, TRUNCATED, GARBAGE, LIST, HUGE, WRONG_TYPES };

std::string content(Kind k) {
  switch (k) {
    case GOOD_A: return good("A");
    case GOOD_B: return good("B");
    case GOOD_C: return good("C");
    case EMPTY: return "";
    case EMPTY_RECORD: return "{}";
    // Half of a valid record ends in the middle of the JSON, so it cannot be parsed.
    case TRUNCATED: { std::string g = good("T"); return g.substr(0, g.size() / 2); }
    // The length is given because the bytes contain a zero; without it the string would end after
    // two bytes instead of holding all 20.
    case GARBAGE: return std::string("\xff\xfe\x00\x01 not a profile \x80", 20);
    case LIST: return "[1, 2, 3]";
    // Well-formed JSON with a name: only its size, more than 9 MiB (9 << 20 = 9,437,184 pad
    // characters), gets it refused.
    case HUGE: return "{\"name\":\"H\",\"pad\":\"" + std::string(9 << 20, 'x') + "\"}";
    // This one parses and has a usable name, so it counts as a good file with bad values in it. It
    // is loaded and repaired key by key, not set aside as corrupt.
    case WRONG_TYPES:
      return R"({"name":"W","level":"ten","settings":3,"parent":{"lives":"many","god":true},)"
             R"("equip":{"melee":"sword"},"items":[{"uid":3,"id":"bow","power":2.7,"rarity":9},17,{"power":1}],)"
             R"("unlocked":["brinemere",5,"bogmire"],"visits":"x","gift_ready":1})";
    // MISSING has no content; the test skips writing the file, whereas EMPTY puts a file of zero
    // bytes in place.
    case MISSING: break;
  }
  return "";
}

struct Case {
  const char* label;
  Kind main, tmp, bak;
  const char* loaded;       // name of the loaded tree ("라별": a fresh profile)
  const char* bak_after;    // name in .bak afterwards, "" when none, "same" when left as it was
  bool corrupt_after;       // the damaged main's bytes kept in .corrupt
  int lines;                // "[profile]" lines: one for anything amiss, none for a clean load
};

// Files are tried in the order main, .tmp, .bak. A good main becomes the backup when the loaded
// tree is saved, hence "A" even over a damaged .bak. A damaged main goes to .corrupt instead and
// leaves the backup alone, hence "C" in the truncated row although B was loaded. With no main
// there is nothing to set aside, so .bak stays as it was.
const Case CASES[] = {
    {"first start", MISSING, MISSING, MISSING, "라별", "", false, 0},
    {"good main", GOOD_A, MISSING, MISSING, "A", "A", false, 0},
    {"good main wins over copies", GOOD_A, GOOD_B, GOOD_C, "A", "A", false, 0},
    {"good main replaces a damaged backup", GOOD_A, MISSING, TRUNCATED, "A", "A", false, 0},
    {"truncated main, good tmp: backup kept", TRUNCATED, GOOD_B, GOOD_C, "B", "C", true, 1},
    {"empty main, good backup", EMPTY, MISSING, GOOD_C, "C", "C", true, 1},
    {"empty record main, nothing else", EMPTY_RECORD, MISSING, MISSING, "라별", "", true, 1},
    {"garbage main, nothing else", GARBAGE, MISSING, MISSING, "라별", "", true, 1},
    {"list main, truncated tmp, good backup", LIST, TRUNCATED, GOOD_C, "C", "C", true, 1},
    {"huge main, good backup", HUGE, MISSING, GOOD_C, "C", "C", true, 1},
    {"no main, good tmp", MISSING, GOOD_B, MISSING, "B", "", false, 1},
    {"no main, damaged tmp, good backup", MISSING, TRUNCATED, GOOD_C, "C", "C", false, 1},
    {"no main, damaged copies", MISSING, EMPTY, EMPTY_RECORD, "라별", "same", false, 1},
    {"everything truncated", TRUNCATED, TRUNCATED, TRUNCATED, "라별", "same", true, 1},
    {"wrong types keep their defaults", WRONG_TYPES, MISSING, MISSING, "W", "W", false, 1},
};

// GoogleTest finds this through the type's namespace and prints the label in place of the raw
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class ProfileRecovery : public ProfileFixture, public ::testing::WithParamInterface<Case> {};

// Puts the three files of the row in place, starts a profile, then checks the tree in memory, the
// files on disk and the log, in that order.
TEST_P(ProfileRecovery, LoadsWhatCanBeKeptAndLeavesTheRightFiles) {
  const Case& c = GetParam();
  const std::string main = "profile_v1.json";
  if (c.main != MISSING) put(main, content(c.main));
  if (c.tmp != MISSING) put(main + ".tmp", content(c.tmp));
  if (c.bak != MISSING) put(main + ".bak", content(c.bak));

  auto p = started();

  // The loaded tree.
  EXPECT_EQ(p->name(), c.loaded);
  // The name of a fresh profile doubles as the sign that none of the files could be used.
  bool fresh = std::string(c.loaded) == "라별";
  // WRONG_TYPES is left out because its level falls back to 1 and its item has uid 3; a test of
  // its own below checks those values.
  if (!fresh && c.main != WRONG_TYPES) {
    EXPECT_EQ(p->level(), 4);
    ASSERT_EQ(p->data["items"].size(), 1u);
    EXPECT_EQ(p->data["items"][0]["uid"], 7);
  }
  if (fresh) {
    EXPECT_EQ(p->data["items"].size(), 4u) << "a fresh slot gets the starter items";
    EXPECT_EQ(p->data["new_items"], 0);
  }
  // None of the test records holds deep_best or usable settings, so these values must come from
  // the defaults, whichever file was loaded.
  EXPECT_EQ(p->data["deep_best"], 0);
  EXPECT_TRUE(p->data["settings"].is_object());
  EXPECT_EQ(p->data["settings"]["zoom"], 1.0);

  // The files left behind: main holds the loaded tree, no scratch files remain.
  EXPECT_EQ(tree(main).value("name", ""), c.loaded);
  // This holds even when the tree came from .tmp: after the save its content lives in main.
  EXPECT_FALSE(has(main + ".tmp"));
  EXPECT_FALSE(has(main + ".part"));
  std::string bak_after = c.bak_after;
  if (bak_after.empty()) {
    EXPECT_FALSE(has(main + ".bak"));
  } else if (bak_after == "same") {
    // Compared as bytes, since a backup marked "same" is damaged and has no name to read.
    EXPECT_EQ(text(main + ".bak"), content(c.bak));
  } else {
    EXPECT_EQ(tree(main + ".bak").value("name", ""), bak_after);
  }
  if (c.corrupt_after) {
    EXPECT_EQ(text(main + ".corrupt"), content(c.main)) << "the damaged bytes are kept whole";
  } else {
    EXPECT_FALSE(has(main + ".corrupt"));
  }

  // Damage is reported in one line; a clean load says nothing.
  auto lines = log.tagged("profile");
  EXPECT_EQ(static_cast<int>(lines.size()), c.lines) << ::testing::PrintToString(lines);
}

// Test names may hold only letters, digits and underscores, so every other character becomes an
// underscore. Labels must still differ from each other after that.
INSTANTIATE_TEST_SUITE_P(DamagedFiles, ProfileRecovery, ::testing::ValuesIn(CASES),
                         [](const auto& info) {
                           std::string n = info.param.label;
                           for (char& ch : n)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST_F(ProfileFixture, WrongTypesFallBackKeyByKeyAndAreNamed) {
  put("profile_v1.json", content(WRONG_TYPES));
  auto p = started();
  const Json& d = p->data;
  EXPECT_EQ(d["level"], 1) << "a string level keeps the default";
  EXPECT_EQ(d["settings"]["music"], 0.6) << "a number where the settings belong keeps them all";
  EXPECT_EQ(d["parent"]["lives"], 5);
  EXPECT_EQ(d["parent"]["god"], true) << "good neighbours of a bad value are kept";
  EXPECT_EQ(d["equip"]["melee"], 0);
  // Of the three entries only the bow is kept: 17 is no object and the last one has no id.
  ASSERT_EQ(d["items"].size(), 1u) << "records that are no items are dropped";
  EXPECT_EQ(d["items"][0]["power"], 2);
  EXPECT_EQ(d["items"][0]["rarity"], 2) << "rarity is clamped to 0..2";
  EXPECT_EQ(d["unlocked"], Json::array({"brinemere", "bogmire"}));
  // visits and gift_ready have no default to fall back to, so a value of the wrong type removes
  // the key.
  EXPECT_FALSE(d.contains("visits"));
  EXPECT_FALSE(d.contains("gift_ready"));
  auto lines = log.tagged("profile");
  // However many values are bad, they share one line, with nested keys given by their dotted path.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("settings"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("parent.lives"), std::string::npos) << lines[0];
}

TEST_F(ProfileFixture, ItemUidsStayUniqueAndAheadOfNextUid) {
  put("profile_v1.json", R"({"name":"U","next_uid":2,"items":[
      {"uid":5,"id":"sword"},{"uid":5,"id":"bow"},{"id":"axe"},{"uid":-3,"id":"katana"}]})");
  auto p = started();
  std::set<int> uids;
  for (const auto& it : p->data["items"]) uids.insert(it["uid"].get<int>());
  // All four items survive: one keeps uid 5, while its duplicate, the axe without a uid and the
  // katana with -3 get numbers of their own.
  EXPECT_EQ(uids.size(), 4u);
  EXPECT_TRUE(uids.count(5));
  int next = p->data["next_uid"];
  // The set is sorted, so its last element is the largest uid. The stored next_uid of 2 has to be
  // lifted past it, or new items would collide with old ones.
  EXPECT_GT(next, *uids.rbegin());
}

TEST_F(ProfileFixture, EnchantSlotsKeepPickAndTierTogether) {
  put("profile_v1.json", R"({"name":"E","items":[{"uid":1,"id":"sword","power":2,"rarity":0,"slots":[
      {"opts":["sharpness","smite"],"pick":1,"tier":2.0},
      {"opts":["sharpness","smite"],"pick":5,"tier":1},
      {"opts":["sharpness",3],"pick":-1,"tier":2},
      {"opts":["sharpness","smite"],"pick":0,"tier":7}, "junk"]}]})");
  auto p = started();
  const Json& slots = p->data["items"][0]["slots"];
  // Five entries were stored; the string "junk" is dropped and the four objects stay in order.
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[0], (Json{{"opts", {"sharpness", "smite"}}, {"pick", 1}, {"tier", 2}}));
  EXPECT_EQ(slots[1]["pick"], -1) << "a pick past the options is no pick";
  EXPECT_EQ(slots[1]["tier"], 0);
  EXPECT_EQ(slots[2]["opts"], Json::array({"sharpness"}));
  // The stored tier 2 has no pick to belong to, so it is reset. The slot above loses its tier the
  // same way once its pick of 5 is rejected.
  EXPECT_EQ(slots[2]["tier"], 0);
  // Tiers are clamped to the top tier, so 7 becomes 3 and the valid pick is kept.
  EXPECT_EQ(slots[3]["tier"], 3);
}

TEST_F(ProfileFixture, AnEarlierCorruptFileIsReplacedByTheNewestAndSaidSo) {
  put("profile_v1.json.corrupt", "old damage");
  put("profile_v1.json", "new damage");
  auto p = started();
  EXPECT_EQ(text("profile_v1.json.corrupt"), "new damage");
  auto lines = log.tagged("profile");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("earlier"), std::string::npos) << lines[0];
}

TEST_F(ProfileFixture, MissingDataFolderPlaysFreshAndSaysSo) {
  put("blocker", "a file where the folder should be");
  auto c = config();
  // An empty data_dir makes the profile use the environment variable instead. Its path runs
  // through a regular file, so no folder can be created there.
  c.data_dir = "";
  ::setenv("BORAMOE_DATA_DIR", (path("blocker") + "/sub").c_str(), 1);
  auto p = make(c);
  int changes = 0;
  p->changed.connect([&] { ++changes; });
  p->start();
  ::unsetenv("BORAMOE_DATA_DIR");
  EXPECT_EQ(p->name(), "라별");
  EXPECT_EQ(p->data["items"].size(), 4u);
  // Nothing could be saved, so changed is not raised, though the profile is playable.
  EXPECT_EQ(changes, 0);
  auto lines = log.tagged("profile");
  EXPECT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("no data folder"), std::string::npos) << lines[0];
}

}  // namespace

namespace {

// A reader for which the main profile file will not open `fails` times (-1: never opens).
core::profile_files::ReadFn flaky_main(std::shared_ptr<int> fails) {
  // The counter is held by shared_ptr because the reader is stored as a copyable function: copies
  // then count down together instead of each from its own start.
  return [fails](const std::string& path) -> std::optional<std::string> {
    // The match is on the end of the path, so the .tmp and .bak files, whose names go on after it,
    // are read normally.
    if (path.ends_with("profile_v1.json") && *fails != 0) {
      // Only positive counts run down; -1 stays as it is and so fails for good.
      if (*fails > 0) --*fails;
      return std::nullopt;
    }
    return engine::files::read(path);
  };
}

TEST_F(ProfileFixture, AMainFileThatFailsToOpenOnceIsReadOnTheSecondTry) {
  put("profile_v1.json", good("A"));
  put("profile_v1.json.bak", good("C"));
  auto c = config();
  c.read_file = flaky_main(std::make_shared<int>(1));
  auto p = make(c);
  p->start();
  EXPECT_EQ(p->name(), "A");
  EXPECT_FALSE(has("profile_v1.json.corrupt"));
  EXPECT_TRUE(log.tagged("profile").empty());
}

TEST_F(ProfileFixture, AMainFileThatWillNotOpenIsNotCalledCorruptWhileACopyReads) {
  put("profile_v1.json", good("A"));
  put("profile_v1.json.bak", good("C"));
  auto c = config();
  c.read_file = flaky_main(std::make_shared<int>(-1));
  auto p = make(c);
  p->start();
  EXPECT_EQ(p->name(), "C");
  // Failing to open says nothing about the content, so with a readable copy at hand the main file
  // is not set aside as damaged.
  EXPECT_FALSE(has("profile_v1.json.corrupt"));
  EXPECT_EQ(tree("profile_v1.json.bak")["name"], "C") << "an unreadable main never becomes the backup";
  EXPECT_EQ(tree("profile_v1.json")["name"], "C");
}

TEST_F(ProfileFixture, AMainFileThatWillNotOpenAndHasNoCopyIsKeptAside) {
  put("profile_v1.json", good("A"));
  auto c = config();
  c.read_file = flaky_main(std::make_shared<int>(-1));
  auto p = make(c);
  p->start();
  EXPECT_EQ(p->name(), "라별");
  // The injected reader never hands out these bytes, so they must be kept from the file itself and
  // not from what was read.
  EXPECT_EQ(text("profile_v1.json.corrupt"), good("A")) << "its bytes are not lost";
}

TEST_F(ProfileFixture, AMainDamagedAfterLoadingNeverReplacesTheBackup) {
  put("profile_v1.json", good("A"));
  auto p = started();  // .bak now holds A
  put("profile_v1.json", "{\"name\": \"half");
  p->data["name"] = "new";
  // save() looks at the main file on disk again before making it the backup. The half record fails
  // that check and goes to .corrupt, so A stays in .bak.
  ASSERT_TRUE(p->save());
  EXPECT_EQ(tree("profile_v1.json")["name"], "new");
  EXPECT_EQ(tree("profile_v1.json.bak")["name"], "A");
  EXPECT_EQ(text("profile_v1.json.corrupt"), "{\"name\": \"half");
}

}  // namespace
