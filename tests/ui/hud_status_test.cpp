// The overlay's frame update and the session's pushes: heart, skull and vignette, hurt flash,
// bow count, buff blink and order, artifact slot alpha under and after a screen, interaction
// icon by prop, the boss bar rules, objective flash and sound, bad values held in range.
#include <cmath>

#include <gtest/gtest.h>

#include "support/hud_fixture.h"
#include "ui/hud/vignette.h"

namespace {

using Status = hud_test::HudFixture;

// Sets hit points, runs one frame and reads what the overlay derived. At 1 hit point the heart
// shrinks to 84 × 0.415 = 34.86 and the low value is 1 - 1/30, about 0.967. A downed hero counts
// as empty even with 50 hit points: no heart, and a low value of 1. The beat is driven by anim_t,
// so each test sets it by hand to get an exact size.
TEST_F(Status, HeartSkullAndLowInputByHitPoints) {
  make();
  struct Case {
    double hp;
    bool downed;
    float heart;  // 0: only the dark heart
    bool beating;
    float low;
  };
  const Case cases[] = {
      {100, false, 84, false, 0},
      {1, false, 84 * 0.415f, true, 1 - 1 / 30.0f},
      {0, false, 0, false, 1},
      {50, true, 0, false, 1},
  };
  for (const Case& c : cases) {
    // The hit points are added to failure messages, since the cases share the same checks.
    SCOPED_TRACE(c.hp);
    hero->hp = c.hp;
    hero->downed = c.downed;
    hero->anim_t = 0;  // |sin 0| = 0: the beat at rest
    frame();
    EXPECT_EQ(hud->status().downed, c.downed);
    EXPECT_NEAR(hud->status().heart, c.heart, 1e-3);
    EXPECT_EQ(hud->status().beating, c.beating);
    EXPECT_NEAR(hud->vignette_low(), c.low, 1e-4);
  }
  hero->downed = false;
  hero->hp = 1;
  // sin(7 × π/14) = sin(π/2) = 1, so the heart is 6 % larger than at rest: 34.86 × 1.06 = 36.95.
  hero->anim_t = M_PI / 14;  // |sin 7t| = 1: the beat at its widest
  frame();
  EXPECT_NEAR(hud->status().heart, 84 * 0.415f * 1.06f, 1e-3);
}

TEST_F(Status, HurtFlashFadesAndBadValuesAreHeld) {
  make();
  // The expected values fit a start of 0.4 + 3 × the argument, held at 1: 0.05 gives 0.55 and 0.2
  // already gives 1.
  hud->hurt_flash(0.05);
  EXPECT_FLOAT_EQ(hud->hurt_v, 0.55f);
  // A flash of 0.55 that lasts 0.22 s falls by 2.5 a second, so 0.05 is left after 0.2 s and two
  // more steps of 0.02 s end it.
  run(0.2, 0.02);
  EXPECT_GT(hud->hurt_v, 0);
  run(0.04, 0.02);
  EXPECT_FLOAT_EQ(hud->hurt_v, 0) << "gone 0.22 s later";
  // NaN and negative amounts count as no damage and still give the smallest flash, so a bad value
  // cannot reach the drawing.
  for (double bad : {std::nan(""), -1.0, -double(INFINITY)}) {
    hud->hurt_flash(bad);
    EXPECT_FLOAT_EQ(hud->hurt_v, 0.4f) << bad;
  }
  for (double big : {0.2, 5.0, double(INFINITY)}) {
    hud->hurt_flash(big);
    EXPECT_FLOAT_EQ(hud->hurt_v, 1) << big;
  }
  // Revive progress is held at 1 from above, while a negative number or NaN becomes exactly -1:
  // -0.3 is not kept as it is.
  for (auto [in, want] : {std::pair{0.5, 0.5f}, {2.0, 1.0f}, {-0.3, -1.0f}, {std::nan(""), -1.0f}}) {
    hud->set_revive(in);
    EXPECT_FLOAT_EQ(hud->revive_val, want) << in;
  }
}

TEST_F(Status, VignetteRimFlushAndCentre) {
  // The centre must stay clear even with both strengths at 1, so the play area is not covered.
  EXPECT_FLOAT_EQ(ui::vignette_pixel({0, 0}, 1, 1, 0).a, 0) << "clear in the central oval";
  const engine::Color rim = ui::vignette_pixel({0.5f, 0.5f}, 0, 0, 0);
  // The corner's plain darkening is about 0.32 × 0.83 = 0.27, in black; the hurt flush below adds
  // red and more cover to it.
  EXPECT_NEAR(rim.a, 0.32f * 0.83f, 0.02f);
  EXPECT_FLOAT_EQ(rim.r, 0);
  const engine::Color hurt = ui::vignette_pixel({0.5f, 0.5f}, 1, 0, 0);
  EXPECT_GT(hurt.r, 0.4f);
  EXPECT_GT(hurt.a, rim.a);
}

TEST_F(Status, BowCountsArrowsOrInfinity) {
  make();
  hero->arrows = 0;
  frame();
  EXPECT_EQ(hud->btn("bow")->count_text, "0");
  EXPECT_TRUE(hud->btn("bow")->disabled);
  // The arrow count stays 0 here, so the sign and the enabled button come from the profile's
  // switch alone.
  profile->set_par("inf_arrows", true);
  frame();
  EXPECT_EQ(hud->btn("bow")->count_text, "∞");
  EXPECT_FALSE(hud->btn("bow")->disabled);
}

TEST_F(Status, CooldownsAndCountdowns) {
  make();
  hero->potion_cd = 2.2;
  hero->potion_cd_max = 10;
  hero->roll_cd = 0.5;
  hero->roll_cd_max = 1;
  frame();
  // The fraction is remaining over maximum, 2.2 / 10 = 0.22, while the text rounds 2.2 up to 3 so
  // that it does not reach 0 before the wait is over. The roll button shows the fraction without a
  // number.
  EXPECT_NEAR(hud->btn("potion")->cd, 0.22f, 1e-4);
  EXPECT_EQ(hud->btn("potion")->cd_text, "3");
  EXPECT_NEAR(hud->btn("roll")->cd, 0.5f, 1e-4);
  EXPECT_EQ(hud->btn("roll")->cd_text, "");
  hero->potion_cd = 0;
  hero->roll_cd_max = 0;  // a zero maximum never divides
  frame();
  EXPECT_EQ(hud->btn("potion")->cd_text, "");
  EXPECT_FLOAT_EQ(hud->btn("roll")->cd, 0);
}

TEST_F(Status, BuffsBlinkUnderTwoSecondsAndKeepTheirOrder) {
  make();
  // sin(6 × π/36) = sin(π/6) = 0.5, and the blink maps it to 0.5 + 0.5 × 0.5 = 0.75. Swift has 1.5
  // s left and blinks; barrier has 2.5 s and stays at full alpha.
  hero->anim_t = M_PI / 36;  // |sin 6t| = 0.5: a blink shows 0.75
  hero->buffs = {{"swift", 1.5}, {"unknown_buff", 9}};
  // This frame must run before barrier is added: the overlay learns the order of appearance from
  // frame to frame, and two buffs first seen together would not test it.
  frame();
  hero->buffs["barrier"] = 2.5;
  frame();
  // This is a reference to the overlay's own list, so the checks after the next frame see the
  // changed icons without fetching it again.
  const auto& icons = hud->buff_icons();
  ASSERT_EQ(icons.size(), 2u) << "only listed buffs get an icon";
  EXPECT_EQ(icons[0].first, "swift");
  EXPECT_EQ(icons[1].first, "barrier") << "appearance order, not name order";
  EXPECT_NEAR(icons[0].second->modulate().a, 0.75f, 1e-4);
  EXPECT_FLOAT_EQ(icons[1].second->modulate().a, 1);
  hero->buffs.erase("swift");
  hero->buffs["iron_hide"] = 5;
  frame();
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0].first, "barrier");
  EXPECT_EQ(icons[1].first, "iron_hide");
}

