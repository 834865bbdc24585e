// TitleScreen: what the player sees when no level is loaded. The camp (seed 7) as a live
// backdrop under a slowly drifting camera, the game's name, the menu and a message line.
// This first version offers "혼자 하기"; the other menu entries and the title panels (co-op,
// character, settings, parent menu, save slot) are built on it later.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/game/session.h"
#include "world/level_data.h"

namespace art {
class Assets;
}
namespace core::crash {
class CrashGuard;
}
namespace engine {
class Control;
class Label;
class Renderer;
}  // namespace engine
namespace world {
class LevelView;
class WorldEnv;
}  // namespace world

namespace ui {

struct TitleContext {
  art::Assets* assets = nullptr;  // null: no backdrop (headless tests)
  engine::Renderer* renderer = nullptr;
  int quality = 1;
  bool safe = false;
  std::function<void()> start_solo;
  std::function<void(const std::string& key)> music;
  // The crash notice: shown on the first title of a run after an abnormal end.
  core::crash::CrashGuard* crash = nullptr;
  std::string safety_msg;  // what the device safety step changed, shown with the notice
};

class TitleScreen : public core::game::TitleNode {
 public:
  static constexpr double MESSAGE_HOLD = 5.0, MESSAGE_FADE = 1.0;

  explicit TitleScreen(TitleContext ctx);

  void show_message(const std::string& text) override;
  void open_panel(const std::string& name) override;
  void process(double dt) override;

  engine::Label* message_line() const { return _message; }
  engine::Control* menu() const { return _menu; }
  engine::Control* crash_notice() const { return _notice; }
  glm::vec3 center() const { return _center; }

 private:
  void _build_backdrop();
  void _build_interface();
  void _show_crash_notice();

  TitleContext _ctx;
  world::LevelData _level;
  world::WorldEnv* _env = nullptr;
  world::LevelView* _view = nullptr;
  glm::vec3 _center{0.0f};
  double _time = 0.0;
  engine::Control* _menu = nullptr;
  engine::Label* _message = nullptr;
  engine::Control* _notice = nullptr;
  double _message_age = -1.0;
};

}  // namespace ui
