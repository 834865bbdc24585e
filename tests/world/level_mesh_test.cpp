// Terrain meshing over whole generated levels: the chunk mesher against a plain reference mesher
// that skips nothing, the face rules checked on every built face (directions, winding, hiding,
// half-block occlusion, UV insets), the winding of every other mesh of the level view, and how
// many chunks a level of each size gets.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include <glm/geometric.hpp>

#include "core/data/missions.h"
#include "support/block_tiles.h"
#include "support/reference_mesher.h"
#include "world/blocks.h"
#include "world/level_gen.h"
#include "world/view/level_view.h"
#include "world/view/voxel_mesher.h"

using test_support::MeshFace;
using test_support::ReferenceMesher;
using world::Blocks;
using world::LevelData;
using world::LevelView;
using world::VoxelMesher;

namespace {

constexpr int CHUNK = VoxelMesher::CHUNK;

void setup_block_tiles() { test_support::block_tile_map(); }

struct NamedLevel {
  std::string name;
  LevelData lv;
};

// A few generated levels, made once for the whole file: two missions of different themes (a sea
// and lava), a floor of the endless dungeon, the camp and the arena.
const std::vector<NamedLevel>& levels() {
  static const std::vector<NamedLevel> all = [] {
    setup_block_tiles();
    std::vector<NamedLevel> v;
    v.push_back({"brinemere seed 11", world::LevelGen().generate(core::data::mission("brinemere"), 11)});
    v.push_back({"cinderdeep seed 5", world::LevelGen().generate(core::data::mission("cinderdeep"), 5)});
    v.push_back({"deep floor 7", world::LevelGen().generate(core::data::deep_floor_mission(7), 3)});
    v.push_back({"camp seed 2", world::LevelGen().generate_camp(2)});
    v.push_back({"arena seed 4", world::LevelGen().generate_arena(4)});
    return v;
  }();
  return all;
}

int chunks_across(int n) { return (n + CHUNK - 1) / CHUNK; }

std::string describe(const MeshFace& f) {
  std::ostringstream o;
  o << "normal (" << f.normal.x << "," << f.normal.y << "," << f.normal.z << ")";
  for (int i = 0; i < 4; ++i) {
    o << " [" << f.pos[i].x << "," << f.pos[i].y << "," << f.pos[i].z << " uv " << f.uv[i].x << "," << f.uv[i].y
      << " c " << f.col[i].r << "," << f.col[i].g << "," << f.col[i].b << "," << f.col[i].a << "]";
  }
  o << " tri";
  for (uint32_t k : f.tri) o << " " << k;
  return o.str();
}

bool same_face(const MeshFace& a, const MeshFace& b) {
  auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-6f; };
  if (a.normal != b.normal || a.tri != b.tri) return false;
  for (int i = 0; i < 4; ++i) {
    if (a.pos[i] != b.pos[i]) return false;
    for (int k = 0; k < 2; ++k)
      if (!near(a.uv[i][k], b.uv[i][k])) return false;
    for (int k = 0; k < 4; ++k)
      if (!near(a.col[i][k], b.col[i][k])) return false;
  }
  return true;
}

std::vector<MeshFace> chunk_faces(const LevelData& lv, int x0, int z0) {
  auto m = VoxelMesher::build_chunk(lv, x0, z0, CHUNK);
  return m ? test_support::faces_of(*m) : std::vector<MeshFace>{};
}

// The block a built face belongs to, read back from its corners alone.
struct FaceOwner {
  glm::ivec3 cell;
  int face;   // 0 top, 1 +x, 2 +z, -1 any other direction
  bool half;  // a half-high face
};
FaceOwner owner_of(const MeshFace& f) {
  glm::vec3 lo = f.pos[0], hi = f.pos[0];
  for (const glm::vec3& p : f.pos) lo = glm::min(lo, p), hi = glm::max(hi, p);
  FaceOwner o{{static_cast<int>(lo.x), static_cast<int>(std::floor(lo.y)), static_cast<int>(lo.z)}, -1, false};
  if (f.normal == glm::vec3(0, 1, 0)) {
    o.face = 0;
    o.half = lo.y != std::floor(lo.y);
    o.cell.y = o.half ? static_cast<int>(std::floor(lo.y)) : static_cast<int>(lo.y) - 1;
  } else if (f.normal == glm::vec3(1, 0, 0)) {
    o.face = 1;
    o.cell.x -= 1;
    o.half = hi.y - lo.y < 0.75f;
  } else if (f.normal == glm::vec3(0, 0, 1)) {
    o.face = 2;
    o.cell.z -= 1;
    o.half = hi.y - lo.y < 0.75f;
  }
  return o;
}

