// Input as the widget layer sees it: pointer events from the mouse and from each finger of a
// touch screen, wheel, keys, typed text (with the IME's composition) and gamepad buttons.
// Positions are interface pixels. The platform translates SDL events into these (sdl_input.h);
// tests build them by hand.
#pragma once
#include <string>

#include <glm/vec2.hpp>

namespace engine {

enum class InputType {
  POINTER_DOWN,
  POINTER_UP,
  POINTER_MOVE,
  WHEEL,
  KEY,
  TEXT,          // committed text (a typed letter, a finished Hangul syllable)
  TEXT_EDITING,  // the IME's composition in progress (shown, not yet committed)
  GAMEPAD_BUTTON,
};

inline constexpr int MOUSE_POINTER = -1;  // `pointer` of mouse events; fingers are 0, 1, 2...

struct InputEvent {
  InputType type = InputType::POINTER_MOVE;
  int pointer = MOUSE_POINTER;  // pointer events: the mouse or a finger index
  int button = 1;               // pointer down/up: 1 left (every finger), 2 middle, 3 right
  glm::vec2 pos{0, 0};          // pointer events: interface pixels; a control gets its local coordinates
  glm::vec2 screen_pos{0, 0};   // pointer events: interface pixels on screen (set by UiRoot)
  glm::vec2 delta{0, 0};        // pointer move: movement; wheel: scroll steps (y > 0 away from the user)
  bool pressed = false;         // keys and gamepad buttons
  bool echo = false;            // a key's automatic repeat
  int key = 0;                  // SDL keycode
  int scancode = 0;             // SDL scancode
  int mods = 0;                 // SDL key modifiers
  int gamepad_button = -1;      // SDL game controller button
  std::string text;             // TEXT and TEXT_EDITING, UTF-8

  bool is_pointer() const {
    return type == InputType::POINTER_DOWN || type == InputType::POINTER_UP || type == InputType::POINTER_MOVE;
  }
  bool is_touch() const { return is_pointer() && pointer >= 0; }

  static InputEvent pointer_down(glm::vec2 p, int pointer = MOUSE_POINTER, int button = 1) {
    InputEvent e;
    e.type = InputType::POINTER_DOWN, e.pos = p, e.pointer = pointer, e.button = button, e.pressed = true;
    return e;
  }
  static InputEvent pointer_up(glm::vec2 p, int pointer = MOUSE_POINTER, int button = 1) {
    InputEvent e;
    e.type = InputType::POINTER_UP, e.pos = p, e.pointer = pointer, e.button = button;
    return e;
  }
  static InputEvent pointer_move(glm::vec2 p, int pointer = MOUSE_POINTER, glm::vec2 delta = {0, 0}) {
    InputEvent e;
    e.type = InputType::POINTER_MOVE, e.pos = p, e.pointer = pointer, e.delta = delta;
    return e;
  }
  static InputEvent wheel(glm::vec2 p, float steps_y) {
    InputEvent e;
    e.type = InputType::WHEEL, e.pos = p, e.delta = {0, steps_y};
    return e;
  }
  static InputEvent key_event(int keycode, bool down, bool repeat = false) {
    InputEvent e;
    e.type = InputType::KEY, e.key = keycode, e.pressed = down, e.echo = repeat;
    return e;
  }
  static InputEvent text_input(std::string s) {
    InputEvent e;
    e.type = InputType::TEXT, e.text = std::move(s);
    return e;
  }
  static InputEvent text_editing(std::string s) {
    InputEvent e;
    e.type = InputType::TEXT_EDITING, e.text = std::move(s);
    return e;
  }
  static InputEvent gamepad(int button, bool down) {
    InputEvent e;
    e.type = InputType::GAMEPAD_BUTTON, e.gamepad_button = button, e.pressed = down;
    return e;
  }
};

}  // namespace engine
