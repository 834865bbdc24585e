// Atlas tiles 121 to 140: the blocks and sprites of the expansion's two cave themes (the lush
// cave and the murkweed deep), painted after every other tile.
#include <algorithm>
#include <cmath>

#include "art/texgen/tex_gen.h"

namespace art {

namespace {
// Paints the cave tiles in two ways. Blocks claim a tile with _new_tile and get a full base, from
// noise, leaves or a local function, with details layered on top; plants, crystals and candles are
// drawn from character maps, each with its own colour key. The local functions derive their
// variation from the seed plus small offsets, so separate choices don't follow one another. The
// order of calls matters twice: within a tile later layers cover earlier ones, and across tiles it
// follows the atlas order.
constexpr int T = TexGen::T;
using G = TexGen;

// Visits the tile row by row. f is called by reference for each pixel, so the lambdas can read the
// palettes and seed of the function around them.
template <typename F>
void each_pixel(F&& f) {
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) f(x, y);
}

// Rounds down before converting, where a plain cast would round negative values towards zero.
int floor_i(double v) { return static_cast<int>(std::floor(v)); }

// Eight pink blossoms on alternate squares of a four-by-four grid.
void azalea_blossoms(G& g, TileOrigin o) {
  const int64_t S = g.seed();
  const Color petals[2] = {G::c("#e0509a"), G::c("#f27cbc")};
  const Color heart = G::c("#ffe0f0");
  for (int k = 0; k < 8; ++k) {
    // Each blossom stays inside its own 4 by 4 square: the centre sits 1 or 2 pixels in, and its
    // arms reach one pixel further. For k = 5 the centre is at x 5 or 6 and y 13 or 14, so neither
    // blossoms nor tile edges collide.
    const int fx = (k % 4) * 4 + 1 + floor_i(G::_hash(k, 1, S + 200) * 2);
    const int fy = (k / 4) * 8 + 1 + (k % 2) * 4 + floor_i(G::_hash(k, 2, S + 200) * 2);
    // Odd k also sits four pixels lower, so the two petal colours alternate by grid row.
    const Color& petal = petals[k % 2];
    g._px(o, fx + 1, fy, petal);
    g._px(o, fx - 1, fy, petal);
    g._px(o, fx, fy + 1, petal);
    g._px(o, fx, fy - 1, petal);
    g._px(o, fx + 1, fy + 1, G::_darken(petal, 0.2));
    // Drawn last, in the centre pixel that the petals leave free.
    g._px(o, fx, fy, heart);
  }
}

// Five pale roots, six pixels long, wandering sideways and wrapping inside the tile.
void roots(G& g, TileOrigin o) {
  const int64_t S = g.seed();
  const Color root = G::c("#b09070"), knot = G::c("#8e7252");
  for (int k = 0; k < 5; ++k) {
    int rx = floor_i(G::_hash(k, 1, S + 40) * 16);
    const int ry = floor_i(G::_hash(k, 2, S + 40) * 16);
    for (int j = 0; j < 6; ++j) {
      // The knots fall at steps 2 and 5. A root starting at row 15 reaches 15 + 5 = 20, and its
      // column can also drift out of range, so this relies on _px to wrap coordinates.
      g._px(o, rx, ry + j, j % 3 == 2 ? knot : root);
      // One hash decides whether to step and another decides the direction. With a single hash, a
      // value above 0.6 would also be above 0.5, and the roots would only drift right.
      if (G::_hash(k, j, S + 41) > 0.6) rx += G::_hash(k, j, S + 42) > 0.5 ? 1 : -1;
    }
  }
}

void dripstone(G& g, TileOrigin o, const Palette& p) {
  const int64_t S = g.seed();
  each_pixel([&](int x, int y) {
    // The weights add up to 1, so the sum keeps the range of a single hash. The first term depends
    // on the column alone and gives upright streaks, the second varies them in blocks of five
    // rows, and the third adds fine grain.
    g._px(o, x, y, G::_at(p, G::_hash(x, 0, S) * 0.45 + G::_hash(x, y / 5, S + 1) * 0.35 + G::_hash(x, y, S + 2) * 0.2));
  });
  const Color lit = G::c("#b8967a"), shadow = G::c("#463024");
  for (int k = 0; k < 3; ++k) {
    // Centres land on 2 or 3, 7 or 8, and 12 or 13. With a half width of 2 and a last row of at
    // most 7 + 6 = 13, the cones never leave the tile.
    const int cx = 2 + 5 * k + floor_i(G::_hash(k, 1, S + 3) * 2);
    const int top = floor_i(G::_hash(k, 2, S + 3) * 8);
    for (int j = 0; j < 7; ++j) {
      // Integer division tapers the cone: half width 2 for rows 0 to 2, 1 for rows 3 to 5 and 0
      // for row 6, so it is 5, 3 and then 1 pixel wide.
      const int hw = 2 - j / 3;
      for (int dx = -hw; dx <= hw; ++dx) {
        // At the tip both edges are the same pixel, and the first test makes it lit. The middle
        // uses entry 3, so the palette needs at least four colours.
        const Color& col = dx == -hw ? lit : dx == hw ? shadow : p[3];
        g._px(o, cx + dx, top + j, col);
      }
    }
  }
}

void amethyst(G& g, TileOrigin o, const Palette& p) {
  const int64_t S = g.seed();
  each_pixel([&](int x, int y) {
    // The two diagonal coordinates cut the tile into slanted facets that share a hash. Adding 32
    // keeps the second one positive: without it, differences from -2 to 2 would all divide to 0
    // and make one facet too wide.
    g._px(o, x, y, G::_at(p, G::_hash((x + y) / 4, (x - y + 32) / 3, S) * 0.7 + G::_hash(x, y, S + 1) * 0.3));
  });
  const Color a = G::c("#f0d8ff"), b = G::c("#cfa8fa"), d = G::c("#b488ea");
  for (int k = 0; k < 6; ++k) {
    const int hx = floor_i(G::_hash(k, 1, S + 5) * 16);
    const int hy = floor_i(G::_hash(k, 2, S + 5) * 16);
    // Each glint is a short diagonal from lower left to upper right. Its centre can lie on the
    // tile edge, so the neighbours may ask _px for -1 or 16.
    g._px(o, hx, hy, a);
    g._px(o, hx + 1, hy - 1, b);
    g._px(o, hx - 1, hy + 1, d);
  }
}

void sensor_spots(G& g, TileOrigin o) {
  const Color spot = G::c("#30e0ec"), bright = G::c("#c8ffff");
  const int corners[5][2] = {{3, 3}, {11, 3}, {3, 11}, {11, 11}, {7, 7}};
  for (const auto& c : corners) {
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) g._px(o, c[0] + dx, c[1] + dy, spot);
    // Must follow the 2 by 2 square, whose top left pixel it replaces.
    g._px(o, c[0], c[1], bright);
  }
}

