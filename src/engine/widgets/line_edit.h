// LineEdit: a one-line text field. Typed text comes from the platform's text input (SDL), so
// Korean arrives as whole syllables, and the IME's unfinished syllable shows at the caret until
// it is committed. While focused it asks UiRoot to start text input (the on-screen keyboard on
// touch devices, with the keyboard kind as a hint).
// Theme items ("LineEdit"): styles "normal" and "focus", font, font_size, font_color,
// font_placeholder_color, caret_color.
#pragma once
#include <string>

#include "engine/widgets/control.h"

namespace engine {

enum class KeyboardHint { DEFAULT, NUMBER, NUMBER_DECIMAL, PHONE, EMAIL, PASSWORD, URL };

class LineEdit : public Control {
 public:
  explicit LineEdit(std::string text = {});

  // Cut to the maximum length; emits nothing.
  void set_text(std::string t);
  const std::string& text() const { return _text; }
  void set_placeholder(std::string t) { _placeholder = std::move(t); }
  const std::string& placeholder() const { return _placeholder; }
  // In characters (code points); 0 for no limit.
  void set_max_length(int n);
  int max_length() const { return _max_len; }
  void set_editable(bool on) { _editable = on; }
  bool editable() const { return _editable; }
  // Draws every character as "•" (PIN entry).
  void set_secret(bool on) { _secret = on; }
  void set_keyboard_hint(KeyboardHint k) { _hint = k; }
  KeyboardHint keyboard_hint() const { return _hint; }
  // Caret position in characters.
  int caret() const { return _caret; }
  void set_caret(int c);
  const std::string& composition() const { return _composing; }

  Signal<const std::string&> text_changed;
  Signal<const std::string&> text_submitted;

  std::string_view theme_type() const override { return "LineEdit"; }
  glm::vec2 minimum_size() const override;
  bool gui_input(const InputEvent& e) override;
  void draw(Canvas& canvas) override;
  void on_exit_tree() override;

 private:
  void _insert(const std::string& s);
  void _erase(int from, int to);  // characters [from, to)
  std::string _shown() const;
  void _focus_changed(bool on);

  std::string _text, _placeholder, _composing;
  int _max_len = 0, _caret = 0;
  bool _editable = true, _secret = false;
  KeyboardHint _hint = KeyboardHint::DEFAULT;
  double _blink_from = 0;
};

}  // namespace engine