// Whether the block in front of a face hides it (the terrain's hiding rules).
bool hides(int face, bool half, int front) {
  if (front == 0) return false;
  if (face == 0) return !half;                   // a top is hidden by anything above a full block
  return half || !Blocks::is_half(front);        // a side by anything in front of a half block,
                                                 // else by a full block only
}

}  // namespace

TEST(LevelMeshes, ChunkMesherMatchesTheReferenceMesher) {
  for (const NamedLevel& nl : levels()) {
    SCOPED_TRACE(nl.name);
    const LevelData& lv = nl.lv;
    size_t faces = 0;
    for (int z0 = 0; z0 < lv.d; z0 += CHUNK)
      for (int x0 = 0; x0 < lv.w; x0 += CHUNK) {
        const std::vector<MeshFace> got = chunk_faces(lv, x0, z0);
        const std::vector<MeshFace> want = ReferenceMesher::chunk(lv, x0, z0, CHUNK);
        faces += got.size();
        ASSERT_EQ(got.size(), want.size()) << "chunk " << x0 << "," << z0;
        for (size_t i = 0; i < got.size(); ++i)
          ASSERT_TRUE(same_face(got[i], want[i])) << "chunk " << x0 << "," << z0 << " face " << i << "\n got  "
                                                  << describe(got[i]) << "\n want " << describe(want[i]);
      }
    EXPECT_GT(faces, 2000u);  // a real level, not an empty one
  }
}

TEST(LevelMeshes, EveryBuiltFaceFollowsTheFaceRules) {
  int half_sides = 0;
  for (const NamedLevel& nl : levels()) {
    SCOPED_TRACE(nl.name);
    const LevelData& lv = nl.lv;
    std::map<int, int> per_face;
    for (int z0 = 0; z0 < lv.d; z0 += CHUNK)
      for (int x0 = 0; x0 < lv.w; x0 += CHUNK) {
        auto mesh = VoxelMesher::build_chunk(lv, x0, z0, CHUNK);
        if (!mesh) continue;
        const engine::Surface& s = mesh->surfaces.at(0);
        ASSERT_EQ(s.positions.size() % 4, 0u);
        ASSERT_EQ(s.indices.size(), s.positions.size() / 4 * 6);
        ASSERT_EQ(s.uvs.size(), s.positions.size());
        ASSERT_EQ(s.colors.size(), s.positions.size());
        for (const MeshFace& f : test_support::faces_of(*mesh)) {
          const FaceOwner o = owner_of(f);
          // Only the three directions the camera can see.
          ASSERT_NE(o.face, -1) << describe(f);
          ++per_face[o.face];
          // Both triangles wound so that (b - a) x (c - a) points against the normal.
          for (int t = 0; t < 2; ++t) {
            const glm::vec3 a = f.pos[f.tri[t * 3]], b = f.pos[f.tri[t * 3 + 1]], c = f.pos[f.tri[t * 3 + 2]];
            ASSERT_LT(glm::dot(glm::cross(b - a, c - a), f.normal), 0.0f) << describe(f);
          }
          // The face belongs to a block of the right height inside this chunk...
          ASSERT_GE(o.cell.x, x0);
          ASSERT_LT(o.cell.x, x0 + CHUNK);
          ASSERT_GE(o.cell.z, z0);
          ASSERT_LT(o.cell.z, z0 + CHUNK);
          const int b = lv.get_b(o.cell.x, o.cell.y, o.cell.z);
          ASSERT_NE(b, 0) << describe(f);
          ASSERT_EQ(Blocks::is_half(b), o.half) << describe(f);
          // ...and the cell in front of it does not hide it.
          const glm::ivec3 n = o.cell + ReferenceMesher::normal(o.face);
          ASSERT_FALSE(hides(o.face, o.half, lv.get_b(n.x, n.y, n.z))) << describe(f);
          // Half-block sides are never darker than occlusion level 2.
          if (o.half && o.face != 0) {
            ++half_sides;
            const float shade = o.face == 1 ? 0.72f : 0.86f;
            const float tint = Blocks::is_leaf(b) ? lv.tint.r : 1.0f;
            for (const glm::vec4& c : f.col) ASSERT_GE(c.r, 0.82f * shade * tint - 1e-6f) << describe(f);
          }
          // UVs stay inside one tile, inset by 0.0128 of it on every edge.
          const int col = static_cast<int>(std::floor(f.uv[0].x * 16.0f)), row = static_cast<int>(std::floor(f.uv[0].y * 16.0f));
          for (const glm::vec2& uv : f.uv) {
            const float u = uv.x * 16.0f - static_cast<float>(col), v = uv.y * 16.0f - static_cast<float>(row);
            ASSERT_GE(u, 0.0128f - 1e-4f) << describe(f);
            ASSERT_LE(u, 0.9872f + 1e-4f) << describe(f);
            ASSERT_GE(v, 0.0128f - 1e-4f) << describe(f);
            ASSERT_LE(v, 0.9872f + 1e-4f) << describe(f);
          }
        }
      }
    EXPECT_GT(per_face[0], 0);
    EXPECT_GT(per_face[1], 0);
    EXPECT_GT(per_face[2], 0);
  }
  EXPECT_GT(half_sides, 0) << "no half-block side to check";
}

