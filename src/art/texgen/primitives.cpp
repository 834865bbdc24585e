// The atlas painting primitives: noise fills, speckles, cobble, bricks, planks, logs, leaves,
// ores, grass sides, borders, character-grid sprites and grass tufts. Every recipe of the atlas
// is built from these; each reads the seed S of the tile allocated last.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "art/texgen/tex_gen.h"
#include "engine/log.h"

namespace art {

namespace {
// Parameters outside what the recipes use are a programming error: stop a debug build, and in a
// release build say so once and paint with a safe value instead of reading out of range.
int checked_cell(int cell) {
  // These sizes divide 16 exactly, so the lattice in _vnoise repeats at the tile edge. A cell of 3
  // would give a period of 5 and leave a seam, and 0 would divide by zero.
  const bool ok = cell == 2 || cell == 4 || cell == 8;
  assert(ok && "noise cell must be 2, 4 or 8");
  if (ok) return cell;
  engine::log_f("atlas", "noise cell %d is not 2, 4 or 8; using 4", cell);
  return 4;
}

int checked_rows(int rows) {
  const bool ok = rows == 2 || rows == 4;
  assert(ok && "brick rows must be 2 or 4");
  if (ok) return rows;
  engine::log_f("atlas", "brick rows %d is not 2 or 4; using 2", rows);
  return 2;
}

bool usable(const Palette& pal, const char* what) {
  // An empty palette has no entry to return: _at would index past it and _at_mod would take a
  // remainder by zero. Callers leave early on false.
  assert(!pal.empty() && "palette must not be empty");
  if (!pal.empty()) return true;
  engine::log_f("atlas", "empty %s palette; primitive skipped", what);
  return false;
}

}  // namespace

void TexGen::_fill_noise(TileOrigin o, const Palette& pal, int cell, double rnd, int s) {
  if (!usable(pal, "fill")) return;
  cell = checked_cell(cell);
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      // The two weights add up to 1, which keeps v in the 0 to 1 range _at expects. With rnd 0.45,
      // noise 0.8 and hash 0.2, v is 0.44 + 0.09 = 0.53, entry 2 of a five-colour palette.
      const double v = _vnoise(x, y, cell, _seed + s) * (1.0 - rnd) + _hash(x, y, _seed + s + 99) * rnd;
      _px(o, x, y, _at(pal, v));
    }
}

// The chance is roughly the share of pixels hit. Two calls on one tile with the same s hit the
// same pixels, the smaller chance a subset of the larger, so independent speckles need different s
// values.
void TexGen::_speckle(TileOrigin o, const Color& col, double chance, int s) {
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x)
      if (_hash(x, y, _seed + s) < chance) _px(o, x, y, col);
}

// Reads the pixel back and scales it, so repeated calls add up: 0.9 twice leaves about 0.81 of the
// colour.
void TexGen::_shade(TileOrigin o, int x, int y, double f) { _px(o, x, y, _shaded(_getp(o, x, y), f)); }

void TexGen::_cobble(TileOrigin o, const Palette& stone, const Palette& mortar, const Palette& moss) {
  if (!usable(stone, "stone") || !usable(mortar, "mortar")) return;
  const int64_t S = _seed;
  // Stones are the cells of nine feature points, each point repeated around the tile so the
  // pattern wraps; points, shifts and distances are 32-bit floats.
  float px[9], py[9];
  for (int i = 0; i < 9; ++i) {
    px[i] = static_cast<float>(_hash(i, 1, S) * 16);
    py[i] = static_cast<float>(_hash(i, 2, S) * 16);
  }
  const int k = static_cast<int>(stone.size());
  const int m = static_cast<int>(mortar.size());
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
      float d1 = 999.0f, d2 = 999.0f;
      int id = 0;
      // Each point is measured in nine copies. From pixel 0, centre 0.5, a point at x 15.5 is 1
      // away through its copy at -0.5, not 15.
      for (int i = 0; i < 9; ++i)
        for (int ox = -16; ox <= 16; ox += 16)
          for (int oy = -16; oy <= 16; oy += 16) {
            const float dx = cx - (px[i] + static_cast<float>(ox));
            const float dy = cy - (py[i] + static_cast<float>(oy));
            const float d = std::sqrt(dx * dx + dy * dy);
            // Keeps the two smallest distances; the old nearest moves down to second place. A tie
            // for nearest makes them equal, which the test below paints as mortar.
            if (d < d1) {
              d2 = d1;
              d1 = d;
              id = i;
            } else if (d < d2) {
              d2 = d;
            }
          }
      // The gap between the two distances shrinks toward the border of two stones: 3.0 and 3.9
      // give mortar, 3.0 and 4.5 give stone.
      if (d2 - d1 < 1.15f) {
        _px(o, x, y, mortar[static_cast<size_t>(static_cast<int>(std::floor(_hash(x, y, S + 3) * m)) % m)]);
        continue;
      }
      // Hashing the stone's id rather than the pixel gives the whole stone one base shade. With
      // four colours and a hash of 0.5 that is entry 1; pixels near the centre may go up to 2, and
      // a few drop by one. The clamp catches a drop below 0.
      int idx = static_cast<int>(std::floor(_hash(id, 7, S) * (k - 1)));
      if (d1 < 2.2f && _hash(x, y, S + 4) > 0.4) idx += 1;
      if (_hash(x, y, S + 11) < 0.15) idx -= 1;
      _px(o, x, y, stone[static_cast<size_t>(std::clamp(idx, 0, k - 1))]);
    }
  if (moss.empty()) return;
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x)
      if (_vnoise(x, y, 8, S + 21) > 0.58 && _hash(x, y, S + 22) > 0.25) _px(o, x, y, _at_mod(moss, _hash(x, y, S + 23)));
}

