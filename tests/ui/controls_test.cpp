// Controls and action buttons: touches on buttons (margins, ties, hidden buttons, two fingers),
// the floating joystick, one-shot flags and disabled input, release_all, keys / pad / mouse
// through the real input actions and the UiRoot hook, and the button's state and drawing.
#include <SDL.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "core/game/input_actions.h"
#include "engine/draw2d/canvas.h"
#include "engine/input/input.h"
#include "engine/scene_tree.h"
#include "engine/widgets/ui_root.h"
#include "ui/controls/action_button.h"
#include "ui/controls/controls.h"

using engine::InputEvent;
using ui::ActionButton;
using ui::Controls;

namespace {

SDL_Event key(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  return e;
}
SDL_Event pad(Uint32 type, SDL_GameControllerButton b) {
  SDL_Event e{};
  e.type = type;
  e.cbutton.button = Uint8(b);
  return e;
}

SDL_Event axis(SDL_GameControllerAxis a, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = Uint8(a);
  e.caxis.value = Sint16(value);
  return e;
}

struct ControlsTest : ::testing::Test {
  engine::SceneTree tree;
  engine::UiRoot* ui = nullptr;
  engine::Control* screen = nullptr;
  engine::Input input;
  Controls* c = nullptr;

  void SetUp() override {
    ui = tree.root()->make_child<engine::UiRoot>();
    ui->set_window_size({1280, 720});
    screen = tree.root()->make_child<engine::Control>("screen");
    screen->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
    screen->set_mouse_filter(engine::MouseFilter::IGNORE);
    core::game::bind_actions(input);
    c = tree.root()->make_child<Controls>(&input);
    c->joy_zone = engine::Rect2(0, 200, 600, 520);
    c->attach(*ui);
  }
  ActionButton* button(const std::string& name, glm::vec2 pos, glm::vec2 size = {100, 100}) {
    ActionButton* b = screen->make_child<ActionButton>(name);
    b->set_position(pos);
    b->set_size(size);
    c->register_button(name, b);
    return b;
  }
  void frame(double dt = 0.016) {
    tree.step(dt);
    ui->layout();
  }
  bool down(glm::vec2 p, int finger) { return ui->input(InputEvent::pointer_down(p, finger)); }
  bool up(glm::vec2 p, int finger) { return ui->input(InputEvent::pointer_up(p, finger)); }
  bool drag(glm::vec2 p, int finger) { return ui->input(InputEvent::pointer_move(p, finger)); }
};

}  // namespace

TEST_F(ControlsTest, TwoFingersOnOneButton) {
  ActionButton* b = button("attack", {1000, 500});
  ui->layout();
  EXPECT_TRUE(down({1050, 550}, 0));
  EXPECT_TRUE(down({1040, 540}, 1));
  EXPECT_EQ(c->_held["attack"], 2);
  EXPECT_TRUE(b->pressed_vis);
  EXPECT_TRUE(up({1050, 550}, 0));
  EXPECT_TRUE(c->held("attack"));
  EXPECT_TRUE(up({1040, 540}, 1));
  EXPECT_FALSE(c->held("attack"));
  EXPECT_FALSE(b->pressed_vis);
  // A lift nobody knows changes nothing and never goes below zero.
  EXPECT_FALSE(up({1040, 540}, 1));
  EXPECT_EQ(c->_held["attack"], 0);
}

TEST_F(ControlsTest, HitTestMarginsTiesAndVisibility) {
  struct Case {
    const char* what;
    glm::vec2 p;
    std::string want;  // "" for no button
  };
  // "roll" at 1000..1100; "potion" at 1110..1210: their grown rectangles overlap at 1104..1106.
  button("roll", {1000, 500});
  ActionButton* potion = button("potion", {1110, 500});
  ActionButton* hidden = button("art1", {800, 500});
  ActionButton* clear = button("art2", {800, 300});
  hidden->hide();
  clear->set_modulate(engine::Color(1, 1, 1, 0));
  ui->layout();
  const Case cases[] = {
      {"inside", {1050, 550}, "roll"},
      {"5 px outside", {995, 550}, "roll"},
      {"7 px outside", {993, 550}, ""},
      {"overlap: registered first wins", {1105, 550}, "roll"},
      {"second button", {1150, 550}, "potion"},
      {"hidden is never hit", {850, 550}, ""},
      {"transparent is hit", {850, 350}, "art2"},
  };
  int finger = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c->_just.clear();
    const bool consumed = down(k.p, finger);
    EXPECT_EQ(consumed, !k.want.empty());
    if (!k.want.empty()) {
      EXPECT_TRUE(c->just(k.want));
    }
    up(k.p, finger);
    ++finger;
  }
  (void)potion;
}

