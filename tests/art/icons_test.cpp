// Icons: table shapes, the outline rule, the exact drawn bows and crossbows, and the rules of
// make() that decide which picture an id gets.
#include "art/icons/icons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "art/icons/icon_tables.h"
#include "core/data/items.h"

using art::Icons;
using engine::Image;
using engine::Rgba8;
using Pixels = std::set<std::pair<int, int>>;

namespace {

// Any non-zero alpha counts, so two pictures with different colours but the same shape give equal
// sets.
Pixels painted(const Image& img) {
  Pixels out;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.get(x, y).a) out.insert({x, y});
  return out;
}

// The match is exact and includes alpha. Text that _hex cannot read becomes opaque magenta, so a
// mistyped colour matches only magenta pixels.
Pixels with_colour(const Image& img, std::string_view hex) {
  Rgba8 c = Icons::_hex(hex);
  Pixels out;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.get(x, y) == c) out.insert({x, y});
  return out;
}

// The drawn picture before make() adds its outline.
Image drawn(std::string_view id) {
  Image img(16, 16);
  core::data::ItemRow row = core::data::item(id);
  // An item row with an empty icon name is drawn under its own id.
  Icons::_ranged(img, row, row.icon.empty() ? id : row.icon);
  return img;
}

// An empty part is contained in any set.
bool contains(const Pixels& all, const Pixels& part) {
  for (auto p : part)
    if (!all.count(p)) return false;
  return true;
}

}  // namespace

TEST(IconTables, TemplatesAreSixteenBySixteenWithKnownLetters) {
  std::set<std::string_view> keys;
  for (const art::IconTemplate& t : art::T) {
    SCOPED_TRACE(std::string(t.key));
    EXPECT_TRUE(keys.insert(t.key).second) << "duplicate template";
    for (std::string_view row : t.rows) {
      // Fatal on failure, so a row of the wrong length stops the test before its letters are read.
      ASSERT_EQ(row.size(), 16u);
      for (char ch : row) {
        // A dot marks an empty pixel and needs no palette entry.
        if (ch != '.') {
          EXPECT_FALSE(art::palette_hex(ch).empty()) << "letter " << ch;
        }
      }
    }
  }
  // The totals are fixed on purpose, here and for the specs below: adding or removing an entry
  // means changing the number as well.
  EXPECT_EQ(keys.size(), 63u);
  std::set<std::string_view> spec_keys;
  for (const art::IconSpec& s : art::SPEC) {
    EXPECT_TRUE(spec_keys.insert(s.key).second) << s.key;
    // A spec refers to its template by key, so renaming a template without its specs fails here.
    EXPECT_NE(art::find_template(s.tpl), nullptr) << s.key;
  }
  EXPECT_EQ(spec_keys.size(), 79u);
}

TEST(Icons, EveryIconIsOpaqueOrEmptyAndOutlined) {
  std::vector<std::string> ids;
  for (const auto& row : core::data::ITEMS) ids.emplace_back(row.id);
  for (const auto& s : art::SPEC) ids.emplace_back(s.key);
  // These ids end at the fallback picture, which has to obey the same outline rule.
  ids.insert(ids.end(), {"", "nonsense", "chestplate", "robe"});
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    Image img = Icons::make(id);
    ASSERT_EQ(img.width(), 16);
    ASSERT_EQ(img.height(), 16);
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        Rgba8 c = img.get(x, y);
        // Partly transparent pixels are not allowed, which lets the checks below treat a pixel as
        // either empty or full.
        ASSERT_TRUE(c.a == 0 || c.a == 255);
        opaque += c.a == 255;
        if (c.a) continue;
        // An empty pixel touches only outline: the outline took every place beside the picture.
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          // Pixels on the border have fewer than four neighbours.
          if (img.in_bounds(x + dx, y + dy)) {
            Rgba8 n = img.get(x + dx, y + dy);
            EXPECT_TRUE(n.a == 0 || n == Icons::OUTLINE) << x << "," << y;
          }
        }
      }
    EXPECT_GT(opaque, 20);
  }
}

TEST(Icons, OutlineOfThePauseBars) {
  Image img(16, 16);
  img.fill_rect(4, 3, 3, 8, {255, 255, 255, 255});
  img.fill_rect(9, 3, 3, 8, {255, 255, 255, 255});
  Icons::_outline(img);
  Pixels ring = with_colour(img, "#120f0f");
  // Two bars, 3 wide and 8 high, fill x 4 to 6 and 9 to 11 over y 3 to 10. Their sides give 4
  // columns of 8 pixels and their ends 2 rows of 6, so 32 + 12 = 44. The gap between them is two
  // pixels wide, and each bar's outline fills one column of it.
  Pixels expect;
  for (int y = 3; y <= 10; ++y)
    for (int x : {3, 7, 8, 12}) expect.insert({x, y});
  for (int y : {2, 11})
    for (int x : {4, 5, 6, 9, 10, 11}) expect.insert({x, y});
  EXPECT_EQ(ring, expect);
  EXPECT_EQ(ring.size(), 44u);
  EXPECT_EQ(img.get(3, 2).a, 0);  // corners diagonal to a bar stay empty
  // A shape on the border is outlined inside only.
  Image edge(16, 16);
  edge.set(0, 0, {255, 255, 255, 255});
  Icons::_outline(edge);
  EXPECT_EQ(painted(edge), (Pixels{{0, 0}, {1, 0}, {0, 1}}));
}

