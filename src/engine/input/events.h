// The frame's event pump: hands every pending SDL event to Input and turns the platform's
// lifecycle events into tree notifications (close request, app paused and resumed, back
// request). Called by the entry once a frame.
#pragma once
#include <functional>

union SDL_Event;

namespace engine {

class Input;
class SceneTree;

// The notification an SDL event stands for (NOTIFY_* of node.h), or 0 for none. Escape on a
// desktop and the Android back key (AC_BACK) are the back request; key repeats are not.
int lifecycle_notification(const SDL_Event& e);

// Polls every pending event: input goes to `input` (may be null), window size changes to it too,
// lifecycle events to `tree->notify_all` (tree may be null). Returns the number of events.
// `also`, when given, sees every event too, after `input` (the widgets: SdlUiInput::feed).
int pump_events(Input* input, SceneTree* tree, const std::function<void(const SDL_Event&)>& also = {});

}  // namespace engine
