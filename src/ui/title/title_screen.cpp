// TitleScreen: the interface, the player card, panel hosting, the crash notice and the message line.
#include "ui/title/title_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/box_model.h"
#include "core/crash/crash_guard.h"
#include "core/net/net.h"
#include "core/profile/profile.h"
#include "engine/log.h"
#include "engine/render/material.h"
#include "engine/widgets/widgets.h"
#include "ui/panels/title_panel.h"
#include "ui/panels/title_panels.h"
#include "ui/title/join_watch.h"
#include "ui/ui_theme.h"
#include "world/view/world_env.h"

namespace ui {
namespace {

// The shade over the menu side, drawn per pixel: dark on the left, clear from ¾ of the width.
constexpr const char* SHADE_SOURCE = R"(
#ifdef VERTEX
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_projection * vec4(a_position.xy, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
void main() {
  float s = 1.0 - smoothstep(0.0, 0.75, v_uv.x);
  frag_color = v_color * vec4(0.02, 0.02, 0.05, 0.1 + 0.75 * s);
}
#endif
)";

constexpr engine::Color OUTLINE{0.1f, 0.07f, 0.05f, 1};

}  // namespace

// Gives code outside the anonymous namespace access to the shader text that _build_interface uses.
const char* title_shade_source() { return SHADE_SOURCE; }

// The watch is made first and put into the services, because open_panel hands those services to
// each panel. The crash notice comes last, so it is added above the interface.
TitleScreen::TitleScreen(TitleContext ctx) : TitleNode("TitleScreen"), _ctx(std::move(ctx)) {
  _watch = make_child<JoinWatch>(_ctx.services.screen.net, _ctx.services.screen.profile);
  _watch->on_failed = [this](const std::string& m) { _join_failed(m); };
  _ctx.services.join_watch = _watch;
  if (!_ctx.services.crash) _ctx.services.crash = _ctx.crash;
  _build_backdrop();
  _build_interface();
  if (_ctx.services.screen.profile) {
    // A save anywhere (a panel's close, a slot switch) refreshes the card.
    std::weak_ptr<const char> alive = life();
    // The profile's signal can outlive this title, so the callback checks the life token before
    // touching the card; the destructor also disconnects it.
    _changed_id = _ctx.services.screen.profile->changed.connect([this, alive] {
      if (!alive.expired()) _refresh_card();
    });
  }
  if (_ctx.music) _ctx.music("title");
  if (_ctx.crash && _ctx.crash->report() && !_ctx.crash->report_shown) {
    _ctx.crash->report_shown = true;  // the first title of the run only
    _show_crash_notice();
  }
}

// The profile must still exist at this point, since the disconnect goes through it.
TitleScreen::~TitleScreen() {
  if (_ctx.services.screen.profile && _changed_id) _ctx.services.screen.profile->changed.disconnect(_changed_id);
  // The panel goes with the title: it must not call back into a title being destroyed.
  if (_panel) _panel->on_left = nullptr;
}

// Repeats the alpha of the fragment shader in C++, so the two must change together. At u = 0 it
// gives 0.85, at 0.375 the smoothstep is one half and gives 0.475, and from 0.75 on it stays 0.1.
float TitleScreen::shade_alpha(float u) {
  const float t = std::clamp(u / 0.75f, 0.0f, 1.0f);
  const float s = 1.0f - t * t * (3.0f - 2.0f * t);
  return 0.1f + 0.75f * s;
}

// No profile gives an empty text. A result longer than 255 bytes is cut by snprintf.
std::string TitleScreen::card_text() const {
  const core::Profile* p = _ctx.services.screen.profile;
  if (!p) return {};
  char buf[256];
  std::snprintf(buf, sizeof buf, CARD_FORMAT, p->name().c_str(), p->level(), p->hero_power(), p->emeralds());
  return buf;
}

void TitleScreen::_refresh_card() {
  if (_card) _card->set_text(card_text());
}

// Needs a crash guard, as it reads the report text through _ctx.crash; the constructor checks for
// one before calling.
void TitleScreen::_show_crash_notice() {
  auto* layer = make_child<engine::ColorRect>(engine::Color(0, 0, 0, 0.6f));
  layer->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  layer->set_mouse_filter(engine::MouseFilter::STOP);  // the menu waits until the notice is closed
  _notice = layer;
  auto* centre = layer->make_child<engine::CenterContainer>();
  centre->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  auto panel = UiTheme::panel();
  auto* col = panel->make_child<engine::VBoxContainer>();
  col->add_child(UiTheme::label("지난번에 게임이 갑자기 꺼졌어요", 30, UiTheme::GOLD));
  if (!_ctx.safety_msg.empty()) {
    auto action = UiTheme::label(_ctx.safety_msg + " (설정에서 바꿀 수 있어요)", 22);
    action->set_autowrap(true);
    col->add_child(std::move(action));
  }
  auto ask = UiTheme::label("또 꺼지면 이 화면을 사진 찍어서 보내 주세요. (부모님 메뉴에서도 다시 볼 수 있어요)", 20);
  ask->set_autowrap(true);
  col->add_child(std::move(ask));
  _notice_scroll = col->make_child<engine::ScrollContainer>();
  auto details = UiTheme::label(_ctx.crash->report_text(), 16, UiTheme::DIM);
  details->set_autowrap(true);
  details->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _notice_scroll->add_child(std::move(details));
  auto ok = UiTheme::button("확인");
  ok->set_custom_minimum_size({220, 64});
  ok->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
  // The node is only queued for deletion, while process calls _size_notice on each frame. Clearing
  // the pointers now keeps that call away from widgets that are about to go.
  ok->pressed.connect(this, [this] {
    _ctx.services.play("click");
    if (_notice) _notice->queue_free();
    _notice = nullptr;
    _notice_panel = nullptr;
    _notice_scroll = nullptr;
  });
  col->add_child(std::move(ok));
  // Moving the unique_ptr hands over ownership but leaves the widgets where they are, so
  // _notice_scroll stays valid. _size_notice needs both pointers set, hence its place after this
  // line.
  _notice_panel = centre->add_child(std::move(panel));
  _size_notice();
}

// Runs from process as well, so the notice follows a change of window size. At 1280 × 720 the
// panel is 1100 wide and the details 330 high; at 800 × 480 they become 760 and 220. A height of
// 260 or less gives 0, not a negative size.
void TitleScreen::_size_notice() {
  if (!_notice_panel) return;
  const engine::UiRoot* root = _notice_panel->ui();
  const glm::vec2 vis = root ? root->visible_size() : glm::vec2(1280, 720);
  _notice_panel->set_custom_minimum_size({std::min(1100.0f, vis.x - 40.0f), 0});
  _notice_scroll->set_custom_minimum_size({0, std::max(0.0f, std::min(330.0f, vis.y - 260.0f))});
}

void TitleScreen::_build_interface() {
  // The shade lies outside the interface layer: it stays behind an open panel.
  auto* shade = make_child<engine::ShaderRect>(engine::Material::from_source(SHADE_SOURCE));
  shade->set_name("Shade");
  shade->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);

