// The frame of every screen and panel, and the item slot widget.
#include <gtest/gtest.h>

#include "support/screen_fixture.h"

namespace {

using namespace screen_test;
using engine::Color;

// The smallest screen on the base class, with the base's own _on_close, so the tests see the
// default closing with and without a host.
struct PlainScreen : ui::ScreenBase {
  using ScreenBase::ScreenBase;
  void setup(ui::ScreenHost* h, bool closable = true) {
    hud = h;
    // Has to come before the label is added, since body is part of the frame built here.
    _base("보기", closable);
    body->add_child(UiTheme::label("내용"));
  }
};

// Compares all four channels, alpha included, with a small tolerance, because lightened colours
// are computed and may differ in the last float digits.
bool same(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
         std::abs(a.a - b.a) < 1e-4f;
}

using ScreenBaseTest = ScreenFixture;

// The window is 1280 by 720 and the margin 18 on each side, so the body ends at 1280 - 18 = 1262
// across and 720 - 18 = 702 down. Both screens are open at once, each looked up through its own
// pointer.
TEST_F(ScreenBaseTest, FrameHasTitleRowBodyAndCloseOnlyWhenClosable) {
  auto* s = add<PlainScreen>(services());
  s->setup(&host);
  auto* fixed = add<PlainScreen>(services());
  fixed->setup(&host, false);
  frame();
  EXPECT_EQ(s->rect(), engine::Rect2(0, 0, 1280, 720));
  ASSERT_NE(s->title_lbl, nullptr);
  EXPECT_EQ(s->title_lbl->text(), "보기");
  EXPECT_EQ(s->title_lbl->theme_font_size(), 34);
  EXPECT_TRUE(same(s->title_lbl->theme_color("font_color"), {1, 0.92f, 0.6f, 1}));
  ASSERT_NE(button(s, "닫기 ✕"), nullptr);
  // The close button sits at the right end of the title row, inside the 18 margin.
  EXPECT_NEAR(button(s, "닫기 ✕")->global_rect().end().x, 1280 - 18, 0.5);
  // The body takes the rest of the window under the title row.
  const auto body = s->body->global_rect();
  EXPECT_NEAR(body.x, 18, 0.5);
  EXPECT_NEAR(body.end().x, 1262, 0.5);
  EXPECT_NEAR(body.end().y, 702, 0.5);
  EXPECT_GT(body.y, s->title_lbl->global_rect().end().y);
  // Built not closable: no close button anywhere.
  EXPECT_EQ(button(fixed, "닫기 ✕"), nullptr);
  EXPECT_EQ(fixed->close_button(), nullptr);
}

// With a host, the close button only reports to it. The fake host counts the call and frees
// nothing, so the screen is still a child of ui a frame later.
TEST_F(ScreenBaseTest, CloseWithOverlayPlaysClickOnceAndHandsClosingOver) {
  auto* s = add<PlainScreen>(services());
  s->setup(&host);
  frame();
  click(button(s, "닫기 ✕"));
  EXPECT_EQ(sounds, std::vector<std::string>{"click"});
  EXPECT_EQ(host.closes, 1);
  frame();
  EXPECT_EQ(ui->child_count(), 1u) << "the overlay frees it, not the screen itself";
}

// A null host is allowed: the screen then takes itself out of the tree, and the child count falls
// to 0 after the next frame.
TEST_F(ScreenBaseTest, CloseWithoutOverlayRemovesItselfAndCallsNobody) {
  auto* s = add<PlainScreen>(services());
  s->setup(nullptr);
  frame();
  click(button(s, "닫기 ✕"));
  EXPECT_EQ(sounds, std::vector<std::string>{"click"});
  EXPECT_EQ(host.closes, 0);
  frame();
  EXPECT_EQ(ui->child_count(), 0u);
}

TEST_F(ScreenBaseTest, TapOnTheDimmedAreaPressesNothingBeneathOrOnTheScreen) {
  auto* under = ui->add_child(UiTheme::button("밑에", 24));
  // Covers 500 to 700 across and 400 to 500 down, so the tap at (600, 450) lands in its middle.
  under->set_rect({500, 400, 200, 100});
  int pressed = 0;
  under->pressed.connect([&] { ++pressed; });
  // Added after the button and therefore above it; in the other order the button would be on top
  // and take the tap.
  auto* s = add<PlainScreen>(services());
  s->setup(&host);
  frame();
  click_at({600, 450});
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(host.closes, 0);
  EXPECT_TRUE(sounds.empty());
  // Either the screen or something inside it may be hit, so the test does not depend on which part
  // of the frame lies at that point.
  engine::Control* hit = ui->control_at({600, 450});
  EXPECT_TRUE(hit == s || s->is_ancestor_of(hit)) << "the screen takes the tap";
}

TEST_F(ScreenBaseTest, ItemSlotLooksByRarityAndState) {
  struct Case {
    const char* what;
    Json item;
    std::string placeholder;
    Color fill, edge;
    bool icon, power, faint;
  };
  const Color empty_fill{0.1f, 0.095f, 0.13f, 0.95f};
  // A null and an empty object both count as an empty slot. Common items keep the empty fill and
  // differ only in the edge, while rarity 1 and 2 change both. The common case also passes a
  // placeholder, which must not appear because a real item is there.
  const std::vector<Case> cases = {
      {"empty", Json(), "", empty_fill, {0.3f, 0.28f, 0.34f, 1}, false, false, false},
      {"empty with placeholder", Json::object(), "sword", empty_fill, {0.3f, 0.28f, 0.34f, 1}, false, false, true},
      {"common", {{"uid", 1}, {"id", "sword"}, {"power", 3}, {"rarity", 0}}, "sword", empty_fill,
       UiTheme::RARITY[0], true, true, false},
      {"rare", {{"uid", 2}, {"id", "sword"}, {"power", 3}, {"rarity", 1}}, "", {0.06f, 0.16f, 0.17f, 0.95f},
       UiTheme::RARITY[1], true, true, false},
      {"unique", {{"uid", 3}, {"id", "diamond_sword"}, {"power", 3}, {"rarity", 2}}, "",
       {0.2f, 0.11f, 0.04f, 0.95f}, {1.0f, 0.6f, 0.18f, 1}, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The first argument may be null, and the slot is complete without being added to a tree or
    // laid out.
    auto slot = ui::ScreenBase::item_slot(nullptr, c.item, 84, c.placeholder);
    EXPECT_EQ(slot->custom_minimum_size(), glm::vec2(84, 84));
    EXPECT_EQ(slot->focus_mode(), engine::FocusMode::NONE);
    const auto normal = slot->theme_stylebox("normal");
    EXPECT_TRUE(same(normal->bg, c.fill));
    EXPECT_TRUE(same(normal->border_color, c.edge));
    EXPECT_EQ(normal->border[engine::SIDE_LEFT], 3);
    EXPECT_EQ(normal->content_margin(engine::SIDE_LEFT), 4);
    // A disabled slot keeps its rarity fill, so items that are only shown, as on the results
    // screen, still look right.
    EXPECT_TRUE(same(slot->theme_stylebox("disabled")->bg, c.fill));
    // Hover and pressed are lighter: the fill by 0.12, the edge by 0.3.
    for (const char* lit : {"hover", "pressed"}) {
      const auto b = slot->theme_stylebox(lit);
      EXPECT_TRUE(same(b->bg, UiTheme::lightened(c.fill, 0.12f))) << lit;
      EXPECT_TRUE(same(b->border_color, UiTheme::lightened(c.edge, 0.3f))) << lit;
    }
    // The children are found by name, and a missing one gives null; which of them exist is what
    // sets the cases apart.
    auto* icon = slot->find_as<engine::TextureRect>("Icon");
    auto* power = slot->find_as<engine::Label>("Power");
    auto* faint = slot->find_as<engine::TextureRect>("Placeholder");
    EXPECT_EQ(icon != nullptr, c.icon);
    EXPECT_EQ(power != nullptr, c.power);
    EXPECT_EQ(faint != nullptr, c.faint);
    if (power) {
      EXPECT_EQ(power->text(), "3");
      EXPECT_EQ(power->position(), glm::vec2(4, 60));
      // The number and the icon lie over the button and must let the pointer through, or pressing
      // the middle of a slot would miss it.
      EXPECT_EQ(power->mouse_filter(), engine::MouseFilter::IGNORE);
    }
    if (icon) {
      // The icon is centred by shares of the slot's size: 0.14 + 0.72 + 0.14 = 1. At 84 it starts
      // at 11.76 and is 60.48 wide.
      EXPECT_NEAR(icon->position().x, 0.14 * 84, 1e-3);
      EXPECT_NEAR(icon->size().x, 0.72 * 84, 1e-3);
      EXPECT_EQ(icon->mouse_filter(), engine::MouseFilter::IGNORE);
    }
    if (faint) {
      EXPECT_NEAR(faint->modulate().a, 0.22f, 1e-6);
      // The faint placeholder is set further in than a real icon, at 0.2 * 84 = 16.8.
      EXPECT_NEAR(faint->position().x, 0.2 * 84, 1e-3);
    }
  }
}

// The case table reads the styles directly; here the slot is in the tree and the pointer really
// moves over it, so the button has to choose the hover look itself.
TEST_F(ScreenBaseTest, HoveringAUniqueSlotLightensItsLook) {
  auto* slot = ui->add_child(
      ui::ScreenBase::item_slot(nullptr, {{"uid", 3}, {"id", "diamond_sword"}, {"power", 3}, {"rarity", 2}}));
  slot->set_position({100, 100});
  // Lays the slot out at its new position, where the pointer is then sent.
  frame();
  EXPECT_EQ(slot->draw_state(), engine::Button::DrawState::NORMAL);
  hover(slot);
  EXPECT_EQ(slot->draw_state(), engine::Button::DrawState::HOVER);
}

TEST_F(ScreenBaseTest, DamagedItemRecordsShowClamped) {
  struct Case {
    Json item;
    std::string icon;
    int power, rarity;
  };
  // Each field is repaired on its own. An unknown or non-text id gives the star and leaves a good
  // power alone. A power of -3 or a text becomes 1, and 2.7 is cut to 2. A rarity outside the
  // range falls to 0, not to the nearest end: 7 gives 0, not 2.
  const std::vector<Case> cases = {
      {{{"id", "no_such_thing"}, {"power", 4}, {"rarity", 1}}, "star", 4, 1},
      {{{"id", "sword"}, {"power", -3}, {"rarity", 7}}, "sword", 1, 0},
      {{{"id", 5}, {"power", "많이"}, {"rarity", -1}}, "star", 1, 0},
      {{{"id", "sword"}, {"power", 2.7}, {"rarity", 2}}, "sword", 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item.dump());
    EXPECT_EQ(ui::ScreenBase::icon_of(c.item), c.icon);
    EXPECT_EQ(ui::ScreenBase::power_of(c.item), c.power);
    EXPECT_EQ(ui::ScreenBase::rarity_of(c.item), c.rarity);
    auto slot = ui::ScreenBase::item_slot(nullptr, c.item);
    // The label is used without a null check: every record here is a filled object, and such a
    // slot shows its power even when the id is unreadable.
    EXPECT_EQ(slot->find_as<engine::Label>("Power")->text(), std::to_string(c.power));
  }
}

}  // namespace
