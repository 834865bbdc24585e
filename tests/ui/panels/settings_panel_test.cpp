// The settings panel: its rows in order, value labels, what reaches the save file when, the live
// volumes and interface scale, damaged stored values, and closing from the pause screen.
#include "ui/panels/settings_panel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "panel_fixture.h"
#include "ui/panels/title_panels.h"
#include "ui/screens/pause_screen.h"

using ui::SettingsPanel;

namespace {

class SettingsPanelTest : public panel_test::PanelFixture {
 public:
  static bool green(engine::Button* b) { return b->theme_stylebox("normal")->bg.g > 0.4f; }
  // Drags a slider's handle from one fraction of its track to another and lets go.
  void drag(engine::HSlider* s, float from, float to) {
    const engine::Rect2 r = s->global_rect();
    const glm::vec2 a{r.pos().x + r.size().x * from, r.center().y}, b{r.pos().x + r.size().x * to, r.center().y};
    ui->input(engine::InputEvent::pointer_down(a));
    ui->input(engine::InputEvent::pointer_move(b));
    frame();
    drag_mid = s->value();
    ui->input(engine::InputEvent::pointer_up(b));
    frame();
  }
  double drag_mid = 0;
};

}  // namespace

TEST_F(SettingsPanelTest, ElevenRowsInOrderWithTheirControls) {
  auto* p = open<SettingsPanel>();
  EXPECT_EQ(p->title_lbl->text(), "설정");
  struct Row {
    const char* text;
    const char* key;
    ui::SettingRow::Kind kind;
  };
  using K = ui::SettingRow::Kind;
  const Row want[] = {
      {"배경 음악", "music", K::SLIDER},
      {"효과음", "sfx", K::SLIDER},
      {"그래픽 품질 (다음 지역부터 적용)", "quality", K::CHOICE},
      {"글자/버튼 크기", "ui_scale", K::SLIDER},
      {"카메라 거리", "zoom", K::SLIDER},
      {"화면 흔들림", "shake", K::SWITCH},
      {"왼손 모드 (버튼을 왼쪽에)", "left_hand", K::SWITCH},
      {"진동", "vibrate", K::SWITCH},
      {"데미지 숫자 표시", "dmg_numbers", K::SWITCH},
      {"FPS(화면 속도) 표시", "show_fps", K::SWITCH},
      {"안전 모드 (자꾸 꺼질 때: 조명·안개 끄기)", "safe", K::SWITCH},
  };
  ASSERT_EQ(std::size(want), ui::SETTING_ROWS.size());
  for (size_t i = 0; i < std::size(want); ++i) {
    EXPECT_EQ(ui::SETTING_ROWS[i].text, want[i].text);
    EXPECT_EQ(ui::SETTING_ROWS[i].key, want[i].key);
    EXPECT_EQ(ui::SETTING_ROWS[i].kind, want[i].kind);
    switch (want[i].kind) {
      case K::SLIDER:
        EXPECT_NE(label(p, want[i].text), nullptr) << want[i].text;
        EXPECT_NE(p->slider(want[i].key), nullptr) << want[i].key;
        break;
      case K::CHOICE:
        EXPECT_NE(label(p, want[i].text), nullptr);
        break;
      case K::SWITCH:
        EXPECT_NE(dynamic_cast<engine::CheckBox*>(button(p, want[i].text)), nullptr) << want[i].text;
        break;
    }
  }
  // The profile's defaults as shown.
  EXPECT_EQ(p->value_label("music")->text(), "60%");
  EXPECT_EQ(p->value_label("sfx")->text(), "90%");
  EXPECT_EQ(p->value_label("ui_scale")->text(), "100%");
  ASSERT_EQ(p->quality_buttons().size(), 3u);
  EXPECT_EQ(p->quality_buttons()[1]->text(), "보통");
  EXPECT_TRUE(green(p->quality_buttons()[1]));
  EXPECT_TRUE(dynamic_cast<engine::CheckBox*>(button(p, "화면 흔들림"))->is_pressed());
  EXPECT_FALSE(dynamic_cast<engine::CheckBox*>(button(p, "FPS(화면 속도) 표시"))->is_pressed());
}

