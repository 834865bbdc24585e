// The block atlas: tile order and cells, the hash, the primitives' layouts and wrapping, and
// that each tile paints only its own cell.
#include "art/texgen/tex_gen.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>

using art::Palette;
using art::TexGen;
using art::TileOrigin;
using engine::Color;
using engine::Rgba8;

namespace {

// The atlas built once for the whole file: it is deterministic and read-only afterwards.
const TexGen& atlas() {
  // Built on the first call and shared by the tests that follow. It is handed out as const, so a
  // test that needs to paint has to make a TexGen of its own.
  static const TexGen g = [] {
    TexGen t;
    t.build();
    return t;
  }();
  return g;
}

// The position in this list is the tile's index in the atlas, and is_cut_out and the void check
// use those indices as plain numbers. Inserting a name in the middle shifts the ones after it. A
// name too many does not compile; a name too few leaves a null pointer at the end.
const std::array<const char*, 141> EXPECTED_NAMES = {
    "grass_top", "grass_side", "dirt", "stone", "cobble", "mossy_cobble", "stone_brick", "mossy_brick",
    "cracked_brick", "sand", "sandstone_top", "sandstone_side", "sandstone_cut", "gravel", "oak_log",
    "oak_log_top", "oak_leaves", "birch_log", "birch_leaves", "dark_log", "dark_log_top", "dark_leaves",
    "spruce_leaves", "oak_planks", "dark_planks", "spruce_planks", "obsidian", "emberite_ore", "iron_ore",
    "coal_ore", "gold_ore", "lumenrock", "emberite_block", "podzol_top", "podzol_side", "mycelium_top",
    "mycelium_side", "mushroom_red", "mushroom_brown", "mushroom_stem", "terracotta", "terra_orange",
    "terra_red", "terra_yellow", "wool_white", "wool_red", "wool_blue", "wool_yellow", "wool_green",
    "wool_purple", "hay_side", "hay_top", "pumpkin_side", "pumpkin_top", "jack_face", "bookshelf",
    "swamp_grass_top", "swamp_grass_side", "mud", "clay", "path_top", "path_side", "snow", "tidestone",
    "tidestone_brick", "umbershale", "umbershale_brick", "blackstone", "blackstone_brick", "violite",
    "palestone", "red_sand", "cactus_side", "cactus_top", "ice", "smooth_stone", "iron_block", "gold_block",
    "emerald_block", "crafting_top", "furnace_front", "lava_still", "water_still", "bedrock", "copper",
    "dark_grass_top", "dark_grass_side", "autumn_orange", "autumn_red", "barrel_side", "barrel_top", "crate",
    "target_side", "rail", "glow_fungus_block", "cauldron_side", "void", "iron_bars", "glow_fungus",
    "pumpkin_s", "wheat", "tall_grass", "tall_grass2", "swamp_grass", "dead_bush", "dark_grass",
    "flower_red", "flower_yellow", "flower_blue", "flower_white", "mushroom_red_s", "mushroom_brown_s",
    "glow_mushroom", "fern", "lily_pad", "cobweb", "sapling", "berry_bush", "torch_flame", "vine", "bones",
    "moss", "azalea_leaves", "rooted_dirt", "dripstone", "calcite", "amethyst", "murkweed",
    "murkweed_sensor_top", "murkweed_sensor_side", "umbershale_tiles", "moss_grass", "glow_berries",
    "cupfrond", "azalea", "puffbloom", "glow_lichen", "amethyst_cluster", "murkweed_vein", "murkweed_sprout",
    "candle",
};

// Cut-out tiles keep a transparent background: the character sprites, the tufts and the rail.
bool is_cut_out(int i) { return i == 93 || (i >= 97 && i <= 120) || (i >= 131 && i <= 140); }

// Counts the pixels with alpha 0 in one cell, from 0 for a full tile to 256 for one where nothing
// is drawn.
int transparent_pixels(const engine::Image& img, int index) {
  const TileOrigin o = TexGen::origin_of(index);
  int n = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) n += img.get(o.x + x, o.y + y).a == 0 ? 1 : 0;
  return n;
}

// x and y are local to the tile and must lie in 0 to 15. Nothing wraps here, so a larger value
// would read the neighbouring cell.
Rgba8 pixel(const engine::Image& img, int index, int x, int y) {
  const TileOrigin o = TexGen::origin_of(index);
  return img.get(o.x + x, o.y + y);
}

