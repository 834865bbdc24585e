// Atlas tiles 0 to 96: the block faces (ground, stone, wood, ores, wool, crafted and themed
// blocks), painted in their fixed order. The order is the tile index: never reorder or insert.
#include <algorithm>
#include <cmath>

#include "art/texgen/tex_gen.h"

namespace art {

namespace {
// Paints the block tiles of the atlas. Each tile is claimed with _new_tile, which returns an
// origin, and is then painted through that origin in one or more layers. Common patterns are
// TexGen methods such as _fill_noise and _bricks; patterns used by a single tile are free
// functions here that take the generator and the origin. Their variation comes from _hash on
// coordinates plus the seed, so no random state passes between pixels. Later layers cover earlier
// ones, so a full fill must precede borders, spots and crosses. Literals such as 15 and 7.5 assume
// tiles 16 pixels wide.
constexpr int T = TexGen::T;
using G = TexGen;

// Calls f once per pixel, row by row with x running fastest. The same callable is reused for the
// whole tile, so it is called directly and not forwarded, and a return inside the lambda ends just
// that one pixel.
template <typename F>
void each_pixel(F&& f) {
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) f(x, y);
}

// Distance from the tile centre along the longer axis, so equal values form square rings. The
// centre 7.5 lies between pixels 7 and 8, which keeps the rings symmetric: the four middle pixels
// give 0.5 and the outermost ring gives 7.5.
double box_dist(int x, int y) { return std::max(std::abs(x - 7.5), std::abs(y - 7.5)); }

// ---- Own recipes ----

void sandstone_side(G& g, TileOrigin o, const Palette& p) {
  const int64_t S = g.seed();
  each_pixel([&](int x, int y) {
    // Palette index by height: rows 0 to 2 take 3, row 3 is a darker line at 1, rows 4 to 12 take
    // 2 and rows 13 to 15 take 0.
    int i = y <= 2 ? 3 : y == 3 ? 1 : y <= 12 ? 2 : 0;
    if (G::_hash(x, y, S) > 0.8) i += 1;
    // Needs its own seed offset. With plain S, a value above 0.85 would also have passed the 0.8
    // test, and the two changes would cancel out instead of darkening the pixel.
    if (G::_hash(x, y, S + 1) > 0.85) i -= 1;
    // Row 0 can reach 3 + 1 = 4 and row 15 can reach 0 - 1 = -1, so the index is clamped before
    // the cast, which would turn -1 into a huge offset. The palette needs at least four entries.
    g._px(o, x, y, p[static_cast<size_t>(std::clamp(i, 0, 3))]);
  });
}

// Works without noise: a light and dark bevel round the edge, a one-pixel dark outline at 4 and
// 11, and a 4 by 4 inset at 6 to 9. Whatever no branch claims, including the ring at 5 and 10,
// keeps index 2.
void sandstone_cut(G& g, TileOrigin o, const Palette& p) {
  each_pixel([&](int x, int y) {
    int i = 2;
    const bool in_outer = x >= 4 && x <= 11 && y >= 4 && y <= 11;
    const bool on_outline = in_outer && (x == 4 || x == 11 || y == 4 || y == 11);
    // The light edges are tested first, so the corners (15, 0) and (0, 15), which lie on both a
    // light and a dark edge, come out light.
    if (y == 0 || x == 0)
      i = 3;
    else if (y == 15 || x == 15)
      i = 0;
    else if (on_outline)
      i = 0;
    else if (x >= 6 && x <= 9 && y >= 6 && y <= 9)
      i = 1;
    g._px(o, x, y, p[static_cast<size_t>(i)]);
  });
}

void birch_log(G& g, TileOrigin o) {
  const int64_t S = g.seed();
  const Color light = G::c("#d9d8d0"), shade = G::c("#c7c6bd"), mark = G::c("#2e2e2e");
  each_pixel([&](int x, int y) {
    Color col = G::_hash(x, y, S) > 0.25 ? light : shade;
    // The first hash is shared by four neighbouring pixels of a row and picks dashes; the second
    // differs per column and breaks their outline. Pixels 4 to 7 of a row therefore stand or fall
    // together in the first test, then lose single pixels in the second.
    if (G::_hash(x / 4, y, S + 3) < 0.13 && G::_hash(x, y / 2, S + 4) < 0.6) col = mark;
    g._px(o, x, y, col);
  });
}

// Adds six 2 by 2 spots over an existing fill and leaves the other pixels alone. Spots may
// overlap, which only merges them because they share one colour.
void mushroom_spots(G& g, TileOrigin o) {
  const int64_t S = g.seed();
  const Color spot = G::c("#e8e0d8");
  for (int k = 0; k < 6; ++k) {
    // For a hash from 0 up to but not including 1, this gives 1 to 13. The second pixel of the
    // spot then reaches 14 at most, so the tile's outer ring stays free of spots.
    const int sx = static_cast<int>(std::floor(G::_hash(k, 1, S) * 13)) + 1;
    const int sy = static_cast<int>(std::floor(G::_hash(k, 2, S) * 13)) + 1;
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) g._px(o, sx + dx, sy + dy, spot);
  }
}

