// The level view's costs: meshing a whole 162 by 162 mission chunk by chunk (faces per second,
// against the plain reference mesher of the tests in the same run), one light assignment of the
// pool, and the CPU side of a frame: collecting the scene of a whole meshed mission with every
// chunk in it.
#include <benchmark/benchmark.h>

#include <cmath>

#include "../tests/support/reference_mesher.h"
#include "core/data/missions.h"
#include "engine/rng.h"
#include "engine/scene/scene_renderer.h"
#include "world/blocks.h"
#include "world/level_gen.h"
#include "world/view/level_view.h"
#include "world/view/voxel_mesher.h"
#include "world/view/world_env.h"

namespace {

// Distinct tiles for every tile name of the block table, as the atlas would give.
void setup_block_tiles() {
  static const bool done = [] {
    world::TileMap map;
    int next = 1;
    for (int id = 1; id < world::Blocks::COUNT; ++id) {
      const auto& d = world::Blocks::def(id);
      for (const char* n : {d.top, d.side, d.bottom})
        if (n && !map.count(n)) map[n] = next++ % 141;
    }
    world::Blocks::setup(map);
    return true;
  }();
  (void)done;
}

// The largest mission grid: 162 by 162 columns, 34 high.
const world::LevelData& mission162() {
  static const world::LevelData lv = [] {
    setup_block_tiles();
    return world::LevelGen().generate(core::data::MISSIONS[0], 12345);
  }();
  return lv;
}

}  // namespace

static void BM_MeshWholeMission(benchmark::State& state) {
  const world::LevelData& lv = mission162();
  int64_t faces = 0;
  for (auto _ : state) {
    for (int z0 = 0; z0 < lv.d; z0 += world::VoxelMesher::CHUNK)
      for (int x0 = 0; x0 < lv.w; x0 += world::VoxelMesher::CHUNK) {
        auto m = world::VoxelMesher::build_chunk(lv, x0, z0);
        if (m) faces += static_cast<int64_t>(m->surfaces[0].positions.size() / 4);
        benchmark::DoNotOptimize(m);
      }
  }
  state.counters["faces"] = benchmark::Counter(static_cast<double>(faces) / static_cast<double>(state.iterations()));
  state.counters["faces/s"] = benchmark::Counter(static_cast<double>(faces), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MeshWholeMission)->Unit(benchmark::kMillisecond);

// The same level through the reference mesher, which visits every voxel of every column.
static void BM_MeshWholeMissionReference(benchmark::State& state) {
  const world::LevelData& lv = mission162();
  int64_t faces = 0;
  for (auto _ : state) {
    for (int z0 = 0; z0 < lv.d; z0 += world::VoxelMesher::CHUNK)
      for (int x0 = 0; x0 < lv.w; x0 += world::VoxelMesher::CHUNK) {
        auto f = test_support::ReferenceMesher::chunk(lv, x0, z0, world::VoxelMesher::CHUNK);
        faces += static_cast<int64_t>(f.size());
        benchmark::DoNotOptimize(f);
      }
  }
  state.counters["faces"] = benchmark::Counter(static_cast<double>(faces) / static_cast<double>(state.iterations()));
  state.counters["faces/s"] = benchmark::Counter(static_cast<double>(faces), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MeshWholeMissionReference)->Unit(benchmark::kMillisecond);

// One assignment of the eight pool lights among a busy level's sources: 240 lights and 120
// glow-only halos spread over a 162 by 162 level, the focus wandering through it. Every update
// runs with a frame time of 0.25 s, so each one reassigns.
static void BM_LightAssignment(benchmark::State& state) {
  world::LevelData lv;
  lv.setup(162, 4, 162);
  engine::Rng rng(7);
  for (int i = 0; i < 240; ++i) {
    world::LightRec l;
    l.pos = glm::vec3(rng.R(0, 162), rng.R(8, 12), rng.R(0, 162));
    l.color = engine::Color(1.0f, 0.8f, 0.5f);
    l.energy = 1.5f;
    l.range = 7.0f;
    l.kind = i % 5 == 0 ? "lava" : "torch";
    lv.lights.push_back(l);
  }
  for (int i = 0; i < 340; ++i) {
    world::SpriteRec s;
    s.pos = glm::vec3(rng.R(0, 162), 9.0, rng.R(0, 162));
    s.tile = "glow_fungus";
    s.glow = true;
    lv.sprites.push_back(s);
  }
  world::LevelView view;
  view.build(lv, {}, 1, false);
  double t = 0;
  for (auto _ : state) {
    t += 0.37;
    view.focus = glm::vec3(81.0 + 70.0 * std::sin(t), 10.0, 81.0 + 70.0 * std::cos(0.7 * t));
    view.process(0.25);
    benchmark::ClobberMemory();
  }
  state.counters["sources"] = static_cast<double>(view.sources().size());
}
BENCHMARK(BM_LightAssignment)->Unit(benchmark::kMicrosecond);

// The CPU side of one frame of a whole meshed mission: the scene walk that gathers the camera,
// environment, sun, lights and every chunk's draw item. The camera stands far above the
// level's centre, so nothing of the view is left out.
static void BM_CollectFrameWholeMission(benchmark::State& state) {
  const world::LevelData& lv = mission162();
  engine::Node root;
  auto* env = root.make_child<world::WorldEnv>();
  env->setup(lv.theme.env, 2, false);
  env->cam_dist = 260.0f;
  env->snap_to({81.0f, 8.0f, 81.0f});
  auto* view = root.make_child<world::LevelView>();
  view->build(lv, {}, 2, false);
  view->focus = lv.spawn;
  view->process(0.016);
  engine::SceneFrame frame;
  for (auto _ : state) {
    engine::collect_frame(root, frame);
    benchmark::DoNotOptimize(frame.items.data());
  }
  state.counters["items"] = static_cast<double>(frame.items.size());
  state.counters["meshes"] = static_cast<double>(view->meshes().size());
}
BENCHMARK(BM_CollectFrameWholeMission)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
