// The action table: keys, then the gamepad.
#include "core/game/input_actions.h"

#include <SDL.h>

namespace core::game {

// Fills the input map in two passes: a table of keyboard scancodes, then gamepad axes and buttons
// under the same action names. The table pass has to come first, because it creates the actions
// and the pad calls only name them, so a new pad action needs a table row too.
void bind_actions(engine::Input& in) {
  struct Row {
    const char* action;
    // Refers to a key array that lives only as long as `rows`, so a Row copied out of this
    // function would dangle.
    std::initializer_list<SDL_Scancode> keys;
  };
  const Row rows[] = {
      {"move_left", {SDL_SCANCODE_A, SDL_SCANCODE_LEFT}},  {"move_right", {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}},
      {"move_up", {SDL_SCANCODE_W, SDL_SCANCODE_UP}},      {"move_down", {SDL_SCANCODE_S, SDL_SCANCODE_DOWN}},
      {"attack", {SDL_SCANCODE_J, SDL_SCANCODE_RETURN}},   {"bow", {SDL_SCANCODE_K}},
      {"roll", {SDL_SCANCODE_SPACE}},                      {"potion", {SDL_SCANCODE_E}},
      {"art1", {SDL_SCANCODE_1}},                          {"art2", {SDL_SCANCODE_2}},
      {"art3", {SDL_SCANCODE_3}},                          {"interact", {SDL_SCANCODE_F}},
      {"consumable", {SDL_SCANCODE_Q}},                    {"pause", {SDL_SCANCODE_ESCAPE}},
      {"inventory", {SDL_SCANCODE_I}},                     {"map", {SDL_SCANCODE_M}},
  };
  for (const Row& r : rows) {
    // An action that already exists keeps its own dead zone but still gets the keys below.
    if (!in.has_action(r.action)) in.add_action(r.action, ACTION_DEAD_ZONE);
    for (SDL_Scancode k : r.keys) in.bind_key(r.action, k);
  }
  // The sign picks half of an axis: SDL reports left and up as negative, so LEFTY with -1 is
  // move_up.
  in.bind_pad_axis("move_left", SDL_CONTROLLER_AXIS_LEFTX, -1);
  in.bind_pad_axis("move_right", SDL_CONTROLLER_AXIS_LEFTX, 1);
  in.bind_pad_axis("move_up", SDL_CONTROLLER_AXIS_LEFTY, -1);
  in.bind_pad_axis("move_down", SDL_CONTROLLER_AXIS_LEFTY, 1);
  in.bind_pad_button("attack", SDL_CONTROLLER_BUTTON_A);
  in.bind_pad_button("bow", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  in.bind_pad_button("roll", SDL_CONTROLLER_BUTTON_B);
  in.bind_pad_button("potion", SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  in.bind_pad_button("art1", SDL_CONTROLLER_BUTTON_X);
  in.bind_pad_button("art2", SDL_CONTROLLER_BUTTON_Y);
  in.bind_pad_button("art3", SDL_CONTROLLER_BUTTON_DPAD_UP);
  in.bind_pad_button("interact", SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  in.bind_pad_button("consumable", SDL_CONTROLLER_BUTTON_DPAD_RIGHT);  // a pad player can use items too
  in.bind_pad_button("pause", SDL_CONTROLLER_BUTTON_START);
  in.bind_pad_button("inventory", SDL_CONTROLLER_BUTTON_BACK);
}

}  // namespace core::game
