// The two shared part sets: the humanoid (hero, undead) and the grimkin (raiders, villagers).
#include "art/models/model_defs.h"
#include "art/models/part_rows.h"

namespace art {

using rows::bone;
using rows::over;

// Assembles the part lists that several kinds share, with switches for limb width and extra
// layers. Bones are pushed first and overlays after them, so the switches never change the bone
// order. The left and right limbs of the humanoid have separate texture areas, while the grimkin
// reuses one area and mirrors it.
std::vector<ModelPart> ModelDefs::humanoid_parts(int arm_w, bool overlays, bool slim_legs) {
  const float aw = float(arm_w);
  const float lw = slim_legs ? 2.0f : 4.0f;
  std::vector<ModelPart> v;
  v.push_back(bone("body", "", {0, 12, 0}, {-4, 12, -2}, {8, 12, 4}, {16, 16}));
  v.push_back(bone("head", "body", {0, 24, 0}, {-4, 24, -4}, {8, 8, 8}, {0, 0}));
  // The arm's inner side stays on the body's edge at x -4 for any width. Width 4 gives x -8 to -4
  // with the pivot at -6; width 2 gives -6 to -4 with the pivot at -5.
  v.push_back(bone("arm_r", "body", {-4 - aw / 2, 22, 0}, {-4 - aw, 12, -aw / 2}, {aw, 12, aw}, {40, 16}));
  v.push_back(bone("arm_l", "body", {4 + aw / 2, 22, 0}, {4, 12, -aw / 2}, {aw, 12, aw}, {32, 48}));
  v.push_back(bone("leg_r", "", {-2, 12, 0}, {-2 - lw / 2, 0, -lw / 2}, {lw, 12, lw}, {0, 16}));
  v.push_back(bone("leg_l", "", {2, 12, 0}, {2 - lw / 2, 0, -lw / 2}, {lw, 12, lw}, {16, 48}));
  if (overlays) {
    // Copies, because push_back may reallocate v and leave references dangling. The indices depend
    // on the push order above.
    const ModelPart arm_r = v[2], arm_l = v[3];
    v.push_back(over("hat", "head", {-4, 24, -4}, {8, 8, 8}, {32, 0}, 0.55f));
    v.push_back(over("jacket", "body", {-4, 12, -2}, {8, 12, 4}, {16, 32}, 0.3f));
    v.push_back(over("sleeve_r", "arm_r", arm_r.o, arm_r.s, {40, 32}, 0.3f));
    v.push_back(over("sleeve_l", "arm_l", arm_l.o, arm_l.s, {48, 48}, 0.3f));
    // The trousers keep leg width 4 even over slim legs.
    v.push_back(over("pants_r", "leg_r", {-4, 0, -2}, {4, 12, 4}, {0, 32}, 0.25f));
    // Grown by 0.25 against the jacket's 0.3, so the two layers do not share a plane where they
    // overlap around y 12.
    v.push_back(over("pants_l", "leg_l", {0, 0, -2}, {4, 12, 4}, {0, 48}, 0.25f));
  }
  return v;
}

std::vector<ModelPart> ModelDefs::grimkin_parts(bool robe, bool hat) {
  std::vector<ModelPart> v;
  v.push_back(bone("body", "", {0, 12, 0}, {-4, 12, -3}, {8, 12, 6}, {16, 20}));
  v.push_back(bone("head", "body", {0, 24, 0}, {-4, 24, -4}, {8, 10, 8}, {0, 0}));
  v.push_back(over("nose", "head", {-1, 23, 4}, {2, 4, 2}, {24, 0}));
  v.push_back(bone("arm_r", "body", {-6, 22, 0}, {-8, 12, -2}, {4, 12, 4}, {44, 22}));
  // Shares the right arm's texture area; the mirror flag swaps the side faces and flips the
  // pictures.
  v.push_back(bone("arm_l", "body", {6, 22, 0}, {4, 12, -2}, {4, 12, 4}, {44, 22}, true));
  v.push_back(bone("leg_r", "", {-2, 12, 0}, {-4, 0, -2}, {4, 12, 4}, {0, 22}));
  v.push_back(bone("leg_l", "", {2, 12, 0}, {0, 0, -2}, {4, 12, 4}, {0, 22}, true));
  // Reaches from y 3 to 24 and rides on the body, so the legs swing beneath it.
  if (robe) v.push_back(over("robe", "body", {-4, 3, -3}, {8, 21, 6}, {0, 38}, 0.45f));
  if (hat) {
    // The brim surrounds the head's top pixel row, 33 to 34. The boxes above it stack at 34, 38
    // and 42, with the upper two shifted toward the front.
    v.push_back(over("hat_brim", "head", {-6, 33, -6}, {12, 1, 12}, {0, 66}));
    v.push_back(over("hat_mid", "head", {-3.5f, 34, -3.5f}, {7, 4, 7}, {0, 80}));
    v.push_back(over("hat_top", "head", {-2, 38, -1}, {4, 4, 4}, {28, 80}));
    v.push_back(over("hat_tip", "head", {-1, 42, 1}, {2, 2, 2}, {44, 80}));
  }
  return v;
}

}  // namespace art
