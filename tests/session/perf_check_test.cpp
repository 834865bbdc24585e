// The performance check fed synthetic frame times on a real headless level: the trail's
// diagnostics line and the autopilot's "[perf]" line as exact text, and the one-time quality drop
// (when it happens, what it changes at once, what it saves, what it says).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/crash/crash_guard.h"
#include "core/profile/profile.h"
#include "engine/files.h"
#include "engine/scene/camera_light.h"
#include "engine/scene_tree.h"
#include "entities/fx/fx.h"
#include "support/host_combat_fixture.h"
#include "support/temp_dir.h"
#include "support/recording_hud.h"
#include "world/view/world_env.h"

using session::World;

namespace {

// Stands in for the platform: fixed texts, plus a free-memory figure each build chooses. Left at
// -1, the figure counts as unknown and the diagnostics line prints "?" for it.
struct Device final : core::crash::DevicePlatform {
  long long avail = -1;
  bool mobile() const override { return true; }
  std::string model() const override { return "Tab"; }
  std::string os_name() const override { return "Android"; }
  std::string os_version() const override { return "13"; }
  std::string gpu_vendor() const override { return "ARM"; }
  std::string gpu_name() const override { return "Mali"; }
  int cores() const override { return 8; }
  long long avail_bytes() const override { return avail; }
};

using ToastHud = test_support::RecordingHud;

// Counts the node itself as well as everything below it, so a call on the root gives the whole
// tree, as the trail's node figure does.
int count_nodes(const engine::Node& n) {
  int c = 1;
  for (const auto& ch : n.children()) c += count_nodes(*ch);
  return c;
}

class PerfCheck : public ::testing::Test {
 protected:
  // A mission session at the given stored quality, its profile and trail in a folder of the test's own.
  void build(int quality, bool autopilot = false, long long avail_bytes = 700LL * 1048576, bool perf_drop = false) {
    // Teardown runs from user to used: the world lives in the tree and was handed raw pointers to
    // the guard and the profile, so the tree goes before them, and the folder holding their files
    // goes last.
    w = nullptr;
    tree.reset();
    crash.reset();
    profile.reset();
    dir.reset();  // each build starts from an empty folder
    dir = std::make_unique<test_support::TempDir>();
    core::ProfileConfig pc;
    pc.data_dir = dir->path();
    pc.pin_cost = core::PinHashCost::minimum();
    pc.seed = 1;
    profile = std::make_unique<core::Profile>(pc);
    profile->start({});
    // The world gets its quality through the profile and not as an argument, so this has to come
    // before the world is built.
    profile->set_setting("quality", quality);
    if (perf_drop) profile->debug_meta["perf_drop"] = true;
    core::crash::CrashGuard::Options co;
    co.data_dir = dir->path();
    // Names a file that is never created in the fresh folder, so the memory figure comes from
    // Device and not from the machine running the test.
    co.meminfo_path = dir->file("no-meminfo");
    // With the clocks standing still, only the frame times fed in can move the windows on.
    co.steady_ms = [] { return 0LL; };
    co.unix_ms = [] { return 0LL; };
    co.local_datetime = [] { return std::string("2026-12-31T00:00:00"); };
    auto dev = std::make_unique<Device>();
    dev->avail = avail_bytes;
    crash = std::make_unique<core::crash::CrashGuard>(std::move(co), std::move(dev));
    crash->start();
    tree = std::make_unique<engine::SceneTree>();
    session::WorldContext ctx;
    ctx.profile = profile.get();
    ctx.crash = crash.get();
    ctx.autopilot = autopilot;
    ctx.make_hud = [this](World&) {
      auto h = std::make_unique<ToastHud>();
      // A borrowed pointer for reading the toasts; ownership goes to the caller, and the next
      // build replaces it.
      hud = h.get();
      return h;
    };
    w = tree->root()->add_child(std::make_unique<World>(ctx));
    w->build({"mission", "gloomtangle", 4242, 1});
  }
  // The trail lines after the build's own, without their time stamps.
  std::vector<std::string> trail() const {
    std::vector<std::string> out;
    const std::string t = engine::files::read(dir->file("trail.txt")).value_or("");
    size_t at = 0;
    while (at < t.size()) {
      // A last line without a newline still counts: its end becomes the text's size, and the step
      // past it ends the loop.
      size_t end = t.find('\n', at);
      if (end == std::string::npos) end = t.size();
      std::string line = t.substr(at, end - at);
      at = end + 1;
      const size_t close = line.find("] ");
      if (line.rfind("[", 0) == 0 && close != std::string::npos) line = line.substr(close + 2);
      // Both the periodic diagnostics line and the quality-drop line contain " fps=", so both are
      // kept; callers tell them apart by their beginning.
      if (line.rfind("[load]", 0) == 0 || line.find(" fps=") == std::string::npos) continue;
      out.push_back(line);
    }
    return out;
  }
  // Reads the save file and not the profile in memory, so a match shows the drop was written out.
  // -9 stands for a missing file or setting and equals no quality the tests expect.
  int stored_quality() const {
    auto j = engine::files::try_read_json(profile->save_path());
    if (!j || !j->contains("settings")) return -9;
    return (*j)["settings"].value("quality", -9);
  }
  // Feeds `seconds` of frames at `fps` and returns the watched times at which the quality fell.
  std::vector<double> feed(double fps, double seconds, bool bad_between = false) {
    std::vector<double> drops;
    const double dt = 1.0 / fps;
    double t = 0;
    // Adding 0.5 rounds to the nearest frame, so a product landing just under a whole number loses
    // none: 0.12 s at 50 gives 6 frames.
    for (int i = 0; i < int(seconds * fps + 0.5); ++i) {
      // Zero, negative and NaN frame times are left out of t, so if the check counted them the
      // drops would shift from the expected seconds.
      if (bad_between) {
        w->_perf_check(0.0);
        w->_perf_check(-0.5);
        w->_perf_check(NAN);
      }
      const int q = w->quality;
      w->_perf_check(dt);
      t += dt;
      if (w->quality != q) drops.push_back(t);
    }
    return drops;
  }