// Turns a hex colour into the bytes expected in the image, using the generator's own parser and
// rounding, so a comparison cannot fail over a rounding difference. Alpha is fixed at 255.
Rgba8 bytes_of(const char* hex) {
  const Color c = TexGen::c(hex);
  return {Color::to_byte(c.r), Color::to_byte(c.g), Color::to_byte(c.b), 255};
}

uint64_t fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t h = 1469598103934665603ull;
  // Each byte is mixed in before the multiplication, so the order of the bytes matters as well as
  // their values. The product overflows on purpose: unsigned arithmetic wraps.
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// A fresh generator whose tile 1 sits between solid-coloured neighbours (0, 2, 17).
struct Neighbours {
  TexGen g;
  TileOrigin centre;
  // An opaque colour that none of the palettes painted next to it in these tests contains, so a
  // stray write cannot go unseen by matching it.
  static constexpr Rgba8 MARK{1, 2, 3, 255};
  Neighbours() {
    // Eighteen cells are needed to reach index 17. With 16 tiles to a row, tile 1 starts at (16,
    // 0), tile 0 lies to its left, tile 2 to its right and tile 17 directly below at (16, 16).
    // Tile 1 is left unmarked and is the one to paint.
    for (int i = 0; i < 18; ++i) {
      const TileOrigin o = g._new_tile("t" + std::to_string(i));
      if (i != 1) g.img.fill_rect(o.x, o.y, 16, 16, MARK);
    }
    centre = TexGen::origin_of(1);
  }
  // Scans the three cells that touch an edge of tile 1 for any pixel that has lost the mark. There
  // is no cell above, as tile 1 is in the top row.
  bool neighbours_untouched() const {
    for (int i : {0, 2, 17})
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
          if (pixel(g.img, i, x, y) != MARK) return false;
    return true;
  }
};

}  // namespace

TEST(TexGenHash, SampleValues) {
  EXPECT_EQ(TexGen::_hash(0, 0, 0), 0.0);
  // The hash is a 16-bit number divided by 65535. Writing the expectation as the same division
  // gives the same double, so exact comparison works.
  EXPECT_EQ(TexGen::_hash(1, 0, 0), 61910 / 65535.0);
  EXPECT_EQ(TexGen::_hash(0, 1, 0), 9253 / 65535.0);
  EXPECT_EQ(TexGen::_hash(0, 0, 1), 636 / 65535.0);
  EXPECT_EQ(TexGen::_hash(0, 0, 13), 26947 / 65535.0);
}

TEST(TexGenHash, ValueNoiseRepeatsEverySixteenPixels) {
  for (int cell : {2, 4, 8})
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // Cells of 2, 4 and 8 divide 16 evenly, so a whole number of lattice steps fits the tile.
        // With cell 4, x + 16 lands four lattice points further on, which wraps to the same point
        // and must give an identical value.
        const double v = TexGen::_vnoise(x, y, cell, 77);
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 1.0);
        EXPECT_EQ(v, TexGen::_vnoise(x + 16, y, cell, 77)) << cell << " " << x << "," << y;
        EXPECT_EQ(v, TexGen::_vnoise(x, y + 16, cell, 77));
      }
  // On lattice points the noise is the hash of the wrapped lattice coordinates.
  EXPECT_EQ(TexGen::_vnoise(8, 4, 4, 5), TexGen::_hash(2, 1, 5));
  EXPECT_EQ(TexGen::_vnoise(14, 0, 2, 5), TexGen::_hash(7, 0, 5));
}

TEST(TexGenPalette, LookupsClampOrWrap) {
  const Palette p = TexGen::_pal({"#000000", "#808080", "#ffffff"});
  // Addresses are compared, not colours, so this checks which entry was picked. It also means both
  // lookups must return a reference into the palette and not a copy.
  EXPECT_EQ(&TexGen::_at(p, 0.0), &p[0]);
  EXPECT_EQ(&TexGen::_at(p, 0.5), &p[1]);
  EXPECT_EQ(&TexGen::_at(p, 1.0), &p[2]);  // a hash of exactly 1 picks the last entry...
  EXPECT_EQ(&TexGen::_at_mod(p, 1.0), &p[0]);  // ...or wraps to the first where taken modulo
  EXPECT_EQ(&TexGen::_at(p, -0.2), &p[0]);
  const Color c = TexGen::c("#3f7426");
  EXPECT_FLOAT_EQ(c.g, 0x74 / 255.0f);
  EXPECT_EQ(c.a, 1.0f);
}

