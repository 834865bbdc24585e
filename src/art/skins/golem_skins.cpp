// Painters of the big ones: the iron golem with its vines, the emberite golem with its glowing
// cracks, and the hollowguard with its spots and soul-lit chest.
#include <algorithm>

#include "art/skins/skin_brush.h"
#include "art/skins/skin_painters.h"

namespace art::painters {

using engine::Color;

namespace {

// A hashed position inside a face: origin plus the truncated hash times the extent, kept on
// the face's last texel should the hash reach 1.
int at(int origin, int extent, double h) { return origin + std::min(int(h * extent), extent - 1); }

bool inside(const FaceRect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

}  // namespace

engine::Image iron_golem() {
  Brush b("iron_golem");
  const Color iron = hx("#d8d2c6"), vine = hx("#4a8a2a"), brow = hx("#5a524a");
  for (std::string_view p : {"body", "waist", "head", "nose", "arm_r", "arm_l", "leg_r", "leg_l"})
    b.fill(p, iron, 0.08, 2 + int(p.size()));
  b.face("nose", "F", hx("#b89a7a"));
  b.pattern("head", "F", {"", "", "", "bbbbbbbb", ".eb..be."}, {{'b', brow}, {'e', em("#ff4030")}});
  // Vines hanging from the upper half of three fronts, cut at the bottom of the face.
  for (std::string_view p : {"body", "arm_r", "leg_l"}) {
    const FaceRect r = b.rect(p, "F");
    const int n = int(p.size());
    for (int k = 0; k < 6; ++k) {
      const int x = at(r.x, r.w, Skins::_h(k, 1, n));
      const int len = int(3 + Skins::_h(k, 2, 5) * 6);
      const int top = r.y + int(Skins::_h(k, 3, 7) * r.h * 0.5);
      for (int i = 0; i < len && top + i < r.y + r.h; ++i) b.put(x, top + i, vine);
    }
  }
  // A small flower on the chest.
  b.pattern("body", "F",
            {"", "", "", "", "", "........rr........", ".......ryyr.......", "........rr........",
             "........v........."},
            {{'r', hx("#e03030")}, {'y', hx("#ffe040")}, {'v', vine}});
  return std::move(b.img);
}

engine::Image emberite_golem() {
  Brush b("emberite_golem");
  const Color stone = hx("#4e4646"), crack = em("#ff3020");
  for (std::string_view p : {"body", "head", "arm_r", "arm_l", "leg_r", "leg_l"})
    b.fill(p, stone, 0.14, 3 + int(p.size()));
  // Cracks: short hashed walks; only their steps inside the face are painted.
  for (std::string_view p : {"body", "arm_r", "arm_l", "leg_r", "leg_l", "head"}) {
    const int n = int(p.size());
    for (auto f : {"F", "L", "R", "B", "T"}) {
      const FaceRect r = b.rect(p, f);
      const int count = 2 + (r.w * r.h) / 120;
      for (int k = 0; k < count; ++k) {
        int x = at(r.x, r.w, Skins::_h(k, 1, 1 + n));
        int y = at(r.y, r.h, Skins::_h(k, 2, n));
        for (int st = 0; st < 7; ++st) {
          if (inside(r, x, y)) b.put(x, y, crack);
          if (Skins::_h(k, st, 3) > 0.5) x += Skins::_h(k, st, 4) > 0.5 ? 1 : -1;
          else y += 1;
        }
      }
    }
  }
  // Two glowing eyes, centred on the ten-texel face.
  b.pattern("head", "F", {"", "", "", "..ee..ee..", "..ee..ee.."}, {{'e', em("#ff6040")}});
  return std::move(b.img);
}

engine::Image hollowguard() {
  Brush b("hollowguard");
  const Color base = hx("#14363e"), deep = hx("#0c232a"), spot = hx("#22606a"), rib = hx("#4a98a0");
  const Color soul = em("#3ee8f4"), soul_white = em("#c8ffff");
  for (std::string_view p : {"body", "head", "arm_r", "arm_l"}) b.fill(p, base, 0.16, 3 + int(p.size()));
  for (std::string_view p : {"leg_r", "leg_l"}) b.fill(p, deep, 0.14, 5 + int(p.size()));
  for (std::string_view p : {"horn_r", "horn_l", "horn_r_mid", "horn_l_mid", "horn_r_tip", "horn_l_tip"})
    b.fill(p, spot, 0.12, 7 + int(p.size()));

  // Spots, a few of them soul-lit.
  for (std::string_view p : {"body", "head", "arm_r", "arm_l", "leg_r", "leg_l"}) {
    const int n = int(p.size());
    for (auto f : {"F", "L", "R", "B", "T"}) {
      const FaceRect r = b.rect(p, f);
      const int count = (r.w * r.h) / 9;
      for (int k = 0; k < count; ++k) {
        const int x = at(r.x, r.w, Skins::_h(k, 1, 7 + n));
        const int y = at(r.y, r.h, Skins::_h(k, 2, 5 + n));
        const double v = Skins::_h(k, 3, n);
        b.put(x, y, v <= 0.12 ? soul : v <= 0.75 ? spot : deep);
        if (v > 0.4 && v <= 0.75 && x + 1 < r.x + r.w) b.put(x + 1, y, dk(spot, 0.15f));
      }
    }
  }

  const Palette chest = {{'r', rib}, {'s', soul}, {'w', soul_white}};
  b.pattern("body", "F",
            {"", "....rrrrrrrrrrrr....", "...rsssssrrsssssr...", "...rrrrrrrrrrrrrr...", "...rswsssrrssswsr...",
             "...rrrrrrrrrrrrrr...", "....rssssrrssssr....", "....rrrrrrrrrrrr....", ".....rsssrrsssr.....",
             ".....rrrrrrrrrr.....", ".........rr........."},
            chest);
  b.pattern("body", "T",
            {"", "", ".....s........s.....", "....sws......sws....", ".....s........s.....", "", "", "", "",
             ".......s....s......."},
            chest);
  b.pattern("body", "B",
            {"", "", "", "....s...............", "", "", "..............s.....", "", "", "",
             ".........s..........", "", "", "", "...s................", "", "................s..."},
            chest);
  b.pattern("head", "F",
            {"", "", "", "", "..s..........s..", ".sws........sws.", "..s..........s..", "", "jjjjjjjjjjjjjjjj",
             "j.j.j.j..j.j.j.j", "....jjjjjjjj...."},
            {{'s', soul}, {'w', soul_white}, {'j', dk(deep, 0.4f)}});

  // Horns with glowing tips.
  for (auto p : {"horn_r_mid", "horn_l_mid"}) b.band(p, 0, 0, lt(spot, 0.15f));
  for (auto p : {"horn_r_tip", "horn_l_tip"}) {
    b.face(p, "T", soul_white, 0.0, 1);
    b.band(p, 0, 1, soul, {"R", "F", "L", "B"}, 0.05, 3);
  }
  for (auto p : {"horn_r", "horn_l"}) b.band(p, 2, 2, dk(spot, 0.3f));

  // Dark forearms with claws.
  for (auto a : {"arm_r", "arm_l"}) {
    b.band(a, 19, 23, deep, {"R", "F", "L", "B"}, 0.1, 3);
    b.face(a, "D", dk(deep, 0.2f));
    std::vector<std::string> front(24);
    front[2] = ".s...s.";
    front[21] = front[22] = "c.c.c.c";
    front[23] = ".c...c.";
    b.pattern(a, "F", front, {{'s', soul}, {'c', dk(deep, 0.5f)}});
    b.pattern(a, "T", {"", "...s...", "", ".s.....", "", ".....s."}, {{'s', soul}});
  }
  return std::move(b.img);
}

}  // namespace art::painters