  auto* ui = make_child<engine::Control>("Interface");
  // _open hides this layer and _panel_left shows it again, so the menu, the player card and the
  // message line disappear together behind a panel.
  _ui = ui;
  ui->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  ui->set_mouse_filter(engine::MouseFilter::STOP);  // nothing beneath the title reacts
  auto* margin = ui->make_child<engine::MarginContainer>();
  margin->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  for (const char* side : {"margin_left", "margin_top", "margin_right", "margin_bottom"}) margin->add_constant_override(side, 36);
  margin->set_mouse_filter(engine::MouseFilter::PASS);
  auto* col = margin->make_child<engine::VBoxContainer>();
  col->set_mouse_filter(engine::MouseFilter::PASS);
  auto line1 = UiTheme::label("라별이와 함께하는", 34, UiTheme::GOLD);
  line1->add_color_override("font_outline_color", OUTLINE);
  line1->add_constant_override("outline_size", 4);
  col->add_child(std::move(line1));
  auto line2 = UiTheme::label("보라뫼 던전", 76, {1, 1, 1, 1});
  line2->add_color_override("font_outline_color", OUTLINE);
  line2->add_constant_override("outline_size", 6);
  line2->add_color_override("font_shadow_color", {0, 0, 0, 0.6f});
  line2->add_constant_override("shadow_offset_x", 6);
  line2->add_constant_override("shadow_offset_y", 6);
  col->add_child(std::move(line2));
  auto* gap = col->make_child<engine::Control>();
  gap->set_custom_minimum_size({0, 24});
  gap->set_mouse_filter(engine::MouseFilter::IGNORE);
  auto* menu = col->make_child<engine::VBoxContainer>();
  menu->set_mouse_filter(engine::MouseFilter::PASS);
  _menu = menu;
  // This array is gone once the method returns, so each button's handler takes its own copy of the
  // action through the init-capture below.
  const std::pair<const char*, std::function<void()>> entries[] = {
      {"혼자 하기", [this] { if (_ctx.start_solo) _ctx.start_solo(); }},
      {"같이 하기 (와이파이)", [this] { open_panel("coop"); }},
      {"내 캐릭터", [this] { open_panel("character"); }},
      {"설정", [this] { open_panel("settings"); }},
      {"부모님 메뉴", [this] { open_panel("parent"); }},
  };
  for (const auto& [text, action] : entries) {
    auto b = UiTheme::button(text);
    b->set_custom_minimum_size({420, 70});
    b->set_text_align(engine::HAlign::LEFT);
    b->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
    b->pressed.connect(this, [this, action = action] {
      _ctx.services.play("click");
      action();
    });
    menu->add_child(std::move(b));
  }
  // Takes up the spare height, which pushes the player card and the message line to the bottom.
  auto* fill = col->make_child<engine::Control>();
  fill->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  fill->set_mouse_filter(engine::MouseFilter::IGNORE);

