// The ten themes, key by key. Lists keep their order: generators pick entries by position.
#include "world/themes.h"

#include "world/blocks.h"

namespace world {

namespace {

using B = Blocks;
using engine::Color;

Color hex(std::string_view h) { return Color::hex(h); }

// What every theme starts from: the keys' defaults where a block is needed.
Theme base(std::string_view id) {
  // Keys a theme does not set keep the initial values from the Theme record. All ten themes also
  // call terrain(), which replaces the sub, deep and cliff set here.
  Theme t;
  t.id = std::string(id);
  t.sub = B::DIRT;
  t.deep = B::STONE;
  t.cliff = {B::STONE};
  return t;
}

// Strings and numbers alternate by position, so swapping the ambient and sun pairs still compiles.
// Exposure is not among the arguments and keeps its initial 1.05 unless the theme sets it. Fog and
// bg are always filled here, so fog_color() and bg_color() never reach their defaults for these
// themes.
void env(Theme& t, const char* fog, double fog_amt, const char* bg, const char* ambient, double ambient_e,
         const char* sun, double sun_e, glm::dvec3 sun_rot, const char* abyss, Color tint) {
  t.env.fog = hex(fog);
  t.env.fog_amt = fog_amt;
  t.env.bg = hex(bg);
  t.env.ambient = hex(ambient);
  t.env.ambient_e = ambient_e;
  t.env.sun = hex(sun);
  t.env.sun_e = sun_e;
  t.env.sun_rot = sun_rot;
  t.env.abyss = hex(abyss);
  t.env.tint = tint;
}

// Six block ids in a row share the type int, so a swapped pair compiles without a word. The
// optional keys are always set here, so ground2_block(), path_block() and cliff_top_block() return
// the theme's own values and not the ground fallback.
void terrain(Theme& t, int ground, int ground2, int path, int sub, int deep, int cliff_top,
             std::vector<int> cliff, std::array<int, 2> wall) {
  t.ground = ground;
  t.ground2 = ground2;
  t.path = path;
  t.sub = sub;
  t.deep = deep;
  t.cliff_top = cliff_top;
  t.cliff = std::move(cliff);
  t.wall = wall;
}

// A sprite without glow. The two glow() overloads below differ only in whether glow_color is
// filled or left absent.
SpriteChance sp(const char* tile, double chance) { return {tile, chance, false, std::nullopt}; }
SpriteChance glow(const char* tile, double chance) { return {tile, chance, true, std::nullopt}; }
SpriteChance glow(const char* tile, double chance, const char* colour) { return {tile, chance, true, hex(colour)}; }

Theme camp() {
  Theme t = base("camp");
  // A repeated block in a list picked by position raises its share: STONE fills two of the four
  // cliff entries here, so an even pick takes it half the time.
  terrain(t, B::GRASS, B::PATH, B::PATH, B::DIRT, B::STONE, B::GRASS,
          {B::STONE, B::STONE, B::COBBLE, B::MOSSY_COBBLE}, {2, 7});
  // The camp sets no structures, backdrop or ruins; those lists stay empty although struct_chance
  // and backdrop_n keep their nonzero initial values.
  t.fluid = "water";
  t.light = "lantern";
  t.rock = {B::COBBLE, B::MOSSY_COBBLE};
  t.rock_chance = 0.0;
  t.trees = {{"spruce", 3}, {"oak", 2}, {"birch", 1}};
  t.tree_cliff = 0.09;
  t.sprites = {sp("tall_grass", 0.22), sp("tall_grass2", 0.14), sp("flower_red", 0.02),
               sp("flower_yellow", 0.02), sp("flower_blue", 0.012), sp("fern", 0.04)};
  env(t, "#c8a888", 0.35, "#1a2238", "#9aa6c8", 0.55, "#ffc890", 1.25, {-48, -150, 0}, "#141a2c",
      Color(1.0f, 0.97f, 0.92f));
  t.music = "camp";
  return t;
}

// Also the fallback of get_theme for an id it does not know, so its keys must suit a level asked
// for under another name.
Theme brinemere() {
  Theme t = base("brinemere");
  terrain(t, B::GRASS, B::PATH, B::PATH, B::DIRT, B::STONE, B::GRASS, {B::STONE, B::STONE, B::COBBLE, B::GRAVEL},
          {2, 6});
  t.beach = B::SAND;
  t.fluid = "water";
  t.pool_chance = 0.45;
  t.ocean = 4.6;
  // Kind names must match the strings Structures::build compares; a misspelt one stamps nothing
  // and raises no error. Weights are relative: of 4 + 2 + 1 = 7, a house has 4.
  t.structures = {{"house", 4}, {"well", 2}, {"tent_camp", 1}};
  t.struct_chance = 0.75;
  t.backdrop = {{"house", 2}, {"tower", 1}};
  t.backdrop_n = 4;
  // The style reaches beyond houses: the stamper also reads it for towers, where "oak" gives
  // STONE_BRICK with red wool and other styles give blackstone with purple, and for statues.
  t.house_style = "oak";
  t.ships = true;
  t.banners = true;
  t.fence_chance = 0.4;
  t.camp_chance = 0.3;
  t.light = "torch";
  // Order matters to the stamper: pillars take their lintel from the first entry, and an arch
  // takes its posts from the first and its beam from the last.
  t.ruin = {B::OAK_PLANKS, B::COBBLE, B::STONE_BRICK};
  t.ruin_chance = 0.45;
  t.props = {B::BARREL, B::CRATE, B::HAY};
  t.rock = {B::COBBLE, B::MOSSY_COBBLE};
  t.rock_chance = 0.006;
  t.trees = {{"oak", 3}, {"birch", 2}};
  t.tree_cliff = 0.07;
  t.sprites = {sp("tall_grass", 0.24), sp("tall_grass2", 0.14), sp("flower_red", 0.018),
               sp("flower_yellow", 0.018), sp("flower_white", 0.012)};
  env(t, "#a8c8e8", 0.3, "#1a3050", "#b8c8e8", 0.5, "#fff2d8", 1.2, {-52, -140, 0}, "#0e1a30",
      Color(1.0f, 1.0f, 1.0f));
  t.music = "adventure";
  return t;
}

Theme gloomtangle() {
  Theme t = base("gloomtangle");
  terrain(t, B::DARK_GRASS, B::PODZOL, B::PODZOL, B::DIRT, B::STONE, B::DARK_GRASS,
          {B::STONE, B::MOSSY_COBBLE, B::DIRT}, {3, 8});
  t.fluid = "water";
  t.pool_chance = 0.2;
  t.structures = {{"arch", 2}, {"pillars", 2}, {"tent_camp", 1}};
  t.struct_chance = 0.5;
  t.backdrop = {{"tower", 1}};
  t.backdrop_n = 2;
  // No houses are listed, but the backdrop tower reads this: "oak" makes it STONE_BRICK with mossy
  // courses.
  t.house_style = "oak";
  t.fence_chance = 0.15;
  t.light = "fungus";
  // An arch here gets MOSSY_BRICK posts and a MOSSY_COBBLE beam, from the first and last entries.
  t.ruin = {B::MOSSY_BRICK, B::MOSSY_COBBLE};
  t.ruin_chance = 0.25;
  t.props = {B::GLOW_FUNGUS};
  t.rock = {B::MOSSY_COBBLE, B::COBBLE};
  t.rock_chance = 0.004;
  t.trees = {{"dark_oak", 4}, {"mushroom_red", 1}, {"mushroom_brown", 1}, {"oak", 1}};
  t.tree_cliff = 0.11;
  t.sprites = {sp("dark_grass", 0.25), sp("fern", 0.08), glow("glow_fungus", 0.03), sp("mushroom_red_s", 0.015),
               sp("mushroom_brown_s", 0.015)};
  // Tint components may exceed 1: here blue is raised to 1.05 while red is lowered to 0.95.
  env(t, "#30505e", 0.6, "#0a1020", "#7080b0", 0.62, "#a8bcff", 0.8, {-55, -120, 0}, "#05080f",
      Color(0.95f, 1.0f, 1.05f));
  t.music = "forest";
  return t;
}

Theme harvestdell() {
  Theme t = base("harvestdell");
  terrain(t, B::GRASS, B::PATH, B::PATH, B::DIRT, B::STONE, B::GRASS, {B::STONE, B::DIRT, B::COBBLE}, {2, 6});
  t.fluid = "water";
  t.pool_chance = 0.25;
  // Weights sum to 9, so a windmill has 2 of 9. None of these kinds draws from the generator while
  // it is stamped.
  t.structures = {{"house", 3}, {"farm", 3}, {"windmill", 2}, {"well", 1}};
  t.struct_chance = 0.8;
  t.backdrop = {{"windmill", 2}, {"house", 2}};
  t.backdrop_n = 4;
  // "spruce" changes the house walls and corners; its dark plank roof and cobble base stay those
  // of the oak house.
  t.house_style = "spruce";
  t.banners = true;
  t.fence_chance = 0.6;
  t.camp_chance = 0.4;
  t.light = "torch";
  t.ruin = {B::OAK_PLANKS, B::COBBLE, B::SPRUCE_PLANKS};
  t.ruin_chance = 0.5;
  t.props = {B::HAY, B::PUMPKIN, B::BARREL, B::JACK};
  t.rock = {B::COBBLE};
  t.rock_chance = 0.003;
  t.trees = {{"autumn_orange", 3}, {"autumn_red", 2}, {"oak", 1}};
  t.tree_cliff = 0.08;
  t.sprites = {sp("tall_grass", 0.18), sp("wheat", 0.06), sp("pumpkin_s", 0.012), sp("flower_yellow", 0.02),
               sp("dead_bush", 0.02)};
  env(t, "#e8b890", 0.35, "#3a2a3a", "#d8b8a0", 0.55, "#ffb070", 1.3, {-38, -150, 0}, "#1a0e14",
      Color(1.08f, 0.98f, 0.84f));
  t.music = "adventure";
  return t;
}

Theme bogmire() {
  Theme t = base("bogmire");
  // Deep ground is CLAY here, not the STONE of the base record.
  terrain(t, B::SWAMP_GRASS, B::MUD, B::MUD, B::DIRT, B::CLAY, B::SWAMP_GRASS, {B::DIRT, B::MUD, B::CLAY}, {2, 6});
  t.beach = B::MUD;
  t.fluid = "water";
  // The highest pool chance of the ten themes; fernhollow follows with 0.7.
  t.pool_chance = 0.8;
  t.lily = true;
  t.ocean = 4.6;
  // Replaces both default water colours at once, since the record holds the pair: a theme cannot
  // override just one and inherit the other.
  t.water = ThemeWater{hex("#1e4a3a"), hex("#3a7a5a")};
  t.structures = {{"witch_hut", 3}, {"pillars", 1}};
  t.struct_chance = 0.6;
  t.backdrop = {{"witch_hut", 1}};
  t.backdrop_n = 3;
  t.house_style = "dark";
  t.fence_chance = 0.2;
  t.light = "lantern";
  t.ruin = {B::MOSSY_COBBLE, B::DARK_PLANKS};
  t.ruin_chance = 0.35;
  t.props = {B::BARREL};
  t.rock = {B::MOSSY_COBBLE};
  t.rock_chance = 0.003;
  t.trees = {{"swamp_oak", 4}, {"mushroom_brown", 1}};
  t.tree_cliff = 0.1;
  t.sprites = {sp("swamp_grass", 0.3), sp("fern", 0.06), sp("mushroom_brown_s", 0.02), sp("flower_blue", 0.01)};
  env(t, "#5a7a4a", 0.65, "#18241a", "#8aa88a", 0.5, "#d8f0b0", 0.85, {-50, -130, 0}, "#0a120a",
      Color(0.92f, 1.0f, 0.85f));
  t.music = "swamp";
  return t;
}

Theme cinderdeep() {
  Theme t = base("cinderdeep");
  terrain(t, B::STONE, B::GRAVEL, B::GRAVEL, B::STONE, B::UMBERSHALE, B::STONE,
          {B::STONE, B::UMBERSHALE, B::EMBERITE_ORE, B::COAL_ORE, B::IRON_ORE, B::STONE}, {5, 10});
  t.cave = true;
  t.fluid = "lava";
  t.pool_chance = 0.4;
  // Neither kind reads the theme when stamped, so the ruin and style keys do not alter them.
  t.structures = {{"mine_frame", 4}, {"crystal", 3}};
  t.struct_chance = 0.85;
  t.rails = true;
  t.banners = true;
  t.light = "lantern";
  t.ruin = {B::OAK_PLANKS, B::SPRUCE_PLANKS};
  t.ruin_chance = 0.6;
  t.props = {B::CRATE, B::BARREL, B::EMBERITE_BLOCK};
  t.rock = {B::COBBLE, B::EMBERITE_ORE};
  t.rock_chance = 0.008;
  // Needed although the tree list is empty: left out, the key would keep its initial 0.05.
  // Nightspire and sunkenhush do the same.
  t.tree_cliff = 0.0;
  t.sprites = {sp("cobweb", 0.004), sp("bones", 0.006)};
  env(t, "#2a1a18", 0.45, "#080606", "#767a8c", 0.42, "#b8c0ff", 0.35, {-60, -140, 0}, "#050202",
      Color(1.0f, 0.95f, 0.95f));
  t.music = "cave";
  return t;
}

Theme sunvault() {
  Theme t = base("sunvault");
  terrain(t, B::SAND, B::SANDSTONE, B::SANDSTONE, B::SAND, B::SANDSTONE, B::SAND,
          {B::SANDSTONE, B::SANDSTONE, B::TERRA_ORANGE, B::TERRACOTTA, B::TERRA_YELLOW}, {3, 7});
  // The only theme that turns cliff_sub off and fills bands; in the others the flag stays true and
  // the list empty.
  t.cliff_sub = false;
  t.bands = {B::SANDSTONE, B::TERRA_ORANGE, B::SANDSTONE, B::SANDSTONE, B::TERRA_YELLOW, B::TERRACOTTA};
  t.fluid = "water";
  t.pool_chance = 0.25;
  t.water = ThemeWater{hex("#1a6a8a"), hex("#4ad0d8")};
  t.structures = {{"obelisk", 3}, {"pillars", 3}, {"statue", 2}, {"house", 1}};
  t.struct_chance = 0.8;
  t.backdrop = {{"pyramid", 2}, {"obelisk", 1}};
  t.backdrop_n = 3;
  // "sand" also changes the statue: SANDSTONE_CUT with GOLD_BLOCK eyes instead of STONE_BRICK with
  // COAL_ORE.
  t.house_style = "sand";
  t.light = "torch";
  // Pillars pick each block evenly from this list, so about one in three is GOLD_BLOCK, while
  // their lintel is always the first entry, SANDSTONE_CUT.
  t.ruin = {B::SANDSTONE_CUT, B::SANDSTONE, B::GOLD_BLOCK};
  t.ruin_chance = 0.7;
  t.props = {B::SANDSTONE_CUT, B::TERRA_ORANGE};
  t.rock = {B::SANDSTONE, B::SANDSTONE_CUT};
  t.rock_chance = 0.004;
  t.trees = {{"cactus", 3}, {"dead_tree", 1}};
  t.tree_cliff = 0.05;
  t.sprites = {sp("dead_bush", 0.05), sp("bones", 0.006)};
  env(t, "#e8d0a0", 0.25, "#3a2818", "#e0c8a0", 0.45, "#ffe8c0", 1.05, {-58, -135, 0}, "#20140a",
      Color(1.05f, 1.0f, 0.92f));
  // Set directly because env() does not cover exposure; the other nine themes keep 1.05.
  t.env.exposure = 0.88;
  t.music = "desert";
  return t;
}

Theme nightspire() {
  Theme t = base("nightspire");
  terrain(t, B::BLACKSTONE, B::BLACKSTONE_BRICK, B::BLACKSTONE_BRICK, B::OBSIDIAN, B::OBSIDIAN, B::OBSIDIAN,
          {B::OBSIDIAN, B::BLACKSTONE, B::OBSIDIAN, B::VIOLITE}, {2, 5});
  // The only theme with "void"; the rest keep the initial "drop".
  t.front = "void";
  t.fluid = "lava";
  t.pool_chance = 0.35;
  // Equal weights, so each kind has 2 of 6; only the ratio counts, and 1, 1, 1 would mean the
  // same.
  t.structures = {{"statue", 2}, {"pillars", 2}, {"arch", 2}};
  t.struct_chance = 0.6;
  t.backdrop = {{"tower", 1}};
  t.backdrop_n = 5;
  t.house_style = "dark";
  t.banners = true;
  t.camp_chance = 0.25;
  t.light = "lantern";
  t.ruin = {B::BLACKSTONE_BRICK, B::OBSIDIAN, B::VIOLITE};
  t.ruin_chance = 0.8;
  t.props = {B::LUMENROCK};
  t.rock = {B::OBSIDIAN, B::BLACKSTONE_BRICK};
  t.rock_chance = 0.006;
  t.tree_cliff = 0.0;
  t.sprites = {sp("bones", 0.004)};
  env(t, "#4a2a6a", 0.55, "#0e0818", "#8a6ab0", 0.45, "#d0b0ff", 0.75, {-50, -130, 0}, "#06030c",
      Color(0.95f, 0.9f, 1.05f));
  t.music = "boss";
  return t;
}

Theme fernhollow() {
  Theme t = base("fernhollow");
  // Ground2 and path differ here (STONE and ROOTED_DIRT), as they do in sunkenhush; the other
  // eight themes use one block for both.
  terrain(t, B::MOSS, B::STONE, B::ROOTED_DIRT, B::DIRT, B::STONE, B::STONE,
          {B::STONE, B::UMBERSHALE, B::DRIPSTONE, B::MOSSY_COBBLE, B::CALCITE, B::AMETHYST, B::CLAY}, {4, 9});
  t.beach = B::CLAY;
  t.cave = true;
  t.fluid = "water";
  t.pool_chance = 0.7;
  t.water = ThemeWater{hex("#156a7a"), hex("#40c8c8")};
  t.structures = {{"mine_frame", 2}, {"arch", 2}, {"pillars", 1}};
  t.struct_chance = 0.55;
  t.backdrop = {{"arch", 1}, {"pillars", 1}};
  t.backdrop_n = 3;
  t.house_style = "oak";
  t.light = "lantern";
  t.ruin = {B::MOSSY_COBBLE, B::MOSS, B::MOSSY_BRICK};
  t.ruin_chance = 0.35;
  // The doubled AZALEA_LEAVES gives it two of three places in an even pick; removing the repeat
  // would make it one of two.
  t.props = {B::AZALEA_LEAVES, B::AZALEA_LEAVES, B::MOSSY_COBBLE};
  t.rock = {B::AZALEA_LEAVES, B::MOSSY_COBBLE, B::MOSS};
  t.rock_chance = 0.006;
  // The only cave theme with trees; the other two leave the list empty.
  t.trees = {{"azalea", 1}};
  t.tree_cliff = 0.06;
  t.sprites = {sp("moss_grass", 0.2), glow("glow_berries", 0.045), sp("cupfrond", 0.03), sp("azalea", 0.02),
               sp("fern", 0.035),     sp("puffbloom", 0.012),      glow("glow_lichen", 0.012),
               sp("amethyst_cluster", 0.004)};
  env(t, "#1e4a4c", 0.4, "#081618", "#80aaa8", 0.55, "#d0f0d0", 0.5, {-58, -135, 0}, "#051012",
      Color(1.0f, 1.04f, 0.96f));
  t.music = "cave";
  return t;
}

Theme sunkenhush() {
  Theme t = base("sunkenhush");
  terrain(t, B::UMBERSHALE_TILES, B::MURKWEED, B::UMBERSHALE_BRICK, B::UMBERSHALE, B::UMBERSHALE, B::MURKWEED,
          {B::UMBERSHALE, B::UMBERSHALE_BRICK, B::MURKWEED_SENSOR, B::MURKWEED, B::UMBERSHALE_TILES}, {4, 9});
  t.cave = true;
  t.fluid = "water";
  t.pool_chance = 0.2;
  t.water = ThemeWater{hex("#062a34"), hex("#1a7080")};
  t.structures = {{"arch", 3}, {"pillars", 3}};
  t.struct_chance = 0.8;
  t.backdrop = {{"pillars", 2}, {"arch", 2}};
  t.backdrop_n = 5;
  t.house_style = "dark";
  t.light = "soul";
  // Four entries with UMBERSHALE_BRICK twice, so it makes up about half of a pillar's blocks.
  // Sorting or removing repeats would change that share, and a new last entry would change the
  // arch beam, now MURKWEED_SENSOR.
  t.ruin = {B::UMBERSHALE_TILES, B::UMBERSHALE_BRICK, B::UMBERSHALE_BRICK, B::MURKWEED_SENSOR};
  t.ruin_chance = 0.8;
  t.props = {B::MURKWEED_SENSOR, B::MURKWEED_SENSOR, B::UMBERSHALE_BRICK};
  t.rock = {B::UMBERSHALE_BRICK, B::MURKWEED_SENSOR};
  t.rock_chance = 0.006;
  t.tree_cliff = 0.0;
  // The sprout is the only sprite in the ten themes with its own glow colour; the candle glows
  // with glow_color absent.
  t.sprites = {sp("murkweed_vein", 0.06), glow("murkweed_sprout", 0.025, "#40e0ff"), glow("candle", 0.006),
               sp("bones", 0.004), sp("cobweb", 0.003)};
  env(t, "#123a48", 0.45, "#040c12", "#7896ac", 0.68, "#90d8ff", 0.65, {-60, -130, 0}, "#02060a",
      Color(0.92f, 1.0f, 1.08f));
  t.music = "boss";
  return t;
}

}  // namespace

// Ids are matched exactly, case included. An unknown or empty id yields brinemere, and the
// record's id then says "brinemere", not the name asked for, so a new theme needs its line here to
// be reachable. Each call builds a fresh record, which the caller may change freely.
Theme get_theme(std::string_view id) {
  if (id == "camp") return camp();
  if (id == "gloomtangle") return gloomtangle();
  if (id == "harvestdell") return harvestdell();
  if (id == "bogmire") return bogmire();
  if (id == "cinderdeep") return cinderdeep();
  if (id == "sunvault") return sunvault();
  if (id == "nightspire") return nightspire();
  if (id == "fernhollow") return fernhollow();
  if (id == "sunkenhush") return sunkenhush();
  return brinemere();
}

}  // namespace world
