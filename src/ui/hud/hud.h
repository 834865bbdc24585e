// Hud: the play overlay (layer 10). This first version manages the open screen (pausing an
// offline session while one is open) and shows toasts; the play widgets, controls and the
// screens themselves are built on it later. An unknown screen name opens nothing.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/control.h"
#include "session/hud_node.h"

namespace core::net {
class Net;
}

namespace ui {

inline constexpr int HUD_LAYER = 10;

class Hud : public session::HudNode {
 public:
  static constexpr int MAX_TOASTS = 4;
  static bool is_screen_name(const std::string& name);

  explicit Hud(core::net::Net* net);

  bool screen_open() const override { return _screen != nullptr; }
  std::string screen_name() const override { return _screen_name; }
  void open_screen(const std::string& name) override;
  void close_screen() override;
  void toast(const std::string& text, const engine::Color& colour, bool big = false) override;
  size_t toast_count() const { return _toasts.size(); }

  void process(double dt) override;

 private:
  struct Toast {
    engine::Control* node;
    double age, hold;
  };
  bool _offline() const;
  core::net::Net* _net;
  engine::Control* _root = nullptr;
  engine::Control* _screen = nullptr;
  std::string _screen_name;
  std::vector<Toast> _toasts;
};

}  // namespace ui
