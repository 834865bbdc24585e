// LevelGen: turns a mission record and a seed into a finished LevelData, the same on every device.
// The play session's build makes a fresh LevelGen for every level (generate for missions and
// underground floors; the camp and the arena have generators of their own); the title backdrop
// and the developer tools call it too. Every random choice is one draw of `rng`, made in a fixed
// order; `noise` and `noise2` are seeded from the level seed. Nothing else varies.
//
// Files: level_gen.cpp (attempts, allocation, finish), level_gen_layout.cpp (macro walk, rooms,
// carving, reach, pools), level_gen_terrain.cpp (heights, capping, voxel fill).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/noise.h"
#include "engine/rng.h"
#include "world/level_data.h"
#include "world/theme.h"

namespace core::data {
struct Mission;
}

namespace world {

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

  // How the last generate ended: the attempt index that succeeded (0..ATTEMPTS-1), ATTEMPTS for
  // the flat attempt, ATTEMPTS + 1 for the guaranteed simple layout.
  int last_attempt = -1;
  // Random walks the macro layout tries before an attempt fails (tests lower it to force failures).
  int walk_tries = 300;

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

  int idx(int x, int z) const { return x + z * W; }
  bool in_bounds(int x, int z) const { return x >= 0 && x < W && z >= 0 && z < D; }

  // --- frame ---
  bool _try(const MissionShape& mission, int seed, bool flat = false);
  void _alloc(int width, int depth);
  void _seed(int seed, int noise2_offset);
  void _finish();
  void _simple_layout(const MissionShape& mission, int seed);

  // --- layout ---
  std::vector<glm::ivec2> _macro_walk(int cols, int rows, int n);
  Room _make_room(glm::ivec2 mc, std::string_view kind, int h, int id);
  void _link(int a, int b);
  void _carve_room(const Room& r);
  void _carve_corridor(int a, int b);
  std::vector<uint8_t> _bfs_reach(int start) const;
  glm::ivec2 _room_cell(const Room& r) const;
  bool _connected() const;
  void _place_pools();

  // --- terrain ---
  void _compute_terrain_heights();
  void _cap_occluders();
  bool _occludes(int x, int z, double top_y, int r) const;
  void _fill_voxels();
  bool _near_fluid(int x, int z, int r) const;
  int _surface_y(int x, int z) const;

  // --- decoration (filled by the decoration passes) ---
  void _decorate();

 private:
  bool _is_play(int i) const { return walk[i] == 1 || fluid_kind[i] != 0; }
};

}  // namespace world
