// Input actions and raw input; see input.h.
#include "engine/input/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

Input::~Input() {
  for (auto& [id, pad] : _pads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

void Input::add_action(const std::string& name, float dead_zone) {
  // The 0.99 cap keeps 1 - dead_zone above zero, which refresh divides by. A changed dead zone
  // affects the strength at the next refresh.
  _actions[name].dead_zone = std::clamp(dead_zone, 0.0f, 0.99f);
}

void Input::bind(const std::string& action, InputBinding b) {
  // An unknown action is created here with the default dead zone, so bind works without
  // add_action. Binding the same source twice has no effect.
  Action& a = _actions[action];
  for (const auto& have : a.bindings)
    if (have.kind == b.kind && have.code == b.code && have.direction == b.direction) return;
  a.bindings.push_back(b);
  refresh(a);
}

void Input::clear_bindings(const std::string& action) {
  auto it = _actions.find(action);
  if (it == _actions.end()) return;
  it->second.bindings.clear();
  // An action held only through its bindings is released at once, while one held by press_action
  // stays down.
  refresh(it->second);
}

float Input::source_value(const InputBinding& b) const {
  switch (b.kind) {
    case InputBinding::KEY: {
      auto it = _keys.find(b.code);
      return it != _keys.end() && it->second ? 1.0f : 0.0f;
    }
    case InputBinding::PAD_BUTTON: {
      auto it = _buttons.find(b.code);
      return it != _buttons.end() && it->second ? 1.0f : 0.0f;
    }
    case InputBinding::PAD_AXIS: {
      auto it = _axes.find(b.code);
      // Each direction sees only its own half of the axis: at -0.6, direction -1 gives 0.6 and
      // direction +1 gives 0.
      return it == _axes.end() ? 0.0f : std::max(0.0f, it->second * float(b.direction));
    }
    case InputBinding::MOUSE_BUTTON: {
      auto it = _mouse_buttons.find(b.code);
      return it != _mouse_buttons.end() && it->second ? 1.0f : 0.0f;
    }
  }
  return 0.0f;
}

// Recomputes an action from all its sources; the strongest wins and they do not add up. The press
// and release stamps are set only when the strength leaves or reaches 0, so a second key pressed
// while the first is held is no new press.
void Input::refresh(Action& a) {
  float v = a.touch;
  for (const auto& b : a.bindings) v = std::max(v, source_value(b));
  // With a dead zone of 0.2, an axis at 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
  float s = v <= a.dead_zone ? 0.0f : std::min(1.0f, (v - a.dead_zone) / (1.0f - a.dead_zone));
  bool was = a.strength > 0, now = s > 0;
  if (!was && now) a.pressed_frame = _frame;
  if (was && !now) a.released_frame = _frame;
  a.strength = s;
}

void Input::refresh_all() {
  for (auto& [name, a] : _actions) refresh(a);
}

// True only while the stamp equals the current frame. Stamps start at 0 and _frame at 1, so an
// action never used does not count as pressed.
bool Input::pressed(const std::string& action) const {
  auto it = _actions.find(action);
  return it != _actions.end() && it->second.pressed_frame == _frame;
}
bool Input::held(const std::string& action) const {
  auto it = _actions.find(action);
  return it != _actions.end() && it->second.strength > 0;
}
bool Input::released(const std::string& action) const {
  auto it = _actions.find(action);
  return it != _actions.end() && it->second.released_frame == _frame;
}
float Input::strength(const std::string& action) const {
  auto it = _actions.find(action);
  return it == _actions.end() ? 0.0f : it->second.strength;
}

glm::vec2 Input::vector(const std::string& left, const std::string& right, const std::string& up,
                        const std::string& down) const {
  // Opposite directions at equal strength cancel out.
  glm::vec2 v(strength(right) - strength(left), strength(down) - strength(up));
  float l = std::sqrt(v.x * v.x + v.y * v.y);
  // Only vectors longer than 1 are shortened: (1, 1) becomes about (0.71, 0.71), while a gentle
  // stick tilt keeps its smaller length.
  return l > 1.0f ? v / l : v;
}

// The touch value stays until it is set again or release_all clears it, so a control need not
// repeat the call each frame. Unlike bind, this does not create unknown actions.
void Input::press_action(const std::string& action, float s) {
  auto it = _actions.find(action);
  if (it == _actions.end()) return;
  it->second.touch = std::clamp(s, 0.0f, 1.0f);
  refresh(it->second);
}

void Input::release_action(const std::string& action) { press_action(action, 0.0f); }

void Input::new_frame() {
  // Advancing the counter makes every pressed and released stamp out of date at once, without
  // visiting the actions. Held states, current touches and the composition carry over.
  ++_frame;
  _touch_events.clear();
  _text.clear();
  _wheel = 0;
}

void Input::release_all() {
  _keys.clear();
  _buttons.clear();
  _axes.clear();
  _mouse_buttons.clear();
  _touches.clear();
  for (auto& [name, a] : _actions) a.touch = 0;
  // Refreshing after the sources are cleared stamps a release on each action that was held, so
  // game code sees released() this frame.
  refresh_all();
}

bool Input::mouse_held(int button) const {
  auto it = _mouse_buttons.find(button);
  return it != _mouse_buttons.end() && it->second;
}
bool Input::mouse_pressed(int button) const {
  auto it = _mouse_down.find(button);
  return it != _mouse_down.end() && it->second == _frame;
}
bool Input::mouse_released(int button) const {
  auto it = _mouse_up.find(button);
  return it != _mouse_up.end() && it->second == _frame;
}
bool Input::key_pressed(int scancode) const {
  auto it = _key_pressed.find(scancode);
  return it != _key_pressed.end() && it->second == _frame;
}
bool Input::key_held(int scancode) const {
  auto it = _keys.find(scancode);
  return it != _keys.end() && it->second;
}

bool Input::handle_event(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;  // held keys repeat; actions count one press
      int code = int(e.key.keysym.scancode);
      bool down = e.type == SDL_KEYDOWN;
      // Stamped only on the change from up to down, and before _keys is overwritten on the next
      // line.
      if (down && !_keys[code]) _key_pressed[code] = _frame;
      _keys[code] = down;
      refresh_all();
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      _buttons[int(e.cbutton.button)] = e.type == SDL_CONTROLLERBUTTONDOWN;
      refresh_all();
      return true;
    case SDL_CONTROLLERAXISMOTION:
      // SDL axes run from -32768 to 32767, so the lowest value divides to just under -1 and needs
      // the clamp.
      _axes[int(e.caxis.axis)] = std::clamp(float(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
      refresh_all();
      return true;
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device `which` is a device index, but for a removed one it is the instance
      // id. Pads are therefore stored by instance id.
      if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_IsGameController(e.cdevice.which)) {
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          int id = int(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
          // The pad may already be open through open_controllers. SDL counts opens, so this close
          // only undoes the extra one.
          if (_pads.count(id)) SDL_GameControllerClose(pad);
          else _pads[id] = pad;
        }
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = _pads.find(int(e.cdevice.which));
      if (it != _pads.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        _pads.erase(it);
      }
      // A pad pulled out mid-press must not leave its buttons held.
      _buttons.clear();
      _axes.clear();
      refresh_all();
      return true;
    }
    case SDL_MOUSEMOTION:
      _mouse = {float(e.motion.x), float(e.motion.y)};
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // touch arrives as touch events
      int b = int(e.button.button);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      _mouse = {float(e.button.x), float(e.button.y)};
      _mouse_buttons[b] = down;
      (down ? _mouse_down : _mouse_up)[b] = _frame;
      refresh_all();
      return true;
    }
    case SDL_MOUSEWHEEL:
      // Several wheel events in one frame add up; new_frame resets the sum.
      _wheel += float(e.wheel.y);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      glm::vec2 p(e.tfinger.x * float(_window_size.x), e.tfinger.y * float(_window_size.y));
      int64_t id = int64_t(e.tfinger.fingerId);
      // A lifted finger leaves the current touches at once, but its last position still goes out
      // in the release event below.
      if (e.type == SDL_FINGERUP) _touches.erase(id);
      else _touches[id] = p;
      // Moves change only _touches; the event list holds presses and releases.
      if (e.type != SDL_FINGERMOTION) _touch_events.push_back({id, p, e.type == SDL_FINGERDOWN});
      return true;
    }
    case SDL_TEXTINPUT:
      _text += e.text.text;
      // Committed text ends the composition, so the widgets do not show both.
      _composition.clear();
      return true;
    case SDL_TEXTEDITING:
      _composition = e.edit.text;
      return true;
    default:
      return false;
  }
}

void Input::open_controllers() {
  // Starts the controller subsystem if nobody has yet. On failure no pads are opened and the other
  // input still works.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    if (SDL_GameController* pad = SDL_GameControllerOpen(i)) {
      int id = int(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)));
      if (_pads.count(id)) SDL_GameControllerClose(pad);
      else _pads[id] = pad;
    }
  }
}

void Input::vibrate(float strength, float seconds) {
  // Both motors get the same level. Out-of-range values are clamped, so a request for 30 seconds
  // runs for 10000 ms.
  Uint16 s = Uint16(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
  Uint32 ms = Uint32(std::clamp(seconds, 0.0f, 10.0f) * 1000.0f);
  for (auto& [id, pad] : _pads) SDL_GameControllerRumble(static_cast<SDL_GameController*>(pad), s, s, ms);
}

}  // namespace engine
