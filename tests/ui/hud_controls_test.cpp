// The stand-in overlay owns the session's one Controls: it takes touches through the UiRoot
// hook once in the tree, input is off while a screen is open, and the bot switches reach it.
#include <gtest/gtest.h>

#include "engine/scene_tree.h"
#include "engine/widgets/ui_root.h"
#include "ui/controls/action_button.h"
#include "ui/hud/hud.h"

TEST(HudControls, ScreensSwitchInputOffAndOn) {
  engine::SceneTree tree;
  engine::UiRoot* ui = tree.root()->make_child<engine::UiRoot>();
  ui->set_window_size({1280, 720});
  ui::Hud* hud = tree.root()->add_child(std::make_unique<ui::Hud>(nullptr, nullptr, true, false));
  ui::Controls* c = hud->controls();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->bot);
  EXPECT_FALSE(c->bot_melee);
  tree.step(0.016);
  // The default joystick zone covers the lower left; a touch there reaches the controls first.
  EXPECT_TRUE(ui->input(engine::InputEvent::pointer_down({100, 600}, 0)));
  EXPECT_EQ(c->joy_index, 0);
  hud->open_screen("pause");
  EXPECT_FALSE(c->enabled);
  EXPECT_EQ(c->joy_index, -1);
  ui->input(engine::InputEvent::pointer_down({100, 600}, 1));  // the open screen may catch it
  EXPECT_EQ(c->joy_index, -1);
  hud->close_screen();
  EXPECT_TRUE(c->enabled);
}

TEST(HudControls, TheSessionReadsTheControlsThroughTheHeroInput) {
  ui::Hud hud(nullptr);
  entities::HeroInput* in = hud.hero_input();
  ASSERT_NE(in, nullptr);
  ui::Controls* c = hud.controls();
  c->move = {0.6f, -0.8f};
  c->_just["roll"] = true;
  EXPECT_EQ(in->move(), glm::vec2(0.6f, -0.8f));
  EXPECT_TRUE(in->just("roll"));
  EXPECT_FALSE(c->just("roll"));  // one flag, whoever asks
  c->enabled = false;
  EXPECT_EQ(in->move(), glm::vec2(0.0f));
}
