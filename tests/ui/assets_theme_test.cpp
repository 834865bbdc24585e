// The asset registry with the real interface theme: the start step builds it from the registry's
// fonts and the entry's builder installs it on the UiRoot, the window theme of every widget.
#include <gtest/gtest.h>

#include "art/assets/assets.h"
#include "engine/log.h"
#include "engine/widgets/ui_root.h"
#include "ui/ui_theme.h"

TEST(AssetsTheme, StartInstallsTheInterfaceThemeBuiltFromItsFonts) {
  engine::UiRoot ui_root;
  art::Assets assets;
  assets.set_theme_builder([&](const engine::FontRef& reg, const engine::FontRef& bold) {
    auto t = UiTheme::build(reg, bold);
    ui_root.set_theme(t);
    return t;
  });
  assets.start();
  ASSERT_TRUE(assets.theme);
  EXPECT_EQ(ui_root.theme(), assets.theme);
  EXPECT_EQ(assets.theme->default_font(), assets.font_bold);
  EXPECT_FALSE(assets.font_bold->is_builtin());
  // Regular and bold now borrow from each other; a glyph neither has still ends.
  EXPECT_EQ(assets.font_reg->fallback(), assets.font_bold);
  EXPECT_GT(assets.font_reg->cache(18).advance(0x10FFF0), 0);
  EXPECT_GT(assets.font_reg->line_width("라별이와 함께하는 보라뫼 던전", 22), 0);
}
