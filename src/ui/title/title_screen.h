// TitleScreen: what the player sees when no level is loaded. The camp (seed 7) as a live
// backdrop under a slowly drifting camera, with its villagers and the player's hero; the game's
// name, the five-button menu, the player card and a message line; and the host of the title
// panels (co-op, character, settings, parent menu, save slots), one at a time.
//
// Panel contract: a panel fills the title, is added on top and gets setup(cb) once, where cb
// refreshes the card. While a panel is open the title's interface (lines, menu, card) is hidden;
// it comes back when the open panel leaves, but not when a panel is replaced by a newer one.
// Game.boot opens "slots", "parent" and "settings" through open_panel when flags ask for them.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/game/session.h"
#include "ui/panels/panel_services.h"
#include "world/level_data.h"

namespace art {
class Assets;
class BoxModel;
}  // namespace art
namespace core::crash {
class CrashGuard;
}
namespace engine {
class Control;
class Label;
class Renderer;
class ScrollContainer;
class WorkerPool;
}  // namespace engine
namespace world {
class LevelView;
class WorldEnv;
}  // namespace world

namespace ui {

class JoinWatch;
class TitlePanel;

// The program of the shade over the menu side.
const char* title_shade_source();

struct TitleContext {
  art::Assets* assets = nullptr;  // null: no backdrop models or level view (headless tests)
  engine::Renderer* renderer = nullptr;
  engine::WorkerPool* workers = nullptr;  // the run's level-build pool for the backdrop; may be null
  int quality = 1;
  bool safe = false;
  std::function<void()> start_solo;
  std::function<void(const std::string& key)> music;
  // The crash notice: shown on the first title of a run after an abnormal end.
  core::crash::CrashGuard* crash = nullptr;
  std::string safety_msg;  // what the device safety step changed, shown with the notice
  // The panels' services; the title fills in its join watch.
  PanelServices services;
};

class TitleScreen : public core::game::TitleNode {
 public:
  static constexpr double MESSAGE_HOLD = 5.0, MESSAGE_FADE = 1.0;
  static constexpr const char* CARD_FORMAT = "%s  ·  레벨 %d  ·  파워 %d  ·  에메랄드 %d";

  explicit TitleScreen(TitleContext ctx);
  ~TitleScreen() override;

  void show_message(const std::string& text) override;
  // "coop", "character", "settings", "parent" or "slots".
  void open_panel(const std::string& name) override;
  // Hosts a panel: replaces the open one, hides the interface, calls setup with the card refresh.
  TitlePanel* _open(std::unique_ptr<TitlePanel> panel);
  void process(double dt) override;

  // The shade's opacity at a fraction u of the window's width: 0.1 + 0.75·s, s falling by the
  // cubic smooth step from 1 at the left edge to 0 at three quarters.
  static float shade_alpha(float u);
  // The player card's text for the current profile.
  std::string card_text() const;

  engine::Label* message_line() const { return _message; }
  engine::Control* menu() const { return _menu; }
  engine::Control* interface() const { return _ui; }
  engine::Label* card() const { return _card; }
  engine::Control* crash_notice() const { return _notice; }
  TitlePanel* panel() const { return _panel; }
  JoinWatch* join_watch() const { return _watch; }
  art::BoxModel* hero_model() const { return _hero; }
  int npc_count() const { return _npcs; }
  glm::vec3 center() const { return _center; }

 private:
  void _build_backdrop();
  void _build_models();
  void _build_interface();
  void _show_crash_notice();
  void _size_notice();
  void _refresh_card();
  void _panel_left(TitlePanel* p);
  void _join_failed(const std::string& message);

  TitleContext _ctx;
  world::LevelData _level;
  world::WorldEnv* _env = nullptr;
  world::LevelView* _view = nullptr;
  art::BoxModel* _hero = nullptr;
  int _npcs = 0;
  glm::vec3 _center{0.0f};
  double _time = 0.0;
  engine::Control* _ui = nullptr;
  engine::Control* _menu = nullptr;
  engine::Label* _card = nullptr;
  engine::Label* _message = nullptr;
  engine::Control* _notice = nullptr;
  engine::Control* _notice_panel = nullptr;
  engine::ScrollContainer* _notice_scroll = nullptr;
  TitlePanel* _panel = nullptr;
  JoinWatch* _watch = nullptr;
  int _changed_id = 0;
  double _message_age = -1.0;
};

}  // namespace ui
