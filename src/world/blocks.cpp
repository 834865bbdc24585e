// The block table's rows and the lookup arrays the mesher reads.
#include "world/blocks.h"

namespace world {

namespace {

using B = Blocks;
// Short names keep each table row on one line. The flags are bits and may be joined, as
// SLAB_MURKWEED does with H | E to be both half high and glowing.
constexpr int H = Blocks::F_HALF;
constexpr int E = Blocks::F_EMIT;
constexpr int L = Blocks::F_LEAF;

// The id repeats what the row's position already says, so that rows_in_order() can compare the two
// at compile time.
struct Row {
  int id;
  const char* name;
  Blocks::Def def;
};

// Uses one tile for top, side and bottom. An emission above 0 is passed together with E in the
// rows below, since flag and strength are stored separately and neither sets the other.
constexpr Blocks::Def one(const char* t, int flags = 0, float em = 0.0f) { return {t, t, t, flags, em}; }
// The tiles are given as top, side, bottom. All three are plain strings, so the compiler cannot
// notice a swapped pair.
constexpr Blocks::Def three(const char* t, const char* s, const char* b, int flags = 0, float em = 0.0f) {
  return {t, s, b, flags, em};
}

// Top / side / bottom tiles, flags and emission, in id order.
constexpr Row ROWS[] = {
    {B::GRASS, "GRASS", three("grass_top", "grass_side", "dirt")},
    {B::DIRT, "DIRT", one("dirt")},
    {B::STONE, "STONE", one("stone")},
    {B::COBBLE, "COBBLE", one("cobble")},
    {B::MOSSY_COBBLE, "MOSSY_COBBLE", one("mossy_cobble")},
    {B::STONE_BRICK, "STONE_BRICK", one("stone_brick")},
    {B::MOSSY_BRICK, "MOSSY_BRICK", one("mossy_brick")},
    {B::CRACKED_BRICK, "CRACKED_BRICK", one("cracked_brick")},
    {B::SAND, "SAND", one("sand")},
    {B::SANDSTONE, "SANDSTONE", three("sandstone_top", "sandstone_side", "sandstone_top")},
    {B::SANDSTONE_CUT, "SANDSTONE_CUT", three("sandstone_top", "sandstone_cut", "sandstone_top")},
    {B::GRAVEL, "GRAVEL", one("gravel")},
    {B::OAK_LOG, "OAK_LOG", three("oak_log_top", "oak_log", "oak_log_top")},
    {B::OAK_LEAVES, "OAK_LEAVES", one("oak_leaves", L)},
    {B::BIRCH_LOG, "BIRCH_LOG", three("oak_log_top", "birch_log", "oak_log_top")},
    {B::BIRCH_LEAVES, "BIRCH_LEAVES", one("birch_leaves", L)},
    {B::DARK_LOG, "DARK_LOG", three("dark_log_top", "dark_log", "dark_log_top")},
    {B::DARK_LEAVES, "DARK_LEAVES", one("dark_leaves", L)},
    {B::SPRUCE_LEAVES, "SPRUCE_LEAVES", one("spruce_leaves", L)},
    {B::OAK_PLANKS, "OAK_PLANKS", one("oak_planks")},
    {B::DARK_PLANKS, "DARK_PLANKS", one("dark_planks")},
    {B::SPRUCE_PLANKS, "SPRUCE_PLANKS", one("spruce_planks")},
    {B::OBSIDIAN, "OBSIDIAN", one("obsidian")},
    {B::EMBERITE_ORE, "EMBERITE_ORE", one("emberite_ore", E, 0.35f)},
    {B::IRON_ORE, "IRON_ORE", one("iron_ore")},
    {B::COAL_ORE, "COAL_ORE", one("coal_ore")},
    {B::GOLD_ORE, "GOLD_ORE", one("gold_ore")},
    {B::LUMENROCK, "LUMENROCK", one("lumenrock", E, 1.0f)},
    {B::EMBERITE_BLOCK, "EMBERITE_BLOCK", one("emberite_block", E, 0.8f)},
    {B::PODZOL, "PODZOL", three("podzol_top", "podzol_side", "dirt")},
    {B::MYCELIUM, "MYCELIUM", three("mycelium_top", "mycelium_side", "dirt")},
    {B::MUSHROOM_RED, "MUSHROOM_RED", three("mushroom_red", "mushroom_red", "mushroom_stem")},
    {B::MUSHROOM_BROWN, "MUSHROOM_BROWN", three("mushroom_brown", "mushroom_brown", "mushroom_stem")},
    {B::MUSHROOM_STEM, "MUSHROOM_STEM", one("mushroom_stem")},
    {B::TERRACOTTA, "TERRACOTTA", one("terracotta")},
    {B::TERRA_ORANGE, "TERRA_ORANGE", one("terra_orange")},
    {B::TERRA_RED, "TERRA_RED", one("terra_red")},
    {B::TERRA_YELLOW, "TERRA_YELLOW", one("terra_yellow")},
    {B::WOOL_WHITE, "WOOL_WHITE", one("wool_white")},
    {B::WOOL_RED, "WOOL_RED", one("wool_red")},
    {B::WOOL_BLUE, "WOOL_BLUE", one("wool_blue")},
    {B::WOOL_YELLOW, "WOOL_YELLOW", one("wool_yellow")},
    {B::WOOL_GREEN, "WOOL_GREEN", one("wool_green")},
    {B::WOOL_PURPLE, "WOOL_PURPLE", one("wool_purple")},
    {B::HAY, "HAY", three("hay_top", "hay_side", "hay_top")},
    {B::PUMPKIN, "PUMPKIN", three("pumpkin_top", "pumpkin_side", "pumpkin_top")},
    {B::JACK, "JACK", three("pumpkin_top", "jack_face", "pumpkin_top", E, 0.6f)},
    {B::BOOKSHELF, "BOOKSHELF", three("oak_planks", "bookshelf", "oak_planks")},
    {B::SWAMP_GRASS, "SWAMP_GRASS", three("swamp_grass_top", "swamp_grass_side", "dirt")},
    {B::MUD, "MUD", one("mud")},
    {B::CLAY, "CLAY", one("clay")},
    {B::PATH, "PATH", three("path_top", "path_side", "dirt")},
    {B::SNOW, "SNOW", one("snow")},
    {B::TIDESTONE, "TIDESTONE", one("tidestone")},
    {B::TIDESTONE_BRICK, "TIDESTONE_BRICK", one("tidestone_brick")},
    {B::UMBERSHALE, "UMBERSHALE", one("umbershale")},
    {B::UMBERSHALE_BRICK, "UMBERSHALE_BRICK", one("umbershale_brick")},
    {B::BLACKSTONE, "BLACKSTONE", one("blackstone")},
    {B::BLACKSTONE_BRICK, "BLACKSTONE_BRICK", one("blackstone_brick")},
    {B::VIOLITE, "VIOLITE", one("violite")},
    {B::PALESTONE, "PALESTONE", one("palestone")},
    {B::RED_SAND, "RED_SAND", one("red_sand")},
    {B::CACTUS, "CACTUS", three("cactus_top", "cactus_side", "cactus_top")},
    {B::ICE, "ICE", one("ice")},
    {B::SMOOTH_STONE, "SMOOTH_STONE", one("smooth_stone")},
    {B::IRON_BLOCK, "IRON_BLOCK", one("iron_block")},
    {B::GOLD_BLOCK, "GOLD_BLOCK", one("gold_block")},
    {B::EMERALD_BLOCK, "EMERALD_BLOCK", one("emerald_block", E, 0.25f)},
    {B::CRAFTING, "CRAFTING", three("crafting_top", "oak_planks", "oak_planks")},
    {B::FURNACE, "FURNACE", three("smooth_stone", "furnace_front", "smooth_stone", E, 0.2f)},
    {B::BEDROCK, "BEDROCK", one("bedrock")},
    {B::COPPER, "COPPER", one("copper")},
    {B::SLAB_STONE, "SLAB_STONE", one("smooth_stone", H)},
    {B::SLAB_COBBLE, "SLAB_COBBLE", one("cobble", H)},
    {B::SLAB_BRICK, "SLAB_BRICK", one("stone_brick", H)},
    {B::SLAB_SANDSTONE, "SLAB_SANDSTONE", three("sandstone_top", "sandstone_side", "sandstone_top", H)},
    {B::SLAB_OAK, "SLAB_OAK", one("oak_planks", H)},
    {B::SLAB_PATH, "SLAB_PATH", three("path_top", "path_side", "dirt", H)},
    {B::SLAB_UMBERSHALE, "SLAB_UMBERSHALE", one("umbershale_brick", H)},
    {B::SLAB_BLACKSTONE, "SLAB_BLACKSTONE", one("blackstone_brick", H)},
    {B::SLAB_TIDESTONE, "SLAB_TIDESTONE", one("tidestone_brick", H)},
    {B::SLAB_GRASS, "SLAB_GRASS", three("grass_top", "grass_side", "dirt", H)},
    {B::SLAB_MYCELIUM, "SLAB_MYCELIUM", three("mycelium_top", "mycelium_side", "dirt", H)},
    {B::SLAB_SWAMP, "SLAB_SWAMP", three("swamp_grass_top", "swamp_grass_side", "dirt", H)},
    {B::SLAB_PODZOL, "SLAB_PODZOL", three("podzol_top", "podzol_side", "dirt", H)},
    {B::SLAB_DARK, "SLAB_DARK", one("dark_planks", H)},
    {B::SLAB_SAND, "SLAB_SAND", one("sand", H)},
    {B::SLAB_VIOLITE, "SLAB_VIOLITE", one("violite", H)},
    {B::AUTUMN_ORANGE, "AUTUMN_ORANGE", one("autumn_orange", L)},
    {B::AUTUMN_RED, "AUTUMN_RED", one("autumn_red", L)},
    {B::BARREL, "BARREL", three("barrel_top", "barrel_side", "barrel_top")},
    {B::CRATE, "CRATE", one("crate")},
    {B::TARGET, "TARGET", three("hay_top", "target_side", "hay_top")},
    {B::GLOW_FUNGUS, "GLOW_FUNGUS", three("glow_fungus_block", "glow_fungus_block", "mushroom_stem", E, 0.9f)},
    {B::CAULDRON, "CAULDRON", one("cauldron_side")},
    {B::VOID_BLOCK, "VOID_BLOCK", one("void")},
    {B::DARK_GRASS, "DARK_GRASS", three("dark_grass_top", "dark_grass_side", "dirt")},
    {B::SLAB_DARK_GRASS, "SLAB_DARK_GRASS", three("dark_grass_top", "dark_grass_side", "dirt", H)},
    {B::MOSS, "MOSS", one("moss")},
    {B::AZALEA_LEAVES, "AZALEA_LEAVES", one("azalea_leaves", L)},
    {B::DRIPSTONE, "DRIPSTONE", one("dripstone")},
    {B::CALCITE, "CALCITE", one("calcite")},
    {B::AMETHYST, "AMETHYST", one("amethyst", E, 0.45f)},
    {B::MURKWEED, "MURKWEED", one("murkweed", E, 0.15f)},
    {B::MURKWEED_SENSOR, "MURKWEED_SENSOR",
     three("murkweed_sensor_top", "murkweed_sensor_side", "murkweed", E, 0.75f)},
    {B::UMBERSHALE_TILES, "UMBERSHALE_TILES", one("umbershale_tiles")},
    {B::SLAB_MOSS, "SLAB_MOSS", one("moss", H)},
    {B::SLAB_MURKWEED, "SLAB_MURKWEED", one("murkweed", H | E, 0.15f)},
    {B::SLAB_CLAY, "SLAB_CLAY", one("clay", H)},
    {B::SLAB_UMBERSHALE_TILES, "SLAB_UMBERSHALE_TILES", one("umbershale_tiles", H)},
    {B::ROOTED_DIRT, "ROOTED_DIRT", one("rooted_dirt")},
    {B::SLAB_ROOTED_DIRT, "SLAB_ROOTED_DIRT", one("rooted_dirt", H)},
};
// Adding an id without its row, or a row without its id, stops the build here. AIR is the one left
// out, hence COUNT - 1.
static_assert(sizeof(ROWS) / sizeof(ROWS[0]) == Blocks::COUNT - 1, "every id but AIR has a row");

// def() and name() find a row by position, as ROWS[id - 1], without looking at the stored id. A
// row out of place would give a block another block's tiles and name, so each position i must hold
// id i + 1: ROWS[0] is id 1.
constexpr bool rows_in_order() {
  for (int i = 0; i < Blocks::COUNT - 1; ++i)
    if (ROWS[i].id != i + 1) return false;
  return true;
}
static_assert(rows_in_order(), "rows are listed in id order");

// Full block -> half twin; anything unlisted gives SLAB_STONE.
constexpr std::array<uint8_t, Blocks::COUNT> make_slab_of() {
  // The entries are a single byte, so every slab id must stay below 256; a larger one would be cut
  // down to another block's id by the conversion.
  std::array<uint8_t, Blocks::COUNT> s{};
  // Runs before the pairs below so that they overwrite it. What it leaves includes AIR and the
  // half blocks themselves: the twin of SLAB_OAK is SLAB_STONE, not SLAB_OAK.
  for (auto& v : s) v = B::SLAB_STONE;
  s[B::GRASS] = B::SLAB_GRASS;
  s[B::DARK_GRASS] = B::SLAB_DARK_GRASS;
  s[B::PATH] = B::SLAB_PATH;
  // Dirt shares the path's half block, so a dirt step shows path tiles on its top and sides and
  // dirt only underneath.
  s[B::DIRT] = B::SLAB_PATH;
  // Several full blocks may share one half block, so the mapping cannot be turned round:
  // SLAB_COBBLE may stand for cobble, mossy cobble or gravel.
  s[B::COBBLE] = s[B::MOSSY_COBBLE] = s[B::GRAVEL] = B::SLAB_COBBLE;
  s[B::STONE_BRICK] = s[B::MOSSY_BRICK] = s[B::CRACKED_BRICK] = B::SLAB_BRICK;
  // The two terracotta kinds named here borrow the sandstone half block; the red and yellow ones
  // are unlisted and get the stone one.
  s[B::SANDSTONE] = s[B::SANDSTONE_CUT] = s[B::TERRACOTTA] = s[B::TERRA_ORANGE] = B::SLAB_SANDSTONE;
  s[B::SAND] = s[B::RED_SAND] = B::SLAB_SAND;
  s[B::OAK_PLANKS] = B::SLAB_OAK;
  s[B::UMBERSHALE] = s[B::UMBERSHALE_BRICK] = B::SLAB_UMBERSHALE;
  s[B::BLACKSTONE] = s[B::BLACKSTONE_BRICK] = B::SLAB_BLACKSTONE;
  s[B::TIDESTONE] = s[B::TIDESTONE_BRICK] = B::SLAB_TIDESTONE;
  s[B::MYCELIUM] = B::SLAB_MYCELIUM;
  s[B::SWAMP_GRASS] = s[B::MUD] = B::SLAB_SWAMP;
  s[B::PODZOL] = B::SLAB_PODZOL;
  s[B::DARK_PLANKS] = B::SLAB_DARK;
  s[B::VIOLITE] = s[B::PALESTONE] = B::SLAB_VIOLITE;
  s[B::MOSS] = B::SLAB_MOSS;
  s[B::MURKWEED] = s[B::MURKWEED_SENSOR] = B::SLAB_MURKWEED;
  s[B::CLAY] = B::SLAB_CLAY;
  s[B::UMBERSHALE_TILES] = B::SLAB_UMBERSHALE_TILES;
  s[B::ROOTED_DIRT] = B::SLAB_ROOTED_DIRT;
  return s;
}
// Worked out at compile time, so slab_of() needs no setup and may be called from other static
// initialisers.
constexpr auto SLAB_OF = make_slab_of();

// def() returns a reference, so its answer for an id without a row must be an object that lives
// for the whole run. Its tile names are empty strings rather than null, so they can be read like
// those of a real row.
constexpr Blocks::Def EMPTY_DEF{"", "", "", 0, 0.0f};

// Flags and emission come straight from the table, so they answer even before setup (the
// headless tools generate levels without an atlas, and half blocks change column tops).
struct Lookup {
  // Indexed by the id itself, not by id - 1 as ROWS is. The braces set everything to 0, and AIR
  // keeps those zeros because no row writes to it.
  std::array<Blocks::FaceTiles, Blocks::COUNT> face_tiles{};
  std::array<int, Blocks::COUNT> flags{};
  std::array<float, Blocks::COUNT> emission{};
};

// Leaves the face tiles at 0, since tile numbers are known only once one of the setup() overloads
// has been given the names.
Lookup make_lookup() {
  Lookup l;
  for (const Row& r : ROWS) {
    l.flags[r.id] = r.def.flags;
    l.emission[r.id] = r.def.emission;
  }
  return l;
}

// The one copy of the arrays that all the readers below share. Being a static inside the function,
// it is built at the first call, so it is ready even for code that runs before main. The language
// guards that first build against other threads but not the later assignment in fill(), so setup()
// has to be finished before another thread reads.
Lookup& lookup() {
  static Lookup l = make_lookup();
  return l;
}

// Builds a complete new set before touching the shared one. If a lookup throws, the old arrays
// stay whole, and a second setup keeps no tile from the first.
template <class Find>
void fill(Find&& find) {
  Lookup fresh;  // all faces 0, flags 0, emission 0, AIR included
  for (const Row& r : ROWS) {
    // Find is called three times per row, also where the three names are equal, and must return a
    // tile number for any name it is given.
    fresh.face_tiles[r.id] = {find(r.def.top), find(r.def.side), find(r.def.bottom)};
    fresh.flags[r.id] = r.def.flags;
    fresh.emission[r.id] = r.def.emission;
  }
  // Assigns into the same object instead of replacing it, so references handed out earlier by
  // face_tile_table() and its siblings stay valid and show the new values.
  lookup() = fresh;
}

// A template because the two kinds of map accepted by setup() are unrelated types. The map with
// std::less<> compares the C string directly, while the plain one builds a std::string for each
// lookup.
template <class Map>
void fill_from_map(const Map& tiles) {
  fill([&](const char* name) {
    auto it = tiles.find(name);
    // A name missing from the map gives tile 0 without any message, which looks the same as a name
    // that really is tile 0.
    return it == tiles.end() ? 0 : it->second;
  });
}

}  // namespace

// Id 1 reads ROWS[0] and COUNT - 1 the last row; AIR, negative and too large ids get the empty
// definition. Both results are objects of static storage, so the reference stays good for the
// whole run.
const Blocks::Def& Blocks::def(int id) { return id >= 1 && id < COUNT ? ROWS[id - 1].def : EMPTY_DEF; }

// AIR has no row, so its name is given here. Any other id outside the table gives an empty view,
// which lets a caller tell it from AIR.
std::string_view Blocks::name(int id) {
  if (id == AIR) return "AIR";
  return id >= 1 && id < COUNT ? ROWS[id - 1].name : "";
}

// Tile numbers are taken as they stand in the map, with no check of their range.
void Blocks::setup(const std::map<std::string, int, std::less<>>& tiles) { fill_from_map(tiles); }
void Blocks::setup(const std::map<std::string, int>& tiles) { fill_from_map(tiles); }

void Blocks::setup(const std::vector<std::string>& tile_names) {
  std::map<std::string, int, std::less<>> m;
  // A name's position in the list becomes its tile number. emplace does not overwrite, so
  // {"stone", "dirt", "stone"} gives stone 0 and dirt 1, and the third entry is passed over.
  for (int i = 0; i < static_cast<int>(tile_names.size()); ++i) m.emplace(tile_names[i], i);  // first wins
  fill_from_map(m);
}

// An invalid id is read as AIR and so gives tile 0 on all faces instead of reading past the array.
// Before setup() every block gives the same zeros.
const Blocks::FaceTiles& Blocks::face_tiles(int id) { return lookup().face_tiles[valid(id) ? id : AIR]; }
int Blocks::flags(int id) { return lookup().flags[valid(id) ? id : AIR]; }
float Blocks::emission(int id) { return lookup().emission[valid(id) ? id : AIR]; }
// Invalid ids come out false as well, because flags() answers them with AIR's 0.
bool Blocks::is_half(int id) { return id != AIR && (flags(id) & F_HALF) != 0; }
// The three table getters hand out whole arrays for loops over many blocks. Indexing them skips
// the check that face_tiles(), flags() and emission() make, so the caller must keep ids from 0 to
// COUNT - 1.
const std::array<Blocks::FaceTiles, Blocks::COUNT>& Blocks::face_tile_table() { return lookup().face_tiles; }
const std::array<int, Blocks::COUNT>& Blocks::flag_table() { return lookup().flags; }
const std::array<float, Blocks::COUNT>& Blocks::emission_table() { return lookup().emission; }
// The result is always a half block, even for AIR or an invalid id, so a caller that wants empty
// space to stay empty must test for AIR first.
int Blocks::slab_of(int id) { return valid(id) ? static_cast<int>(SLAB_OF[id]) : static_cast<int>(SLAB_STONE); }

}  // namespace world
