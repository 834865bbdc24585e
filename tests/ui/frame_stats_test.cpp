// The entry's "[frames]" line: windows of real frame times, as the co-op soak reads them.
#include "ui/tools/frame_stats.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(FrameStats, OneLinePerWindowWithItsMeanAndWorst) {
  ui::tools::FrameStats s;
  std::vector<std::string> lines;
  // 1.9 s of 100 ms frames, one frame of 0.3 s that closes the window, then a second window
  // holding a broken and a backwards reading among 1 s frames.
  const std::vector<double> frames = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1,
                                      0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.3, NAN, -5.0, 1.0, 1.0};
  for (double f : frames)
    if (std::string l = s.frame(f); !l.empty()) lines.push_back(l);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "[frames] n=20 total=20 mean=110.00ms worst=300.00ms");
  EXPECT_EQ(lines[1], "[frames] n=4 total=24 mean=500.00ms worst=1000.00ms");
  EXPECT_EQ(s.total(), 24);
}

TEST(FrameStats, WindowsFollowTheWallClockWhenTheLoopWaits) {
  // A paced run: 2 ms of work in each 50 ms frame; the window still closes after 2 s of clock.
  ui::tools::FrameStats s;
  std::vector<std::string> lines;
  for (int i = 0; i < 80; ++i)
    if (std::string l = s.frame(i == 10 ? 0.03 : 0.002, 0.05); !l.empty()) lines.push_back(l);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "[frames] n=40 total=40 mean=2.70ms worst=30.00ms");
  EXPECT_EQ(lines[1], "[frames] n=40 total=80 mean=2.00ms worst=2.00ms");
}

}  // namespace
