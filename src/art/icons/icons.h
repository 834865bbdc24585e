// Icons: every item and interface icon, drawn in code as a 16 by 16 outlined picture. Most come
// from letter templates recoloured per icon; bows, crossbows and most armour are drawn by the
// procedures in drawn_icons.cpp. Stateless: the asset registry caches what make() returns, the
// item mesher extrudes it, and the developer tools print sheets of them.
#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "core/data/items.h"
#include "engine/image.h"

namespace art {

class Icons {
 public:
  static constexpr int SIZE = 16;
  // The dark ring around every painted shape (0.07, 0.06, 0.06).
  static constexpr engine::Rgba8 OUTLINE{0x12, 0x0f, 0x0f, 255};

  // The icon of an item id, an icon key, or anything else (which gives the fallback star).
  // Every call returns a new image; it never fails.
  static engine::Image make(std::string_view id);

  // "#rrggbb" or "rrggbb" to an opaque colour; a malformed text gives magenta.
  static engine::Rgba8 _hex(std::string_view text);
  // Paints template rows with letter colours from the overrides, then the palette, then magenta.
  static void _template(engine::Image& img, const std::array<std::string_view, 16>& rows,
                        const std::map<char, std::string>& overrides);
  // Rings painted pixels (alpha above one half) with OUTLINE through their four edge neighbours.
  static void _outline(engine::Image& img);

  // The drawn pictures: armour from its look colours, bows and crossbows from the key's colours.
  static void _armor(engine::Image& img, const core::data::ItemRow& row);
  static void _ranged(engine::Image& img, const core::data::ItemRow& row, std::string_view key);
  static void _vines_on_bow(engine::Image& img, float cx, float cy, float r);
  // A w by w brush along a..b: ceil(2·length) + 1 steps, each rounded half away from zero.
  static void _line(engine::Image& img, glm::vec2 a, glm::vec2 b, engine::Rgba8 c, int w = 1);
  // One pixel when it lies inside the icon.
  static void _put(engine::Image& img, int x, int y, engine::Rgba8 c);
};

}  // namespace art
