// The drawn icons: armour recoloured from an item's look, bows as a quarter arc with a string
// and a nocked arrow, crossbows as fixed line art, and the vines of the vine bow.
#include <cmath>
#include <cstdio>

#include "art/icons/icon_tables.h"
#include "art/icons/icons.h"
#include "engine/color.h"
#include "engine/dmath.h"

namespace art {
namespace {

// Paints armour, bows, crossbows and vines straight into the image that make passes in. _armor
// turns an item's two look colours into four template letters, while _ranged picks a row of
// colours by key and draws its strokes with _line and _put. Everything ends in plain pixel writes,
// so a later stroke covers an earlier one and the order of the calls decides what lies in front.
// Nothing is kept between calls.
struct BowLook {
  std::string_view key;
  // In pixels, around the centre (15, 15). At 13.5 the arc's outermost pixel is column or row 1,
  // since 15 - 13.5 = 1.5 is cut to 1, which leaves a single pixel for the outline.
  float radius;
  std::string_view wood, light_wood, accent;
};
// The first row doubles as the look of a bow whose key is not listed, so it has to stay first.
constexpr BowLook BOWS[] = {
    {"bow", 12, "#8a5a30", "#c08850", "#c8a040"},
    {"longbow", 13.5f, "#6a4a2a", "#a07848", "#c8a040"},
    {"power_bow", 12, "#4a3a50", "#8a6aa0", "#d03030"},
    {"shortbow", 9, "#8a5a30", "#c08850", "#c8a040"},
    {"twin_bow", 12, "#3a6a8a", "#70b0d0", "#c8a040"},
    {"elite_power_bow", 12, "#4a3a50", "#8a6aa0", "#d03030"},
    {"vine_bow", 12, "#5e4a26", "#9a7c44", "#ff9a30"},
    {"green_menace", 12, "#2a6a2a", "#60c050", "#a0ff60"},
    {"winters_touch", 13.5f, "#4a8ab0", "#b0e8ff", "#ffffff"},
};

struct CrossbowLook {
  std::string_view key;
  std::string_view stock, limb, light_limb;
  int bolts;
};
constexpr CrossbowLook CROSSBOWS[] = {
    {"crossbow", "#7a5030", "#5a5a62", "#9a9aa2", 1},
    {"rapid_crossbow", "#7a5030", "#6a4a2a", "#a07848", 1},
    {"heavy_crossbow", "#4a3020", "#3a3a42", "#9a9aa2", 1},
    {"scatter_crossbow", "#7a5030", "#3a6a3a", "#70b070", 2},
    {"firebolt_thrower", "#7a5030", "#a03010", "#ff8030", 1},
    {"harp_crossbow", "#7a5030", "#c8a040", "#ffe890", 2},
};

constexpr std::string_view STRING = "#e8e8e8", SHAFT = "#a08050", ARROWHEAD = "#e0e0e0", BOLT = "#c0c0c0";
constexpr std::string_view VINE = "#2e7a22", LEAF = "#5ab83a", BERRY = "#ffa030", LIGHT_BERRY = "#ffe080";

// A point of the bow's arc. The components are 32-bit floats, as the drawing is specified, so
// the end points land exactly on whole pixels (cos 270° is a hair from zero in double).
glm::vec2 arc_point(float cx, float cy, float r, double degrees) {
  // Rows count downward, so 180° is the left end and 270° the top: with radius 12 around (15, 15)
  // they are (3, 15) and (15, 3).
  double a = degrees * engine::dmath::PI / 180.0;
  return {static_cast<float>(cx + r * engine::dmath::cos(a)), static_cast<float>(cy + r * engine::dmath::sin(a))};
}

std::string hex_of(const engine::Color& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", engine::Color::to_byte(c.r), engine::Color::to_byte(c.g),
                engine::Color::to_byte(c.b));
  return buf;
}

}  // namespace

void Icons::_put(engine::Image& img, int x, int y, engine::Rgba8 c) {
  if (x >= 0 && x < SIZE && y >= 0 && y < SIZE) img.set(x, y, c);
}

void Icons::_line(engine::Image& img, glm::vec2 a, glm::vec2 b, engine::Rgba8 c, int w) {
  glm::vec2 d = b - a;
  // At least two samples per pixel of length, so the stroke has no gaps. The + 1 keeps n above
  // zero when both ends coincide. From (3, 13) to (11, 5) the length is 11.31, so n = 23 + 1 = 24.
  int n = static_cast<int>(std::ceil(2.0f * std::sqrt(d.x * d.x + d.y * d.y))) + 1;
  for (int i = 0; i <= n; ++i) {
    glm::vec2 p = a + d * static_cast<float>(i) / static_cast<float>(n);
    int x = static_cast<int>(std::round(p.x)), y = static_cast<int>(std::round(p.y));
    for (int oy = 0; oy < w; ++oy)
      for (int ox = 0; ox < w; ++ox) _put(img, x + ox, y + oy, c);
  }
}

