// LevelData: the in-memory level. A voxel grid of block ids, the per-column maps derived from it
// (floor, top, flags, fluid surface, room), the level's records and its navigation graph.
// Filled by the level generators; read every frame by the play session, entities, level view,
// map screen and autopilot. Every query answers outside the grid (air, NO_FLOOR, false, 0) and
// every write outside it is ignored, so callers never bounds-check.
//
// Indexing: voxel x + w*(z + d*y), column x + z*w; the column of a position is (floor x, floor z).
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/astar.h"
#include "engine/color.h"
#include "world/level_records.h"
#include "world/theme.h"

namespace engine {
class Rng;
}

namespace world {

class LevelData {
 public:
  static constexpr float NO_FLOOR = -100.0f;  // floor of a column without floor; fluid of a dry column
  // Largest floor difference a body crosses, inclusive; compared in float so that floors stored
  // as 32-bit values exactly STEP apart count as crossable.
  static constexpr float STEP = 0.6f;
  static bool within_step(float a, float b) { return std::fabs(a - b) <= STEP; }
  static constexpr uint8_t CF_WALK = 1;
  static constexpr uint8_t CF_WATER = 2;
  static constexpr uint8_t CF_LAVA = 4;
  static constexpr uint8_t CF_CORRIDOR = 8;
  static constexpr uint8_t CF_NOSPAWN = 16;
  // A move is cut into sub-steps of at most 0.3; this many at most (a longer move is shortened).
  static constexpr int MAX_MOVE_STEPS = 64;

  int w = 0, d = 0, h = 0;
  std::vector<uint8_t> vox;
  std::vector<float> floor_h;
  std::vector<float> top_h;
  std::vector<uint8_t> cflags;
  std::vector<float> fluid_y;
  std::vector<int32_t> room_of;  // room id; -1 corridor (and the camp), -2 uncovered
  engine::AStar astar;
  std::vector<Room> rooms;
  std::vector<LightRec> lights;
  std::vector<SpriteRec> sprites;
  std::vector<CampProp> props;
  std::vector<ModelRec> models;
  glm::vec3 spawn{0.0f};
  std::vector<glm::vec3> arena_spawns;
  Theme theme;
  engine::Color tint{1.0f, 1.0f, 1.0f};

  // --- Grid and voxels ---
  void setup(int width, int height, int depth);
  int vi(int x, int y, int z) const { return x + w * (z + d * y); }
  bool inside(int x, int y, int z) const { return x >= 0 && x < w && y >= 0 && y < h && z >= 0 && z < d; }
  int get_b(int x, int y, int z) const { return inside(x, y, z) ? vox[vi(x, y, z)] : 0; }
  void set_b(int x, int y, int z, int b) {
    if (inside(x, y, z)) vox[vi(x, y, z)] = static_cast<uint8_t>(b);
  }
  void fill_box(int x0, int y0, int z0, int x1, int y1, int z1, int b);
  float column_top(int x, int z) const;

  // --- Columns ---
  int ci(int x, int z) const { return x + z * w; }
  bool in_grid(int x, int z) const { return x >= 0 && x < w && z >= 0 && z < d; }
  bool walkable(int x, int z) const { return in_grid(x, z) && (cflags[ci(x, z)] & CF_WALK) != 0; }
  float floor_at(int x, int z) const { return in_grid(x, z) ? floor_h[ci(x, z)] : NO_FLOOR; }
  float floor_at_pos(glm::vec3 p) const { return floor_at(col(p.x), col(p.z)); }
  void set_flag(int x, int z, uint8_t f, bool on = true);
  bool has_flag(int x, int z, uint8_t f) const { return in_grid(x, z) && (cflags[ci(x, z)] & f) != 0; }
  // top_h, floor_h and CF_WALK from the voxels and the generator's masks (one value per column).
  void rebuild_walk(const std::vector<uint8_t>& walk_mask, const std::vector<float>& heights);
  void block_cell(int x, int z);  // not walkable, no floor; leaves the navigation graph alone

  // The column coordinate of a world coordinate: floor, with NaN and huge values sent far outside
  // any grid so that a wild position can never index an array.
  static int col(double v);

  // --- Bodies: vertical cylinders of radius r standing on their y ---
  bool _cell_ok(float x, float z, float cur_h) const;
  bool circle_ok(float x, float z, float r, float cur_h) const;
  glm::vec3 move(glm::vec3 pos, glm::vec3 mv, float r) const;
  glm::vec3 nearest_walkable(glm::vec3 p, int max_r = 8) const;
  glm::vec3 free_spot(glm::vec3 p, float r) const;

  // --- Navigation and line tests (level_nav.cpp) ---
  static constexpr int RING[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  void build_nav();
  std::vector<glm::vec2> find_path(glm::vec3 a, glm::vec3 b) const;
  bool walk_line(glm::vec3 a, glm::vec3 b) const;
  bool shot_line(glm::vec3 a, glm::vec3 b) const;
  bool blocks_shot(glm::vec3 p) const;
  std::vector<uint8_t> reach_from(glm::ivec2 start) const;
  bool safe_to_block(int x, int z) const;
  void set_blocked(int x, int z, bool block);
  glm::vec3 random_walkable_near(engine::Rng& rng, glm::vec3 c, float radius, int tries = 20) const;

  // Whether build_nav joins column (x, z) to (x + dx, z + dz) given the current walkability;
  // any of the eight offsets, answered the same from either end.
  bool nav_link_ok(int x, int z, int dx, int dz) const;

 private:
  bool _step_ok(int ax, int az, int bx, int bz) const;  // both walkable, floors within STEP
  bool _has_node(int x, int z) const { return in_grid(x, z) && astar.has_point(ci(x, z)); }
  void _sync_link(int x, int z, int dx, int dz);  // join or cut one edge to match nav_link_ok
  int _nearest_goal_in(const std::vector<uint8_t>& comp, int gx, int gz, float gf) const;
  std::vector<uint8_t> _component(int start_id) const;
};

}  // namespace world
