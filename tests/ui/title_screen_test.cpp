// The title screen with its panels: the menu and card, the shade's falloff, hosting one panel at
// a time, the developer flags' panel order, the card refreshed by any save, and the crash
// notice's sizes. No backdrop models here (no assets); the screenshot test shows those.
#include "ui/title/title_screen.h"

#include <gtest/gtest.h>

#include "core/crash/crash_guard.h"
#include "core/crash/device_platform.h"
#include "panels/panel_fixture.h"
#include "ui/panels/parent_panel.h"
#include "ui/panels/settings_panel.h"
#include "ui/panels/slot_panel.h"

namespace {

class TitleTest : public panel_test::PanelFixture {
 public:
  int solo = 0;
  ui::TitleScreen* make(core::crash::CrashGuard* crash = nullptr) {
    ui::TitleContext c;
    c.start_solo = [this] { ++solo; };
    c.crash = crash;
    c.services = panel_services();
    auto* t = tree.root()->make_child<ui::TitleScreen>(c);
    frame();
    return t;
  }
};

}  // namespace

TEST_F(TitleTest, FiveMenuButtonsAndThePlayerCard) {
  auto* t = make();
  std::vector<std::string> texts;
  for (const auto& ch : t->menu()->children()) {
    auto* b = dynamic_cast<engine::Button*>(ch.get());
    ASSERT_NE(b, nullptr);
    texts.push_back(b->text());
    EXPECT_EQ(b->size(), glm::vec2(420, 70)) << b->text();
    EXPECT_EQ(b->text_align(), engine::HAlign::LEFT);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"혼자 하기", "같이 하기 (와이파이)", "내 캐릭터", "설정", "부모님 메뉴"}));
  click(button(t, "혼자 하기"));
  EXPECT_EQ(solo, 1);
  EXPECT_EQ(sounds.back(), "click");
  char want[200];
  std::snprintf(want, sizeof want, "%s  ·  레벨 %d  ·  파워 %d  ·  에메랄드 %d", profile->name().c_str(), profile->level(),
                profile->hero_power(), profile->emeralds());
  EXPECT_EQ(t->card()->text(), want);
  EXPECT_NE(button(t, "플레이어 바꾸기"), nullptr);
}

TEST_F(TitleTest, TheShadeFallsFromDarkOnTheLeftToFaintAtThreeQuarters) {
  struct Case {
    float u, alpha;
  };
  for (const Case& c : {Case{0.0f, 0.85f}, Case{0.375f, 0.475f}, Case{0.75f, 0.1f}, Case{1.0f, 0.1f}})
    EXPECT_NEAR(ui::TitleScreen::shade_alpha(c.u), c.alpha, 1e-6) << c.u;
  EXPECT_GT(ui::TitleScreen::shade_alpha(0.2f), ui::TitleScreen::shade_alpha(0.3f));
}

TEST_F(TitleTest, APanelHidesTheInterfaceAndOnlyTheOpenOneBringsItBack) {
  auto* t = make();
  click(button(t, "설정"));
  frame();
  auto* settings = dynamic_cast<ui::SettingsPanel*>(t->panel());
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(t->interface()->visible());
  EXPECT_EQ(settings->size(), ui->visible_size());  // it fills the title
  // Replaced by another: the interface stays hidden.
  t->open_panel("parent");
  frame();
  EXPECT_TRUE(all<ui::SettingsPanel>(t).empty());
  auto* parent = dynamic_cast<ui::ParentPanel*>(t->panel());
  ASSERT_NE(parent, nullptr);
  EXPECT_FALSE(t->interface()->visible());
  click(parent->close_button());
  frame();
  EXPECT_EQ(t->panel(), nullptr);
  EXPECT_TRUE(t->interface()->visible());
  EXPECT_NE(button(t, "설정"), nullptr);
  // The slot panel keeps the frame's own close: it only removes itself, and the menu comes back.
  click(button(t, "플레이어 바꾸기"));
  frame();
  ASSERT_NE(dynamic_cast<ui::SlotPanel*>(t->panel()), nullptr);
  EXPECT_FALSE(t->interface()->visible());
  click(t->panel()->close_button());
  frame();
  EXPECT_EQ(t->panel(), nullptr);
  EXPECT_TRUE(t->interface()->visible());
  EXPECT_EQ(titles, 0);
}

TEST_F(TitleTest, TheBootFlagsOpenTheirPanelsInOrderAndSettingsStays) {
  auto* t = make();
  for (const char* name : {"slots", "parent", "settings"}) t->open_panel(name);
  frame();
  EXPECT_NE(dynamic_cast<ui::SettingsPanel*>(t->panel()), nullptr);
  EXPECT_TRUE(all<ui::SlotPanel>(t).empty());
  EXPECT_TRUE(all<ui::ParentPanel>(t).empty());
  t->open_panel("nonsense");  // not a panel: nothing changes
  EXPECT_NE(dynamic_cast<ui::SettingsPanel*>(t->panel()), nullptr);
}

TEST_F(TitleTest, AnySaveAndEveryPanelCallbackRefreshTheCard) {
  auto* t = make();
  profile->data["emeralds"] = 777;
  EXPECT_EQ(t->card()->text().find("777"), std::string::npos);
  profile->save();
  EXPECT_NE(t->card()->text().find("에메랄드 777"), std::string::npos);
  click(button(t, "내 캐릭터"));
  frame();
  profile->data["name"] = "별이";  // as the name field does: in memory only
  click(t->panel()->close_button());
  frame();
  EXPECT_EQ(t->card()->text().rfind("별이  ·  ", 0), 0u) << t->card()->text();
}

TEST_F(TitleTest, TheCrashNoticeIsSizedByTheWindow) {
  core::crash::CrashGuard::Options o;
  o.data_dir = dir.path();
  o.crash_test = true;
  {
    core::crash::CrashGuard first(o, std::make_unique<core::crash::DesktopPlatform>());
    first.start();
    first.mark("run", "mission", "brinemere");
  }  // never ended cleanly: the next run finds an abnormal end
  core::crash::CrashGuard crash(o, std::make_unique<core::crash::DesktopPlatform>());
  crash.start();
  ASSERT_TRUE(crash.report().has_value());
  auto* t = make(&crash);
  ASSERT_NE(t->crash_notice(), nullptr);
  EXPECT_TRUE(crash.report_shown);
  EXPECT_NE(label(t->crash_notice(), "지난번에 게임이 갑자기 꺼졌어요"), nullptr);
  EXPECT_TRUE(all<engine::Label>(t->crash_notice(), [](const engine::Label& l) {
                return l.text().ends_with(" (설정에서 바꿀 수 있어요)");
              }).empty());  // no safety step was taken: no action line
  const engine::Button* ok = button(t->crash_notice(), "확인");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->size(), glm::vec2(220, 64));
  auto* panel = dynamic_cast<engine::Control*>(ok->parent()->parent());
  EXPECT_FLOAT_EQ(panel->size().x, 1100);
  ui->set_window_size({800, 600});
  frame();
  frame();
  EXPECT_FLOAT_EQ(panel->size().x, 760);
  // A panel opened under the notice leaves it on top.
  t->open_panel("settings");
  frame();
  EXPECT_EQ(ui->control_at({400, 300})->is_ancestor_of(t->crash_notice()) || t->crash_notice()->is_ancestor_of(ui->control_at({400, 300})), true);
  // A second title in the run shows no notice.
  tree.root()->remove_child(t);
  EXPECT_EQ(make(&crash)->crash_notice(), nullptr);
}
