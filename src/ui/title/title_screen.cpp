// TitleScreen: backdrop, title lines, the solo button and the fading message line.
#include "ui/title/title_screen.h"

#include <algorithm>
#include <cmath>

#include "art/assets/assets.h"
#include "art/assets/view_resources.h"
#include "core/crash/crash_guard.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/widgets/widgets.h"
#include "ui/ui_theme.h"
#include "world/level_gen.h"
#include "world/view/level_view.h"
#include "world/view/world_env.h"

namespace ui {

TitleScreen::TitleScreen(TitleContext ctx) : TitleNode("TitleScreen"), _ctx(std::move(ctx)) {
  _build_backdrop();
  _build_interface();
  if (_ctx.music) _ctx.music("title");
  if (_ctx.crash && _ctx.crash->report() && !_ctx.crash->report_shown) {
    _ctx.crash->report_shown = true;  // the first title of the run only
    _show_crash_notice();
  }
}

void TitleScreen::_show_crash_notice() {
  auto* layer = make_child<engine::ColorRect>(engine::Color(0, 0, 0, 0.6f));
  layer->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  layer->set_mouse_filter(engine::MouseFilter::STOP);  // the menu waits until the notice is closed
  _notice = layer;
  auto* centre = layer->make_child<engine::CenterContainer>();
  centre->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  auto panel = UiTheme::panel();
  panel->set_custom_minimum_size({760, 0});
  auto* col = panel->make_child<engine::VBoxContainer>();
  col->add_child(UiTheme::label("지난번에 게임이 갑자기 꺼졌어요", 30, UiTheme::GOLD));
  if (!_ctx.safety_msg.empty()) col->add_child(UiTheme::label(_ctx.safety_msg + " (설정에서 바꿀 수 있어요)", 22));
  auto ask = UiTheme::label("또 꺼지면 이 화면을 사진 찍어서 보내 주세요. (부모님 메뉴에서도 다시 볼 수 있어요)", 20);
  ask->set_autowrap(true);
  col->add_child(std::move(ask));
  auto* scroll = col->make_child<engine::ScrollContainer>();
  scroll->set_custom_minimum_size({0, 260});
  auto details = UiTheme::label(_ctx.crash->report_text(), 16, UiTheme::DIM);
  details->set_autowrap(true);
  details->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  scroll->add_child(std::move(details));
  auto ok = UiTheme::button("확인");
  ok->set_custom_minimum_size({220, 64});
  ok->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
  ok->pressed.connect(this, [this] {
    if (_notice) _notice->queue_free();
    _notice = nullptr;
  });
  col->add_child(std::move(ok));
  centre->add_child(std::move(panel));
}

void TitleScreen::_build_backdrop() {
  // Always the same camp, whatever camp the player last visited.
  world::LevelGen gen;
  _level = gen.generate_camp(7);
  _center = _level.spawn;
  _env = make_child<world::WorldEnv>();
  _env->setup(_level.theme.env, _ctx.quality, _ctx.safe);
  _view = make_child<world::LevelView>();
  if (_ctx.assets) {
    _ctx.assets->set_theme_colors(_level.theme.env);
    _ctx.assets->set_reveal(false);
    _view->build(_level, art::view_resources(*_ctx.assets), _ctx.quality, _ctx.safe);
  }
  _view->focus = _center;
  if (_ctx.renderer) _ctx.renderer->set_global("player_pos", _center - glm::vec3(0, 3, 0));
  // Set after the environment so the fog keeps the distances of the default 24.
  _env->cam_dist = 20.0f;
  _env->snap_to(_center);
}

void TitleScreen::_build_interface() {
  auto* ui = make_child<engine::Control>("Interface");
  ui->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  ui->set_mouse_filter(engine::MouseFilter::STOP);  // nothing beneath the title reacts
  // The menu side is dark; the scene shows clearly on the right.
  auto* shade = ui->make_child<engine::ColorRect>(engine::Color(0.02f, 0.02f, 0.05f, 0.6f));
  shade->set_anchor(engine::SIDE_RIGHT, 0.5f);
  shade->set_anchor(engine::SIDE_BOTTOM, 1.0f);
  shade->set_mouse_filter(engine::MouseFilter::IGNORE);
  auto* margin = ui->make_child<engine::MarginContainer>();
  margin->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  for (const char* side : {"margin_left", "margin_top", "margin_right", "margin_bottom"}) margin->add_constant_override(side, 36);
  margin->set_mouse_filter(engine::MouseFilter::PASS);
  auto* col = margin->make_child<engine::VBoxContainer>();
  col->set_mouse_filter(engine::MouseFilter::PASS);
  auto line1 = UiTheme::label("라별이와 함께하는", 34, UiTheme::GOLD);
  line1->add_color_override("font_outline_color", {0.1f, 0.07f, 0.05f, 1});
  line1->add_constant_override("outline_size", 4);
  col->add_child(std::move(line1));
  auto line2 = UiTheme::label("보라뫼 던전", 76, {1, 1, 1, 1});
  line2->add_color_override("font_outline_color", {0.1f, 0.07f, 0.05f, 1});
  line2->add_constant_override("outline_size", 6);
  line2->add_color_override("font_shadow_color", {0, 0, 0, 0.6f});
  line2->add_constant_override("shadow_offset_x", 6);
  line2->add_constant_override("shadow_offset_y", 6);
  col->add_child(std::move(line2));
  auto* gap = col->make_child<engine::Control>();
  gap->set_custom_minimum_size({0, 24});
  auto* menu = col->make_child<engine::VBoxContainer>();
  menu->set_mouse_filter(engine::MouseFilter::PASS);
  _menu = menu;
  auto solo = UiTheme::button("혼자 하기");
  solo->set_custom_minimum_size({420, 70});
  solo->set_text_align(engine::HAlign::LEFT);
  solo->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
  solo->pressed.connect(this, [this] {
    if (_ctx.start_solo) _ctx.start_solo();
  });
  menu->add_child(std::move(solo));
  auto* fill = col->make_child<engine::Control>();
  fill->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  auto msg = UiTheme::label("", 24, {1.0f, 0.6f, 0.6f});
  _message = col->add_child(std::move(msg));
}

void TitleScreen::show_message(const std::string& text) {
  _message->set_text(text);
  _message->set_modulate({1, 1, 1, 1});
  _message_age = 0.0;
}

void TitleScreen::open_panel(const std::string& name) {
  engine::log_f("title", "the %s panel is not part of this title yet", name.c_str());
}

void TitleScreen::process(double dt) {
  _time += dt;
  if (_env) _env->target = _center + glm::vec3(6.0f * std::sin(0.08f * float(_time)), 0, 4.0f * std::cos(0.06f * float(_time)));
  if (_message_age >= 0.0) {
    _message_age += dt;
    const double a = std::clamp(1.0 - (_message_age - MESSAGE_HOLD) / MESSAGE_FADE, 0.0, 1.0);
    _message->set_modulate({1, 1, 1, static_cast<float>(a)});
    if (a <= 0.0) _message_age = -1.0;
  }
}

}  // namespace ui
