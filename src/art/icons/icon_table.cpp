// The palette and the icon table: which template each icon key paints and how it recolours it.
#include "art/icons/icon_tables.h"

namespace art {

// Holds the colours and recipes that Icons::make reads, with three linear searches over them. A
// key leads through find_spec to a template name and its overrides, find_template turns that name
// into rows of letters, and palette_hex colours the letters that the overrides leave out. All of
// it is constant, and the results point into the tables or their literals, so callers free
// nothing. Letters are case-sensitive, as H and h are two different browns, and '.' must not
// become a palette letter because the painter skips it as an empty pixel.
const std::array<PaletteColor, PALETTE_SIZE> PAL = {{
    {'W', "#f4f4f4"}, {'B', "#b8b8c0"}, {'D', "#6e6e78"}, {'G', "#c8a040"}, {'H', "#7a5634"}, {'h', "#4e361e"},
    {'P', "#9a7040"}, {'p', "#5a3a1e"}, {'M', "#b0b0b8"}, {'L', "#d8d8e0"}, {'T', "#e8c040"}, {'R', "#d02828"},
    {'Y', "#ffd840"}, {'S', "#a8a8b0"}, {'F', "#e8e8e8"}, {'O', "#ff9020"}, {'o', "#ff5010"}, {'A', "#c0c0c0"},
    {'C', "#5ad8f0"}, {'K', "#3a3a40"}, {'k', "#121212"}, {'n', "#a07050"}, {'E', "#40a040"},
}};

// Each row is an icon key, a template name and the letters to recolour. Empty braces mean pure
// palette colours; diamond_sword replaces W, B, D and G, so an H in its template would stay
// #7a5634. Every template name must exist in T, because make uses the found template without a
// test. Overrides has room for nine letters, which amethyst_blade fills, so a tenth needs a larger
// array there. Since make asks this table first, a listed key such as hollowguard_armor is painted
// from its template even for an item in the armor slot. SPEC_COUNT must match the number of rows:
// a missing row would leave an entry with an empty key.
const std::array<IconSpec, SPEC_COUNT> SPEC = {{
    {"sword", "sword", {}},
    {"diamond_sword", "sword", {{'W', "#d8fffa"}, {'B', "#4ae0d8"}, {'D', "#1a9a98"}, {'G', "#3a8ae0"}}},
    {"skytalon", "sword", {{'W', "#fff4e0"}, {'B', "#e8c070"}, {'D', "#a07020"}, {'G', "#b02020"}}},
    {"axe", "axe", {}},
    {"firebrand", "axe", {{'W', "#ffe080"}, {'B', "#ff8020"}, {'D', "#c03010"}}},
    {"highland_axe", "axe", {{'W', "#e0e8ff"}, {'B', "#7080a8"}, {'D', "#3a4468"}, {'H', "#5a3a2a"}}},
    {"dagger", "dagger", {}},
    {"fangs_of_frost", "dagger", {{'W', "#ffffff"}, {'B', "#a8e8ff"}, {'D', "#4a9ad0"}, {'G', "#e0f4ff"}}},
    {"moon_daggers", "dagger", {{'W', "#f0e8ff"}, {'B', "#b8a0e8"}, {'D', "#6a50a8"}, {'G', "#e8d870"}}},
    {"double_axe", "double_axe", {}},
    {"cursed_axe", "double_axe", {{'W', "#e0c0ff"}, {'B', "#8040c0"}, {'D', "#401a70"}, {'G', "#40e0a0"}}},
    {"whirlwind", "double_axe", {{'W', "#e0fff8"}, {'B', "#40c0b0"}, {'D', "#1a6a60"}, {'G', "#e8e0a0"}}},
    {"katana", "katana", {}},
    {"dark_katana", "katana", {{'W', "#d0a0ff"}, {'B', "#4a2a6a"}, {'G', "#202020"}, {'H', "#2a1a3a"}, {'h', "#1a1020"}}},
    {"masters_katana", "katana", {{'W', "#fff8d0"}, {'B', "#e8d070"}, {'G', "#c02020"}}},
    {"glaive", "glaive", {}},
    {"venom_glaive", "glaive", {{'W', "#d0ffb0"}, {'B', "#60c030"}, {'D', "#2a6a18"}, {'G', "#6a2a8a"}}},
    {"spear", "spear", {}},
    {"whispering_spear", "spear", {{'W', "#d0fff8"}, {'B', "#50c0c0"}, {'D', "#2a7070"}, {'G', "#e8c040"}}},
    {"mace", "mace", {}},
    {"claymore", "claymore", {}},
    {"lifereaver", "claymore", {{'W', "#ffd0d0"}, {'B', "#d03040"}, {'D', "#701020"}, {'G', "#2a2a2a"}}},
    {"hammer", "hammer", {}},
    {"thunderfall", "hammer", {{'W', "#fff4b0"}, {'B', "#e8c040"}, {'D', "#7a6018"}, {'G', "#40a0ff"}}},
    {"gauntlet", "gauntlet", {}},
    {"scythe", "scythe", {{'W', "#d0f8ff"}, {'B', "#5ab0d0"}, {'D', "#2a6080"}}},
    {"pickaxe", "pickaxe", {{'W', "#d8fff8"}, {'B', "#4ad8d0"}, {'D', "#1a8a88"}}},
    {"cutlass", "cutlass", {}},
    {"amethyst_blade", "amethyst_blade", {{'W', "#f4e2ff"}, {'B', "#a274e4"}, {'D', "#5a2e90"}, {'C', "#d8b8ff"}, {'G', "#e8c040"}, {'H', "#5a3a6a"}, {'h', "#34203e"}, {'P', "#c890ff"}, {'p', "#6a3a9a"}}},
    {"murkweed_scythe", "murkweed_scythe", {{'K', "#0a2228"}, {'B', "#14424a"}, {'S', "#2a8a94"}, {'C', "#48f0f8"}, {'W', "#d0ffff"}, {'H', "#2c3a40"}, {'h', "#161e24"}}},
    {"hollowguard_armor", "hollowguard_plate", {{'M', "#1a4650"}, {'L', "#2e6c76"}, {'D', "#0c262c"}, {'T', "#3ce8e0"}, {'C', "#b0fff8"}, {'R', "#2a5e66"}}},
    {"fireworks_arrow", "fireworks_arrow", {{'R', "#e03030"}, {'W', "#ffffff"}, {'S', "#b8a070"}}},
    {"flaming_quiver", "flaming_quiver", {{'L', "#8a5a30"}, {'D', "#5a3a1a"}, {'T', "#e8c040"}, {'F', "#ff5010"}, {'O', "#ff9020"}, {'Y', "#ffe060"}, {'A', "#d8d8d8"}}},
    {"totem_regen", "totem_regen", {{'G', "#2a8a3a"}, {'L', "#ffd8e8"}, {'R', "#e04070"}}},
    {"totem_shield", "totem_shield", {{'Y', "#c89820"}, {'L', "#ffe8a0"}, {'B', "#e8c040"}}},
    {"iron_hide", "iron_hide", {{'C', "#a0a0a8"}, {'S', "#7a7a84"}, {'B', "#c8c8d0"}}},
    {"death_cap", "death_cap", {{'R', "#a03ab0"}, {'D', "#601a70"}, {'W', "#f0e0ff"}, {'S', "#e0d8c8"}, {'L', "#ffffff"}}},
    {"boots_swift", "boots_swift", {{'L', "#40a0d8"}, {'D', "#2a6aa0"}, {'G', "#e8c040"}, {'W', "#f0f8ff"}}},
    {"wonderful_wheat", "wonderful_wheat", {{'Y', "#e8c050"}, {'G', "#8aa040"}, {'R', "#c03030"}}},
    {"tasty_bone", "tasty_bone", {{'W', "#f0ece0"}, {'B', "#d8d0b8"}}},
    {"golem_kit", "golem_kit", {{'S', "#d8d4cc"}, {'W', "#ffffff"}, {'H', "#b8906a"}, {'R', "#e03030"}, {'Y', "#ffe040"}, {'G', "#40a030"}}},
    {"wind_horn", "wind_horn", {{'W', "#fff0d0"}, {'B', "#d8b080"}, {'D', "#8a6038"}, {'G', "#c8a040"}, {'L', "#e8e0c0"}}},
    {"lightning_rod", "lightning_rod", {{'Y', "#ffe040"}, {'W', "#ffffff"}, {'C', "#c86a40"}, {'L', "#f09060"}}},
    {"harvester", "harvester", {{'K', "#3a3a40"}, {'C', "#30c8e0"}, {'W', "#d8ffff"}}},
    {"corrupted_beacon", "corrupted_beacon", {{'P', "#b040e0"}, {'W', "#f0c0ff"}, {'O', "#2a1a3a"}, {'D', "#5a2a7a"}}},
    {"soul_healer", "soul_healer", {{'C', "#30b8e0"}, {'W', "#d0ffff"}, {'L', "#ffffff"}}},
    {"shock_powder", "shock_powder", {{'L', "#d8c890"}, {'D', "#a89060"}, {'Y', "#ffe040"}, {'W', "#ffffff"}}},
    {"ghost_cloak", "ghost_cloak", {{'W', "#e8ffff"}, {'C', "#a0e8f0"}}},
    {"love_medallion", "love_medallion", {{'G', "#e8c040"}, {'P', "#ff70b0"}, {'W', "#ffffff"}}},
    {"emerald", "emerald", {{'G', "#0e7a3a"}, {'L', "#30d070"}, {'W', "#c0ffd8"}, {'D', "#18a050"}}},
    {"arrow", "arrow", {{'S', "#8a6a40"}, {'W', "#e0e0e0"}, {'F', "#ffffff"}}},
    {"arrow_bundle", "arrow_bundle", {{'S', "#8a6a40"}, {'W', "#e0e0e0"}, {'F', "#ffffff"}, {'L', "#c8a060"}, {'R', "#c03030"}}},
    {"apple", "apple", {{'R', "#e02828"}, {'W', "#ffb0b0"}, {'D', "#a01818"}, {'S', "#6a4a2a"}, {'G', "#40a030"}}},
    {"bread", "bread", {{'L', "#d8a050"}, {'W', "#f8d890"}, {'D', "#a06a28"}}},
    {"pork", "pork", {{'L', "#c87850"}, {'W', "#f0b088"}, {'R', "#e8a0a0"}, {'D', "#8a4a2a"}}},
    {"tnt", "tnt", {{'R', "#d83030"}, {'D', "#a01818"}, {'W', "#f0f0f0"}, {'F', "#ffd040"}, {'S', "#5a5a5a"}}},
    {"potion_health", "potion", {{'L', "#e83050"}, {'W', "#ffc0d0"}, {'D', "#a01830"}, {'G', "#c8e0f0"}, {'C', "#8a6a40"}, {'B', "#c8e0f0"}}},
    {"potion_strength", "potion", {{'L', "#a83020"}, {'W', "#ffb080"}, {'D', "#601810"}, {'G', "#c8e0f0"}, {'C', "#8a6a40"}, {'B', "#c8e0f0"}}},
    {"potion_swift", "potion", {{'L', "#60c0f0"}, {'W', "#e0f8ff"}, {'D', "#2a80b0"}, {'G', "#c8e0f0"}, {'C', "#8a6a40"}, {'B', "#c8e0f0"}}},
    {"heart", "heart", {{'R', "#e82838"}, {'W', "#ffc0c8"}, {'D', "#a01020"}}},
    {"roll", "roll", {{'B', "#60b0ff"}}},
    {"map", "map", {{'P', "#8a6a40"}, {'L', "#e8d8a8"}, {'G', "#60a040"}, {'R', "#c03030"}, {'B', "#4080d0"}}},
    {"chest", "chest", {{'L', "#a87838"}, {'W', "#d0a050"}, {'D', "#6a4818"}, {'G', "#e8d070"}}},
    {"chest_gold", "chest", {{'L', "#e8b830"}, {'W', "#fff080"}, {'D', "#a07010"}, {'G', "#ffffff"}}},
    {"chest_obsidian", "chest", {{'L', "#3a2a5a"}, {'W', "#6a50a0"}, {'D', "#1a1030"}, {'G', "#40e0d0"}}},
    {"enchant", "enchant", {{'P', "#7a40c0"}, {'W', "#e0b0ff"}}},
    {"gear", "gear", {{'S', "#a8a8b0"}, {'W', "#e0e0e8"}}},
    {"lock", "lock", {{'S', "#a8a8b0"}, {'G', "#e8c040"}, {'W', "#fff4b0"}, {'D', "#a07818"}}},
    {"star", "star", {{'Y', "#ffd840"}, {'W', "#ffffff"}}},
    {"skull", "skull", {{'W', "#e8e4d8"}}},
    {"person", "person", {{'S', "#e8b890"}, {'B', "#3a8ac8"}, {'L', "#3a3a6a"}}},
    {"villager", "villager", {{'H', "#5a3a1a"}, {'S', "#c89070"}, {'W', "#ffffff"}, {'n', "#a06a48"}, {'R', "#7a4a2a"}}},
    {"brew", "brew", {{'K', "#3a3a42"}, {'G', "#7ae050"}, {'L', "#c8ffa0"}, {'D', "#22222a"}}},
    {"crown", "crown", {{'Y', "#ffd040"}, {'W', "#fff8c0"}, {'R', "#e03040"}, {'B', "#4080e0"}, {'D', "#b08010"}}},
    {"pause", "pause", {{'W', "#f0f0f0"}}},
    {"soul", "soul", {{'C', "#40c8e8"}, {'W', "#e0ffff"}}},
    {"pearl", "pearl", {{'D', "#0a3a38"}, {'T', "#1a8a80"}, {'W', "#a0fff0"}, {'k', "#05201e"}}},
    {"hand", "hand", {{'S', "#f0c8a0"}, {'B', "#3a8ac8"}}},
    {"shield", "shield", {{'S', "#8a6a40"}, {'L', "#c8a870"}, {'R', "#c03030"}, {'W', "#f0e0c0"}}},
}};

// Compares whole keys in table order and returns the first match, so a duplicate further down
// would never be reached. The name wanted here is the template's, not the icon's: potion_health,
// potion_strength and potion_swift all arrive as "potion" and differ only in their overrides.
const IconTemplate* find_template(std::string_view key) {
  for (const IconTemplate& t : T)
    if (t.key == key) return &t;
  // The callers in Icons read rows from the result at once, so the names they pass, including the
  // fixed "robe", "chestplate" and "star", must be in the table.
  return nullptr;
}

// The key is the item's icon name or, without one, the id given to make. The match is exact:
// "chest_gold" finds its own row and never the one for "chest".
const IconSpec* find_spec(std::string_view key) {
  for (const IconSpec& s : SPEC)
    if (s.key == key) return &s;
  // Null is an ordinary answer here and sends make on to its other branches. "longbow" has no row,
  // so an item in the ranged slot with that key is drawn by _ranged, and a key that fits no branch
  // becomes the star.
  return nullptr;
}

// Asked only for letters that the icon does not override. 'P' gives "#9a7040" and 'p' gives
// "#5a3a1e", so changing the case of a letter in a template changes its colour.
std::string_view palette_hex(char letter) {
  for (const PaletteColor& p : PAL)
    if (p.letter == letter) return p.hex;
  // The empty text is the signal for an unknown letter: 'Q' is not in the palette, so _template
  // paints its pixels magenta and the mistake shows in the icon.
  return {};
}

}  // namespace art
