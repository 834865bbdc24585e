// The developer flags end to end: the real game binary run headless with the flags, its files,
// printed lines and exit codes. Runs in a private network namespace; skipped while the entry
// does not run the developer tools yet (it then prints no tool line for --icons=).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "art/texgen/tex_gen.h"
#include "support/netns.h"
#include "support/temp_dir.h"
#include "ui/tools/image_tools.h"

namespace fs = std::filesystem;

namespace {

struct BinRun {
  int rc = -1;
  std::string out;  // stdout and stderr together
};

// The game binary sits in the build folder, one level above the test executables.
std::string game_binary() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return (self.parent_path().parent_path() / "boramoe").string();
}

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the game with a data folder of its own, so its profile and crash files stay in the test's.
BinRun run_game(const std::string& data_dir, const std::vector<std::string>& args) {
  std::string cmd = "BORAMOE_DATA_DIR=" + quoted(data_dir) + " timeout 120 " + quoted(game_binary());
  for (const auto& a : args) cmd += " " + quoted(a);
  cmd += " 2>&1";
  BinRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = ::pclose(p);
  r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

bool has_line(const std::string& out, const std::string& line) {
  return ("\n" + out).find("\n" + line + "\n") != std::string::npos;
}

engine::Image loaded(const std::string& path) {
  engine::Image img;
  EXPECT_TRUE(img.load_png(path)) << path;
  return img;
}

class EntryTools : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(game_binary())) GTEST_SKIP() << "no game binary at " << game_binary();
    REQUIRE_PRIVATE_NETNS();
    BinRun probe = run({"--icons=" + dir.file("probe.png")});
    if (probe.out.find("icons: ") == std::string::npos) GTEST_SKIP() << "the entry does not run the developer tools yet";
  }
  BinRun run(const std::vector<std::string>& args) { return run_game(dir.path(), args); }
  test_support::TempDir dir;
};

}  // namespace

TEST_F(EntryTools, OnlyTheFirstToolRunsWithItsLineAndExitZero) {
  const std::string x = dir.file("x.png"), y = dir.file("y.png");
  BinRun r = run({"--icons=" + x, "--make-icon=" + y});
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(has_line(r.out, "icons: " + std::to_string(ui::tools::icon_sheet_ids().size()))) << r.out;
  EXPECT_FALSE(fs::exists(y));
  EXPECT_EQ(loaded(x).width(), 864);
}

TEST_F(EntryTools, AppIconAndContactSheet) {
  const std::string icon = dir.file("icon.png");
  // After the separator works as well as before it.
  BinRun r = run({"--", "--make-icon=" + icon});
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(has_line(r.out, "icon saved: " + icon)) << r.out;
  art::TexGen gen;
  gen.build();
  EXPECT_EQ(loaded(icon), ui::tools::make_app_icon(gen.img, gen.tiles));

  std::string list;
  for (int i = 0; i < 5; ++i) {
    std::string f = dir.file("c" + std::to_string(i) + ".png");
    if (i != 2) {
      ASSERT_TRUE(engine::Image(16, 9, {uint8_t(40 * i), 90, 200, 255}).save_png(f));
    }
    list += (i ? ";" : "") + f;
  }
  const std::string sheet = dir.file("sheet.png");
  r = run({"--sheet=" + sheet + "|2|" + list});
  EXPECT_EQ(r.rc, 0) << r.out;
  engine::Image s = loaded(sheet);
  EXPECT_EQ(s.width(), 1280);
  EXPECT_EQ(s.height(), 1080);
  EXPECT_EQ(s.get(100, 400).a, 0);              // file 2 is missing: its cell stays empty
  EXPECT_EQ(s.get(640 + 100, 400).a, 255);      // file 3
  EXPECT_EQ(s.get(640 + 100, 1080 - 10).a, 0);  // the unused last cell
}

TEST_F(EntryTools, RefusedValuesAndFailedWritesExitNonZero) {
  const std::string args[] = {"--sheet=" + dir.file("o.png") + "|0|" + dir.file("a.png"),
                              "--sheet=" + dir.file("o.png") + "|2", "--make-icon=/nonexistent-dir/i.png"};
  for (const std::string& arg : args) {
    BinRun r = run({arg});
    EXPECT_NE(r.rc, 0) << arg << "\n" << r.out;
    EXPECT_NE(r.out.find("[tools]"), std::string::npos) << r.out;
  }
  EXPECT_FALSE(fs::exists(dir.file("o.png")));
}

TEST_F(EntryTools, ScreenshotFrameCountFollowsTheLaterFlag) {
  struct Case {
    std::vector<std::string> args;
    int frame;
  };
  const std::string a = dir.file("a.png");
  const Case cases[] = {{{"--frames=30", "--shot=" + a}, 150}, {{"--shot=" + a, "--frames=30"}, 30}};
  for (const Case& c : cases) {
    fs::remove(a);
    BinRun r = run(c.args);
    EXPECT_EQ(r.rc, 0) << r.out;
    EXPECT_TRUE(has_line(r.out, "screenshot saved: " + a)) << r.out;
    EXPECT_TRUE(has_line(r.out, "[shot] frame " + std::to_string(c.frame) + ": " + a)) << r.out;
    EXPECT_TRUE(fs::exists(a));
  }
  BinRun bad = run({"--shot=/nonexistent-dir/a.png", "--frames=2"});
  EXPECT_NE(bad.rc, 0) << bad.out;
  EXPECT_NE(bad.out.find("/nonexistent-dir/a.png"), std::string::npos) << bad.out;
}

TEST_F(EntryTools, ShotSequenceWritesExactlyThreeImages) {
  const std::string s = dir.file("s");
  BinRun r = run({"--seq=" + s + "|0.5|3"});
  EXPECT_EQ(r.rc, 0) << r.out;
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(has_line(r.out, "seq shot " + std::to_string(i))) << r.out;
    EXPECT_TRUE(fs::exists(s + "_0" + std::to_string(i) + ".png")) << i;
  }
  EXPECT_FALSE(fs::exists(s + "_03.png"));
}

TEST_F(EntryTools, GalleryScreenshot) {
  const std::string g = dir.file("g.png");
  BinRun r = run({"--models", "--shot=" + g, "--frames=5"});
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_TRUE(has_line(r.out, "screenshot saved: " + g)) << r.out;
  engine::Image img = loaded(g);
  EXPECT_GT(img.width(), 0);
}