  auto* row = col->make_child<engine::HBoxContainer>();
  row->set_mouse_filter(engine::MouseFilter::PASS);
  row->add_constant_override("separation", 16);
  auto card = UiTheme::label(card_text(), 22);
  card->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _card = row->add_child(std::move(card));
  auto change = UiTheme::button("플레이어 바꾸기", 20);
  change->pressed.connect(this, [this] {
    _ctx.services.play("click");
    open_panel("slots");
  });
  row->add_child(std::move(change));

  auto msg = UiTheme::label("", 24, {1.0f, 0.6f, 0.6f});
  _message = col->add_child(std::move(msg));
}

// Setting the age to 0 starts the hold and fade in process. The opacity is reset as well, since an
// earlier message may have left the label faded out.
void TitleScreen::show_message(const std::string& text) {
  _message->set_text(text);
  _message->set_modulate({1, 1, 1, 1});
  _message_age = 0.0;
}

// An unknown name is logged, cut to 32 bytes, and changes nothing else: a panel that is already
// open stays open.
void TitleScreen::open_panel(const std::string& name) {
  std::unique_ptr<TitlePanel> p = make_title_panel(name, _ctx.services);
  if (!p) {
    engine::log_f("title", "no title panel is called \"%.32s\"", name.c_str());
    return;
  }
  _open(std::move(p));
}

// Accepts a panel while another is open: the old one is detached and destroyed before the new one
// is added. The new panel gets its on_left and becomes _panel before setup runs, so leaving during
// setup would already bring the menu back, and the return value would then be null.
TitlePanel* TitleScreen::_open(std::unique_ptr<TitlePanel> panel) {
  if (_panel) {
    TitlePanel* old = _panel;
    _panel = nullptr;  // a replaced panel does not bring the interface back
    old->on_left = nullptr;
    // remove_child returns the ownership, so the old panel is destroyed at the end of this block.
    std::unique_ptr<engine::Node> gone = remove_child(old);
  }
  panel->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  panel->on_left = [this](TitlePanel* p) { _panel_left(p); };
  _panel = add_child(std::move(panel));
  if (_notice) move_child(_notice, child_count() - 1);  // the crash notice stays on top until closed
  _ui->hide();
  std::weak_ptr<const char> alive = life();
  _panel->setup([this, alive] {
    if (!alive.expired()) _refresh_card();
  });
  return _panel;
}

// Only the current panel may bring the interface back; a call from any other is ignored.
void TitleScreen::_panel_left(TitlePanel* p) {
  if (p != _panel) return;
  _panel = nullptr;
  _ui->show();
}

// The open panel gets the first chance to show the failure, and only when it returns false does
// the text go to the title's own line.
void TitleScreen::_join_failed(const std::string& message) {
  if (_panel && _panel->join_failed(message)) return;
  show_message(message);
}

void TitleScreen::process(double dt) {
  _time += dt;
  // Moves the camera target up to 6 units in x and 4 in z around the camp's centre. The two sines
  // take about 79 and 105 seconds per round, so the path does not visibly repeat.
  if (_env) _env->target = _center + glm::vec3(6.0f * std::sin(0.08f * float(_time)), 0, 4.0f * std::cos(0.06f * float(_time)));
  _size_notice();
  if (_message_age >= 0.0) {
    _message_age += dt;
    // During the hold the raw value is 1 or more and is clamped to 1. Halfway through the fade it
    // is 0.5, and at 0 the age goes to -1, which stops this block until the next message.
    const double a = std::clamp(1.0 - (_message_age - MESSAGE_HOLD) / MESSAGE_FADE, 0.0, 1.0);
    _message->set_modulate({1, 1, 1, static_cast<float>(a)});
    if (a <= 0.0) _message_age = -1.0;
  }
}

}  // namespace ui
