// Damage numbers: rounding, merging quick hits on one key, criticals, the pool of 28, the
// "dmg_numbers" setting, stacking and the flight. Headless: the texts have no font.
#include <gtest/gtest.h>

#include "entities/fx/fx.h"

using engine::Color;
using entities::FX;

namespace {
// Compared with == on each channel, so these must be exactly the floats that a critical's text
// carries; a nearly equal colour would fail the gold rows.
const Color GOLD{1, 0.88f, 0.25f};
}

// 0.5 and 2.5 tell this rounding from half-to-even, which would give 0 and 2. 1e30 fits no integer
// type, so the expected text is a ceiling of one billion, not the result of an overflowing
// conversion.
TEST(FxNumbers, TextRoundsHalfAwayFromZero) {
  const struct {
    double sum;
    bool crit;
    const char* text;
  } cases[] = {{0.5, false, "1"}, {2.5, false, "3"}, {1.49, false, "1"}, {30, true, "30!"}, {1e30, false, "1000000000"}};
  for (const auto& c : cases) EXPECT_EQ(FX::number_text(c.sum, c.crit), c.text) << c.sum;
}

TEST(FxNumbers, WhatEachHitShows) {
  struct Hit {
    float amount;
    bool crit;
    // -1 stands for no key: two such hits 0.1 s apart stay separate, though the same gap on a real
    // key would merge.
    int key;
    double wait;  // seconds before this hit
  };
  struct Case {
    const char* name;
    std::vector<Hit> hits;
    std::vector<std::string> texts;
    // Colour and size are checked on the first number only, so both are ignored in a row that
    // expects no texts.
    bool gold;
    int size;
  };
  // The merge window runs from the latest hit, not the first. In the three-hit row the last one
  // comes 0.6 s after the first, but only 0.3 s after a merge that set the age back to 0, so it
  // still joins. A single gap of 0.45 s is too long, although the first number is still on screen.
  const std::vector<Case> cases = {
      {"0.4 shows nothing", {{0.4f, false, -1, 0}}, {}, false, 0},
      {"0.5 shows 1", {{0.5f, false, -1, 0}}, {"1"}, false, 68},
      {"2.5 shows 3", {{2.5f, false, -1, 0}}, {"3"}, false, 68},
      {"three quick hits on one key add up", {{10, false, 4, 0}, {10, false, 4, 0.3}, {10, false, 4, 0.3}}, {"30"}, false, 68},
      {"one critical among them", {{10, false, 4, 0}, {10, true, 4, 0.3}, {10, false, 4, 0.3}}, {"30!"}, true, 96},
      {"other keys stay apart", {{10, false, 4, 0}, {10, false, 5, 0.1}}, {"10", "10"}, false, 68},
      {"no key never merges", {{10, false, -1, 0}, {10, false, -1, 0.1}}, {"10", "10"}, false, 68},
      {"too late to merge", {{10, false, 4, 0}, {10, false, 4, 0.45}}, {"10", "10"}, false, 68},
      {"a critical alone", {{12.5f, true, -1, 0}}, {"13!"}, true, 96},
  };
  for (const Case& c : cases) {
    FX fx;
    for (const Hit& h : c.hits) {
      if (h.wait > 0) fx.process(h.wait);
      fx.dmg_number({0, 0, 0}, h.amount, h.crit, {1, 1, 1}, h.key);
    }
    // Has to stop the test on a mismatch, because the next loop indexes numbers() by the expected
    // count.
    ASSERT_EQ(fx.numbers().size(), c.texts.size()) << c.name;
    for (size_t i = 0; i < c.texts.size(); ++i) EXPECT_EQ(fx.numbers()[i].text->text(), c.texts[i]) << c.name;
    if (c.texts.empty()) continue;
    const auto* t = fx.numbers()[0].text;
    EXPECT_EQ(t->font_size(), c.size) << c.name;
    EXPECT_EQ(t->modulate().r == GOLD.r && t->modulate().g == GOLD.g && t->modulate().b == GOLD.b, c.gold) << c.name;
  }
}

TEST(FxNumbers, MergingRestartsTheAgeButKeepsPlaceAndOutline) {
  FX fx;
  fx.dmg_number({0, 0, 0}, 10, false, {1, 0, 0}, 9);
  fx.process(0.3);
  // Copied by value before the merge. The number has been rising for 0.3 s, so finding it at the
  // same place afterwards shows that the merge did not send it back to its start.
  const glm::vec3 at = fx.numbers()[0].text->position();
  fx.dmg_number({0, 0, 0}, 5, true, {1, 0, 0}, 9);
  const auto& n = fx.numbers()[0];
  EXPECT_EQ(n.age, 0.0f);
  EXPECT_EQ(n.text->position(), at);
  // A number that starts as a critical has an outline of 18, as the render test expects; one that
  // becomes critical keeps the 14 it was made with.
  EXPECT_EQ(n.text->outline_size(), 14) << "the outline width stays";
  EXPECT_TRUE(n.crit);
  EXPECT_EQ(n.text->text(), "15!");
  // Lives 1.0 s now that it is critical.
  fx.process(0.9);
  // 0.9 s is past a plain number's 0.8 s, and an age not reset would stand at 1.2 s, so the number
  // survives only if both the longer life and the restart apply. The next step takes it to 1.01 s.
  EXPECT_EQ(fx.numbers().size(), 1u);
  fx.process(0.11);
  EXPECT_TRUE(fx.numbers().empty());
}

