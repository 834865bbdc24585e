// The overlay is built before it joins the window: its widgets must already measure their text
// with the run's theme from the asset registry, not with a fresh built-in face per label (whose
// glyph caches would be made anew on every level load).
#include <gtest/gtest.h>

#include "art/assets/assets.h"
#include "engine/text/font.h"
#include "ui/hud/hud.h"
#include "ui/ui_theme.h"

TEST(HudTheme, BuiltOutsideTheWindowItMeasuresWithTheRunsFonts) {
  art::Assets assets;  // only its theme is read here
  assets.theme = UiTheme::build(engine::Font::builtin(), engine::Font::builtin());
  const engine::FontRef run_font = assets.theme->default_font();
  ASSERT_NE(run_font, nullptr);
  ui::ScreenServices s;
  s.assets = &assets;
  for (int load = 0; load < 2; ++load) {
    ui::Hud hud(nullptr, s);
    ASSERT_FALSE(hud.is_inside_tree());
    for (engine::Label* l : {hud.obj_title(), hud.obj_sub(), hud.obj_prog(), hud.interact_lbl()}) {
      ASSERT_NE(l, nullptr);
      EXPECT_EQ(l->theme_font(), run_font) << l->name() << " on load " << load;
    }
  }

  // Without a registry the overlay keeps the built-in look, as before.
  ui::Hud bare(nullptr);
  EXPECT_NE(bare.obj_title()->theme_font(), run_font);
}
