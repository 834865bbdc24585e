// Developer tool: draws a sheet of the interface theme's widgets (Korean text, buttons in their
// looks, check boxes, slider, text field, panels, a dialog) headless and saves it as a PNG, so the
// blocky look can be checked by eye.  Usage: ui_sheet [out.png] [ui_scale]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/draw2d/canvas.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene_tree.h"
#include "ui/ui_theme.h"

using namespace engine;

// Exits with 1 when the window, the renderer or the PNG fails, and prints the output path only
// after the picture was saved.
int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "ui_sheet.png";
  // atof gives 0 for text that is not a number, so "abc", like 0 or a negative scale, ends up as 1
  // where the scale is handed to the UI root.
  const float scale = argc > 2 ? static_cast<float>(std::atof(argv[2])) : 1.0f;
  const glm::ivec2 size{1280, 720};
  Window window;
  WindowOptions o;
  o.width = size.x, o.height = size.y, o.hidden = true;
  if (!window.open(o)) return 1;
  // The renderer is given the window's address, so it is declared after the window and destroyed
  // before it.
  Renderer renderer(&window);
  if (!renderer.ok()) return 1;
  renderer.set_output_size(size);

  SceneTree tree;
  auto* ui = tree.root()->make_child<UiRoot>();
  // The same 1280x720 goes to the window, the renderer output, the UI root and each canvas; change
  // it through `size` so that layout and picture keep matching.
  ui->set_window_size(size);
  ui->set_ui_scale(scale > 0 ? scale : 1.0f);
  ui->set_theme(UiTheme::build(Font::load(files::root_path("assets/fonts/Galmuri11.ttf")),
                               Font::load(files::root_path("assets/fonts/Galmuri11-Bold.ttf"))));
  auto* back = tree.root()->make_child<ColorRect>(Color{0.16f, 0.2f, 0.18f, 1});
  back->set_anchors_and_offsets_preset(Preset::FULL_RECT);
  auto* margin = tree.root()->make_child<MarginContainer>();
  margin->set_anchors_and_offsets_preset(Preset::FULL_RECT);
  margin->set_margins(36);
  auto* col = margin->make_child<VBoxContainer>();
  col->set_separation(12);
  auto* title = col->add_child(UiTheme::label("보라뫼 던전", 76, {1, 1, 1}));
  title->add_constant_override("outline_size", 6);
  title->add_color_override("font_outline_color", {0.08f, 0.05f, 0.1f, 1});
  title->add_constant_override("shadow_offset_x", 6);
  title->add_constant_override("shadow_offset_y", 6);
  // Hangul, symbols and curly quotes share one line, so a glyph the font lacks shows up on the
  // sheet.
  col->add_child(UiTheme::label("라별이와 함께하는 ✕ ✔ ▲ ▼ ● ★ ∞ ← ※ · “안녕”", 24, UiTheme::GOLD));
  auto* row = col->make_child<HBoxContainer>();
  row->set_separation(12);
  row->add_child(UiTheme::button("모험 시작", 24));
  auto* held = row->add_child(UiTheme::button("토글 켜짐", 24));
  held->set_toggle_mode(true);
  held->set_pressed(true);  // drawn with the pressed key
  auto* off = row->add_child(UiTheme::button("잠김", 24));
  off->set_disabled(true);
  row->add_child(UiTheme::button("구매  120", 24, {0.25f, 0.5f, 0.25f}));
  auto* checks = col->make_child<HBoxContainer>();
  checks->set_separation(24);
  auto* on = checks->add_child(UiTheme::checkbox("화면 흔들림"));
  on->set_pressed(true);
  checks->add_child(UiTheme::checkbox("왼손 모드"));
  auto* slider = col->make_child<HSlider>();
  slider->set_range(0, 1, 0.05);
  // 0.6 is twelve steps of 0.05, a value inside the range set just before.
  slider->set_value(0.6);
  slider->set_custom_minimum_size({300, 32});
  slider->set_h_size_flags(SIZE_SHRINK_BEGIN);
  auto* field = col->make_child<LineEdit>();
  field->set_placeholder("192.168.0.10");
  field->set_custom_minimum_size({360, 0});
  field->set_h_size_flags(SIZE_SHRINK_BEGIN);
  auto* cards = col->make_child<HBoxContainer>();
  cards->set_separation(12);
  // Cards for rarities 0 to 2, reading power 10, 17 and 24; panel and text take the same rarity
  // colour.
  for (int r = 0; r < 3; ++r) {
    auto* card = cards->add_child(UiTheme::panel({0.1f, 0.09f, 0.13f, 0.95f}, UiTheme::rarity(r), 3, 14));
    auto* text = card->add_child(UiTheme::label("새 아이템!\n파워 " + std::to_string(10 + r * 7), 20, UiTheme::rarity(r)));
    (void)text;
  }
  // Hangs from the root and not from the column, so it takes no row among the widgets.
  tree.root()->make_child<Dialog>("이 아이템을 분해할까요?\n에메랄드 5개를 받아요.", "분해", "취소");

  // Each pass steps the tree before drawing it, by a fixed 1/60 s, so the simulated time is 3/60 s
  // however long the drawing takes. The canvas is built afresh each time.
  for (int frame = 0; frame < 3; ++frame) {
    tree.step(1.0 / 60);
    Canvas canvas;
    // The scale is read back from the UI root, so the canvas uses the one set there, fallback
    // included.
    canvas.begin(size.x, size.y, ui->ui_scale());
    ui->draw(canvas);
    canvas.end();
    renderer.begin_frame({0, 0, 0, 1});
    renderer.draw_canvas(canvas);
    renderer.end_frame(false);
  }
  // The capture comes after the loop, once the third frame has ended.
  if (!renderer.capture().save_png(out)) {
    log_f("ui", "could not write %s", out.c_str());
    return 1;
  }
  std::printf("%s\n", out.c_str());
  return 0;
}
