// Data folders damaged in the ways a real device can damage them: files nested without end,
// near the size limit, counters at their top, FIFOs, devices and folders where files belong,
// odd PIN and slot files, a full disk. Each must start, load what can be kept, keep the rest
// on disk and say so in one line.
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "core/profile/profile_files.h"
#include "profile_fixture.h"

namespace {

namespace fs = std::filesystem;
using profile_test::ProfileFixture;
using Json = nlohmann::json;

const std::string MAIN = "profile_v1.json";

// A tree the loader accepts without a word: the worn uid 7 exists and next_uid 8 lies above it.
// Cases built on it can therefore blame any printed line on the damage they add, and the name
// tells which file was loaded.
std::string good(const std::string& name) {
  return Json{{"name", name}, {"level", 3}, {"next_uid", 8},
              {"items", Json::array({Json{{"uid", 7}, {"id", "sword"}, {"power", 3}}})}, {"equip", {{"melee", 7}}}}
      .dump();
}

// The enclosing object is a level too, so nested(64) is 65 levels deep and just past the limit of
// 64, while nested(60) is 61 deep and is kept.
std::string nested(int depth) {
  return R"({"name":"deep","deep":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// One row of the damage table. The arrange step runs on an empty data folder before the profile
// starts, and check runs after the start has loaded, repaired and saved, so it sees the files as
// the game leaves them.
struct Case {
  const char* label;
  std::function<void(ProfileFixture&)> arrange;
  const char* loaded;  // name of the loaded tree; "라별" is a fresh one
  const char* said;    // a piece of the one "[profile]" line; "" when nothing is said
  std::function<void(ProfileFixture&, core::Profile&)> check;  // what stays on disk
};

// Opening a FIFO for reading normally waits for a writer, and none ever comes here. A loader that
// opens the file before asking what kind it is would block the test.
void fifo(ProfileFixture& f, const std::string& name) { ASSERT_EQ(::mkfifo(f.path(name).c_str(), 0644), 0); }

// The damaged main is kept whole as .corrupt and the loaded tree is the new main.
std::function<void(ProfileFixture&, core::Profile&)> main_set_aside(const std::string& bytes) {
  // The bytes are captured by value because the returned function is stored in the table and
  // called long after the argument is gone. Comparing the whole text shows that the damaged file
  // was moved as it was, not written again.
  return [bytes](ProfileFixture& f, core::Profile& p) {
    EXPECT_EQ(f.text(MAIN + ".corrupt"), bytes);
    EXPECT_EQ(f.tree(MAIN)["name"], p.name());
  };
}

// The table is built before the tests run, but its functions are called later, one case to a
// fixture, so each gets its own folder. The expected name shows which source won: B comes from the
// backup, T from the .tmp file and the Korean name from a fresh profile.
const Case CASES[] = {
    {"nested just past the limit", [](ProfileFixture& f) {
       f.put(MAIN, nested(64));
       f.put(MAIN + ".bak", good("B"));
     }, "B", "nested deeper than 64", main_set_aside(nested(64))},
    {"nested 3000 deep", [](ProfileFixture& f) { f.put(MAIN, nested(3000)); }, "라별", "nested deeper",
     main_set_aside(nested(3000))},
    {"nested 100000 deep", [](ProfileFixture& f) {
       f.put(MAIN, nested(100000));
       f.put(MAIN + ".bak", good("B"));
     }, "B", "nested deeper", main_set_aside(nested(100000))},
    {"nested within the limit is kept", [](ProfileFixture& f) { f.put(MAIN, nested(60)); }, "deep", "",
     [](ProfileFixture& f, core::Profile& p) {
       EXPECT_EQ(p.data["deep"], Json::parse(std::string(60, '[') + std::string(60, ']')));
       EXPECT_EQ(f.tree(MAIN)["deep"], p.data["deep"]) << "saved back whole";
       EXPECT_FALSE(f.has(MAIN + ".corrupt"));
     }},
    {"near the size limit in small pieces", [](ProfileFixture& f) {
       // Compact, this fits; written with one tab a level it would be three times the limit.
       std::string pad;
       // Each piece after the first adds four characters, so the 700,000 pieces take 2,799,999
       // characters. Many tiny arrays are the worst case for indentation, since each would gain
       // lines and tabs of its own.
       for (int i = 0; i < 700'000; ++i) pad += i ? ",[1]" : "[1]";
       f.put(MAIN, R"({"name":"big","pad":[)" + pad + "]}");
     }, "big", "",
     [](ProfileFixture& f, core::Profile& p) {
       EXPECT_LE(engine::files::size(f.path(MAIN)), core::profile_files::MAX_PROFILE_BYTES);
       EXPECT_EQ(f.tree(MAIN)["pad"].size(), 700'000u);
       // Loading a large file is not enough: the tree must also survive a change, a save and a
       // second load, or the player would be stuck with a profile that can no longer be stored.
       p.add_item(p.make_item("bow", 2, 0));
       EXPECT_TRUE(p.save()) << "one more item still saves";
       auto again = f.started();
       EXPECT_EQ(again->name(), "big") << "and loads";
     }},
    {"counters at their top", [](ProfileFixture& f) {
       // The next uid cannot be raised any further and the item just below it is taken as well, so
       // plain counting would overflow or give out a uid twice. The item with uid 1 makes the
       // search for a free number skip one at the low end too.
       f.put(MAIN, R"({"name":"max","next_uid":2147483647,"visits":9223372036854775807,"new_items":2147483647,)"
                   R"("bonus_points":1e300,"items":[{"uid":2147483646,"id":"sword"},{"uid":1,"id":"bow"}]})");
     }, "max", "visits (9223372036854775807 out of range, now 2147483647)",
     [](ProfileFixture& f, core::Profile& p) {
       Json a = p.add_item(p.make_item("axe", 2, 0));
       Json b = p.add_item(p.make_item("katana", 2, 0));
       std::set<int> uids;
       for (const Json& it : p.data["items"]) uids.insert(it["uid"].get<int>());
       EXPECT_EQ(uids.size(), 4u) << "uids stay unique past the end of counting";
       // With counting used up, the lowest free uid is taken: 1 belongs to the bow, so the axe
       // gets 2 and the katana 3.
       EXPECT_EQ(a["uid"], 2);
       EXPECT_EQ(b["uid"], 3);
       EXPECT_EQ(p.data["next_uid"], INT_MAX);
       // Two items were added to a counter already at the top; it stays there instead of wrapping
       // round to a negative number.
       EXPECT_EQ(p.data["new_items"], INT_MAX);
       EXPECT_EQ(p.data["visits"], INT_MAX) << "what the shops can read";
       EXPECT_EQ(p.data["bonus_points"], INT_MAX);
       ASSERT_TRUE(p.save());
       EXPECT_EQ(f.started()->data["items"].size(), 4u);
     }},
    {"a fresh slot whose next uid is at the top", [](ProfileFixture& f) {
       // This file has no items, so the load has to add the four starter items while next_uid is
       // already out of range. The value is first cut to the int maximum, and the starters must
       // still get four different uids.
       f.put(MAIN, R"({"name":"top","next_uid":1e300})");
     }, "top", "next_uid (1e+300 out of range, now 2147483647)",
     [](ProfileFixture& f, core::Profile& p) {
       std::set<int> uids;
       for (const Json& it : p.data["items"]) uids.insert(it["uid"].get<int>());
       EXPECT_EQ(uids.size(), 4u) << "the starter items get uids of their own";
       // A place holding 0 is empty. The starter weapon must be worn under the uid it was really
       // given, or the equip table would point at nothing.
       EXPECT_NE(p.data["equip"]["melee"], 0);
       auto again = f.started();
       EXPECT_EQ(again->data["equip"], p.data["equip"]) << "and keep their places after a reload";
     }},
    {"a FIFO as the main file", [](ProfileFixture& f) {
       // The FIFO is moved aside by name without being read, and the backup then supplies the
       // tree.
       fifo(f, MAIN);
       f.put(MAIN + ".bak", good("B"));
     }, "B", "is a FIFO",
     [](ProfileFixture& f, core::Profile&) {
       EXPECT_TRUE(fs::is_fifo(f.path(MAIN + ".corrupt")));
       EXPECT_EQ(f.tree(MAIN)["name"], "B");
     }},
    {"a link to /dev/zero as the main file", [](ProfileFixture& f) {
       // Reading this link to its end would never finish, so the kind of the target has to be
       // checked before any byte is read.
       fs::create_symlink("/dev/zero", f.path(MAIN));
     }, "라별", "is a device",
     [](ProfileFixture& f, core::Profile&) {
       // The link itself is set aside, not what it points to. The next check uses symlink_status,
       // which does not follow links, so it passes only if a real file has taken the link's place
       // and the save did not write through to the device.
       EXPECT_TRUE(fs::is_symlink(f.path(MAIN + ".corrupt")));
       EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.path(MAIN))));
     }},
    {"a folder as the main file", [](ProfileFixture& f) {
       // There is no backup here, so the .tmp file is the next source. The folder must also be
       // moved away, since a file cannot be renamed over a folder.
       fs::create_directory(f.path(MAIN));
       f.put(MAIN + ".tmp", good("T"));
     }, "T", "is a folder",
     [](ProfileFixture& f, core::Profile&) {
       EXPECT_TRUE(fs::is_directory(f.path(MAIN + ".corrupt")));
       EXPECT_EQ(f.tree(MAIN)["name"], "T");
     }},
    {"a FIFO as the backup", [](ProfileFixture& f) {
       f.put(MAIN, good("A"));
       // The main file loads, so the broken backup is no reason for a message. The save during
       // start then replaces the FIFO with a good backup.
       fifo(f, MAIN + ".bak");
     }, "A", "",
     [](ProfileFixture& f, core::Profile&) { EXPECT_EQ(f.tree(MAIN + ".bak")["name"], "A"); }},
    {"only a .tmp", [](ProfileFixture& f) { f.put(MAIN + ".tmp", good("T")); }, "T", "loaded profile_v1.json.tmp",
     [](ProfileFixture& f, core::Profile& p) {
       EXPECT_EQ(f.tree(MAIN)["name"], "T");
       // The slot card is read separately from the loaded profile, so it is checked too; it shows
       // the name only if the recovered tree can be found for slot 0.
       auto card = p.slot_summary(0);
       ASSERT_TRUE(card);
       EXPECT_EQ(card->name, "T");
     }},
    {"a clear PIN file that is not digits", [](ProfileFixture& f) {
       f.put(MAIN, good("A"));
       f.put("parent_pin.txt", "ab c");
     }, "A", "parent_pin.txt holds neither",
     [](ProfileFixture& f, core::Profile& p) {
       // The tree named A has no parent section, so its slot gets the default PIN on load. That is
       // the PIN which must open the menu when the file is of no use.
       EXPECT_TRUE(p.check_pin(core::DEFAULT_PARENT_PIN)) << "the slot's own PIN decides";
       EXPECT_FALSE(p.check_pin("ab c"));
       EXPECT_EQ(f.text("parent_pin.txt"), "ab c") << "left for the parent to see";
     }},
    {"a FIFO as the PIN file", [](ProfileFixture& f) { fifo(f, "parent_pin.txt"); }, "라별", "parent_pin.txt is a FIFO",
     [](ProfileFixture&, core::Profile& p) { EXPECT_TRUE(p.check_pin(core::DEFAULT_PARENT_PIN)); }},
    {"a FIFO as the slot file", [](ProfileFixture& f) { fifo(f, "slot.txt"); }, "라별", "slot.txt is a FIFO",
     [](ProfileFixture& f, core::Profile& p) {
       EXPECT_EQ(p.slot, 0);
       EXPECT_TRUE(f.has(MAIN));
     }},
    {"a slot file of words", [](ProfileFixture& f) { f.put("slot.txt", "two"); }, "라별", "slot.txt holds no slot number",
     [](ProfileFixture&, core::Profile& p) { EXPECT_EQ(p.slot, 0); }},
    {"a slot file past the slots", [](ProfileFixture& f) { f.put("slot.txt", "99"); }, "라별",
     "slot.txt holds 99, not a slot 0..2; slot 2 is used",
     [](ProfileFixture& f, core::Profile& p) {
       // A number out of range goes to the nearest slot: 99 gives 2, and -1 in the next case gives
       // 0. The file itself keeps its text.
       EXPECT_EQ(p.slot, 2);
       EXPECT_EQ(f.text("slot.txt"), "99") << "only choosing a slot rewrites the file";
     }},
    {"a slot file below the slots", [](ProfileFixture& f) { f.put("slot.txt", "-1"); }, "라별",
     "slot.txt holds -1, not a slot 0..2; slot 0 is used", [](ProfileFixture&, core::Profile& p) { EXPECT_EQ(p.slot, 0); }},
    {"an empty slot file", [](ProfileFixture& f) { f.put("slot.txt", ""); }, "라별", "slot.txt is empty; slot 0 is used",
     [](ProfileFixture&, core::Profile& p) { EXPECT_EQ(p.slot, 0); }},
    {"a slot file with a line end", [](ProfileFixture& f) { f.put("slot.txt", "2\n"); }, "라별",
     "slot.txt holds white space around its number; slot 2 is used",
     [](ProfileFixture&, core::Profile& p) { EXPECT_EQ(p.slot, 2); }},
    {"a clear PIN file with a line end", [](ProfileFixture& f) {
       f.put(MAIN, good("A"));
       f.put("parent_pin.txt", "1234\n");
     }, "A", "parent_pin.txt held the PIN in the clear; it now holds its hash",
     [](ProfileFixture& f, core::Profile& p) {
       // The line end is not part of the PIN: 1234 opens the menu, and by then the file holds only
       // the hash.
       EXPECT_TRUE(p.check_pin("1234"));
       EXPECT_TRUE(f.text("parent_pin.txt")->starts_with("$argon2id$"));
     }},
    {"numbers past the int range", [](ProfileFixture& f) {
       // Six fields are out of range in different forms: exponents, an integer with too many
       // digits for 64 bits, which the parser turns into a double, and a negative number.
       // Converting such doubles straight to int would be undefined behaviour, so they must be
       // compared with the limits first.
       f.put(MAIN, R"({"name":"H","emeralds":1e308,"level":1e20,"deep_best":1e300,"xp":99999999999999999999999,)"
                   R"("visits":-1e300,"new_items":3e9,"items":[{"uid":1,"id":"sword"}]})");
     }, "H", "6 stored values were wrong",
     [](ProfileFixture& f, core::Profile& p) {
       // Values too large become the int maximum, while the negative visits below becomes 0, the
       // lower end of its range.
       for (const char* k : {"emeralds", "level", "deep_best", "xp", "new_items"}) EXPECT_EQ(p.data[k], INT_MAX) << k;
       EXPECT_EQ(p.data["visits"], 0);
       // Index 0 is valid here because the test body has already asserted exactly one line before
       // it calls check.
       const std::string line = f.log.tagged("profile")[0];
       for (const char* k : {"emeralds (1e+308 out of range, now 2147483647)", "level (1e+20", "deep_best (1e+300",
                             "xp (9.999999999999999e+22 out of range, now 2147483647)", "visits (-1e+300 out of range, now 0)", "new_items (3000000000"})
         EXPECT_NE(line.find(k), std::string::npos) << k << " in " << line;
       EXPECT_EQ(f.tree(MAIN)["emeralds"], INT_MAX) << "and saved so";
     }},
    {"a name of millions of characters", [](ProfileFixture& f) {
       // The length is counted in characters, not bytes: two Korean letters and 3,000,000 others
       // make 3,000,002, though the Korean letters take three bytes each. The cut to 10 keeps both
       // and eight of the letter a, and never splits a letter.
       f.put(MAIN, Json{{"name", "라별" + std::string(3'000'000, 'a')}, {"level", 4}}.dump());
     }, "라별aaaaaaaa", "name (3000002 characters, cut to 10)",
     [](ProfileFixture& f, core::Profile& p) {
       EXPECT_EQ(p.data["level"], 4) << "the rest of the profile is kept";
       EXPECT_EQ(f.tree(MAIN)["name"], "라별aaaaaaaa");
       ASSERT_TRUE(p.slot_summary(0));
       EXPECT_EQ(p.slot_summary(0)->name, "라별aaaaaaaa");
     }},
};

// Googletest finds this overload through the namespace of Case, so it has to stay beside the type.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class DamagedDataFolder : public ProfileFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(DamagedDataFolder, StartsLoadsWhatCanBeKeptAndSaysSoOnce) {
  const Case& c = GetParam();
  // The damage has to be in place before the profile starts, since start is what reads and repairs
  // the folder. An assertion that fails inside arrange ends only that function.
  c.arrange(*this);
  auto p = started();  // a FIFO read the old way would hang here
  EXPECT_EQ(p->name(), c.loaded);
  auto lines = log.tagged("profile");
  // An empty text means that silence is expected. Otherwise there must be exactly one line, so
  // several repairs in one file have to be gathered into a single message.
  if (*c.said) {
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
  } else {
    EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
  }
  // Whatever the damage was, start must not leave a .part file beside the main file.
  EXPECT_FALSE(has(MAIN + ".part"));
  c.check(*this, *p);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedDataFolder, ::testing::ValuesIn(CASES), [](const auto& info) {
  std::string n = info.param.label;
  // Googletest allows only letters, digits and underscores in these names, so "only a .tmp"
  // becomes "only_a__tmp". Names must be unique, so two labels may not differ in punctuation
  // alone.
  for (char& ch : n)
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// A full disk: the game still starts on what it loaded and the files on disk stay as they were.
TEST_F(ProfileFixture, AFullDiskStartsOnTheLoadedTreeAndKeepsTheFiles) {
  put(MAIN, good("A"));
  put(MAIN + ".bak", good("B"));
  auto c = config();
  // The replacement ignores the path it is given and writes to /dev/full, where Linux answers each
  // write with "no space left". The real error path of the synced write runs without filling a
  // disk.
  c.write_file = [](const std::string&, const std::string& text) {
    return engine::files::write_synced("/dev/full", text);
  };
  auto p = make(c);
  p->start();
  EXPECT_EQ(p->name(), "A");
  // Both files are compared byte for byte: a save that moved the main file to the backup before
  // its new text was written would lose B here.
  EXPECT_EQ(text(MAIN), good("A"));
  EXPECT_EQ(text(MAIN + ".bak"), good("B"));
  auto lines = log.tagged("profile");
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("save of slot 0 failed"), std::string::npos) << lines[0];
}

// A save never writes what the next load would refuse: the old files stay, save says no.
TEST_F(ProfileFixture, ATreeTooLargeToLoadIsNeverWritten) {
  auto p = started();
  ASSERT_TRUE(p->save());
  const auto main_before = text(MAIN), bak_before = text(MAIN + ".bak");
  // The padding alone is as long as the whole limit, so with its key and the rest of the tree the
  // text is certain to be over it.
  p->data["pad"] = std::string(core::profile_files::MAX_PROFILE_BYTES, 'x');
  log.clear();
  EXPECT_FALSE(p->save());
  EXPECT_EQ(text(MAIN), main_before);
  EXPECT_EQ(text(MAIN + ".bak"), bak_before);
  // A leftover .tmp would matter, because the loader accepts one as a source when the main file is
  // missing.
  EXPECT_FALSE(has(MAIN + ".tmp"));
  auto lines = log.tagged("profile");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("too large"), std::string::npos) << lines[0];
  p->data.erase("pad");
  EXPECT_TRUE(p->save()) << "a tree back under the limit saves again";
}

}  // namespace
