// UiTheme: the interface's one blocky look. Named colours, the rarity colours of items, flat
// square boxes, the window theme every widget inherits, and the widget factories that every
// screen, panel and the overlay use instead of styling widgets themselves.
// The asset registry calls build() once at start with the regular and bold Galmuri11 fonts and
// makes the result the window's theme (UiRoot::set_theme). Static operations and constants only.
//
// A colour lightened by k moves each channel c to c + (1 − c)·k; darkened by k to c·(1 − k);
// alpha stays. Sizes are interface pixels.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/color.h"
#include "engine/draw2d/texture.h"
#include "engine/image.h"
#include "engine/text/font.h"
#include "engine/widgets/widgets.h"

class UiTheme {
 public:
  using Color = engine::Color;

  static constexpr Color BG{0.09f, 0.085f, 0.11f, 0.94f};  // default panel background
  static constexpr Color EDGE{0.32f, 0.3f, 0.37f};         // default panel edge
  static constexpr Color EDGE_LIGHT{0.48f, 0.46f, 0.54f};  // text-field edge, check-box frame
  static constexpr Color GOLD{1.0f, 0.84f, 0.32f};         // pressed button text, focused field edge
  static constexpr Color GREEN{0.33f, 0.75f, 0.3f};        // slider fill, check mark
  static constexpr Color TEXT{0.96f, 0.95f, 0.92f};        // default text
  static constexpr Color DIM{0.68f, 0.66f, 0.72f};         // secondary text
  static constexpr Color BUTTON{0.27f, 0.26f, 0.31f};      // default button colour
  // Indexed by item rarity: 0 common, 1 rare, 2 unique.
  static constexpr std::array<Color, 3> RARITY = {Color{0.92f, 0.92f, 0.92f}, Color{0.3f, 0.9f, 0.85f},
                                                  Color{1.0f, 0.6f, 0.18f}};
  // RARITY[r] for any r: out of range counts as common.
  static Color rarity(int r);

  static Color lightened(const Color& c, float k);
  static Color darkened(const Color& c, float k);

  // Fill bg, border bw on all sides in edge; content margin pad left and right, pad × 0.6 at the
  // top and bottom.
  static std::shared_ptr<engine::StyleBox> box(const Color& bg, const Color& edge, float bw = 3, float pad = 10);
  // A raised key: border base darkened by 0.45, 3 on the left, right and top and 6 at the bottom;
  // margins 16 at the sides, 8 at the top and bottom; a shadow (0, 0, 0, 0.35) of size 2 shifted 3
  // down. Pressed: bottom border 3, top margin 11 (the content moves 3 down), no shadow.
  static std::shared_ptr<engine::StyleBox> button_box(const Color& base, bool pressed = false);

  // The window theme from the regular and the bold font.
  static engine::ThemeRef build(engine::FontRef regular, engine::FontRef bold);

  // Widget factories: each returns a new widget for the caller to place.
  static std::unique_ptr<engine::Label> label(const std::string& text, int size = 22, const Color& col = TEXT,
                                              engine::HAlign align = engine::HAlign::LEFT);
  static std::unique_ptr<engine::Button> button(const std::string& text, int size = 24, const Color& col = BUTTON);
  static std::unique_ptr<engine::PanelContainer> panel(const Color& bg = BG, const Color& edge = EDGE, float bw = 3,
                                                       float pad = 14);
  static std::unique_ptr<engine::CheckBox> checkbox(const std::string& text, int size = 22);

  // The 28 × 28 check images: dark fill, a 3-pixel frame in EDGE_LIGHT; the checked one adds a
  // 16 × 16 GREEN square at (6, 6) whose top 3 rows are GREEN lightened by 0.3.
  static engine::Image check_image(bool checked);
  // The pair the factories share (checked, unchecked): made on first use, kept for the run.
  static const engine::TextureRef& checked_texture();
  static const engine::TextureRef& unchecked_texture();
  // The slider handle: 20 × 32, (0.85, 0.85, 0.88), top 3 rows white, bottom 4 rows (0.45, 0.45, 0.5).
  static engine::Image slider_handle_image();
};
