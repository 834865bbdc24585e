// Shapes of the small creatures and animals: boomling, spiders, slime, gaunter, wolf, llama,
// wispling. Rows follow the skeleton order; the mesh and the painters rely on it.
#include <string>

#include "art/models/own_sets.h"
#include "art/models/part_rows.h"

namespace art::own_sets {

using rows::bone;
using rows::over;

// Builds each creature as a ModelDef: the sheet size, then a list of boxes. A bone row gives a
// name, a parent, a pivot, the box's lowest corner, its size and its place on the sheet; an over
// row has no pivot and moves with the bone it names. Pivots and corners are measured from the
// model's origin, not from the parent, with the floor at y = 0 and the face toward +z. Parents are
// pushed before their children.
ModelDef boomling() {
  ModelDef d{64, 32, {}};
  auto& v = d.parts;
  v.push_back(bone("body", "", {0, 6, 0}, {-4, 6, -2}, {8, 12, 4}, {16, 16}));
  v.push_back(bone("head", "body", {0, 18, 0}, {-4, 18, -4}, {8, 8, 8}, {0, 0}));
  // The legs have no parent, so leaning the body leaves the feet where they stand.
  v.push_back(bone("leg_fr", "", {-2, 6, 2}, {-4, 0, 2}, {4, 6, 4}, {0, 16}));
  v.push_back(bone("leg_fl", "", {2, 6, 2}, {0, 0, 2}, {4, 6, 4}, {0, 16}));
  v.push_back(bone("leg_br", "", {-2, 6, -2}, {-4, 0, -6}, {4, 6, 4}, {0, 16}));
  v.push_back(bone("leg_bl", "", {2, 6, -2}, {0, 0, -6}, {4, 6, 4}, {0, 16}));
  return d;
}

ModelDef spider() {
  ModelDef d{64, 32, {}};
  auto& v = d.parts;
  v.push_back(bone("body", "", {0, 9, 0}, {-3, 6, -3}, {6, 6, 6}, {0, 0}));
  v.push_back(bone("head", "body", {0, 9, 3}, {-4, 5, 3}, {8, 8, 8}, {32, 4}));
  v.push_back(bone("abdomen", "body", {0, 9, -3}, {-5, 5, -15}, {10, 8, 12}, {0, 12}));
  // Front to back, 1.4 apart. Each leg is 2 deep, so neighbours overlap by 0.6 until a pose
  // spreads them.
  const float zs[4] = {2.0f, 0.6f, -0.8f, -2.2f};
  for (int i = 0; i < 4; ++i) {
    const float z = zs[i];
    const std::string digit = std::to_string(i);
    // The pivot is at the inner end (x from -19 to -3), so the leg swings from the body's side.
    v.push_back(bone("leg_r" + digit, "body", {-3, 8, z}, {-19, 7, z - 1}, {16, 2, 2}, {18, 0}));
    v.push_back(bone("leg_l" + digit, "body", {3, 8, z}, {3, 7, z - 1}, {16, 2, 2}, {18, 0}, true));
  }
  return d;
}

ModelDef slime() {
  ModelDef d{64, 32, {}};
  // With the pivot on the floor, scaling this bone squashes or stretches the slime without lifting
  // its base.
  d.parts.push_back(bone("body", "", {0, 0, 0}, {-4, 0, -4}, {8, 8, 8}, {0, 0}));
  // One unit inside the body on every side: 1 to 7 in height within 0 to 8.
  d.parts.push_back(over("core", "body", {-3, 1, -3}, {6, 6, 6}, {0, 16}));
  return d;
}

ModelDef gaunter() {
  ModelDef d{64, 32, {}};
  auto& v = d.parts;
  v.push_back(bone("body", "", {0, 26, 0}, {-4, 26, -2}, {8, 12, 4}, {32, 16}));
  v.push_back(bone("head", "body", {0, 38, 0}, {-4, 38, -4}, {8, 8, 8}, {0, 0}));
  // Arms and legs share one strip at (56, 0); the legs use its top 26 rows.
  v.push_back(bone("arm_r", "body", {-5, 36, 0}, {-6, 6, -1}, {2, 30, 2}, {56, 0}));
  v.push_back(bone("arm_l", "body", {5, 36, 0}, {4, 6, -1}, {2, 30, 2}, {56, 0}, true));
  v.push_back(bone("leg_r", "", {-2, 26, 0}, {-3, 0, -1}, {2, 26, 2}, {56, 0}));
  v.push_back(bone("leg_l", "", {2, 26, 0}, {1, 0, -1}, {2, 26, 2}, {56, 0}, true));
  return d;
}

ModelDef wolf() {
  ModelDef d{64, 32, {}};
  auto& v = d.parts;
  v.push_back(bone("body", "", {0, 8, 0}, {-3, 5, -6}, {6, 6, 9}, {18, 14}));
  // Wider than the body by 1 on each side and by 0.5 above and below, so no faces coincide where
  // the two overlap.
  v.push_back(over("mane", "body", {-4, 4.5f, 1}, {8, 7, 6}, {21, 0}));
  v.push_back(bone("head", "body", {0, 9, 6}, {-3, 6.5f, 6}, {6, 6, 4}, {0, 0}));
  v.push_back(over("snout", "head", {-1.5f, 6.5f, 10}, {3, 3, 3}, {0, 10}));
  v.push_back(over("ear_r", "head", {-3, 12.5f, 7.5f}, {2, 2, 1}, {16, 14}));
  v.push_back(over("ear_l", "head", {1, 12.5f, 7.5f}, {2, 2, 1}, {16, 14}));
  v.push_back(bone("leg_fr", "", {-2, 6, 4}, {-3, 0, 3}, {2, 6, 2}, {0, 18}));
  v.push_back(bone("leg_fl", "", {2, 6, 4}, {1, 0, 3}, {2, 6, 2}, {0, 18}));
  v.push_back(bone("leg_br", "", {-2, 6, -4}, {-3, 0, -5}, {2, 6, 2}, {0, 18}));
  v.push_back(bone("leg_bl", "", {2, 6, -4}, {1, 0, -5}, {2, 6, 2}, {0, 18}));
  // The box spans y from 2 to 10 and the pivot is at 10, so the tail hangs from its top.
  v.push_back(bone("tail", "body", {0, 10, -6}, {-1, 2, -7}, {2, 8, 2}, {9, 18}));
  return d;
}

ModelDef llama() {
  ModelDef d{128, 64, {}};
  auto& v = d.parts;
  v.push_back(bone("body", "", {0, 14, 0}, {-6, 12, -9}, {12, 10, 18}, {29, 0}));
  // Neck and head are one box, 14 high, turning about a pivot at its foot.
  v.push_back(bone("head", "body", {0, 20, 8}, {-4, 20, 6}, {8, 14, 6}, {0, 14}));
  v.push_back(over("snout", "head", {-2, 30, 12}, {4, 4, 6}, {0, 0}));
  v.push_back(over("ear_r", "head", {-4, 34, 9}, {3, 3, 2}, {17, 0}));
  v.push_back(over("ear_l", "head", {1, 34, 9}, {3, 3, 2}, {17, 0}));
  v.push_back(bone("leg_fr", "", {-3.5f, 12, 6}, {-5.5f, 0, 4}, {4, 12, 4}, {29, 29}));
  v.push_back(bone("leg_fl", "", {3.5f, 12, 6}, {1.5f, 0, 4}, {4, 12, 4}, {29, 29}));
  v.push_back(bone("leg_br", "", {-3.5f, 12, -6}, {-5.5f, 0, -8}, {4, 12, 4}, {29, 29}));
  v.push_back(bone("leg_bl", "", {3.5f, 12, -6}, {1.5f, 0, -8}, {4, 12, 4}, {29, 29}));
  return d;
}

ModelDef wispling() {
  ModelDef d{64, 64, {}};
  auto& v = d.parts;
  v.push_back(bone("body", "", {0, 12, 0}, {-4, 12, -2}, {8, 12, 4}, {16, 16}));
  v.push_back(bone("head", "body", {0, 24, 0}, {-4, 24, -4}, {8, 8, 8}, {0, 0}));
  v.push_back(bone("arm_r", "body", {-6, 22, 0}, {-8, 12, -2}, {4, 12, 4}, {40, 16}));
  v.push_back(bone("arm_l", "body", {6, 22, 0}, {4, 12, -2}, {4, 12, 4}, {40, 16}, true));
  // The hinge is the inner edge, x = -1, halfway through the wing's thickness, so flapping keeps
  // that edge at the back.
  v.push_back(bone("wing_r", "body", {-1, 22, -2}, {-17, 12, -2.5f}, {16, 12, 1}, {0, 32}));
  v.push_back(bone("wing_l", "body", {1, 22, -2}, {1, 12, -2.5f}, {16, 12, 1}, {0, 32}, true));
  return d;
}

}  // namespace art::own_sets
