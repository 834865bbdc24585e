// PauseScreen: the in-play menu the overlay opens as "pause". It says where the party is and who
// plays along, and leads back to play, to the inventory, to the settings and parent panels
// (hosted as children over it), back to the camp and to the title. It holds no state beyond its
// widgets.
#pragma once
#include <string>

#include "ui/screens/screen_base.h"

namespace ui {

class PauseScreen : public ScreenBase {
 public:
  static constexpr float BUTTON_HEIGHT = 62;
  static constexpr float MIN_WIDTH = 440;

  explicit PauseScreen(ScreenServices services);
  void setup(ScreenHost* h);

  // The panel open over the screen ("settings" or "parent"), or null once it has left (through
  // its callback or not). A name the panel maker gives no panel for opens nothing and says so in
  // one "[pause]" line.
  ScreenBase* open_panel() const;
  engine::Control* column() const { return _column; }

  // What closing each panel puts into force.
  void _settings_closed();
  void _parent_closed();

 private:
  void _add_button(const std::string& text, std::function<void()> act);
  void _open_panel(const std::string& name);

  engine::VBoxContainer* _column = nullptr;
  ScreenBase* _panel = nullptr;
  std::weak_ptr<const char> _panel_life;
};

}  // namespace ui
