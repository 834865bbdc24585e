// ActionButton: the on-screen action button that Controls hit-tests. A self-drawn round or square
// button with an icon, a cooldown shade (pie or bar), a countdown text, a count text, a key
// label, a pressed look and a pulsing attention ring (the tutorial sets `pulse`). It takes no
// pointer input itself: touches reach it only through Controls (mouse filter IGNORE).
// `redraws` counts the changes that need a new look, so callers and tests see when it redrew.
#pragma once
#include <string>

#include "engine/color.h"
#include "engine/draw2d/texture.h"
#include "engine/text/font.h"
#include "engine/widgets/control.h"

namespace ui {

class ActionButton : public engine::Control {
 public:
  explicit ActionButton(std::string name = "ActionButton");

  std::shared_ptr<engine::Texture2D> icon;
  float icon_scale = 0.62f;
  float cd = 0;             // fraction of the cooldown left, 0..1
  std::string cd_text;
  std::string count_text;
  std::string key_text;
  bool round_shape = true;
  engine::Color accent{0.32f, 0.3f, 0.38f};
  bool pressed_vis = false;
  bool disabled = false;    // dims the icon; presses still count
  float pulse = 0;          // 0..1
  engine::FontRef font;     // bold font of the texts; none: no texts drawn
  int redraws = 0;

  void on_press();
  void on_release();
  // Stores the state and redraws only when the fraction moved by more than 0.004 or a text changed.
  void set_state(float cd_frac, const std::string& text, const std::string& count = "");

  void ui_process(double dt) override;
  void draw(engine::Canvas& canvas) override;

 private:
  void _redraw() { ++redraws; }
};

}  // namespace ui
