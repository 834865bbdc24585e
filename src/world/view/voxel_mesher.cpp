// VoxelMesher: chunk faces with occlusion, crossed sprites and fluid surfaces.
#include "world/view/voxel_mesher.h"

#include <algorithm>
#include <cstring>
#include <memory>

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

  // What the mesher needs of each block id, read once here instead of per voxel. Ids past the
  // table read like Blocks reads them (AIR's row), yet still count as solid voxels.
  struct BlockInfo {
    bool half, full, leaf, grass;
    float emit;
    int tile_top, tile_side;
  };
  std::array<BlockInfo, 256> info;
  {
    const auto& tiles = Blocks::face_tile_table();
    const auto& flags = Blocks::flag_table();
    const auto& emission = Blocks::emission_table();
    for (int id = 0; id < 256; ++id) {
      const int k = Blocks::valid(id) ? id : Blocks::AIR;  // as Blocks reads an id past the table
      const bool half = id != Blocks::AIR && (flags[k] & Blocks::F_HALF) != 0;
      info[static_cast<size_t>(id)] = {half, id != 0 && !half, (flags[k] & Blocks::F_LEAF) != 0,
                                       id == Blocks::GRASS || id == Blocks::SLAB_GRASS, emission[k], tiles[k][0], tiles[k][1]};
    }
  }

  // The chunk's blocks with a ring of one column and one layer around them, air outside the
  // level, in the level's own order (x fastest, then z, then y): the neighbour and occlusion
  // reads of a face are plain loads at fixed offsets, and a voxel outside the level reads as air,
  // which hides nothing. Rows are copied whole; whether a block is full is one table read.
  const int h = lv.h;
  const int px = x1 - x0 + 3, pz = z1 - z0 + 3, py = h + 2;
  const int sx = 1, sz = px, sy = px * pz;
  std::vector<uint8_t> blk(static_cast<size_t>(sy * py), 0);
  auto at = [&](int x, int z) { return (x - x0 + 1) + (z - z0 + 1) * sz + sy; };  // (x, 0, z)
  const int gx0 = std::max(0, x0 - 1), gx1 = std::min(lv.w - 1, x1);
  const int gz0 = std::max(0, z0 - 1), gz1 = std::min(lv.d - 1, z1);
  for (int y = 0; y < h; ++y)
    for (int z = gz0; z <= gz1; ++z) {
      const uint8_t* row = lv.vox.data() + static_cast<size_t>(lv.w) * (static_cast<size_t>(z) + static_cast<size_t>(lv.d) * static_cast<size_t>(y));
      uint8_t* dst = blk.data() + at(gx0, z) + y * sy;
      if (gx1 - gx0 + 1 == CHUNK + 2)  // the usual row, copied inline
        std::memcpy(dst, row + gx0, CHUNK + 2);
      else
        std::memcpy(dst, row + gx0, static_cast<size_t>(gx1 - gx0 + 1));
    }
  std::array<uint8_t, 256> full_of;
  for (int id = 0; id < 256; ++id) full_of[static_cast<size_t>(id)] = info[static_cast<size_t>(id)].full;
  // Each column's run of full blocks from the ground up, for the columns of the chunk and the
  // row beyond it on +x and +z (0 outside the level).
  const int rw = x1 - x0 + 1;
  std::vector<int> runs(static_cast<size_t>(rw * (z1 - z0 + 1)));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const uint8_t* c = blk.data() + at(x, z);
      int y = 0;
      // Four layers a step while all are full, then one at a time to the exact end.
      while (y + 4 <= h && (full_of[c[y * sy]] & full_of[c[(y + 1) * sy]] & full_of[c[(y + 2) * sy]] & full_of[c[(y + 3) * sy]]))
        y += 4;
      while (y < h && full_of[c[y * sy]]) ++y;
      runs[static_cast<size_t>((x - x0) + (z - z0) * rw)] = y;
    }
  auto run_at = [&](int x, int z) { return runs[static_cast<size_t>((x - x0) + (z - z0) * rw)]; };

  // Offsets of each face's front cell and, per corner, of the three cells around that corner in
  // the layer in front of the face (two sides, then the diagonal).
  const int axis_stride[3] = {sx, sy, sz};
  int front[3];
  std::array<std::array<int, 3>, 4> ao[3];
  for (int f = 0; f < 3; ++f) {
    const FaceDef& fd = FACES[f];
    front[f] = fd.normal.x * sx + fd.normal.y * sy + fd.normal.z * sz;
    for (int i = 0; i < 4; ++i) {
      const glm::ivec3 c = fd.corners[static_cast<size_t>(i)];
      const int a1 = (c[fd.axis1] == 1 ? 1 : -1) * axis_stride[fd.axis1];
      const int a2 = (c[fd.axis2] == 1 ? 1 : -1) * axis_stride[fd.axis2];
      ao[f][static_cast<size_t>(i)] = {a1, a2, a1 + a2};
    }
  }

  // First the visible faces, then their vertices. A column holds at most three faces per voxel
  // from its start up, which bounds the list without growing it.
  struct Face {
    int cell;  // index into blk
    int16_t x, y, z;
    uint8_t face;
  };
  const int cols = (x1 - x0) * (z1 - z0);
  std::vector<int> starts(static_cast<size_t>(cols));
  size_t bound = 0;
  for (int z = z0; z < z1; ++z)
    for (int x = x0; x < x1; ++x) {
      const int start = std::max(0, std::min({run_at(x, z), run_at(x + 1, z), run_at(x, z + 1)}) - 1);
      starts[static_cast<size_t>((x - x0) + (z - z0) * (x1 - x0))] = start;
      bound += static_cast<size_t>(3 * (h - start));
    }
  std::unique_ptr<Face[]> faces(new Face[bound]);
  size_t count = 0;
  {
    const uint8_t* bp = blk.data();
    // The highest layer with any block in it; above it every column is air.
    int ymax = h - 1;
    auto air_layer = [&](int y) {
      const uint8_t* p = bp + (y + 1) * sy;
      uint64_t any = 0;
      int i = 0;
      for (; i + 8 <= sy; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        any |= w;
      }
      for (; i < sy; ++i) any |= p[i];
      return any == 0;
    };
    while (ymax >= 0 && air_layer(ymax)) --ymax;
    const int* st = starts.data();
    for (int z = z0; z < z1; ++z)
      for (int x = x0; x < x1; ++x, ++st) {
        const int col = at(x, z);
        int top = ymax;
        while (top >= *st && bp[col + top * sy] == 0) --top;
        for (int y = *st; y <= top; ++y) {
          const int cell = col + y * sy;
          const uint8_t b = bp[cell];
          if (b == 0) continue;
          const bool half = info[b].half;
          const uint8_t above = bp[cell + front[0]], px1 = bp[cell + front[1]], pz1 = bp[cell + front[2]];
          const auto add = [&](int f) {
            faces[count++] = {cell, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z),
                              static_cast<uint8_t>(f)};
          };
          if (!(!half && above != 0)) add(0);
          if (!(half ? px1 != 0 : full_of[px1] != 0)) add(1);
          if (!(half ? pz1 != 0 : full_of[pz1] != 0)) add(2);
        }
      }
  }
  if (count == 0) return std::nullopt;

  // Corner colours by face and occlusion level, plain and tinted (emission goes in alpha).
  const engine::Color& tint = lv.tint;
  glm::vec4 shade[2][3][4];
  for (int f = 0; f < 3; ++f)
    for (int l = 0; l < 4; ++l) {
      const float lum = AO_CURVE[static_cast<size_t>(l)] * FACES[f].shade;
      glm::vec4 col(lum, lum, lum, 0.0f);
      shade[0][f][l] = col;
      col.r *= tint.r, col.g *= tint.g, col.b *= tint.b;
      shade[1][f][l] = col;
    }
  // Corner offsets and the in-tile UVs by face, half-ness and corner.
  glm::ivec2 corner_xz[3][4];
  float corner_y[3][2][4];
  glm::vec2 tuv[3][2][4];
  for (int f = 0; f < 3; ++f)
    for (int hf = 0; hf < 2; ++hf)
      for (int i = 0; i < 4; ++i) {
        const FaceDef& fd = FACES[f];
        const glm::ivec3 c = fd.corners[static_cast<size_t>(i)];
        const float cy = hf ? c.y * 0.5f : static_cast<float>(c.y);
        float u, v;
        if (fd.top) u = static_cast<float>(c.x), v = static_cast<float>(c.z);
        else if (fd.normal.x == 1) u = 1.0f - c.z, v = 1.0f - cy;
        else u = static_cast<float>(c.x), v = 1.0f - cy;
        corner_xz[f][i] = {c.x, c.z};
        corner_y[f][hf][i] = cy;
        tuv[f][hf][i] = {std::clamp(u, UV_LO, UV_HI), std::clamp(v, UV_LO, UV_HI)};
      }
  const glm::vec3 normals[3] = {glm::vec3(FACES[0].normal), glm::vec3(FACES[1].normal), glm::vec3(FACES[2].normal)};

  engine::Surface s;
  // Sized once, then each face's four vertices and six indices written in place.
  s.positions.resize(count * 4);
  s.normals.resize(count * 4);
  s.uvs.resize(count * 4);
  s.colors.resize(count * 4);
  s.indices.resize(count * 6);
  const uint8_t* bm = blk.data();
  for (size_t q = 0; q < count; ++q) {
    const Face& fc = faces[q];
    const BlockInfo& bi = info[bm[fc.cell]];
    const int f = fc.face;
    const bool top = f == 0;
    const int hf = bi.half ? 1 : 0;
    const int tile = top ? bi.tile_top : bi.tile_side;
    const int col = tile % 16, row = tile / 16;
    const glm::vec4* sh = shade[bi.leaf || (top && bi.grass) ? 1 : 0][f];
    const uint8_t* n = bm + fc.cell + front[f];
    glm::vec3* p = s.positions.data() + q * 4;
    glm::vec3* nr = s.normals.data() + q * 4;
    glm::vec2* t = s.uvs.data() + q * 4;
    glm::vec4* c4 = s.colors.data() + q * 4;
    int level[4];
    for (int i = 0; i < 4; ++i) {
      // Same arithmetic as the plain form: integer cell plus corner, then to float; the UV's
      // column plus the in-tile position, over the atlas width.
      p[i] = glm::vec3(static_cast<float>(fc.x + corner_xz[f][i].x), fc.y + corner_y[f][hf][i],
                       static_cast<float>(fc.z + corner_xz[f][i].y));
      nr[i] = normals[f];
      t[i] = glm::vec2((col + tuv[f][hf][i].x) / ATLAS_COLS, (row + tuv[f][hf][i].y) / ATLAS_COLS);
      const auto& o = ao[f][static_cast<size_t>(i)];
      const bool s1 = full_of[n[o[0]]] != 0, s2 = full_of[n[o[1]]] != 0, dg = full_of[n[o[2]]] != 0;
      int lvl = (s1 && s2) ? 0 : 3 - (int(s1) + int(s2) + int(dg));
      if (hf && !top) lvl = std::max(lvl, 2);
      level[i] = lvl;
      c4[i] = glm::vec4(sh[lvl].r, sh[lvl].g, sh[lvl].b, bi.emit);
    }
    // Split along the brighter diagonal so occlusion shades smoothly.
    static constexpr uint32_t SPLIT_13[6] = {1, 2, 3, 1, 3, 0}, SPLIT_02[6] = {0, 1, 2, 0, 2, 3};
    const uint32_t* k = level[0] + level[2] < level[1] + level[3] ? SPLIT_13 : SPLIT_02;
    const uint32_t base = static_cast<uint32_t>(q * 4);
    const uint32_t ix[6] = {base + k[0], base + k[1], base + k[2], base + k[3], base + k[4], base + k[5]};
    std::memcpy(s.indices.data() + q * 6, ix, sizeof ix);
  }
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
