// Icons::make and the template and outline steps every icon goes through.
#include "art/icons/icons.h"

#include "art/icons/icon_tables.h"
#include "engine/color.h"

namespace art {

// Builds one picture per call: make resolves the id to a key, lets the first fitting branch paint
// it (icon table, armour, ranged, then the star) and runs _outline last, over the finished shape.
// _template turns letters into colours through _hex, so a bad colour shows as magenta instead of
// stopping the drawing. No state survives a call.
engine::Rgba8 Icons::_hex(std::string_view text) {
  std::optional<engine::Color> c = engine::Color::parse_hex(text);
  if (!c || text.size() > 7) return {255, 0, 255, 255};
  return {engine::Color::to_byte(c->r), engine::Color::to_byte(c->g), engine::Color::to_byte(c->b), 255};
}

void Icons::_template(engine::Image& img, const std::array<std::string_view, 16>& rows,
                      const std::map<char, std::string>& overrides) {
  for (int y = 0; y < 16; ++y) {
    std::string_view row = rows[static_cast<size_t>(y)];
    for (int x = 0; x < 16 && x < static_cast<int>(row.size()); ++x) {
      char ch = row[static_cast<size_t>(x)];
      if (ch == '.') continue;
      auto it = overrides.find(ch);
      std::string_view text = it != overrides.end() ? std::string_view(it->second) : palette_hex(ch);
      if (text.empty()) text = "#ff00ff";
      img.set(x, y, _hex(text));
    }
  }
}

void Icons::_outline(engine::Image& img) {
  // The tests read this copy because a ring pixel is itself opaque; reading the live image would
  // let the ring spread as the loop moves on.
  const engine::Image before = img;
  auto solid = [&](int x, int y) { return before.in_bounds(x, y) && before.get(x, y).a > 127; };
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      if (solid(x, y)) continue;
      if (solid(x + 1, y) || solid(x - 1, y) || solid(x, y + 1) || solid(x, y - 1)) img.set(x, y, OUTLINE);
    }
}

engine::Image Icons::make(std::string_view id) {
  engine::Image img(SIZE, SIZE);
  const bool has_row = core::data::item_row(id) != nullptr;
  const core::data::ItemRow row = has_row ? core::data::item(id) : core::data::ItemRow{};
  // An item's icon name wins over its id, so several items can share one picture; an id without a
  // row serves as the key itself.
  const std::string_view key = has_row && !row.icon.empty() ? row.icon : id;

  if (const IconSpec* spec = find_spec(key)) {
    std::map<char, std::string> overrides;
    for (const PaletteColor& o : spec->overrides) overrides[o.letter] = std::string(o.hex);
    _template(img, find_template(spec->tpl)->rows, overrides);
  } else if (has_row && row.slot == "armor") {
    _armor(img, row);
  } else if (has_row && row.slot == "ranged") {
    _ranged(img, row, key);
  } else {
    _template(img, find_template("star")->rows, {});
  }
  _outline(img);
  return img;
}

}  // namespace art
