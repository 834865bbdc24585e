// The level theme record: block palette, terrain shape, fluids, dressing tables, lighting and music.
// Made fresh by get_theme (themes.h); the generators read it and keep it in the level, and the play
// session, the asset registry and the level view read its presentation keys from there.
// Fields carry the theme keys; a field's initial value is what readers use when a theme leaves it out.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/color.h"

namespace world {

// A kind with a relative weight (structures, backdrop and tree lists).
struct WeightedKind {
  std::string kind;
  int weight = 1;
  bool operator==(const WeightedKind&) const = default;
};

// A plant or decoration sprite tried on eligible columns, in list order, each with its own chance.
struct SpriteChance {
  std::string tile;
  double chance = 0.0;
  bool glow = false;
  std::optional<engine::Color> glow_color;
  bool operator==(const SpriteChance&) const = default;
};

// Lighting, fog and tint.
struct ThemeEnv {
  std::optional<engine::Color> fog;  // absent: the record's bg, else FOG_DEFAULT
  double fog_amt = 0.35;
  std::optional<engine::Color> bg;   // absent: BG_DEFAULT
  engine::Color ambient{0.6f, 0.6f, 0.7f};
  double ambient_e = 0.5;
  double exposure = 1.05;
  engine::Color sun{1.0f, 0.95f, 0.85f};
  double sun_e = 1.2;
  glm::dvec3 sun_rot{-50.0, -140.0, 0.0};  // degrees about x, y, z
  engine::Color abyss{0.02f, 0.02f, 0.05f};
  engine::Color tint{1.0f, 1.0f, 1.0f};

  static constexpr engine::Color BG_DEFAULT{0.05f, 0.05f, 0.08f};
  static constexpr engine::Color FOG_DEFAULT{0.5f, 0.6f, 0.7f};

  engine::Color bg_color() const { return bg.value_or(BG_DEFAULT); }
  engine::Color fog_color() const { return fog ? *fog : bg ? *bg : FOG_DEFAULT; }
  bool operator==(const ThemeEnv&) const = default;
};

// The two colours of the water surface.
struct ThemeWater {
  engine::Color deep;
  engine::Color light;
  bool operator==(const ThemeWater&) const = default;
};

// Water material colours for a theme without a water record.
inline constexpr engine::Color WATER_DEEP_DEFAULT{0.07f, 0.26f, 0.7f};
inline constexpr engine::Color WATER_LIGHT_DEFAULT{0.26f, 0.58f, 0.95f};

struct Theme {
  std::string id;  // the theme id it was made from ("camp", "brinemere"...)

  // Terrain blocks (block ids of world::Blocks).
  int ground = 0;
  std::optional<int> ground2;    // absent: ground
  std::optional<int> path;       // absent: ground
  int sub = 0;                   // set to DIRT by get_theme's base record
  int deep = 0;                  // set to STONE by get_theme's base record
  std::optional<int> cliff_top;  // absent: ground
  std::vector<int> cliff;        // [STONE] in the base record
  std::optional<int> beach;
  bool cliff_sub = true;
  std::vector<int> bands;
  bool cave = false;
  std::string front = "drop";  // "drop" or "void"
  std::array<int, 2> wall{2, 6};

  // Fluids.
  std::string fluid;  // "water", "lava" or "" (no pools)
  double pool_chance = 0.3;
  bool lily = false;
  std::optional<double> ocean;  // sea plane height
  std::optional<ThemeWater> water;

  // Structures and fixtures.
  std::vector<WeightedKind> structures;
  double struct_chance = 0.5;
  std::vector<WeightedKind> backdrop;
  int backdrop_n = 3;
  std::string house_style;  // "" when absent (houses then use "oak")
  bool ships = false;
  bool rails = false;
  bool banners = false;
  double fence_chance = 0.0;
  double camp_chance = 0.0;

  // Ruins, props and rocks.
  std::vector<int> ruin;  // empty: no broken walls (pillars and arches then use STONE_BRICK)
  double ruin_chance = 0.0;
  std::vector<int> props;
  std::vector<int> rock;
  double rock_chance = 0.0;

  // Vegetation.
  std::vector<WeightedKind> trees;
  double tree_cliff = 0.05;
  std::vector<SpriteChance> sprites;

  std::string light = "torch";  // "torch", "lantern", "soul", "fungus"
  ThemeEnv env;
  std::string music = "adventure";

  int ground2_block() const { return ground2.value_or(ground); }
  int path_block() const { return path.value_or(ground); }
  int cliff_top_block() const { return cliff_top.value_or(ground); }
  bool operator==(const Theme&) const = default;
};

}  // namespace world
