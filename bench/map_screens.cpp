// The map table's pictures (each built once per run, under 3 ms), the level map's texture for a
// large 162 × 162 level (under 2 ms) and one frame of the turned map with its markers (under
// 0.2 ms of CPU).
#include <benchmark/benchmark.h>

#include "engine/draw2d/canvas.h"
#include "ui/screens/map_pictures.h"
#include "ui/screens/map_screen.h"
#include "world/level_data.h"

namespace {

// Fills the sizes, column flags and floor heights by formula instead of running the generator, so
// the picture's input is the same on every run.
world::LevelData big_level() {
  world::LevelData lv;
  lv.w = lv.d = 162;
  lv.cflags.resize(162 * 162);
  lv.floor_h.resize(162 * 162);
  for (int i = 0; i < 162 * 162; ++i) {
    // The water test comes first, so it wins where both match: column 77 is water, column 11 gets
    // no flag at all and column 1 is walkable.
    lv.cflags[size_t(i)] = i % 7 == 0 ? world::LevelData::CF_WATER : i % 11 == 0 ? 0 : world::LevelData::CF_WALK;
    // Heights cycle from 4 to 15 along the index, so neighbouring columns differ.
    lv.floor_h[size_t(i)] = float(4 + i % 12);
  }
  return lv;
}

void BM_StoryPicture(benchmark::State& st) {
  // The picture is built anew in each iteration, so the time is that of a full build.
  for (auto _ : st) benchmark::DoNotOptimize(ui::MapPictures::build_story());
}
BENCHMARK(BM_StoryPicture)->Unit(benchmark::kMillisecond);

void BM_UndergroundPicture(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(ui::MapPictures::build_underground());
}
BENCHMARK(BM_UndergroundPicture)->Unit(benchmark::kMillisecond);

void BM_ArenaPicture(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(ui::MapPictures::build_arena());
}
BENCHMARK(BM_ArenaPicture)->Unit(benchmark::kMillisecond);

void BM_LevelTexture162(benchmark::State& st) {
  const world::LevelData lv = big_level();
  std::vector<uint8_t> mask(162 * 162);
  // Two cells of every three are non-zero: 0 and 3 are clear, 1 and 2 are set.
  for (size_t i = 0; i < mask.size(); ++i) mask[i] = uint8_t(i % 3 != 0);
  // The level and the mask are made before the loop, so only the image is timed.
  for (auto _ : st) benchmark::DoNotOptimize(ui::MapScreen::make_image(lv, "mission", mask));
}
BENCHMARK(BM_LevelTexture162)->Unit(benchmark::kMillisecond);

// A session with fixed answers, enough to set up and draw the map screen without a running game.
struct BenchSession : ui::ScreenSession {
  world::LevelData lv = big_level();
  bool is_host() const override { return true; }
  std::string kind() const override { return "mission"; }
  std::string place_name() const override { return ""; }
  bool has_local_hero() const override { return true; }
  std::optional<double> local_max_hp() override { return 100.0; }
  void recompute_local_stats() override {}
  void refresh_local_hero() override {}
  void set_base_zoom(float) override {}
  float device_zoom() const override { return 1; }
  // Points into this object, so the level lives only as long as the session.
  const world::LevelData* level() const override { return &lv; }
  glm::vec3 objective_pos() const override { return {80, 0, 80}; }
  std::vector<ui::MapProp> map_props() const override {
    std::vector<ui::MapProp> v;
    // Gives eight props of each kind, with the flag true for i = 0, 5, 10, 15 and 20. The last
    // prop stands at (115, 0, 69), still inside the 162 by 162 level.
    for (int i = 0; i < 24; ++i) v.push_back({i % 3 == 0 ? "chest" : i % 3 == 1 ? "cage" : "brew", i % 5 == 0,
                                              {float(5 * i), 0, float(3 * i)}});
    return v;
  }
  std::vector<ui::MapHero> map_heroes() const override {
    return {{{10, 0, 10}, 0, ""}, {{12, 0, 10}, 1, ""}, {{14, 0, 10}, 2, ""}};
  }
  std::vector<uint8_t> explored() const override { return {}; }
  int deep_floor() const override { return 0; }
  int difficulty() const override { return 1; }
  int my_id() const override { return 1; }
  std::string mission_id() const override { return "gloomtangle"; }
};

// Holds the session by value, so the pointer it hands out stays valid while the host lives.
struct BenchHost : ui::ScreenHost {
  BenchSession sess;
  void close_screen() override {}
  void open_screen(const std::string&) override {}
  ui::ScreenSession* session() override { return &sess; }
  void relayout() override {}
};

void BM_DrawMap(benchmark::State& st) {
  // Declared before the screen, so it is destroyed after it.
  BenchHost host;
  ui::MapScreen screen({});
  screen.setup(&host);
  for (auto _ : st) {
    // A new canvas per iteration puts its construction and destruction into the measured time as
    // well.
    engine::Canvas c;
    c.begin(1280, 720);
    // Calls the map drawing directly, with an area smaller than the canvas, so the figure leaves
    // out the rest of the screen's frame.
    screen._draw_map(c, {1244, 620});
    c.end();
    benchmark::DoNotOptimize(c.vertices().data());
  }
}
BENCHMARK(BM_DrawMap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
