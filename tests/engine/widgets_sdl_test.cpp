// SDL events reach the widgets in interface pixels, with small finger indices.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/input/events.h"
#include "engine/scene_tree.h"
#include "engine/widgets/button.h"
#include "engine/widgets/sdl_input.h"
#include "engine/widgets/ui_root.h"

using namespace engine;

namespace {
// Builds a touch event as SDL delivers it, with x and y as fractions of the window from 0 to 1 and
// an arbitrary finger id. The tests pass such events through SdlUiInput and check the position and
// small index that come out.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}
}  // namespace

TEST(SdlUiInputTest, MouseAndFingersBecomeInterfacePixels) {
  SdlUiInput in;
  // The window is 640 × 360 in mouse units and 1280 × 720 in pixels. Mouse positions are doubled
  // to pixels and halved by the interface scale, so (100, 50) comes out unchanged.
  in.set_window({640, 360}, {1280, 720}, 2.0f);  // a high-density window at interface scale 2
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.button = SDL_BUTTON_LEFT;
  m.button.x = 100, m.button.y = 50;
  auto ev = in.translate(m);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->type, InputType::POINTER_DOWN);
  EXPECT_EQ(ev->pointer, MOUSE_POINTER);
  EXPECT_EQ(ev->pos, glm::vec2(100, 50));
  m.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a touch: dropped
  EXPECT_FALSE(in.translate(m));

  // A finger's fraction applies to the pixel size and is then divided by the scale: 0.5 · 1280 / 2
  // = 320 and 0.5 · 720 / 2 = 180.
  auto a = in.translate(finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f));
  auto b = in.translate(finger(SDL_FINGERDOWN, 42, 0.25f, 0.0f));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->pointer, 0);
  EXPECT_EQ(b->pointer, 1);
  EXPECT_EQ(a->pos, glm::vec2(320, 180));
  // Lifting this finger frees index 0, while finger 42 has to keep index 1 for as long as it stays
  // down.
  EXPECT_TRUE(in.translate(finger(SDL_FINGERUP, 7001, 0.5f, 0.5f)));
  auto c = in.translate(finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f));
  EXPECT_EQ(c->pointer, 0);  // the lowest free index again
  auto moved = in.translate(finger(SDL_FINGERMOTION, 42, 0.3f, 0.0f));
  EXPECT_EQ(moved->pointer, 1);
  EXPECT_EQ(moved->type, InputType::POINTER_MOVE);
  EXPECT_FALSE(in.translate(finger(SDL_FINGERMOTION, 5555, 0.3f, 0.0f)));  // never went down
  // Fingers 42 and 99 are still down; the motion of the unknown finger must not have added one.
  EXPECT_EQ(in.fingers_down(), 2u);
}

TEST(SdlUiInputTest, KeysTextAndGamepad) {
  SdlUiInput in;
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_BACKSPACE;
  k.key.repeat = 1;
  auto ev = in.translate(k);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->key, SDLK_BACKSPACE);
  EXPECT_TRUE(ev->pressed);
  // SDL's repeat count arrives as the echo flag, which tells a held key from a fresh press.
  EXPECT_TRUE(ev->echo);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  std::strcpy(t.text.text, "한");
  EXPECT_EQ(in.translate(t)->text, "한");
  SDL_Event g{};
  g.type = SDL_CONTROLLERBUTTONDOWN;
  g.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  EXPECT_EQ(in.translate(g)->gamepad_button, SDL_CONTROLLER_BUTTON_A);
  SDL_Event other{};
  other.type = SDL_WINDOWEVENT;
  // Events with no meaning for widgets give an empty result rather than a blank event.
  EXPECT_FALSE(in.translate(other));
}

TEST(SdlUiInputTest, ThePumpHandsEveryEventToTheWidgets) {
  // Pushing and pumping events need SDL's event subsystem; the matching quit is at the end of the
  // test.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SceneTree tree;
  auto* ui = tree.root()->make_child<UiRoot>();
  ui->set_window_size({800, 600});
  auto* b = tree.root()->make_child<Button>("가기");
  b->set_rect({100, 100, 200, 100});
  // Puts the button in its place before the events arrive, because no frame runs in this test.
  ui->layout();
  int presses = 0;
  b->pressed.connect([&] { ++presses; });
  SdlUiInput sdl_ui;
  for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
    SDL_Event e = finger(type, 3, 0.25f, 0.25f);  // (200, 150) on an 800 × 600 window
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  const int n = pump_events(nullptr, nullptr, [&](const SDL_Event& e) { sdl_ui.feed(*ui, e); });
  // SDL may queue events of its own beside the two pushed here, so only a lower bound holds.
  EXPECT_GE(n, 2);
  EXPECT_EQ(presses, 1);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
