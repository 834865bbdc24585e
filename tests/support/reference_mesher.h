// A plain, slow chunk mesher written straight from the rules of the terrain faces, for the tests
// and the meshing benchmark to hold VoxelMesher::build_chunk against: it visits every voxel of
// every column from the ground up (no skipping of buried runs) and tests all three camera-facing
// faces of each. Faces come out in the same visiting order as the real mesher (z, then x, then y,
// then top, +x, +z), so the two lists can be compared item by item.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/mesh_data.h"
#include "world/blocks.h"
#include "world/level_data.h"

namespace test_support {

// One quad of a terrain mesh with its two triangles as corner numbers 0..3.
struct MeshFace {
  std::array<glm::vec3, 4> pos;
  glm::vec3 normal{0.0f};
  std::array<glm::vec2, 4> uv;
  std::array<glm::vec4, 4> col;
  std::array<uint32_t, 6> tri{};
};

// Splits a one-surface terrain mesh back into its quads (four corners, six indices each).
inline std::vector<MeshFace> faces_of(const engine::MeshData& m) {
  std::vector<MeshFace> out;
  if (m.surfaces.empty()) return out;
  const engine::Surface& s = m.surfaces[0];
  const size_t quads = s.positions.size() / 4;
  out.reserve(quads);
  for (size_t q = 0; q < quads; ++q) {
    MeshFace f;
    f.normal = s.normals[q * 4];
    for (size_t i = 0; i < 4; ++i) {
      f.pos[i] = s.positions[q * 4 + i];
      f.uv[i] = s.uvs[q * 4 + i];
      f.col[i] = s.colors[q * 4 + i];
    }
    for (size_t k = 0; k < 6 && q * 6 + k < s.indices.size(); ++k)
      f.tri[k] = s.indices[q * 6 + k] - static_cast<uint32_t>(q * 4);
    out.push_back(f);
  }
  return out;
}

class ReferenceMesher {
 public:
  static constexpr float AO[4] = {0.42f, 0.62f, 0.82f, 1.0f};
  static constexpr float UV_LO = 0.0128f, UV_HI = 0.9872f;

  // The faces of the columns x0 <= x < x0 + size, z0 <= z < z0 + size (clipped to the level).
  static std::vector<MeshFace> chunk(const world::LevelData& lv, int x0, int z0, int size) {
    std::vector<MeshFace> out;
    const int x1 = std::min(x0 + size, lv.w), z1 = std::min(z0 + size, lv.d);
    for (int z = std::max(0, z0); z < z1; ++z)
      for (int x = std::max(0, x0); x < x1; ++x)
        for (int y = 0; y < lv.h; ++y) {
          const int b = lv.get_b(x, y, z);
          if (b == 0) continue;
          for (int face = 0; face < 3; ++face)
            if (shows(lv, b, x, y, z, face)) out.push_back(make_face(lv, b, x, y, z, face));
        }
    return out;
  }

  // Face 0 top, 1 +x, 2 +z.
  static glm::ivec3 normal(int face) { return face == 0 ? glm::ivec3(0, 1, 0) : face == 1 ? glm::ivec3(1, 0, 0) : glm::ivec3(0, 0, 1); }

  // Whether a face of block b at (x, y, z) is built: always toward the level's far edges, else
  // unless the block in front hides it.
  static bool shows(const world::LevelData& lv, int b, int x, int y, int z, int face) {
    const glm::ivec3 n = glm::ivec3(x, y, z) + normal(face);
    if (!lv.inside(n.x, n.y, n.z)) return true;
    const int front = lv.get_b(n.x, n.y, n.z);
    if (front == 0) return true;
    const bool half = world::Blocks::is_half(b), front_half = world::Blocks::is_half(front);
    if (face == 0) return half;         // a half block's top sits below the block above it
    return !half && front_half;         // a full side shows past a half block only
  }

 private:
  static bool solid(const world::LevelData& lv, glm::ivec3 p) {
    const int b = lv.get_b(p.x, p.y, p.z);  // reads 0 outside the level
    return b != 0 && !world::Blocks::is_half(b);
  }

  static MeshFace make_face(const world::LevelData& lv, int b, int x, int y, int z, int face) {
    using world::Blocks;
    static constexpr std::array<std::array<glm::ivec3, 4>, 3> CORNERS = {{
        {{{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}}},
        {{{1, 1, 1}, {1, 1, 0}, {1, 0, 0}, {1, 0, 1}}},
        {{{0, 1, 1}, {1, 1, 1}, {1, 0, 1}, {0, 0, 1}}},
    }};
    static constexpr float SHADE[3] = {1.0f, 0.72f, 0.86f};
    // Tangent axes of each face: top x and z, +x y and z, +z x and y.
    static constexpr int AXIS1[3] = {0, 1, 0}, AXIS2[3] = {2, 2, 1};
    const bool half = Blocks::is_half(b);
    const int tile = Blocks::face_tiles(b)[face == 0 ? 0 : 1];
    const bool tinted = Blocks::is_leaf(b) || (face == 0 && (b == Blocks::GRASS || b == Blocks::SLAB_GRASS));
    const glm::ivec3 n = glm::ivec3(x, y, z) + normal(face);
    MeshFace f;
    f.normal = glm::vec3(normal(face));
    std::array<int, 4> level{};
    for (size_t i = 0; i < 4; ++i) {
      const glm::ivec3 c = CORNERS[static_cast<size_t>(face)][i];
      const float cy = half ? 0.5f * static_cast<float>(c.y) : static_cast<float>(c.y);
      f.pos[i] = glm::vec3(static_cast<float>(x + c.x), static_cast<float>(y) + cy, static_cast<float>(z + c.z));
      float u = 0, v = 0;
      if (face == 0) u = static_cast<float>(c.x), v = static_cast<float>(c.z);
      if (face == 1) u = 1.0f - static_cast<float>(c.z), v = 1.0f - cy;
      if (face == 2) u = static_cast<float>(c.x), v = 1.0f - cy;
      u = std::clamp(u, UV_LO, UV_HI);
      v = std::clamp(v, UV_LO, UV_HI);
      f.uv[i] = glm::vec2((static_cast<float>(tile % 16) + u) / 16.0f, (static_cast<float>(tile / 16) + v) / 16.0f);
      glm::ivec3 t1(0), t2(0);
      t1[AXIS1[face]] = c[AXIS1[face]] == 1 ? 1 : -1;
      t2[AXIS2[face]] = c[AXIS2[face]] == 1 ? 1 : -1;
      const int occupied = int(solid(lv, n + t1)) + int(solid(lv, n + t2)) + int(solid(lv, n + t1 + t2));
      int lvl = solid(lv, n + t1) && solid(lv, n + t2) ? 0 : 3 - occupied;
      if (half && face != 0 && lvl < 2) lvl = 2;
      level[i] = lvl;
      const float lum = AO[lvl] * SHADE[face];
      glm::vec4 col(lum, lum, lum, Blocks::emission(b));
      if (tinted) col = glm::vec4(lum * lv.tint.r, lum * lv.tint.g, lum * lv.tint.b, col.a);
      f.col[i] = col;
    }
    f.tri = level[0] + level[2] < level[1] + level[3] ? std::array<uint32_t, 6>{1, 2, 3, 1, 3, 0}
                                                      : std::array<uint32_t, 6>{0, 1, 2, 0, 2, 3};
    return f;
  }
};

}  // namespace test_support