TEST(TexGenAllocation, IndicesSeedsAndOrigins) {
  TexGen g;
  EXPECT_EQ(g.seed(), 1);
  EXPECT_EQ(g.img.width(), 256);
  EXPECT_EQ(g._new_tile("a"), (TileOrigin{0, 0}));
  // The seed follows the tile allocated last: 13 for the first and 7919 more for the second.
  // Inserting a tile therefore changes the grain of the ones after it, not just their places.
  EXPECT_EQ(g.seed(), 13);
  EXPECT_EQ(g._new_tile("b"), (TileOrigin{16, 0}));
  EXPECT_EQ(g.seed(), 7919 + 13);
  // Fills up to index 16, the first tile of the second row: 16 % 16 = 0 gives x = 0, and 16 / 16 =
  // 1 gives y = 16.
  for (int i = 2; i < 17; ++i) g._new_tile("n" + std::to_string(i));
  EXPECT_EQ(g.tiles.at("n16"), 16);
  EXPECT_EQ(TexGen::origin_of(16), (TileOrigin{0, 16}));
  // A name allocated twice maps to the later cell.
  g._new_tile("a");
  EXPECT_EQ(g.tiles.at("a"), 17);
}

TEST(TexGenPixels, WritesWrapInsideTheTile) {
  Neighbours n;
  const Color red(1, 0, 0, 1);
  n.g._px(n.centre, -1, 4, red);
  n.g._px(n.centre, 16, 5, red);
  n.g._px(n.centre, 6, -1, red);
  n.g._px(n.centre, 7, 16, red);
  // Coordinates more than one tile away wrap as well: -17 + 32 = 15 and -33 + 48 = 15. A bare %
  // would give -1 for both, since it keeps the sign in C++.
  n.g._px(n.centre, -17, -33, red);
  const Rgba8 r{255, 0, 0, 255};
  EXPECT_EQ(pixel(n.g.img, 1, 15, 4), r);
  EXPECT_EQ(pixel(n.g.img, 1, 0, 5), r);
  EXPECT_EQ(pixel(n.g.img, 1, 6, 15), r);
  EXPECT_EQ(pixel(n.g.img, 1, 7, 0), r);
  EXPECT_EQ(pixel(n.g.img, 1, 15, 15), r);
  // Reading wraps like writing, so -1 finds the pixel that was stored in column 15.
  EXPECT_EQ(n.g._getp(n.centre, -1, 4), red);
  EXPECT_TRUE(n.neighbours_untouched());
}

TEST(TexGenPrimitives, EdgeWritingPrimitivesStayInTheirTile) {
  // Every primitive over many seeds: cracks, ore clusters, borders and tufts reach the edges.
  const Palette stone = TexGen::_pal({"#646464", "#717171", "#7d7d7d"});
  const Palette ore = TexGen::_pal({"#ff0000", "#00ff00"});
  for (int round = 0; round < 40; ++round) {
    Neighbours n;
    // Primitives read the seed of the tile allocated last: allocate more cells to vary the seed,
    // and keep painting into tile 1 between its marked neighbours.
    for (int k = 0; k <= round; ++k) n.g._new_tile("skip");
    const int64_t seed = n.g.seed();
    n.g._ore(n.centre, stone, ore, 5);
    n.g._bricks(n.centre, stone, Color(0, 0, 0, 1), 2, true);
    n.g._border(n.centre, Color(0, 0, 1, 1));
    n.g._cobble(n.centre, stone, ore, ore);
    n.g._grass_side(n.centre, stone, ore, 3);
    EXPECT_TRUE(n.neighbours_untouched()) << "seed " << seed;
  }
}