TEST_F(Status, EmptyArtSlotStaysTransparentUnderAScreen) {
  make([](hud_test::FakeWorld& w) { w.mission = "other"; });
  frame();
  ui::ActionButton* art = hud->btn("art1");
  // The alpha on screen is the product of both modulations, so the test compares the product and
  // not the place where the dimming is stored.
  auto shown_alpha = [&] { return art->modulate().a * art->self_modulate().a; };
  EXPECT_FLOAT_EQ(shown_alpha(), 0.45f);
  hud->open_screen("inventory");
  // Many frames are run because the per-frame update sets the slot's alpha again and could bring
  // it back under the open screen.
  for (int i = 0; i < 100; ++i) {
    frame();
    ASSERT_FLOAT_EQ(shown_alpha(), 0) << "frame " << i;
  }
  hud->close_screen();
  frame();
  EXPECT_FLOAT_EQ(shown_alpha(), 0.45f);
  EXPECT_TRUE(art->is_visible_in_tree()) << "it can still be pressed";
}

TEST_F(Status, InteractionIconByProp) {
  // For an npc the second field decides: trader and blacksmith give the emerald, the wolf a heart.
  // The door has no icon of its own and gets the hand.
  make([](hud_test::FakeWorld& w) {
    w.props = {{1, {"chest", ""}}, {2, {"cage", ""}}, {3, {"map_table", ""}}, {4, {"npc", "trader"}},
               {5, {"npc", "blacksmith"}}, {6, {"npc", "wolf"}}, {7, {"door", ""}}};
  });
  for (auto [id, icon] : {std::pair{1, "chest"}, {2, "villager"}, {3, "map"}, {4, "emerald"}, {5, "emerald"},
                          {6, "heart"}, {7, "hand"}}) {
    hud->set_interact("열기", id);
    EXPECT_EQ(hud->interact_icon(), icon) << id;
  }
  hud->set_interact("열기", 99);  // a prop that is gone: the icon stays
  EXPECT_EQ(hud->interact_icon(), "hand");
  EXPECT_TRUE(hud->btn("interact")->visible());
  EXPECT_EQ(hud->interact_lbl()->text(), "열기");
  // An empty text is the signal to hide both the button and its label.
  hud->set_interact("", 0);
  EXPECT_FALSE(hud->btn("interact")->visible());
  EXPECT_FALSE(hud->interact_lbl()->visible());
}

