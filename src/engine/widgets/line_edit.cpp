// One-line text fields with Korean input.
#include "engine/widgets/line_edit.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/draw2d/canvas.h"
#include "engine/text/utf8.h"
#include "engine/widgets/ui_root.h"

namespace engine {

// Edits one line of UTF-8 text and paints it with the caret and the IME's unfinished text. Caret
// and length count code points, so an edit decodes the text, changes it and encodes it again.
// Committed text goes into the stored string through _insert(), while a composition stays apart in
// _composing and is only drawn at the caret. Gaining or losing focus drops the composition,
// restarts the caret's blink and asks the UiRoot to start or stop text input.
LineEdit::LineEdit(std::string text) {
  set_focus_mode(FocusMode::ALL);
  set_text(std::move(text));
  focus_entered.connect(this, [this] { _focus_changed(true); });
  focus_exited.connect(this, [this] { _focus_changed(false); });
}

// A focused field ends text input before the base class handles the exit, because _focus_changed()
// reaches the UiRoot through ui().
void LineEdit::on_exit_tree() {
  if (has_focus()) _focus_changed(false);
  Control::on_exit_tree();
}

void LineEdit::_focus_changed(bool on) {
  _composing.clear();
  _blink_from = ui() ? ui()->time() : 0;
  // A read-only field passes false even when it gains focus, so it starts no text input.
  if (UiRoot* u = ui()) u->request_text_input(on && _editable, global_rect());
}

void LineEdit::set_text(std::string t) {
  if (_max_len > 0) t = utf8::prefix(t, static_cast<size_t>(_max_len));
  _text = std::move(t);
  // The caret goes to the end of the new text, whatever its position was.
  _caret = static_cast<int>(utf8::length(_text));
}

void LineEdit::set_max_length(int n) {
  _max_len = std::max(0, n);
  // Calls set_text() only when something must be cut, since that call would move the caret to the
  // end.
  if (_max_len > 0 && utf8::length(_text) > static_cast<size_t>(_max_len)) set_text(_text);
}

void LineEdit::set_caret(int c) { _caret = std::clamp(c, 0, static_cast<int>(utf8::length(_text))); }

void LineEdit::_insert(const std::string& s) {
  // Control characters never enter the text (a pasted line break, a tab).
  std::vector<char32_t> add;
  for (char32_t cp : utf8::decode(s))
    if (cp >= 0x20 && cp != 0x7F) add.push_back(cp);
  auto cps = utf8::decode(_text);
  if (_max_len > 0) {
    // The comparison comes first because the subtraction is unsigned and would wrap. With a limit
    // of 5 and 3 characters present, room is 2, so a paste of 4 keeps its first two.
    const size_t room = cps.size() >= static_cast<size_t>(_max_len) ? 0 : _max_len - cps.size();
    if (add.size() > room) add.resize(room);
  }
  if (add.empty()) return;
  const int at = std::clamp(_caret, 0, static_cast<int>(cps.size()));
  cps.insert(cps.begin() + at, add.begin(), add.end());
  _text = utf8::encode(cps);
  _caret = at + static_cast<int>(add.size());
  // Emitted last, with text and caret both updated; handlers get a copy, which stays unchanged if
  // they set the text again.
  emit_detached(text_changed, std::string(_text));
}

void LineEdit::_erase(int from, int to) {
  auto cps = utf8::decode(_text);
  // Clamping lets callers pass ranges past the ends. Backspace at the start asks for [-1, 0),
  // which becomes [0, 0) and emits nothing; Delete at the end of 3 characters turns [3, 4) into
  // [3, 3).
  from = std::clamp(from, 0, static_cast<int>(cps.size()));
  to = std::clamp(to, from, static_cast<int>(cps.size()));
  if (from == to) return;
  cps.erase(cps.begin() + from, cps.begin() + to);
  _text = utf8::encode(cps);
  _caret = from;
  emit_detached(text_changed, std::string(_text));
}

bool LineEdit::gui_input(const InputEvent& e) {
  const int len = static_cast<int>(utf8::length(_text));
  switch (e.type) {
    case InputType::POINTER_DOWN:
      if (e.button != 1) return false;
      {
        // Put the caret at the character nearest to the press.
        const FontRef font = theme_font();
        const int fs = theme_font_size();
        const float x0 = theme_stylebox("normal")->content_margin(SIDE_LEFT);
        // Measures what is displayed, so a secret field is measured by its dots; there is one per
        // character, so the index also fits _text.
        const auto cps = utf8::decode(_shown());
        float x = x0;
        int at = 0;
        for (; at < static_cast<int>(cps.size()); ++at) {
          const float a = static_cast<float>(font->cache(fs).advance(cps[at]));
          // Half of each advance decides the side. With a margin of 8 and characters 10 wide, a
          // press at 12 is left of 13 and gives caret 0; a press at 14 gives caret 1.
          if (e.pos.x < x + a * 0.5f) break;
          x += a;
        }
        _caret = at;
      }
      return true;
    case InputType::POINTER_UP:
    case InputType::POINTER_MOVE: return true;
    case InputType::TEXT:
      if (!_editable) return false;
      // The committed text replaces the composition, which would otherwise still be drawn beside
      // it.
      _composing.clear();
      _insert(e.text);
      return true;
    case InputType::TEXT_EDITING:
      if (!_editable) return false;
      _composing = e.text;
      return true;
    case InputType::KEY:
      if (!e.pressed) return e.key == SDLK_BACKSPACE || e.key == SDLK_DELETE;
      switch (e.key) {
        case SDLK_BACKSPACE:
          // During a composition the key leaves _text alone, as the unfinished text belongs to the
          // IME.
          if (_editable && _composing.empty()) _erase(_caret - 1, _caret);
          return true;
        case SDLK_DELETE:
          if (_editable && _composing.empty()) _erase(_caret, _caret + 1);
          return true;
        case SDLK_LEFT: set_caret(_caret - 1); return true;
        case SDLK_RIGHT: set_caret(_caret + 1); return true;
        case SDLK_HOME: _caret = 0; return true;
        case SDLK_END: _caret = len; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: emit_detached(text_submitted, std::string(_text)); return true;
        case SDLK_ESCAPE: release_focus(); return true;
        default: return e.key >= 32 && e.key < 127;  // printable keys arrive as text events too
      }
    default: return false;
  }
}

std::string LineEdit::_shown() const {
  if (!_secret) return _text;
  std::string dots;
  // One dot per code point, not per byte, so caret positions mean the same in both strings.
  for (size_t k = utf8::length(_text); k > 0; --k) dots += "•";
  return dots;
}

glm::vec2 LineEdit::minimum_size() const {
  const FontRef font = theme_font();
  const int fs = theme_font_size();
  // Takes the larger of both styles, so gaining focus does not change the size asked for.
  const glm::vec2 box = glm::max(theme_stylebox("normal")->minimum_size(), theme_stylebox("focus")->minimum_size());
  return {box.x + fs * 2.0f, box.y + static_cast<float>(font->height(fs))};
}

void LineEdit::draw(Canvas& canvas) {
  const Rect2 r({0, 0}, size());
  const bool focused = has_focus();
  theme_stylebox(focused ? "focus" : "normal")->draw(canvas, r);
  // The text area comes from "normal" even while the "focus" style is drawn, so the text does not
  // shift when focus changes.
  const StyleBoxRef normal = theme_stylebox("normal");
  const Rect2 area = normal->content_rect(r);
  const FontRef font = theme_font();
  const int fs = theme_font_size();
  const float baseline = area.y + std::floor((area.h - font->height(fs)) * 0.5f) + font->ascent(fs);
  canvas.push_clip(area);
  TextStyle st;
  const std::string shown = _shown();
  const auto cps = utf8::decode(shown);
  const int caret = std::clamp(_caret, 0, static_cast<int>(cps.size()));
  const std::string before = utf8::encode(std::vector<char32_t>(cps.begin(), cps.begin() + caret));
  const std::string after = utf8::encode(std::vector<char32_t>(cps.begin() + caret, cps.end()));
  const float before_w = static_cast<float>(font->line_width(before, fs));
  const float comp_w = static_cast<float>(font->line_width(_composing, fs));
  // Keep the caret in view: scroll the text left when it would run past the right edge.
  const float scroll = std::max(0.0f, before_w + comp_w + 2 - area.w);
  // The 2 in the scroll is the caret's width. With 180 before the caret, a composition of 20 and
  // an area of 150, the scroll is 52; the caret then starts at 148 and ends exactly at the right
  // edge.
  float x = area.x - scroll;
  if (shown.empty() && _composing.empty()) {
    st.color = theme_color("font_placeholder_color", {0.6f, 0.6f, 0.65f, 1});
    if (!_placeholder.empty()) canvas.text(*font, fs, {x, baseline}, _placeholder, st);
  } else {
    st.color = theme_color("font_color", {1, 1, 1, 1});
    x += canvas.text(*font, fs, {x, baseline}, before, st);
    if (!_composing.empty()) {
      // The syllable being put together, underlined.
      canvas.text(*font, fs, {x, baseline}, _composing, st);
      canvas.rect({x, baseline + 2, comp_w, 2}, st.color);
      x += comp_w;
    }
    canvas.text(*font, fs, {x, baseline}, after, st);
    // Back to the end of the composition, where the caret belongs, ahead of the text after it.
    x = area.x - scroll + before_w + comp_w;
  }
  if (focused && _editable) {
    const double t = ui() ? ui()->time() - _blink_from : 0;
    // Shown for the first 0.6 of each second, counted from the last focus change, so it is visible
    // as soon as the field gains focus.
    if (std::fmod(t, 1.0) < 0.6) {
      canvas.rect({std::floor(x), baseline - font->ascent(fs), 2, static_cast<float>(font->height(fs))},
                  theme_color("caret_color", {1, 1, 1, 1}));
    }
  }
  canvas.pop_clip();
}

}  // namespace engine