TEST(TexGenPrimitives, BrickCoursesAndJoints) {
  const Color mortar(0, 0, 1, 1);
  // The bricks have no blue and the mortar is pure blue, so a pixel equal to the mortar colour can
  // only be mortar, whatever shade the grain chose.
  const Palette brick = TexGen::_pal({"#600000", "#700000", "#800000"});
  const Rgba8 m{0, 0, 255, 255};
  for (int rows : {2, 4}) {
    TexGen g;
    const TileOrigin o = g._new_tile("b");
    g._bricks(o, brick, mortar, rows);
    std::set<int> mortar_rows = rows == 2 ? std::set<int>{7, 15} : std::set<int>{3, 7, 11, 15};
    const int bh = 16 / rows;
    for (int y = 0; y < 16; ++y) {
      // A course is 8 pixels high with two rows and 4 with four, its last line being mortar. For
      // four rows, y = 5 is in course 1, an odd one, so the upright joints are at x = 3 and 11,
      // between those of the courses above and below.
      const int course = y / bh;
      std::set<int> joints;
      if (rows == 2)
        joints = course % 2 == 0 ? std::set<int>{15} : std::set<int>{7};
      else
        joints = course % 2 == 0 ? std::set<int>{7, 15} : std::set<int>{3, 11};
      for (int x = 0; x < 16; ++x) {
        const bool want = mortar_rows.count(y) > 0 || joints.count(x) > 0;
        EXPECT_EQ(g.img.get(x, y) == m, want) << rows << " rows at " << x << "," << y;
      }
    }
  }
}

TEST(TexGenPrimitives, BadParametersAreCaughtNotReadOutOfRange) {
  TexGen g;
  const TileOrigin o = g._new_tile("bad");
  const Palette p = TexGen::_pal({"#102030"});
  // In a debug build each call must abort with a message containing the given word; in a release
  // build the macro just runs the statement. The bad values are a cell size of 3 and a row count
  // of 3, neither of which divides 16, and a palette without entries.
  EXPECT_DEBUG_DEATH(g._fill_noise(o, p, 3), "cell");
  EXPECT_DEBUG_DEATH(g._bricks(o, p, Color(0, 0, 0, 1), 3), "rows");
  EXPECT_DEBUG_DEATH(g._fill_noise(o, Palette{}, 4), "palette");
}

