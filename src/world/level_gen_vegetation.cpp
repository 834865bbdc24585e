// LevelGen natural decoration: trees and cliff bushes on the terrain, bushes on room rims, rocks
// and broken walls in rooms. Every draw comes from rng in the order written here.
#include <cmath>
#include <numbers>

#include "engine/dmath.h"
#include "world/blocks.h"
#include "world/level_gen.h"

namespace world {

namespace {
using B = Blocks;

// The leaf of the bushes, from the first tree kind a theme lists; 0 for kinds without leaves.
int bush_leaf(std::string_view kind, bool rim) {
  if (kind == "oak" || kind == "birch") return B::OAK_LEAVES;
  if (kind == "dark_oak" || kind == "swamp_oak") return B::DARK_LEAVES;
  if (kind == "spruce") return B::SPRUCE_LEAVES;
  if (kind == "autumn_orange") return B::AUTUMN_ORANGE;
  // Bushes on cliffs match the red crowns, while those on room rims turn orange.
  if (kind == "autumn_red") return rim ? B::AUTUMN_ORANGE : B::AUTUMN_RED;
  if (kind == "azalea") return B::AZALEA_LEAVES;
  return 0;
}
}  // namespace

// Gives the direction from the nearest play column to column i, measured along CAM_DIR: positive
// on the camera's side, negative behind the play area, 0 for a column that is its own source. With
// W = 100, column 305 and source 302 give the vector (3, 0). Valid only once src is filled, so
// callers test dist first.
double LevelGen::_facing(int i) const {
  const int s = src[i];
  const double vx = i % W - s % W, vz = i / W - s / W;
  const double len = std::sqrt(vx * vx + vz * vz);
  return len > 0.0 ? (vx * CAM_DIR_X + vz * CAM_DIR_Z) / len : 0.0;
}

// Checks the bounds before reading, so leaves past the grid edge are dropped and trunks, walls or
// ground are not replaced. Direct set_b calls overwrite what is there.
void LevelGen::_set_if_air(int x, int y, int z, int b) {
  if (lv.inside(x, y, z) && lv.get_b(x, y, z) == B::AIR) lv.set_b(x, y, z, b);
}

// Fills an ellipsoid with leaves. The 0.6 added to the squared radii fills out the edge: with rx
// 3, offset (3, 1) at mid height gives 10 / 9.6 = 1.04 and stays, while (3, 2) gives 1.35 and is
// left out. Holes appear only in the outer shell, where e is above 0.75.
void LevelGen::_leaf_blob(int cx, int cy, int cz, int rx, int ry, int block, double holes) {
  for (int y = -ry; y <= ry; ++y)
    for (int z = -rx; z <= rx; ++z)
      for (int x = -rx; x <= rx; ++x) {
        const double e = (x * x + z * z) / (rx * rx + 0.6) + (y * y) / (ry * ry + 0.6);
        if (e > 1.05) continue;
        if (e > 0.75 && rng.F() < holes) continue;  // drawn even when holes is 0
        _set_if_air(cx + x, cy + y, cz + z, block);
      }
}

// Builds one tree with its lowest log at y, the first voxel above the ground. The trunk goes in
// before the crown, so leaves fill around it. An unknown kind draws and places nothing. The caller
// marks (x, z) as occupied.
void LevelGen::_tree(std::string_view kind, int x, int y, int z) {
  auto trunk = [&](int h, int block) {
    for (int k = 0; k < h; ++k) lv.set_b(x, y + k, z, block);
  };
  if (kind == "azalea") {
    const int h = rng.N(2, 3);
    trunk(h, B::OAK_LOG);
    _leaf_blob(x, y + h, z, 2, 1, B::AZALEA_LEAVES, 0.1);
    // The blob ends at h + 1, so this adds a tip one block higher.
    lv.set_b(x, y + h + 2, z, B::AZALEA_LEAVES);
  } else if (kind == "oak" || kind == "autumn_orange" || kind == "autumn_red") {
    const int h = rng.N(4, 6);
    const int leaf = kind == "oak" ? B::OAK_LEAVES : (kind == "autumn_orange" ? B::AUTUMN_ORANGE : B::AUTUMN_RED);
    trunk(h, B::OAK_LOG);
    _leaf_blob(x, y + h, z, 3, 2, leaf, 0.15);
    _leaf_blob(x, y + h + 2, z, 1, 1, leaf, 0.0);
  } else if (kind == "birch") {
    const int h = rng.N(5, 7);
    trunk(h, B::BIRCH_LOG);
    _leaf_blob(x, y + h, z, 2, 2, B::BIRCH_LEAVES, 0.15);
    // The blob's own top lies in the shell that may get holes; this write makes sure of the tip.
    lv.set_b(x, y + h + 2, z, B::BIRCH_LEAVES);
  } else if (kind == "dark_oak") {
    const int h = rng.N(5, 7);
    for (int k = 0; k < h; ++k) {
      lv.set_b(x, y + k, z, B::DARK_LOG);
      lv.set_b(x + 1, y + k, z, B::DARK_LOG);
      lv.set_b(x, y + k, z - 1, B::DARK_LOG);
      lv.set_b(x + 1, y + k, z - 1, B::DARK_LOG);
    }
    _leaf_blob(x, y + h, z, 4, 2, B::DARK_LEAVES, 0.25);
    _leaf_blob(x, y + h + 2, z, 2, 1, B::DARK_LEAVES, 0.1);
    // The trunk is two by two, and the caller marks only (x, z), so the other three columns are
    // closed here.
    _take(x + 1, z);
    _take(x, z - 1);
    _take(x + 1, z - 1);
  } else if (kind == "spruce") {
    const int h = rng.N(6, 9);
    trunk(h, B::DARK_LOG);
    // Layers alternate between radius 2 and 1 and close to a point. With h = 6, k runs from 2 to 7
    // with radii 2, 1, 2, 1, 1, 0. The distance test cuts the corners off the wide layers but
    // leaves the 3 by 3 ones full.
    for (int k = 2, layer = 0; k <= h + 1; ++k, ++layer) {
      int rho = layer % 2 == 0 ? 2 : 1;
      if (k == h) rho = 1;
      if (k == h + 1) rho = 0;
      for (int dz = -rho; dz <= rho; ++dz)
        for (int dx = -rho; dx <= rho; ++dx)
          if (std::abs(dx) + std::abs(dz) <= rho + 1) _set_if_air(x + dx, y + k, z + dz, B::SPRUCE_LEAVES);
    }
    lv.set_b(x, y + h + 1, z, B::SPRUCE_LEAVES);
  } else if (kind == "swamp_oak") {
    const int h = rng.N(4, 6);
    trunk(h, B::OAK_LOG);
    _leaf_blob(x, y + h, z, 3, 1, B::DARK_LEAVES, 0.1);
    // Hangs six strands of one to three leaves from just below the crown's middle layer. Strands
    // may share a column or meet the trunk, where only air is filled.
    for (int v = 0; v < 6; ++v) {
      const int vx = x + rng.N(-3, 3);
      const int vz = z + rng.N(-3, 3);
      const int len = rng.N(1, 3);
      for (int dy = 0; dy < len; ++dy) _set_if_air(vx, y + h - 1 - dy, vz, B::DARK_LEAVES);
    }
  } else if (kind == "mushroom_red") {
    const int h = rng.N(4, 6);
    trunk(h, B::MUSHROOM_STEM);
    const int top = y + h;
    for (int dz = -2; dz <= 2; ++dz)
      for (int dx = -2; dx <= 2; ++dx) {
        lv.set_b(x + dx, top, z + dz, B::MUSHROOM_RED);
        // The rim also gets a block one lower, so the cap curves down around the stem.
        if (std::abs(dx) == 2 || std::abs(dz) == 2) lv.set_b(x + dx, top - 1, z + dz, B::MUSHROOM_RED);
      }
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) lv.set_b(x + dx, top + 1, z + dz, B::MUSHROOM_RED);
  } else if (kind == "mushroom_brown") {
    const int h = rng.N(4, 6);
    trunk(h, B::MUSHROOM_STEM);
    for (int dz = -3; dz <= 3; ++dz)
      for (int dx = -3; dx <= 3; ++dx)
        if (!(std::abs(dx) == 3 && std::abs(dz) == 3)) lv.set_b(x + dx, y + h, z + dz, B::MUSHROOM_BROWN);
  } else if (kind == "cactus") {
    trunk(rng.N(2, 4), B::CACTUS);
  } else if (kind == "dead_tree") {
    const int h = rng.N(3, 5);
    trunk(h, B::OAK_LOG);
    const int top = y + h;
    // The trunk is at least three high, so the lowest branch, at top - 2, still clears the ground
    // by one block.
    lv.set_b(x + 1, top - 1, z, B::OAK_LOG);
    lv.set_b(x - 1, top - 2, z, B::OAK_LOG);
    lv.set_b(x - 1, top - 1, z, B::OAK_LOG);
  }
}

