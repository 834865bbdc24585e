// Buttons: a push button with text and an optional icon, and the check box built on it.
// A press is the pointer lifted over the button after it went down there (or enter, space or
// the gamepad's A while focused). States and their theme style boxes: "normal", "hover",
// "pressed" (held down, or a toggle that is on), "disabled"; "focus" is drawn over them while
// focused. Theme items ("Button"): those styles, font, font_size, font_color, font_hover_color,
// font_pressed_color, font_disabled_color, font_outline_color, outline_size, h_separation
// (icon to text), icon_max_width.
//
// The text is centred vertically as the "normal" box places it; a look with a deeper top margin
// (the pressed key) pushes it down by the difference, so pressing moves the text, not the layout.
#pragma once
#include <string>

#include "engine/draw2d/texture.h"
#include "engine/widgets/control.h"

namespace engine {

class Button : public Control {
 public:
  explicit Button(std::string text = {});

  void set_text(std::string t) { _text = std::move(t); }
  const std::string& text() const { return _text; }
  void set_icon(TextureRef t) { _icon = std::move(t); }
  const TextureRef& icon() const { return _icon; }
  void set_text_align(HAlign a) { _align = a; }
  HAlign text_align() const { return _align; }
  void set_disabled(bool on);
  bool disabled() const { return _disabled; }
  void set_toggle_mode(bool on) { _toggle = on; }
  bool toggle_mode() const { return _toggle; }
  // A toggle's state; changing it by code emits `toggled` but not `pressed`.
  void set_pressed(bool on);
  bool is_pressed() const { return _on; }
  // Held down by a pointer right now.
  bool is_held() const { return _held; }

  enum class DrawState { NORMAL, HOVER, PRESSED, DISABLED };
  DrawState draw_state() const;

  // Emitted on a press; `toggled` after a toggle changed. Disabled buttons emit nothing.
  Signal<> pressed;
  Signal<bool> toggled;
  Signal<> button_down;
  Signal<> button_up;

  std::string_view theme_type() const override { return "Button"; }
  glm::vec2 minimum_size() const override;
  bool gui_input(const InputEvent& e) override;
  void draw(Canvas& canvas) override;

  // Where the text's first baseline lands, in local coordinates, for the current state.
  glm::vec2 text_origin() const;

 protected:
  // The icon's drawn size (capped by icon_max_width, keeping its aspect).
  glm::vec2 _icon_size() const;
  virtual void _activate();
  const char* _style_name() const;
  std::string _text;
  TextureRef _icon;
  HAlign _align = HAlign::CENTER;
  bool _disabled = false, _toggle = false, _on = false, _held = false;
  int _held_by = -100;
};

// A toggle with a check mark before its text: icons "checked" and "unchecked", the gap between
// mark and text h_separation; theme type "CheckBox".
class CheckBox : public Button {
 public:
  explicit CheckBox(std::string text = {});
  std::string_view theme_type() const override { return "CheckBox"; }
  glm::vec2 minimum_size() const override;
  void draw(Canvas& canvas) override;
};

}  // namespace engine
