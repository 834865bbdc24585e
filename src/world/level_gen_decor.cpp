// LevelGen decoration frame: doorways and reservations, the fixed order of the passes, the shared
// placement tests, and the two closing repairs (battle cores, connectivity).
#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/dmath.h"
#include "engine/log.h"
#include "world/blocks.h"
#include "world/level_gen.h"

namespace world {

// True for an open, unreserved cell of room rid at a whole height. Corridor cells have region -1
// and so fail for a room id, and a floor at 8.5 fails because blocks and models would not sit
// flush on it.
bool LevelGen::_flat_free(int x, int z, int rid) const {
  if (!in_bounds(x, z)) return false;
  const int i = idx(x, z);
  return walk[i] == 1 && occupied[i] == FREE && region[i] == rid && hmap[i] == std::floor(hmap[i]);
}

// A neighbour outside the grid counts as closed, so cells on the border are edges too.
bool LevelGen::_edge_cell(int x, int z) const {
  static constexpr int SIDES[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& s : SIDES) {
    const int nx = x + s[0], nz = z + s[1];
    if (!in_grid(nx, nz) || walk[idx(nx, nz)] != 1) return true;
  }
  return false;
}

bool LevelGen::_in_battle_core(const Room& r, int x, int z) const {
  if (!(r.kind == "final" || r.arena)) return false;
  // The limit 0.5625 is 0.75 squared, so the core is the room's ellipse at three quarters of its
  // radii. With rx = 8 it reaches 6 cells from the centre along x.
  const double ex = (x + 0.5 - r.c.x) / r.rx, ez = (z + 0.5 - r.c.y) / r.rz;
  return ex * ex + ez * ez < 0.5625;
}

// Gives the cell at angle a on the room's ellipse, with both radii shortened by inset. With a
// centre at x = 20, rx = 8 and inset 1.5, angle 0 gives cell 26. The result is not tested, so
// callers must check it.
glm::ivec2 LevelGen::_rim(const Room& r, double a, double inset) const {
  return {static_cast<int>(std::floor(r.c.x + engine::dmath::cos(a) * (r.rx - inset))),
          static_cast<int>(std::floor(r.c.y + engine::dmath::sin(a) * (r.rz - inset)))};
}

void LevelGen::_take(int x, int z) {
  if (!in_grid(x, z)) return;
  walk[idx(x, z)] = 0;
  occupied[idx(x, z)] = TAKEN;
}

// Keeps decoration off a cell but leaves it walkable. Only FREE cells change, so a TAKEN mark is
// never weakened.
void LevelGen::_reserve(int x, int z) {
  if (in_grid(x, z) && occupied[idx(x, z)] == FREE) occupied[idx(x, z)] = RESERVED;
}

void LevelGen::_clear_decor(int x, int z) {
  if (!in_grid(x, z)) return;
  walk[idx(x, z)] = 1;
  // Starts at the first whole layer above the floor: 8 for a height of 8.0, 9 for 8.5, so a
  // half-height floor block survives.
  const int y0 = static_cast<int>(std::ceil(hmap[idx(x, z)]));
  for (int y = y0; y < std::min(y0 + 14, HEIGHT); ++y) lv.set_b(x, y, z, Blocks::AIR);
  std::erase_if(lv.models, [&](const ModelRec& m) {
    return LevelData::col(m.pos.x) == x && LevelData::col(m.pos.z) == z;
  });
}

bool LevelGen::_decorate() {
  static constexpr int SIDES[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  // Doorways: corridor columns touching each room keep a 5 by 5 clear around them.
  for (Room& r : rooms) {
    r.doorways.clear();
    const double cx = r.c.x, cz = r.c.y, rx = r.rx, rz = r.rz;
    for (int z = static_cast<int>(cz - rz - 4); z < static_cast<int>(cz + rz + 5); ++z)
      for (int x = static_cast<int>(cx - rx - 4); x < static_cast<int>(cx + rx + 5); ++x) {
        // Staying off the outermost cells lets the neighbour lookups below run without a grid
        // test.
        if (x < 1 || z < 1 || x >= W - 1 || z >= D - 1) continue;
        const int i = idx(x, z);
        if (walk[i] != 1 || region[i] != -1) continue;
        bool touches = false;
        for (const auto& s : SIDES) touches |= region[idx(x + s[0], z + s[1])] == r.id;
        if (touches) r.doorways.push_back({x, z});
      }
    for (const glm::ivec2& dw : r.doorways)
      for (int dz = -2; dz <= 2; ++dz)
        for (int dx = -2; dx <= 2; ++dx) _reserve(dw.x + dx, dw.y + dz);
  }
  const glm::ivec2 sc = _room_cell(rooms[0]);
  for (int dz = -2; dz <= 2; ++dz)
    for (int dx = -2; dx <= 2; ++dx) _reserve(sc.x + dx, sc.y + dz);
  // Reserved corridor cells fail _flat_free and _put_light. _place_rails tests the corridor flag
  // instead, so rails can still lie there.
  for (int z = 0; z < D; ++z)
    for (int x = 0; x < W; ++x)
      if (lv.has_flag(x, z, LevelData::CF_CORRIDOR)) _reserve(x, z);
  // Snapshot of the walkable floor before any pass runs. Both closing repairs compare against it
  // to tell cells closed by decoration from terrain that was never open, so it must stay ahead of
  // the first pass.
  pre_walk = walk;

  _place_structures();
  _place_backdrop();
  _place_rails();
  _place_ruins();
  _place_camps();
  _place_fences();
  _place_banners();
  _place_props();
  _place_edge_bushes();
  _place_trees();
  _place_rocks();
  _place_lights();
  _place_sprites();
  // Runs after all placements, so nothing can refill a core. Connectivity comes last and sees the
  // cells opened here.
  _clear_battle_cores();
  return _repair_connectivity();
}

void LevelGen::_clear_battle_cores() {
  for (const Room& r : rooms) {
    if (!(r.kind == "final" || r.arena)) continue;
    for (int z = static_cast<int>(r.c.y - r.rz) - 1; z < static_cast<int>(r.c.y + r.rz) + 2; ++z)
      for (int x = static_cast<int>(r.c.x - r.rx) - 1; x < static_cast<int>(r.c.x + r.rx) + 2; ++x) {
        if (!in_bounds(x, z)) continue;
        const int i = idx(x, z);
        if (region[i] == r.id && pre_walk[i] == 1 && walk[i] != 1 && _in_battle_core(r, x, z)) _clear_decor(x, z);
      }
    // _clear_decor removes blocks and models but not light records, so the lights of removed
    // fixtures are dropped here.
    std::erase_if(lv.lights, [&](const LightRec& l) {
      const bool fixture = l.kind == "torch" || l.kind == "lantern" || l.kind == "fungus" || l.kind == "campfire";
      return fixture && _in_battle_core(r, LevelData::col(l.pos.x), LevelData::col(l.pos.z));
    });
  }
}

// Searches the pre-decoration floor from a and walks the came links back from b. The result
// includes b but not a, so a route a, m, b gives {b, m}. It is empty when a equals b, an index is
// negative or no route exists. In came, -2 means unvisited and -1 marks the start.
std::vector<int> LevelGen::_pre_path(int a, int b) const {
  if (a == b || a < 0 || b < 0) return {};
  std::vector<int> came(pre_walk.size(), -2);
  std::deque<int> queue{a};
  came[a] = -1;
  bool found = false;
  _flood(
      queue,
      [&](int cur, int ni) {
        if (came[ni] != -2 || pre_walk[ni] != 1 || !LevelData::within_step(hmap[ni], hmap[cur])) return false;
        came[ni] = cur;
        return true;
      },
      [&](int cur) { return found = cur == b; });
  std::vector<int> path;
  if (!found) return path;
  for (int c = b; c != a; c = came[c]) path.push_back(c);
  return path;
}

bool LevelGen::_repair_connectivity() {
  // Reopen the shortest pre-decoration path to every room the decoration cut off. A room that
  // cannot be reopened is reported and passed over, so the others still get their repair.
  std::vector<uint8_t> given_up(rooms.size(), 0);
  // Each round reopens cells or gives up one room; the budget bounds the loop in either case.
  const int budget = 12 + static_cast<int>(rooms.size());
  for (int round = 0; round < budget; ++round) {
    const glm::ivec2 s = _room_cell(rooms[0]);
    const std::vector<uint8_t> reach = _bfs_reach(idx(s.x, s.y));
    int target = -1;
    for (const Room& r : rooms) {
      if (given_up[r.id]) continue;
      const glm::ivec2 c = _room_cell(r);
      if (!in_grid(c.x, c.y) || !reach[idx(c.x, c.y)]) {
        target = r.id;
        break;
      }
    }
    if (target < 0) break;
    const glm::ivec2 t = _room_cell(rooms[target]);
    int reopened = 0;
    for (int i : _pre_path(idx(s.x, s.y), idx(t.x, t.y)))
      if (walk[i] != 1 && pre_walk[i] == 1) {
        _clear_decor(i % W, i / W);
        ++reopened;
      }
    // Either no earlier route exists or none of its cells was closed, so trying this room again
    // would change nothing.
    if (reopened == 0) {
      given_up[target] = 1;
      engine::log_f("gen", "room %d stays cut off after decoration", target);
    }
  }
  // The start, the battle rooms and the final room must be reachable, or the attempt fails.
  const glm::ivec2 s = _room_cell(rooms[0]);
  // Computed afresh, because the loop can end on its budget straight after a repair. Other rooms
  // may stay cut off without failing the attempt.
  const std::vector<uint8_t> reach = _bfs_reach(idx(s.x, s.y));
  for (const Room& r : rooms) {
    if (!(r.id == 0 || r.arena || r.kind == "final")) continue;
    const glm::ivec2 c = _room_cell(r);
    if (!in_grid(c.x, c.y) || !reach[idx(c.x, c.y)]) {
      engine::log_f("gen", "room %d (%s) unreachable after decoration: attempt fails", r.id, r.kind.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace world
