// PropMesher: box faces with centred tile windows, and the fixed decoration models.
#include "world/view/prop_mesher.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/dmath.h"

namespace world {
namespace {

// Builds box decorations into one growing surface. add_model looks a type up in a fixed table and
// passes its boxes to px_box, which scales sixteenths to level units; box makes five shaded faces,
// turning them if asked, and _face appends the vertices, UVs and indices. The turning state is set
// just while add_model runs, so boxes added directly stay aligned to the axes. build copies the
// result out, leaving the mesher able to take more boxes.
struct PxBox {
  glm::vec3 a, b;
  const char* top;
  const char* side;
  float emit;
};
// Box corners are in sixteenths of a block, relative to the point the model stands on and turns
// about.
struct Model {
  const char* type;
  std::vector<PxBox> boxes;
};

// The table is built on the first call and shared by reference afterwards. Types must be unique,
// because add_model stops at the first match.
const std::vector<Model>& models() {
  // Parts are sized to meet without overlapping: a fence rail runs from 2 to 14, between one
  // post's edge at 2 and the edge of a post one block on, at 16 - 2. Banner emblems start at z
  // 1.6, just in front of the cloth at 1.5, so the two surfaces do not flicker against each other.
  // No box has a bottom face, which shows if a raised part is seen from below.
  static const std::vector<Model> M = {
      {"lantern_post",
       {{{-2.5f, 0, -2.5f}, {2.5f, 30, 2.5f}, "spruce_planks", "oak_log", 0},
        {{-2, 30, -9}, {2, 33, 2.5f}, "spruce_planks", "spruce_planks", 0},
        {{-0.6f, 25, -7.6f}, {0.6f, 30, -6.4f}, "iron_block", "iron_block", 0},
        {{-4, 14, -11}, {4, 16, -3}, "blackstone", "blackstone", 0},
        {{-3.5f, 16, -10.5f}, {3.5f, 23, -3.5f}, "lumenrock", "lumenrock", 1.8f},
        {{-4, 23, -11}, {4, 25, -3}, "blackstone", "blackstone", 0},
        {{-2, 25, -9}, {2, 26, -5}, "blackstone", "blackstone", 0}}},
      {"torch_post",
       {{{-4, 0, -4}, {4, 16, 4}, "cobble", "cobble", 0},
        {{-5, 16, -5}, {5, 18, 5}, "cobble", "cobble", 0},
        {{-1.2f, 18, -1.2f}, {1.2f, 28, 1.2f}, "oak_planks", "oak_log", 0},
        {{-2, 28, -2}, {2, 32, 2}, "lumenrock", "lumenrock", 2.0f}}},
      {"anvil",
       {{{-6, 0, -4}, {6, 4, 4}, "iron_block", "iron_block", 0},
        {{-3, 4, -2}, {3, 9, 2}, "iron_block", "iron_block", 0},
        {{-8, 9, -5}, {8, 15, 5}, "iron_block", "iron_block", 0}}},
      {"rail", {{{-8, 0, -8}, {8, 1, 8}, "rail", "rail", 0}}},
      {"hanging_lantern",
       {{{-0.6f, 50, -0.6f}, {0.6f, 64, 0.6f}, "iron_block", "iron_block", 0},
        {{-4, 40, -4}, {4, 42, 4}, "blackstone", "blackstone", 0},
        {{-3.5f, 42, -3.5f}, {3.5f, 49, 3.5f}, "lumenrock", "lumenrock", 1.8f},
        {{-4, 49, -4}, {4, 51, 4}, "blackstone", "blackstone", 0}}},
      {"minecart",
       {{{-7, 2, -5}, {7, 4, 5}, "iron_block", "iron_block", 0},
        {{-7, 4, -5}, {7, 11, -4}, "iron_block", "iron_block", 0},
        {{-7, 4, 4}, {7, 11, 5}, "iron_block", "iron_block", 0},
        {{-7, 4, -4}, {-6, 11, 4}, "iron_block", "iron_block", 0},
        {{6, 4, -4}, {7, 11, 4}, "iron_block", "iron_block", 0},
        {{-6, 4, -4}, {6, 9, 4}, "coal_ore", "coal_ore", 0},
        {{-5, 0, -6}, {-2, 3, 6}, "blackstone", "blackstone", 0},
        {{2, 0, -6}, {5, 3, 6}, "blackstone", "blackstone", 0}}},
      {"fence_post", {{{-2, 0, -2}, {2, 16, 2}, "oak_planks", "oak_planks", 0}}},
      {"fence_rail_x",
       {{{2, 6, -1}, {14, 9, 1}, "oak_planks", "oak_planks", 0}, {{2, 11, -1}, {14, 14, 1}, "oak_planks", "oak_planks", 0}}},
      {"fence_rail_z",
       {{{-1, 6, 2}, {1, 9, 14}, "oak_planks", "oak_planks", 0}, {{-1, 11, 2}, {1, 14, 14}, "oak_planks", "oak_planks", 0}}},
      {"banner",
       {{{-1, 0, -1}, {1, 40, 1}, "dark_planks", "dark_planks", 0},
        {{-9, 38, -1}, {9, 40, 1}, "dark_planks", "dark_planks", 0},
        {{-8, 12, 0.5f}, {8, 38, 1.5f}, "wool_white", "wool_white", 0},
        {{-5, 26, 1.6f}, {5, 30, 1.9f}, "blackstone", "blackstone", 0},
        {{-1, 18, 1.6f}, {1, 26, 1.9f}, "blackstone", "blackstone", 0},
        {{-6, 14, 1.6f}, {6, 16, 1.9f}, "blackstone", "blackstone", 0}}},
      {"banner_red",
       {{{-1, 0, -1}, {1, 44, 1}, "dark_planks", "dark_planks", 0},
        {{-9, 42, -1}, {9, 44, 1}, "dark_planks", "dark_planks", 0},
        {{-8, 14, 0.5f}, {8, 42, 1.5f}, "wool_red", "wool_red", 0},
        {{-3, 26, 1.6f}, {3, 32, 1.9f}, "gold_block", "gold_block", 0.2f}}},
      {"banner_blue",
       {{{-1, 0, -1}, {1, 44, 1}, "dark_planks", "dark_planks", 0},
        {{-9, 42, -1}, {9, 44, 1}, "dark_planks", "dark_planks", 0},
        {{-8, 14, 0.5f}, {8, 42, 1.5f}, "wool_blue", "wool_blue", 0},
        {{-3, 26, 1.6f}, {3, 32, 1.9f}, "gold_block", "gold_block", 0.2f}}},
      {"campfire_logs",
       {{{-8, 0, -2}, {8, 3, 2}, "oak_log", "oak_log", 0},
        {{-2, 3, -8}, {2, 6, 8}, "oak_log", "oak_log", 0},
        {{-3, 3, -3}, {3, 8, 3}, "lumenrock", "lumenrock", 2.0f}}},
  };
  return M;
}

}  // namespace

// A name missing from the map gives tile 0, so a misspelt tile draws the wrong picture rather than
// failing. The map is held by pointer and must outlive the mesher.
int PropMesher::_tile(std::string_view name) const {
  auto it = _tiles->find(std::string(name));
  return it == _tiles->end() ? 0 : it->second;
}

// Corner i is paired with window corner i, so callers pass corners in order around the face, with
// ue as the length from corner 0 to 1 and ve from 1 to 2.
void PropMesher::_face(const std::array<glm::vec3, 4>& corners_in, glm::vec3 normal, int tile, float ue, float ve,
                       float shade, float emit) {
  std::array<glm::vec3, 4> c = corners_in;
  // The winding must have its cross product pointing against the normal, as the terrain's does;
  // swapping corners 1 and 3 reverses it. Faces from box with a <= b already comply, and a
  // zero-area face gives 0 and is left alone.
  if (glm::dot(glm::cross(c[1] - c[0], c[2] - c[0]), normal) > 0.0f) std::swap(c[1], c[3]);
  // The window is the face's own size cut from the middle of the tile, so texels match the
  // terrain. A face 0.25 wide uses u from 0.375 to 0.625. Beyond one block the tile is stretched:
  // a banner pole 2.5 blocks tall shows one tile over its height.
  const float uw = std::min(ue, 1.0f), vh = std::min(ve, 1.0f);
  const float us = 0.5f - uw / 2.0f, vs = 0.5f - vh / 2.0f;
  const glm::vec2 win[4] = {{us, vs}, {us + uw, vs}, {us + uw, vs + vh}, {us, vs + vh}};
  const uint32_t base = static_cast<uint32_t>(_s.positions.size());
  for (int i = 0; i < 4; ++i) {
    _s.positions.push_back(c[static_cast<size_t>(i)]);
    _s.normals.push_back(normal);
    // Keeps samples off the tile's rim, where filtering could pull in the neighbouring atlas tile.
    // This changes just windows wider than 0.96.
    _s.uvs.push_back(VoxelMesher::atlas_uv(tile, std::clamp(win[i].x, 0.02f, 0.98f), std::clamp(win[i].y, 0.02f, 0.98f)));
    // Emission travels in the vertex alpha, as in the terrain mesh, and may exceed 1.
    _s.colors.emplace_back(shade, shade, shade, emit);
  }
  for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) _s.indices.push_back(base + k);
}

