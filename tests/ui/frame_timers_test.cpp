// The frame-timed flags: when the screenshot, the shot sequence and the quit timer fire, what
// they write and print, and how they treat values that do not fit.
#include <filesystem>

#include <gtest/gtest.h>

#include "core/profile_fixture.h"
#include "support/temp_dir.h"
#include "ui/tools/frame_timers.h"

using ui::tools::FrameTimers;

namespace {

struct TimedRun {
  int frames = 0;  // frames ticked until the timers asked to end (or the limit)
  // Counts each request for an image, also when the image handed back is empty.
  int captures = 0;
  // Stays false when the limit stopped the loop, which tells a run that ended itself from one that
  // was cut off.
  bool ended = false;
};

// Ticks at dt until the timers end the run or `limit` frames have passed.
TimedRun run(FrameTimers& t, double dt, int limit, bool image = true) {
  TimedRun r;
  auto capture = [&] {
    ++r.captures;
    return image ? engine::Image(4, 3, {10, 20, 30, 255}) : engine::Image();
  };
  while (r.frames < limit) {
    // Counted before the tick, so the frame that ends the run is included: a timer that fires on
    // the very first tick gives 1, not 0.
    ++r.frames;
    if (t.tick(dt, capture)) {
      r.ended = true;
      break;
    }
  }
  return r;
}

}  // namespace

TEST(FrameTimers, ShotCountFollowsTheLaterFlag) {
  test_support::TempDir dir;
  const std::string a = dir.file("a.png");
  struct Case {
    std::vector<std::string> args;
    int frame;
  };
  // Flags are read in order. --shot sets the count to 150 and --frames sets its own value, so
  // whichever comes later stands: 30 then --shot gives 150, --shot then 30 gives 30. A count of 0
  // is raised to 1, since the earliest possible end is the first tick.
  const Case cases[] = {
      {{"--frames=30", "--shot=" + a}, 150},
      {{"--shot=" + a, "--frames=30"}, 30},
      {{"--shot=" + a}, 150},
      {{"--shot=" + a, "--frames=0"}, 1},
  };
  for (const Case& c : cases) {
    // The cases share one path. Without this, the load below could succeed on the image the case
    // before it left behind.
    std::filesystem::remove(a);
    FrameTimers t(c.args);
    testing::internal::CaptureStdout();
    // The limit of 1000 lies far above the largest expected count, 150, so a timer that never
    // fires shows as ended == false and does not hang the test.
    TimedRun r = run(t, 1.0 / 60, 1000);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(r.ended);
    EXPECT_EQ(r.frames, c.frame) << c.args[0];
    EXPECT_EQ(r.captures, 1);
    EXPECT_EQ(out, "screenshot saved: " + a + "\n");
    engine::Image img;
    ASSERT_TRUE(img.load_png(a));
    EXPECT_EQ(img.width(), 4);
    EXPECT_EQ(t.exit_code(), 0);
  }
}

// The same counter serves both flags: without a --shot path it only ends the run, and no image is
// asked for.
TEST(FrameTimers, FramesAloneEndsWithoutAnImage) {
  FrameTimers t({"--frames=12"});
  TimedRun r = run(t, 0.016, 100);
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.frames, 12);
  EXPECT_EQ(r.captures, 0);
  EXPECT_EQ(t.exit_code(), 0);
}

TEST(FrameTimers, SequenceWritesNumberedImagesAtEachInterval) {
  test_support::TempDir dir;
  const std::string prefix = dir.file("s");
  FrameTimers t({"--seq=" + prefix + "|0.5|3"});
  testing::internal::CaptureStdout();
  // Quarter-second frames are exact in binary: images at frames 2, 4 and 6 (0.5, 1.0, 1.5 s).
  std::vector<int> shot_frames;
  int frame = 0;
  bool ended = false;
  int captures = 0;
  while (!ended && frame < 100) {
    ++frame;
    ended = t.tick(0.25, [&] {
      ++captures;
      // The frame number was raised before the tick, so it counts from 1: 2 × 0.25 s reaches the
      // first 0.5 s.
      shot_frames.push_back(frame);
      return engine::Image(2, 2, {1, 2, 3, 255});
    });
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "seq shot 0\nseq shot 1\nseq shot 2\n");
  EXPECT_TRUE(ended);
  EXPECT_EQ(shot_frames, (std::vector<int>{2, 4, 6}));
  // The number in the name starts at 0 and is padded to two digits, so a count of 3 ends at 02.
  for (const char* n : {"s_00.png", "s_01.png", "s_02.png"}) EXPECT_TRUE(std::filesystem::exists(dir.file(n))) << n;
  EXPECT_FALSE(std::filesystem::exists(dir.file("s_03.png")));
}