TEST_F(Status, ALivingBossKeepsTheBar) {
  make([](hud_test::FakeWorld& w) {
    w.mobs = {{10, {500, 1000, false}}, {11, {50, 100, false}}, {12, {80, 100, false}}};
  });
  hud->set_boss(10, "대왕 거미", true);
  // The last argument marks a real boss. With false the call yields to a living boss, but takes
  // the bar once that boss is dead or gone.
  hud->set_boss(11, "강한 좀비", false);
  EXPECT_EQ(hud->boss_mob(), 10) << "a powerful creature never takes a living boss's bar";
  frame();
  EXPECT_NEAR(hud->boss_bar().ratio, 0.5, 1e-9);
  EXPECT_TRUE(hud->boss_box()->visible());
  hud->clear_boss(11);  // not the one on the bar
  EXPECT_EQ(hud->boss_mob(), 10);
  // Setting the dead flag is enough to free the bar; no clear_boss call is needed before the next
  // creature claims it.
  world->mobs[10].dead = true;
  hud->set_boss(11, "강한 좀비", false);
  EXPECT_EQ(hud->boss_mob(), 11) << "after the boss dies the next one does";
  world->mobs.erase(11);  // freed without a death call
  frame();
  EXPECT_EQ(hud->boss_mob(), 0);
  EXPECT_FALSE(hud->boss_box()->visible());
  hud->set_boss(12, "강한 해골", false);
  hud->clear_boss(12);
  EXPECT_FALSE(hud->boss_box()->visible());
}

TEST_F(Status, ObjectiveFlashesAndSoundsOnlyWhenChanged) {
  make();
  hud->set_objective("보물을 찾아요", "", "0/3", true);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "objective"), 2) << "the tutorial's first hint, then this";
  // Without the flash flag the progress text changes silently, so a counter can tick without
  // repeating the sound.
  hud->set_objective("보물을 찾아요", "", "1/3", false);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "objective"), 2);
  EXPECT_EQ(hud->obj_prog()->text(), "1/3");
  sounds.clear();
  // The flash tints the title, and its blue channel is enough to follow it: 0.4 while lit, 1.0
  // once white.
  auto title_blue = [&] { return hud->obj_title()->theme_color("font_color").b; };
  EXPECT_NEAR(title_blue(), 0.4f, 1e-4);
  run(1.1);
  EXPECT_NEAR(title_blue(), 1.0f, 1e-4) << "back to white after 1 s";
}

TEST_F(Status, NoObjectiveSoundInTheCamp) {
  // The camp stays silent even though the flash flag is true.
  make([](hud_test::FakeWorld& w) { w.level_kind = "camp"; });
  hud->set_objective("캠프", "", "", true);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "objective"), 0);
}

TEST_F(Status, BadgeConsumableAndAllyButton) {
  make([](hud_test::FakeWorld& w) { w.mission = "other"; });
  profile->data["new_items"] = 2;
  hero->consumables = {{"tnt", 3}};
  hero->cur_cons = "tnt";
  frame();
  EXPECT_TRUE(hud->inv_badge()->visible());
  EXPECT_TRUE(hud->btn("consumable")->visible());
  EXPECT_EQ(hud->btn("consumable")->count_text, "x3");
  // The hero still has "tnt" selected, so the button must hide because of the count and not
  // because of the selection.
  hero->consumables = {{"tnt", 0}};
  profile->data["new_items"] = 0;
  frame();
  EXPECT_FALSE(hud->btn("consumable")->visible());
  // Offline the ally button never shows, whatever the session says.
  world->far = true;
  // Half a second is run instead of one frame, so that a check made less often than each frame
  // also gets its turn.
  run(0.5, 0.016);
  EXPECT_FALSE(hud->top_button("ally")->visible());
}

}  // namespace

namespace {

TEST_F(Status, HostLineShowsTheFramesPerSecondWhenAsked) {
  make([](hud_test::FakeWorld& w) { w.mission = "other"; });
  run(1.1, 0.02);
  EXPECT_EQ(hud->host_info()->text(), "") << "offline, no address";
  profile->set_setting("show_fps", true);
  // Frames of 0.02 s give 1 / 0.02 = 50. The leading spaces set the rate apart from the host text
  // and remain when that text is empty.
  run(1.1, 0.02);
  EXPECT_EQ(hud->host_info()->text(), "   FPS 50");
  hud->bump_emeralds();
  // The bump starts at 1 and loses 3 × 0.2 = 0.6, leaving 0.4.
  run(0.2, 0.02);
  EXPECT_NEAR(hud->emerald_bump, 0.4f, 1e-4) << "falls by 3 a second";
}

}  // namespace
