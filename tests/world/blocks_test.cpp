// The block table: rows, flags, half twins and the tile lookup that setup fills.
#include "world/blocks.h"

#include <gtest/gtest.h>

#include <set>

using world::Blocks;

namespace {

// Every distinct tile name of the table, numbered from 1 so that 0 stays the "missing" answer.
std::map<std::string, int> all_tiles() {
  std::set<std::string> names;
  // Row 0 is skipped, so its names get no number unless another row uses them too.
  for (int id = 1; id < Blocks::COUNT; ++id) {
    const auto& d = Blocks::def(id);
    names.insert(d.top);
    names.insert(d.side);
    names.insert(d.bottom);
  }
  std::map<std::string, int> m;
  int i = 1;
  // The set iterates in sorted order without duplicates, so the numbers run from 1 with no gaps
  // and are the same on every run.
  for (const auto& n : names) m[n] = i++;
  return m;
}

}  // namespace

TEST(Blocks, TableShape) {
  EXPECT_EQ(Blocks::COUNT, 113);
  EXPECT_EQ(Blocks::SLAB_STONE, 73);
  EXPECT_EQ(Blocks::SLAB_VIOLITE, 88);
  EXPECT_EQ(Blocks::AUTUMN_ORANGE, 89);
  EXPECT_EQ(Blocks::SLAB_ROOTED_DIRT, 112);
  EXPECT_EQ(Blocks::name(Blocks::MURKWEED_SENSOR), "MURKWEED_SENSOR");
  // An id past the last row, here 200 against 113 rows, gives an empty name.
  EXPECT_EQ(Blocks::name(200), "");
}

TEST(Blocks, EmitFlagExactlyOnGlowingBlocks) {
  int both = 0;
  for (int id = 0; id < Blocks::COUNT; ++id) {
    EXPECT_EQ(Blocks::is_emitting(id), Blocks::emission(id) > 0.0f) << Blocks::name(id);
    if (Blocks::is_half(id) && Blocks::is_emitting(id)) {
      ++both;
      EXPECT_EQ(id, Blocks::SLAB_MURKWEED);
      EXPECT_FLOAT_EQ(Blocks::emission(id), 0.15f);
    }
  }
  // The checks inside the branch would pass unnoticed if no half block glowed, so the count proves
  // that the branch ran exactly once.
  EXPECT_EQ(both, 1);
  EXPECT_FLOAT_EQ(Blocks::emission(Blocks::LUMENROCK), 1.0f);
  EXPECT_FLOAT_EQ(Blocks::emission(Blocks::FURNACE), 0.2f);
  EXPECT_TRUE(Blocks::is_leaf(Blocks::AZALEA_LEAVES));
  EXPECT_FALSE(Blocks::is_leaf(Blocks::GRASS));
}

TEST(Blocks, HalfBlocksAreTheSlabRangeAndLaterSlabs) {
  for (int id = 0; id < Blocks::COUNT; ++id) {
    // The name prefix also catches slabs outside the 73 to 88 run, such as SLAB_ROOTED_DIRT at
    // 112.
    bool named_slab = Blocks::name(id).starts_with("SLAB_");
    EXPECT_EQ(Blocks::is_half(id), named_slab) << Blocks::name(id);
  }
  EXPECT_FALSE(Blocks::is_half(Blocks::AIR));
  EXPECT_FALSE(Blocks::is_half(-1));
  EXPECT_FALSE(Blocks::is_half(255));
}