TEST_F(ControlsTest, JoystickFollowsTheFinger) {
  ui->layout();
  EXPECT_TRUE(down({100, 400}, 0));
  EXPECT_EQ(c->joy_index, 0);
  EXPECT_EQ(c->move, glm::vec2(0.0f));  // not until the first drag
  // A second finger in the zone starts nothing and is left to other widgets.
  EXPECT_FALSE(down({150, 450}, 1));
  EXPECT_EQ(c->joy_index, 0);
  EXPECT_FALSE(drag({300, 450}, 1));
  // Less than 0.15 × radius: no movement.
  EXPECT_TRUE(drag({110, 400}, 0));
  EXPECT_EQ(c->move, glm::vec2(0.0f));
  // 200 px out at radius 80: the origin follows 80 px behind, move has length 1.
  drag({300, 400}, 0);
  EXPECT_NEAR(glm::length(c->move), 1.0f, 1e-6);
  EXPECT_NEAR(c->joy_origin.x, 220.0f, 1e-4);
  EXPECT_NEAR(c->move.x, 1.0f, 1e-6);
  drag({220, 360}, 0);
  EXPECT_NEAR(c->move.y, -0.5f, 1e-6);
  // Keys do not steer while a finger owns the joystick.
  input.new_frame();
  SDL_Event d = key(SDL_KEYDOWN, SDL_SCANCODE_S);
  input.handle_event(d);
  frame();
  EXPECT_NEAR(c->move.y, -0.5f, 1e-6);
  EXPECT_TRUE(up({220, 360}, 0));
  EXPECT_EQ(c->joy_index, -1);
  EXPECT_EQ(c->move, glm::vec2(0.0f));
  // Outside the zone nothing starts.
  EXPECT_FALSE(down({900, 100}, 2));
  // A zero radius never divides.
  c->joy_radius = 0;
  down({100, 400}, 3);
  drag({130, 400}, 3);
  EXPECT_TRUE(std::isfinite(c->move.x));
  EXPECT_NEAR(glm::length(c->move), 1.0f, 1e-4);
}

TEST_F(ControlsTest, OneShotFlagsAndDisabledInput) {
  button("roll", {1000, 500});
  ui->layout();
  down({1050, 550}, 0);
  up({1050, 550}, 0);
  down({1050, 550}, 0);  // two presses before anyone asks count as one
  up({1050, 550}, 0);
  frame();
  frame();
  EXPECT_TRUE(c->just("roll"));  // however many frames later
  EXPECT_FALSE(c->just("roll"));
  // A press made before the input is switched off is dropped by the first ask while off.
  down({1050, 550}, 1);
  up({1050, 550}, 1);
  c->enabled = false;
  EXPECT_FALSE(c->just("roll"));
  c->enabled = true;
  EXPECT_FALSE(c->just("roll"));
  // A press while off is ignored; so is everything else.
  c->enabled = false;
  EXPECT_FALSE(down({1050, 550}, 2));
  EXPECT_FALSE(c->held("roll"));
  input.new_frame();
  SDL_Event k = key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  input.handle_event(k);
  frame();
  EXPECT_FALSE(c->held("roll"));
  c->enabled = true;
  EXPECT_FALSE(c->just("roll"));
}

TEST_F(ControlsTest, ReleaseAllKeepsPendingFlags) {
  ActionButton* b = button("attack", {1000, 500});
  ui->layout();
  down({1050, 550}, 0);
  down({100, 400}, 1);
  drag({200, 400}, 1);
  c->release_all();
  EXPECT_FALSE(c->held("attack"));
  EXPECT_FALSE(b->pressed_vis);
  EXPECT_EQ(c->joy_index, -1);
  EXPECT_EQ(c->move, glm::vec2(0.0f));
  EXPECT_TRUE(c->just("attack"));
  // The old fingers' lifts change nothing.
  EXPECT_FALSE(up({1050, 550}, 0));
  EXPECT_EQ(c->_held["attack"], 0);
}

