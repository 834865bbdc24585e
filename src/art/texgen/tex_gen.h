// The block-texture atlas painter: one 256 x 256 image of 16 x 16 tiles, each under a name.
// Used once at start by Assets (which keeps `tiles` and `img`) and by the app-icon tool.
//
// Contract: `TexGen g; g.build();` then read `g.tiles` (name -> index) and `g.img`. Tile i owns
// the cell in column i % 16, row i / 16. Every pixel comes from an integer hash seeded by the
// tile's index, so all devices and runs paint the same atlas; no random generator is involved.
// The painting primitives paint into the tile allocated last (they read its seed S), with x and
// y relative to the tile's origin and wrapped into the tile with a true modulo.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/color.h"
#include "engine/image.h"

namespace art {

using engine::Color;
using Palette = std::vector<Color>;

// Top-left atlas pixel of a tile.
struct TileOrigin {
  int x = 0, y = 0;
  bool operator==(const TileOrigin&) const = default;
};

class TexGen {
 public:
  static constexpr int T = 16;          // tile edge in pixels
  static constexpr int COLS = 16;       // tiles a row
  static constexpr int SIZE = T * COLS; // atlas edge in pixels
  static constexpr int TILE_COUNT = 141;

  TexGen();

  // Paints the fixed list of 141 tiles; afterwards `tiles` and `img` hold the finished atlas.
  void build();

  // "#rrggbb" as an opaque colour (a malformed text shows as magenta).
  static Color c(std::string_view hex);
  static TileOrigin origin_of(int index) { return {T * (index % COLS), T * (index / COLS)}; }

  engine::Image img;
  std::map<std::string, int> tiles;

  // Called with the index about to be allocated before each new tile, and with the tile count at
  // the end of build(): lets the atlas tool and the tests look at each tile's painting alone.
  std::function<void(int next_index)> tile_observer;

  // ---- Hash, noise and colour helpers ----
  static double _hash(int64_t x, int64_t y, int64_t s);
  // Value noise that repeats every 16 pixels; cell is 2, 4 or 8.
  static double _vnoise(double x, double y, int cell, int64_t s);
  static Palette _pal(std::initializer_list<std::string_view> hexes);
  // The palette entry at v in [0, 1]: index floor(v * n) clamped to 0..n-1.
  static const Color& _at(const Palette& pal, double v);
  // The entry floor(v * n) mod n (a v of exactly 1 wraps to entry 0).
  static const Color& _at_mod(const Palette& pal, double v);
  static Color _darken(Color c, double f);
  static Color _lighten(Color c, double f);
  static Color _shaded(Color c, double f);

  // ---- Tile allocation and pixel access ----
  TileOrigin _new_tile(const std::string& name);
  int64_t seed() const { return _seed; }
  int next_index() const { return _next; }
  void _px(TileOrigin o, int x, int y, const Color& col);
  Color _getp(TileOrigin o, int x, int y) const;

  // ---- Painting primitives (into the tile allocated last) ----
  void _fill_noise(TileOrigin o, const Palette& pal, int cell = 4, double rnd = 0.45, int s = 0);
  void _speckle(TileOrigin o, const Color& col, double chance, int s = 5);
  void _shade(TileOrigin o, int x, int y, double f);
  void _cobble(TileOrigin o, const Palette& stone, const Palette& mortar, const Palette& moss = {});
  void _bricks(TileOrigin o, const Palette& brick, const Color& mortar, int rows = 2, bool cracked = false,
               const Palette& moss = {});
  void _planks(TileOrigin o, const Palette& pal, const Color& line);
  void _log_side(TileOrigin o, const Palette& pal, const Color& dark);
  void _log_top(TileOrigin o, const Color& bark, const Palette& rings);
  void _leaves(TileOrigin o, const Palette& pal, const Color& hole);
  void _ore(TileOrigin o, const Palette& stone, const Palette& ore, int blobs = 4);
  void _grass_side(TileOrigin o, const Palette& dirt, const Palette& grass, int depth = 3);
  void _border(TileOrigin o, const Color& col);
  // A character grid on a transparent background; "." and " " (and unknown letters) leave the
  // pixel alone. Rows past the 16th, and characters past the 16th of a row, are ignored.
  void _sprite(const std::string& name, const std::vector<std::string_view>& rows,
               const std::vector<std::pair<char, Color>>& palette);
  void _grass_tuft(const std::string& name, const Palette& pal, double tall = 1.0, int s = 0);

 private:
  // The tile families, in the order build() paints them (one source file each).
  void _build_blocks();     // 0..96: ground, stone, wood, ores, crafted and themed blocks
  void _build_plants();     // 97..120: plant and decoration sprites, grass tufts
  void _build_lowreach(const Palette& dirt);  // 121..140: the expansion's two cave themes
  Palette _dirt;

  int _next = 0;
  int64_t _seed = 1;
};

}  // namespace art