TEST(Icons, TheMakeRulesPickThePicture) {
  EXPECT_EQ(Icons::make("daggers"), Icons::make("dagger"));
  EXPECT_EQ(Icons::make("gauntlets"), Icons::make("gauntlet"));
  Image star = Icons::make("star"), fallback = Icons::make("nonsense");
  EXPECT_EQ(Icons::make("chestplate"), fallback);
  EXPECT_EQ(Icons::make("robe"), fallback);
  EXPECT_EQ(Icons::make(""), fallback);
  // The star and the fallback differ only where the highlight is.
  Pixels differ;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (!(star.get(x, y) == fallback.get(x, y))) differ.insert({x, y});
  EXPECT_FALSE(differ.empty());
  // Together with the next line this says that the two pictures share one shape and that a single
  // colour is swapped, with no other pixel changed.
  EXPECT_EQ(differ, with_colour(star, "#ffffff"));
  EXPECT_EQ(differ, with_colour(fallback, "#f4f4f4"));
  // The plate of the unique armour is its template, with its glowing core colour.
  EXPECT_FALSE(with_colour(Icons::make("hollowguard_armor"), "#b0fff8").empty());
}

TEST(Icons, ArmourTakesItsLookColoursAndTheRightTemplate) {
  Image plate = Icons::make("plate_armor");
  for (std::string_view c : {"#b8b8c0", "#cdcdd3", "#78787d", "#787880"}) EXPECT_FALSE(with_colour(plate, c).empty()) << c;
  // Shapes are compared instead of pictures because each armour has its own colours.
  auto silhouette = [](std::string_view id) { return painted(Icons::make(id)); };
  for (std::string_view robe : {"evocation_robe", "soul_robe", "ember_robe"})
    EXPECT_EQ(silhouette(robe), silhouette("evocation_robe")) << robe;
  for (std::string_view chest : {"hunters_armor", "scale_mail", "titans_shroud", "hero_armor"})
    EXPECT_EQ(silhouette(chest), silhouette("plate_armor")) << chest;
  EXPECT_NE(silhouette("plate_armor"), silhouette("soul_robe"));
}

TEST(DrawnIcons, BowPixels) {
  Image bow = drawn("bow");
  EXPECT_EQ(bow.get(3, 15), Icons::_hex("#8a5a30"));
  // Starts one past the last row, so a bow without this colour fails with 16 instead of passing by
  // chance.
  int top = 16;
  for (auto [x, y] : with_colour(bow, "#8a5a30")) top = std::min(top, y);
  EXPECT_EQ(top, 3);
  Pixels string_px = with_colour(bow, "#e8e8e8");
  // The string runs along the diagonal x + y = 18, from (4, 14) up to (15, 3).
  for (auto [x, y] : string_px) EXPECT_EQ(x + y, 18);
  EXPECT_TRUE(string_px.count({4, 14}) && string_px.count({15, 3}));
  // This point lies on the string's diagonal, but the arrow's shaft starts there. The shaft must
  // be drawn after the string, or the string would cover it.
  EXPECT_FALSE(string_px.count({9, 9}));
  EXPECT_EQ(with_colour(bow, "#c8a040"), (Pixels{{6, 6}, {7, 6}, {6, 7}}));
  EXPECT_EQ(with_colour(bow, "#e0e0e0"), (Pixels{{7, 7}}));
  EXPECT_EQ(with_colour(bow, "#a08050"), (Pixels{{9, 9}, {10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}}));
  EXPECT_EQ(bow.get(8, 8).a, 0);
  EXPECT_EQ(Icons::make("bow").get(8, 8).a, 0);  // only diagonal neighbours: no outline

  Image longbow = drawn("longbow");
  EXPECT_TRUE(with_colour(longbow, "#e8e8e8").count({3, 14}));
  // The head sits one pixel further up and left than on the plain bow and the shaft two pixels, so
  // here the shaft follows the tip without a gap.
  EXPECT_EQ(with_colour(longbow, "#c8a040"), (Pixels{{5, 5}, {6, 5}, {5, 6}}));
  EXPECT_EQ(with_colour(longbow, "#e0e0e0"), (Pixels{{6, 6}}));
  EXPECT_EQ(with_colour(longbow, "#a08050"), (Pixels{{7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}}));

  Image shortbow = drawn("shortbow");
  EXPECT_EQ(shortbow.get(6, 15), Icons::_hex("#8a5a30"));
  EXPECT_EQ(with_colour(shortbow, "#c8a040"), (Pixels{{8, 8}, {9, 8}, {8, 9}}));
  EXPECT_EQ(with_colour(shortbow, "#e0e0e0"), (Pixels{{9, 9}}));
  // The shaft has five pixels instead of six, since it reaches (15, 15), the last pixel of the
  // image.
  EXPECT_EQ(with_colour(shortbow, "#a08050"), (Pixels{{11, 11}, {12, 12}, {13, 13}, {14, 14}, {15, 15}}));

  Pixels extra = with_colour(drawn("twin_bow"), "#70b0d0");
  Pixels line;
  // The extra line lies on x + y = 17, the diagonal next to the plain bow's string. It runs from
  // (4, 13) to (13, 4).
  for (int x = 4; x <= 13; ++x) line.insert({x, 17 - x});
  EXPECT_TRUE(contains(extra, line));

  EXPECT_EQ(drawn("power_bow"), drawn("elite_power_bow"));
  // Same shape, different colours: the next line checks that the pictures themselves are not
  // equal.
  EXPECT_EQ(painted(drawn("bow")), painted(drawn("green_menace")));
  EXPECT_NE(drawn("bow"), drawn("green_menace"));
}

