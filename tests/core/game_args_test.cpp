// The command-line merge, the strict number reads of flag values and the lines for flags that
// nothing reads.
#include <gtest/gtest.h>

#include "core/game/args.h"
#include "core/game/flag_names.h"
#include "core/profile/profile.h"
#include "profile_fixture.h"

using core::game::merge_args;
using core::game::own_args;
using V = std::vector<std::string>;

TEST(GameArgs, MergePutsOwnArgumentsFirstThenUnlistedFlagsBeforeTheSeparator) {
  struct Case {
    V cmdline, merged, own;
  };
  const Case cases[] = {
      {{}, {}, {}},
      {{"--god", "--seed=4"}, {"--god", "--seed=4"}, {}},
      {{"--god", "--", "--slot=2", "--crash-test"}, {"--slot=2", "--crash-test", "--god"}, {"--slot=2", "--crash-test"}},
      // Engine-style arguments without "--" stay out; a flag on both sides is listed once.
      {{"-v", "--god", "scene", "--", "--god", "plain"}, {"--god", "plain"}, {"--god", "plain"}},
      {{"--", "--dmg=2"}, {"--dmg=2"}, {"--dmg=2"}},
      // Only the first lone "--" separates; the separator itself is never a flag.
      {{"--a", "--", "--b", "--", "--c"}, {"--b", "--", "--c", "--a"}, {"--b", "--", "--c"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(merge_args(c.cmdline), c.merged);
    EXPECT_EQ(own_args(c.cmdline), c.own);
  }
}

TEST(GameArgs, ArgvFormSkipsTheProgramName) {
  char prog[] = "boramoe", a[] = "--models", sep[] = "--", b[] = "--slot=1";
  char* argv[] = {prog, a, sep, b, nullptr};
  EXPECT_EQ(merge_args(4, argv), (V{"--slot=1", "--models"}));
  EXPECT_EQ(own_args(4, argv), (V{"--slot=1"}));
  EXPECT_TRUE(merge_args(1, argv).empty());
}

TEST(GameArgs, FlagLookups) {
  V args{"--bot", "--seed=7", "--seed=9", "--botany"};
  EXPECT_TRUE(core::game::has_flag(args, "--bot"));
  EXPECT_FALSE(core::game::has_flag(args, "--bo"));
  EXPECT_EQ(core::game::flag_value(args, "--seed="), "7");
  EXPECT_FALSE(core::game::flag_value(args, "--shot=").has_value());
}

TEST(GameArgs, NumberReadsAreStrict) {
  using core::game::parse_float;
  using core::game::parse_int;
  EXPECT_EQ(parse_int("42"), 42);
  EXPECT_EQ(parse_int(" -3 "), -3);
  for (const char* bad : {"", " ", "abc", "4x", "1.5", "99999999999", "0x"}) EXPECT_FALSE(parse_int(bad)) << bad;
  EXPECT_DOUBLE_EQ(*parse_float("0.5"), 0.5);
  EXPECT_DOUBLE_EQ(*parse_float("3"), 3.0);
  for (const char* bad : {"", "nan", "inf", "-inf", "1e999", "2,5", "1.0f"}) EXPECT_FALSE(parse_float(bad)) << bad;
}

// What nothing reads is said: unknown flags anywhere, unknown words after the separator, and
// the three own-only flags written before it (with what plays instead).
TEST(GameArgs, FlagsNothingReadsAreSaidOnceEach) {
  struct Row {
    std::vector<std::string> cmdline;
    std::vector<std::string> said;  // a piece of each "[flags]" line, in order
  };
  const Row rows[] = {
      {{"--quick-camp", "--bot", "--", "--slot=1", "--genlog", "--crash-test"}, {}},
      {{"--quick-arena", "--quick-arena=boost:3", "--host-arena", "--seed=5", "--headless-paced"}, {}},
      {{"--bogus", "--", "--godmode"}, {"--bogus is no flag", "--godmode is no flag"}},
      {{"--slot=2", "--", "--bot"}, {"--slot=2 counts only after a lone --, and it stands before one; slot 0 plays"}},
      {{"--slot=2"}, {"--slot=2 counts only after a lone --"}},
      {{"--genlog", "--crash-test", "--"}, {"--genlog counts only after a lone --, and it stands before one; it is off", "--crash-test counts"}},
      {{"game.pck", "--", "extra"}, {"extra is no flag"}},
      {{"--dmg"}, {"--dmg is no flag"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.cmdline));
    profile_test::LogCapture log;
    core::game::say_unread_flags(r.cmdline, 0);
    const auto lines = log.tagged("flags");
    ASSERT_EQ(lines.size(), r.said.size()) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(r.said[i]), std::string::npos) << lines[i];
  }
}

TEST(GameArgs, ASlotFlagOutsideTheSlotsIsSaid) {
  for (const char* flag : {"--slot=3", "--slot=-1", "--slot=+1", "--slot=x"}) {
    profile_test::LogCapture log;
    core::Profile::slot_flag({flag});
    EXPECT_EQ(log.tagged("profile").size(), 1u) << flag;
  }
  profile_test::LogCapture log;
  EXPECT_EQ(core::Profile::slot_flag({"--slot=2"}), 2);
  EXPECT_TRUE(log.lines.empty());
}