// Plants bushes close to the play area and trees farther out, on raised terrain beside or behind
// it. Reads dist, src, hmap and occupied, so it has to follow the terrain and structure passes.
void LevelGen::_place_trees() {
  if (th.trees.empty()) return;
  int total = 0;
  for (const auto& t : th.trees) total += t.weight;
  const double tc = th.tree_cliff;
  const int leaf = bush_leaf(th.trees.front().kind, false);
  for (int z = 2; z <= D - 3; ++z)
    for (int x = 2; x <= W - 3; ++x) {
      const int i = idx(x, z);
      if (occupied[i] == RESERVED || walk[i] == 1) continue;
      if (fluid_kind[i] != 0 || dist[i] < 1 || dist[i] > 10) continue;
      if (_facing(i) > 0.2) continue;
      // The ground must be at least half a block above the play column it is nearest to.
      if (hmap[i] < hmap[src[i]] + 0.5) continue;
      if (dist[i] <= 2) {
        // The draw stands first in the condition, so it is made even for a theme without leaves.
        if (rng.F() < 1.6 * tc && leaf) {
          const int y = _surface_y(x, z);
          lv.set_b(x, y, z, leaf);
          if (rng.F() < 0.4) lv.set_b(x, y + 1, z, leaf);
          occupied[i] = TAKEN;
        }
        // Columns one or two steps from play get bushes at most, which keeps trunks off the rim.
        continue;
      }
      const double chance = dist[i] <= 5 ? 1.5 * tc : tc;
      if (rng.F() >= chance) continue;
      bool crowded = false;
      // Looks at the 5 by 5 columns around the spot, its own included, so new trees keep clear of
      // taken columns.
      for (int dz = -2; dz <= 2 && !crowded; ++dz)
        for (int dx = -2; dx <= 2; ++dx)
          if (in_grid(x + dx, z + dz) && occupied[idx(x + dx, z + dz)] == TAKEN) {
            crowded = true;
            break;
          }
      if (crowded) continue;
      if (total <= 0) continue;
      // Weighted pick with whole numbers: for weights 3 and 1, r from 0 to 2 takes the first kind
      // and 3 the second. The test on total above keeps the modulo from dividing by zero.
      int r = static_cast<int>(rng.I() % static_cast<uint32_t>(total));
      std::string_view kind = th.trees.front().kind;
      for (const auto& t : th.trees) {
        r -= t.weight;
        if (r < 0) {
          kind = t.kind;
          break;
        }
      }
      const bool big = kind == "dark_oak" || kind == "mushroom_red" || kind == "mushroom_brown";
      // Wide crowns need more distance from play. The spot is given up and no smaller kind is
      // drawn instead.
      if (big && dist[i] < 4) continue;
      // Fixed sizes per group stand in for the real tree, whose height is drawn only inside _tree,
      // after the view test.
      double height = 8.0, radius = 3.0;
      if (kind == "cactus" || kind == "dead_tree") {
        height = 4.0;
        radius = 0.5;
      } else if (big) {
        radius = 4.0;
      }
      const int y = _surface_y(x, z);
      if (_occludes(x, z, y + height, radius)) continue;
      _tree(kind, x, y, z);
      occupied[i] = TAKEN;
      placed_trees.push_back({std::string(kind), x, z});
    }
}

