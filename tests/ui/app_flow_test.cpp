// The whole program, headless: the title, a quick camp and a quick mission each run for a few
// frames and end cleanly through the frame-count flag; the overlay and title pieces on their own.
#include "ui/app/app.h"

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/scene_tree.h"
#include "engine/widgets/widgets.h"
#include "support/temp_dir.h"
#include "ui/hud/hud.h"
#include "ui/loading/loading_overlay.h"
#include "ui/title/title_screen.h"

TEST(App, RunsTheTitleAndQuickStartsHeadless) {
  test_support::ScopedDataDir dir;
  EXPECT_EQ(ui::app::run({"--frames=8"}), 0);
  EXPECT_EQ(ui::app::run({"--quick-camp", "--frames=12"}), 0);
  EXPECT_EQ(ui::app::run({"--", "--quick-mission=deep_dungeon:2", "--frames=12"}), 0);
  // The camp load counted a visit and the close saved the profile.
  EXPECT_NE(engine::files::read(dir.file("profile_v1.json")).value_or("").find("\"visits\": 1"), std::string::npos);
  const std::string session = engine::files::read(dir.file("session.txt")).value_or("");
  EXPECT_EQ(session.rfind("exit", 0), 0u) << session;
}

TEST(Hud, ScreensPauseOfflineAndToastsStayFew) {
  engine::SceneTree tree;
  auto* hud = tree.root()->make_child<ui::Hud>(nullptr);
  hud->open_screen("nonsense");
  EXPECT_FALSE(hud->screen_open());
  hud->open_screen("inventory");
  EXPECT_TRUE(hud->screen_open());
  EXPECT_TRUE(tree.paused());
  hud->open_screen("pause");  // replaces the open one
  EXPECT_EQ(hud->screen_name(), "pause");
  hud->close_screen();
  EXPECT_FALSE(tree.paused());
  for (int i = 0; i < 6; ++i) hud->toast("안녕", {1, 1, 1, 1});
  EXPECT_EQ(hud->toast_count(), 4u);
  tree.run_frames(30, 0.1);  // 3 s: every plain toast has faded out
  EXPECT_EQ(hud->toast_count(), 0u);
}

TEST(TitleScreen, MessageHoldsThenFades) {
  engine::SceneTree tree;
  int solo = 0;
  ui::TitleContext ctx;
  ctx.start_solo = [&] { ++solo; };
  auto* title = tree.root()->make_child<ui::TitleScreen>(ctx);
  title->show_message("방장이 게임을 나갔어요");
  tree.run_frames(49, 0.1);
  EXPECT_FLOAT_EQ(title->message_line()->modulate().a, 1.0f);
  tree.run_frames(6, 0.1);
  EXPECT_NEAR(title->message_line()->modulate().a, 0.5f, 0.11f);
  tree.run_frames(6, 0.1);
  EXPECT_FLOAT_EQ(title->message_line()->modulate().a, 0.0f);
  auto* button = dynamic_cast<engine::Button*>(title->menu()->child(0));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "혼자 하기");
  button->pressed.emit();
  EXPECT_EQ(solo, 1);
}

TEST(LoadingOverlay, SitsAboveThePlayOverlay) {
  auto overlay = ui::make_loading_overlay("캠프", "잠깐 쉬어 가요", "팁: 구르기로 적의 공격을 피할 수 있어요!");
  EXPECT_EQ(overlay->effective_layer(), ui::LOADING_LAYER);
  EXPECT_GT(ui::LOADING_LAYER, ui::HUD_LAYER);
}

#include "core/crash/crash_guard.h"
#include "core/crash/device_platform.h"

TEST(TitleScreen, CrashNoticeOnTheFirstTitleOnly) {
  test_support::TempDir dir;
  auto make_guard = [&] {
    core::crash::CrashGuard::Options o;
    o.data_dir = dir.path();
    o.crash_test = true;  // report abnormal ends on the desktop too
    return std::make_unique<core::crash::CrashGuard>(o, std::make_unique<core::crash::DesktopPlatform>());
  };
  {
    auto first = make_guard();
    first->start();
    first->mark("run", "mission", "sunken_steps");  // the run ends without an exit mark
  }
  auto guard = make_guard();
  guard->start();
  ASSERT_TRUE(guard->report().has_value());
  engine::SceneTree tree;
  ui::TitleContext ctx;
  ctx.crash = guard.get();
  ctx.safety_msg = "그래픽 품질을 '낮음'으로 바꿨어요.";
  auto* one = tree.root()->make_child<ui::TitleScreen>(ctx);
  EXPECT_NE(one->crash_notice(), nullptr);
  auto* two = tree.root()->make_child<ui::TitleScreen>(ctx);
  EXPECT_EQ(two->crash_notice(), nullptr);
}
