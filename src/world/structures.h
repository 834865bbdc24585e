// Structures: the stamper that writes small block buildings and monuments into a level, in local
// coordinates around an origin on the ground, with an optional exchange of the local x and z axes.
// The level generator's placement passes make one per pass, hand it the level and the generator's
// own Rng (so the few draws a structure makes fall into the level's one sequence), then commit the
// lights and model entries it gathered after each build.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/color.h"
#include "world/level_data.h"
#include "world/level_records.h"
#include "world/theme.h"

namespace engine {
class Rng;
}

namespace world {

// A model a structure asks for: its type, its local column and its height above the origin.
struct PendingModel {
  std::string type;
  glm::ivec2 lpos{0, 0};
  std::optional<int> ly;  // absent: standing on the ground (0)
  bool operator==(const PendingModel&) const = default;
};

// The cells a kind covers: a (2w+1) by (2d+1) area around the origin, and which of them close.
struct Footprint {
  int w = 1, d = 1;
  bool all = true;               // every cell of the area closes
  std::vector<glm::ivec2> cells;  // otherwise only these (local cells)
};

class Structures {
 public:
  // The fifteen kinds, in the order the theme tables know them.
  static constexpr std::string_view KINDS[15] = {"house",  "well",    "windmill", "witch_hut", "mine_frame",
                                                 "obelisk", "pillars", "crystal",  "statue",    "tent_camp",
                                                 "farm",    "arch",    "tower",    "pyramid",   "ship"};

  Structures(LevelData& lv, engine::Rng& rng) : lv(lv), rng(rng) {}

  LevelData& lv;
  engine::Rng& rng;
  int ox = 0, oy = 0, oz = 0;
  int rot = 0;
  std::vector<LightRec> lights;
  std::vector<PendingModel> models;

  void begin(int x, int y, int z, int r);
  glm::ivec2 wpos(int lx, int lz) const { return rot == 1 ? glm::ivec2(ox + lz, oz + lx) : glm::ivec2(ox + lx, oz + lz); }
  void b(int lx, int ly, int lz, int block);
  void box(int x0, int y0, int z0, int x1, int y1, int z1, int block);
  void light_at(int lx, double ly, int lz, engine::Color color, float energy = 1.4f, float range = 8.0f,
                std::string_view kind = "lantern");

  static Footprint footprint(std::string_view type);
  static std::vector<glm::ivec2> blocking_cells(std::string_view type);
  static std::vector<glm::ivec2> area_cells(std::string_view type);

  // Stamps the kind at the current origin and orientation; an unknown kind stamps nothing.
  void build(std::string_view type, const Theme& th);

 private:
  void _house(const Theme& th);
  void _well();
  void _windmill();
  void _witch_hut();
  void _mine_frame();
  void _obelisk();
  void _pillars(const Theme& th);
  void _crystal();
  void _statue(const Theme& th);
  void _tent_camp();
  void _farm();
  void _arch(const Theme& th);
  void _tower(const Theme& th);
  void _pyramid();
  void _ship();
};

}  // namespace world
