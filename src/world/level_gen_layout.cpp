// LevelGen layout: the macro walk, room records, carving of rooms and corridors, reachability
// and the water and lava pools.
#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/dmath.h"
#include "world/level_gen.h"

namespace world {

// Cuts rooms, corridors and pools into the column grid through the shared arrays walk, hmap,
// region and fluid_kind. A walk over macro cells that uses no cell twice gives the room places,
// and rooms are then carved as rough ellipses and joined by bent strips. Pools close floor again,
// so each is tried out and taken back if a flood from room 0 misses some room. Region holds room
// ids, and a room must sit in rooms at the index equal to its id. The random draws share one rng,
// so an added or moved draw changes what comes after it.
std::vector<glm::ivec2> LevelGen::_macro_walk(int cols, int rows, int n) {
  static constexpr int MOVES[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (int attempt = 0; attempt < walk_tries; ++attempt) {
    std::vector<glm::ivec2> cells;
    const int sx = static_cast<int>(rng.I() % static_cast<uint32_t>(cols));
    const int sz = static_cast<int>(rng.I() % static_cast<uint32_t>(rows));
    cells.push_back({sx, sz});
    int prev = -1;
    bool failed = false;
    while (static_cast<int>(cells.size()) < n) {
      const glm::ivec2 last = cells.back();
      int listed[4], count = 0;
      bool prev_listed = false;
      for (int m = 0; m < 4; ++m) {
        const glm::ivec2 t = last + glm::ivec2(MOVES[m][0], MOVES[m][1]);
        if (t.x < 0 || t.y < 0 || t.x >= cols || t.y >= rows) continue;
        if (std::find(cells.begin(), cells.end(), t) != cells.end()) continue;
        listed[count++] = m;
        prev_listed |= m == prev;
      }
      // A walk that has boxed itself in is thrown away whole rather than backed up; the next
      // attempt starts from a new random cell.
      if (count == 0) {
        failed = true;
        break;
      }
      // Straight on is drawn for only when it is open. With three moves open, one of them the last
      // move, it repeats with 0.35 + 0.65 / 3, about 0.57.
      int move = listed[rng.I() % static_cast<uint32_t>(count)];
      if (prev_listed && rng.F() < 0.35) move = prev;  // keep going straight now and then
      cells.push_back(last + glm::ivec2(MOVES[move][0], MOVES[move][1]));
      prev = move;
    }
    if (!failed) return cells;
  }
  // An empty list means that walk_tries attempts got stuck, so callers must test for it before
  // using the cells.
  return {};
}

Room LevelGen::_make_room(glm::ivec2 mc, std::string_view kind, int h, int id) {
  Room r;
  r.id = id;
  r.mc = mc;
  r.h = h;
  r.kind = std::string(kind);
  // Arena and final rooms have larger radii, and their centres shift by at most 1 column instead
  // of 2.
  const double j = (kind == "arena" || kind == "final") ? 1.0 : 2.0;
  const double cx = MARGIN + mc.x * MACRO + 12 + rng.R(-j, j);
  const double cz = MARGIN + mc.y * MACRO + 12 + rng.R(-j, j);
  r.c = glm::vec2(static_cast<float>(cx), static_cast<float>(cz));
  // These two draws are made for any kind, then replaced for start, arena and final. An arena
  // therefore uses two more draws than a start room.
  double rx = rng.R(7.0, 8.8);
  double rz = rng.R(7.0, 8.8);
  if (kind == "start") {
    rx = rz = 5.5;
  } else if (kind == "arena") {
    rx = rng.R(9.2, 9.8);
    rz = rng.R(9.2, 9.8);
  } else if (kind == "final") {
    rx = rng.R(10.2, 10.8);
    rz = rng.R(10.2, 10.8);
  }
  r.rx = static_cast<float>(rx);
  r.rz = static_cast<float>(rz);
  return r;
}

// Records the pair in both rooms' links but only once in corridors, so a link can be followed from
// either end while the corridor has one entry.
void LevelGen::_link(int a, int b) {
  rooms[a].links.push_back(b);
  rooms[b].links.push_back(a);
  corridors.push_back({a, b});
}

// Tests column centres against an ellipse whose edge is moved by noise. With noise 0.5 and rough
// 0.45 the limit is 1.225, so the floor reaches about 1.11 times the radius there. Where rooms
// overlap, the room carved last owns the column and sets its height.
void LevelGen::_carve_room(const Room& r) {
  const double cx = r.c.x, cz = r.c.y, rx = r.rx, rz = r.rz;
  const double rough = (r.arena || r.kind == "final") ? 0.22 : 0.45;
  for (int z = static_cast<int>(cz - rz - 3); z < static_cast<int>(cz + rz + 4); ++z)
    for (int x = static_cast<int>(cx - rx - 3); x < static_cast<int>(cx + rx + 4); ++x) {
      // Keeps a border two columns wide uncarved, and keeps idx within the grid.
      if (x < 2 || z < 2 || x >= W - 2 || z >= D - 2) continue;
      const double ex = (x + 0.5 - cx) / rx, ez = (z + 0.5 - cz) / rz;
      const double e = ex * ex + ez * ez;
      if (e < 1.0 + noise.get2(x, z) * rough) {
        const int i = idx(x, z);
        walk[i] = 1;
        hmap[i] = static_cast<float>(r.h);
        region[i] = r.id;
      }
    }
}

// Walks from centre to centre through a bent midpoint in steps of half a column and stamps a disc
// at each step. Heights change in half-block steps in the middle part of the way, leaving both
// ends level with their rooms.
void LevelGen::_carve_corridor(int a, int b) {
  const glm::dvec2 pa(rooms[a].c), pb(rooms[b].c);
  const glm::dvec2 dv = pb - pa;
  const double len = std::sqrt(dv.x * dv.x + dv.y * dv.y);
  // Two rooms on one centre have no direction between them: the bend then stays on the line.
  const glm::dvec2 u = len > 0.0 ? glm::dvec2(-dv.y / len, dv.x / len) : glm::dvec2(0.0);
  const glm::dvec2 m = (pa + pb) * 0.5 + u * rng.R(-3.5, 3.5);
  const glm::dvec2 d1 = m - pa, d2 = pb - m;
  const double s1 = std::sqrt(d1.x * d1.x + d1.y * d1.y), s2 = std::sqrt(d2.x * d2.x + d2.y * d2.y);
  const double total = s1 + s2;
  const double ha = rooms[a].h, hb = rooms[b].h, dh = hb - ha;
  // One step per half block: from height 4 to 6, k is 4 and the steps come at t = 0.35, 0.45, 0.55
  // and 0.65.
  const int k = static_cast<int>(std::fabs(dh) * 2);
  const double w0 = rng.R(1.5, 2.1);
  for (int si = 0; si * 0.5 <= total; ++si) {
    const double s = si * 0.5;
    // When s1 is 0 the first branch is not taken, so nothing divides by it; the max guards the
    // second leg in the same way.
    const glm::dvec2 p = s < s1 ? pa + d1 * (s / s1) : m + d2 * ((s - s1) / std::max(s2, 0.001));
    const double t = total > 0.0 ? s / total : 0.0;
    double height = ha;
    if (k > 0) {
      int steps = 0;
      for (int j = 0; j < k; ++j)
        if (t > 0.3 + 0.4 * (j + 0.5) / k) ++steps;
      height = ha + (dh > 0 ? 0.5 : -0.5) * steps;
    }
    const double wv = w0 + 0.5 * noise2.get2(3 * p.x, 3 * p.y);
    const int ir = static_cast<int>(std::ceil(wv)) + 1;
    const int px = static_cast<int>(std::floor(p.x)), pz = static_cast<int>(std::floor(p.y));
    for (int oz = -ir; oz <= ir; ++oz)
      for (int ox = -ir; ox <= ir; ++ox) {
        const int x = px + ox, z = pz + oz;
        if (x < 2 || z < 2 || x >= W - 2 || z >= D - 2) continue;
        const double ddx = x + 0.5 - p.x, ddz = z + 0.5 - p.y;
        const double dd = std::sqrt(ddx * ddx + ddz * ddz);
        if (dd > wv) continue;
        const int i = idx(x, z);
        // Columns owned by a room keep their height, id and flags. This also keeps CF_CORRIDOR out
        // of rooms already carved, which pools and structures rely on when they avoid flagged
        // columns.
        if (region[i] >= 0) continue;
        walk[i] = 1;
        hmap[i] = static_cast<float>(height);
        region[i] = -1;
        if (dd < 1.0) lv.set_flag(x, z, LevelData::CF_CORRIDOR);
      }
  }
}

// Marks the columns that can be walked to from start, moving only between open columns whose
// heights pass within_step. The start itself is marked without a look at walk; a start outside the
// grid gives an all-zero result.
std::vector<uint8_t> LevelGen::_bfs_reach(int start) const {
  std::vector<uint8_t> seen(walk.size(), 0);
  if (start < 0 || static_cast<size_t>(start) >= seen.size()) return seen;
  std::deque<int> queue{start};
  seen[start] = 1;
  _flood(queue, [&](int cur, int ni) {
    if (seen[ni] || walk[ni] != 1 || !LevelData::within_step(hmap[ni], hmap[cur])) return false;
    seen[ni] = 1;
    return true;
  });
  return seen;
}

// Finds an open column that belongs to the room, the centre first. If the room has none, the
// centre comes back anyway, so callers can't take the result as walkable.
glm::ivec2 LevelGen::_room_cell(const Room& r) const {
  const int cx = static_cast<int>(std::floor(r.c.x)), cz = static_cast<int>(std::floor(r.c.y));
  auto mine = [&](int x, int z) { return in_grid(x, z) && walk[idx(x, z)] == 1 && region[idx(x, z)] == r.id; };
  if (mine(cx, cz)) return {cx, cz};
  // Square by square outward. Past the usual five rings the search goes on over the grid, so a
  // room whose middle was filled in still gets a column that can be stood on when it has one.
  const int limit = std::max(W, D);
  for (int rad = 1; rad <= limit; ++rad)
    for (int z = cz - rad; z <= cz + rad; ++z)
      for (int x = cx - rad; x <= cx + rad; ++x) {
        if (std::max(std::abs(x - cx), std::abs(z - cz)) != rad) continue;
        if (mine(x, z)) return {x, z};
      }
  return {cx, cz};
}

bool LevelGen::_connected() const {
  const glm::ivec2 s = _room_cell(rooms[0]);
  const std::vector<uint8_t> reach = _bfs_reach(idx(s.x, s.y));
  for (const Room& r : rooms) {
    const glm::ivec2 c = _room_cell(r);
    if (!in_grid(c.x, c.y) || !reach[idx(c.x, c.y)]) return false;
  }
  return true;
}

void LevelGen::_place_pools() {
  int kind = 0;
  if (th.fluid == "water") kind = 1;
  else if (th.fluid == "lava") kind = 2;
  if (kind == 0) return;
  const double chance = th.pool_chance;
  for (const Room& r : rooms) {
    if (r.id == 0 || r.kind == "final") continue;
    if (rng.F() > chance) continue;
    // The pool centre lies on an ellipse at 0.45 of the radii: with rx 8, up to 3.6 columns from
    // the middle along x.
    const double a = rng.F() * engine::dmath::TAU;
    const double pcx = r.c.x + engine::dmath::cos(a) * r.rx * 0.45;
    const double pcz = r.c.y + engine::dmath::sin(a) * r.rz * 0.45;
    const double pr = rng.R(1.6, 2.8);
    std::vector<int> cand;
    for (int z = static_cast<int>(pcz - pr - 1); z < static_cast<int>(pcz + pr + 2); ++z)
      for (int x = static_cast<int>(pcx - pr - 1); x < static_cast<int>(pcx + pr + 2); ++x) {
        if (!in_grid(x, z)) continue;
        const int i = idx(x, z);
        if (region[i] != r.id || walk[i] != 1 || lv.has_flag(x, z, LevelData::CF_CORRIDOR)) continue;
        const double dx = x + 0.5 - pcx, dz = z + 0.5 - pcz;
        if (std::sqrt(dx * dx + dz * dz) + 0.8 * noise.get2(2 * x, 2 * z) < pr) cand.push_back(i);
      }
    // Fewer than four columns make no pool. The draws for it have been used by then.
    if (cand.size() < 4) continue;
    // Only walk and fluid_kind change. The room id and floor height stay, and the terrain pass
    // later derives the sunken bed and fluid level from that height.
    for (int i : cand) {
      walk[i] = 0;
      fluid_kind[i] = static_cast<uint8_t>(kind);
    }
    if (!_connected()) {
      // Restoring fixed values is enough, because candidates were open floor and open floor
      // carries no fluid.
      for (int i : cand) {
        walk[i] = 1;
        fluid_kind[i] = 0;
      }
      continue;
    }
    if (kind == 2) {
      LightRec l;
      l.pos = glm::vec3(static_cast<float>(pcx), static_cast<float>(r.h + 0.6), static_cast<float>(pcz));
      l.color = engine::Color::hex("#ff7a20");
      l.energy = 1.6f;
      l.range = 7.0f;
      l.kind = "lava";
      lv.lights.push_back(std::move(l));
    }
  }
}

}  // namespace world
