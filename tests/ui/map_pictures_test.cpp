// The map table's three pictures: fixed pixels of the drawn arena and the frames, the palette
// every pixel keeps to, the recorded hashes of the noise pictures, and the run cache.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/data/missions.h"
#include "ui/screens/map_pictures.h"

namespace {

using engine::Image;
using engine::Rgba8;
using ui::MapPictures;

uint32_t rgb(Rgba8 c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

Rgba8 hex(uint32_t v) { return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255}; }

// Each colour and its form darkened by k, as the picture's checker makes it.
std::set<uint32_t> palette(std::initializer_list<uint32_t> colours, double k) {
  std::set<uint32_t> out;
  for (uint32_t c : colours) {
    out.insert(c);
    const Rgba8 p = hex(c);
    auto d = [k](uint8_t v) { return uint32_t(std::lround(v * (1.0 - k))); };
    out.insert(d(p.r) << 16 | d(p.g) << 8 | d(p.b));
  }
  return out;
}

void expect_only(const Image& img, const std::set<uint32_t>& allowed) {
  int stray = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const Rgba8 c = img.get(x, y);
      if (c.a != 255 || !allowed.count(rgb(c))) {
        if (++stray <= 3) ADD_FAILURE() << "pixel (" << x << ", " << y << ") is #" << std::hex << rgb(c);
      }
    }
  EXPECT_EQ(stray, 0);
}

TEST(MapPictures, SizesCornersAndFrames) {
  struct Case {
    const char* what;
    Image img;
    uint32_t corner;
  };
  const Case cases[] = {
      {"story", MapPictures::build_story(), 0x5a3a1a},
      {"underground", MapPictures::build_underground(), 0x3a3a4a},
      {"arena", MapPictures::build_arena(), 0x30223a},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.img.width(), 192);
    ASSERT_EQ(c.img.height(), 128);
    EXPECT_EQ(rgb(c.img.get(0, 0)), c.corner);
  }
  // The frames are three pixels thick on every side, corners included.
  for (const Image& img : {cases[0].img, cases[1].img}) {
    for (auto [x, y] : {std::pair{191, 0}, {0, 127}, {191, 127}, {2, 2}, {189, 125}}) EXPECT_EQ(img.get(x, y), img.get(0, 0));
    EXPECT_NE(img.get(3, 3), img.get(0, 0));
    for (int t = 0; t < 3; ++t) {
      EXPECT_EQ(img.get(t, 64), img.get(0, 0));
      EXPECT_EQ(img.get(191 - t, 64), img.get(0, 0));
      EXPECT_EQ(img.get(96, t), img.get(0, 0));
      EXPECT_EQ(img.get(96, 127 - t), img.get(0, 0));
    }
  }
}

TEST(MapPictures, StoryIsAnIslandInTheSea) {
  const Image img = MapPictures::build_story();
  // Just inside each corner of the frame lies deep or shallow water (or its darkened form).
  const auto water = palette({0x2e5888, 0x3a6aa0, 0x5a8ac0}, 0.04);
  for (auto [x, y] : {std::pair{3, 3}, {188, 3}, {3, 124}, {188, 124}}) {
    SCOPED_TRACE(testing::Message() << x << ", " << y);
    EXPECT_TRUE(water.count(rgb(img.get(x, y)))) << std::hex << rgb(img.get(x, y));
  }
  expect_only(img, palette({0x5a3a1a, 0x2e5888, 0x3a6aa0, 0x5a8ac0, 0xd8c890, 0x6a9a48, 0x5a8a3e, 0xd8b870, 0xc8a860,
                            0x2e5a32, 0x24482a, 0x4a6a3a, 0xa87838, 0x7a9a48, 0x7a7a7a, 0x9a9a9a, 0xe8e8e8, 0x2a1a3a,
                            0x4a3a5a},
                           0.04));
}