TEST_F(SettingsPanelTest, ChoicesAndSwitchesSaveAtOnceSlidersWhenLetGo) {
  auto* p = open<SettingsPanel>();
  click(p->quality_buttons()[2]);
  frame();
  EXPECT_EQ(on_disk()["settings"]["quality"], 2);
  EXPECT_TRUE(green(p->quality_buttons()[2]));
  EXPECT_FALSE(green(p->quality_buttons()[1]));
  click(button(p, "화면 흔들림"));
  frame();
  EXPECT_EQ(on_disk()["settings"]["shake"], false);
  click(button(p, "안전 모드 (자꾸 꺼질 때: 조명·안개 끄기)"));
  frame();
  EXPECT_EQ(on_disk()["settings"]["safe"], true);

  engine::HSlider* music = p->slider("music");
  const engine::Rect2 r = music->global_rect();
  ui->input(engine::InputEvent::pointer_down({r.pos().x + 2, r.center().y}));
  ui->input(engine::InputEvent::pointer_move({r.pos().x + r.size().x * 0.5f, r.center().y}));
  frame();
  EXPECT_NEAR(profile->setting_float("music", 0), music->value(), 1e-9);  // stored at once
  EXPECT_EQ(on_disk()["settings"]["music"], 0.6);                        // not yet saved
  EXPECT_EQ(p->value_label("music")->text(), ui::percent_label(music->value()));
  ui->input(engine::InputEvent::pointer_up({r.pos().x + r.size().x * 0.5f, r.center().y}));
  frame();
  EXPECT_NEAR(on_disk()["settings"]["music"].get<double>(), music->value(), 1e-9);

  // A key step is a whole change: saved at once.
  engine::HSlider* sfx = p->slider("sfx");
  sfx->grab_focus();
  engine::InputEvent left;
  left.type = engine::InputType::KEY;
  left.pressed = true;
  left.key = SDLK_LEFT;
  left.scancode = SDL_SCANCODE_LEFT;
  ui->input(left);
  frame();
  EXPECT_NEAR(on_disk()["settings"]["sfx"].get<double>(), 0.85, 1e-9);
}

TEST_F(SettingsPanelTest, TheScaleActsWhileDraggingWithoutRunningAwayUnderTheFinger) {
  auto* p = open<SettingsPanel>();
  engine::HSlider* s = p->slider("ui_scale");
  const engine::Rect2 r = s->global_rect();
  // The finger in window pixels; the interface turns it into its own pixels at the scale of the moment.
  const glm::vec2 finger = glm::vec2{r.pos().x + r.size().x * 0.5f, r.center().y} * ui->ui_scale();
  ui->input(engine::InputEvent::pointer_down(finger / ui->ui_scale()));
  frame();
  const double at_press = s->value();
  const float scale_at_press = ui->ui_scale();
  ASSERT_FALSE(scales.empty());
  // The finger rests: the rescaled layout moves the slider under it, and the value stays.
  for (int i = 0; i < 5; ++i) {
    ui->input(engine::InputEvent::pointer_move(finger / ui->ui_scale()));
    frame();
  }
  EXPECT_DOUBLE_EQ(s->value(), at_press);
  // A track's width further right (in window pixels at the press) reaches the top of the range.
  const glm::vec2 far_px = finger + glm::vec2(r.size().x * scale_at_press, 0);
  ui->input(engine::InputEvent::pointer_move(far_px / ui->ui_scale()));
  frame();
  EXPECT_DOUBLE_EQ(s->value(), 1.4);
  EXPECT_FLOAT_EQ(ui->ui_scale(), 1.4f);
  EXPECT_EQ(p->value_label("ui_scale")->text(), "140%");
  ui->input(engine::InputEvent::pointer_up(far_px / ui->ui_scale()));
  frame();
  EXPECT_EQ(on_disk()["settings"]["ui_scale"], 1.4);
}

TEST_F(SettingsPanelTest, DamagedStoredValuesShowClampedOrUnmarked) {
  profile->data["settings"]["music"] = 7.5;
  profile->data["settings"]["sfx"] = "loud";
  profile->data["settings"]["quality"] = 9;
  profile->data["settings"]["shake"] = "yes";
  auto* p = open<SettingsPanel>();
  EXPECT_EQ(p->value_label("music")->text(), "100%");
  EXPECT_EQ(p->value_label("sfx")->text(), "100%");  // the panel's fallback 1.0
  for (engine::Button* b : p->quality_buttons()) EXPECT_FALSE(green(b)) << b->text();
  EXPECT_FALSE(dynamic_cast<engine::CheckBox*>(button(p, "화면 흔들림"))->is_pressed());
}

TEST_F(SettingsPanelTest, ClosingSavesCallsBackAndFromThePauseScreenAppliesTheCamera) {
  auto* p = open<SettingsPanel>();
  profile->data["settings"]["zoom"] = 1.2;  // as a slider leaves it: stored, not saved
  click(p->close_button());
  frame();
  EXPECT_EQ(on_disk()["settings"]["zoom"], 1.2);
  EXPECT_EQ(callbacks, 1);

  // From the pause screen: its own callback puts the camera distance and layout into force.
  ui::ScreenServices ss = services();
  ss.make_panel = ui::pause_panel_maker(panel_services());
  auto* pause = add<ui::PauseScreen>(ss);
  pause->setup(&host);
  frame();
  session.dev_zoom = 1.5f;
  click(button(pause, "설정"));
  frame();
  auto* sp = dynamic_cast<SettingsPanel*>(pause->open_panel());
  ASSERT_NE(sp, nullptr);
  click(sp->close_button());
  frame();
  EXPECT_FLOAT_EQ(session.zoom, 1.2f * 1.5f);
  EXPECT_EQ(host.relayouts, 1);
  EXPECT_EQ(pause->open_panel(), nullptr);
}
