// Float RGBA colour, as the art, materials and widgets pass it around. Components are not
// clamped: lights and emissive vertex colours go above 1 on purpose.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  // "#rrggbb", "rrggbb", "#rrggbbaa" or "rrggbbaa"; nullopt for anything else.
  static std::optional<Color> parse_hex(std::string_view text);
  // As parse_hex, but a malformed text gives opaque magenta so the mistake shows.
  static Color hex(std::string_view text);
  static constexpr Color bytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
  }

  // One component stored to 8 bits: clamped to [0,1], rounded to nearest.
  static uint8_t to_byte(float v);

  bool operator==(const Color&) const = default;
};

}  // namespace engine
