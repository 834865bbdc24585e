// A screen of 200 themed widgets with Korean text: the CPU cost of one frame's layout and 2D draw
// list (the goal is under 1 ms), and of routing a pointer move through it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/draw2d/canvas.h"
#include "engine/files.h"
#include "engine/scene_tree.h"
#include "ui/ui_theme.h"

using namespace engine;

namespace {

// Builds one fixed screen of themed rows and times two things on it: drawing a whole frame into a
// canvas, and sending a pointer move through the widgets. Both benchmarks make their own screen
// before the timed loop, so building it and loading fonts are not counted. The tree owns the
// nodes; ui is a plain pointer that holds only while the Screen lives.
struct Screen {
  SceneTree tree;
  UiRoot* ui;
  int widgets = 0;
  Screen() {
    ui = tree.root()->make_child<UiRoot>();
    ui->set_window_size({1280, 720});
    ui->set_theme(UiTheme::build(Font::load(files::root_path("assets/fonts/Galmuri11.ttf")),
                                 Font::load(files::root_path("assets/fonts/Galmuri11-Bold.ttf"))));
    auto* frame = tree.root()->add_child(UiTheme::panel());
    frame->set_anchors_and_offsets_preset(Preset::FULL_RECT, 10);
    auto* scroll = frame->make_child<ScrollContainer>();
    auto* col = scroll->make_child<VBoxContainer>();
    // Counted by hand: frame, scroll and column, then six per row, so 3 + 33 x 6 = 201. A change
    // to the rows must change these numbers too.
    widgets = 3;
    for (int row = 0; row < 33; ++row) {
      auto* line = col->make_child<HBoxContainer>();
      line->add_child(UiTheme::label("아이템 " + std::to_string(row), 20));
      auto* b = line->add_child(UiTheme::button("장착하기", 20));
      b->set_h_size_flags(SIZE_EXPAND_FILL);
      line->add_child(UiTheme::checkbox("새 것"));
      auto* p = line->add_child(UiTheme::panel(UiTheme::BG, UiTheme::rarity(row % 3), 3, 10));
      p->add_child(UiTheme::label("파워 " + std::to_string(100 + row), 18, UiTheme::DIM));
      widgets += 6;
    }
  }
};

}  // namespace

static void BM_DrawScreenOf200Widgets(benchmark::State& state) {
  Screen s;
  Canvas canvas;
  for (auto _ : state) {
    canvas.begin(1280, 720, 1.0f);
    s.ui->draw(canvas);
    canvas.end();
    benchmark::DoNotOptimize(canvas.vertices().data());
  }
  state.counters["widgets"] = s.widgets;
  state.counters["batches"] = static_cast<double>(canvas.batches().size());
}
BENCHMARK(BM_DrawScreenOf200Widgets)->Unit(benchmark::kMicrosecond);

static void BM_PointerMoveOverScreen(benchmark::State& state) {
  Screen s;
  Canvas canvas;
  canvas.begin(1280, 720, 1.0f);
  // Drawn once untimed, so the moves meet a screen that has already been through a frame.
  s.ui->draw(canvas);
  canvas.end();
  float x = 0;
  for (auto _ : state) {
    // Runs 7, 14 and so on to 1204, the first value above 1200, then restarts at 0, staying inside
    // the 1280 width.
    x = x > 1200 ? 0 : x + 7;
    s.ui->input(InputEvent::pointer_move({x, 300}));
  }
}
BENCHMARK(BM_PointerMoveOverScreen)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
