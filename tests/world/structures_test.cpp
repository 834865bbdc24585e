// The structure stamper: orientation, clipping, footprints, draws and pinned stamps.
#include "world/structures.h"

#include <gtest/gtest.h>

#include "engine/rng.h"
#include "world/blocks.h"
#include "world/themes.h"

using world::Blocks;
using world::LevelData;
using world::Structures;

namespace {

LevelData empty_level() {
  LevelData lv;
  lv.setup(40, 24, 40);
  return lv;
}

// A seed whose first draw makes N(lo, hi) give want.
uint64_t seed_for_first_n(int lo, int hi, int want) {
  for (uint64_t s = 1;; ++s) {
    engine::Rng r(s);
    if (r.N(lo, hi) == want) return s;
  }
}

uint64_t vox_hash(const LevelData& lv) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t v : lv.vox) h = (h ^ v) * 1099511628211ull;
  return h;
}

}  // namespace

TEST(Structures, HouseInBothOrientations) {
  const world::Theme th = world::get_theme("brinemere");
  for (int rot : {0, 1}) {
    SCOPED_TRACE(rot);
    LevelData lv = empty_level();
    engine::Rng rng(1);
    Structures st(lv, rng);
    st.begin(10, 8, 20, rot);
    st.build("house", th);
    // Door voxels are left open; the wall around them is there.
    glm::ivec2 door = rot ? glm::ivec2(12, 20) : glm::ivec2(10, 22);
    EXPECT_EQ(lv.get_b(door.x, 8, door.y), Blocks::AIR);
    EXPECT_EQ(lv.get_b(door.x, 9, door.y), Blocks::AIR);
    EXPECT_EQ(lv.get_b(door.x, 10, door.y), Blocks::OAK_PLANKS);
    glm::ivec2 beside = st.wpos(1, 2);
    EXPECT_EQ(lv.get_b(beside.x, 8, beside.y), Blocks::COBBLE);  // base course
    EXPECT_EQ(lv.get_b(beside.x, 9, beside.y), Blocks::OAK_PLANKS);
    glm::ivec2 corner = st.wpos(2, 2);
    EXPECT_EQ(lv.get_b(corner.x, 8, corner.y), Blocks::OAK_LOG);
    // Chimney through the roof, at layers 3..6 above the origin.
    glm::ivec2 chim = rot ? glm::ivec2(9, 21) : glm::ivec2(11, 19);
    EXPECT_EQ(st.wpos(1, -1), chim);
    for (int y = 11; y <= 14; ++y) EXPECT_EQ(lv.get_b(chim.x, y, chim.y), Blocks::COBBLE);
    EXPECT_EQ(lv.get_b(chim.x, 15, chim.y), Blocks::AIR);
    // Ridge along local z at layer 6.
    glm::ivec2 ridge = st.wpos(0, -3);
    EXPECT_EQ(lv.get_b(ridge.x, 14, ridge.y), Blocks::DARK_PLANKS);
    // Window in the middle of each x wall, layer 1.
    glm::ivec2 win = st.wpos(2, 0);
    EXPECT_EQ(lv.get_b(win.x, 9, win.y), Blocks::AIR);
    EXPECT_EQ(lv.get_b(win.x, 8, win.y), Blocks::COBBLE);
    // The lantern post one cell in front of the door wall, with its light.
    ASSERT_EQ(st.models.size(), 1u);
    EXPECT_EQ(st.models[0].type, "lantern_post");
    glm::ivec2 post = st.wpos(st.models[0].lpos.x, st.models[0].lpos.y);
    EXPECT_EQ(post, rot ? glm::ivec2(13, 21) : glm::ivec2(11, 23));
    ASSERT_EQ(st.lights.size(), 1u);
    EXPECT_EQ(st.lights[0].pos, glm::vec3(post.x + 0.5f, 9.6f, post.y + 0.5f));
    EXPECT_EQ(st.lights[0].kind, "lantern");
    EXPECT_EQ(rng.I(), engine::Rng(1).I());  // a house draws nothing
  }
}