void PropMesher::box(glm::vec3 a, glm::vec3 b, std::string_view top, std::string_view side, float emit) {
  // px_box and add_model end up here too, so box_count covers their boxes as well.
  ++_boxes;
  const int tt = _tile(top), ts = _tile(side);
  const glm::vec3 size = b - a;
  struct F {
    std::array<glm::vec3, 4> c;
    glm::vec3 n;
    bool top;
    float ue, ve, shade;
  };
  // Each side face lists its upper edge first, which keeps the tile upright. Top, +x and +z use
  // the same shades as the terrain's faces; ue and ve must follow the corner order, so the x faces
  // take size.z before size.y.
  const F faces[5] = {
      {{{{a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}}}, {0, 1, 0}, true, size.x, size.z, 1.0f},
      {{{{b.x, b.y, b.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z}}}, {1, 0, 0}, false, size.z, size.y, 0.72f},
      {{{{a.x, b.y, b.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z}, {a.x, a.y, b.z}}}, {0, 0, 1}, false, size.x, size.y, 0.86f},
      {{{{a.x, b.y, a.z}, {a.x, b.y, b.z}, {a.x, a.y, b.z}, {a.x, a.y, a.z}}}, {-1, 0, 0}, false, size.z, size.y, 0.6f},
      {{{{b.x, b.y, a.z}, {a.x, b.y, a.z}, {a.x, a.y, a.z}, {b.x, a.y, a.z}}}, {0, 0, -1}, false, size.x, size.y, 0.66f},
  };
  for (const F& f : faces) {
    std::array<glm::vec3, 4> c = f.c;
    glm::vec3 n = f.n;
    if (_turning) {
      // Turn about the model's point; normals turn with it and shades stay with the face.
      auto turn = [&](glm::vec3 v) { return glm::vec3(v.x * _cos + v.z * _sin, v.y, -v.x * _sin + v.z * _cos); };
      // Positions are turned relative to the pivot and moved back. A quarter turn (cos 0, sin 1)
      // takes an offset of +x to -z, so a lantern arm reaching toward -z ends up toward -x.
      for (auto& p : c) p = _pivot + turn(p - _pivot);
      // A normal is a direction, so it is turned without the pivot.
      n = turn(n);
    }
    _face(c, n, f.top ? tt : ts, f.ue, f.ve, f.shade, emit);
  }
}

