// Translation of SDL events for the widgets.
#include "engine/widgets/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/widgets/ui_root.h"

namespace engine {

// Turns SDL events into the widgets' input events, with positions converted to interface pixels.
// Mouse positions arrive in window points and finger positions as fractions of the window, so both
// sizes and the scale must be set before translating; feed() does so for each event. The finger
// table lives between calls, so one object has to see a finger's whole path from down to up.
void SdlUiInput::set_window(glm::ivec2 window_points, glm::ivec2 drawable_px, float ui_scale) {
  _points = glm::max(window_points, glm::ivec2(1, 1));
  _pixels = glm::max(drawable_px, glm::ivec2(1, 1));
  _scale = ui_scale > 0 ? ui_scale : 1.0f;
}

glm::vec2 SdlUiInput::_to_ui_from_points(float x, float y) const {
  // 100 points in a window 800 points and 1600 pixels wide are 200 pixels, or 100 interface pixels
  // at scale 2. set_window() keeps the divisors above zero.
  const glm::vec2 px(x * _pixels.x / static_cast<float>(_points.x), y * _pixels.y / static_cast<float>(_points.y));
  return px / _scale;
}

std::optional<InputEvent> SdlUiInput::translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      // SDL can also report touches as mouse events; dropping those keeps one touch from acting
      // twice.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      const glm::vec2 p = _to_ui_from_points(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      // The conversion only scales, with no offset, so it serves for movements too.
      const glm::vec2 d = _to_ui_from_points(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
      return InputEvent::pointer_move(p, MOUSE_POINTER, d);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      const glm::vec2 p = _to_ui_from_points(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // Buttons other than left and middle, side buttons included, count as 3.
      const int b = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : 3;
      return e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::pointer_down(p, MOUSE_POINTER, b)
                                           : InputEvent::pointer_up(p, MOUSE_POINTER, b);
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      int mx = 0, my = 0;
      // The wheel's position is read from the current mouse state.
      SDL_GetMouseState(&mx, &my);
      float y = static_cast<float>(e.wheel.y);
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      return InputEvent::wheel(_to_ui_from_points(static_cast<float>(mx), static_cast<float>(my)), y);
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
      auto it = _fingers.find(id);
      if (e.type == SDL_FINGERDOWN && it == _fingers.end()) {
        int index = 0;
        // Finds the lowest index not in use. If fingers 0 and 1 are down and 0 lifts, the next
        // finger gets 0 while the other keeps 1.
        for (bool taken = true; taken; ++index) {
          taken = false;
          for (const auto& [fid, k] : _fingers)
            if (k == index) taken = true;
          if (!taken) break;
        }
        it = _fingers.emplace(id, index).first;
      }
      if (it == _fingers.end()) return std::nullopt;  // motion or lift of a finger we never saw go down
      // Copied out because the erase below invalidates the iterator.
      const int index = it->second;
      // SDL gives finger positions from 0 to 1: 0.5 of 1600 pixels at scale 2 is 400.
      const glm::vec2 p = glm::vec2(e.tfinger.x * _pixels.x, e.tfinger.y * _pixels.y) / _scale;
      if (e.type == SDL_FINGERUP) {
        _fingers.erase(it);
        return InputEvent::pointer_up(p, index);
      }
      if (e.type == SDL_FINGERDOWN) return InputEvent::pointer_down(p, index);
      return InputEvent::pointer_move(p, index, glm::vec2(e.tfinger.dx * _pixels.x, e.tfinger.dy * _pixels.y) / _scale);
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      InputEvent k = InputEvent::key_event(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
      k.scancode = e.key.keysym.scancode;
      k.mods = e.key.keysym.mod;
      return k;
    }
    case SDL_TEXTINPUT: return InputEvent::text_input(std::string(e.text.text, strnlen(e.text.text, sizeof(e.text.text))));
    case SDL_TEXTEDITING:
      return InputEvent::text_editing(std::string(e.edit.text, strnlen(e.edit.text, sizeof(e.edit.text))));
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      return InputEvent::gamepad(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
    default: return std::nullopt;
  }
}

// True only when the event has a translation and the UiRoot reports it as taken.
bool SdlUiInput::feed(UiRoot& ui, const SDL_Event& e) {
  set_window(ui.window_size(), ui.window_size(), ui.ui_scale());
  const auto ev = translate(e);
  return ev && ui.input(*ev);
}

void use_sdl_text_input(UiRoot& ui) {
  UiRoot* root = &ui;
  // The handler keeps the root's address, so the root must outlive it and stay in place.
  ui.set_text_input_handler([root](bool on, const Rect2& where) {
    if (on) {
      // Multiplying by the scale undoes the division made for input positions. The rectangle is
      // set before text input starts, so it is already known by then.
      const float s = root->ui_scale();
      SDL_Rect r{static_cast<int>(where.x * s), static_cast<int>(where.y * s), static_cast<int>(where.w * s),
                 static_cast<int>(where.h * s)};
      SDL_SetTextInputRect(&r);
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  });
}

}  // namespace engine