TEST(Structures, HouseStylesAndPinnedStamps) {
  struct Case {
    const char* kind;
    const char* theme;
    int rot;
    uint64_t seed;
  } cases[] = {
      {"house", "brinemere", 0, 1}, {"house", "brinemere", 1, 1}, {"house", "sunvault", 0, 1},
      {"obelisk", "sunvault", 0, 7}, {"tower", "gloomtangle", 1, 3}, {"tower", "brinemere", 0, 3},
      {"windmill", "harvestdell", 1, 1}, {"ship", "brinemere", 0, 1}, {"pillars", "sunkenhush", 0, 9},
  };
  // Pinned fingerprints of each stamp's voxels: they change only when a structure's shape does.
  const uint64_t golden[] = {
      0x0f50d46c1c126189ull,  // house brinemere 0
      0x27c254e0306ba7a1ull,  // house brinemere 1
      0x3ac45a6f445519f6ull,  // house sunvault 0
      0xd91c7480840dfbcbull,  // obelisk sunvault 0
      0x196b11f2d7698055ull,  // tower gloomtangle 1
      0x215e232df559b875ull,  // tower brinemere 0
      0xf617a1cb7f5e82f1ull,  // windmill harvestdell 1
      0x7cd1b595668fa450ull,  // ship brinemere 0
      0xed369bf90e0b9543ull,  // pillars sunkenhush 0
  };
  int k = 0;
  for (const Case& c : cases) {
    LevelData lv = empty_level();
    engine::Rng rng(c.seed);
    Structures st(lv, rng);
    st.begin(20, 4, 20, c.rot);
    st.build(c.kind, world::get_theme(c.theme));
    EXPECT_EQ(vox_hash(lv), golden[k]) << c.kind << " " << c.theme << " " << c.rot;
    ++k;
  }
}

TEST(Structures, ObeliskAndTowerDraws) {
  const world::Theme sand = world::get_theme("sunvault");
  for (int want = 4; want <= 6; ++want) {
    LevelData lv = empty_level();
    engine::Rng rng(seed_for_first_n(4, 6, want));
    Structures st(lv, rng);
    st.begin(5, 2, 5, 0);
    st.build("obelisk", sand);
    EXPECT_EQ(lv.column_top(5, 5), 2 + want + 2.0f);  // h + 1 sandstone blocks and the gold block
    EXPECT_EQ(lv.get_b(5, 2 + want + 1, 5), Blocks::GOLD_BLOCK);
    EXPECT_EQ(lv.get_b(5, 2, 5), Blocks::SANDSTONE_CUT);
  }
  // A tower of height 7: stone look has mossy brick on layer 3 only; the dark look has none.
  const uint64_t s7 = seed_for_first_n(7, 11, 7);
  for (const char* theme : {"brinemere", "nightspire"}) {
    LevelData lv = empty_level();
    engine::Rng rng(s7);
    Structures st(lv, rng);
    st.begin(10, 0, 10, 0);
    st.build("tower", world::get_theme(theme));
    const bool oak = std::string(theme) == "brinemere";
    for (int y = 0; y < 7; ++y) {
      int want = oak ? (y == 3 ? Blocks::MOSSY_BRICK : Blocks::STONE_BRICK) : Blocks::BLACKSTONE_BRICK;
      EXPECT_EQ(lv.get_b(11, y, 10), want) << theme << " layer " << y;
    }
    EXPECT_EQ(lv.get_b(10, 3, 10), Blocks::AIR);  // hollow shaft
    EXPECT_EQ(lv.get_b(12, 7, 12), oak ? Blocks::STONE_BRICK : Blocks::BLACKSTONE_BRICK);  // platform
    EXPECT_EQ(lv.get_b(12, 8, 12), lv.get_b(12, 7, 12));  // crenel on a corner
    EXPECT_EQ(lv.get_b(11, 8, 12), Blocks::AIR);          // x + z odd: gap
    EXPECT_EQ(lv.get_b(10, 3, 12), oak ? Blocks::WOOL_RED : Blocks::WOOL_PURPLE);
    ASSERT_EQ(st.models.size(), 1u);
    EXPECT_EQ(st.models[0].ly, 8);
    EXPECT_FLOAT_EQ(st.lights[0].pos.y, 8.5f);
  }
}

