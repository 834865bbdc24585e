// Push buttons and check boxes.
#include "engine/widgets/button.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/draw2d/canvas.h"
#include "engine/widgets/ui_root.h"

namespace engine {

// Handles the input, state and drawing of buttons. gui_input() turns pointer, key and gamepad
// events into _held and calls to _activate(), which flips a toggle and emits the signals.
// draw_state() derives the look from the disabled, held, on and hover state, and the style box and
// text colour follow from it. A handler may free the button during a signal, so members are
// touched afterwards only behind a life() check. CheckBox keeps the input and replaces size and
// drawing.
Button::Button(std::string text) : _text(std::move(text)) { set_focus_mode(FocusMode::ALL); }

// Disabling ends a press in progress: with _held cleared, the later pointer-up is ignored and no
// press follows, even if the button is enabled again in between.
void Button::set_disabled(bool on) {
  _disabled = on;
  if (on) _held = false;
}

void Button::set_pressed(bool on) {
  if (!_toggle || on == _on) return;
  _on = on;
  emit_detached(toggled, on);
}

// The order is the priority: disabled hides everything else, and a held or switched-on button
// looks pressed even under the pointer.
Button::DrawState Button::draw_state() const {
  if (_disabled) return DrawState::DISABLED;
  if (_held || (_toggle && _on)) return DrawState::PRESSED;
  if (is_hovered()) return DrawState::HOVER;
  return DrawState::NORMAL;
}

const char* Button::_style_name() const {
  switch (draw_state()) {
    case DrawState::DISABLED: return "disabled";
    case DrawState::PRESSED: return "pressed";
    case DrawState::HOVER: return "hover";
    default: return "normal";
  }
}

glm::vec2 Button::_icon_size() const {
  if (!_icon || _icon->width() == 0) return {0, 0};
  glm::vec2 s(static_cast<float>(_icon->width()), static_cast<float>(_icon->height()));
  const float cap = theme_constant("icon_max_width", 0);
  // Icons only ever shrink: 64x48 with a cap of 32 becomes 32x24. A cap of 0 means no limit.
  if (cap > 0 && s.x > cap) s = glm::vec2(cap, std::floor(s.y * cap / s.x));
  return s;
}

glm::vec2 Button::minimum_size() const {
  const FontRef font = theme_font();
  const int fs = theme_font_size();
  glm::vec2 content(0, 0);
  if (!_text.empty()) {
    content.x = static_cast<float>(font->line_width(_text, fs));
    content.y = static_cast<float>(font->height(fs));
  }
  const glm::vec2 icon = _icon_size();
  if (icon.x > 0) {
    // Widths add up while the taller part sets the height: a 16 wide icon, a gap of 4 and 60 of
    // text need 80.
    content.x += icon.x + (_text.empty() ? 0 : theme_constant("h_separation", 4));
    content.y = std::max(content.y, icon.y);
  }
  // Large enough for every look, so a press never changes the layout.
  glm::vec2 box(0, 0);
  for (const char* s : {"normal", "hover", "pressed", "disabled"}) box = glm::max(box, theme_stylebox(s)->minimum_size());
  return content + box;
}

glm::vec2 Button::text_origin() const {
  const FontRef font = theme_font();
  const int fs = theme_font_size();
  const StyleBoxRef normal = theme_stylebox("normal");
  const StyleBoxRef now = theme_stylebox(_style_name());
  const Rect2 area = normal->content_rect({{0, 0}, size()});
  // With top margins of 4 for normal and 6 for pressed, the text moves down by 2 while the area
  // stays that of the normal box.
  const float push = now->content_margin(SIDE_TOP) - normal->content_margin(SIDE_TOP);
  const float y = area.y + std::floor((area.h - font->height(fs)) * 0.5f) + push + font->ascent(fs);
  const glm::vec2 icon = _icon_size();
  const float gap = icon.x > 0 && !_text.empty() ? theme_constant("h_separation", 4) : 0;
  const float w = static_cast<float>(font->line_width(_text, fs)) + icon.x + gap;
  float x = area.x;
  if (_align == HAlign::CENTER) x = area.x + std::floor((area.w - w) * 0.5f);
  if (_align == HAlign::RIGHT) x = area.x + area.w - w;
  // Icon, gap and text are aligned as one block. The text starts after the first two, and draw()
  // steps back from this point to place the icon.
  return {x + icon.x + gap, y};
}

void Button::draw(Canvas& canvas) {
  const Rect2 r({0, 0}, size());
  const char* state = _style_name();
  theme_stylebox(state)->draw(canvas, r);
  const FontRef font = theme_font();
  const int fs = theme_font_size();
  const glm::vec2 origin = text_origin();
  const glm::vec2 icon = _icon_size();
  if (icon.x > 0) {
    const float gap = _text.empty() ? 0 : theme_constant("h_separation", 4);
    // Undoes the baseline offset to find the middle of the text line, so the icon follows the
    // pressed shift as well.
    const float line_mid = origin.y - font->ascent(fs) + font->height(fs) * 0.5f;
    const float cy = _text.empty() ? theme_stylebox("normal")->content_rect(r).center().y +
                                         (theme_stylebox(state)->content_margin(SIDE_TOP) -
                                          theme_stylebox("normal")->content_margin(SIDE_TOP))
                                   : line_mid;
    const Rect2 ir(std::floor(origin.x - gap - icon.x), std::floor(cy - icon.y * 0.5f), icon.x, icon.y);
    canvas.textured_rect(ir, _icon.get(), _disabled ? Color{1, 1, 1, 0.5f} : Color{1, 1, 1, 1});
  }
  if (!_text.empty()) {
    TextStyle st;
    switch (draw_state()) {
      case DrawState::DISABLED: st.color = theme_color("font_disabled_color", {0.5f, 0.5f, 0.5f, 1}); break;
      case DrawState::PRESSED: st.color = theme_color("font_pressed_color", {1, 1, 1, 1}); break;
      case DrawState::HOVER: st.color = theme_color("font_hover_color", {1, 1, 1, 1}); break;
      default: st.color = theme_color("font_color", {1, 1, 1, 1}); break;
    }
    st.outline = static_cast<int>(theme_constant("outline_size", 0));
    st.outline_color = theme_color("font_outline_color", {0, 0, 0, 1});
    canvas.text(*font, fs, origin, _text, st);
  }
  if (has_focus() && focus_mode() != FocusMode::NONE) theme_stylebox("focus")->draw(canvas, r);
}

// toggled goes out before pressed, with _on already flipped, so its handler reads the new state.
// If that handler frees the button, the expired check stops before pressed is touched.
void Button::_activate() {
  const auto alive = life();
  if (_toggle) {
    _on = !_on;
    emit_detached(toggled, _on);
    if (alive.expired()) return;
  }
  emit_detached(pressed);
}

bool Button::gui_input(const InputEvent& e) {
  switch (e.type) {
    case InputType::POINTER_DOWN:
      if (e.button != 1) return false;
      if (_disabled) return true;  // a disabled button still covers what lies beneath
      _held = true;
      _held_by = e.pointer;
      emit_detached(button_down);
      return true;
    case InputType::POINTER_MOVE: return _held && e.pointer == _held_by;
    case InputType::POINTER_UP: {
      if (!_held || e.pointer != _held_by) return false;
      _held = false;
      const auto alive = life();
      // Worked out before button_up, since a handler of that signal may free the button. button_up
      // goes out even when the pointer was lifted outside; only the press needs inside.
      const bool inside = !_disabled && has_point(e.pos);
      emit_detached(button_up);
      if (inside && !alive.expired()) _activate();
      return true;
    }
    case InputType::KEY:
      // Repeats from a key held down are left alone, so one key stroke gives one press.
      if (_disabled || e.echo) return false;
      if (e.key == SDLK_RETURN || e.key == SDLK_KP_ENTER || e.key == SDLK_SPACE) {
        if (e.pressed) _activate();
        return true;
      }
      return false;
    case InputType::GAMEPAD_BUTTON:
      if (_disabled || e.gamepad_button != SDL_CONTROLLER_BUTTON_A) return false;
      if (e.pressed) _activate();
      return true;
    default: return false;
  }
}

// ---- CheckBox ----

CheckBox::CheckBox(std::string text) : Button(std::move(text)) {
  set_toggle_mode(true);
  set_text_align(HAlign::LEFT);
}

glm::vec2 CheckBox::minimum_size() const {
  glm::vec2 m = Button::minimum_size();
  const TextureRef mark = theme_icon("unchecked");
  if (mark) {
    // Only the unchecked mark is measured, so toggling does not change the minimum size.
    m.x += static_cast<float>(mark->width()) + (_text.empty() ? 0 : theme_constant("h_separation", 4));
    m.y = std::max(m.y, static_cast<float>(mark->height()) + theme_stylebox("normal")->minimum_size().y);
  }
  return m;
}

void CheckBox::draw(Canvas& canvas) {
  const Rect2 r({0, 0}, size());
  theme_stylebox(_style_name())->draw(canvas, r);
  const StyleBoxRef normal = theme_stylebox("normal");
  const Rect2 area = normal->content_rect(r);
  const TextureRef mark = theme_icon(_on ? "checked" : "unchecked");
  float x = area.x;
  if (mark) {
    const float mh = static_cast<float>(mark->height());
    canvas.textured_rect({x, area.y + std::floor((area.h - mh) * 0.5f), static_cast<float>(mark->width()), mh},
                         mark.get(), _disabled ? Color{1, 1, 1, 0.5f} : Color{1, 1, 1, 1});
    x += static_cast<float>(mark->width()) + theme_constant("h_separation", 4);
  }
  if (!_text.empty()) {
    const FontRef font = theme_font();
    const int fs = theme_font_size();
    TextStyle st;
    switch (draw_state()) {
      case DrawState::DISABLED: st.color = theme_color("font_disabled_color", {0.5f, 0.5f, 0.5f, 1}); break;
      case DrawState::PRESSED:
        // PRESSED also covers a box that is merely on. Only one held down takes the pressed
        // colour, so a checked box at rest keeps the normal one.
        st.color = _held ? theme_color("font_pressed_color", {1, 1, 1, 1}) : theme_color("font_color", {1, 1, 1, 1});
        break;
      case DrawState::HOVER: st.color = theme_color("font_hover_color", {1, 1, 1, 1}); break;
      default: st.color = theme_color("font_color", {1, 1, 1, 1}); break;
    }
    if (_on && !_held && is_hovered()) st.color = theme_color("font_hover_color", st.color);
    // Unlike the button's text, this takes no push from the pressed style, so text and mark stay
    // in line.
    const float y = area.y + std::floor((area.h - font->height(fs)) * 0.5f) + font->ascent(fs);
    canvas.text(*font, fs, {x, y}, _text, st);
  }
  if (has_focus()) theme_stylebox("focus")->draw(canvas, r);
}

}  // namespace engine