// Puts single bushes on the rims of rooms other than the start. Without a leaf block it returns
// before any draw.
void LevelGen::_place_edge_bushes() {
  if (th.trees.empty()) return;
  const int leaf = bush_leaf(th.trees.front().kind, true);
  if (!leaf) return;
  for (int z = 2; z <= D - 3; ++z)
    for (int x = 2; x <= W - 3; ++x) {
      const int rid = region[idx(x, z)];
      if (rid <= 0) continue;  // corridors, uncovered columns and the start room
      if (!_flat_free(x, z, rid) || !_edge_cell(x, z)) continue;
      // Only rims with a closed column toward lower x or lower z get a bush, which is the side
      // away from the camera.
      if (walk[idx(x - 1, z)] == 1 && walk[idx(x, z - 1)] == 1) continue;
      // Only the chosen column closes; the others stay open floor.
      if (rng.F() <= 0.06) {
        lv.set_b(x, _surface_y(x, z), z, leaf);
        _take(x, z);
      }
    }
}

// The order of the tests matters: the grid check comes before idx, and rid > 0 before rooms is
// indexed with it.
bool LevelGen::_rock_cell_ok(int x, int z) const {
  if (!in_grid(x, z)) return false;
  const int i = idx(x, z);
  const int rid = region[i];
  return walk[i] == 1 && occupied[i] == FREE && rid > 0 && !_in_battle_core(rooms[rid], x, z);
}

