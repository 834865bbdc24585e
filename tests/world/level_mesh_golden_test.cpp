// Pinned fingerprints of whole levels' terrain meshes: every chunk's vertex arrays and indices,
// byte for byte, in chunk order. The chunk mesher may be rewritten for speed, but what it hands
// the renderer must not change by a single bit; a change here is a visible change of the terrain.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "core/data/missions.h"
#include "support/block_tiles.h"
#include "world/level_gen.h"
#include "world/view/voxel_mesher.h"

namespace {

struct Fnv {
  uint64_t h = 0xcbf29ce484222325ull;
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;
  }
  template <class T>
  void array(const std::vector<T>& v) {
    const uint64_t n = v.size();
    bytes(&n, sizeof n);
    if (!v.empty()) bytes(v.data(), v.size() * sizeof(T));
  }
};

// Chunks without faces count too: their position in the sequence is part of the fingerprint.
uint64_t mesh_hash(const world::LevelData& lv, size_t* faces) {
  Fnv f;
  *faces = 0;
  for (int z0 = 0; z0 < lv.d; z0 += world::VoxelMesher::CHUNK)
    for (int x0 = 0; x0 < lv.w; x0 += world::VoxelMesher::CHUNK) {
      const auto m = world::VoxelMesher::build_chunk(lv, x0, z0);
      const uint8_t has = m.has_value();
      f.bytes(&has, 1);
      if (!m) continue;
      const uint64_t surfaces = m->surfaces.size();
      f.bytes(&surfaces, sizeof surfaces);
      for (const engine::Surface& s : m->surfaces) {
        f.array(s.positions);
        f.array(s.normals);
        f.array(s.uvs);
        f.array(s.colors);
        f.array(s.bones);
        f.array(s.weights);
        f.array(s.indices);
        f.bytes(&s.material, sizeof s.material);
        *faces += s.positions.size() / 4;
      }
    }
  return f.h;
}

}  // namespace

TEST(LevelMeshGolden, PinnedWholeLevelMeshHashes) {
  test_support::block_tile_map();
  struct Case {
    const char* name;
    world::LevelData lv;
    size_t faces;
    uint64_t hash;
  };
  Case cases[] = {
      {"brinemere seed 1", world::LevelGen().generate(core::data::mission("brinemere"), 1), 38616, 0xcdb0f86da3665169ull},
      {"cinderdeep seed 12345", world::LevelGen().generate(core::data::mission("cinderdeep"), 12345), 37020, 0x9e452e442bdbc918ull},
      {"deep floor 5", world::LevelGen().generate(core::data::deep_floor_mission(5), 987654), 26129, 0x2d3da5520930176full},
      {"camp seed 7", world::LevelGen().generate_camp(7), 7842, 0xe59e7a986d5097f1ull},
      {"arena seed 12345", world::LevelGen().generate_arena(12345), 4840, 0xbb7aba6fd4bf2c92ull},
  };
  for (Case& c : cases) {
    size_t faces = 0;
    const uint64_t h = mesh_hash(c.lv, &faces);
    EXPECT_EQ(faces, c.faces) << c.name;
    EXPECT_EQ(h, c.hash) << c.name << " gives " << std::hex << h;
  }
}
