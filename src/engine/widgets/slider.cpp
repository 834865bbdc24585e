// Horizontal sliders.
#include "engine/widgets/slider.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/draw2d/canvas.h"

namespace engine {

// Pointer, key and pad input all end in set_value, which snaps, stores and then signals a real
// change. A drag belongs to the pointer that began it, from its press to its release. Listeners
// may free the slider, so code that runs after a signal either touches no member or checks the
// life token first.
HSlider::HSlider() { set_focus_mode(FocusMode::ALL); }

void HSlider::set_range(double min, double max, double step) {
  // A max below min collapses the range to min, and a negative step becomes 0, which means no
  // snapping.
  _min = min, _max = std::max(min, max), _step = std::max(0.0, step);
  set_value_no_signal(_value);
}

double HSlider::_snap(double v) const {
  // std::clamp would let a NaN through, so it is replaced first.
  if (!std::isfinite(v)) v = _min;
  v = std::clamp(v, _min, _max);
  // Steps count from _min, not from 0. With range 0..10 and step 4, 5 gives 4, while 10 rounds up
  // to 12 and is cut back to 10.
  if (_step > 0) v = std::min(_max, _min + std::round((v - _min) / _step) * _step);
  return v;
}

void HSlider::set_value_no_signal(double v) { _value = _snap(v); }

void HSlider::set_value(double v) {
  const double nv = _snap(v);
  // Compared after snapping, so a drag that stays within one step emits nothing.
  if (nv == _value) return;
  _value = nv;
  emit_detached(value_changed, nv);
}

glm::vec2 HSlider::minimum_size() const {
  const TextureRef g = theme_icon("grabber");
  const glm::vec2 track = theme_stylebox("slider")->minimum_size();
  return {std::max(track.x, g ? static_cast<float>(g->width()) : 0.0f), std::max(track.y, g ? static_cast<float>(g->height()) : 8.0f)};
}

void HSlider::_set_from_x(float x) {
  const TextureRef g = theme_icon("grabber");
  const float gw = g ? static_cast<float>(g->width()) : 0;
  const float span = size().x - gw;
  // The handle's centre follows the pointer: at width 200 with a handle of 20, x = 100 gives 90 /
  // 180 = 0.5. A slider no wider than its handle gives 0.
  const double t = span > 0 ? std::clamp((x - gw * 0.5f) / span, 0.0f, 1.0f) : 0.0;
  set_value(_min + t * (_max - _min));
}

bool HSlider::gui_input(const InputEvent& e) {
  switch (e.type) {
    case InputType::POINTER_DOWN:
      if (e.button != 1) return false;
      _dragging = true;
      _drag_pointer = e.pointer;
      // Taken before the jump, so a press that moves the value counts as a change in drag_ended.
      _drag_start = _value;
      _set_from_x(e.pos.x);  // may free the slider through value_changed: nothing after it
      return true;
    case InputType::POINTER_MOVE:
      if (!_dragging || e.pointer != _drag_pointer) return false;
      _set_from_x(e.pos.x);
      return true;
    case InputType::POINTER_UP:
      if (!_dragging || e.pointer != _drag_pointer) return false;
      _dragging = false;
      emit_detached(drag_ended, _value != _drag_start);
      return true;
    case InputType::KEY:
    case InputType::GAMEPAD_BUTTON: {
      if (!e.pressed) return false;
      int dir = 0;
      if (e.type == InputType::KEY) dir = e.key == SDLK_LEFT ? -1 : e.key == SDLK_RIGHT ? 1 : 0;
      else dir = e.gamepad_button == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? -1 : e.gamepad_button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? 1 : 0;
      if (dir == 0) return false;
      // Without a step, a key moves a twentieth of the range: 0.05 for 0..1.
      const double step = _step > 0 ? _step : (_max - _min) / 20.0;
      const double before = _value;
      const auto alive = life();
      set_value(_value + dir * step);
      if (!alive.expired() && _value != before) emit_detached(drag_ended, true);  // a key step is a finished change
      return true;
    }
    default: return false;
  }
}

void HSlider::draw(Canvas& canvas) {
  const glm::vec2 sz = size();
  const TextureRef g = theme_icon(is_hovered() || _dragging || has_focus() ? "grabber_highlight" : "grabber");
  // A theme without the highlighted handle falls back to the plain one.
  const TextureRef g0 = g ? g : theme_icon("grabber");
  const float gw = g0 ? static_cast<float>(g0->width()) : 0;
  const StyleBoxRef track = theme_stylebox("slider");
  // The track and its fill are as high as their own margins make them, centred vertically.
  const float th = std::max(track->minimum_size().y, 4.0f);
  const float ty = std::floor((sz.y - th) * 0.5f);
  track->draw(canvas, {0, ty, sz.x, th});
  const float gx = static_cast<float>(ratio()) * (sz.x - gw);
  const StyleBoxRef fill = theme_stylebox(is_hovered() || _dragging ? "grabber_area_highlight" : "grabber_area");
  // The fill ends under the handle's centre: at width 200, handle 20 and ratio 0.5, gx is 90 and
  // the fill is 100 wide.
  if (gx + gw * 0.5f > 0) fill->draw(canvas, {0, ty, gx + gw * 0.5f, th});
  if (g0) {
    const float gh = static_cast<float>(g0->height());
    canvas.textured_rect({std::floor(gx), std::floor((sz.y - gh) * 0.5f), gw, gh}, g0.get());
  }
}

}  // namespace engine
