// LevelGen: turns a mission record and a seed into a finished LevelData, the same on every device.
// The play session's build makes a fresh LevelGen for every level (generate for missions and
// underground floors; the camp and the arena have generators of their own); the title backdrop
// and the developer tools call it too. Every random choice is one draw of `rng`, made in a fixed
// order; `noise` and `noise2` are seeded from the level seed. Nothing else varies.
//
// Given a worker pool, the steps whose columns do not depend on one another (the terrain heights
// and the voxel fill) run by bands of rows over it; every draw and every ordered step stays on
// the calling thread, so the level is the same to the bit with any number of workers, or none.
//
// Files: level_gen.cpp (attempts, allocation, finish), level_gen_layout.cpp (macro walk, rooms,
// carving, reach, pools), level_gen_terrain.cpp (heights, capping, voxel fill).
#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/noise.h"
#include "engine/rng.h"
#include "engine/worker_pool.h"
#include "world/level_data.h"
#include "world/theme.h"

namespace core::data {
struct Mission;
}

namespace world {

class Structures;

// What the generator reads of a mission record; defaults are those of a record without the keys.
struct MissionShape {
  std::string theme = "brinemere";
  int rooms = 7;
  int branches = 2;
  static MissionShape of(const core::data::Mission& m);
};

class LevelGen {
 public:
  static constexpr int MACRO = 24;
  static constexpr int MARGIN = 9;
  static constexpr int HEIGHT = 34;
  static constexpr double CAM_DIR_X = 0.7071, CAM_DIR_Z = 0.7071;  // from the scene toward the camera
  static constexpr int ATTEMPTS = 8;
  static constexpr int ATTEMPT_SEED_STEP = 7919;

  LevelData generate(const MissionShape& mission, int seed);
  LevelData generate(const core::data::Mission& mission, int seed);
  LevelData generate_camp(int seed);   // 76 x 34 x 76
  LevelData generate_arena(int seed);  // 64 x 34 x 64
  // The arena's theme: the camp's with its own stone, music and light.
  static Theme arena_theme();
  // How tall each structure kind stands above its origin, as the camera sees it.
  static int struct_height(std::string_view kind);

  // Print the "[gen]" lines about structures, backdrops and ships (the developer flag --genlog).
  bool genlog = false;
  // Whether the game's own arguments (those after "--") ask for --genlog.
  static bool genlog_in(const std::vector<std::string>& game_args);

  // How the last generate ended: the attempt index that succeeded (0..ATTEMPTS-1), ATTEMPTS for
  // the flat attempt, ATTEMPTS + 1 for the guaranteed simple layout.
  int last_attempt = -1;
  // Random walks the macro layout tries before an attempt fails (tests lower it to force failures).
  int walk_tries = 300;
  // The run's level-build pool (not owned); null builds on this thread alone.
  engine::WorkerPool* workers = nullptr;

  // --- state of one attempt (public so the tests and tools can look inside) ---
  LevelData lv;
  engine::Rng rng;
  engine::Noise noise{0, 0.11};
  engine::Noise noise2{0, 0.05};
  Theme th;
  int W = 0, D = 0;
  std::vector<uint8_t> walk;
  std::vector<float> hmap;
  std::vector<int32_t> region;
  std::vector<int32_t> dist;
  std::vector<int32_t> src;
  std::vector<uint8_t> occupied;
  std::vector<uint8_t> fluid_kind;
  std::vector<uint8_t> pre_walk;
  std::vector<Room> rooms;
  std::vector<glm::ivec2> corridors;
  // Trees the last attempt grew (kind and column), for the developer log and the tests.
  struct PlacedTree {
    std::string kind;
    int x = 0, z = 0;
  };
  std::vector<PlacedTree> placed_trees;

  // Occupancy of a column for decoration.
  static constexpr uint8_t FREE = 0, RESERVED = 1, TAKEN = 2;

  int idx(int x, int z) const { return x + z * W; }
  bool in_grid(int x, int z) const { return x >= 0 && x < W && z >= 0 && z < D; }
  // The placement area: the grid without its outermost ring.
  bool in_bounds(int x, int z) const { return x >= 1 && x < W - 1 && z >= 1 && z < D - 1; }

  // --- frame ---
  bool _try(const MissionShape& mission, int seed, bool flat = false);
  void _alloc(int width, int depth);
  void _seed(int seed, int noise2_offset, double noise_frequency = 0.11);
  void _finish();
  void _simple_layout(const MissionShape& mission, int seed);

