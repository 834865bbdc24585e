// VoxelMesher: chunk faces with occlusion, crossed sprites and fluid surfaces.
#include "world/view/voxel_mesher.h"

#include <algorithm>

#include "engine/dmath.h"
#include "world/blocks.h"

namespace world {
namespace {

struct FaceDef {
  glm::ivec3 normal;
  std::array<glm::ivec3, 4> corners;
  int axis1, axis2;  // tangent axes for occlusion sampling (0 x, 1 y, 2 z)
  float shade;
  bool top;
};

// In the order faces are tested: top, +x, +z.
constexpr FaceDef FACES[3] = {
    {{0, 1, 0}, {{{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}}}, 0, 2, 1.0f, true},
    {{1, 0, 0}, {{{1, 1, 1}, {1, 1, 0}, {1, 0, 0}, {1, 0, 1}}}, 1, 2, 0.72f, false},
    {{0, 0, 1}, {{{0, 1, 1}, {1, 1, 1}, {1, 0, 1}, {0, 0, 1}}}, 0, 1, 0.86f, false},
};

bool full_at(const LevelData& lv, glm::ivec3 p) {
  if (!lv.inside(p.x, p.y, p.z)) return false;
  int b = lv.get_b(p.x, p.y, p.z);
  return b != 0 && !Blocks::is_half(b);
}

int full_run(const LevelData& lv, int x, int z) {
  if (!lv.in_grid(x, z)) return 0;
  int y = 0;
  while (y < lv.h) {
    int b = lv.get_b(x, y, z);
    if (b == 0 || Blocks::is_half(b)) break;
    ++y;
  }
  return y;
}

constexpr float UV_LO = 16.0f * VoxelMesher::INSET, UV_HI = 1.0f - 16.0f * VoxelMesher::INSET;

}  // namespace

glm::vec2 VoxelMesher::atlas_uv(int tile, float u, float v) {
  const int col = tile % 16, row = tile / 16;
  return {(col + u) / ATLAS_COLS, (row + v) / ATLAS_COLS};
}

std::optional<engine::MeshData> VoxelMesher::build_chunk(const LevelData& lv, int x0, int z0, int size) {
  const int x1 = std::min(x0 + size, lv.w), z1 = std::min(z0 + size, lv.d);
  x0 = std::max(0, x0);
  z0 = std::max(0, z0);
  if (x0 >= x1 || z0 >= z1) return std::nullopt;

  // Full-block runs of the chunk's columns and the row beyond it on +x and +z.
  const int cw = x1 - x0 + 1, cd = z1 - z0 + 1;
  std::vector<int> runs(static_cast<size_t>(cw * cd));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) runs[static_cast<size_t>((x - x0) + (z - z0) * cw)] = full_run(lv, x, z);
  auto run_at = [&](int x, int z) { return runs[static_cast<size_t>((x - x0) + (z - z0) * cw)]; };

  engine::Surface s;
  const engine::Color& tint = lv.tint;
  for (int z = z0; z < z1; ++z)
    for (int x = x0; x < x1; ++x) {
      const int start = std::max(0, std::min({run_at(x, z), run_at(x + 1, z), run_at(x, z + 1)}) - 1);
      for (int y = start; y < lv.h; ++y) {
        const int b = lv.get_b(x, y, z);
        if (b == 0) continue;
        const bool half = Blocks::is_half(b);
        const bool leaf = Blocks::is_leaf(b);
        const float emit = Blocks::emission(b);
        const auto& tiles = Blocks::face_tiles(b);
        for (const FaceDef& f : FACES) {
          const glm::ivec3 n = glm::ivec3(x, y, z) + f.normal;
          if (lv.inside(n.x, n.y, n.z)) {
            const int nb = lv.get_b(n.x, n.y, n.z);
            bool hidden;
            if (f.top) hidden = !half && nb != 0;
            else hidden = half ? nb != 0 : (nb != 0 && !Blocks::is_half(nb));
            if (hidden) continue;
          }
          const int tile = f.top ? tiles[0] : tiles[1];
          const bool tinted = leaf || (f.top && (b == Blocks::GRASS || b == Blocks::SLAB_GRASS));
          std::array<int, 4> level{};
          const uint32_t base = static_cast<uint32_t>(s.positions.size());
          for (int i = 0; i < 4; ++i) {
            const glm::ivec3 c = f.corners[static_cast<size_t>(i)];
            const float cy = half ? c.y * 0.5f : static_cast<float>(c.y);
            s.positions.emplace_back(x + c.x, y + cy, z + c.z);
            s.normals.emplace_back(glm::vec3(f.normal));
            float u, v;
            if (f.top) u = static_cast<float>(c.x), v = static_cast<float>(c.z);
            else if (f.normal.x == 1) u = 1.0f - c.z, v = 1.0f - cy;
            else u = static_cast<float>(c.x), v = 1.0f - cy;
            s.uvs.push_back(atlas_uv(tile, std::clamp(u, UV_LO, UV_HI), std::clamp(v, UV_LO, UV_HI)));
            // Occlusion from the three cells around the corner in the layer in front of the face.
            glm::ivec3 a1(0), a2(0);
            a1[f.axis1] = c[f.axis1] == 1 ? 1 : -1;
            a2[f.axis2] = c[f.axis2] == 1 ? 1 : -1;
            const bool s1 = full_at(lv, n + a1), s2 = full_at(lv, n + a2), dg = full_at(lv, n + a1 + a2);
            int lvl = (s1 && s2) ? 0 : 3 - (int(s1) + int(s2) + int(dg));
            if (half && !f.top) lvl = std::max(lvl, 2);
            level[static_cast<size_t>(i)] = lvl;
            const float lum = AO_CURVE[static_cast<size_t>(lvl)] * f.shade;
            glm::vec4 col(lum, lum, lum, emit);
            if (tinted) col.r *= tint.r, col.g *= tint.g, col.b *= tint.b;
            s.colors.push_back(col);
          }
          // Split along the brighter diagonal so occlusion shades smoothly.
          if (level[0] + level[2] < level[1] + level[3]) {
            for (uint32_t k : {1u, 2u, 3u, 1u, 3u, 0u}) s.indices.push_back(base + k);
          } else {
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) s.indices.push_back(base + k);
          }
        }
      }
    }
  if (s.positions.empty()) return std::nullopt;
  engine::MeshData m;
  m.surfaces.push_back(std::move(s));
  return m;
}