TEST_F(ControlsTest, KeysPadAndMouseThroughTheInputActions) {
  struct Case {
    const char* what;
    std::vector<SDL_Scancode> keys;
    glm::vec2 want;
  };
  const float d = std::sqrt(0.5f);
  const Case cases[] = {
      {"right", {SDL_SCANCODE_D}, {1, 0}},
      {"diagonal is length 1", {SDL_SCANCODE_W, SDL_SCANCODE_A}, {-d, -d}},
      {"opposites cancel", {SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 0}},
      {"nothing", {}, {0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    input.release_all();
    input.new_frame();
    for (SDL_Scancode s : k.keys) {
      SDL_Event e = key(SDL_KEYDOWN, s);
      input.handle_event(e);
    }
    frame();
    EXPECT_NEAR(c->move.x, k.want.x, 1e-5);
    EXPECT_NEAR(c->move.y, k.want.y, 1e-5);
    EXPECT_NEAR(c->reader().move().x, k.want.x, 1e-5);
  }
  // A key press sets the one-shot flag; holding keeps `held` true.
  input.release_all();
  input.new_frame();
  SDL_Event space = key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
  input.handle_event(space);
  frame();
  EXPECT_TRUE(c->held("roll"));
  EXPECT_TRUE(c->just("roll"));
  EXPECT_FALSE(c->just("roll"));
  input.new_frame();
  frame();
  EXPECT_FALSE(c->just("roll"));  // held, not pressed again
  // The pad: the consumable has a button of its own.
  input.new_frame();
  SDL_Event b = pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  input.handle_event(b);
  frame();
  EXPECT_TRUE(c->just("consumable"));
  // The mouse is one finger: a left press on a button holds it; hover and other buttons do nothing.
  button("potion", {1000, 500});
  ui->layout();
  EXPECT_FALSE(ui->input(InputEvent::pointer_move({1050, 550})));
  EXPECT_FALSE(ui->input(InputEvent::pointer_down({1050, 550}, engine::MOUSE_POINTER, 3)));
  EXPECT_TRUE(ui->input(InputEvent::pointer_down({1050, 550})));
  EXPECT_TRUE(c->held("potion"));
  EXPECT_TRUE(ui->input(InputEvent::pointer_up({1050, 550})));
  EXPECT_FALSE(c->held("potion"));
  // A mouse drag steers the joystick like a finger.
  EXPECT_TRUE(ui->input(InputEvent::pointer_down({100, 400})));
  EXPECT_TRUE(ui->input(InputEvent::pointer_move({180, 400})));
  EXPECT_NEAR(c->move.x, 1.0f, 1e-6);
  EXPECT_TRUE(ui->input(InputEvent::pointer_up({180, 400})));
  EXPECT_EQ(c->move, glm::vec2(0.0f));
}

TEST_F(ControlsTest, RegisteringAgainReplacesAndKeepsThePlace) {
  ActionButton* a = button("attack", {1000, 500});
  button("roll", {1000, 500});
  ActionButton* a2 = screen->make_child<ActionButton>("attack2");
  a2->set_position({100, 100});
  a2->set_size({50, 50});
  c->register_button("attack", a2);
  ui->layout();
  ASSERT_EQ(c->buttons.size(), 2u);
  EXPECT_EQ(c->buttons[0].first, "attack");
  EXPECT_EQ(c->buttons[0].second, a2);
  down({1050, 550}, 0);  // where the old one was: now the roll
  EXPECT_TRUE(c->just("roll"));
  (void)a;
}

TEST(ActionButton, SetStateRedrawsOnlyOnChange) {
  ActionButton b;
  b.set_state(0.5f, "3");
  const int n = b.redraws;
  b.set_state(0.503f, "3");
  EXPECT_EQ(b.redraws, n);
  EXPECT_FLOAT_EQ(b.cd, 0.5f);
  b.set_state(0.51f, "3");
  EXPECT_EQ(b.redraws, n + 1);
  b.set_state(0.51f, "2");
  EXPECT_EQ(b.redraws, n + 2);
  b.set_state(0.51f, "2", "x3");
  EXPECT_EQ(b.count_text, "x3");
  b.set_state(0.51f, "2");  // without a count the count text clears
  EXPECT_EQ(b.count_text, "");
  b.pulse = 1.0f;
}

TEST(ActionButton, PulseFadesAtTwoPerSecond) {
  engine::SceneTree tree;
  engine::UiRoot* ui = tree.root()->make_child<engine::UiRoot>();
  ui->set_window_size({400, 400});
  ActionButton* b = tree.root()->make_child<ActionButton>();
  b->set_size({100, 100});
  b->pulse = 1.0f;
  const auto frame = [&] {
    tree.step(0.025);
    engine::Canvas cv;
    cv.begin(400, 400);
    ui->draw(cv);
    cv.end();
  };
  const int n = b->redraws;
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_NEAR(b->pulse, 0.5f, 1e-4);
  EXPECT_EQ(b->redraws, n + 10);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FLOAT_EQ(b->pulse, 0.0f);
}

TEST(ActionButton, CooldownPieCoversTheQuarterFromTwelveToThree) {
  ActionButton b;
  b.set_size({100, 100});
  b.cd = 0.25f;
  engine::Canvas with, without;
  with.begin(400, 400);
  b.draw(with);
  with.end();
  b.cd = 0;
  without.begin(400, 400);
  b.draw(without);
  without.end();
  // The pie is what the cooldown adds: its rim points lie between 12 and 3 o'clock.
  const auto& v = with.vertices();
  const size_t extra = v.size() - without.vertices().size();
  ASSERT_EQ(extra, 34u);  // 33 rim points plus the centre
  bool any_right = false, any_top = false;
  for (size_t i = v.size() - extra + 1; i < v.size(); ++i) {
    const glm::vec2 p = v[i].pos - glm::vec2(50, 50);
    EXPECT_GE(p.x, -1e-3f);
    EXPECT_LE(p.y, 1e-3f);
    EXPECT_NEAR(glm::length(p), 46.0f, 1e-3);
    any_right |= p.x > 45.9f;
    any_top |= p.y < -45.9f;
  }
  EXPECT_TRUE(any_right);
  EXPECT_TRUE(any_top);
  // A square button shades a bar from the top down instead.
  b.round_shape = false;
  b.cd = 0.5f;
  engine::Canvas sq;
  sq.begin(400, 400);
  b.draw(sq);
  sq.end();
  EXPECT_GT(sq.vertices().size(), 0u);
}

TEST_F(ControlsTest, StickDeadZoneAndFullTilt) {
  struct Case {
    int x, y;
    float want_len;
  };
  const Case cases[] = {
      {int(0.25 * 32767), 0, 0.0f},          // inside the action's 0.3 dead zone
      {0, int(-0.28 * 32767), 0.0f},
      {32767, 0, 1.0f},
      {32767, 32767, 1.0f},                  // a full diagonal is still length 1
      {int(0.65 * 32767), 0, 0.5f},          // halfway between the dead zone and full tilt
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
    input.new_frame();
    SDL_Event ex = axis(SDL_CONTROLLER_AXIS_LEFTX, k.x), ey = axis(SDL_CONTROLLER_AXIS_LEFTY, k.y);
    input.handle_event(ex);
    input.handle_event(ey);
    frame();
    EXPECT_NEAR(glm::length(c->move), k.want_len, 0.01f);
  }
}

TEST_F(ControlsTest, TouchEventsOutOfOrderChangeNothing) {
  button("attack", {1000, 500});
  ui->layout();
  EXPECT_FALSE(drag({200, 400}, 4));  // a drag of a finger that never went down
  EXPECT_FALSE(up({1050, 550}, 4));   // a lift of it
  EXPECT_EQ(c->joy_index, -1);
  EXPECT_EQ(c->move, glm::vec2(0.0f));
  EXPECT_FALSE(c->held("attack"));
  // The same finger down twice on a button counts once.
  down({1050, 550}, 5);
  down({1050, 550}, 5);
  EXPECT_EQ(c->_held["attack"], 1);
  up({1050, 550}, 5);
  EXPECT_FALSE(c->held("attack"));
}

TEST(ActionButton, SquareCooldownShadesFromTheTopDown) {
  ActionButton b;
  b.round_shape = false;
  b.set_size({80, 60});
  engine::Canvas with, without;
  b.cd = 0.5f;
  with.begin(400, 400);
  b.draw(with);
  with.end();
  b.cd = 0;
  without.begin(400, 400);
  b.draw(without);
  without.end();
  const auto& v = with.vertices();
  const size_t extra = v.size() - without.vertices().size();
  ASSERT_EQ(extra, 4u);  // one rectangle
  float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
  for (size_t i = v.size() - 4; i < v.size(); ++i) {
    top = std::min(top, v[i].pos.y), bottom = std::max(bottom, v[i].pos.y);
    left = std::min(left, v[i].pos.x), right = std::max(right, v[i].pos.x);
  }
  EXPECT_FLOAT_EQ(top, 3);
  EXPECT_FLOAT_EQ(bottom, 3 + 54 * 0.5f);
  EXPECT_FLOAT_EQ(left, 3);
  EXPECT_FLOAT_EQ(right, 77);
}
