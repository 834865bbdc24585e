// Input actions from synthesised SDL events: pressed, held and released per frame, key repeats
// ignored, axis dead zones and strengths, touch-control presses, pointer and text events, and
// the lifecycle notifications the pump delivers to the tree.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/events.h"
#include "engine/input/input.h"
#include "engine/node.h"
#include "engine/scene_tree.h"

using namespace engine;

namespace {

// Builds a key event with the rest left at zero. The key's state field is not filled in, so press
// or release is told by the type alone.
SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// SDL reports axes as signed 16-bit values, so full deflection is 32767.
SDL_Event axis(SDL_GameControllerAxis a, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = Uint8(a);
  e.caxis.value = Sint16(value);
  return e;
}

// As with keys, the type says whether the button went down or up.
SDL_Event button(Uint32 type, SDL_GameControllerButton b) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = Uint8(b);
  return e;
}

}  // namespace

TEST(Input, KeysPressHoldAndReleaseActionsOncePerFrame) {
  Input in;
  in.add_action("attack");
  // Two sources feed one action, which lets the test overlap them below.
  in.bind_key("attack", SDL_SCANCODE_J);
  in.bind_pad_button("attack", SDL_CONTROLLER_BUTTON_A);
  in.new_frame();
  in.handle_event(key(SDL_KEYDOWN, SDL_SCANCODE_J));
  EXPECT_TRUE(in.pressed("attack"));
  EXPECT_TRUE(in.held("attack"));
  EXPECT_FLOAT_EQ(in.strength("attack"), 1.0f);
  // A new frame clears the pressed and released marks but not the held state.
  in.new_frame();
  in.handle_event(key(SDL_KEYDOWN, SDL_SCANCODE_J, true));  // a repeat is no new press
  EXPECT_FALSE(in.pressed("attack"));
  EXPECT_TRUE(in.held("attack"));
  // A second source held at the same time keeps the action down when the first lets go.
  in.handle_event(button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
  in.handle_event(key(SDL_KEYUP, SDL_SCANCODE_J));
  EXPECT_TRUE(in.held("attack"));
  // The release is reported only when the last source lets go, here the pad button in the next
  // frame.
  EXPECT_FALSE(in.released("attack"));
  in.new_frame();
  in.handle_event(button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
  EXPECT_TRUE(in.released("attack"));
  EXPECT_FALSE(in.held("attack"));
  in.new_frame();
  EXPECT_FALSE(in.released("attack"));
  // Unknown actions answer false and 0.
  EXPECT_FALSE(in.pressed("nope"));
  EXPECT_FLOAT_EQ(in.strength("nope"), 0.0f);
}

TEST(Input, AxesRespectTheDeadZoneAndScaleAboveIt) {
  Input in;
  in.add_action("left", 0.25f);
  in.add_action("right", 0.25f);
  // One stick axis serves two actions, told apart by the sign.
  in.bind_pad_axis("left", SDL_CONTROLLER_AXIS_LEFTX, -1);
  in.bind_pad_axis("right", SDL_CONTROLLER_AXIS_LEFTX, +1);
  struct Case {
    int value;
    float left, right;
  };
  // The expected strengths start from 0 at the dead zone and reach 1 at full deflection: (0.625 −
  // 0.25) / (1 − 0.25) = 0.5.
  const Case cases[] = {
      {0, 0, 0},           {8000, 0, 0},  // under the dead zone (0.244)
      {32767, 0, 1},       {-32767, 1, 0},
      {int(0.625f * 32767), 0, 0.5f},  // halfway between 0.25 and 1
  };
  for (const Case& c : cases) {
    in.new_frame();
    in.handle_event(axis(SDL_CONTROLLER_AXIS_LEFTX, c.value));
    EXPECT_NEAR(in.strength("left"), c.left, 1e-3) << c.value;
    EXPECT_NEAR(in.strength("right"), c.right, 1e-3) << c.value;
  }
  // The last case left the stick halfway right, so centring it now must count as a release. Adding
  // a case at the end of the table can break this step.
  in.new_frame();
  in.handle_event(axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
  EXPECT_TRUE(in.released("right"));
  in.new_frame();
  in.handle_event(axis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
  EXPECT_TRUE(in.pressed("right"));
  in.add_action("up");
  in.add_action("down");
  // The new actions have no source and add nothing, so x is right minus left, 1 − 0.
  glm::vec2 v = in.vector("left", "right", "up", "down");
  EXPECT_NEAR(v.x, 1.0f, 1e-4);
  // Losing focus lets go of everything.
  in.new_frame();
  in.release_all();
  // The release is reported even though no axis event arrived and the last stick value was still
  // full right.
  EXPECT_TRUE(in.released("right"));
  EXPECT_FALSE(in.held("right"));
}

TEST(Input, TouchControlsPressActionsAndTouchesAreReported) {
  Input in;
  in.add_action("roll");
  // SDL gives finger positions as fractions of the window, so the size is needed to get pixels:
  // 0.5 × 200 = 100 and 0.25 × 100 = 25.
  in.set_window_size({200, 100});
  in.new_frame();
  in.press_action("roll");
  EXPECT_TRUE(in.pressed("roll"));
  in.new_frame();
  in.release_action("roll");
  EXPECT_TRUE(in.released("roll"));
  // An unknown name must neither fail nor create an action.
  in.press_action("missing");  // ignored

  SDL_Event down{};
  down.type = SDL_FINGERDOWN;
  down.tfinger.fingerId = 7;
  down.tfinger.x = 0.5f;
  down.tfinger.y = 0.25f;
  in.new_frame();
  in.handle_event(down);
  ASSERT_EQ(in.touches().count(7), 1u);
  EXPECT_FLOAT_EQ(in.touches().at(7).x, 100.0f);
  EXPECT_FLOAT_EQ(in.touches().at(7).y, 25.0f);
  // touches() holds the fingers that are down now, while touch_events() lists only this frame's
  // changes. That is why lifting the finger in the next frame leaves no touch but one event.
  ASSERT_EQ(in.touch_events().size(), 1u);
  EXPECT_TRUE(in.touch_events()[0].pressed);
  SDL_Event up = down;
  up.type = SDL_FINGERUP;
  in.new_frame();
  in.handle_event(up);
  EXPECT_TRUE(in.touches().empty());
  ASSERT_EQ(in.touch_events().size(), 1u);
  EXPECT_FALSE(in.touch_events()[0].pressed);

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // SDL's text field is a fixed array, so the copy is bounded by its size.
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "라별");
  in.handle_event(text);
  EXPECT_EQ(in.text(), "라별");
  in.new_frame();
  // Typed text lasts for one frame and must be read before the next one begins.
  EXPECT_EQ(in.text(), "");
}

TEST(Input, LifecycleEventsBecomeTreeNotifications) {
  struct Case {
    SDL_Event e;
    int want;
  };
  SDL_Event quit{}, close{}, bg{}, fg{};
  quit.type = SDL_QUIT;
  close.type = SDL_WINDOWEVENT;
  // Window events share one type; the kind of change is in this second field.
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  fg.type = SDL_APP_DIDENTERFOREGROUND;
  // A result of 0 means no notification. The repeated Escape gives 0, so holding the key asks to
  // go back only once.
  const Case cases[] = {
      {quit, NOTIFY_CLOSE_REQUEST},
      {close, NOTIFY_CLOSE_REQUEST},
      {bg, NOTIFY_APP_PAUSED},
      {fg, NOTIFY_APP_RESUMED},
      {key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK), NOTIFY_BACK_REQUEST},
      {key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), NOTIFY_BACK_REQUEST},
      {key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true), 0},
      {key(SDL_KEYDOWN, SDL_SCANCODE_A), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(lifecycle_notification(c.e), c.want) << c.e.type;

  // The pushed events need SDL's event system running to be queued.
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  // Keeps the notifications in order of arrival, so the check below covers their sequence as well.
  struct Listener : Node {
    std::vector<int> got;
    void notification(int what) override { got.push_back(what); }
  };
  SceneTree tree;
  auto* l = tree.root()->make_child<Listener>();
  Input in;
  in.add_action("jump");
  in.bind_key("jump", SDL_SCANCODE_SPACE);
  SDL_Event space = key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  SDL_PushEvent(&space);
  SDL_PushEvent(&bg);
  SDL_PushEvent(&quit);
  // The frame must begin before pumping; starting it afterwards would clear the press that is
  // checked below.
  in.new_frame();
  // All three events are counted, including the key press that sends the tree nothing. One call
  // feeds both the input state and the tree, and the quit event does not hide the ones queued
  // before it.
  EXPECT_EQ(pump_events(&in, &tree), 3);
  EXPECT_TRUE(in.pressed("jump"));
  EXPECT_EQ(l->got, (std::vector<int>{NOTIFY_APP_PAUSED, NOTIFY_CLOSE_REQUEST}));
  SDL_Quit();
}