void TexGen::_bricks(TileOrigin o, const Palette& brick, const Color& mortar, int rows, bool cracked,
                     const Palette& moss) {
  if (!usable(brick, "brick")) return;
  rows = checked_rows(rows);
  const int64_t S = _seed;
  const int bh = 16 / rows;
  const int n = static_cast<int>(brick.size());
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      const int r = y / bh;
      // Odd courses shift by one brick height. With 4 rows, y 5 lies in course 1 with a shift of
      // 4, so its joints fall at x 3 and 11; with 2 rows, course 1 has its single joint at x 7.
      const int off = (r % 2 == 1) ? bh : 0;
      const int ly = y % bh;
      const int lx = (x + off) % 16;
      if (ly == bh - 1 || lx == 15 || (rows > 2 && lx == 7)) {
        _px(o, x, y, mortar);
        continue;
      }
      const double v = _hash(x, y, S) * 0.6 + _vnoise(x, y, 4, S + 1) * 0.4;
      int i = std::clamp(static_cast<int>(std::floor(v * n)), 0, n - 1);
      // The top and left edge pixels take the next palette entry, which sets the brick off from
      // the mortar.
      if (ly == 0 || lx == 0) i = std::min(i + 1, n - 1);
      _px(o, x, y, brick[static_cast<size_t>(i)]);
    }
  if (cracked) {
    // A crack wanders down from column 3; it may step past the edge and wraps inside the tile.
    int x = 3;
    const Color crack = _darken(mortar, 0.2);
    for (int y = 2; y <= 13; ++y) {
      _px(o, x, y, crack);
      if (_hash(y, 3, S) > 0.5) x += _hash(y, 4, S) > 0.5 ? 1 : -1;
    }
  }
  if (moss.empty()) return;
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x)
      if (_vnoise(x, y, 8, S + 31) > 0.55 && _hash(x, y, S + 32) > 0.3) _px(o, x, y, _at_mod(moss, _hash(x, y, S + 33)));
}

void TexGen::_planks(TileOrigin o, const Palette& pal, const Color& line) {
  if (!usable(pal, "plank")) return;
  const int64_t S = _seed;
  const Color joint = _lighten(line, 0.1);
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      // Each plank is four pixels high, the last of them the dividing line. The end joint moves
      // along by 5 a plank, to columns 3, 8, 13 and 2, so joints do not line up.
      const int b = y / 4;
      if (y % 4 == 3) {
        _px(o, x, y, line);
      } else if (x == (5 * b + 3) % 16) {
        _px(o, x, y, joint);
      } else {
        // Dividing x by 3 makes runs of three pixels share half their tone, which reads as grain
        // along the plank.
        _px(o, x, y, _at(pal, _hash(x / 3, y, S + b) * 0.5 + _hash(x, y, S + 5) * 0.5));
      }
    }
}

void TexGen::_log_side(TileOrigin o, const Palette& pal, const Color& dark) {
  if (!usable(pal, "bark")) return;
  const int64_t S = _seed;
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      // Halving y makes the dark marks two pixels high. Elsewhere 60% of the tone depends on the
      // column alone, giving vertical streaks, and the rest changes every three rows.
      if (_hash(x, y / 2, S + 2) < 0.12)
        _px(o, x, y, dark);
      else
        _px(o, x, y, _at(pal, _hash(x, 0, S) * 0.6 + _hash(x, y / 3, S + 1) * 0.4));
    }
}

void TexGen::_log_top(TileOrigin o, const Color& bark, const Palette& rings) {
  if (!usable(rings, "ring")) return;
  const int64_t S = _seed;
  const int r = static_cast<int>(rings.size());
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      // Taking the larger axis distance makes the rings square. Pixel (3, 9) is 4.5 from the
      // centre, so ring 4, which is entry 1 of three colours. Only the outermost frame, at 7.5,
      // exceeds 6.5 and becomes bark.
      const double d = std::max(std::abs(x - 7.5), std::abs(y - 7.5));
      if (d > 6.5) {
        _px(o, x, y, bark);
        continue;
      }
      Color col = rings[static_cast<size_t>(static_cast<int>(std::floor(d)) % r)];
      if (_hash(x, y, S) < 0.1) col = _darken(col, 0.08);
      _px(o, x, y, col);
    }
}