void Icons::_armor(engine::Image& img, const core::data::ItemRow& row) {
  engine::Color main = engine::Color::parse_hex(row.look.main).value_or(engine::Color(0.7f, 0.7f, 0.72f));
  engine::Color trim = engine::Color::parse_hex(row.look.trim).value_or(engine::Color(0.9f, 0.75f, 0.25f));
  auto lighten = [](engine::Color c, float a) {
    return engine::Color(c.r + (1 - c.r) * a, c.g + (1 - c.g) * a, c.b + (1 - c.b) * a, c.a);
  };
  auto darken = [](engine::Color c, float a) { return engine::Color(c.r * (1 - a), c.g * (1 - a), c.b * (1 - a), c.a); };
  // Only these four letters follow the item; any other letter takes the palette's colour. A
  // channel of 0.7 becomes 0.7 + 0.3 · 0.3 = 0.79 for L and 0.7 · 0.65 = 0.455 for D.
  std::map<char, std::string> overrides = {
      {'M', hex_of(main)}, {'L', hex_of(lighten(main, 0.3f))}, {'D', hex_of(darken(main, 0.35f))}, {'T', hex_of(trim)}};
  const bool robe = row.icon.find("robe") != std::string_view::npos;
  _template(img, find_template(robe ? "robe" : "chestplate")->rows, overrides);
}

void Icons::_ranged(engine::Image& img, const core::data::ItemRow& row, std::string_view key) {
  const std::string_view kind = row.kind.empty() ? std::string_view("bow") : row.kind;
  if (kind == "bow") {
    BowLook look = BOWS[0];
    for (const BowLook& b : BOWS)
      if (b.key == key) look = b;
    const float r = look.radius;
    const auto wood = _hex(look.wood), light = _hex(look.light_wood), accent = _hex(look.accent);
    // Steps of 2.25° move about half a pixel at the largest radius listed, so the arc has no
    // holes.
    for (int i = 0; i <= 40; ++i) {
      glm::vec2 p = arc_point(15, 15, r, 180.0 + 90.0 * i / 40.0);
      int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
      _put(img, px, py, wood);
      if (i >= 9 && i <= 31) _put(img, px + 1, py + 1, light);
    }
    const glm::vec2 lift(1, -1);
    // For radius 12 the string runs from (4, 14) to (16, 2), and _put drops the part beyond column
    // 15. It is drawn before the arrow, whose shaft crosses over it at (9, 9).
    _line(img, arc_point(15, 15, r, 180) + lift, arc_point(15, 15, r, 270) + lift, _hex(STRING));
    glm::vec2 g = arc_point(15, 15, r, 225);
    int gx = static_cast<int>(g.x), gy = static_cast<int>(g.y);
    _put(img, gx, gy, accent);
    _put(img, gx + 1, gy, accent);
    _put(img, gx, gy + 1, accent);
    _line(img, g + glm::vec2(2, 2), g + glm::vec2(7, 7), _hex(SHAFT));
    _put(img, gx + 1, gy + 1, _hex(ARROWHEAD));
    // These two extras depend on the key itself, not on the table, so renaming a row there means
    // changing the test here too.
    if (key == "twin_bow") _line(img, {4, 13}, {13, 4}, light);
    if (key == "vine_bow") _vines_on_bow(img, 15, 15, r);
    return;
  }
  CrossbowLook look = CROSSBOWS[0];
  for (const CrossbowLook& c : CROSSBOWS)
    if (c.key == key) look = c;
  const auto stock = _hex(look.stock), limb = _hex(look.limb), light = _hex(look.light_limb), bolt = _hex(BOLT);
  _line(img, {3, 13}, {11, 5}, stock, 2);
  _line(img, {3, 3}, {8, 8}, _hex(STRING));
  _line(img, {8, 8}, {13, 13}, _hex(STRING));
  _line(img, {5, 1}, {10, 4}, limb, 2);
  _line(img, {11, 5}, {14, 10}, limb, 2);
  _put(img, 10, 4, light);
  _put(img, 12, 6, light);
  // The bolt lies on the stock's own diagonal, x + y = 16, so it must come after the stock to be
  // seen.
  _line(img, {9, 7}, {13, 3}, bolt);
  if (look.bolts == 2) _line(img, {9, 8}, {14, 5}, bolt);
}

void Icons::_vines_on_bow(engine::Image& img, float cx, float cy, float r) {
  const auto vine = _hex(VINE), leaf = _hex(LEAF), berry = _hex(BERRY), light_berry = _hex(LIGHT_BERRY);
  for (int i = 0; i <= 40; ++i) {
    glm::vec2 p = arc_point(cx, cy, r, 180.0 + 90.0 * i / 40.0);
    int px = static_cast<int>(p.x), py = static_cast<int>(p.y), k = i % 10;
    // Every ten steps the vine shows twice: outside the wood (up and left) at 2 and 3, inside it
    // at 7 and 8, which reads as winding around it.
    if (k == 2 || k == 3) _put(img, px - 1, py - 1, vine);
    if (k == 7 || k == 8) _put(img, px + 1, py + 1, vine);
  }
  for (double deg : {196.0, 232.0, 256.0}) {
    glm::vec2 p = arc_point(cx, cy, r + 1.5f, deg);
    int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
    _put(img, px, py, leaf);
    _put(img, px - 1, py, leaf);
    _put(img, px, py - 1, vine);
  }
  for (double deg : {214.0, 244.0}) {
    // Berries sit inside the arc and leaves outside. With r = 12 the berry at 214° has radius 10.5
    // and lands on (6, 9), its light half on (7, 9).
    glm::vec2 p = arc_point(cx, cy, r - 1.5f, deg);
    int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
    _put(img, px, py, berry);
    _put(img, px + 1, py, light_berry);
  }
}

}  // namespace art
