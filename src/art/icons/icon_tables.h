// The constant tables of the icon generator: the letter palette, the 63 templates and the icon
// table that maps an icon key to a template and its colour overrides. Read by Icons.
#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace art {

struct PaletteColor {
  char letter;
  std::string_view hex;  // "#rrggbb"
};

// Default colour of each palette letter.
inline constexpr std::size_t PALETTE_SIZE = 23;
extern const std::array<PaletteColor, PALETTE_SIZE> PAL;

struct IconTemplate {
  std::string_view key;
  std::array<std::string_view, 16> rows;  // top row first, 16 characters each
};
inline constexpr std::size_t TEMPLATE_COUNT = 63;
extern const std::array<IconTemplate, TEMPLATE_COUNT> T;

// Letter -> colour overrides of one icon; at most nine letters are ever recoloured.
struct Overrides {
  std::array<PaletteColor, 9> entries{};
  std::size_t count = 0;
  constexpr Overrides() = default;
  constexpr Overrides(std::initializer_list<PaletteColor> list) {
    for (const PaletteColor& e : list) entries[count++] = e;
  }
  constexpr const PaletteColor* begin() const { return entries.data(); }
  constexpr const PaletteColor* end() const { return entries.data() + count; }
};

struct IconSpec {
  std::string_view key;
  std::string_view tpl;
  Overrides overrides;
};
inline constexpr std::size_t SPEC_COUNT = 79;
extern const std::array<IconSpec, SPEC_COUNT> SPEC;

// Lookups; null when the key is not listed.
const IconTemplate* find_template(std::string_view key);
const IconSpec* find_spec(std::string_view key);
// The palette's colour text of a letter, or "" when the palette lacks it.
std::string_view palette_hex(char letter);

}  // namespace art
