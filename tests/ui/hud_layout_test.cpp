// The overlay's placement: the fan of action buttons, the left-hand mirror, safe insets (capped,
// never negative), the joystick radius, and a re-layout in the frame a new size is seen.
#include <gtest/gtest.h>

#include "support/hud_fixture.h"
#include "ui/hud/hud_layout.h"

namespace {

using ui::compute_layout;
using ui::SafeInsets;

TEST(HudLayout, FanCentresAt1280x720) {
  const ui::HudLayout l = compute_layout({1280, 720}, {}, false);
  // The attack button sits 125 in from the right and bottom edges: 1280 - 125 and 720 - 125. The
  // rest of the fan is measured from it.
  const glm::vec2 ac(1155, 595);
  EXPECT_EQ(l.centre_of("attack"), ac);
  struct Case {
    const char* name;
    glm::vec2 off;
  };
  // Offsets from the attack centre, with y negative upwards. They form two rings: roll, bow and
  // potion lie 152 to 158 away, the arts and the consumable 262 to 276. For roll, the root of
  // 148.7² + 31.6² is 152.
  for (const Case& c : {Case{"roll", {-148.7f, -31.6f}}, {"bow", {-105.7f, -117.4f}}, {"potion", {-10.9f, -155.6f}},
                        {"art1", {-254.9f, -82.8f}}, {"art2", {-188.9f, -195.7f}}, {"art3", {-76.1f, -265.3f}},
                        {"consumable", {58.9f, -255.3f}}}) {
    SCOPED_TRACE(c.name);
    // The offsets above are written to one decimal, so they can be off by 0.05; the tolerance is
    // just over that.
    EXPECT_NEAR(l.centre_of(c.name).x - ac.x, c.off.x, 0.06f);
    EXPECT_NEAR(l.centre_of(c.name).y - ac.y, c.off.y, 0.06f);
  }
  EXPECT_EQ(l.centre_of("interact"), glm::vec2(680, 470));
  EXPECT_EQ(l.interact_lbl, glm::vec2(680 - 55 - 60, 470 - 55 + 112));
  EXPECT_EQ(l.status, glm::vec2(360, 720 - 156));
  EXPECT_EQ(l.top_btns, glm::vec2(16, 14));
  EXPECT_EQ(l.obj[2], glm::vec2(1280 - 582, 76));
  EXPECT_EQ(l.joy_home, glm::vec2(170, 550));
  EXPECT_FLOAT_EQ(l.joy_zone.w, 0.45f * 1280);
}

TEST(HudLayout, LeftHandMirrorsTheClusterAndKeepsThePlateCentred) {
  // Left, top, right, bottom. The sides differ so that a mix-up of left and right changes the
  // numbers below.
  const SafeInsets s{10, 0, 30, 20};
  const ui::HudLayout r = compute_layout({1280, 720}, s, false);
  const ui::HudLayout l = compute_layout({1280, 720}, s, true);
  EXPECT_FLOAT_EQ(l.centre_of("attack").x, 125 + 30);  // right inset, from the left edge
  EXPECT_FLOAT_EQ(l.centre_of("attack").y, 720 - 125 - 20);
  // In the mirrored fan roll lies to the right of attack, so it still points towards the middle of
  // the screen.
  EXPECT_GT(l.centre_of("roll").x, l.centre_of("attack").x);
  // Right-handed it sits 40 right of the middle, at 680; mirrored it lands at 600. The side insets
  // do not move it.
  EXPECT_FLOAT_EQ(l.centre_of("interact").x, 1280 - (640 + 40));
  // The zone keeps its width of 0.45 of the view, 576, and moves to the right edge: from 704 to
  // 1280.
  EXPECT_FLOAT_EQ(l.joy_zone.x, 0.55f * 1280);
  EXPECT_FLOAT_EQ(l.joy_zone.end().x, 1280);
  EXPECT_FLOAT_EQ(l.joy_home.x, 1280 - 170 - 30);
  // The plate is centred, so mirroring must leave it where it was.
  EXPECT_EQ(l.status, r.status);
}

TEST(HudLayout, SafeInsetsScaleCapAndNeverGoNegative) {
  struct Case {
    const char* what;
    glm::vec2 vs;
    glm::ivec2 screen;
    engine::Rect2 safe;
    SafeInsets want;
  };
  // The safe rectangle is x, y, width, height in screen pixels; each inset is the gap to the
  // screen's edge, scaled to the view. At half scale the right gap is 1280 - (40 + 1200) = 40,
  // which becomes 20. A top gap of 100 is capped at 60 and a left gap of 110 at 80. A rectangle
  // past the screen gives negative gaps, held at 0, and a screen width of 0, which allows no
  // scale, gives no insets.
  const Case cases[] = {
      {"no safe area", {1280, 720}, {1280, 720}, {}, {}},
      {"no screen width", {1280, 720}, {0, 720}, {0, 0, 1280, 720}, {}},
      {"100 px top cut-out", {1280, 720}, {1280, 720}, {0, 100, 1280, 620}, {0, 60, 0, 0}},
      {"half scale", {640, 360}, {1280, 720}, {40, 20, 1200, 680}, {20, 10, 20, 10}},
      {"left notch 110 device px", {2400, 1080}, {2400, 1080}, {110, 0, 2290, 1080}, {80, 0, 0, 0}},
      {"past the screen", {1280, 720}, {1280, 720}, {-50, -20, 1400, 800}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SafeInsets s = ui::safe_insets(c.vs, c.screen, c.safe);
    EXPECT_FLOAT_EQ(s.left, c.want.left);
    EXPECT_FLOAT_EQ(s.top, c.want.top);
    EXPECT_FLOAT_EQ(s.right, c.want.right);
    EXPECT_FLOAT_EQ(s.bottom, c.want.bottom);
  }
}

TEST(HudLayout, JoystickRadiusFollowsTheHeight) {
  // The radius is 0.11 of the height, held between 64 and 110: 720 gives 79.2, 400 would give 44
  // and is raised, 1200 would give 132 and is cut.
  for (auto [h, r] : {std::pair{400.0f, 64.0f}, {720.0f, 79.2f}, {1200.0f, 110.0f}, {1e6f, 110.0f}})
    EXPECT_FLOAT_EQ(compute_layout({1280, h}, {}, false).joy_radius, r) << h;
}

using HudPlaced = hud_test::HudFixture;

TEST_F(HudPlaced, ATopCutOutMovesTheTopRowObjectiveAndBossBarBy60) {
  make();
  frame();
  // Places before the cut-out are kept so the checks compare the shift alone and do not depend on
  // where each widget normally sits.
  const glm::vec2 top = hud->top_row()->position(), obj = hud->obj_title()->position(),
                  boss = hud->boss_box()->position();
  // The cut-out is 100 high, but the top inset is capped, hence shifts of 60 and not 100.
  ui->set_display({1280, 720}, 160, engine::Rect2(0, 100, 1280, 620), true);
  frame();  // the same visible size: the next layout is the settings panel's or a resize
  hud->_layout();
  EXPECT_FLOAT_EQ(hud->top_row()->position().y - top.y, 60);
  EXPECT_FLOAT_EQ(hud->obj_title()->position().y - obj.y, 60);
  EXPECT_FLOAT_EQ(hud->boss_box()->position().y - boss.y, 60);
}

TEST_F(HudPlaced, ButtonsControlsAndScaleFollowTheLayout) {
  make();
  frame();
  // Hit-test order is creation order.
  ASSERT_EQ(hud->controls()->buttons.size(), ui::BUTTONS.size());
  for (size_t i = 0; i < ui::BUTTONS.size(); ++i) EXPECT_EQ(hud->controls()->buttons[i].first, ui::BUTTONS[i].name);
  // A control's position is its top left corner, so half the button's size, 75, comes off the
  // centre.
  EXPECT_EQ(hud->btn("attack")->position(), glm::vec2(1155 - 75, 595 - 75));
  EXPECT_FLOAT_EQ(hud->controls()->joy_radius, 79.2f);
  // A new interface scale is laid out in the very frame it is seen.
  ui->set_ui_scale(2.0f);
  frame();
  // Scale 2 halves the visible size, and the buttons keep their distances to the edges within it.
  EXPECT_EQ(hud->layout().vs, glm::vec2(640, 360));
  EXPECT_EQ(hud->btn("attack")->position(), glm::vec2(640 - 125 - 75, 360 - 125 - 75));
  // 0.11 of 360 is 39.6, so the lower bound applies.
  EXPECT_FLOAT_EQ(hud->controls()->joy_radius, 64);
  // The hand setting takes effect on the next layout (the settings panel asks for it).
  profile->set_setting("left_hand", true);
  hud->relayout();
  EXPECT_FLOAT_EQ(hud->btn("attack")->position().x, 125 - 75);
}

TEST_F(HudPlaced, AZeroSizeWindowWaitsForARealSize) {
  make();
  ui->set_window_size({0, 0});
  // Two frames, so a layout put off by one frame would show as well.
  frame();
  frame();
  EXPECT_EQ(hud->layout().vs, glm::vec2(1280, 720)) << "the last real layout stays";
  ui->set_window_size({1000, 500});
  frame();
  EXPECT_EQ(hud->layout().vs, glm::vec2(1000, 500));
}

TEST_F(HudPlaced, TopButtonsOpenTheirScreensWithAClick) {
  make([](hud_test::FakeWorld& w) { w.mission = "other"; });
  frame();
  click(hud->top_button("inventory"));
  EXPECT_EQ(hud->screen_name(), "inventory");
  // An open screen hides the top row, so it has to close before the next button can be clicked.
  hud->close_screen();
  frame();
  click(hud->top_button("pause"));
  EXPECT_EQ(hud->screen_name(), "pause");
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front(), "click");
  hud->close_screen();
  frame();
  // Goes straight to the handler the button name leads to, without a pointer click; this one acts
  // on the world and opens no screen.
  hud->_top_pressed("ally");
  EXPECT_EQ(world->teleports, 1);
}

}  // namespace