TEST(LevelMeshes, EveryViewMeshWindsAgainstItsNormals) {
  // Terrain, water, lava, sea and decoration models; plant sprites only where they lie flat
  // (crossed sprites stand upright with upward normals and are drawn from both sides).
  std::map<std::string, int> checked;
  for (const NamedLevel& nl : levels()) {
    SCOPED_TRACE(nl.name);
    LevelView view;
    view.build(nl.lv, {}, 1, false);
    for (const engine::MeshInstance3D* mi : view.meshes()) {
      const bool sprites = mi->name() == "sprites" || mi->name() == "glow_sprites";
      for (const engine::Surface& s : mi->mesh()->data().surfaces)
        for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
          const glm::vec3 a = s.positions[s.indices[t]], b = s.positions[s.indices[t + 1]], c = s.positions[s.indices[t + 2]];
          if (sprites && !(a.y == b.y && b.y == c.y)) continue;
          const glm::vec3 n = s.normals[s.indices[t]];
          ASSERT_LT(glm::dot(glm::cross(b - a, c - a), n), 0.0f) << mi->name() << " triangle " << t / 3;
          ++checked[mi->name().substr(0, 5)];
        }
    }
  }
  for (const char* kind : {"chunk", "water", "lava", "sea", "model"}) EXPECT_GT(checked[kind], 0) << kind;
  // Lily pads lie flat at any turn and face up like the water under them.
  for (float rot : {0.0f, 1.0f, 2.5f, 4.0f, 6.2f}) {
    world::SpriteRec pad;
    pad.tile = "lily_pad";
    pad.flat = true;
    pad.rot = rot;
    pad.s = 0.8f;
    auto m = LevelView::sprite_mesh({pad}, {});
    ASSERT_TRUE(m);
    const engine::Surface& s = m->surfaces.at(0);
    for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
      const glm::vec3 a = s.positions[s.indices[t]], b = s.positions[s.indices[t + 1]], c = s.positions[s.indices[t + 2]];
      EXPECT_LT(glm::dot(glm::cross(b - a, c - a), s.normals[s.indices[t]]), 0.0f) << "turn " << rot;
    }
  }
}

TEST(LevelMeshes, OneChunkMeshPerSixteenColumnsSquare) {
  setup_block_tiles();
  // A stone floor everywhere: every chunk of the grid has faces, the last ones narrower.
  struct Case {
    int w, d, across, deep;
  };
  for (Case c : {Case{1, 1, 1, 1}, Case{16, 16, 1, 1}, Case{17, 16, 2, 1}, Case{64, 64, 4, 4}, Case{76, 76, 5, 5},
                 Case{162, 162, 11, 11}, Case{40, 90, 3, 6}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.d));
    LevelData lv;
    lv.setup(c.w, 2, c.d);
    lv.fill_box(0, 0, 0, c.w - 1, 0, c.d - 1, Blocks::STONE);
    LevelView view;
    view.build(lv, {}, 1, false);
    ASSERT_EQ(static_cast<int>(view.meshes().size()), c.across * c.deep);
    int tops = 0;
    for (const engine::MeshInstance3D* mi : view.meshes()) {
      EXPECT_EQ(mi->name().rfind("chunk_", 0), 0u) << mi->name();
      for (const glm::vec3& n : mi->mesh()->data().surfaces[0].normals) tops += n.y == 1.0f;
    }
    EXPECT_EQ(tops, c.w * c.d * 4);  // every column's top once, in exactly one chunk
    EXPECT_FALSE(VoxelMesher::build_chunk(lv, c.across * CHUNK, 0).has_value());
  }
  // Generated levels: the view holds one mesh for each chunk that has faces, and no more.
  for (const NamedLevel& nl : levels()) {
    SCOPED_TRACE(nl.name);
    int with_faces = 0;
    for (int z0 = 0; z0 < nl.lv.d; z0 += CHUNK)
      for (int x0 = 0; x0 < nl.lv.w; x0 += CHUNK) with_faces += VoxelMesher::build_chunk(nl.lv, x0, z0).has_value();
    LevelView view;
    view.build(nl.lv, {}, 1, false);
    int chunks = 0;
    for (const engine::MeshInstance3D* mi : view.meshes()) chunks += mi->name().rfind("chunk_", 0) == 0;
    EXPECT_EQ(chunks, with_faces);
    EXPECT_LE(chunks, chunks_across(nl.lv.w) * chunks_across(nl.lv.d));
    EXPECT_GT(chunks, chunks_across(nl.lv.w) * chunks_across(nl.lv.d) / 2);
  }
}
