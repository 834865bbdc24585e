// HSlider: a horizontal value slider. A press on the track jumps the value there and starts a
// drag; the drag follows the pointer; letting go emits drag_ended (the settings save then).
// Left and right keys (or the gamepad pad) step the value while focused.
// Theme items ("HSlider"): styles "slider" (the track), "grabber_area" (the filled part) and
// "grabber_area_highlight" (filled part while hovered or dragged); icons "grabber" and
// "grabber_highlight" (the handle).
#pragma once
#include "engine/widgets/control.h"

namespace engine {

class HSlider : public Control {
 public:
  HSlider();
  void set_range(double min, double max, double step = 0);
  double min_value() const { return _min; }
  double max_value() const { return _max; }
  double step() const { return _step; }
  // Clamped to the range and snapped to the step; emits value_changed when it changes.
  void set_value(double v);
  // As set_value, without the signal.
  void set_value_no_signal(double v);
  double value() const { return _value; }
  double ratio() const { return _max > _min ? (_value - _min) / (_max - _min) : 0; }
  bool is_dragging() const { return _dragging; }

  Signal<double> value_changed;
  Signal<bool> drag_ended;  // whether the value changed during the drag

  std::string_view theme_type() const override { return "HSlider"; }
  glm::vec2 minimum_size() const override;
  bool gui_input(const InputEvent& e) override;
  void draw(Canvas& canvas) override;

 private:
  double _snap(double v) const;
  void _set_from_x(float x);
  double _min = 0, _max = 1, _step = 0, _value = 0, _drag_start = 0;
  bool _dragging = false;
  int _drag_pointer = -100;
};

}  // namespace engine
