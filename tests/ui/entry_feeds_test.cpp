// What the entry and the window feed the rest of the game, through the real boot path: the
// camera's field of view follows the screen (at build and on a resize), the map table's
// difficulty reaches a quick mission, the model gallery leaves the player's files alone, the
// graphics adapter reaches the trail, and a device that SDL calls "Android" gets the crash
// report and the safety step.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game/game.h"
#include "core/profile/profile.h"
#include "engine/files.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene_tree.h"
#include "engine/widgets/ui_root.h"
#include "session/world.h"
#include "support/temp_dir.h"
#include "ui/app/app.h"
#include "world/view/world_env.h"

namespace fs = std::filesystem;

namespace {

void collect_envs(engine::Node* n, std::vector<world::WorldEnv*>& out) {
  if (auto* e = dynamic_cast<world::WorldEnv*>(n)) out.push_back(e);
  for (const auto& c : n->children()) collect_envs(c.get(), out);
}

// Every camera in the running scene (the session's, the title's backdrop).
std::vector<world::WorldEnv*> envs(ui::app::ScriptFrame& f) {
  std::vector<world::WorldEnv*> out;
  if (f.ui.tree()) collect_envs(f.ui.tree()->root(), out);
  return out;
}

const session::World* world_of(const ui::app::ScriptFrame& f) {
  return dynamic_cast<const session::World*>(f.game.world);
}

// A headless run of the game with a script.
int run(const std::vector<std::string>& args, glm::ivec2 screen, std::function<void(ui::app::ScriptFrame&)> script,
        std::string platform = "") {
  ui::app::RunOptions o;
  o.headless = true;
  o.screen = screen;
  o.script = std::move(script);
  o.platform = std::move(platform);
  return ui::app::run(args, o);
}

// A stored profile in the data folder, changed by `edit` before it is saved.
void store_profile(const std::string& dir, const std::function<void(core::Profile&)>& edit) {
  core::ProfileConfig c;
  c.data_dir = dir;
  c.pin_cost = core::PinHashCost::minimum();
  core::Profile p(c);
  p.start();
  edit(p);
  ASSERT_TRUE(p.save());
}

struct FileState {
  std::string bytes;
  fs::file_time_type written;
  bool operator==(const FileState&) const = default;
};

std::map<std::string, FileState> folder_state(const std::string& dir) {
  std::map<std::string, FileState> out;
  for (const auto& e : fs::directory_iterator(dir))
    out[e.path().filename().string()] = {engine::files::read(e.path().string()).value_or(""), e.last_write_time()};
  return out;
}

}  // namespace