void sensor_side(G& g, TileOrigin o) {
  const Color band0 = G::c("#1a6670"), band1 = G::c("#124a52"), spot = G::c("#30e0ec"), glint = G::c("#9ffcff");
  for (int x = 0; x < T; ++x) {
    g._px(o, x, 0, band0);
    g._px(o, x, 1, band1);
  }
  // Spots repeat every four pixels, so their spacing carries on across tile edges. The glint goes
  // under the left half of each spot only.
  for (int x : {1, 5, 9, 13}) {
    g._px(o, x, 4, spot);
    g._px(o, x + 1, 4, spot);
    g._px(o, x, 5, glint);
  }
}

void umbershale_tiles(G& g, TileOrigin o, const Palette& p) {
  const int64_t S = g.seed();
  const Color grout = G::c("#34343c");
  each_pixel([&](int x, int y) {
    const int lx = x % 4, ly = y % 4;
    // Grout takes only the last column and row of each 4 by 4 cell, leaving 3 by 3 stones. Tiles
    // laid side by side therefore show one grout line at the seam, not two.
    if (lx == 3 || ly == 3) {
      g._px(o, x, y, grout);
      return;
    }
    // The hash of x / 4 and y / 4 is the same across a stone and sets its tone; the smaller second
    // weight adds grain without hiding the difference between stones.
    Color col = G::_at(p, G::_hash(x / 4, y / 4, S) * 0.65 + G::_hash(x, y, S + 1) * 0.35);
    if (lx == 0 && ly == 0) col = G::_lighten(col, 0.06);
    g._px(o, x, y, col);
  });
}
}  // namespace