TEST(DrawnIcons, VineBowPixels) {
  Image vine = drawn("vine_bow");
  EXPECT_TRUE(contains(with_colour(vine, "#5ab83a"), {{1, 11}, {2, 11}, {5, 4}, {6, 4}, {10, 1}, {11, 1}}));
  EXPECT_TRUE(contains(with_colour(vine, "#2e7a22"), {{2, 10}, {6, 3}, {11, 0}}));
  EXPECT_EQ(with_colour(vine, "#ffa030"), (Pixels{{6, 9}, {10, 5}}));
  // Each of these pixels lies directly to the right of one from the line above, as (7, 9) does
  // beside (6, 9).
  EXPECT_EQ(with_colour(vine, "#ffe080"), (Pixels{{7, 9}, {11, 5}}));
}

TEST(DrawnIcons, CrossbowPixels) {
  // The bolt climbs along x + y = 16, while the string runs down the main diagonal from (3, 3) to
  // (13, 13). The two lines cross at (8, 8), one step before the bolt's first pixel, so the string
  // stays visible there.
  const Pixels bolt = {{9, 7}, {10, 6}, {11, 5}, {12, 4}, {13, 3}};
  for (std::string_view id : {"crossbow", "rapid_crossbow", "heavy_crossbow", "firebolt_thrower"}) {
    SCOPED_TRACE(std::string(id));
    Image img = drawn(id);
    EXPECT_TRUE(contains(with_colour(img, "#c0c0c0"), bolt));
    Pixels string_px = with_colour(img, "#e8e8e8");
    for (int i = 3; i <= 13; ++i) {
      if (!bolt.count({i, i})) {
        EXPECT_TRUE(string_px.count({i, i})) << i;
      }
    }
    EXPECT_TRUE(string_px.count({8, 8}));
    EXPECT_NE(img.get(12, 6), Icons::_hex("#c0c0c0"));  // the light limb survives
  }
  const Pixels second = {{9, 8}, {10, 8}, {10, 7}, {11, 7}, {12, 6}, {13, 6}, {13, 5}, {14, 5}};
  for (std::string_view id : {"scatter_crossbow", "harp_crossbow"}) {
    Pixels bolts = with_colour(drawn(id), "#c0c0c0");
    EXPECT_TRUE(contains(bolts, second)) << id;
    // The second bolt is an addition, so the first one must still be complete and not painted
    // over.
    EXPECT_TRUE(contains(bolts, bolt)) << id;
  }
}

TEST(DrawnIcons, LineAndPutStayInside) {
  Image img(16, 16);
  Icons::_line(img, {-5, -5}, {20, 20}, {1, 2, 3, 255}, 3);  // mostly outside: no crash, clipped
  // The corner lies on the line's path, so clipping must drop just the outside pixels and still
  // paint those inside.
  EXPECT_EQ(img.get(15, 15), (Rgba8{1, 2, 3, 255}));
  Image dot(16, 16);
  // Both ends are the same point, and a line without length still has to paint one pixel.
  Icons::_line(dot, {4.5f, 4.4f}, {4.5f, 4.4f}, {9, 9, 9, 255});
  EXPECT_EQ(painted(dot), (Pixels{{5, 4}}));  // halves round away from zero
  EXPECT_EQ(Icons::_hex("zzzzzz"), (Rgba8{255, 0, 255, 255}));
  // The leading hash sign is optional.
  EXPECT_EQ(Icons::_hex("b8b8c0"), Icons::_hex("#b8b8c0"));
}