TEST(EntryFeeds, TheFieldOfViewFollowsTheScreenAtBuildAndOnAResize) {
  test_support::ScopedDataDir dir;
  struct Case {
    const char* what;
    glm::ivec2 screen, resized;
    float fov, resized_fov;
  };
  const Case cases[] = {
      {"16:9, then a narrowed window", {1280, 720}, {1024, 768}, 34.0f, 42.59f},
      {"4:3 tablet, then widened", {1024, 768}, {1920, 1080}, 42.59f, 34.0f},
      {"portrait 3:4, turned to 4:3", {768, 1024}, {1024, 768}, 69.44f, 42.59f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> built_fov, resized_fov;
    glm::vec2 built_viewport{0};
    const int code = run({"--quick-camp"}, c.screen, [&](ui::app::ScriptFrame& f) {
      const session::World* w = world_of(f);
      if (!w || !w->env || !w->env->camera()) return;
      if (built_fov.empty()) {
        built_fov.push_back(w->env->camera()->fov);
        built_viewport = w->env->viewport;
        f.screen = c.resized;  // applied before this frame's step
      } else if (resized_fov.empty()) {
        for (world::WorldEnv* e : envs(f))
          if (e->camera()) resized_fov.push_back(e->camera()->fov);
        f.quit = true;
      }
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(built_fov.size(), 1u);
    EXPECT_EQ(built_viewport, glm::vec2(c.screen));
    EXPECT_NEAR(built_fov[0], c.fov, 0.01f);
    ASSERT_EQ(resized_fov.size(), 1u);  // the session's camera is the only one in play
    EXPECT_NEAR(resized_fov[0], c.resized_fov, 0.01f);
  }
  // The title's backdrop camera follows the screen too.
  std::vector<float> title;
  run({"--frames=3"}, {768, 1024}, [&](ui::app::ScriptFrame& f) {
    if (f.frame == 2)
      for (world::WorldEnv* e : envs(f))
        if (e->camera()) title.push_back(e->camera()->fov);
  });
  ASSERT_EQ(title.size(), 1u);
  EXPECT_NEAR(title[0], 69.44f, 0.01f);
}

TEST(EntryFeeds, AQuickMissionPlaysAtTheDifficultyTheMapTableKept) {
  test_support::ScopedDataDir dir;
  store_profile(dir.path(), [](core::Profile& p) {
    p.data["difficulty"] = 3;
    p.data["settings"]["difficulty"] = 0;  // not where the map table keeps it
  });
  int diff = -1;
  std::string mission;
  run({"--quick-mission=brinemere", "--seed=3"}, {1280, 720}, [&](ui::app::ScriptFrame& f) {
    if (const session::World* w = world_of(f)) {
      diff = w->diff;
      mission = w->mission_id;
      f.quit = true;
    }
  });
  EXPECT_EQ(mission, "brinemere");
  EXPECT_EQ(diff, 3);
}

TEST(EntryFeeds, TheModelGalleryLeavesTheProfileAndTheCrashFilesAlone) {
  test_support::ScopedDataDir dir;
  store_profile(dir.path(), [](core::Profile& p) { p.data["emeralds"] = 77; });
  // The last run ended abnormally: its line must still be there for the next start's report.
  ASSERT_TRUE(engine::files::write_atomic(dir.file("session.txt"), "run|mission|brinemere|5\n"));
  const auto before = folder_state(dir.path());
  ui::app::RunOptions o;
  o.headless = true;
  ui::app::RunReport report;
  o.report = &report;
  EXPECT_EQ(ui::app::run({"--models", "--frames=5"}, o), 0);
  EXPECT_EQ(report.frames, 5u);
  EXPECT_TRUE(folder_state(dir.path()) == before);
  // The next real start reports that crash (asked for on a desktop with --crash-test).
  EXPECT_EQ(ui::app::run({"--", "--crash-test", "--frames=2"}, o), 0);
  EXPECT_TRUE(engine::files::exists(dir.file("last_crash.txt")));
}

TEST(EntryFeeds, TheGraphicsAdapterReachesTheTrailHeader) {
  test_support::ScopedDataDir dir;
  // The windowed run (off screen in tests) opens the window before the crash guard starts.
  ASSERT_EQ(ui::app::run({"--frames=3"}), 0);
  const std::string trail = engine::files::read(dir.file("trail.txt")).value_or("");
  const std::string header = trail.substr(0, trail.find('\n'));
  // What this machine's driver calls itself, asked the same way.
  engine::Window window;
  engine::WindowOptions wo;
  wo.width = 16;
  wo.height = 16;
  wo.hidden = true;
  ASSERT_TRUE(window.open(wo));
  engine::Renderer renderer(&window);
  ASSERT_TRUE(renderer.ok());
  ASSERT_NE(renderer.gpu_vendor(), "?");
  EXPECT_NE(header.find(" / " + renderer.gpu_vendor() + " " + renderer.gpu_name() + " / "), std::string::npos)
      << header;
  EXPECT_EQ(header.find("? ?"), std::string::npos) << header;
}

TEST(EntryFeeds, ADeviceCalledAndroidGetsTheCrashReportAndTheSafetyStep) {
  struct Case {
    const char* platform;
    bool mobile;
  };
  for (const Case& c : {Case{"Android", true}, Case{"Linux", false}}) {
    SCOPED_TRACE(c.platform);
    test_support::ScopedDataDir dir;
    store_profile(dir.path(), [](core::Profile& p) {
      p.data["settings"]["auto_q"] = true;
      p.data["settings"]["quality"] = 1;
    });
    ASSERT_TRUE(engine::files::write_atomic(dir.file("session.txt"), "run|mission|brinemere|5\n"));
    std::string safety;
    bool title = false;
    run({"--frames=3"}, {1280, 720}, [&](ui::app::ScriptFrame& f) {
      safety = f.game.safety_msg;
      title = title || f.game.title;
    }, c.platform);
    EXPECT_TRUE(title);
    EXPECT_EQ(engine::files::exists(dir.file("last_crash.txt")), c.mobile);
    EXPECT_EQ(safety, c.mobile ? "그래픽 품질을 '낮음'으로 바꿨어요." : "");
    core::ProfileConfig pc;
    pc.data_dir = dir.path();
    core::Profile after(pc);
    after.start();
    EXPECT_EQ(after.setting_int("quality", 1), c.mobile ? 0 : 1);
  }
}
