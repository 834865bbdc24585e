// Controls: touches, the joystick, one-shot flags and keyboard / stick movement.
#include "ui/controls/controls.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/widgets/ui_root.h"
#include "ui/controls/action_button.h"

namespace ui {

// Turns pointer events, input actions and the autopilot into one shared state: `move`, the counts
// in _held and the flags in _just. input_event routes a finger to _touch_down, _touch_drag or
// _touch_up, which remember whether it owns a button or the joystick. process adds key and pad
// presses once a frame, or lets the autopilot write the same state instead. Readers then poll held
// and just, and just uses up the flag it reports.
Controls::Controls(engine::Input* input) : engine::Node("Controls"), _input(input) {}

// Order matters beyond lookup: _touch_down takes the first button that contains the point, so the
// earlier registration wins where two overlap.
void Controls::register_button(const std::string& name, ActionButton* button) {
  for (auto& [n, b] : buttons)
    if (n == name) {
      b = button;
      return;
    }
  buttons.emplace_back(name, button);
}

ActionButton* Controls::_button(const std::string& name) const {
  for (const auto& [n, b] : buttons)
    if (n == name) return b;
  return nullptr;
}

bool Controls::held(std::string_view name) const {
  if (!enabled) return false;
  auto it = _held.find(std::string(name));
  if (it != _held.end() && it->second > 0) return true;
  return _input && _input->held(std::string(name));
}

// The flag is cleared before `enabled` is looked at, so a press asked about while disabled is
// dropped and does not fire later. Only the first caller sees a given press.
bool Controls::just(std::string_view name) {
  auto it = _just.find(std::string(name));
  if (it == _just.end() || !it->second) return false;
  it->second = false;
  return enabled;
}

// Forgets the fingers as well as the holds, so a later lift of one of them finds no entry and is
// not consumed. One-shot flags in _just are kept.
void Controls::release_all() {
  for (auto& [index, name] : _touch_btn)
    if (ActionButton* b = _button(name)) b->on_release();
  _touch_btn.clear();
  _held.clear();
  joy_index = -1;
  move = glm::vec2(0.0f);
  _mouse_down = false;
}

bool Controls::_touch_down(int index, glm::vec2 p) {
  for (const auto& [name, b] : buttons) {
    if (!b || !b->is_visible_in_tree()) continue;
    engine::Rect2 r = b->global_rect();
    // The margin grows the rectangle on all sides: a 60 x 60 button answers over 72 x 72.
    r = engine::Rect2(r.x - HIT_MARGIN, r.y - HIT_MARGIN, r.w + 2 * HIT_MARGIN, r.h + 2 * HIT_MARGIN);
    if (!r.contains(p)) continue;
    // A finger that is already down (events out of order) is lifted first.
    if (_touch_btn.count(index)) _touch_up(index);
    _touch_btn[index] = name;
    // A count, not a flag: with two fingers on one button it stays held until both lift.
    ++_held[name];
    _just[name] = true;
    b->on_press();
    return true;
  }
  // Reached only when no button took the point, so buttons lying inside the zone keep working. One
  // finger at a time owns the joystick.
  if (joy_index < 0 && joy_zone.contains(p)) {
    joy_index = index;
    joy_origin = joy_pos = p;
    return true;
  }
  return false;
}

bool Controls::_touch_up(int index) {
  bool used = false;
  auto it = _touch_btn.find(index);
  if (it != _touch_btn.end()) {
    // Copied because erasing the entry destroys the string it refers to.
    const std::string name = it->second;
    _touch_btn.erase(it);
    int& n = _held[name];
    // The autopilot may have set the count to 0 while the finger was down, so it must not go
    // negative.
    n = std::max(0, n - 1);
    if (ActionButton* b = _button(name)) b->on_release();
    used = true;
  }
  if (index == joy_index) {
    joy_index = -1;
    move = glm::vec2(0.0f);
    used = true;
  }
  return used;
}

bool Controls::_touch_drag(int index, glm::vec2 p) {
  if (index != joy_index) return false;
  joy_pos = p;
  glm::vec2 v = joy_pos - joy_origin;
  const float r = std::max(joy_radius, 1.0f);  // a zero radius never divides
  const float len = glm::length(v);
  if (len > r) {
    // Pulls the origin along behind the finger. With radius 80 and origin 0, a drag to x = 100
    // moves the origin to 20 and gives full tilt; coming back to 60 gives 40 / 80 = 0.5 at once.
    joy_origin = joy_pos - v * (r / len);
    v = joy_pos - joy_origin;
  }
  move = v / r;
  if (glm::length(move) < JOY_DEAD) move = glm::vec2(0.0f);
  return true;
}

bool Controls::input_event(const engine::InputEvent& e) {
  if (!enabled || !e.is_pointer()) return false;
  int index = e.pointer;
  if (e.pointer == engine::MOUSE_POINTER) {
    // The mouse is one finger of its own: left-button presses and drags; hover is ignored.
    if (e.type != engine::InputType::POINTER_MOVE && e.button != 1) return false;
    if (e.type == engine::InputType::POINTER_MOVE && !_mouse_down) return false;
    // The offset index keeps the mouse apart from touch fingers in _touch_btn and joy_index.
    index = MOUSE_TOUCH;
  }
  switch (e.type) {
    case engine::InputType::POINTER_DOWN:
      if (index == MOUSE_TOUCH) _mouse_down = true;
      return _touch_down(index, e.pos);
    case engine::InputType::POINTER_UP:
      if (index == MOUSE_TOUCH) _mouse_down = false;
      return _touch_up(index);
    case engine::InputType::POINTER_MOVE:
      return _touch_drag(index, e.pos);
    default:
      return false;
  }
}

void Controls::attach(engine::UiRoot& ui) {
  // The hook captures `this`, so it must not be called after these controls are destroyed.
  ui.add_input_hook(this, [this](const engine::InputEvent& e) { return input_event(e); });
}

void Controls::bot_results(bool success, int kills) const {
  engine::log_f("bot", "results success=%s time=%.1f kills=%d", success ? "true" : "false", _clock, kills);
}

void Controls::process(double dt) {
  // Advanced before the early returns, so the clock also runs while disabled or under the
  // autopilot.
  _clock += dt;
  if (bot) {  // the autopilot steers instead
    if (!_autopilot) _autopilot = std::make_unique<Autopilot>(bot_melee);
    // When nothing is sensed the view may hold old data, so step gets null and leaves the controls
    // untouched.
    const bool seen = bot_sense && bot_sense(_bot_view);
    _autopilot->step(*this, seen ? &_bot_view : nullptr, dt);
    return;
  }  // the autopilot steers instead
  if (!enabled) return;
  if (_input) {
    // Presses are latched here and wait in _just until a reader asks, so the order of readers
    // within the frame does not lose them.
    for (std::string_view a : ACTIONS)
      if (_input->pressed(std::string(a))) _just[std::string(a)] = true;
  }
  if (joy_index >= 0) return;  // only drags steer the joystick
  glm::vec2 k(0.0f);
  if (_input) k = {_input->strength("move_right") - _input->strength("move_left"),
                   _input->strength("move_down") - _input->strength("move_up")};
  const float len = glm::length(k);
  // Only lengths above 1 are scaled down: right and up together give (1, -1), which becomes (0.71,
  // -0.71), while a half-tilted pad keeps its 0.5.
  move = len > KEY_DEAD ? (len > 1 ? k / len : k) : glm::vec2(0.0f);
}

}  // namespace ui
