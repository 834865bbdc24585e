// Hud: the play overlay (layer 10). This first version manages the open screen (pausing an
// offline session while one is open), shows toasts and owns the session's one Controls (input is
// off while a screen is open); the play widgets are built on it later. It opens every in-play
// screen by name; an unknown screen name opens nothing.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/control.h"
#include "session/hud_node.h"
#include "ui/controls/controls.h"
#include "ui/screens/results_screen.h"
#include "ui/screens/screen_host.h"

namespace core::net {
class Net;
}
namespace engine {
class Input;
}

namespace ui {

inline constexpr int HUD_LAYER = 10;

class Hud : public session::HudNode, public ScreenHost {
 public:
  static constexpr int MAX_TOASTS = 4;
  static bool is_screen_name(const std::string& name);

  // `input` may be null (tests): the controls then answer touches only. bot / bot_melee are the
  // entry's autopilot switches, handed to the controls.
  explicit Hud(core::net::Net* net, engine::Input* input = nullptr, bool bot = false, bool bot_melee = false);
  // `services` and `session` are what the screens reach; without them the screens go without.
  Hud(core::net::Net* net, ScreenServices services, std::unique_ptr<ScreenSession> session = nullptr,
      engine::Input* input = nullptr, bool bot = false, bool bot_melee = false);

  Controls* controls() const { return _controls; }
  entities::HeroInput* hero_input() override { return &_controls->reader(); }

  bool screen_open() const override { return _screen != nullptr; }
  std::string screen_name() const override { return _screen_name; }
  void open_screen(const std::string& name) override;
  void close_screen() override;
  // The results screen over everything (any open screen closes first); it does not pause.
  void show_results(bool success, const ResultStats& stats);
  void toast(const std::string& text, const engine::Color& colour, bool big = false) override;
  size_t toast_count() const { return _toasts.size(); }
  engine::Control* screen() const { return _screen; }

  // ---- ScreenHost ----
  ScreenSession* session() override { return _session.get(); }
  void relayout() override {}

  void process(double dt) override;
  void on_enter_tree() override;

 private:
  struct Toast {
    engine::Control* node;
    double age, hold;
  };
  bool _offline() const;
  std::unique_ptr<engine::Control> _make_screen(const std::string& name);
  core::net::Net* _net;
  ScreenServices _services;
  std::unique_ptr<ScreenSession> _session;
  engine::Control* _root = nullptr;
  engine::Control* _screen = nullptr;
  std::string _screen_name;
  std::vector<Toast> _toasts;
  Controls* _controls = nullptr;
};

}  // namespace ui