TEST(TexGenPrimitives, SpriteGridIsClippedAndKeepsTransparency) {
  TexGen g;
  // Each row has 20 characters and there are 18 rows, so the grid is larger than the tile in both
  // directions. Only the first 16 of each may be drawn.
  std::vector<std::string_view> rows(18, "a.b?aaaaaaaaaaaaaaaa");
  g._sprite("s", rows, {{'a', Color(1, 0, 0, 1)}, {'b', Color(0, 1, 0, 1)}});
  // _sprite allocates its own tile, index 0 here, so this is the cell to its right, where
  // characters 16 to 19 of each row would end up without the clipping.
  const TileOrigin next = g._new_tile("after");
  EXPECT_EQ(g.img.get(0, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(g.img.get(1, 0).a, 0);  // "."
  EXPECT_EQ(g.img.get(2, 15), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(g.img.get(3, 3).a, 0);  // a letter the palette does not hold
  EXPECT_EQ(g.img.get(15, 15), (Rgba8{255, 0, 0, 255}));
  for (int y = 0; y < 16; ++y)  // nothing spilled into the next cell
    for (int x = 0; x < 16; ++x) EXPECT_EQ(g.img.get(next.x + x, next.y + y).a, 0);
}

TEST(TexGenPrimitives, TuftBladesGrowFromTheBottomDarkToLight) {
  const Palette pal = TexGen::_pal({"#101010", "#202020", "#303030", "#404040"});
  for (int s : {0, 7, 19, 33, 51, 61}) {
    TexGen g;
    g._grass_tuft("tuft", pal, 1.0, s);
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const Rgba8 p = g.img.get(x, y);
        if (p.a == 0) continue;
        ++opaque;
        // The four palette entries are greys with different red bytes, so red alone tells which
        // entry was used. Any blend between two entries would fail.
        EXPECT_TRUE(p.r == 0x10 || p.r == 0x20 || p.r == 0x30 || p.r == 0x40);
        if (y == 15) {
          EXPECT_EQ(p.r, 0x10) << "blade bases take the darkest entry";
        }
        // Row 0 has to stay empty: a blade from row 15 up to row 1 is 15 pixels tall.
        EXPECT_GE(y, 1) << "blades are at most 15 pixels tall";
      }
    EXPECT_GT(opaque, 9 * 5);
  }
}

TEST(TexGenAtlas, TileNamesOrderAndCells) {
  const TexGen& g = atlas();
  // Together with the lookups below, the size rules out extra tiles: each expected name must be
  // found at its own index, and there is no room left for an unexpected one.
  ASSERT_EQ(g.tiles.size(), 141u);
  std::set<int> indices;
  for (int i = 0; i < 141; ++i) {
    auto it = g.tiles.find(EXPECTED_NAMES[static_cast<size_t>(i)]);
    ASSERT_NE(it, g.tiles.end()) << EXPECTED_NAMES[static_cast<size_t>(i)];
    EXPECT_EQ(it->second, i) << it->first;
    indices.insert(it->second);
  }
  EXPECT_EQ(indices.size(), 141u);
  EXPECT_EQ(g.next_index(), 141);
  // Index 27 is 16 + 11, so column 11 of row 1, at (176, 16). Index 140 is 8 * 16 + 12, so (192,
  // 128).
  EXPECT_EQ(TexGen::origin_of(g.tiles.at("emberite_ore")), (TileOrigin{176, 16}));
  EXPECT_EQ(TexGen::origin_of(g.tiles.at("candle")), (TileOrigin{192, 128}));
  EXPECT_EQ(g.tiles.at("grass_top"), 0);
}

TEST(TexGenAtlas, UnusedCellsStayTransparentBlack) {
  const TexGen& g = atlas();
  for (int i = 141; i < 256; ++i) {
    // Compared with an all-zero pixel, not just for alpha 0, so colour left under a transparent
    // pixel is caught too. This covers the 115 cells after the last tile.
    const TileOrigin o = TexGen::origin_of(i);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(g.img.get(o.x + x, o.y + y), Rgba8{}) << "cell " << i;
  }
}

TEST(TexGenAtlas, OnlyCutOutTilesHaveTransparentPixels) {
  const TexGen& g = atlas();
  for (int i = 0; i < 141; ++i) {
    const int clear = transparent_pixels(g.img, i);
    if (is_cut_out(i)) {
      // A cut-out tile needs both kinds of pixel: at least one hole, and at least one pixel drawn.
      // The other tiles may have no hole at all.
      EXPECT_GT(clear, 0) << EXPECTED_NAMES[static_cast<size_t>(i)];
      EXPECT_LT(clear, 256) << EXPECTED_NAMES[static_cast<size_t>(i)] << " draws nothing";
    } else {
      EXPECT_EQ(clear, 0) << EXPECTED_NAMES[static_cast<size_t>(i)];
    }
  }
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(pixel(g.img, 96, x, y), (Rgba8{0, 0, 0, 255}));  // void
}

TEST(TexGenAtlas, EachTilePaintsOnlyItsOwnCell) {
  // Watch the atlas between allocations: everything that changed must lie in the tile just
  // painted, including the recipes that write at -1 and 16 (cracks, ores, roots, sparkles).
  TexGen g;
  engine::Image before = g.img;
  // -1 means that no tile has been painted yet, so the first call has nothing to judge and just
  // takes the snapshot.
  int painting = -1;
  int checked = 0;
  g.tile_observer = [&](int next) {
    if (painting >= 0) {
      const TileOrigin o = TexGen::origin_of(painting);
      for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
          const bool inside = x >= o.x && x < o.x + 16 && y >= o.y && y < o.y + 16;
          if (!inside && g.img.get(x, y) != before.get(x, y)) {
            ADD_FAILURE() << "tile " << painting << " wrote pixel " << x << "," << y;
            return;
          }
        }
      ++checked;
    }
    // The snapshot moves on only after the check, so the next call sees exactly what the tile
    // named here has painted.
    before = g.img;
    painting = next;
  };
  g.build();
  // The first call judges nothing, so 141 checks need one call more than there are tiles: the last
  // tile is judged by a call made after it is done.
  EXPECT_EQ(checked, 141);
  EXPECT_EQ(g.img, atlas().img) << "the observer must not change what is painted";
}

TEST(TexGenAtlas, RecipesFollowTheirLayouts) {
  const TexGen& g = atlas();
  const auto& t = g.tiles;
  // rail: ties on rows y % 4 == 1, rails on columns 3 and 12, the rest cut out.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const Rgba8 p = pixel(g.img, t.at("rail"), x, y);
      // The ties are tested first because they cover the rails: at (3, 1) the expected colour is
      // the tie's, not the rail's.
      if (y % 4 == 1)
        EXPECT_EQ(p, bytes_of("#6b5233"));
      else if (x == 3 || x == 12)
        EXPECT_EQ(p, bytes_of("#9a9a9a"));
      else
        EXPECT_EQ(p.a, 0);
    }
  // jack_face: the mouth's lower row leaves gaps between the teeth at multiples of 3.
  for (int x = 3; x <= 12; ++x)
    EXPECT_EQ(pixel(g.img, t.at("jack_face"), x, 11) == bytes_of("#ffd860"), x % 3 != 0) << x;
  EXPECT_EQ(pixel(g.img, t.at("jack_face"), 3, 4), bytes_of("#ffd860"));
  // bookshelf shelves and cactus spines.
  for (int y : {0, 7, 8, 15}) EXPECT_EQ(pixel(g.img, t.at("bookshelf"), 5, y), bytes_of("#7a5e36"));
  EXPECT_EQ(pixel(g.img, t.at("bookshelf"), 0, 1), bytes_of("#8a2a2a"));
  EXPECT_EQ(pixel(g.img, t.at("bookshelf"), 0, 9), bytes_of("#8a7a2a"));
  EXPECT_EQ(pixel(g.img, t.at("cactus_side"), 0, 5), bytes_of("#d8d8b0"));
  EXPECT_EQ(pixel(g.img, t.at("cactus_side"), 0, 6), bytes_of("#4f7f24"));
  EXPECT_EQ(pixel(g.img, t.at("cactus_top"), 1, 8), bytes_of("#3a6a1a"));
  EXPECT_EQ(pixel(g.img, t.at("cactus_top"), 2, 8), bytes_of("#5f9030"));
  // crate: the cross over planks and border; furnace opening; pumpkin stem.
  EXPECT_EQ(pixel(g.img, t.at("crate"), 5, 5), bytes_of("#5e4628"));
  EXPECT_EQ(pixel(g.img, t.at("crate"), 5, 10), bytes_of("#5e4628"));
  EXPECT_EQ(pixel(g.img, t.at("crate"), 0, 7), bytes_of("#4e3a20"));
  EXPECT_EQ(pixel(g.img, t.at("furnace_front"), 7, 9), bytes_of("#1a1a1a"));
  EXPECT_EQ(pixel(g.img, t.at("pumpkin_top"), 8, 8), bytes_of("#5a4a1a"));
  // sandstone_cut without noise, and the umbershale grout.
  EXPECT_EQ(pixel(g.img, t.at("sandstone_cut"), 0, 9), bytes_of("#dcc68e"));
  EXPECT_EQ(pixel(g.img, t.at("sandstone_cut"), 15, 9), bytes_of("#bca064"));
  EXPECT_EQ(pixel(g.img, t.at("sandstone_cut"), 4, 9), bytes_of("#bca064"));
  EXPECT_EQ(pixel(g.img, t.at("sandstone_cut"), 7, 7), bytes_of("#c8ae72"));
  EXPECT_EQ(pixel(g.img, t.at("sandstone_cut"), 5, 9), bytes_of("#d2ba80"));
  EXPECT_EQ(pixel(g.img, t.at("umbershale_tiles"), 3, 9), bytes_of("#34343c"));
  // murkweed sensors: the bright corner of each spot.
  EXPECT_EQ(pixel(g.img, t.at("murkweed_sensor_side"), 5, 5), bytes_of("#9ffcff"));
  EXPECT_EQ(pixel(g.img, t.at("murkweed_sensor_side"), 3, 0), bytes_of("#1a6670"));
}

TEST(TexGenAtlas, SameRecipeDifferentSeedGivesDifferentGrain) {
  const TexGen& g = atlas();
  const TileOrigin a = TexGen::origin_of(g.tiles.at("crafting_top"));
  const TileOrigin b = TexGen::origin_of(g.tiles.at("crate"));
  int differ = 0;
  // Leaves out the outer ring of one pixel and compares the inner 14 x 14 = 196 pixels of both
  // tiles.
  for (int y = 1; y < 15; ++y)
    for (int x = 1; x < 15; ++x) differ += g.img.get(a.x + x, a.y + y) != g.img.get(b.x + x, b.y + y) ? 1 : 0;
  EXPECT_GT(differ, 40);
}

TEST(TexGenAtlas, DeterministicGoldenHash) {
  TexGen again;
  again.build();
  // Two builds in one run are compared first. If this holds and the fixed number below does not,
  // the generator is repeatable but its output has changed, and the message prints the new hash in
  // hex.
  EXPECT_EQ(again.img, atlas().img);
  EXPECT_EQ(fnv1a(atlas().img.bytes()), 0xe4b2b83bc6c29b47ull) << std::hex << fnv1a(atlas().img.bytes());
}
