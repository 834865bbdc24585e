// SteadySlider: a slider whose drag follows the finger in window pixels, fixed when the drag
// begins. The interface-scale slider rescales the very layout it sits in while it is dragged; a
// plain slider would then read the unmoved finger at a new place on its track and move again
// (the value runs away under the finger). Presses, releases and keys are the HSlider's own.
#pragma once
#include "engine/widgets/slider.h"

namespace ui {

class SteadySlider : public engine::HSlider {
 public:
  bool gui_input(const engine::InputEvent& e) override;

 private:
  int _pointer = -100;
  float _start_px = 0, _track_px = 1;
  double _start_value = 0;
};

}  // namespace ui
