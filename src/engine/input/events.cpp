// The event pump; see events.h.
#include "engine/input/events.h"

#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "engine/node.h"
#include "engine/scene_tree.h"

namespace engine {

int lifecycle_notification(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return NOTIFY_CLOSE_REQUEST;
    case SDL_WINDOWEVENT:
      return e.window.event == SDL_WINDOWEVENT_CLOSE ? NOTIFY_CLOSE_REQUEST : 0;
    case SDL_APP_WILLENTERBACKGROUND:
      return NOTIFY_APP_PAUSED;
    case SDL_APP_DIDENTERFOREGROUND:
      return NOTIFY_APP_RESUMED;
    case SDL_KEYDOWN:
      // Holding Escape or the back key gives one request, not a stream of them.
      if (e.key.repeat) return 0;
      return (e.key.keysym.scancode == SDL_SCANCODE_AC_BACK || e.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
                 ? NOTIFY_BACK_REQUEST
                 : 0;
    default:
      return 0;
  }
}

int pump_events(Input* input, SceneTree* tree, const std::function<void(const SDL_Event&)>& also) {
  int n = 0;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ++n;
    if (input) {
      // The size is set before later events in the queue are handled, so finger positions that
      // follow a resize are scaled by the new size.
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        input->set_window_size({e.window.data1, e.window.data2});
      // Key-up events may go to another window once focus is lost, which would leave actions held.
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input->release_all();
      input->handle_event(e);
    }
    if (also) also(e);
    // Runs after input and `also` have seen the event, so tree listeners find the input state
    // already updated.
    int what = lifecycle_notification(e);
    if (what && tree) tree->notify_all(what);
  }
  return n;
}

}  // namespace engine