void TexGen::_leaves(TileOrigin o, const Palette& pal, const Color& hole) {
  if (!usable(pal, "leaf")) return;
  _fill_noise(o, pal, 2, 0.7, 0);
  const int64_t S = _seed;
  const Color bright = _lighten(pal.back(), 0.12);
  for (int y = 0; y < T; ++y)
    for (int x = 0; x < T; ++x) {
      if (_hash(x, y, S + 50) < 0.09)
        _px(o, x, y, hole);
      else if (_hash(x, y, S + 51) < 0.06)
        _px(o, x, y, bright);
    }
}

void TexGen::_ore(TileOrigin o, const Palette& stone, const Palette& ore, int blobs) {
  if (!usable(ore, "ore")) return;
  _fill_noise(o, stone, 4, 0.5, 0);
  const int64_t S = _seed;
  const size_t n = ore.size();
  for (int b = 0; b < blobs; ++b) {
    // Centres lie in 1 to 14 and offsets are normally -1 to 1, so a blob fits the tile. A hash of
    // exactly 1 gives an offset of 2, which _px may wrap to the opposite edge.
    const int cx = static_cast<int>(std::floor(_hash(b, 1, S + 70) * 13)) + 1;
    const int cy = static_cast<int>(std::floor(_hash(b, 2, S + 70) * 13)) + 1;
    for (int k = 0; k < 5; ++k) {
      const int dx = static_cast<int>(std::floor(_hash(b, k, S + 71) * 3)) - 1;
      const int dy = static_cast<int>(std::floor(_hash(b, k, S + 72) * 3)) - 1;
      _px(o, cx + dx, cy + dy, ore[static_cast<size_t>(k) % n]);
    }
    // Painted last so that the centre always shows the first ore colour, even if a spot landed on
    // it.
    _px(o, cx, cy, ore[0]);
  }
}

void TexGen::_grass_side(TileOrigin o, const Palette& dirt, const Palette& grass, int depth) {
  if (!usable(grass, "grass")) return;
  _fill_noise(o, dirt, 4, 0.55, 3);
  const int64_t S = _seed;
  for (int x = 0; x < T; ++x) {
    int d = depth;
    if (_hash(x, 0, S + 80) > 0.55) d += 1;
    if (_hash(x, 1, S + 80) > 0.85) d += 1;
    // The limit matters because _px wraps: a depth beyond 16 would paint over the top rows again.
    for (int y = 0; y < std::min(d, T); ++y) _px(o, x, y, _at_mod(grass, _hash(x, y, S + 81)));
  }
}

void TexGen::_border(TileOrigin o, const Color& col) {
  for (int i = 0; i < T; ++i) {
    _px(o, i, 0, col);
    _px(o, i, T - 1, col);
    _px(o, 0, i, col);
    _px(o, T - 1, i, col);
  }
}

void TexGen::_sprite(const std::string& name, const std::vector<std::string_view>& rows,
                     const std::vector<std::pair<char, Color>>& palette) {
  const TileOrigin o = _new_tile(name);
  const int height = std::min(static_cast<int>(rows.size()), T);
  for (int y = 0; y < height; ++y) {
    const std::string_view row = rows[static_cast<size_t>(y)];
    const int width = std::min(static_cast<int>(row.size()), T);
    for (int x = 0; x < width; ++x) {
      const char ch = row[static_cast<size_t>(x)];
      if (ch == '.' || ch == ' ') continue;
      for (const auto& [key, col] : palette)
        if (key == ch) {
          _px(o, x, y, col);
          break;
        }
    }
  }
}

void TexGen::_grass_tuft(const std::string& name, const Palette& pal, double tall, int s) {
  // The tile is allocated before the palette check, so a skipped tuft still uses up its index and
  // later tiles keep their places and seeds.
  const TileOrigin o = _new_tile(name);
  if (!usable(pal, "tuft")) return;
  const int64_t S = _seed + s;
  const int n = static_cast<int>(pal.size());
  for (int b = 0; b < 9; ++b) {
    const int bx = 1 + static_cast<int>(std::floor(_hash(b, 1, S) * 14));
    // At tall 1 a blade is 6 to 15 pixels high: a hash of 0.5 gives 10.5, cut to 10, which fills
    // rows 15 up to 6.
    const int h = static_cast<int>((6 + _hash(b, 2, S) * 9) * tall);
    const double lean = (_hash(b, 3, S) - 0.5) * 0.5;
    for (int k = 0; k < h; ++k) {
      const int x = bx + static_cast<int>(lean * k);
      const int y = 15 - k;
      // Blades that lean out of the tile lose their pixels instead of wrapping.
      if (x < 0 || x > 15 || y < 0) continue;
      // Colours run from the first entry at the root toward the last at the tip: at k 5 of 10 with
      // four colours, entry 2.
      const int i = std::clamp(static_cast<int>(std::floor(static_cast<double>(k) / h * n)), 0, n - 1);
      _px(o, x, y, pal[static_cast<size_t>(i)]);
    }
  }
}

}  // namespace art
