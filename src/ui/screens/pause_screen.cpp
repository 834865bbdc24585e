// PauseScreen: place, friends and address lines, the six buttons and the hosted panels.
#include "ui/screens/pause_screen.h"

#include <cstdio>

#include "core/net/net.h"
#include "core/profile/profile.h"
#include "engine/log.h"
#include "ui/ui_theme.h"

namespace ui {

// Builds the pause menu as one centred column and hosts the settings and parent panels over it.
// setup lays out the lines and buttons once, from the session and network state at that moment,
// and treats a null overlay or session as the camp with this device deciding. Panel buttons go
// through _open_panel, which keeps to one open panel and routes its closing to _settings_closed or
// _parent_closed, where the new values reach the running session.
PauseScreen::PauseScreen(ScreenServices services) : ScreenBase(std::move(services), "PauseScreen") {}

void PauseScreen::_add_button(const std::string& text, std::function<void()> act) {
  auto* b = _column->add_child(UiTheme::button(text, 24));
  b->set_custom_minimum_size({0, BUTTON_HEIGHT});
  // The click comes first because _play reads this screen's services, and the action may close the
  // screen.
  b->pressed.connect(b, [this, act = std::move(act)] {
    _play("click");
    act();
  });
}

void PauseScreen::setup(ScreenHost* h) {
  hud = h;
  _base("일시 정지");
  ScreenSession* sess = hud ? hud->session() : nullptr;
  const core::net::Net* net = _s.net;
  const bool online = net && net->is_online();
  const bool is_host = sess ? sess->is_host() : true;
  const bool camp = !sess || sess->kind() == "camp";

  auto* center = body->make_child<engine::CenterContainer>();
  center->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _column = center->make_child<engine::VBoxContainer>();
  _column->set_name("Menu");
  _column->set_separation(10);
  _column->set_custom_minimum_size({MIN_WIDTH, 0});

  auto* place = _column->add_child(
      UiTheme::label(camp ? "캠프" : sess->place_name(), 30, {1, 0.95f, 0.8f}, engine::HAlign::CENTER));
  place->set_name("Place");
  if (online) {
    // Players without a name show as "?", so the names "A" and "" give "A, ?".
    std::string names;
    for (const auto& [peer, info] : net->players) {
      if (!names.empty()) names += ", ";
      names += info.name.empty() ? "?" : info.name;
    }
    auto* friends = _column->add_child(UiTheme::label("함께하는 친구: " + names, 20, UiTheme::TEXT,
                                                      engine::HAlign::CENTER));
    friends->set_name("Friends");
    friends->set_autowrap(true);
    if (is_host) {
      char buf[256];
      std::snprintf(buf, sizeof buf, "내 주소: %s  (친구가 직접 입력할 때)", net->local_ip().c_str());
      auto* addr = _column->add_child(UiTheme::label(buf, 20, UiTheme::DIM, engine::HAlign::CENTER));
      addr->set_name("Address");
    }
  }

  // Every press may close this screen at once: the actions take what they need by value first.
  _add_button("계속하기", [h] {
    if (h) h->close_screen();
  });
  _add_button("인벤토리", [h] {
    if (h) h->open_screen("inventory");
  });
  _add_button("설정", [this] { _open_panel("settings"); });
  _add_button("부모님 메뉴", [this] { _open_panel("parent"); });
  if (!camp && is_host) {
    _add_button("캠프로 돌아가기", [h, go = _s.go_camp] {
      if (h) h->close_screen();
      if (go) go();
    });
  }
  _add_button("처음 화면으로", [h, leave = _s.leave_to_title] {
    if (h) h->close_screen();
    if (leave) leave();
  });
}

// The life token is tested before _panel is dereferenced: a panel that left without running its
// callback leaves the raw pointer set but dangling.
ScreenBase* PauseScreen::open_panel() const {
  if (!_panel || _panel_life.expired() || _panel->is_queued_for_deletion()) return nullptr;
  return _panel;
}

void PauseScreen::_open_panel(const std::string& name) {
  if (open_panel()) return;
  PanelOpen open;
  if (_s.make_panel) open = _s.make_panel(name);
  if (!open.panel) {
    engine::log_f("pause", "no panel is called \"%.32s\"", name.c_str());
    return;
  }
  // The tree owns the panel from here on; _panel only observes it, and _panel_life tells whether
  // it still exists.
  _panel = add_child(std::move(open.panel));
  _panel_life = _panel->life();
  // The callback captures a life token of this screen, so a panel that reports closing after the
  // screen is gone returns before touching a member.
  const auto life = this->life();
  auto closed = [this, life, name] {
    if (life.expired()) return;
    _panel = nullptr;
    if (name == "settings")
      _settings_closed();
    else
      _parent_closed();
  };
  if (open.setup) open.setup(closed);
}

// Multiplies the saved zoom by the display's own factor: a setting of 1.2 on a device factor of
// 1.5 gives 1.8. Without a profile the setting counts as 1.0. A non-null session implies a
// non-null hud, which is why relayout needs no check of its own.
void PauseScreen::_settings_closed() {
  ScreenSession* sess = hud ? hud->session() : nullptr;
  if (!sess) return;
  const double zoom = _s.profile ? _s.profile->setting_float("zoom", 1.0) : 1.0;
  sess->set_base_zoom(static_cast<float>(zoom) * sess->device_zoom());
  hud->relayout();
}

void PauseScreen::_parent_closed() {
  ScreenSession* sess = hud ? hud->session() : nullptr;
  if (sess && sess->has_local_hero()) sess->recompute_local_stats();
}

}  // namespace ui