TEST(Blocks, SlabTwins) {
  struct Case {
    int full, half;
  } cases[] = {
      {Blocks::OBSIDIAN, Blocks::SLAB_STONE},     {Blocks::DIRT, Blocks::SLAB_PATH},
      {Blocks::PALESTONE, Blocks::SLAB_VIOLITE},  {Blocks::GRASS, Blocks::SLAB_GRASS},
      {Blocks::TERRA_ORANGE, Blocks::SLAB_SANDSTONE}, {Blocks::MUD, Blocks::SLAB_SWAMP},
      {Blocks::MURKWEED_SENSOR, Blocks::SLAB_MURKWEED}, {Blocks::SNOW, Blocks::SLAB_STONE},
      {Blocks::GRAVEL, Blocks::SLAB_COBBLE},      {Blocks::ROOTED_DIRT, Blocks::SLAB_ROOTED_DIRT},
      {Blocks::AIR, Blocks::SLAB_STONE},          {999, Blocks::SLAB_STONE},
  };
  for (auto c : cases) EXPECT_EQ(Blocks::slab_of(c.full), c.half) << c.full;
  // Slabs are fed in as well, so even a block that is already half must map to a half block.
  for (int id = 0; id < Blocks::COUNT; ++id) EXPECT_TRUE(Blocks::is_half(Blocks::slab_of(id)));
}

TEST(Blocks, SetupMapsNamesAndMissingNamesGiveZero) {
  auto tiles = all_tiles();
  // The lookup is static state: each setup replaces the tiles of the one before, and the last one
  // stays in place after this test ends.
  Blocks::setup(tiles);
  EXPECT_EQ(Blocks::face_tiles(Blocks::AIR), (Blocks::FaceTiles{0, 0, 0}));
  EXPECT_EQ(Blocks::flags(Blocks::AIR), 0);
  EXPECT_EQ(Blocks::face_tiles(Blocks::GRASS),
            (Blocks::FaceTiles{tiles["grass_top"], tiles["grass_side"], tiles["dirt"]}));
  // Index 1 is the side face, as FaceTiles runs top, side, bottom.
  EXPECT_EQ(Blocks::face_tiles(Blocks::SLAB_UMBERSHALE)[1], tiles["umbershale_brick"]);
  EXPECT_NE(Blocks::face_tiles(Blocks::SLAB_UMBERSHALE)[1], tiles["umbershale"]);
  // The results are copied now because the next setup overwrites them.
  auto before = std::vector<Blocks::FaceTiles>();
  for (int id = 0; id < Blocks::COUNT; ++id) before.push_back(Blocks::face_tiles(id));

  // Without "cobble", exactly the cobble faces fall back to tile 0.
  auto missing = tiles;
  // Erasing one entry leaves the other numbers as they were, so the saved tiles still hold for
  // every other name; renumbering would shift those sorted after it.
  missing.erase("cobble");
  Blocks::setup(missing);
  for (int id = 0; id < Blocks::COUNT; ++id) {
    const auto& d = Blocks::def(id);
    const char* names[3] = {d.top, d.side, d.bottom};
    for (int f = 0; f < 3; ++f) {
      // Wrapping the name in std::string compares the text, where two char pointers would compare
      // addresses.
      int want = std::string(names[f]) == "cobble" ? 0 : before[id][f];
      EXPECT_EQ(Blocks::face_tiles(id)[f], want) << Blocks::name(id) << " face " << f;
    }
  }
  EXPECT_EQ(Blocks::face_tiles(Blocks::COBBLE), (Blocks::FaceTiles{0, 0, 0}));
  EXPECT_EQ(Blocks::face_tiles(Blocks::SLAB_COBBLE), (Blocks::FaceTiles{0, 0, 0}));

  // Out-of-range voxel bytes read as air.
  EXPECT_EQ(Blocks::face_tiles(250), (Blocks::FaceTiles{0, 0, 0}));
  EXPECT_EQ(Blocks::flags(-3), 0);

  // Names in atlas order work the same way.
  Blocks::setup(std::vector<std::string>{"grass_top", "dirt", "grass_side"});
  // With a list, the position is the tile number: grass_top is 0, dirt 1 and grass_side 2, so top,
  // side, bottom reads 0, 2, 1.
  EXPECT_EQ(Blocks::face_tiles(Blocks::GRASS), (Blocks::FaceTiles{0, 2, 1}));
  // Here 0 is also a real tile, the first in the list, yet names not in the list still give 0.
  EXPECT_EQ(Blocks::face_tiles(Blocks::STONE), (Blocks::FaceTiles{0, 0, 0}));
  EXPECT_TRUE(Blocks::is_half(Blocks::SLAB_GRASS));
}