TEST(FrameTimers, SequenceValuesAndTheirFallbacks) {
  struct Case {
    std::string value;
    double interval;
    int count;
  };
  // An empty or unreadable part falls back to its own default, 3.0 s or 5 images, without spoiling
  // the other: "p||2" keeps the 2. A count below 1 becomes 1, but a negative interval is kept as
  // given; the next test shows what an interval of 0 does.
  const Case cases[] = {
      {"p", 3.0, 5},        {"p|1.5", 1.5, 5},  {"p||2", 3.0, 2},    {"p|x|y", 3.0, 5},
      {"p|0.5|0", 0.5, 1},  {"p|0.5|-4", 0.5, 1}, {"p|-1|2", -1.0, 2},
  };
  for (const Case& c : cases) {
    FrameTimers t({"--seq=" + c.value});
    EXPECT_EQ(t.seq_prefix(), "p") << c.value;
    EXPECT_DOUBLE_EQ(t.seq_interval(), c.interval) << c.value;
    EXPECT_EQ(t.seq_count(), c.count) << c.value;
  }
  // The prefix is the one part with no fallback: without it the sequence is off, however good the
  // other two values are.
  FrameTimers none({"--seq=|1|2"});
  EXPECT_EQ(none.seq_prefix(), "");
  EXPECT_FALSE(none.active());
}

TEST(FrameTimers, SequenceWithoutPositiveIntervalShootsEveryFrameAndZeroCountOnce) {
  test_support::TempDir dir;
  // With an interval of 0 an image is due in each tick, so three images take three frames.
  FrameTimers every({"--seq=" + dir.file("e") + "|0|3"});
  testing::internal::CaptureStdout();
  TimedRun r = run(every, 0.016, 100);
  // The count of 0 is raised to 1, and that one image still waits for its interval: 0.5 s at 0.25
  // s a frame is frame 2.
  FrameTimers once({"--seq=" + dir.file("o") + "|0.5|0"});
  TimedRun r1 = run(once, 0.25, 100);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(r.frames, 3);
  EXPECT_EQ(r.captures, 3);
  EXPECT_EQ(r1.frames, 2);
  EXPECT_EQ(r1.captures, 1);
}

TEST(FrameTimers, OrderWithinAFrameIsSequenceThenShotThenQuit) {
  test_support::TempDir dir;
  // All three are due in frame 2: the sequence's image ends the run before the shot is taken.
  FrameTimers t({"--quit-after=0.5", "--shot=" + dir.file("a.png"), "--frames=2", "--seq=" + dir.file("s") + "|0.5|1"});
  testing::internal::CaptureStdout();
  TimedRun r = run(t, 0.25, 10);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "seq shot 0\n");
  EXPECT_EQ(r.frames, 2);
  EXPECT_FALSE(std::filesystem::exists(dir.file("a.png")));
}

TEST(FrameTimers, QuitTimerCountsFrameTime) {
  FrameTimers t({"--quit-after=1.0"});
  EXPECT_TRUE(t.active());
  // The timer fires in the frame whose sum reaches the value: 4 × 0.25 s is exactly 1.0 s, so no
  // fifth frame is needed.
  TimedRun r = run(t, 0.25, 100);
  EXPECT_EQ(r.frames, 4);
  {
    // Must exist before the timers are built, because the flags are read, and complained about, in
    // the constructor.
    profile_test::LogCapture log;
    FrameTimers past({"--quit-after=-3"});
    EXPECT_EQ(run(past, 0.25, 100).frames, 1);
    EXPECT_EQ(log.tagged("flags").size(), 1u) << "the fall-back to 0 is said";
  }
  // --bot is kept by the same class but times nothing, so it alone must not make the timers active
  // or end a run.
  FrameTimers idle({"--bot"});
  EXPECT_TRUE(idle.bot());
  EXPECT_FALSE(idle.active());
  EXPECT_FALSE(run(idle, 0.25, 100).ended);
}

TEST(FrameTimers, FailedSaveIsReportedWithThePathAndEndsNonZero) {
  profile_test::LogCapture log;
  const std::string bad = "/nonexistent-dir/boramoe/a.png";
  FrameTimers t({"--shot=" + bad, "--frames=1"});
  testing::internal::CaptureStdout();
  TimedRun r = run(t, 0.016, 10);
  // The "screenshot saved" line is printed for a written file only; a failure goes to the log
  // under "shot" instead.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(t.exit_code(), 1);
  ASSERT_FALSE(log.tagged("shot").empty());
  EXPECT_NE(log.tagged("shot").back().find(bad), std::string::npos);

  // No window image at all is a failure too, and a sequence goes on to its end.
  test_support::TempDir dir;
  // The interval equals the frame time, so an image is due in each of two frames. The second is
  // still asked for after the first came back empty, and the exit code remembers the failure.
  FrameTimers seq({"--seq=" + dir.file("s") + "|0.5|2"});
  TimedRun rs = run(seq, 0.5, 10, /*image=*/false);
  EXPECT_EQ(rs.captures, 2);
  EXPECT_EQ(seq.exit_code(), 1);
}

TEST(FrameTimers, WrongValuesAreIgnoredWithADiagnostic) {
  profile_test::LogCapture log;
  // Text that is no number, or an empty path, leaves its timer unset, unlike the -3 above, which
  // is a number and is raised to 0. Each flag gets a message of its own.
  FrameTimers t({"--frames=abc", "--quit-after=soon", "--shot="});
  EXPECT_FALSE(t.active());
  EXPECT_EQ(log.tagged("flags").size(), 3u);
}