// Dividing by 16 converts to level units: a post top at y = 30 stands 1.875 above origin.y.
// Emission is not scaled.
void PropMesher::px_box(glm::vec3 origin, glm::vec3 a, glm::vec3 b, std::string_view top, std::string_view side,
                        float emit) {
  box(origin + a / 16.0f, origin + b / 16.0f, top, side, emit);
}

void PropMesher::add_model(std::string_view type, glm::vec3 p, float rot) {
  for (const Model& m : models()) {
    if (type != m.type) continue;
    // Zero skips the turn, leaving coordinates exact; a NaN or infinite angle is also treated as
    // unturned, since it would otherwise spread into every vertex.
    _turning = rot != 0.0f && std::isfinite(rot);
    if (_turning) {
      _pivot = p;
      _cos = static_cast<float>(engine::dmath::cos(rot));
      _sin = static_cast<float>(engine::dmath::sin(rot));
    }
    for (const PxBox& bx : m.boxes) px_box(p, bx.a, bx.b, bx.top, bx.side, bx.emit);
    // Without this reset, a later direct box call would be turned about this model's point.
    _turning = false;
    return;
  }
}

// Returns nullopt when no box was added, so the level view makes no node for a level without
// models.
std::optional<engine::MeshData> PropMesher::build() const {
  if (_s.positions.empty()) return std::nullopt;
  engine::MeshData m;
  m.surfaces.push_back(_s);
  return m;
}

}  // namespace world
