// Named input actions over keys, game controllers and touch, plus the raw pointer, touch and text
// events the widgets need. The entry owns one Input, feeds it every SDL event (pump_events in
// events.h) and calls new_frame() once before each frame's events; game code asks it per action
// whether it was pressed this frame, is held, was released, and how strongly.
//
// Bindings: keys by SDL scancode (layout-independent), controller buttons and axis directions of
// any connected SDL game controller, and presses from on-screen touch controls (press/release).
// Key repeats are ignored. An axis below the action's dead zone counts as 0; above it the
// strength rises linearly from 0 at the dead zone to 1 at full tilt.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;

namespace engine {

struct InputBinding {
  enum Kind { KEY, PAD_BUTTON, PAD_AXIS, MOUSE_BUTTON } kind = KEY;
  int code = 0;       // SDL_Scancode, SDL_GameControllerButton, SDL_GameControllerAxis or mouse button
  int direction = 1;  // for axes: +1 or -1
};

struct TouchPoint {
  int64_t id = 0;
  glm::vec2 pos{0};  // pixels of the window
  bool pressed = true;   // false for the frame's release event
};

class Input {
 public:
  Input() = default;
  ~Input();
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Actions. Adding an existing action keeps its bindings and sets the dead zone.
  void add_action(const std::string& name, float dead_zone = 0.2f);
  bool has_action(const std::string& name) const { return _actions.count(name) > 0; }
  void bind(const std::string& action, InputBinding b);
  void bind_key(const std::string& action, int scancode) { bind(action, {InputBinding::KEY, scancode, 1}); }
  void bind_pad_button(const std::string& action, int button) { bind(action, {InputBinding::PAD_BUTTON, button, 1}); }
  void bind_pad_axis(const std::string& action, int axis, int direction) {
    bind(action, {InputBinding::PAD_AXIS, axis, direction < 0 ? -1 : 1});
  }
  void clear_bindings(const std::string& action);

  // Unknown names answer false / 0.
  bool pressed(const std::string& action) const;   // went down this frame
  bool held(const std::string& action) const;
  bool released(const std::string& action) const;  // went up this frame
  float strength(const std::string& action) const; // 0..1
  // (right - left, down - up) from four actions, each by its strength; length at most 1.
  glm::vec2 vector(const std::string& left, const std::string& right, const std::string& up,
                   const std::string& down) const;

  // On-screen controls press and release actions as if a button were bound.
  void press_action(const std::string& action, float strength = 1.0f);
  void release_action(const std::string& action);

  // Starts a frame: this frame's pressed/released, touch and text lists start empty.
  void new_frame();
  // Feeds one SDL event; true when it was input (key, pad, touch, pointer or text).
  bool handle_event(const SDL_Event& e);
  // Drops every held state (the window lost focus, a screen opened).
  void release_all();

  // Pointer and touch, in window pixels. Touch coordinates from SDL are normalised; the window
  // size turns them into pixels.
  void set_window_size(glm::ivec2 s) { _window_size = s; }
  glm::vec2 mouse_position() const { return _mouse; }
  bool mouse_held(int button) const;
  bool mouse_pressed(int button) const;
  bool mouse_released(int button) const;
  float wheel() const { return _wheel; }
  const std::map<int64_t, glm::vec2>& touches() const { return _touches; }
  const std::vector<TouchPoint>& touch_events() const { return _touch_events; }
  // Text typed this frame (UTF-8, IME results included) and the IME's composition in progress.
  const std::string& text() const { return _text; }
  const std::string& composition() const { return _composition; }
  // Keys by scancode, for widgets (arrows, backspace, enter) and developer keys.
  bool key_pressed(int scancode) const;
  bool key_held(int scancode) const;

  // Controllers: opens every connected pad now and whenever one is added (needs SDL's game
  // controller subsystem; without it the pads are simply absent).
  void open_controllers();
  int controller_count() const { return int(_pads.size()); }
  // Rumbles every open pad; strength 0..1 for the given seconds.
  void vibrate(float strength, float seconds);

 private:
  struct Action {
    float dead_zone = 0.2f;
    std::vector<InputBinding> bindings;
    float strength = 0;
    float touch = 0;
    uint64_t pressed_frame = 0, released_frame = 0;
  };
  void refresh(Action& a);
  void refresh_all();
  float source_value(const InputBinding& b) const;

  std::map<std::string, Action> _actions;
  uint64_t _frame = 1;
  std::map<int, bool> _keys;              // scancode -> held
  std::map<int, uint64_t> _key_pressed;   // scancode -> frame it went down
  std::map<int, bool> _buttons;           // pad button -> held (any pad)
  std::map<int, float> _axes;             // pad axis -> value -1..1 (the pad that moved last)
  std::map<int, bool> _mouse_buttons;
  std::map<int, uint64_t> _mouse_down, _mouse_up;
  glm::vec2 _mouse{0};
  float _wheel = 0;
  glm::ivec2 _window_size{1, 1};
  std::map<int64_t, glm::vec2> _touches;
  std::vector<TouchPoint> _touch_events;
  std::string _text, _composition;
  std::map<int, void*> _pads;             // joystick instance id -> SDL_GameController*
};

}  // namespace engine