// Sets single rocks or pairs of neighbours on room floor, using one block type for both. An empty
// list or a zero chance leaves the rng untouched.
void LevelGen::_place_rocks() {
  if (th.rock.empty() || th.rock_chance <= 0.0) return;
  const uint32_t n = static_cast<uint32_t>(th.rock.size());
  static constexpr int NB[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (int z = 2; z <= D - 3; ++z)
    for (int x = 2; x <= W - 3; ++x) {
      if (!_rock_cell_ok(x, z)) continue;
      if (rng.F() >= th.rock_chance) continue;
      const int b = th.rock[rng.I() % n];
      glm::ivec2 cells[2] = {{x, z}, {x, z}};
      int count = 1;
      if (rng.F() < 0.6) {
        const auto& o = NB[rng.I() % 4];
        cells[count++] = {x + o[0], z + o[1]};
      }
      const float h0 = hmap[idx(x, z)];
      for (int k = 0; k < count; ++k) {
        const glm::ivec2 c = cells[k];
        // The second cell keeps to the same rules as the first: a room other than the start,
        // outside any battle core.
        if (!_rock_cell_ok(c.x, c.y)) continue;
        // A pair stays on one level: a neighbour half a block up or down is passed over.
        if (std::fabs(hmap[idx(c.x, c.y)] - h0) > 0.1f) continue;
        const int y = _surface_y(c.x, c.y);
        lv.set_b(c.x, y, c.y, b);
        // Roughly a third of the rocks are two blocks high, decided per column.
        if (rng.F() < 0.35) lv.set_b(c.x, y + 1, c.y, b);
        _take(c.x, c.y);
      }
    }
}

// Raises a broken arc of wall along the far rim of a room and scatters ruin blocks in its floor.
// The floor blocks replace voxels, so the voxel fill has to come first or it would write over
// them.
void LevelGen::_place_ruins() {
  if (th.ruin.empty()) return;
  const uint32_t n = static_cast<uint32_t>(th.ruin.size());
  constexpr double AWAY = -3.0 * std::numbers::pi / 4.0;
  for (const Room& r : rooms) {
    if (r.id == 0) continue;
    if (rng.F() > th.ruin_chance) continue;
    // The arc is centred within 0.9 radians of the direction away from the camera, so the wall
    // stands behind the floor.
    const double a0 = AWAY + rng.R(-0.9, 0.9);
    const double s = rng.R(0.6, 1.3);
    for (int k = 0; k <= 13; ++k) {
      // Fourteen samples spread over the arc: for s = 1.3 they lie 0.1 radians apart. Neighbouring
      // samples can fall on one column; the occupied test below then skips the repeat.
      const double a = a0 - s / 2 + s * k / 13;
      const glm::ivec2 c = _rim(r, a, 1.2);
      if (c.x < 1 || c.x > W - 2 || c.y < 1 || c.y > D - 2) continue;
      const int i = idx(c.x, c.y);
      if (walk[i] != 1 || occupied[i] != FREE || region[i] != r.id) continue;
      // Leaves out about a quarter of the usable columns as gaps.
      if (rng.F() < 0.25) continue;
      const int hgt = rng.N(1, 3);
      const int y = _surface_y(c.x, c.y);
      for (int l = 0; l < hgt; ++l) lv.set_b(c.x, y + l, c.y, th.ruin[rng.I() % n]);
      _take(c.x, c.y);
    }
    for (int t = 0; t < 10; ++t) {
      const int x = static_cast<int>(r.c.x + rng.R(-0.6 * r.rx, 0.6 * r.rx));
      const int z = static_cast<int>(r.c.y + rng.R(-0.6 * r.rz, 0.6 * r.rz));
      if (!in_grid(x, z)) continue;
      const int i = idx(x, z);
      const float h = hmap[i];
      // A floor of height 5 has its top voxel at y = 4, hence the - 1. Half-block floors end in a
      // slab and are left alone. Only the look changes: the column stays open and unmarked.
      if (walk[i] == 1 && region[i] == r.id && h == std::floor(h)) lv.set_b(x, static_cast<int>(h) - 1, z, th.ruin[0]);
    }
  }
}

}  // namespace world
