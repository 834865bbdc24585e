/*
 * Converts hex text to float colours and float components back to bytes; parse_hex does the strict
 * reading and hex only adds a fallback for text it rejects.
 */
#include "engine/color.h"

#include <cmath>

namespace engine {
namespace {
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::parse_hex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Six digits fill three entries, so alpha stays opaque.
  uint8_t v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    int hi = hex_digit(text[2 * i]), lo = hex_digit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    v[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return bytes(v[0], v[1], v[2], v[3]);
}

Color Color::hex(std::string_view text) { return parse_hex(text).value_or(Color(1, 0, 1, 1)); }

uint8_t Color::to_byte(float v) {
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  // 0.5 gives floor(128.0), so 128.
  return static_cast<uint8_t>(std::floor(v * 255.0f + 0.5f));
}

}  // namespace engine
