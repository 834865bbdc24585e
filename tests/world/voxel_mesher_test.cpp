// VoxelMesher and PropMesher on tiny hand-made levels: which faces exist, occlusion levels, tints,
// UV windows and winding.
#include "world/view/voxel_mesher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <glm/geometric.hpp>

#include "support/block_tiles.h"
#include "world/blocks.h"
#include "world/view/prop_mesher.h"

using world::Blocks;
using world::LevelData;
using world::PropMesher;
using world::VoxelMesher;

namespace {

struct Tiles {
  const world::TileMap& map = test_support::block_tile_map();
};
const Tiles& tiles() {
  static const Tiles t;
  return t;
}

LevelData level(int w, int h, int d) {
  tiles();
  LevelData lv;
  lv.setup(w, h, d);
  lv.tint = engine::Color(0.5f, 0.25f, 1.0f);
  return lv;
}

struct Quad {
  glm::vec3 normal;
  std::array<glm::vec3, 4> pos;
  std::array<glm::vec4, 4> col;
  std::array<glm::vec2, 4> uv;
};
std::vector<Quad> quads(const engine::MeshData& m) {
  std::vector<Quad> out;
  const auto& s = m.surfaces.at(0);
  for (size_t q = 0; q < s.positions.size() / 4; ++q) {
    Quad o;
    o.normal = s.normals[q * 4];
    for (size_t i = 0; i < 4; ++i) o.pos[i] = s.positions[q * 4 + i], o.col[i] = s.colors[q * 4 + i], o.uv[i] = s.uvs[q * 4 + i];
    out.push_back(o);
  }
  return out;
}
int count_normal(const std::vector<Quad>& qs, glm::vec3 n) {
  int c = 0;
  for (const auto& q : qs) c += q.normal == n;
  return c;
}

void expect_front_faces_wound_inward(const engine::MeshData& m) {
  const auto& s = m.surfaces.at(0);
  for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
    glm::vec3 a = s.positions[s.indices[t]], b = s.positions[s.indices[t + 1]], c = s.positions[s.indices[t + 2]];
    EXPECT_LT(glm::dot(glm::cross(b - a, c - a), s.normals[s.indices[t]]), 0.0f) << t;
  }
}

}  // namespace

TEST(VoxelMesher, EmptyAndBuriedChunksGiveNothing) {
  LevelData air = level(20, 4, 20);
  EXPECT_FALSE(VoxelMesher::build_chunk(air, 0, 0).has_value());
  EXPECT_FALSE(VoxelMesher::build_chunk(air, 40, 40).has_value());
  EXPECT_FALSE(VoxelMesher::build_fluid(air, false).has_value());
  EXPECT_FALSE(VoxelMesher::build_sprites({}, tiles().map).has_value());
}

TEST(VoxelMesher, OneBlockShowsThreeFacesWithTheLevelWallToTheBottom) {
  LevelData lv = level(3, 3, 3);
  lv.set_b(2, 0, 2, Blocks::STONE);  // in the far corner: both sides face the level's edge
  auto m = VoxelMesher::build_chunk(lv, 0, 0);
  ASSERT_TRUE(m);
  auto qs = quads(*m);
  EXPECT_EQ(qs.size(), 3u);
  EXPECT_EQ(count_normal(qs, {0, 1, 0}), 1);
  EXPECT_EQ(count_normal(qs, {1, 0, 0}), 1);
  EXPECT_EQ(count_normal(qs, {0, 0, 1}), 1);
  for (const Quad& q : qs) {
    float shade = q.normal.y ? 1.0f : q.normal.x ? 0.72f : 0.86f;
    for (auto c : q.col) EXPECT_FLOAT_EQ(c.r, shade);  // open: occlusion level 3
  }
  expect_front_faces_wound_inward(*m);
}

