// Painters of the grimkin body: the raiders and casters, the arena champion, the camp's
// villagers, smith and trader, and the witch.
#include "art/skins/skin_brush.h"
#include "art/skins/skin_painters.h"

namespace art::painters {

using engine::Color;

namespace {

// Humanoid skins are built in layers: a shared helper paints the common body, then the public
// painter adds what sets its character apart. grimkin and champion start from grimkin_base, while
// villager and witch start from villager_like, which also creates the Brush. grimkin and villager
// pick their colours from a static table by key. Details rely on overwriting the layers below, so
// the helpers must run first.
const Color GRIMKIN_SKIN = hx("#8a9092");
const Color VILLAGER_SKIN = hx("#c89070");

// Expects a Brush whose layout has head, nose, body, arm_r and leg_r; a part that is reported
// empty is skipped without an error. Callers may paint over anything set here.
void grimkin_base(Brush& b, Color skin, Color coat, Color coat2, Color pants, Color hair) {
  b.fill("head", skin, 0.05, 2);
  b.face("head", "T", hair, 0.08, 1);
  b.band("head", 0, 1, hair, {"R", "F", "L", "B"}, 0.08, 3);
  b.fill("nose", dk(skin, 0.1f), 0.04, 3);
  const Color brow = dk(hair, 0.3f);
  // Empty rows and dots leave the skin and hair below untouched, so only the brow, eye and lower
  // brow-coloured rows are drawn.
  b.pattern("head", "F", {"", "", "", ".bbbbbb.", ".wg..gw.", "", "", "", "..bbbb.."},
            {{'b', brow}, {'w', hx("#ffffff")}, {'g', hx("#2a8a3a")}});
  b.fill("body", coat, 0.07, 4);
  b.pattern("body", "F", {"", "...cc...", "...cc...", "...cc...", "...cc...", "...cc...", "", "", "", "cccccccc"},
            {{'c', coat2}});
  // The arms share one mirrored rectangle, and so do the legs.
  b.fill("arm_r", coat, 0.07, 5);
  // Rows 9 to 11 are inclusive; Brush::band turns them into the half-open range 9 to 12.
  b.band("arm_r", 9, 11, skin);
  b.face("arm_r", "D", skin);
  b.fill("leg_r", pants, 0.07, 6);
  b.band("leg_r", 10, 11, hx("#2a2420"));
}

// A golden crown, open at top and bottom, with two glowing gems.
void crown(Brush& b, Color gem2, double amount, int seed) {
  b.fill("crown", hx("#e8c040"), amount, seed);
  // The dots in the top row are not holes: they keep the grained gold from the fill, with the
  // lighter gold points beside them.
  b.pattern("crown", "F", {"y.y..y.y", "yyyyyyyy", "..r..u.."},
            {{'y', hx("#ffd850")}, {'r', em("#ff3040")}, {'u', gem2}});
  // Clearing must follow the fill, which paints all six faces including these two.
  b.clear("crown", "T");
  b.clear("crown", "D");
}

void grimkin_robe(Brush& b, Color robe, Color trim) {
  b.fill("robe", robe, 0.07, 9);
  b.clear("robe", "T");
  b.clear("robe", "D");
  // Rows 0 to 19 carry a two-texel centre stripe, and row 20 becomes a solid hem that the band
  // below continues round the other three sides.
  std::vector<std::string> front(21, "...tt...");
  front[20] = "tttttttt";
  b.pattern("robe", "F", front, {{'t', trim}});
  b.band("robe", 20, 20, trim, {"R", "L", "B"});
}

// The villagers' common body; the witch uses it without hair and with her own eye colours.
Brush villager_like(std::string_view layout, Color skin, Color robe, Color trim, bool hair_on, Color hair,
                    Color brow, Color iris) {
  Brush b(layout);
  b.fill("head", skin, 0.05, 2);
  // With hair_on false the hair argument is never read, so the witch can pass a default Color and
  // keep a bare scalp under her hat.
  if (hair_on) {
    b.face("head", "T", hair, 0.08, 1);
    b.band("head", 0, 1, hair, {"R", "F", "L", "B"}, 0.08, 3);
  }
  b.fill("nose", dk(skin, 0.12f), 0.04, 3);
  b.pattern("head", "F", {"", "", "", ".bbbbbb.", ".wg..gw."}, {{'b', brow}, {'w', hx("#ffffff")}, {'g', iris}});
  b.fill("body", robe, 0.07, 4);
  b.fill("arm_r", robe, 0.07, 5);
  b.band("arm_r", 9, 11, skin);
  b.fill("leg_r", dk(robe, 0.15f), 0.07, 6);
  b.fill("robe", robe, 0.07, 7);
  b.clear("robe", "T");
  b.clear("robe", "D");
  b.band("robe", 19, 20, trim);
  return b;
}

}  // namespace

engine::Image grimkin(std::string_view key) {
  struct Row {
    std::string_view key, coat, coat2, pants, hair;
    bool robe;
  };
  static const Row ROWS[] = {
      {"axeguard", "#2c2c36", "#4a4a5a", "#1e1e26", "#2a2a2a", false},
      {"boltman", "#6a5a48", "#3a3a3a", "#4a3a2a", "#3a3028", false},
      {"geomancer", "#3a3a46", "#c8a040", "#2a2a32", "#2a2a2a", false},
      {"hexcaller", "#1e1e26", "#e8c040", "", "#3a3a3a", true},
      {"enchanter", "#6a2a8a", "#e8c040", "", "#3a3a3a", true},
      {"arch_grimkin", "#4a2a6a", "#e8c040", "", "#3a3a3a", true},
  };
  // An unknown key keeps the first row. The Brush is then opened with row->key, not key, so layout
  // and colours still match.
  const Row* row = &ROWS[0];
  for (const auto& r : ROWS)
    if (r.key == key) row = &r;

  Brush b(row->key);
  const Color coat = hx(row->coat), coat2 = hx(row->coat2);
  // Robed rows take their leg colour from the coat, 20% darker, and their pants column is not
  // read.
  const Color pants = row->robe ? dk(coat, 0.2f) : hx(row->pants);
  grimkin_base(b, GRIMKIN_SKIN, coat, coat2, pants, hx(row->hair));
  // Drawn after the base, so the panel on rows 5 to 7 covers the lowest texels of the coat stripe,
  // which ends at row 5.
  if (row->key == "geomancer")
    b.pattern("body", "F", {"", "", "", "", "", "..aaaa..", "..acca..", "..aaaa.."},
              {{'a', hx("#c8a040")}, {'c', em("#40c0ff")}});
  if (row->robe) grimkin_robe(b, coat, coat2);
  if (row->key == "arch_grimkin") crown(b, em("#a040ff"), 0.1, 10);
  return std::move(b.img);
}

engine::Image champion() {
  Brush b("axeguard");
  const Color red = hx("#a82424"), red_dark = hx("#6a1414");
  const Color gold = hx("#e8b830"), gold_light = hx("#ffe070"), gold_dark = hx("#a07818");
  grimkin_base(b, GRIMKIN_SKIN, red, gold, hx("#3a1414"), hx("#2a2a2a"));

  // A golden helmet with a dark rim and a red crest.
  b.face("head", "T", gold, 0.08, 1);
  // Gold covers rows 0 to 2 first, then the next band darkens row 2 as the rim; swapping them
  // would lose the rim.
  b.band("head", 0, 2, gold);
  b.band("head", 2, 2, gold_dark, {"R", "F", "L", "B"}, 0.04, 3);
  b.pattern("head", "F", {"llllllll", "", "", ".bbbbbb.", ".wl..lw."},
            {{'l', gold_light}, {'b', hx("#2a2a2a")}, {'w', hx("#ffffff")}});
  b.pattern("head", "T", std::vector<std::string>(8, "...cc..."), {{'c', hx("#d02828")}});

  // The emblem, stripe, belt and buckle.
  b.pattern("body", "F",
            {"..gggg..", ".gllllg.", ".glrrlg.", ".glrrlg.", ".gllllg.", "..gggg..", "...gg...", "...gg...",
             "...gg...", "dddddddd", "...ll..."},
            {{'g', gold}, {'l', gold_light}, {'r', hx("#e03030")}, {'d', gold_dark}});
  b.pattern("body", "B", {"gggggggg", "", "", "", "", "", "", "", "", "dddddddd"}, {{'g', gold}, {'d', gold_dark}});
  b.band("body", 9, 9, gold_dark, {"R", "L"});

  // Shoulder plates and bracers.
  b.band("arm_r", 0, 2, gold);
  b.face("arm_r", "T", gold_light, 0.05, 1);
  b.band("arm_r", 2, 2, gold_dark);
  // Row 8 sits directly above the bare skin that grimkin_base leaves on rows 9 to 11.
  b.band("arm_r", 8, 8, gold);

  // This refill covers the legs and dark shoe rows from grimkin_base, so the bands and sole must
  // come after it.
  b.fill("leg_r", red_dark, 0.07, 6);
  b.band("leg_r", 5, 5, gold);
  b.band("leg_r", 9, 11, hx("#3a2418"));
  b.face("leg_r", "D", hx("#2a1810"));
  return std::move(b.img);
}

engine::Image villager(std::string_view key) {
  struct Row {
    std::string_view key, robe, trim, hair;
  };
  static const Row ROWS[] = {
      {"villager", "#6a4a30", "#8a6a48", "#4a3020"},
      {"villager2", "#4a6a3a", "#c8b070", "#2a1a10"},
      {"blacksmith", "#5a4030", "#2a2a2a", "#4a3020"},
      {"trader", "#3a5a9a", "#e8c040", "#4a3020"},
  };
  const Row* row = &ROWS[0];
  for (const auto& r : ROWS)
    if (r.key == key) row = &r;
  const Color robe = hx(row->robe), hair = hx(row->hair);
  // The hair colour is passed twice because it also serves as the brow colour.
  Brush b = villager_like(row->key, VILLAGER_SKIN, robe, hx(row->trim), true, hair, hair, hx("#2a8a3a"));
  // Eighteen rows cover 0 to 17, so the apron stops above the trim that villager_like puts on rows
  // 19 and 20.
  if (row->key == "blacksmith")
    b.pattern("robe", "F", std::vector<std::string>(18, ".aaaaaa."), {{'a', hx("#2a2a2a")}});
  if (row->key == "trader") {
    b.fill("hood", dk(robe, 0.1f), 0.08, 8);
    b.clear("hood", "D");
    // Brush::window takes both columns first, then both rows: columns 1 to 6 and rows 2 to 9 of
    // the front become the face opening.
    b.window("hood", 1, 6, 2, 9);
  }
  return std::move(b.img);
}

engine::Image witch() {
  Brush b = villager_like("witch", VILLAGER_SKIN, hx("#4a2a5a"), hx("#3a7a2a"), false, Color(), hx("#3a2a2a"),
                          hx("#8a2aa0"));
  b.pattern("nose", "F", {"", "", "w"}, {{'w', hx("#5a8a3a")}});
  // The seed is the name's length, so the brim gets 8 and the other three pieces 7.
  for (std::string_view p : {"hat_brim", "hat_mid", "hat_top", "hat_tip"})
    b.fill(p, hx("#2e2238"), 0.08, int(p.size()));
  b.band("hat_mid", 0, 0, hx("#5ac040"));
  return std::move(b.img);
}

}  // namespace art::painters