  // --- layout ---
  std::vector<glm::ivec2> _macro_walk(int cols, int rows, int n);
  Room _make_room(glm::ivec2 mc, std::string_view kind, int h, int id);
  void _link(int a, int b);
  void _carve_room(const Room& r);
  void _carve_corridor(int a, int b);
  std::vector<uint8_t> _bfs_reach(int start) const;
  // Breadth-first over the four side neighbours inside the grid, always in the order +x, -x, +z,
  // -z (generated levels depend on it). `enter(cur, next)` records a neighbour and says whether it
  // joins the queue; the walk ends when `done(cur)` holds for a column taken from the queue.
  template <class Enter, class Done>
  void _flood(std::deque<int>& queue, Enter enter, Done done) const {
    static constexpr int SIDES[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!queue.empty()) {
      const int cur = queue.front();
      queue.pop_front();
      if (done(cur)) return;
      const int x = cur % W, z = cur / W;
      for (const auto& s : SIDES) {
        const int nx = x + s[0], nz = z + s[1];
        if (!in_grid(nx, nz)) continue;
        const int ni = idx(nx, nz);
        if (enter(cur, ni)) queue.push_back(ni);
      }
    }
  }
  template <class Enter>
  void _flood(std::deque<int>& queue, Enter enter) const {
    _flood(queue, enter, [](int) { return false; });
  }
  glm::ivec2 _room_cell(const Room& r) const;
  bool _connected() const;
  void _place_pools();

  // --- terrain ---
  // rows(z0, z1) for bands of BAND_ROWS rows that cover the grid, spread over `workers`. Each
  // call may write only the columns of its own rows.
  static constexpr int BAND_ROWS = 4;
  template <class Rows>
  void _by_bands(Rows&& rows) const {
    engine::WorkerPool::for_each_on(workers, (D + BAND_ROWS - 1) / BAND_ROWS, [&](int band) {
      const int z0 = band * BAND_ROWS;
      rows(z0, std::min(z0 + BAND_ROWS, D));
    });
  }
  void _compute_terrain_heights();
  void _cap_occluders();
  bool _occludes(int x, int z, double top_y, double r) const;
  void _fill_voxels();
  bool _near_fluid(int x, int z, int r) const;
  int _surface_y(int x, int z) const;

  // --- decoration (level_gen_decor.cpp, _vegetation, _structures, _dressing) ---
  bool _decorate();  // false when a path room stays cut off: the attempt fails
  bool _flat_free(int x, int z, int rid) const;
  bool _edge_cell(int x, int z) const;
  bool _in_battle_core(const Room& r, int x, int z) const;
  glm::ivec2 _rim(const Room& r, double angle, double inset) const;
  void _take(int x, int z);     // not walkable and taken
  void _reserve(int x, int z);  // free -> reserved
  void _clear_decor(int x, int z);
  void _clear_battle_cores();
  bool _repair_connectivity();
  std::vector<int> _pre_path(int a, int b) const;
  double _facing(int i) const;  // unit vector from the column's src to it, dotted with CAM_DIR
  void _set_if_air(int x, int y, int z, int b);
  bool _whole(int x, int z) const;

  void _place_trees();
  void _tree(std::string_view kind, int x, int y, int z);
  void _leaf_blob(int cx, int cy, int cz, int rx, int ry, int block, double holes = 0.15);
  void _place_edge_bushes();
  bool _rock_cell_ok(int x, int z) const;
  void _place_rocks();
  void _place_ruins();

  const std::string& _pick_weighted(const std::vector<WeightedKind>& list);
  void _struct_commit(const Structures& st);
  void _place_structures();
  void _place_backdrop();
  void _place_rails();
  void _place_camps();
  void _place_fences();
  void _fence_rail(glm::ivec2 a, glm::ivec2 b);
  void _place_banners();
  void _place_props();
  void _place_lights();
  bool _put_light(std::string_view lt, int x, int z, int rid);
  void _place_sprites();

  // --- camp and arena (level_gen_camp.cpp) ---
  void _block_walk(int x, int z);
  void _tent(int x, int y, int z, int main, int trim);

 private:
  bool _is_play(int i) const { return walk[i] == 1 || fluid_kind[i] != 0; }
};

}  // namespace world
