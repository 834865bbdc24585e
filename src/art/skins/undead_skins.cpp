// Painters of the humanoid body: zombies (plain, armoured, desert), the tidewight, the skeleton
// and the robed necromancer and tomblord.
#include "art/skins/skin_brush.h"
#include "art/skins/skin_painters.h"

namespace art::painters {

using engine::Color;

// Paints the undead humanoids in layers: a Brush opens on a named layout, whole parts get a
// grained base colour, and faces, bands and patterns then go over them. Later calls cover earlier
// ones, so the order of calls within a painter is part of the look. In the letter grids the row
// index is the texel row of the face, and empty strings push a drawing further down. The painters
// share no state, and each hands its finished image to the caller.
engine::Image zombie(bool desert, bool armoured) {
  Brush b("zombie");
  const Color skin = hx(desert ? "#a8946a" : "#5d8f4a");
  const Color shirt = hx(desert ? "#8a6a4a" : "#2a9aa0");
  const Color pants = hx(desert ? "#5a4a3a" : "#3a3a8a");
  const Color dark = dk(skin, 0.45f), hair = lt(dark, 0.15f);

  b.fill("head", skin, 0.09, 2);
  b.face("head", "T", hair, 0.1, 1);
  b.band("head", 0, 1, hair, {"R", "F", "L", "B"}, 0.1, 3);
  b.pattern("head", "F", {"", "", "", ".kk..kk.", ".kp..pk.", "...nn...", "..mmmm..", "..m..m.."},
            {{'k', hx("#101010")}, {'p', hx(desert ? "#5a4020" : "#3a3a3a")}, {'n', dark}, {'m', dk(dark, 0.2f)}});
  b.fill("body", shirt, 0.08, 4);
  b.pattern("body", "F", {"", "", "", "", ".....s..", ".....ss.", "", "", "..s....."}, {{'s', skin}});
  b.band("body", 10, 11, dk(pants, 0.1f));
  for (auto a : {"arm_r", "arm_l"}) {
    b.fill(a, skin, 0.09, 5);
    b.band(a, 0, 2, shirt);
    b.face(a, "T", shirt);
  }
  for (auto l : {"leg_r", "leg_l"}) {
    b.fill(l, pants, 0.08, 6);
    b.band(l, 10, 11, hx("#3a3030"));
  }
  // Armour goes over the finished zombie, so the eyes, nose and mouth on rows 3 to 7 of the head
  // stay visible below the helmet.
  if (armoured) {
    const Color iron = hx("#b8b8c0"), iron_dark = hx("#7a7a84");
    b.face("head", "T", iron, 0.06, 1);
    b.band("head", 0, 2, iron);
    b.pattern("head", "F", {"", "", "dddddddd"}, {{'d', iron_dark}});
    b.band("body", 0, 8, iron);
    // The dark lines must follow the iron band, which would otherwise cover them.
    b.pattern("body", "F", {".d....d.", "..d..d..", "...dd...", "", "", "", "", "", "dddddddd"}, {{'d', iron_dark}});
    b.face("body", "T", iron);
    for (auto a : {"arm_r", "arm_l"}) {
      b.band(a, 0, 3, iron);
      b.face(a, "T", iron);
    }
  }
  // A member of a local object is not moved implicitly on return, so without std::move the whole
  // image would be copied.
  return std::move(b.img);
}

engine::Image tidewight() {
  Brush b("zombie");
  const Color skin = hx("#5aa596"), dark = hx("#2c5e56"), shirt = hx("#3cb4c8"), pants = hx("#284a64");
  const Color weed = hx("#2e7a3c"), weed2 = hx("#4a9a40");
  const Palette weeds = {{'w', weed}, {'v', weed2}};

  b.fill("head", skin, 0.1, 2);
  b.face("head", "T", lt(dark, 0.1f), 0.14, 1);
  b.band("head", 0, 1, lt(dark, 0.1f), {"R", "F", "L", "B"}, 0.14, 3);
  b.pattern("head", "F", {"", "", "", ".ll..ll.", ".ee..ee.", "...nn...", "..mmmm..", "..m..m.."},
            {{'l', dk(dark, 0.45f)}, {'e', em("#5ff4ff")}, {'n', dark}, {'m', dk(dark, 0.3f)}});
  // Seaweed hanging over the head.
  b.pattern("head", {"F", "R", "L", "B"}, {"vw.wv.w.", ".w..v.w.", ".v....w."}, weeds);

  b.fill("body", shirt, 0.1, 4);
  // The shirt torn away toward the hem.
  b.pattern("body", {"F", "B"},
            {"", "", "..s.....", ".....s..", ".s......", "", "sss.ssss", "ssssss.s", "s.ssssss", "ssssssss"},
            {{'s', skin}});
  // The side faces are four texels wide, hence the shorter rows. Row 9 is solid skin here and on
  // the front and back, so the tear ends evenly all round, just above the trousers.
  b.pattern("body", {"R", "L"}, {"", "", "", ".s..", "", "", "", "s.ss", "ssss", "ssss"}, {{'s', skin}});
  b.band("body", 10, 11, pants);
  // This strand comes after the torn shirt because both use column 0: rows 6 and 7 there are skin
  // until the weed covers them.
  b.pattern("body", "F", {"", "", "", "", "", "w", "v", "w"}, weeds);

  for (auto a : {"arm_r", "arm_l"}) {
    b.fill(a, skin, 0.1, 5);
    b.band(a, 0, 2, shirt);
    b.face(a, "T", shirt);
    b.pattern(a, {"R", "F", "L", "B"}, {"", "", "", "s..s", "", "", "", "", "", "", "", "dddd"},
              {{'s', shirt}, {'d', dark}});
  }
  // Weed hangs from the left arm only, and is painted after the loop because the arm's fill would
  // wipe it out.
  b.pattern("arm_l", "F", {"", "", "", "", ".w..", ".v..", ".w..", "..w."}, weeds);

  for (auto l : {"leg_r", "leg_l"}) {
    b.fill(l, pants, 0.09, 6);
    // The trousers end raggedly on row 8, with one bare texel in column 2; rows 9 and 10 are skin
    // and row 11 is dark, matching the sole painted below.
    b.pattern(l, {"R", "F", "L", "B"}, {"", "", "", "", "", "", "", "", "ppsp", "ssss", "ssss", "dddd"},
              {{'p', pants}, {'s', skin}, {'d', dark}});
    b.face(l, "D", dark);
  }
  return std::move(b.img);
}

engine::Image skeleton() {
  Brush b("skeleton");
  const Color bone = hx("#c8c8bc"), dark = hx("#6a6a64");
  b.fill("head", bone, 0.06, 2);
  b.pattern("head", "F", {"", "", "", ".kk..kk.", ".kk..kk.", "...kk...", "..tttt..", "..t.t.t."},
            {{'k', hx("#1a1a1a")}, {'t', dark}});
  b.fill("body", bone, 0.06, 3);
  // Dark rows 1, 3 and 5 part the ribs. Row 7 leaves columns 3 and 4 bone, so the spine shows
  // through there.
  b.pattern("body", {"F", "B"},
            {"", "gggggggg", "...bb...", "gggggggg", "...bb...", "gggggggg", "...bb...", "ggg..ggg", "...bb...",
             "...bb...", "..bbbb.."},
            {{'g', dk(dark, 0.3f)}, {'b', bone}});
  for (auto p : {"arm_r", "arm_l", "leg_r", "leg_l"}) b.fill(p, bone, 0.07, 4);
  return std::move(b.img);
}

engine::Image necro(bool king) {
  // These names must agree with the layouts KEY_ROWS gives for the two keys, or the texels land
  // where the model does not look for them.
  Brush b(king ? "tomblord_one" : "necromancer");
  const Color bone = hx(king ? "#b8c0a8" : "#c8c8bc");
  const Color robe = hx(king ? "#1e3a3a" : "#2a2838");
  const Color trim = hx(king ? "#e8c040" : "#40c060");
  const Color glow = em(king ? "#40ffd0" : "#60ff80");

  // The robe's side and front rectangles share texels with the left arm, and the crown's bottom
  // and left side share texels with the left leg. The overlays are painted first so that the
  // limbs painted after them keep their own colours: no trim on the arm, no gold or holes on the
  // leg.
  b.fill("robe", robe, 0.07, 6);
  b.clear("robe", "T");
  b.clear("robe", "D");
  // There are 22 rows, 0 to 21: a stripe down columns 3 and 4, closed by a full line of trim at
  // the top and the hem.
  std::vector<std::string> front(22, "...tt...");
  front[0] = front[21] = "tttttttt";
  b.pattern("robe", "F", front, {{'t', trim}});
  // Carries the hem round the other three sides; the front already has it from front[21].
  b.band("robe", 21, 21, trim, {"R", "L", "B"});

  b.fill("hood", dk(robe, 0.15f), 0.08, 7);
  b.clear("hood", "D");
  // Opens the front of the hood so that the face painted on the head shows through.
  b.window("hood", 1, 6, 2, 7);

  if (king) {
    b.fill("crown", hx("#e8c040"), 0.12, 8);
    b.pattern("crown", "F", {"y.y..y.y", "yyyyyyyy", "..r..u.."},
              {{'y', hx("#ffd850")}, {'r', em("#ff3040")}, {'u', em("#40a0ff")}});
    b.clear("crown", "T");
    b.clear("crown", "D");
  }

  b.fill("head", bone, 0.06, 2);
  b.pattern("head", "F", {"", "", "", ".ee..ee.", ".ee..ee.", "...kk...", "..tttt..", "..t.t.t."},
            {{'e', glow}, {'k', hx("#1a1a1a")}, {'t', hx("#6a6a64")}});
  b.fill("body", robe, 0.06, 3);
  for (auto a : {"arm_r", "arm_l"}) {
    b.fill(a, robe, 0.06, 4);
    b.band(a, 9, 11, bone);  // bony hands
  }
  for (auto l : {"leg_r", "leg_l"}) b.fill(l, dk(robe, 0.2f), 0.06, 5);
  return std::move(b.img);
}

}  // namespace art::painters
