// The command-line merge and the strict number reads of flag values.
#include <gtest/gtest.h>

#include "core/game/args.h"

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
