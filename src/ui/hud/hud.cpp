// Hud: screens opened and closed on the overlay, toasts that fade.
#include "ui/hud/hud.h"

#include <algorithm>

#include "core/net/net.h"
#include "engine/scene_tree.h"
#include "engine/widgets/widgets.h"
#include "ui/screens/inventory_screen.h"
#include "ui/screens/map_screen.h"
#include "ui/screens/mission_screen.h"
#include "ui/screens/pause_screen.h"
#include "ui/screens/results_screen.h"
#include "ui/screens/shop_screen.h"
#include "ui/ui_theme.h"

namespace ui {

bool Hud::is_screen_name(const std::string& n) {
  return n == "inventory" || n == "shop_blacksmith" || n == "shop_trader" || n == "mission" || n == "pause" ||
         n == "map";
}

Hud::Hud(core::net::Net* net, engine::Input* input, bool bot, bool bot_melee)
    : Hud(net, ScreenServices{}, nullptr, input, bot, bot_melee) {}

Hud::Hud(core::net::Net* net, ScreenServices services, std::unique_ptr<ScreenSession> session, engine::Input* input,
         bool bot, bool bot_melee)
    : HudNode("Hud"), _net(net), _services(std::move(services)), _session(std::move(session)) {
  if (!_services.net) _services.net = net;
  set_pause_mode(engine::PauseMode::ALWAYS);  // the overlay runs while the session is paused
  _root = make_child<engine::Control>("Overlay");
  _root->set_layer(HUD_LAYER);
  _root->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  _root->set_mouse_filter(engine::MouseFilter::IGNORE);
  _controls = make_child<Controls>(input);
  _controls->bot = bot;
  _controls->bot_melee = bot_melee;
}

void Hud::on_enter_tree() {
  // The controls see touches before any widget.
  if (engine::UiRoot* ui = engine::UiRoot::find(tree())) _controls->attach(*ui);
}

bool Hud::_offline() const { return !_net || !_net->online; }

std::unique_ptr<engine::Control> Hud::_make_screen(const std::string& name) {
  if (name == "inventory") return std::make_unique<InventoryScreen>(_services);
  if (name == "shop_blacksmith") return std::make_unique<ShopScreen>(_services, "blacksmith");
  if (name == "shop_trader") return std::make_unique<ShopScreen>(_services, "trader");
  if (name == "pause") return std::make_unique<PauseScreen>(_services);
  if (name == "mission") return std::make_unique<MissionScreen>(_services);
  if (name == "map") return std::make_unique<MapScreen>(_services);
  auto panel = UiTheme::panel();
  panel->set_anchors_and_offsets_preset(engine::Preset::CENTER);
  panel->add_child(UiTheme::label(name, 28, UiTheme::TEXT, engine::HAlign::CENTER));
  return panel;
}

void Hud::open_screen(const std::string& name) {
  close_screen();
  if (!is_screen_name(name)) return;
  auto screen = _make_screen(name);
  screen->set_name("Screen");
  _screen = _root->add_child(std::move(screen));
  _screen_name = name;
  // Each screen builds itself for the overlay right after it is added.
  if (auto* s = dynamic_cast<InventoryScreen*>(_screen)) s->setup(this);
  if (auto* s = dynamic_cast<ShopScreen*>(_screen)) s->setup(this);
  if (auto* s = dynamic_cast<PauseScreen*>(_screen)) s->setup(this);
  if (auto* s = dynamic_cast<MissionScreen*>(_screen)) s->setup(this);
  if (auto* s = dynamic_cast<MapScreen*>(_screen)) s->setup(this);
  _controls->enabled = false;
  _controls->release_all();
  if (_offline() && tree()) tree()->set_paused(true);
}

void Hud::close_screen() {
  if (!_screen) return;
  // A screen often closes from inside one of its own buttons: it goes at the end of the frame.
  if (tree()) {
    _screen->hide();
    _screen->queue_free();
  } else {
    _root->remove_child(_screen);
  }
  _screen = nullptr;
  _screen_name.clear();
  _controls->enabled = true;
  if (_offline() && tree()) tree()->set_paused(false);
  // Gear changed on a screen takes effect now, and the other players see it.
  if (_session && _session->has_local_hero()) _session->refresh_local_hero();
}

void Hud::show_results(bool success, const ResultStats& stats) {
  close_screen();
  auto screen = std::make_unique<ResultsScreen>(_services);
  screen->set_name("Screen");
  auto* r = _root->add_child(std::move(screen));
  _screen = r;
  _screen_name = "results";
  r->setup(this, success, stats);
  // Input is off, but the end screens never pause the game.
  _controls->enabled = false;
  _controls->release_all();
}

void Hud::toast(const std::string& text, const engine::Color& colour, bool big) {
  if (_toasts.size() >= MAX_TOASTS) {
    _root->remove_child(_toasts.front().node);
    _toasts.erase(_toasts.begin());
  }
  auto panel = UiTheme::panel();
  panel->set_anchors_and_offsets_preset(engine::Preset::CENTER_TOP, 80);
  panel->add_child(UiTheme::label(text, big ? 26 : 22, colour, engine::HAlign::CENTER));
  _toasts.push_back({_root->add_child(std::move(panel)), 0.0, big ? 3.2 : 2.4});
}

void Hud::process(double dt) {
  // Until the overlay lays out its own: the joystick starts anywhere in the lower left.
  if (engine::UiRoot* ui = engine::UiRoot::find(tree())) {
    const glm::vec2 v = ui->visible_size();
    _controls->joy_zone = engine::Rect2(0, v.y * 0.3f, v.x * 0.5f, v.y * 0.7f);
  }
  // Toasts hold, then fade over half a second, on the interface's time.
  for (auto& t : _toasts) {
    t.age += dt;
    const float a = static_cast<float>(std::clamp(1.0 - (t.age - t.hold) / 0.5, 0.0, 1.0));
    t.node->set_modulate({1, 1, 1, a});
  }
  while (!_toasts.empty() && _toasts.front().age >= _toasts.front().hold + 0.5) {
    _root->remove_child(_toasts.front().node);
    _toasts.erase(_toasts.begin());
  }
}

}  // namespace ui