  // Members are destroyed in reverse order, which gives the same teardown as in build: tree,
  // guard, profile, folder.
  std::unique_ptr<test_support::TempDir> dir;
  std::unique_ptr<core::Profile> profile;
  std::unique_ptr<core::crash::CrashGuard> crash;
  std::unique_ptr<engine::SceneTree> tree;
  World* w = nullptr;
  ToastHud* hud = nullptr;
};

}  // namespace

TEST_F(PerfCheck, DiagnosticsLineEveryFifteenSecondsOnTheTrail) {
  struct Case {
    const char* name;
    long long avail;
    const char* mem;
  };
  for (const Case& c : {Case{"known memory", 700LL * 1048576, "700MB"}, Case{"unknown memory", -1, "?"}}) {
    SCOPED_TRACE(c.name);
    // Quality 0 cannot fall further, so these slow frames add no drop line to the trail being
    // counted.
    build(0, false, c.avail);
    // 10 s at 30 frames a second, then 50 stutters of 0.09 s: 14.5 s, the window not yet full.
    for (int i = 0; i < 300; ++i) w->_perf_check(1.0 / 30);
    for (int i = 0; i < 50; ++i) w->_perf_check(0.09);
    std::vector<std::string> lines = trail();
    ASSERT_EQ(lines.size(), 0u) << "the window is not full yet";
    // Brings the window to 15.1 s and 351 frames, which prints as 23 fps. The 50 frames of 0.09 s
    // and this one make 51 stutters; those of 1/30 s do not count.
    w->_perf_check(0.6);
    lines = trail();
    ASSERT_EQ(lines.size(), 1u);
    char want[256];
    std::snprintf(want, sizeof want, "gloomtangle fps=%.0f 끊김=51 적=%d 효과=%d 노드=%d 비디오=0MB 남은메모리=%s q=0",
                  351 / 15.1, int(w->mobs.size()), w->fx->count(), count_nodes(*tree->root()), c.mem);
    EXPECT_EQ(lines[0], want);
    // The window restarts: the next line comes 15 s later.
    feed(60, 14.9);
    EXPECT_EQ(trail().size(), 1u);
    feed(60, 0.2);
    EXPECT_EQ(trail().size(), 2u);
  }
}

