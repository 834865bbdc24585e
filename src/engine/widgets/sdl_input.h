// SDL events into the widget layer's input events. The entry keeps one SdlUiInput, feeds it
// every SDL event of the frame (next to engine::Input) and hands the result to UiRoot::input.
// Mouse positions come in window points and fingers as fractions of the window; both become
// interface pixels (drawable pixels divided by the interface scale). Fingers get small indices,
// the lowest free one first (0 for the first finger down), as the touch controls expect. The
// synthetic mouse events SDL makes from touches are dropped: the fingers already count.
#pragma once
#include <cstdint>
#include <map>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/widgets/input_event.h"

union SDL_Event;

namespace engine {

class UiRoot;

class SdlUiInput {
 public:
  // The window's size in points (mouse coordinates), its drawable size in pixels, and the
  // interface scale.
  void set_window(glm::ivec2 window_points, glm::ivec2 drawable_px, float ui_scale);
  std::optional<InputEvent> translate(const SDL_Event& e);
  // Translates with the UiRoot's window size and scale (the window's points taken as its
  // pixels) and routes the event; true when the interface took it.
  bool feed(UiRoot& ui, const SDL_Event& e);
  // Fingers down right now.
  size_t fingers_down() const { return _fingers.size(); }

 private:
  glm::vec2 _to_ui_from_points(float x, float y) const;
  glm::ivec2 _points{1280, 720}, _pixels{1280, 720};
  float _scale = 1;
  std::map<int64_t, int> _fingers;  // SDL finger id -> our index
};

// Points the UiRoot's text-input requests at SDL: text input (and the on-screen keyboard) starts
// when a text field takes the focus and stops when it lets go; the IME window sits under it.
void use_sdl_text_input(UiRoot& ui);

}  // namespace engine