void hay_side(G& g, TileOrigin o) {
  const int64_t S = g.seed();
  const Color straw = G::c("#c8a030"), dry = G::c("#a87f20"), band = G::c("#8a3020");
  each_pixel([&](int x, int y) {
    // The binding rows win over the straw. Elsewhere y / 2 gives two rows the same hash, so the
    // straw reads as short upright strands rather than single dots.
    if (y == 3 || y == 12)
      g._px(o, x, y, band);
    else
      g._px(o, x, y, G::_hash(x, y / 2, S) > 0.4 ? straw : dry);
  });
}

void pumpkin_side(G& g, TileOrigin o) {
  const int64_t S = g.seed();
  const Color groove = G::c("#a86014"), ridge = G::c("#e8982a"), body = G::c("#d88820");
  each_pixel([&](int x, int y) {
    // The ribs repeat every four columns: 0 is the groove, 1 the ridge, 2 and 3 the body. Since 16
    // divides by 4, the pattern runs on unbroken into the next tile.
    Color col = x % 4 == 0 ? groove : x % 4 == 1 ? ridge : body;
    // Darkens whichever rib colour was chosen, so the ribs stay visible under the grain.
    if (G::_hash(x, y, S) < 0.12) col = G::_darken(col, 0.1);
    g._px(o, x, y, col);
  });
}

// Paints just the middle 4 by 4 pixels, so the tile must already have its fill.
void pumpkin_stem(G& g, TileOrigin o) {
  const Color stem = G::c("#5a4a1a");
  for (int y = 6; y <= 9; ++y)
    for (int x = 6; x <= 9; ++x) g._px(o, x, y, stem);
}

void jack_face(G& g, TileOrigin o) {
  const Color groove = G::c("#a86014"), body = G::c("#d88820"), glow = G::c("#ffd860");
  // Covers the whole tile before the face goes on, so this function needs no fill beforehand. It
  // leaves out the ridge and the grain of the plain side.
  each_pixel([&](int x, int y) { g._px(o, x, y, x % 4 == 0 ? groove : body); });
  for (int y = 4; y <= 5; ++y)
    for (int x : {3, 4, 11, 12}) g._px(o, x, y, glow);
  // The mouth spans columns 3 to 12, the same width as the two eyes together.
  for (int x = 3; x <= 12; ++x) {
    g._px(o, x, 10, glow);
    // Columns 3, 6, 9 and 12 are skipped, which leaves lit pairs at 4 and 5, 7 and 8, 10 and 11
    // below the solid row.
    if (x % 3 != 0) g._px(o, x, 11, glow);  // the gaps between the teeth
  }
}

void bookshelf(G& g, TileOrigin o) {
  const Color shelf = G::c("#7a5e36");
  const Palette books = G::_pal({"#8a2a2a", "#2a4a8a", "#2a7a3a", "#8a7a2a", "#5a2a7a", "#6a4a2a", "#3a6a6a", "#8a4a2a"});
  each_pixel([&](int x, int y) {
    // Boards at the top, middle and bottom leave two rows of books, at y 1 to 6 and 9 to 14, each
    // six pixels tall.
    if (y == 0 || y == 7 || y == 8 || y == 15) {
      g._px(o, x, y, shelf);
      return;
    }
    // Each book is two pixels wide, so 16 columns give books 0 to 7, one for each palette entry.
    const int b = x / 2;
    // The lower row starts three colours later so that it doesn't repeat the book above: book 0
    // takes entry 3, and book 6 takes (6 + 3) % 8 = 1. The modulus matches the palette's eight
    // entries and must change with them.
    Color col = books[static_cast<size_t>(y <= 6 ? b % 8 : (b + 3) % 8)];
    if (x % 2 == 1) col = G::_darken(col, 0.25);  // the spine's shadow
    g._px(o, x, y, col);
  });
}

