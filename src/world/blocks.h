// The block table: every voxel kind's id, face tiles, flags and glow, and the half-block twins.
// Used by the level model and generators (ids), the asset registry (setup with the atlas's tile map)
// and the voxel mesher (the three lookup arrays). Static only; never instantiated.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace world {

class Blocks {
 public:
  Blocks() = delete;

  // One byte per voxel; the order is fixed because levels and hashes depend on it.
  enum Id : uint8_t {
    AIR, GRASS, DIRT, STONE, COBBLE, MOSSY_COBBLE, STONE_BRICK, MOSSY_BRICK, CRACKED_BRICK, SAND,
    SANDSTONE, SANDSTONE_CUT, GRAVEL, OAK_LOG, OAK_LEAVES, BIRCH_LOG, BIRCH_LEAVES, DARK_LOG,
    DARK_LEAVES, SPRUCE_LEAVES, OAK_PLANKS, DARK_PLANKS, SPRUCE_PLANKS, OBSIDIAN, EMBERITE_ORE,
    IRON_ORE, COAL_ORE, GOLD_ORE, LUMENROCK, EMBERITE_BLOCK, PODZOL, MYCELIUM, MUSHROOM_RED,
    MUSHROOM_BROWN, MUSHROOM_STEM, TERRACOTTA, TERRA_ORANGE, TERRA_RED, TERRA_YELLOW, WOOL_WHITE,
    WOOL_RED, WOOL_BLUE, WOOL_YELLOW, WOOL_GREEN, WOOL_PURPLE, HAY, PUMPKIN, JACK, BOOKSHELF,
    SWAMP_GRASS, MUD, CLAY, PATH, SNOW, TIDESTONE, TIDESTONE_BRICK, UMBERSHALE, UMBERSHALE_BRICK,
    BLACKSTONE, BLACKSTONE_BRICK, VIOLITE, PALESTONE, RED_SAND, CACTUS, ICE, SMOOTH_STONE,
    IRON_BLOCK, GOLD_BLOCK, EMERALD_BLOCK, CRAFTING, FURNACE, BEDROCK, COPPER,
    // half blocks
    SLAB_STONE, SLAB_COBBLE, SLAB_BRICK, SLAB_SANDSTONE, SLAB_OAK, SLAB_PATH, SLAB_UMBERSHALE,
    SLAB_BLACKSTONE, SLAB_TIDESTONE, SLAB_GRASS, SLAB_MYCELIUM, SLAB_SWAMP, SLAB_PODZOL, SLAB_DARK,
    SLAB_SAND, SLAB_VIOLITE,
    // later additions of both kinds
    AUTUMN_ORANGE, AUTUMN_RED, BARREL, CRATE, TARGET, GLOW_FUNGUS, CAULDRON, VOID_BLOCK, DARK_GRASS,
    SLAB_DARK_GRASS, MOSS, AZALEA_LEAVES, DRIPSTONE, CALCITE, AMETHYST, MURKWEED, MURKWEED_SENSOR,
    UMBERSHALE_TILES, SLAB_MOSS, SLAB_MURKWEED, SLAB_CLAY, SLAB_UMBERSHALE_TILES, ROOTED_DIRT,
    SLAB_ROOTED_DIRT,
    COUNT
  };

  static constexpr int F_HALF = 1;  // fills the lower half of its voxel
  static constexpr int F_EMIT = 2;  // glows; set exactly on blocks with emission > 0
  static constexpr int F_LEAF = 4;  // foliage, tinted by the level

  struct Def {
    const char* top;
    const char* side;
    const char* bottom;
    int flags;
    float emission;
  };
  using FaceTiles = std::array<int, 3>;  // atlas indices: top, side, bottom

  // The constant row of a block id (AIR and out-of-range ids give an empty row).
  static const Def& def(int id);
  static std::string_view name(int id);  // "GRASS"...; "" outside the table

  // Turns the table's tile names into atlas indices (a name the map lacks gives 0).
  // Called once at start by the asset registry; calling it again rebuilds the arrays.
  static void setup(const std::map<std::string, int, std::less<>>& tiles);
  static void setup(const std::map<std::string, int>& tiles);
  // Same, with the tile names in atlas order (index = position).
  static void setup(const std::vector<std::string>& tile_names);

  // Lookups of a voxel byte; an id outside 0..COUNT-1 reads as AIR.
  static const FaceTiles& face_tiles(int id);
  static int flags(int id);
  static float emission(int id);
  static bool is_half(int id);
  static bool is_emitting(int id) { return (flags(id) & F_EMIT) != 0; }
  static bool is_leaf(int id) { return (flags(id) & F_LEAF) != 0; }
  // The same lookups as whole arrays indexed by id (0..COUNT-1), for loops over many voxels.
  static const std::array<FaceTiles, COUNT>& face_tile_table();
  static const std::array<int, COUNT>& flag_table();
  static const std::array<float, COUNT>& emission_table();
  // The half-height twin of a full block; SLAB_STONE for blocks without one. Needs no setup.
  static int slab_of(int id);

  static bool valid(int id) { return id >= 0 && id < COUNT; }
};

}  // namespace world
