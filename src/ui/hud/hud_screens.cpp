// Hud: the one table of screen names, opening and closing screens, the end screens, and the
// pause of an offline game while a screen is open.
#include <algorithm>

#include "core/net/net.h"
#include "engine/scene_tree.h"
#include "session/world.h"
#include "ui/hud/hud.h"
#include "ui/screens/arena_end_screen.h"
#include "ui/screens/inventory_screen.h"
#include "ui/screens/map_screen.h"
#include "ui/screens/mission_screen.h"
#include "ui/screens/pause_screen.h"
#include "ui/screens/results_screen.h"
#include "ui/screens/shop_screen.h"
#include "ui/screens/world_screen_session.h"
#include "ui/screen_names.h"
#include "ui/ui_theme.h"

namespace ui {

bool Hud::is_screen_name(const std::string& n) { return is_listed(SCREEN_NAMES, n); }

std::unique_ptr<engine::Control> Hud::_make_screen(const std::string& name) {
  if (name == "inventory") return std::make_unique<InventoryScreen>(_services);
  if (name == "shop_blacksmith") return std::make_unique<ShopScreen>(_services, "blacksmith");
  if (name == "shop_trader") return std::make_unique<ShopScreen>(_services, "trader");
  if (name == "pause") return std::make_unique<PauseScreen>(_services);
  if (name == "mission") return std::make_unique<MissionScreen>(_services);
  if (name == "map") return std::make_unique<MapScreen>(_services);
  return nullptr;
}

void Hud::_game_widgets(bool on) {
  for (engine::Control* c : {static_cast<engine::Control*>(_top_btns), static_cast<engine::Control*>(_status),
                             static_cast<engine::Control*>(_joy_vis), static_cast<engine::Control*>(_buff_row),
                             static_cast<engine::Control*>(_obj_title), static_cast<engine::Control*>(_obj_sub),
                             static_cast<engine::Control*>(_obj_prog)})
    c->set_visible(on);
  // The interaction text comes back only with an offered interaction.
  _interact_lbl->set_visible(on && !_interact_lbl->text().empty());
  // Action buttons keep their own visibility (consumable, interact) and their slot alpha on
  // self_modulate: under a screen only the inherited modulate goes transparent.
  for (auto& [n, b] : _btn) b->set_modulate({1, 1, 1, on ? 1.0f : 0.0f});
}

void Hud::_show_screen(std::unique_ptr<engine::Control> screen, const std::string& name) {
  _game_widgets(false);
  screen->set_name("Screen");
  screen->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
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
}

void Hud::open_screen(const std::string& name) {
  close_screen();
  std::unique_ptr<engine::Control> screen = is_screen_name(name) ? _make_screen(name) : nullptr;
  if (!screen) return;
  _show_screen(std::move(screen), name);
  if (_offline() && tree()) tree()->set_paused(true);
}

void Hud::close_screen() {
  if (_screen) {
    // A screen often closes from inside one of its own buttons: it goes at the end of the frame.
    if (tree()) {
      _screen->hide();
      _screen->queue_free();
    } else {
      _root->remove_child(_screen);
    }
    _screen = nullptr;
    _screen_name.clear();
  }
  // With or without a screen, play comes back: input on, the game widgets shown, no pause.
  _controls->enabled = true;
  _game_widgets(true);
  if (_offline() && tree()) tree()->set_paused(false);
  // Gear changed on a screen takes effect now, and the other players see it.
  if (_session && _session->has_local_hero()) _session->refresh_local_hero();
}

void Hud::show_results(bool success, const session::MissionStats& stats) {
  show_results(success, results_stats(stats));
}

void Hud::show_results(bool success, const ResultStats& stats) {
  close_screen();
  _results_success = success;
  _results_kills = stats.kills;
  if (_controls->bot) _controls->bot_results(success, stats.kills);
  auto screen = std::make_unique<ResultsScreen>(_services);
  ResultsScreen* r = screen.get();
  _show_screen(std::move(screen), "results");
  r->setup(this, success, stats);
}

void Hud::show_arena_end(int winner, const std::string& wname, const std::map<int, int>& score,
                         const std::map<int, std::string>& names) {
  close_screen();
  auto screen = std::make_unique<ArenaEndScreen>(_services);
  ArenaEndScreen* a = screen.get();
  _show_screen(std::move(screen), "arena_end");
  a->setup(this, winner, wname, score, ArenaNames{names, {}});
}

}  // namespace ui