TEST_F(PerfCheck, AutopilotPrintsAPerfLineEveryFiveSeconds) {
  for (bool autopilot : {false, true}) {
    SCOPED_TRACE(autopilot);
    build(1, autopilot);
    test_support::LogLines log;
    feed(50, 4.9);
    EXPECT_EQ(log.count("[perf]"), 0);
    // Six frames take the total to 5.02 s, past the first line; 4.9 s more ends at 9.92 s, short
    // of a second.
    feed(50, 0.12);
    feed(50, 4.9);
    ASSERT_EQ(log.count("[perf]"), autopilot ? 1 : 0);
    if (!autopilot) continue;
    char want[160];
    std::snprintf(want, sizeof want, "[perf] fps=50.0 mobs=%d fx=%d q=1 vmem=0MB prims=0 draws=0", int(w->mobs.size()),
                  w->fx->count());
    std::string got;
    for (const auto& l : log.lines)
      if (l.find("[perf]") != std::string::npos) got = l;
    EXPECT_EQ(got, want);
  }
}

TEST_F(PerfCheck, QualityDropsOnceAWindowWhenTheFirstHalfMinuteRunsSlow) {
  struct Case {
    const char* name;
    int quality;
    double fps;
    bool perf_drop, bad_between;
    // A second drop comes four seconds after the first, while there is quality left to lose: from
    // 1 there is room for just one.
    std::vector<double> drops;  // watched seconds at which it fell
  };
  const Case cases[] = {
      {"20 fps from quality 2", 2, 20, false, false, {8.0, 12.0}},
      {"20 fps with frames that are no frames between", 2, 20, false, true, {8.0, 12.0}},
      {"27 fps from quality 1", 1, 27, false, false, {8.0}},
      {"the developer mark at 60 fps", 2, 60, true, false, {8.0, 12.0}},
      {"60 fps", 2, 60, false, false, {}},
      {"quality 0, however slow", 0, 10, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.quality, false, 700LL * 1048576, c.perf_drop);
    // 46 s runs past the half minute in which drops can happen and past the third diagnostics line
    // at 45 s.
    const std::vector<double> drops = feed(c.fps, 46, c.bad_between);
    ASSERT_EQ(drops.size(), c.drops.size());
    // The tolerance is three and a half frames, 0.175 s at 20 fps, because a drop can only fall on
    // a frame's end.
    for (size_t i = 0; i < drops.size(); ++i) EXPECT_NEAR(drops[i], c.drops[i], 3.5 / c.fps);
    const int q = c.quality - int(c.drops.size());
    EXPECT_EQ(w->quality, q);
    EXPECT_EQ(stored_quality(), c.drops.empty() ? c.quality : q);
    EXPECT_EQ(hud->toasts, std::vector<std::string>(c.drops.size(), "기기에 맞게 그래픽을 조금 낮췄어요"));
    std::vector<std::string> said;
    for (const std::string& l : trail())
      if (l.rfind("그래픽 자동 낮춤", 0) == 0) said.push_back(l);
    ASSERT_EQ(said.size(), c.drops.size());
    for (size_t i = 0; i < said.size(); ++i) {
      char want[64];
      // Each line names the quality just reached: from 2, the first says q=1 and the second q=0.
      std::snprintf(want, sizeof want, "그래픽 자동 낮춤 fps=%.0f -> q=%d", c.fps, c.quality - int(i) - 1);
      EXPECT_EQ(said[i], want);
    }
    // The diagnostics line keeps coming at every quality: 46 s hold three windows.
    EXPECT_EQ(trail().size() - said.size(), 3u);
    if (c.drops.empty()) continue;
    EXPECT_EQ(hud->toast_colours[0], engine::Color(0.8f, 0.9f, 1.0f));
    EXPECT_EQ(w->fx->quality, q);
    // Every case that drops ends at 0 (2 - 2 or 1 - 1), so the sun's shadows must be off here.
    EXPECT_EQ(w->env->sun()->shadows, q >= 1);
  }
}

TEST_F(PerfCheck, WatchesOnlyTheFirstThirtySeconds) {
  build(2);
  // The same world takes both feeds, so its watched time carries on into the slow frames although
  // feed counts from zero again.
  EXPECT_TRUE(feed(60, 30.5).empty());
  EXPECT_TRUE(feed(10, 30).empty());  // slow from then on: too late to drop
  EXPECT_EQ(w->quality, 2);
}