// Darkens parts of every fourth row. _shade is given a factor and no colour, so it depends on the
// pixels already there and must run after the fill.
void umbershale_layers(G& g, TileOrigin o) {
  const int64_t S = g.seed();
  for (int y : {0, 4, 8, 12})
    for (int x = 0; x < T; ++x)
      if (G::_hash(x, y, S) > 0.4) g._shade(o, x, y, 0.82);
}

void cactus_side(G& g, TileOrigin o) {
  const Color dark = G::c("#3a6a1a"), light = G::c("#5f9030"), body = G::c("#4f7f24"), spine = G::c("#d8d8b0");
  each_pixel([&](int x, int y) {
    Color col = (x == 1 || x == 14) ? dark : (x == 2 || x == 6 || x == 10) ? light : body;
    // Spines sit at rows 1, 5, 9 and 13 of the two outer columns. They are tested last so that
    // they replace the body colour.
    if ((x == 0 || x == 15) && y % 4 == 1) col = spine;
    g._px(o, x, y, col);
  });
}

void cactus_top(G& g, TileOrigin o) {
  const Color inner = G::c("#5f9030"), frame = G::c("#3a6a1a");
  // Distances below 6 cover pixels 2 to 13: pixel 2 gives 5.5 and pixel 1 gives 6.5. The frame is
  // therefore two pixels wide on each side.
  each_pixel([&](int x, int y) { g._px(o, x, y, box_dist(x, y) < 6 ? inner : frame); });
}

// Cuts the fire opening into columns 4 to 11 and rows 8 to 13 of a finished cobble tile; the stone
// around it is left as it was.
void furnace_fire(G& g, TileOrigin o) {
  const int64_t S = g.seed();
  const Color opening = G::c("#1a1a1a"), fire = G::c("#ff9a2a"), bright = G::c("#ffcf4a");
  for (int y = 8; y <= 13; ++y)
    for (int x = 4; x <= 11; ++x) {
      // The top two rows stay dark as the mouth of the opening, and the flames fill the four rows
      // below.
      if (y <= 9)
        g._px(o, x, y, opening);
      else
        g._px(o, x, y, G::_hash(x, y, S) > 0.4 ? fire : bright);
    }
}

void barrel_side(G& g, TileOrigin o) {
  const int64_t S = g.seed();
  const Color gap = G::c("#5a4024"), stave = G::c("#7a5a34"), hoop = G::c("#4a4a4a");
  each_pixel([&](int x, int y) {
    // Hoops are tested before gaps, so they cross the staves without a break. The darkening that
    // follows can hit hoop, gap and stave alike.
    Color col = (y == 2 || y == 13) ? hoop : x % 4 == 0 ? gap : stave;
    if (G::_hash(x, y, S) < 0.1) col = G::_darken(col, 0.1);
    g._px(o, x, y, col);
  });
}

void barrel_top(G& g, TileOrigin o) {
  const Color lid = G::c("#8a6a3e"), seam = G::c("#6e5230"), rim = G::c("#5a4024");
  each_pixel([&](int x, int y) {
    // The lid covers pixels 2 to 13, so its seams fall on rows 4, 8 and 12; row 0 also divides by
    // 4 but belongs to the rim.
    if (box_dist(x, y) < 6)
      g._px(o, x, y, y % 4 == 0 ? seam : lid);
    else
      g._px(o, x, y, rim);
  });
}

void crate_cross(G& g, TileOrigin o) {
  const Color cross = G::c("#5e4628");
  // Draws both diagonals at once, from (1, 1) and (1, 14) to (14, 14) and (14, 1). Stopping at 1
  // and 14 leaves the outermost ring to the border drawn before.
  for (int i = 1; i <= 14; ++i) {
    g._px(o, i, i, cross);
    g._px(o, i, 15 - i, cross);
  }
}

void target_rings(G& g, TileOrigin o) {
  const Color red = G::c("#c42a2a");
  each_pixel([&](int x, int y) {
    const double d = std::hypot(x - 7.5, y - 7.5);
    // Paints a red disc and a red ring and leaves the rest of the fill showing. Pixel (7, 7) at
    // about 0.7 is in the disc, (7, 5) at about 2.5 stays bare, and (7, 3) at about 4.5 is in the
    // ring.
    if (d < 2 || (d > 4 && d < 6)) g._px(o, x, y, red);
  });
}

