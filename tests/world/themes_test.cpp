// The theme table: spot values, defaults for absent keys, and fresh records per call.
#include "world/themes.h"

#include <gtest/gtest.h>

#include "world/blocks.h"

using world::Blocks;
using world::get_theme;
using world::Theme;

TEST(Themes, UnknownIdsGiveBrinemere) {
  Theme b = get_theme("brinemere");
  // The lookup is exact: an id that is not in the table, an empty one and one with different
  // capitals all take the fallback.
  EXPECT_EQ(get_theme("arena"), b);
  EXPECT_EQ(get_theme(""), b);
  EXPECT_EQ(get_theme("Camp"), b);
  EXPECT_EQ(b.id, "brinemere");
  // A listed id without its own record would fall back silently and answer with id brinemere, so
  // comparing the ids exposes it.
  for (auto id : world::THEME_IDS) EXPECT_EQ(get_theme(id).id, id);
}

TEST(Themes, RecordsAreFreshCopies) {
  Theme a = get_theme("camp");
  // Changes a plain field, a nested one and a vector, so a record that shared any of these three
  // with the table would show up in the second call.
  a.ground = Blocks::SAND;
  a.env.fog_amt = 0.0;
  a.cliff.push_back(Blocks::OBSIDIAN);
  Theme b = get_theme("camp");
  EXPECT_EQ(b.ground, Blocks::GRASS);
  EXPECT_DOUBLE_EQ(b.env.fog_amt, 0.35);
  EXPECT_EQ(b.cliff.size(), 4u);
}

TEST(Themes, AbsentKeysTakeDefaults) {
  Theme camp = get_theme("camp");
  EXPECT_TRUE(camp.structures.empty());
  EXPECT_TRUE(camp.backdrop.empty());
  EXPECT_TRUE(camp.ruin.empty());
  EXPECT_TRUE(camp.props.empty());
  EXPECT_EQ(camp.rock.size(), 2u);
  EXPECT_DOUBLE_EQ(camp.rock_chance, 0.0);
  EXPECT_DOUBLE_EQ(camp.pool_chance, 0.3);
  EXPECT_DOUBLE_EQ(camp.struct_chance, 0.5);
  EXPECT_EQ(camp.backdrop_n, 3);
  // Absence is kept as an empty optional here, unlike the numeric keys above, which turn into a
  // default number.
  EXPECT_FALSE(camp.beach.has_value());
  EXPECT_DOUBLE_EQ(camp.env.exposure, 1.05);

  Theme cinder = get_theme("cinderdeep");
  EXPECT_TRUE(cinder.backdrop.empty());
  EXPECT_TRUE(cinder.house_style.empty());
  EXPECT_TRUE(cinder.trees.empty());
  EXPECT_TRUE(cinder.cave);
  EXPECT_EQ(cinder.fluid, "lava");

  // A bare record answers with the key table's defaults.
  Theme bare;
  // Only the ground is set, so the three block getters below have to fall back to it rather than
  // to a fixed block.
  bare.ground = Blocks::MOSS;
  EXPECT_EQ(bare.path_block(), Blocks::MOSS);
  EXPECT_EQ(bare.ground2_block(), Blocks::MOSS);
  EXPECT_EQ(bare.cliff_top_block(), Blocks::MOSS);
  EXPECT_EQ(bare.front, "drop");
  EXPECT_EQ(bare.wall, (std::array<int, 2>{2, 6}));
  EXPECT_EQ(bare.light, "torch");
  EXPECT_EQ(bare.music, "adventure");
  EXPECT_DOUBLE_EQ(bare.tree_cliff, 0.05);
  EXPECT_EQ(bare.env.bg_color(), engine::Color(0.05f, 0.05f, 0.08f));
}

TEST(Themes, FogColourFallsBackToTheBackgroundThenToGreyBlue) {
  const engine::Color fog(0.2f, 0.3f, 0.4f), bg(0.1f, 0.0f, 0.2f);
  struct Case {
    const char* what;
    std::optional<engine::Color> fog, bg;
    engine::Color want;
  };
  // One row per step of the fallback. With neither colour set the result is the fixed grey-blue,
  // not the near-black that bg_color() gives when no background is set.
  const Case cases[] = {
      {"fog given", fog, bg, fog},
      {"only bg", std::nullopt, bg, bg},
      {"neither", std::nullopt, std::nullopt, engine::Color(0.5f, 0.6f, 0.7f)},
  };
  for (const Case& c : cases) {
    world::ThemeEnv e;
    e.fog = c.fog;
    e.bg = c.bg;
    EXPECT_EQ(e.fog_color(), c.want) << c.what;
  }
}

