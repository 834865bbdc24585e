// Shapes of the witches' cauldron and the heart of gloam.
#include "art/models/own_sets.h"
#include "art/models/part_rows.h"

namespace art::own_sets {

using rows::bone;
using rows::over;

// Brew surface lift in model pixels: the rim's top face and the brew's top would otherwise lie
// in the same plane at y = 27 and fight for depth, hiding the glowing brew under the rim.
static constexpr float BREW_LIFT = 0.1f;

ModelDef cauldron() {
  ModelDef d{128, 128, {}};
  auto& v = d.parts;
  v.push_back(bone("body", "", {0, 4, 0}, {-14, 4, -14}, {28, 22, 28}, {0, 0}));
  v.push_back(over("rim", "body", {-15, 24, -15}, {30, 3, 30}, {0, 50}));
  v.push_back(bone("foot_a", "", {-10, 4, -10}, {-14, 0, -14}, {6, 4, 6}, {0, 84}));
  v.push_back(bone("foot_b", "", {10, 4, -10}, {8, 0, -14}, {6, 4, 6}, {0, 84}));
  v.push_back(bone("foot_c", "", {-10, 4, 10}, {-14, 0, 8}, {6, 4, 6}, {0, 84}));
  v.push_back(bone("foot_d", "", {10, 4, 10}, {8, 0, 8}, {6, 4, 6}, {0, 84}));
  // The brew is the bone `head`; its pivot stays at the rim's top.
  v.push_back(bone("head", "body", {0, 27, 0}, {-12, 26 + BREW_LIFT, -12}, {24, 1, 24}, {0, 94}));
  return d;
}

ModelDef heart_of_gloam() {
  ModelDef d{128, 64, {}};
  auto& v = d.parts;
  v.push_back(bone("body", "", {0, 30, 0}, {-10, 20, -10}, {20, 20, 20}, {0, 0}));
  v.push_back(bone("head", "body", {0, 30, 10}, {-4, 26, 10}, {8, 8, 2}, {80, 0}));
  v.push_back(bone("shard_a", "", {-16, 34, 0}, {-19, 30, -3}, {6, 8, 6}, {0, 40}));
  v.push_back(bone("shard_b", "", {16, 34, 0}, {13, 30, -3}, {6, 8, 6}, {0, 40}));
  v.push_back(bone("shard_c", "", {0, 40, -16}, {-3, 36, -19}, {6, 8, 6}, {0, 40}));
  v.push_back(bone("shard_d", "", {0, 26, 16}, {-3, 22, 13}, {6, 8, 6}, {0, 40}));
  return d;
}

}  // namespace art::own_sets