void TexGen::_build_lowreach(const Palette& dirt) {
  // Shared by the murkweed block and both sensor faces, so a change here recolours all three
  // together.
  const Palette murk = _pal({"#04121a", "#071a22", "#0a222a", "#0d2a33", "#11333c"});
  TileOrigin o;

  o = _new_tile("moss");
  _fill_noise(o, _pal({"#3a661c", "#467a22", "#528c2a", "#5e9c30", "#6cac3a"}), 2, 0.65);
  _speckle(o, c("#8cc84a"), 0.07);
  _speckle(o, c("#33561a"), 0.05, 9);
  o = _new_tile("azalea_leaves");
  _leaves(o, _pal({"#2e5e1a", "#3b7622", "#498c2a", "#58a034"}), c("#1a3810"));
  azalea_blossoms(*this, o);
  o = _new_tile("rooted_dirt");
  // Uses the same scale and strength as the plain dirt tile; the extra last argument is the only
  // difference in the call.
  _fill_noise(o, dirt, 4, 0.55, 7);
  roots(*this, o);
  o = _new_tile("dripstone"), dripstone(*this, o, _pal({"#5a4334", "#6a503e", "#7a5e4a", "#8a6c56", "#9a7b62"}));
  o = _new_tile("calcite");
  _fill_noise(o, _pal({"#cdcdc6", "#d8d8d0", "#e2e2da", "#ecece6"}), 4, 0.35);
  _speckle(o, c("#b4b4ae"), 0.05);
  o = _new_tile("amethyst"), amethyst(*this, o, _pal({"#4a2678", "#5e3392", "#7444ad", "#8c5cc8", "#a67ade"}));
  o = _new_tile("murkweed");
  _fill_noise(o, murk, 2, 0.6);
  _speckle(o, c("#1a525a"), 0.08);
  _speckle(o, c("#38d8e0"), 0.025, 9);
  o = _new_tile("murkweed_sensor_top");
  _fill_noise(o, murk, 2, 0.6);
  _border(o, c("#124650"));
  sensor_spots(*this, o);
  // Comes after the border and the spots, so neither of them can paint over these speckles.
  _speckle(o, c("#1f6068"), 0.05, 13);
  o = _new_tile("murkweed_sensor_side");
  _fill_noise(o, murk, 2, 0.6);
  sensor_side(*this, o);
  _speckle(o, c("#38d8e0"), 0.03, 17);
  o = _new_tile("umbershale_tiles"), umbershale_tiles(*this, o, _pal({"#474750", "#50505a", "#5a5a64", "#64646e"}));
  // Takes a name instead of an origin, as the _sprite calls below do. No _new_tile goes before
  // them, yet each counts as one tile in the atlas order.
  _grass_tuft("moss_grass", _pal({"#3e6c1c", "#4e8424", "#5e9a2e", "#76b23c"}), 0.6, 61);

  // The two strands run from the first row to the last, at columns 4 and 8 on top and 3 and 9 at
  // the bottom, so stacked copies join to within one pixel.
  _sprite("glow_berries",
          {
              "....g...g.......",
              "....gG..g.......",
              "...g.....goO....",
              "...g.....gOY....",
              "....goO.g.......",
              "....gOY.g.......",
              "..Gg.....g......",
              "...g.....gG.....",
              "....g.oOg.......",
              "....g.OYg.......",
              "...g.....goO....",
              "...g.....gOY....",
              "..oOg...g.......",
              "..OYg...g.......",
              "...g.....gG.....",
              "...gG....g......",
          },
          {{'g', c("#285a18")}, {'G', c("#3a7a22")}, {'o', c("#c85010")}, {'O', c("#e07818")}, {'Y', c("#ffc848")}});

  // The stem stays in column 8 down to the last row, so the plant meets the ground without a gap.
  _sprite("cupfrond",
          {
              "................",
              "................",
              "....gGGGGGGg....",
              "..gGGLGGGGLGGg..",
              ".gGGGGLGGLGGGGg.",
              ".gGGGGGLLGGGGGg.",
              "..ggGGGGGGGGgg..",
              "......ggsgg.....",
              "........s.......",
              "........s.......",
              "........s.......",
              "........s.......",
              "........s.......",
              "........s.......",
              "........s.......",
              "........s.......",
          },
          {{'g', c("#3e8a20")}, {'G', c("#62ac30")}, {'L', c("#8cd04c")}, {'s', c("#2e6a1a")}});

  _sprite("azalea",
          {
              "................",
              "................",
              "................",
              "................",
              ".....gGGg.......",
              "...gGGpGGGg.....",
              "..gGGpPpGGGg....",
              ".gGGGGpGGpGGg...",
              ".gGpGGGGpPpGg...",
              ".gpPpGGGGpGGg...",
              ".gGpGGGpGGGGg...",
              "..gGGGpPpGGg....",
              "...gGGGpGGg.....",
              "....gggggg......",
              ".....b..b.......",
              ".....b..b.......",
          },
          {{'g', c("#2c5c1a")}, {'G', c("#428026")}, {'p', c("#f080c0")}, {'P', c("#ffc8e8")}, {'b', c("#5a4428")}});

  _sprite("puffbloom",
          {
              "................",
              "................",
              "................",
              "................",
              "................",
              "................",
              ".....pPPPp......",
              "...pPPPWPPPp....",
              "...PPPWWWPPP....",
              "...pPPPWPPPp....",
              ".....pPPPp......",
              "....gGgGgGg.....",
              "...gGGgGgGGg....",
              "....ggggggg.....",
              "................",
              "................",
          },
          {{'p', c("#d84a98")}, {'P', c("#f590c8")}, {'W', c("#fff0f8")}, {'g', c("#3a7a22")}, {'G', c("#58a030")}});

  // The last four rows have no dots, so neighbouring copies join into an unbroken mat; only the
  // three rows above are ragged.
  _sprite("glow_lichen",
          {
              "................",
              "................",
              "................",
              "................",
              "................",
              "................",
              "................",
              "................",
              "................",
              "..l.......l.....",
              ".lLl....l.lLl...",
              ".llll.lLllllllL.",
              "lllLlllllllLllll",
              "llllllLlllllllll",
              "lLllllllllLlllll",
              "llllLlllllllllLl",
          },
          {{'l', c("#4e7a6a")}, {'L', c("#d8f8c0")}});

  // The dark 'd' runs down the right side of each crystal, which makes the light seem to come from
  // the left.
  _sprite("amethyst_cluster",
          {
              "................",
              "................",
              "................",
              "................",
              "................",
              ".......W........",
              "......WPd.......",
              "......PPd..Wd...",
              "...Wd.PPd..PPd..",
              "...PPdPPd..PPd..",
              "..WPPdPPdWdPPd..",
              ".WdPPdPPdPdPPd..",
              ".PdPPdPPdPdPPd..",
              ".PdPPdPPdPdPPd..",
              "..ddddddddddd...",
              "................",
          },
          {{'W', c("#f4e0ff")}, {'P', c("#a070e0")}, {'d', c("#5e3392")}});

  _sprite("murkweed_vein",
          {
              "................",
              "................",
              "................",
              "................",
              "................",
              "................",
              "................",
              "................",
              "...c.......c....",
              "...T...c...T....",
              "....T..T..T.....",
              ".c...TtTtT...c..",
              "..TttTt.tTttT...",
              ".Tt.......tT....",
              ".c..........c...",
              "................",
          },
          {{'c', c("#48f0f8")}, {'t', c("#0f3c44")}, {'T', c("#1a5a64")}});

  // Keys belong to a single call: 'c' is a slightly different colour here than in the vein above,
  // and 'C' is a separate entry from 'c'.
  _sprite("murkweed_sprout",
          {
              "................",
              "................",
              "................",
              "....C.....C.....",
              "....c.....c.....",
              "...T.......T....",
              "...T.......T....",
              "....T.....T.....",
              ".....T...T......",
              ".....T...T......",
              "......T.T.......",
              "......T.T.......",
              "....ttTtTtt.....",
              "..ttttttttttt...",
              "...ttttttttt....",
              "................",
          },
          {{'C', c("#c8ffff")}, {'c', c("#38dce6")}, {'t', c("#0f3c44")}, {'T', c("#1a5a64")}});

  // Three candles share a base at row 14, with wax 5, 7 and 4 pixels tall from left to right.
  // Flame, glow and wick sit in one column above the middle of each.
  _sprite("candle",
          {
              "................",
              "................",
              "................",
              "................",
              "................",
              ".......f........",
              ".......Y........",
              "..f....k........",
              "..Y...Www...f...",
              "..k...Www...Y...",
              ".Www..Www...k...",
              ".Www..Www..Www..",
              ".Www..Www..Www..",
              ".Www..Www..Www..",
              ".Www..Www..Www..",
              "................",
          },
          {{'f', c("#ff9a20")}, {'Y', c("#fff0a0")}, {'k', c("#2a2420")}, {'w', c("#c8bc98")}, {'W', c("#e8dfc0")}});
}

}  // namespace art
