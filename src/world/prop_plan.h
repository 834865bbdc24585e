// Prop planning: the interactive props every device places when a level is built (camp
// characters, map table, campfire and gift chest; in missions the goal props, secret walls,
// chests, the supply chest and breakables). A function of the level, the mission, the seed and
// the gift flag alone: its own generator (level seed ^ PROP_SEED_MIX), a fixed draw order and no
// unordered iteration, so every device and tools/levelhash plan the same props under the same ids.
// Blocks the cells of what it places on the level through the shared CellBlocks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "world/cell_blocks.h"
#include "world/level_data.h"

namespace engine {
class Rng;
}
namespace core::data {
struct Mission;
}

namespace world {

struct PlannedProp {
  int id = 0;
  std::string type, sub;
  glm::vec3 pos{0.0f};
  std::vector<glm::ivec2> cells;  // secret walls: the doorway cells
  int room = -1;                  // secret walls: the room they hide
  bool passable = false;          // blocking its cell would have split the floor around it
  bool held = false;              // it holds its cell blocked now
  bool opened = false;            // the camp chest when no gift is waiting
};

struct PropPlanInput {
  std::string kind;                              // "camp", "mission", "arena"
  const core::data::Mission* mission = nullptr;  // missions: goal and goal_n
  int64_t seed = 0;
  bool gift_ready = false;
  bool genlog = false;
};

inline constexpr int64_t PROP_SEED_MIX = 12648430;
inline constexpr float BREAKABLE_CENTRE_GAP = 2.5f;  // from the room centre
inline constexpr float BREAKABLE_PROP_GAP = 1.6f;    // from every earlier prop
inline constexpr float SPOT_GAP = 2.5f;              // a larger prop from the centre and other props

// Whether a prop of this type holds its cell blocked.
bool prop_blocks_cell(const std::string& type);

// Blocks or frees the cell under a prop: unsafe blocks leave the prop passable, a passable prop
// frees nothing, and a prop never takes or drops its hold twice.
void prop_block(LevelData& lv, CellBlocks& blocks, PlannedProp& pr, bool block);

std::vector<PlannedProp> plan_props(LevelData& lv, CellBlocks& blocks, const PropPlanInput& in);

// A spot for a larger prop in room r, away from the centre and from `placed`.
glm::vec3 free_spot(const LevelData& lv, const Room& r, engine::Rng& prng, const std::vector<PlannedProp>& placed);

// FNV-1a over type, sub, id, position bits, cells, room and passable of each prop, in order; the
// camp chest's open state is left out (it follows the profile).
uint64_t props_hash(const std::vector<PlannedProp>& props);

}  // namespace world