TEST(VoxelMesher, HidingRulesForFullAndHalfBlocks) {
  struct Case {
    const char* what;
    int below, above;  // blocks at y 0 and y 1 of one column
    int tops;          // top faces expected in the column
  };
  const Case cases[] = {
      {"full under full: only the upper top", Blocks::STONE, Blocks::STONE, 1},
      {"full under half: hidden top", Blocks::STONE, Blocks::SLAB_STONE, 1},
      {"half under full: its top still shows", Blocks::SLAB_STONE, Blocks::STONE, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelData lv = level(3, 4, 3);
    lv.set_b(1, 0, 1, c.below);
    lv.set_b(1, 1, 1, c.above);
    auto qs = quads(*VoxelMesher::build_chunk(lv, 0, 0));
    EXPECT_EQ(count_normal(qs, {0, 1, 0}), c.tops);
  }
  // A full block beside a half block shows its whole side; a half block beside anything is hidden.
  LevelData lv = level(3, 3, 3);
  lv.set_b(0, 0, 1, Blocks::STONE);
  lv.set_b(1, 0, 1, Blocks::SLAB_STONE);
  lv.set_b(2, 0, 1, Blocks::STONE);
  auto qs = quads(*VoxelMesher::build_chunk(lv, 0, 0));
  int full_side_heights = 0, half_x_sides = 0;
  for (const Quad& q : qs) {
    if (q.normal != glm::vec3(1, 0, 0)) continue;
    float top = std::max({q.pos[0].y, q.pos[1].y, q.pos[2].y, q.pos[3].y});
    if (q.pos[0].x == 1.0f) full_side_heights += top == 1.0f;
    if (q.pos[0].x == 2.0f) ++half_x_sides;
  }
  EXPECT_EQ(full_side_heights, 1);
  EXPECT_EQ(half_x_sides, 0);  // the slab's +x side faces a full block
}

TEST(VoxelMesher, OcclusionLevelsAndTints) {
  LevelData lv = level(5, 3, 5);
  for (int x = 0; x < 5; ++x)
    for (int z = 0; z < 5; ++z) lv.set_b(x, 0, z, Blocks::GRASS);
  lv.set_b(1, 1, 2, Blocks::STONE);  // -x of the centre top
  lv.set_b(2, 1, 1, Blocks::STONE);  // -z of the centre top
  auto qs = quads(*VoxelMesher::build_chunk(lv, 0, 0));
  const Quad* centre = nullptr;
  for (const Quad& q : qs)
    if (q.normal.y == 1 && q.pos[0] == glm::vec3(2, 1, 2)) centre = &q;
  ASSERT_NE(centre, nullptr);
  // Corner (0,1,0) has both side cells occupied: level 0 even with an empty diagonal.
  EXPECT_FLOAT_EQ(centre->col[0].r, 0.42f * 0.5f);
  EXPECT_FLOAT_EQ(centre->col[0].g, 0.42f * 0.25f);
  EXPECT_FLOAT_EQ(centre->col[2].r, 1.0f * 0.5f);  // the far corner is open
  // Grass sides are not tinted.
  for (const Quad& q : qs)
    if (q.normal.x == 1 && q.pos[0].y <= 1.0f && q.pos[0].x == 5.0f) {
      EXPECT_FLOAT_EQ(q.col[0].r, q.col[0].g);
    }
  // Half-block sides are never darker than level 2.
  LevelData hl = level(3, 3, 3);
  hl.set_b(1, 0, 1, Blocks::SLAB_STONE);
  hl.set_b(1, 0, 2, Blocks::STONE);
  hl.set_b(2, 0, 2, Blocks::STONE);
  int half_sides = 0;
  for (const Quad& q : quads(*VoxelMesher::build_chunk(hl, 0, 0))) {
    if (q.normal.x == 1 && q.pos[0].x == 2.0f && q.pos[0].z <= 2.0f && q.pos[0].y <= 0.5f) {
      ++half_sides;
      for (auto c : q.col) EXPECT_GE(c.r, 0.82f * 0.72f - 1e-6f);
    }
  }
  EXPECT_EQ(half_sides, 1);
}

TEST(VoxelMesher, NarrowLastChunkAndUvInset) {
  LevelData lv = level(20, 2, 18);
  for (int x = 0; x < 20; ++x)
    for (int z = 0; z < 18; ++z) lv.set_b(x, 0, z, Blocks::STONE);
  auto m = VoxelMesher::build_chunk(lv, 16, 16);
  ASSERT_TRUE(m);
  auto qs = quads(*m);
  EXPECT_EQ(count_normal(qs, {0, 1, 0}), 4 * 2);
  EXPECT_EQ(count_normal(qs, {1, 0, 0}), 2);  // x = 19 faces the edge
  EXPECT_EQ(count_normal(qs, {0, 0, 1}), 4);  // z = 17 faces the edge
  const int tile = Blocks::face_tiles(Blocks::STONE)[0];
  glm::vec2 lo = VoxelMesher::atlas_uv(tile, 0.0128f, 0.0128f), hi = VoxelMesher::atlas_uv(tile, 0.9872f, 0.9872f);
  for (const Quad& q : qs)
    if (q.normal.y == 1) {
      for (auto uv : q.uv) {
        EXPECT_GE(uv.x, lo.x - 1e-6f);
        EXPECT_LE(uv.y, hi.y + 1e-6f);
      }
    }
}

TEST(VoxelMesher, SpritesAndFluids) {
  std::vector<world::SpriteRec> sprites(2);
  sprites[0].pos = {3, 1, 3};
  sprites[0].tile = "no_such_tile";
  sprites[1].tile = "stone";
  sprites[1].s = 2.0f;
  auto sm = VoxelMesher::build_sprites(sprites, tiles().map);
  ASSERT_TRUE(sm);
  const auto& s = sm->surfaces[0];
  EXPECT_EQ(s.positions.size(), 16u);
  EXPECT_NEAR(s.uvs[0].x, 0.002f / 16, 1e-7f);  // unknown name: tile 0
  EXPECT_EQ(s.colors[0].a, 1.0f);
  EXPECT_EQ(s.colors[2].a, 0.0f);
  EXPECT_FLOAT_EQ(s.positions[8].y, 2.0f);
  // A record without a turn stands at 0.785 rad: its first quad's top-left corner lies half a
  // block from the foot along (cos, sin) of that angle, the second quad a quarter turn on.
  const float c = 0.5f * std::cos(0.785f), sn = 0.5f * std::sin(0.785f);
  EXPECT_NEAR(s.positions[0].x, 3.0f - c, 1e-5f);
  EXPECT_NEAR(s.positions[0].z, 3.0f - sn, 1e-5f);
  EXPECT_NEAR(s.positions[4].x, 3.0f + sn, 1e-5f);
  EXPECT_NEAR(s.positions[4].z, 3.0f - c, 1e-5f);

  LevelData lv = level(4, 2, 4);
  for (int x = 1; x < 4; ++x)
    for (int z = 0; z < 3; ++z) {
      lv.set_flag(x, z, LevelData::CF_WATER);
      lv.fluid_y[static_cast<size_t>(lv.ci(x, z))] = 0.8f;
    }
  auto fm = VoxelMesher::build_fluid(lv, false);
  ASSERT_TRUE(fm);
  EXPECT_EQ(fm->surfaces[0].positions.size(), 9u * 4);
  EXPECT_FALSE(VoxelMesher::build_fluid(lv, true).has_value());
  int inner = 0;
  for (size_t q = 0; q < 9; ++q) inner += fm->surfaces[0].colors[q * 4].a == 0.0f;
  EXPECT_EQ(inner, 1);  // only (2, 1) has water on all four sides; the border counts as dry
  expect_front_faces_wound_inward(*fm);
}

TEST(PropMesher, BoxesWindowsModelsAndEmission) {
  const auto& map = tiles().map;
  PropMesher empty(map);
  EXPECT_FALSE(empty.build().has_value());
  empty.add_model("no_such_model", {0, 0, 0});
  EXPECT_FALSE(empty.build().has_value());

  PropMesher pm(map);
  pm.px_box({0, 0, 0}, {-2, 0, -2}, {2, 4, 2}, "stone", "stone");  // 4/16 wide
  auto m = pm.build();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->surfaces[0].positions.size(), 20u);  // five faces, no bottom
  const int t = map.at("stone");
  glm::vec2 a = m->surfaces[0].uvs[0], b = m->surfaces[0].uvs[1];
  EXPECT_NEAR(a.x, VoxelMesher::atlas_uv(t, 0.375f, 0).x, 1e-6f);  // the middle four pixels
  EXPECT_NEAR(b.x, VoxelMesher::atlas_uv(t, 0.625f, 0).x, 1e-6f);
  expect_front_faces_wound_inward(*m);

  PropMesher big(map);
  big.box({0, 0, 0}, {2, 1, 1}, "stone", "stone");
  glm::vec2 u0 = big.build()->surfaces[0].uvs[0];
  EXPECT_NEAR(u0.x, VoxelMesher::atlas_uv(t, 0.02f, 0).x, 1e-6f);  // stretched, inset 0.02

  PropMesher lamp(map);
  lamp.add_model("torch_post", {5.5f, 2, 5.5f});
  lamp.add_model("banner_red", {1.5f, 2, 1.5f}, 1.2f);
  auto lm = lamp.build();
  ASSERT_TRUE(lm);
  std::set<float> emissions;
  for (auto c : lm->surfaces[0].colors) emissions.insert(c.a);
  EXPECT_EQ(emissions, (std::set<float>{0.0f, 0.2f, 2.0f}));
  expect_front_faces_wound_inward(*lm);
}
