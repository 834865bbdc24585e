// The same level whatever the number of workers: levels built on the calling thread alone and
// over pools of 1, 2, 3 and 8 workers must agree on their level hash, every voxel and column map
// byte for byte, the props planned on them, and the level view's meshes (chunks first) byte for
// byte, in the same order.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/missions.h"
#include "engine/worker_pool.h"
#include "support/block_tiles.h"
#include "world/cell_blocks.h"
#include "world/level_gen.h"
#include "world/level_hash.h"
#include "world/prop_plan.h"
#include "world/view/level_view.h"

namespace {

template <class T>
void append(std::vector<uint8_t>& out, const std::vector<T>& v) {
  const uint64_t n = v.size();
  const auto* p = reinterpret_cast<const uint8_t*>(&n);
  out.insert(out.end(), p, p + sizeof n);
  if (!v.empty()) {
    const auto* b = reinterpret_cast<const uint8_t*>(v.data());
    out.insert(out.end(), b, b + v.size() * sizeof(T));
  }
}

// Everything a build hands on, as bytes where bytes can be compared.
struct Built {
  uint64_t level = 0, props = 0;
  int attempt = -1;
  std::vector<uint8_t> vox, columns;
  std::vector<std::string> mesh_names;
  std::vector<std::vector<uint8_t>> meshes;
};

struct Case {
  const char* name;
  std::function<world::LevelData(world::LevelGen&)> make;
  const char* kind;
  const char* mission;
};

Built build(const Case& c, engine::WorkerPool* pool) {
  Built b;
  world::LevelGen gen;
  gen.workers = pool;
  world::LevelData lv = c.make(gen);
  b.attempt = gen.last_attempt;
  b.level = world::level_hash(lv);
  b.vox = lv.vox;
  append(b.columns, lv.floor_h);
  append(b.columns, lv.top_h);
  append(b.columns, lv.cflags);
  append(b.columns, lv.fluid_y);
  append(b.columns, lv.room_of);

  world::LevelView view;
  world::ViewResources res;
  res.tiles = &test_support::block_tile_map();
  view.build(lv, res, 1, false, pool);
  for (const engine::MeshInstance3D* mi : view.meshes()) {
    b.mesh_names.push_back(mi->name());
    std::vector<uint8_t> bytes;
    for (const engine::Surface& s : mi->mesh()->data().surfaces) {
      append(bytes, s.positions);
      append(bytes, s.normals);
      append(bytes, s.uvs);
      append(bytes, s.colors);
      append(bytes, s.indices);
    }
    b.meshes.push_back(std::move(bytes));
  }

  // Planning blocks cells of the level, so it comes after everything above has been read.
  const core::data::Mission m = core::data::mission(c.mission);
  world::CellBlocks blocks;
  world::PropPlanInput in;
  in.kind = c.kind;
  in.mission = std::string(c.kind) == "mission" ? &m : nullptr;
  in.seed = 12345;
  in.gift_ready = true;
  b.props = world::props_hash(world::plan_props(lv, blocks, in));
  return b;
}

}  // namespace

TEST(LevelWorkers, EveryWorkerCountBuildsTheSameLevelAndMeshes) {
  test_support::block_tile_map();
  const Case cases[] = {
      {"cinderdeep 12345", [](world::LevelGen& g) { return g.generate(core::data::mission("cinderdeep"), 12345); },
       "mission", "cinderdeep"},
      {"brinemere 1", [](world::LevelGen& g) { return g.generate(core::data::mission("brinemere"), 1); }, "mission",
       "brinemere"},
      {"floor 5", [](world::LevelGen& g) { return g.generate(core::data::deep_floor_mission(5), 987654); }, "mission",
       "deep_dungeon:5"},
      {"camp 7", [](world::LevelGen& g) { return g.generate_camp(7); }, "camp", ""},
      {"arena 12345", [](world::LevelGen& g) { return g.generate_arena(12345); }, "arena", ""},
      // Every attempt fails: the flat attempt and then the simple layout fill the grid again.
      {"simple layout", [](world::LevelGen& g) {
         g.walk_tries = 0;
         return g.generate(core::data::mission("nightspire"), 2024);
       }, "mission", "nightspire"},
  };
  std::vector<std::unique_ptr<engine::WorkerPool>> pools;
  for (int n : {1, 2, 3, 8}) pools.push_back(std::make_unique<engine::WorkerPool>(n));

  for (const Case& c : cases) {
    const Built alone = build(c, nullptr);
    ASSERT_FALSE(alone.meshes.empty()) << c.name;
    for (const auto& pool : pools) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(pool->workers()) + " workers");
      const Built b = build(c, pool.get());
      EXPECT_EQ(b.attempt, alone.attempt);
      EXPECT_EQ(b.level, alone.level);
      EXPECT_TRUE(b.vox == alone.vox) << "the voxels differ";
      EXPECT_TRUE(b.columns == alone.columns) << "the column maps differ";
      EXPECT_EQ(b.props, alone.props);
      EXPECT_EQ(b.mesh_names, alone.mesh_names);
      ASSERT_EQ(b.meshes.size(), alone.meshes.size());
      for (size_t i = 0; i < b.meshes.size(); ++i)
        EXPECT_TRUE(b.meshes[i] == alone.meshes[i]) << "mesh " << i << " (" << alone.mesh_names[i] << ") differs";
    }
  }
}