// A cut-out: ties and two rails, everything else stays transparent.
void rail(G& g, TileOrigin o) {
  const Color tie = G::c("#6b5233"), steel = G::c("#9a9a9a");
  each_pixel([&](int x, int y) {
    // Ties fall on rows 1, 5, 9 and 13 and are tested first, so at (3, 1) the tie covers the rail.
    // There is no final else, because other pixels must remain unpainted.
    if (y % 4 == 1)
      g._px(o, x, y, tie);
    else if (x == 3 || x == 12)
      g._px(o, x, y, steel);
  });
}

void solid(G& g, TileOrigin o, const Color& col) {
  each_pixel([&](int x, int y) { g._px(o, x, y, col); });
}
}  // namespace

// Runs straight through with one origin variable that is reassigned for each tile, so a paint call
// belongs to the _new_tile before it. A new layer for a tile has to go before the next claim.
void TexGen::_build_blocks() {
  // Read from the generator, not built here, so _dirt has to be filled before this method runs.
  // The side tiles for grass, podzol, mycelium and paths all share it.
  const Palette& dirt = _dirt;
  const Palette grass = _pal({"#3f7426", "#4b8a2c", "#58a034", "#69b33f", "#7cc24c"});
  const Palette stone = _pal({"#646464", "#717171", "#7d7d7d", "#888888", "#959595"});
  const Palette cobble = _pal({"#6a6a6a", "#7d7d7d", "#8d8d8d", "#9e9e9e", "#adadad"});
  // Cobble takes its mortar as a palette, whereas _bricks takes a single colour, hence the
  // separate brick_mortar.
  const Palette mortar = _pal({"#474747", "#525252"});
  const Palette moss = _pal({"#4a7a2c", "#5a8c34", "#3e6624"});
  const Palette stone_brick = _pal({"#6c6c6c", "#787878", "#828282", "#8c8c8c"});
  const Palette sand = _pal({"#c8ac6c", "#d2b87a", "#dcc488", "#e4ce96"});
  const Palette sandstone = _pal({"#bca064", "#c8ae72", "#d2ba80", "#dcc68e"});
  const Palette oak_bark = _pal({"#5a4429", "#6b5233", "#7a5e3a"});
  const Palette dark_bark = _pal({"#3a2a18", "#45321d", "#523b22"});
  const Color brick_mortar = c("#4e4e4e");
  TileOrigin o;

  // The assignment binds tighter than the comma, and the comma finishes its left side first, so o
  // already holds the new origin when the paint call reads it.
  o = _new_tile("grass_top"), _fill_noise(o, grass, 4, 0.55);
  o = _new_tile("grass_side"), _grass_side(o, dirt, grass, 3);
  o = _new_tile("dirt"), _fill_noise(o, dirt, 4, 0.55);
  o = _new_tile("stone"), _fill_noise(o, stone, 4, 0.4);
  o = _new_tile("cobble"), _cobble(o, cobble, mortar);
  o = _new_tile("mossy_cobble"), _cobble(o, cobble, mortar, moss);
  o = _new_tile("stone_brick"), _bricks(o, stone_brick, brick_mortar, 2);
  // The crack flag is spelled out as false only because the moss palette comes after it in the
  // argument list.
  o = _new_tile("mossy_brick"), _bricks(o, stone_brick, brick_mortar, 2, false, moss);
  o = _new_tile("cracked_brick"), _bricks(o, stone_brick, brick_mortar, 2, true);
  o = _new_tile("sand"), _fill_noise(o, sand, 2, 0.6);
  o = _new_tile("sandstone_top"), _fill_noise(o, sandstone, 8, 0.3);
  o = _new_tile("sandstone_side"), sandstone_side(*this, o, sandstone);
  o = _new_tile("sandstone_cut"), sandstone_cut(*this, o, sandstone);
  o = _new_tile("gravel"), _fill_noise(o, _pal({"#5a5452", "#6e6866", "#857f7d", "#9c9592", "#8a7a78"}), 2, 0.8);
  o = _new_tile("oak_log"), _log_side(o, oak_bark, c("#3f2f1c"));
  o = _new_tile("oak_log_top"), _log_top(o, c("#5a4429"), _pal({"#b39158", "#9c7c47", "#a8864f", "#8e703f"}));
  o = _new_tile("oak_leaves"), _leaves(o, _pal({"#2f5e1c", "#3e7a26", "#4c8f2f", "#5da33a"}), c("#1e3d12"));
  o = _new_tile("birch_log"), birch_log(*this, o);
  o = _new_tile("birch_leaves"), _leaves(o, _pal({"#4a7a30", "#5a8a3a", "#6b9a45", "#80b055"}), c("#2c4c1c"));
  o = _new_tile("dark_log"), _log_side(o, dark_bark, c("#24190e"));
  o = _new_tile("dark_log_top"), _log_top(o, c("#3a2a18"), _pal({"#6e5233", "#5c442a", "#664c30"}));
  o = _new_tile("dark_leaves"), _leaves(o, _pal({"#1e3613", "#2a4a1a", "#355c21", "#426b2a"}), c("#101e0a"));
  o = _new_tile("spruce_leaves"), _leaves(o, _pal({"#213a24", "#2b4a2e", "#365a38", "#41683f"}), c("#122014"));
  o = _new_tile("oak_planks"), _planks(o, _pal({"#8f7243", "#a2824e", "#b0905a", "#b8985f"}), c("#6e5530"));
  o = _new_tile("dark_planks"), _planks(o, _pal({"#3c2a17", "#47321c", "#523a21", "#5a4026"}), c("#2a1c0e"));
  o = _new_tile("spruce_planks"), _planks(o, _pal({"#5e4428", "#6c4f2f", "#785936", "#83623c"}), c("#43301c"));
  o = _new_tile("obsidian");
  // The speckles go on after the fill, which would otherwise cover them; the rarer, lighter one
  // goes last.
  _fill_noise(o, _pal({"#0e0b16", "#15111f", "#1e1830", "#2a1f42"}), 4, 0.55);
  _speckle(o, c("#4b3870"), 0.05);
  _speckle(o, c("#6a52a0"), 0.015, 9);
  o = _new_tile("emberite_ore"), _ore(o, stone, _pal({"#ff2a1a", "#c40d0d", "#ff7060"}), 5);
  o = _new_tile("iron_ore"), _ore(o, stone, _pal({"#d8af93", "#a87f65", "#e8c8b0"}), 4);
  o = _new_tile("coal_ore"), _ore(o, stone, _pal({"#2a2a2a", "#1a1a1a", "#3a3a3a"}), 4);
  o = _new_tile("gold_ore"), _ore(o, stone, _pal({"#fcee4b", "#d2a21e", "#fff79a"}), 4);
  o = _new_tile("lumenrock"), _cobble(o, _pal({"#c98a3a", "#e6a84a", "#ffda75", "#fff0b0"}), _pal({"#8a5a2a", "#a06a32"}));
  o = _new_tile("emberite_block");
  _fill_noise(o, _pal({"#8a0a0a", "#aa0f0f", "#c41616", "#e02222"}), 2, 0.6);
  // The border follows the fill so that the noise can't hide it; the other framed blocks keep the
  // same order.
  _border(o, c("#6a0606"));
  o = _new_tile("podzol_top");
  _fill_noise(o, _pal({"#4a3218", "#5c3e1e", "#6e4c24", "#7a5a2e"}), 2, 0.7);
  _speckle(o, c("#8a6a36"), 0.06);
  o = _new_tile("podzol_side"), _grass_side(o, dirt, _pal({"#4a3218", "#5c3e1e", "#6e4c24"}), 2);
  o = _new_tile("mycelium_top");
  _fill_noise(o, _pal({"#5d5155", "#6f6265", "#857579", "#9a8c8f"}), 2, 0.7);
  _speckle(o, c("#a58cb4"), 0.05);
  o = _new_tile("mycelium_side"), _grass_side(o, dirt, _pal({"#5d5155", "#6f6265", "#857579"}), 3);
  o = _new_tile("mushroom_red");
  _fill_noise(o, _pal({"#9a1818", "#b82020", "#c82828"}), 4, 0.4);
  mushroom_spots(*this, o);
  o = _new_tile("mushroom_brown"), _fill_noise(o, _pal({"#7a5a40", "#8d6a4c", "#9a7656"}), 4, 0.5);
  o = _new_tile("mushroom_stem"), _fill_noise(o, _pal({"#c4bba6", "#d4ccb8", "#ddd6c4"}), 2, 0.5);
  o = _new_tile("terracotta"), _fill_noise(o, _pal({"#8a523a", "#985e43", "#a3684a"}), 4, 0.3);
  o = _new_tile("terra_orange"), _fill_noise(o, _pal({"#94501f", "#a55a2a", "#b26632"}), 4, 0.3);
  o = _new_tile("terra_red"), _fill_noise(o, _pal({"#7e3226", "#8f3d2e", "#9c4636"}), 4, 0.3);
  o = _new_tile("terra_yellow"), _fill_noise(o, _pal({"#b08422", "#ba8e2a", "#c49832"}), 4, 0.3);
  o = _new_tile("wool_white"), _fill_noise(o, _pal({"#d6d9d9", "#e3e6e6", "#eef0f0"}), 2, 0.75);
  o = _new_tile("wool_red"), _fill_noise(o, _pal({"#8e201c", "#a12722", "#b0302a"}), 2, 0.75);
  o = _new_tile("wool_blue"), _fill_noise(o, _pal({"#2c3088", "#35399d", "#4045ad"}), 2, 0.75);
  o = _new_tile("wool_yellow"), _fill_noise(o, _pal({"#e0b01e", "#f2c227", "#f8d040"}), 2, 0.75);
  o = _new_tile("wool_green"), _fill_noise(o, _pal({"#465c16", "#546d1b", "#607c22"}), 2, 0.75);
  o = _new_tile("wool_purple"), _fill_noise(o, _pal({"#5a1f86", "#6a2a9a", "#7834aa"}), 2, 0.75);
  o = _new_tile("hay_side"), hay_side(*this, o);
  o = _new_tile("hay_top"), _fill_noise(o, _pal({"#9a7418", "#b08a24", "#c8a030"}), 2, 0.6);
  o = _new_tile("pumpkin_side"), pumpkin_side(*this, o);
  o = _new_tile("pumpkin_top");
  _fill_noise(o, _pal({"#a86014", "#c87a1e", "#d88820"}), 4, 0.4);
  pumpkin_stem(*this, o);
  o = _new_tile("jack_face"), jack_face(*this, o);
  o = _new_tile("bookshelf"), bookshelf(*this, o);
  o = _new_tile("swamp_grass_top"), _fill_noise(o, _pal({"#3a5222", "#465f2a", "#526c30", "#5f7a38"}), 4, 0.55);
  o = _new_tile("swamp_grass_side"), _grass_side(o, dirt, _pal({"#3a5222", "#465f2a", "#526c30"}), 3);
  o = _new_tile("mud"), _fill_noise(o, _pal({"#2c2826", "#36312e", "#3f3936", "#4a4440"}), 4, 0.5);
  o = _new_tile("clay"), _fill_noise(o, _pal({"#949aa8", "#a0a6b4", "#aab0be"}), 4, 0.4);
  o = _new_tile("path_top"), _fill_noise(o, _pal({"#7e6238", "#8a6e42", "#94784a", "#9e8250"}), 2, 0.6);
  o = _new_tile("path_side"), _grass_side(o, dirt, _pal({"#7e6238", "#8a6e42", "#94784a"}), 2);
  o = _new_tile("snow"), _fill_noise(o, _pal({"#dfeaea", "#eaf3f3", "#f4fafa"}), 4, 0.4);
  o = _new_tile("tidestone"), _fill_noise(o, _pal({"#3f7f74", "#4e8f86", "#63a89a", "#7ac0ae"}), 4, 0.5);
  o = _new_tile("tidestone_brick"), _bricks(o, _pal({"#4e9a8a", "#5aa898", "#66b4a4"}), c("#3a6a62"), 4);
  o = _new_tile("umbershale");
  _fill_noise(o, _pal({"#36363c", "#3f3f46", "#4a4a50", "#55555c"}), 4, 0.4);
  // Has to follow the fill, since it darkens pixels instead of painting new ones.
  umbershale_layers(*this, o);
  o = _new_tile("umbershale_brick"), _bricks(o, _pal({"#3c3c42", "#46464c", "#505056"}), c("#25252a"), 4);
  o = _new_tile("blackstone"), _fill_noise(o, _pal({"#1f1a1e", "#2a2428", "#352d32", "#3e353b"}), 4, 0.5);
  o = _new_tile("blackstone_brick"), _bricks(o, _pal({"#2a2428", "#332c31", "#3c343a"}), c("#151114"), 4);
  o = _new_tile("violite"), _bricks(o, _pal({"#9a6a9a", "#a878a8", "#b486b4"}), c("#6a4a6a"), 2);
  o = _new_tile("palestone"), _fill_noise(o, _pal({"#cfcf98", "#dadaa6", "#e4e4b4"}), 2, 0.6);
  o = _new_tile("red_sand"), _fill_noise(o, _pal({"#a85a22", "#b8662a", "#c47234"}), 2, 0.6);
  o = _new_tile("cactus_side"), cactus_side(*this, o);
  o = _new_tile("cactus_top"), cactus_top(*this, o);
  o = _new_tile("ice"), _fill_noise(o, _pal({"#7aa4e8", "#88b2f0", "#96bef4"}), 8, 0.2);
  o = _new_tile("smooth_stone");
  _fill_noise(o, _pal({"#9a9a9a", "#a4a4a4", "#aeaeae"}), 8, 0.2);
  _border(o, c("#7a7a7a"));
  o = _new_tile("iron_block");
  _fill_noise(o, _pal({"#c8c8c8", "#d8d8d8", "#e4e4e4"}), 8, 0.2);
  _border(o, c("#9a9a9a"));
  o = _new_tile("gold_block");
  _fill_noise(o, _pal({"#e8b820", "#f8d040", "#fde870"}), 8, 0.3);
  _border(o, c("#b08010"));
  o = _new_tile("emerald_block");
  _fill_noise(o, _pal({"#1a9a4a", "#22b85a", "#3ad070"}), 4, 0.3);
  _border(o, c("#0e6a30"));
  o = _new_tile("crafting_top");
  _planks(o, _pal({"#8f7243", "#a2824e", "#b0905a"}), c("#6e5530"));
  _border(o, c("#5a4428"));
  o = _new_tile("furnace_front");
  // Uses the same palettes as the plain cobble tile, so changing either one also changes the
  // furnace.
  _cobble(o, cobble, mortar);
  furnace_fire(*this, o);
  o = _new_tile("lava_still"), _fill_noise(o, _pal({"#c83a0a", "#e85a10", "#ff8a20", "#ffc040"}), 4, 0.4);
  o = _new_tile("water_still"), _fill_noise(o, _pal({"#2a5ad8", "#3468e0", "#3e78ea", "#5a90f2"}), 4, 0.4);
  o = _new_tile("bedrock"), _fill_noise(o, _pal({"#2a2a2a", "#3a3a3a", "#555555", "#6a6a6a"}), 2, 0.8);
  o = _new_tile("copper"), _fill_noise(o, _pal({"#a85a3a", "#c06a48", "#d07a52"}), 4, 0.4);
  o = _new_tile("dark_grass_top"), _fill_noise(o, _pal({"#24402a", "#2c4c30", "#355a38", "#3e6640"}), 4, 0.55);
  o = _new_tile("dark_grass_side"), _grass_side(o, dirt, _pal({"#24402a", "#2c4c30", "#355a38"}), 3);
  o = _new_tile("autumn_orange"), _leaves(o, _pal({"#9a4a10", "#c0661a", "#d88224", "#e8a030"}), c("#5a2a08"));
  o = _new_tile("autumn_red"), _leaves(o, _pal({"#7a1a12", "#9a2a1a", "#b83a22", "#d04e2a"}), c("#4a0e08"));
  o = _new_tile("barrel_side"), barrel_side(*this, o);
  o = _new_tile("barrel_top"), barrel_top(*this, o);
  o = _new_tile("crate");
  _planks(o, _pal({"#8f7243", "#a2824e", "#b0905a"}), c("#6e5530"));
  _border(o, c("#4e3a20"));
  // Planks, border, cross: the cross comes last so that it lies over the boards.
  crate_cross(*this, o);
  o = _new_tile("target_side");
  _fill_noise(o, _pal({"#d8d0c0", "#e4dccc"}), 4, 0.4);
  target_rings(*this, o);
  o = _new_tile("rail"), rail(*this, o);
  o = _new_tile("glow_fungus_block"), _fill_noise(o, _pal({"#d88a20", "#f0a830", "#ffc850", "#ffe080"}), 4, 0.5);
  o = _new_tile("cauldron_side");
  _fill_noise(o, _pal({"#2a2a2e", "#36363a", "#424246"}), 4, 0.3);
  _border(o, c("#1a1a1e"));
  o = _new_tile("void"), solid(*this, o, c("#000000"));
}

}  // namespace art