TEST(Structures, PillarsDrawInOrder) {
  world::Theme th = world::get_theme("sunkenhush");
  LevelData lv = empty_level();
  engine::Rng rng(42), ref(42);
  Structures st(lv, rng);
  st.begin(10, 0, 10, 0);
  st.build("pillars", th);
  const int corners[4][2] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
  for (const auto& c : corners) {
    int n = ref.N(1, 4);
    for (int y = 0; y < n; ++y) EXPECT_EQ(lv.get_b(10 + c[0], y, 10 + c[1]), th.ruin[ref.I() % th.ruin.size()]);
    EXPECT_EQ(lv.get_b(10 + c[0], n, 10 + c[1]), Blocks::AIR);
  }
  bool lintel = ref.F() < 0.6;
  EXPECT_EQ(lv.get_b(10, 4, 8), lintel ? th.ruin[0] : Blocks::AIR);
  EXPECT_EQ(rng.I(), ref.I());
  // Without a ruin list the pillars are stone brick.
  world::Theme bare = th;
  bare.ruin.clear();
  LevelData lv2 = empty_level();
  Structures st2(lv2, rng);
  st2.begin(10, 0, 10, 0);
  st2.build("arch", bare);
  EXPECT_EQ(lv2.get_b(8, 0, 10), Blocks::STONE_BRICK);
  EXPECT_EQ(lv2.get_b(10, 4, 10), Blocks::STONE_BRICK);
}

TEST(Structures, Footprints) {
  EXPECT_EQ(Structures::area_cells("house").size(), 25u);
  EXPECT_EQ(Structures::blocking_cells("house").size(), 25u);
  EXPECT_TRUE(Structures::blocking_cells("farm").empty());
  EXPECT_EQ(Structures::area_cells("farm").size(), 25u);
  const std::vector<glm::ivec2> corners{{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
  EXPECT_EQ(Structures::blocking_cells("witch_hut"), corners);
  EXPECT_EQ(Structures::blocking_cells("pillars"), corners);
  const std::vector<glm::ivec2> posts{{-2, 0}, {2, 0}};
  EXPECT_EQ(Structures::blocking_cells("mine_frame"), posts);
  EXPECT_EQ(Structures::blocking_cells("arch"), posts);
  EXPECT_EQ(Structures::area_cells("arch").size(), 5u);
  EXPECT_EQ(Structures::blocking_cells("obelisk"), (std::vector<glm::ivec2>{{0, 0}}));
  for (const char* k : {"well", "windmill", "crystal", "statue", "tent_camp", "tower", "pyramid", "ship", "nope"})
    EXPECT_EQ(Structures::blocking_cells(k).size(), 9u) << k;
  auto area = Structures::area_cells("well");
  EXPECT_EQ(area.front(), glm::ivec2(-1, -1));
  EXPECT_EQ(area[1], glm::ivec2(0, -1));  // x innermost
}

TEST(Structures, ClippingAndBegin) {
  const world::Theme th = world::get_theme("harvestdell");
  LevelData lv = empty_level();
  engine::Rng rng(1);
  Structures st(lv, rng);
  st.begin(0, 20, 39, 0);  // corner of the grid, top layers
  st.build("windmill", th);
  EXPECT_EQ(lv.get_b(1, 20, 39), Blocks::COBBLE);
  EXPECT_EQ(lv.get_b(0, 23, 39), Blocks::SPRUCE_PLANKS);  // layer 3, the top layer of the grid
  st.begin(5, 0, 5, 0);
  st.build("mine_frame", th);
  EXPECT_EQ(st.lights.size(), 1u);
  st.begin(5, 0, 15, 0);  // the second begin drops what the first gathered
  EXPECT_TRUE(st.lights.empty());
  EXPECT_TRUE(st.models.empty());
  st.build("unknown", th);
  EXPECT_TRUE(st.lights.empty());
}
