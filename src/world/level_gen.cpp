// LevelGen frame: the attempts with their seeds, one attempt's phases, allocation and the
// closing step that hands the work arrays to the level.
#include "world/level_gen.h"

#include <algorithm>

#include "core/data/missions.h"
#include "engine/log.h"
#include "world/themes.h"

namespace world {

MissionShape MissionShape::of(const core::data::Mission& m) {
  MissionShape s;
  s.theme = std::string(m.theme);
  s.rooms = m.rooms;
  s.branches = m.branches;
  return s;
}

namespace {
// Seeds wrap like unsigned 32-bit numbers, so any int seed gives a defined sequence.
int offset_seed(int seed, uint32_t add) {
  return static_cast<int>(static_cast<uint32_t>(seed) + add);
}
}  // namespace

LevelData LevelGen::generate(const core::data::Mission& mission, int seed) {
  return generate(MissionShape::of(mission), seed);
}

LevelData LevelGen::generate(const MissionShape& mission, int seed) {
  for (int k = 0; k < ATTEMPTS; ++k) {
    if (_try(mission, offset_seed(seed, static_cast<uint32_t>(k) * ATTEMPT_SEED_STEP))) {
      last_attempt = k;
      return std::move(lv);
    }
  }
  // The flat attempt keeps every room at one height, so no step can cut it apart. It takes the
  // next seed of the sequence: attempt 0's seed would repeat a macro walk that already failed.
  engine::log_f("gen", "%s seed %d: %d attempts failed, trying a flat layout", mission.theme.c_str(), seed, ATTEMPTS);
  if (_try(mission, offset_seed(seed, static_cast<uint32_t>(ATTEMPTS) * ATTEMPT_SEED_STEP), true)) {
    last_attempt = ATTEMPTS;
    return std::move(lv);
  }
  engine::log_f("gen", "%s seed %d: flat layout failed too, building the simple two-room level",
                mission.theme.c_str(), seed);
  _simple_layout(mission, seed);
  last_attempt = ATTEMPTS + 1;
  return std::move(lv);
}

bool LevelGen::genlog_in(const std::vector<std::string>& game_args) {
  return std::find(game_args.begin(), game_args.end(), "--genlog") != game_args.end();
}

void LevelGen::_seed(int seed, int noise2_offset, double noise_frequency) {
  rng.seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
  noise.set_seed(seed);
  noise.set_frequency(noise_frequency);
  noise2.set_seed(offset_seed(seed, static_cast<uint32_t>(noise2_offset)));
  noise2.set_frequency(0.05);
}

void LevelGen::_alloc(int width, int depth) {
  W = width;
  D = depth;
  lv = LevelData();
  lv.setup(W, HEIGHT, D);
  const size_t n = static_cast<size_t>(W) * static_cast<size_t>(D);
  walk.assign(n, 0);
  hmap.assign(n, 0.0f);
  region.assign(n, -2);
  dist.assign(n, -1);
  src.assign(n, -1);
  occupied.assign(n, 0);
  fluid_kind.assign(n, 0);
  pre_walk.clear();
  rooms.clear();
  corridors.clear();
  placed_trees.clear();
}

bool LevelGen::_try(const MissionShape& mission, int seed, bool flat) {
  _seed(seed, 101);
  th = get_theme(mission.theme);
  // A record asking for fewer than two rooms, or more than the largest grid holds, is read as
  // the nearest count that makes a level with a start and a final room.
  const int n = std::clamp(mission.rooms, 2, 36);
  const int grid = n <= 6 ? 5 : 6;
  _alloc(grid * MACRO + 2 * MARGIN, grid * MACRO + 2 * MARGIN);
  lv.theme = th;
  lv.tint = th.env.tint;

  const std::vector<glm::ivec2> cells = _macro_walk(grid, grid, n);
  if (cells.empty()) return false;

  // Path rooms, each a step of at most one block from the one before.
  int cur_h = 8;
  const int battle_a = static_cast<int>(0.4 * n), battle_b = static_cast<int>(0.7 * n);
  static constexpr int STEPS[5] = {-1, 0, 0, 1, 1};
  for (int i = 0; i < n; ++i) {
    std::string_view kind = i == 0 ? "start" : (i == n - 1 ? "final" : "normal");
    if (i > 0 && !flat) cur_h = std::clamp(cur_h + STEPS[rng.I() % 5], 6, 12);
    const bool battle = kind == "normal" && (i == battle_a || i == battle_b);
    Room r = _make_room(cells[i], battle ? "arena" : kind, cur_h, i);
    if (battle) {
      r.kind = "normal";
      r.arena = true;
    }
    rooms.push_back(std::move(r));
    if (i > 0) _link(i - 1, i);
  }

  // Branch rooms hang off path rooms other than the start and the final room; with fewer than
  // three path rooms there is no such room, so none are tried.
  int b = mission.branches, tries = 0;
  static constexpr int DIRS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  static constexpr int BRANCH_STEPS[3] = {-1, 0, 1};
  while (n >= 3 && b > 0 && tries < 40) {
    ++tries;
    const int p = rng.N(1, n - 2);
    const auto& dir = DIRS[rng.I() % 4];
    const glm::ivec2 cell = cells[p] + glm::ivec2(dir[0], dir[1]);
    if (cell.x < 0 || cell.y < 0 || cell.x >= grid || cell.y >= grid) continue;
    if (std::any_of(rooms.begin(), rooms.end(), [&](const Room& r) { return r.mc == cell; })) continue;
    int h = rooms[p].h;
    if (!flat) h = std::clamp(h + BRANCH_STEPS[rng.I() % 3], 6, 12);
    Room r = _make_room(cell, "secret", h, static_cast<int>(rooms.size()));
    r.rx = std::min(r.rx, 4.5f);
    r.rz = std::min(r.rz, 4.5f);
    rooms.push_back(std::move(r));
    _link(p, static_cast<int>(rooms.size()) - 1);
    --b;
  }

  for (const Room& r : rooms) _carve_room(r);
  for (const glm::ivec2& c : corridors) _carve_corridor(c.x, c.y);
  if (!_connected()) return false;

  _place_pools();
  _compute_terrain_heights();
  _fill_voxels();
  if (!_decorate()) return false;
  _finish();
  return true;
}

void LevelGen::_simple_layout(const MissionShape& mission, int seed) {
  _seed(seed, 101);
  th = get_theme(mission.theme);
  const int grid = std::clamp(mission.rooms, 2, 36) <= 6 ? 5 : 6;
  _alloc(grid * MACRO + 2 * MARGIN, grid * MACRO + 2 * MARGIN);
  lv.theme = th;
  lv.tint = th.env.tint;
  rooms.push_back(_make_room({0, 0}, "start", 8, 0));
  rooms.push_back(_make_room({1, 0}, "final", 8, 1));
  _link(0, 1);
  for (const Room& r : rooms) _carve_room(r);
  _carve_corridor(0, 1);
  _compute_terrain_heights();
  _fill_voxels();
  _finish();
}

void LevelGen::_finish() {
  // Only what the start can reach on foot stays walkable.
  const glm::ivec2 start = _room_cell(rooms[0]);
  const std::vector<uint8_t> reach = _bfs_reach(idx(start.x, start.y));
  for (size_t i = 0; i < walk.size(); ++i)
    if (walk[i] == 1 && !reach[i]) walk[i] = 0;

  lv.rebuild_walk(walk, hmap);
  lv.room_of = region;

  for (Room& r : rooms) {
    r.cell = _room_cell(r);
    r.center = glm::vec3(static_cast<float>(r.cell.x) + 0.5f, lv.floor_at(r.cell.x, r.cell.y),
                         static_cast<float>(r.cell.y) + 0.5f);
    // Every walkable column of the room, over the whole carved area (noise can carry a room's
    // edge past its radii).
    r.spots.clear();
    const double cx = r.c.x, cz = r.c.y, rx = r.rx, rz = r.rz;
    for (int z = static_cast<int>(cz - rz - 3); z < static_cast<int>(cz + rz + 4); ++z)
      for (int x = static_cast<int>(cx - rx - 3); x < static_cast<int>(cx + rx + 4); ++x)
        if (lv.walkable(x, z) && lv.room_of[lv.ci(x, z)] == r.id)
          r.spots.emplace_back(static_cast<float>(x) + 0.5f, lv.floor_at(x, z), static_cast<float>(z) + 0.5f);
  }
  lv.rooms = rooms;
  lv.spawn = rooms[0].center;
  const glm::ivec2 sc = rooms[0].cell;
  for (int dz = -3; dz <= 3; ++dz)
    for (int dx = -3; dx <= 3; ++dx) lv.set_flag(sc.x + dx, sc.y + dz, LevelData::CF_NOSPAWN);
  lv.build_nav();
}

}  // namespace world