TEST(Themes, OnlySunvaultHasBandsExposureAndNoCliffSub) {
  int oceans = 0;
  for (auto id : world::THEME_IDS) {
    Theme t = get_theme(id);
    bool sun = id == "sunvault";
    EXPECT_EQ(!t.bands.empty(), sun) << id;
    EXPECT_EQ(!t.cliff_sub, sun) << id;
    // Compares exactly with the default of 1.05, so even a slightly different exposure in another
    // theme fails here.
    EXPECT_EQ(t.env.exposure != 1.05, sun) << id;
    if (t.ocean) {
      ++oceans;
      EXPECT_DOUBLE_EQ(*t.ocean, 4.6);
      EXPECT_TRUE(id == "brinemere" || id == "bogmire") << id;
    }
    EXPECT_NE(t.ground, 0) << id;
    EXPECT_TRUE(t.env.fog.has_value()) << id;
  }
  // Together with the id check in the loop, a count of two means that brinemere and bogmire both
  // have an ocean, not just that no other theme does.
  EXPECT_EQ(oceans, 2);
  EXPECT_DOUBLE_EQ(get_theme("sunvault").env.exposure, 0.88);
}

TEST(Themes, SpotValues) {
  Theme fern = get_theme("fernhollow");
  // Vector equality covers order and repeats as well, so dropping the second azalea entry would
  // fail.
  EXPECT_EQ(fern.props, (std::vector<int>{Blocks::AZALEA_LEAVES, Blocks::AZALEA_LEAVES, Blocks::MOSSY_COBBLE}));
  EXPECT_EQ(fern.path_block(), Blocks::ROOTED_DIRT);
  EXPECT_EQ(fern.cliff.size(), 7u);
  EXPECT_EQ(fern.beach, Blocks::CLAY);
  // Stops the test if the list has another length, before the lines below index into it.
  ASSERT_EQ(fern.sprites.size(), 8u);
  EXPECT_TRUE(fern.sprites[1].glow);
  // A sprite may glow without naming a colour, so glow and glow_color have to be read separately;
  // the sunkenhush sprout below names one.
  EXPECT_FALSE(fern.sprites[1].glow_color.has_value());
  EXPECT_EQ(fern.water->deep, engine::Color::hex("#156a7a"));

  Theme hush = get_theme("sunkenhush");
  EXPECT_EQ(hush.light, "soul");
  EXPECT_EQ(hush.props[0], Blocks::MURKWEED_SENSOR);
  EXPECT_EQ(hush.props[1], Blocks::MURKWEED_SENSOR);
  EXPECT_EQ(hush.sprites[1].tile, "murkweed_sprout");
  EXPECT_EQ(hush.sprites[1].glow_color, engine::Color::hex("#40e0ff"));
  EXPECT_EQ(hush.wall, (std::array<int, 2>{4, 9}));

  Theme night = get_theme("nightspire");
  EXPECT_EQ(night.front, "void");
  EXPECT_EQ(night.backdrop_n, 5);
  EXPECT_DOUBLE_EQ(night.camp_chance, 0.25);
  EXPECT_EQ(night.music, "boss");

  Theme brine = get_theme("brinemere");
  EXPECT_TRUE(brine.ships && brine.banners && !brine.rails);
  // The size is asserted first because the next line reads element 0, which an empty list does not
  // have.
  ASSERT_EQ(brine.structures.size(), 3u);
  EXPECT_EQ(brine.structures[0], (world::WeightedKind{"house", 4}));
  EXPECT_EQ(brine.env.sun_rot, glm::dvec3(-52, -140, 0));

  Theme harvest = get_theme("harvestdell");
  EXPECT_EQ(harvest.house_style, "spruce");
  EXPECT_EQ(harvest.env.tint, engine::Color(1.08f, 0.98f, 0.84f));
  EXPECT_EQ(harvest.trees[0].kind, "autumn_orange");

  Theme bog = get_theme("bogmire");
  EXPECT_TRUE(bog.lily);
  EXPECT_EQ(bog.deep, Blocks::CLAY);
  EXPECT_DOUBLE_EQ(bog.pool_chance, 0.8);
  EXPECT_EQ(get_theme("gloomtangle").light, "fungus");
  EXPECT_EQ(get_theme("cinderdeep").wall, (std::array<int, 2>{5, 10}));
}
