// The plain records a generated level carries: rooms, lights, decoration models, sprites and the
// camp's props. Made by the level generators, read by the play session, the level view, the
// directors, the map screen and the autopilot.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/color.h"

namespace world {

// One room of a level; its id is its index in the level's room list (0 is the start room).
struct Room {
  int id = 0;
  glm::ivec2 mc{0, 0};         // macro grid cell (column, row); (0, 0) in the camp and the arena
  glm::vec2 c{0.0f, 0.0f};     // centre (x, z) in columns
  float rx = 0.0f, rz = 0.0f;  // ellipse radii along x and z
  int h = 8;                   // floor height
  std::string kind;            // "start", "normal", "final", "secret", "camp", "arena"
  std::vector<int> links;      // rooms joined by a corridor, in linking order
  std::vector<glm::ivec2> doorways;  // corridor columns touching the room
  std::vector<glm::vec3> spots;      // centres of the room's walkable columns at floor height
  bool arena = false;                // true only on a mission's battle rooms
  glm::ivec2 cell{0, 0};             // reference column
  glm::vec3 center{0.0f};            // centre of cell at its floor height
  bool operator==(const Room&) const = default;
};

// A point light placed by a generator or structure.
struct LightRec {
  glm::vec3 pos{0.0f};
  engine::Color color;
  float energy = 1.0f;
  float range = 5.0f;
  std::string kind;  // "torch", "lantern", "fungus", "campfire", "lava", "forge"
  bool operator==(const LightRec&) const = default;
};

// A small fixed model (posts, rails, banners, anvil...).
struct ModelRec {
  std::string type;
  glm::vec3 pos{0.0f};        // column centre (a banner at z + 0.2); y is the layer it stands on
  std::optional<float> rot;   // turn about the vertical axis, radians; only the arena's banners
  bool operator==(const ModelRec&) const = default;
};

// A billboard plant or decoration.
struct SpriteRec {
  glm::vec3 pos{0.0f};  // foot of the sprite
  std::string tile;     // atlas tile name
  float s = 1.0f;       // scale
  float rot = 0.785f;   // turn about the vertical axis, radians; a record without one stands at 45°
  bool glow = false;
  std::optional<engine::Color> gcol;
  bool flat = false;    // lies flat on the surface (lily pads)
  bool operator==(const SpriteRec&) const = default;
};

// A character or fixture of the camp; the play session numbers them 1, 2, 3... in list order.
struct CampProp {
  std::string type;  // "npc", "map_table", "campfire", "chest"
  glm::vec3 pos{0.0f};
  std::string npc;    // "npc" only: "blacksmith", "trader", "llama", "villager", "villager2", "wolf_pet"
  std::string chest;  // "chest" only: "camp"
  bool operator==(const CampProp&) const = default;
};

}  // namespace world