std::optional<engine::MeshData> VoxelMesher::build_sprites(const std::vector<SpriteRec>& list, const TileMap& tiles) {
  if (list.empty()) return std::nullopt;
  engine::Surface s;
  for (const SpriteRec& sp : list) {
    auto it = tiles.find(sp.tile);
    const int tile = it == tiles.end() ? 0 : it->second;
    const float col = static_cast<float>(tile % 16), row = static_cast<float>(tile / 16);
    const float sc = sp.s, height = 1.0f * sc;
    for (double a : {static_cast<double>(sp.rot), static_cast<double>(sp.rot) + engine::dmath::PI / 2.0}) {
      const float dx = static_cast<float>(engine::dmath::cos(a)) * 0.5f * sc;
      const float dz = static_cast<float>(engine::dmath::sin(a)) * 0.5f * sc;
      const uint32_t base = static_cast<uint32_t>(s.positions.size());
      const glm::vec3 p = sp.pos;
      s.positions.insert(s.positions.end(), {p + glm::vec3(-dx, height, -dz), p + glm::vec3(dx, height, dz),
                                             p + glm::vec3(dx, 0, dz), p + glm::vec3(-dx, 0, -dz)});
      for (int i = 0; i < 4; ++i) s.normals.emplace_back(0, 1, 0);
      s.uvs.insert(s.uvs.end(), {glm::vec2(col + 0.002f, row + 0.002f) / 16.0f, glm::vec2(col + 0.998f, row + 0.002f) / 16.0f,
                                 glm::vec2(col + 0.998f, row + 0.998f) / 16.0f, glm::vec2(col + 0.002f, row + 0.998f) / 16.0f});
      s.colors.insert(s.colors.end(), {glm::vec4(1, 1, 1, 1), glm::vec4(1, 1, 1, 1), glm::vec4(1, 1, 1, 0), glm::vec4(1, 1, 1, 0)});
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) s.indices.push_back(base + k);
    }
  }
  engine::MeshData m;
  m.surfaces.push_back(std::move(s));
  return m;
}

std::optional<engine::MeshData> VoxelMesher::build_fluid(const LevelData& lv, bool lava) {
  const uint8_t flag = lava ? LevelData::CF_LAVA : LevelData::CF_WATER;
  engine::Surface s;
  for (int z = 0; z < lv.d; ++z)
    for (int x = 0; x < lv.w; ++x) {
      if (!lv.has_flag(x, z, flag)) continue;
      const float y = lv.fluid_y[static_cast<size_t>(lv.ci(x, z))];
      const bool edge = !lv.has_flag(x + 1, z, flag) || !lv.has_flag(x - 1, z, flag) || !lv.has_flag(x, z + 1, flag) ||
                        !lv.has_flag(x, z - 1, flag);
      const float e = edge ? 1.0f : 0.0f;
      const uint32_t base = static_cast<uint32_t>(s.positions.size());
      const float fx = static_cast<float>(x), fz = static_cast<float>(z);
      s.positions.insert(s.positions.end(), {{fx, y, fz}, {fx + 1, y, fz}, {fx + 1, y, fz + 1}, {fx, y, fz + 1}});
      s.uvs.insert(s.uvs.end(), {{fx, fz}, {fx + 1, fz}, {fx + 1, fz + 1}, {fx, fz + 1}});
      for (int i = 0; i < 4; ++i) {
        s.normals.emplace_back(0, 1, 0);
        s.colors.emplace_back(1, 1, 1, e);
      }
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) s.indices.push_back(base + k);
    }
  if (s.positions.empty()) return std::nullopt;
  engine::MeshData m;
  m.surfaces.push_back(std::move(s));
  return m;
}

}  // namespace world
