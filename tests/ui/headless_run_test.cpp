// The game's boot path run headless: no window (a video driver that does not exist would fail
// any attempt to open one), the tree on a fixed step, and the run ends on game time alone.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/files.h"
#include "support/temp_dir.h"
#include "ui/app/app.h"

namespace {

// Makes any window or GL context the run might try to open fail.
struct NoVideo {
  std::string old;
  NoVideo() {
    if (const char* v = std::getenv("SDL_VIDEODRIVER")) old = v;
    ::setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
  }
  ~NoVideo() { old.empty() ? ::unsetenv("SDL_VIDEODRIVER") : ::setenv("SDL_VIDEODRIVER", old.c_str(), 1); }
};

}  // namespace

TEST(HeadlessRun, EndsOnGameTimeAtTheFixedStep) {
  test_support::ScopedDataDir dir;
  NoVideo no_video;
  struct Case {
    std::vector<std::string> args;
    double step;
    uint64_t frames;
  };
  const Case cases[] = {
      {{"--quick-mission=brinemere", "--seed=3", "--quit-after=5"}, 1.0 / 60.0, 300},
      {{"--quick-mission=brinemere", "--seed=3", "--quit-after=6"}, 0.05, 120},
      {{"--quick-camp", "--frames=40"}, 1.0 / 30.0, 40},
      {{"--quit-after=2"}, 0.1, 20},  // the title alone
  };
  for (const Case& c : cases) {
    ui::app::RunOptions o;
    o.headless = true;
    o.step = c.step;
    ui::app::RunReport report;
    o.report = &report;
    EXPECT_EQ(ui::app::run(c.args, o), 0) << c.args.front();
    EXPECT_EQ(report.frames, c.frames) << c.args.front();
    EXPECT_NEAR(report.game_time, double(c.frames) * c.step, 1e-6) << c.args.front();
    EXPECT_FALSE(report.results) << c.args.front();
  }
  // The windowed run needs the driver the headless one went without.
  EXPECT_EQ(ui::app::run({"--frames=3"}), 1);
  // The headless runs closed like any other: the session file ends on its exit mark.
  const std::string session = engine::files::read(dir.file("session.txt")).value_or("");
  EXPECT_EQ(session.rfind("exit", 0), 0u) << session;
}