TEST(FxNumbers, PoolOfTwentyEightAndTheSetting) {
  FX fx;
  for (int k = 0; k < FX::MAX_NUMBERS; ++k) fx.dmg_number({float(k) * 3, 0, 0}, 5);
  EXPECT_EQ(fx.numbers().size(), size_t(FX::MAX_NUMBERS));
  fx.dmg_number({0, 0, 0}, 5);
  EXPECT_EQ(fx.numbers().size(), size_t(FX::MAX_NUMBERS)) << "the 29th is not shown";
  EXPECT_EQ(fx.number_pool().size(), size_t(FX::MAX_NUMBERS));
  fx.process(0.85);
  EXPECT_TRUE(fx.numbers().empty());
  for (const auto* t : fx.number_pool()) EXPECT_FALSE(t->visible()) << "hidden back into the pool";
  fx.dmg_number({0, 0, 0}, 5);
  EXPECT_EQ(fx.number_pool().size(), size_t(FX::MAX_NUMBERS)) << "reused, not made";

  bool on = true;
  FX set;
  // The lambda captures the flag by reference, so changing it below takes effect at the next hit
  // without setting the callback again.
  set.set_numbers_enabled([&] { return on; });
  set.dmg_number({0, 0, 0}, 5);
  on = false;
  set.dmg_number({0, 0, 0}, 5);
  // No number with key 3 is showing, so this hit would need a new text and is refused like the one
  // without a key.
  set.dmg_number({0, 0, 0}, 5, false, {1, 1, 1}, 3);
  EXPECT_EQ(set.numbers().size(), 1u) << "off stops new numbers at once";
  set.process(0.5);
  EXPECT_EQ(set.numbers().size(), 1u) << "the one showing finishes its flight";
  set.process(0.4);
  EXPECT_TRUE(set.numbers().empty());
}

TEST(FxNumbers, NumbersArrivingTogetherStackUpward) {
  FX fx;
  fx.dmg_number({0, 0, 0}, 1);
  fx.dmg_number({0, 0, 0}, 2);
  fx.dmg_number({0, 0, 0}, 3);
  ASSERT_EQ(fx.numbers().size(), 3u);
  // Each number in the stack starts 0.55 above the one before: 0.2, 0.75 and 1.30.
  const float y0 = fx.numbers()[0].text->position().y;
  EXPECT_NEAR(y0, 0.2f, 1e-6f);
  EXPECT_NEAR(fx.numbers()[1].text->position().y, y0 + 0.55f, 1e-5f);
  EXPECT_NEAR(fx.numbers()[2].text->position().y, y0 + 1.10f, 1e-5f);
  // Far away, or old enough, numbers do not lift a new one.
  fx.dmg_number({5, 0, 0}, 4);
  EXPECT_NEAR(fx.numbers()[3].text->position().y, 0.2f, 1e-6f);
  FX later;
  later.dmg_number({0, 0, 0}, 1);
  // Long enough for the first number to stop lifting others, but short of its 0.8 s life, so the
  // new one is still at index 1.
  later.process(0.36);
  later.dmg_number({0, 0, 0}, 2);
  EXPECT_NEAR(later.numbers()[1].text->position().y, 0.2f, 1e-6f);
}

TEST(FxNumbers, FlightPopsRisesAndFades) {
  FX fx;
  fx.dmg_number({0, 0, 0}, 7, false, {0.2f, 0.4f, 1.0f});
  const auto* t = fx.numbers()[0].text;
  EXPECT_FLOAT_EQ(t->scale().x, 1.4f);
  EXPECT_FLOAT_EQ(t->pixel_size(), 0.0105f);
  EXPECT_EQ(t->outline_size(), 14);
  EXPECT_TRUE(t->on_top());
  const float y0 = t->position().y;
  fx.process(0.06);
  // The pop shrinks from 1.4 to 1.0 in 0.12 s; at 0.06 s it is halfway, at 1.2.
  EXPECT_NEAR(t->scale().x, 1.4f + (1.0f - 1.4f) * 0.5f, 1e-4f);
  EXPECT_GT(t->position().y, y0);
  fx.process(0.06);
  EXPECT_NEAR(t->scale().x, 1.0f, 1e-4f);
  EXPECT_EQ(t->modulate().a, 1.0f);
  fx.process(0.53);  // age 0.65: 0.15 s of life left
  // Half the alpha with 0.15 s left fits a straight fade over the last 0.3 s. The outline reads
  // 0.45 at the same moment, so it is 0.9 times the text's alpha, and the colour channels are not
  // faded.
  EXPECT_NEAR(t->modulate().a, 0.5f, 1e-3f);
  EXPECT_NEAR(t->outline_modulate().a, 0.45f, 1e-3f);
  EXPECT_EQ(glm::vec3(t->modulate().r, t->modulate().g, t->modulate().b), glm::vec3(0.2f, 0.4f, 1.0f));
}
