// Shapes of the big ones: iron golem, emberite golem, hollowguard.
#include "art/models/own_sets.h"
#include "art/models/part_rows.h"

namespace art::own_sets {

using rows::bone;
using rows::over;

// Builds three large shapes, each box given by hand in absolute model pixels. Legs hang from the
// root, so turning the body leaves them standing, while heads and arms follow the body. A parent
// is pushed before its children, as the mesh builder's bone lookup needs. Left and right limbs
// have texture areas of their own instead of a mirrored one.
ModelDef iron_golem() {
  ModelDef d{128, 128, {}};
  auto& v = d.parts;
  v.push_back(bone("body", "", {0, 16, 0}, {-9, 22, -5.5f}, {18, 12, 11}, {0, 40}));
  // Fills the gap between the leg tops at y 16 and the chest box at 22, and turns with the body.
  v.push_back(over("waist", "body", {-4.5f, 16, -3}, {9, 6, 6}, {0, 70}));
  v.push_back(bone("head", "body", {0, 33, -1}, {-4, 31, -5}, {8, 10, 8}, {0, 0}));
  // Its 8x6 unwrap fits the unused corner of the head's unwrap, right of T and D, which end at x
  // 24.
  v.push_back(over("nose", "head", {-1, 32, 3}, {2, 4, 2}, {24, 0}));
  v.push_back(bone("arm_r", "body", {-11, 32, 0}, {-13, 3, -3}, {4, 30, 6}, {60, 21}));
  v.push_back(bone("arm_l", "body", {11, 32, 0}, {9, 3, -3}, {4, 30, 6}, {60, 58}));
  v.push_back(bone("leg_r", "", {-4, 16, 0}, {-7, 0, -2.5f}, {6, 16, 5}, {37, 0}));
  v.push_back(bone("leg_l", "", {4, 16, 0}, {1, 0, -2.5f}, {6, 16, 5}, {60, 0}));
  return d;
}

ModelDef emberite_golem() {
  ModelDef d{128, 128, {}};
  auto& v = d.parts;
  // The unwrap is 2 * (26 + 16) = 84 wide and 16 + 18 = 34 high, which is why the head starts at u
  // 84 and the arms at v 34.
  v.push_back(bone("body", "", {0, 18, 0}, {-13, 20, -8}, {26, 18, 16}, {0, 0}));
  v.push_back(bone("head", "body", {0, 36, 2}, {-5, 34, 3}, {10, 8, 9}, {84, 0}));
  v.push_back(bone("arm_r", "body", {-15, 34, 0}, {-21, 4, -5}, {10, 32, 10}, {0, 34}));
  v.push_back(bone("arm_l", "body", {15, 34, 0}, {11, 4, -5}, {10, 32, 10}, {40, 34}));
  v.push_back(bone("leg_r", "", {-6, 20, 0}, {-11, 0, -5}, {10, 20, 10}, {0, 76}));
  v.push_back(bone("leg_l", "", {6, 20, 0}, {1, 0, -5}, {10, 20, 10}, {40, 76}));
  return d;
}

ModelDef hollowguard() {
  ModelDef d{128, 128, {}};
  auto& v = d.parts;
  v.push_back(bone("body", "", {0, 12, 0}, {-10, 12, -6}, {20, 20, 12}, {0, 0}));
  v.push_back(bone("head", "body", {0, 32, 0}, {-8, 32, -5.5f}, {16, 13, 11}, {64, 0}));
  // The pivot is on the head's top, 32 + 13 = 45. The middle and tip boxes are overlays on this
  // bone, so the bent horn turns as one piece.
  v.push_back(bone("horn_r", "head", {-5, 45, 0}, {-6, 45, -1}, {2, 3, 2}, {56, 52}));
  v.push_back(over("horn_r_mid", "horn_r", {-10, 47, -1}, {4, 2, 2}, {64, 52}));
  v.push_back(over("horn_r_tip", "horn_r", {-10, 49, -1}, {2, 3, 2}, {76, 52}));
  v.push_back(bone("horn_l", "head", {5, 45, 0}, {4, 45, -1}, {2, 3, 2}, {84, 52}));
  v.push_back(over("horn_l_mid", "horn_l", {6, 47, -1}, {4, 2, 2}, {92, 52}));
  v.push_back(over("horn_l_tip", "horn_l", {8, 49, -1}, {2, 3, 2}, {104, 52}));
  v.push_back(bone("arm_r", "body", {-13.5f, 30, 0}, {-17, 7, -3.5f}, {7, 24, 7}, {0, 32}));
  v.push_back(bone("arm_l", "body", {13.5f, 30, 0}, {10, 7, -3.5f}, {7, 24, 7}, {28, 32}));
  v.push_back(bone("leg_r", "", {-4.5f, 12, 0}, {-8, 0, -3.5f}, {7, 12, 7}, {56, 32}));
  v.push_back(bone("leg_l", "", {4.5f, 12, 0}, {1, 0, -3.5f}, {7, 12, 7}, {84, 32}));
  return d;
}

}  // namespace art::own_sets
