// SteadySlider: drags measured in window pixels.
#include "ui/panels/steady_slider.h"

#include <algorithm>

#include "engine/widgets/ui_root.h"

namespace ui {

// Stores the pointer, its window-pixel position, the track width and the value when HSlider starts
// a drag, then computes each move from that start.
bool SteadySlider::gui_input(const engine::InputEvent& e) {
  const float scale = ui() ? ui()->ui_scale() : 1.0f;
  if (e.type == engine::InputType::POINTER_DOWN) {
    const bool took = HSlider::gui_input(e);
    if (took && is_dragging()) {
      _pointer = e.pointer;
      _start_px = e.screen_pos.x * scale;
      _track_px = std::max(1.0f, size().x * scale);
      _start_value = value();
    }
    return took;
  }
  if (e.type == engine::InputType::POINTER_MOVE && is_dragging() && e.pointer == _pointer) {
    // On a 200-pixel track with a range of 0.5 to 1.5, moving 50 pixels right asks for the start
    // value plus 0.25.
    const double moved = (e.screen_pos.x * scale - _start_px) / _track_px;
    set_value(_start_value + moved * (max_value() - min_value()));
    return true;
  }
  return HSlider::gui_input(e);
}

}  // namespace ui