// Every mission node stands on a landscape that fits its mission: the pixel under its mapped
// point and most of the 3 x 3 around it wear that landscape's colours (checker included).
TEST(MapPictures, EveryNodeStandsOnItsLandscape) {
  const Image story = MapPictures::build_story(), under = MapPictures::build_underground();
  struct Case {
    const char* mission;
    const Image* img;
    std::set<uint32_t> colours;
    const char* landscape;
  };
  const Case cases[] = {
      {"brinemere", &story, palette({0xd8c890}, 0.04), "the left coast's beach"},
      {"gloomtangle", &story, palette({0x2e5a32, 0x24482a}, 0.04), "the dark forest"},
      {"harvestdell", &story, palette({0xa87838, 0x7a9a48}, 0.04), "the autumn fields"},
      {"bogmire", &story, palette({0x4a6a3a}, 0.04), "the swamp"},
      {"sunvault", &story, palette({0xd8b870, 0xc8a860}, 0.04), "the desert"},
      {"nightspire", &story, palette({0x2a1a3a, 0x4a3a5a}, 0.04), "the dark peaks"},
      {"fernhollow", &under, palette({0x151519, 0x3a7a3a, 0xff9a40}, 0.05), "the left caves"},
      {"sunkenhush", &under, palette({0x151519, 0x2ad8d0, 0x0e2a30}, 0.05), "the right caves"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mission) + " on " + c.landscape);
    const core::data::MapPos at = core::data::mission(c.mission).map;
    const int x = int(at.x * MapPictures::W), y = int(at.y * MapPictures::H);
    EXPECT_TRUE(c.colours.count(rgb(c.img->get(x, y)))) << "#" << std::hex << rgb(c.img->get(x, y));
    int fits = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) fits += int(c.colours.count(rgb(c.img->get(x + dx, y + dy))));
    EXPECT_GE(fits, 5) << "of 9 around the node";
  }
  // The dark peaks show as a range of their own in the north-east, not a stray pixel.
  const auto peaks = palette({0x2a1a3a, 0x4a3a5a}, 0.04);
  int peak_pixels = 0;
  for (int y = 0; y < MapPictures::H; ++y)
    for (int x = 0; x < MapPictures::W; ++x) peak_pixels += int(peaks.count(rgb(story.get(x, y))));
  EXPECT_GE(peak_pixels, 60);
}

TEST(MapPictures, UndergroundKeepsToItsPalette) {
  const Image img = MapPictures::build_underground();
  expect_only(img, palette({0x3a3a4a, 0x24242c, 0x33333d, 0x151519, 0x3a7a3a, 0xff9a40, 0x2ad8d0, 0x0e2a30, 0x1e1e26,
                            0x3a2a5a},
                           0.05));
  // The bottom band: rows 111 to 127 inside the frame.
  for (int x = 3; x < 189; ++x) {
    const uint32_t c = rgb(img.get(x, 115));
    EXPECT_TRUE(palette({0x1e1e26, 0x3a2a5a}, 0.05).count(c)) << x;
  }
}

TEST(MapPictures, ArenaPixels) {
  const Image img = MapPictures::build_arena();
  struct Case {
    int x, y;
    uint32_t colour;
    const char* what;
  };
  const Case cases[] = {
      {96, 64, 0xe8c040, "centre mark"},  {70, 64, 0x5a5a62, "left pillar"}, {122, 64, 0x5a5a62, "right pillar"},
      {96, 38, 0x5a5a62, "top pillar"},   {96, 90, 0x5a5a62, "bottom pillar"}, {76, 64, 0xc03030, "red pad"},
      {116, 64, 0x3050c0, "blue pad"},    {145, 64, 0x6a6a72, "rim"},        {140, 64, 0xe0b040, "gold dash"},
      {0, 0, 0x30223a, "background"},     {4, 0, 0x2a1e30, "dark checker"},
  };
  for (const auto& c : cases) EXPECT_EQ(rgb(img.get(c.x, c.y)), c.colour) << c.what;
  expect_only(img, {0x2a1e30, 0x30223a, 0x9a9aa0, 0x8a8a90, 0x6a6a72, 0xe0b040, 0x7a7a82, 0xe8c040, 0xc03030, 0x3050c0,
                    0x5a5a62});
}

TEST(MapPictures, NoisePicturesMatchTheRecordedHashes) {
  // Every device and compiler must draw the same pictures.
  EXPECT_EQ(MapPictures::hash(MapPictures::build_story()), 0x27199bdf19a61d23ull);
  EXPECT_EQ(MapPictures::hash(MapPictures::build_underground()), 0x5ecf54a486e7c95cull);
  EXPECT_EQ(MapPictures::build_story(), MapPictures::build_story());
}

TEST(MapPictures, CacheBuildsEachPictureOnceAndOnlyWhenAsked) {
  MapPictures cache;
  EXPECT_EQ(cache.story_builds() + cache.underground_builds() + cache.arena_builds(), 0);
  const auto& tex = cache.story_texture();
  EXPECT_EQ(&cache.story_texture(), &tex);
  EXPECT_EQ(&cache.story(), &cache.story());
  cache.underground();
  cache.underground_texture();
  EXPECT_EQ(cache.story_builds(), 1);
  EXPECT_EQ(cache.underground_builds(), 1);
  EXPECT_EQ(cache.arena_builds(), 0);
  cache.arena_texture();
  cache.arena();
  EXPECT_EQ(cache.arena_builds(), 1);
  EXPECT_TRUE(tex->nearest());
}

}  // namespace
