// Painters of the witches' cauldron and the heart of gloam.
#include <algorithm>

#include "art/skins/skin_brush.h"
#include "art/skins/skin_painters.h"

namespace art::painters {

using engine::Color;

engine::Image cauldron() {
  Brush b("cauldron");
  const Color iron = hx("#34343c");
  b.fill("body", iron, 0.1, 2);
  b.fill("rim", lt(iron, 0.1f), 0.08, 3);
  b.fill("foot_a", dk(iron, 0.2f), 0.08, 4);
  // The brew: a slab inside the rim whose surface glows.
  b.fill("head", hx("#60e040"), 0.15, 5);
  b.face("head", "T", em("#70ff40"), 0.18, 6);
  // The pot's face: two glowing eyes mirrored across the 28-texel front, a mouth, four teeth.
  const FaceRect f = b.rect("body", "F");
  for (int row = 6; row <= 10; ++row)
    for (int c = 5; c <= 9; ++c) {
      b.put(f.x + c, f.y + row, em("#a0ff40"));
      b.put(f.x + 27 - c, f.y + row, em("#a0ff40"));
    }
  for (int c = 8; c <= 19; ++c) {
    b.put(f.x + c, f.y + 15, hx("#101010"));
    if (c % 3 == 0) b.put(f.x + c, f.y + 16, hx("#e8e8e8"));
  }
  return std::move(b.img);
}

engine::Image heart() {
  Brush b("heart_of_gloam");
  b.fill("body", hx("#4a1a6a"), 0.15, 2);
  static constexpr const char* FACES[5] = {"F", "L", "R", "B", "T"};
  for (int k = 0; k < 60; ++k) {
    const FaceRect r = b.rect("body", FACES[k % 5]);
    const int x = r.x + std::min(int(Skins::_h(k, 1, 3) * r.w), r.w - 1);
    const int y = r.y + std::min(int(Skins::_h(k, 2, 3) * r.h), r.h - 1);
    b.put(x, y, em("#d080ff"));
  }
  b.fill("head", em("#40ff90"), 0.1, 4);  // the eye plate glows whole
  b.pattern("head", "F", {"", "", "...pp...", "...pp..."}, {{'p', hx("#0a1a0a")}});
  b.fill("shard_a", hx("#2a1040"), 0.2, 5);
  return std::move(b.img);
}

}  // namespace art::painters
