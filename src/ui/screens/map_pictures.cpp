// MapPictures: the story island, the underground caves and the drawn arena, pixel by pixel.
#include "ui/screens/map_pictures.h"

#include <cmath>
#include <cstdlib>

#include "engine/simplex_noise.h"

namespace ui {

using engine::Image;
using engine::Rgba8;

namespace {

// The pictures' noise: simplex, four octaves, and a lattice key chosen (the seeds and
// frequencies are fixed) so that every mission node stands on its landscape: the first on the
// left coast, then the dark forest, the autumn fields, the swamp, the desert and the dark peaks,
// and the expansion's two nodes in the left and the right caves below.
constexpr uint32_t PICTURE_KEY = 9723055u;
constexpr int PICTURE_OCTAVES = 4;

engine::SimplexNoise picture_noise(int seed, double frequency) {
  engine::SimplexNoise n(seed, frequency);
  n.set_key(PICTURE_KEY);
  n.set_octaves(PICTURE_OCTAVES);
  return n;
}

constexpr Rgba8 hex(uint32_t v) {
  return Rgba8{uint8_t(v >> 16), uint8_t((v >> 8) & 0xff), uint8_t(v & 0xff), 255};
}

// Darkened by k: each channel times (1 - k), rounded to nearest.
Rgba8 darkened(Rgba8 c, double k) {
  auto d = [k](uint8_t v) { return uint8_t(std::lround(v * (1.0 - k))); };
  return {d(c.r), d(c.g), d(c.b), c.a};
}

void frame(Image& img, Rgba8 c) {
  constexpr int B = 3;
  img.fill_rect(0, 0, MapPictures::W, B, c);
  img.fill_rect(0, MapPictures::H - B, MapPictures::W, B, c);
  img.fill_rect(0, 0, B, MapPictures::H, c);
  img.fill_rect(MapPictures::W - B, 0, B, MapPictures::H, c);
}

// The detail field is read only where a colour depends on it (grass, caves): the pictures are
// the same, at half the noise work.
Rgba8 story_grass(int x, int y, double e) {
  constexpr double w = MapPictures::W, h = MapPictures::H;
  if (x > 0.68 * w && y > 0.5 * h) return e > -0.3 ? hex(0xd8b870) : hex(0xc8a860);  // desert
  if (x > 0.25 * w && x < 0.45 * w && y > 0.35 * h && y < 0.62 * h)
    return e > 0 ? hex(0x2e5a32) : hex(0x24482a);  // dark forest
  if (x > 0.32 * w && x < 0.52 * w && y < 0.38 * h) return hex(0x4a6a3a);  // swamp
  if (x > 0.45 * w && x < 0.65 * w && y > 0.5 * h) return e > 0.1 ? hex(0xa87838) : hex(0x7a9a48);  // autumn
  return e > -0.2 ? hex(0x6a9a48) : hex(0x5a8a3e);
}

}  // namespace

Image MapPictures::build_story() {
  const engine::SimplexNoise n = picture_noise(77, 0.035), d = picture_noise(13, 0.12);
  Image img(W, H);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const double dx = (x - 96) / 96.0, dy = (y - 64) / 64.0;
      const double edge = 1.0 - (0.8 * dx * dx + 0.9 * dy * dy);  // an island in the sea
      const double v = 0.6 * n.get2(x, y) + 0.7 * edge - 0.15;
      Rgba8 c;
      if (v <= -0.12) c = hex(0x2e5888);
      else if (v <= -0.04) c = hex(0x3a6aa0);
      else if (v < 0) c = hex(0x5a8ac0);
      else if (v < 0.06) c = hex(0xd8c890);
      else if (v < 0.42) c = story_grass(x, y, d.get2(x, y));
      else if (v < 0.55) c = hex(0x7a7a7a);
      else if (v <= 0.62) c = hex(0x9a9a9a);
      else c = hex(0xe8e8e8);
      if (v >= 0.55 && x > 0.5 * W && x < 0.75 * W && y < 0.3 * H) c = v > 0.6 ? hex(0x2a1a3a) : hex(0x4a3a5a);
      if ((x + y) % 2 == 0) c = darkened(c, 0.04);
      img.set(x, y, c);
    }
  }
  frame(img, hex(0x5a3a1a));
  return img;
}

Image MapPictures::build_underground() {
  const engine::SimplexNoise n = picture_noise(404, 0.05), d = picture_noise(9, 0.2);
  Image img(W, H);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const double v = n.get2(x, y), fx = x / double(W);
      Rgba8 c = v > 0.05 ? hex(0x24242c) : hex(0x33333d);
      if (v < -0.15 && y <= 0.86 * H) {
        const double e = d.get2(x, y);
        c = hex(0x151519);
        if (fx < 0.45 && e > 0.25) c = hex(0x3a7a3a);        // moss
        else if (fx < 0.45 && e > 0.15) c = hex(0xff9a40);   // glowing fruit
        else if (fx > 0.55 && e > 0.3) c = hex(0x2ad8d0);    // cyan glow
        else if (fx > 0.55 && e > 0.1) c = hex(0x0e2a30);    // dark teal
      }
      if (y > 0.86 * H) c = (x + y) % 3 == 0 ? hex(0x3a2a5a) : hex(0x1e1e26);
      if ((x + y) % 2 == 0) c = darkened(c, 0.05);
      img.set(x, y, c);
    }
  }
  frame(img, hex(0x3a3a4a));
  return img;
}

Image MapPictures::build_arena() {
  Image img(W, H);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const int px = x - 96, py = y - 64;
      const double r = std::sqrt(double(px * px + py * py));
      Rgba8 c = (x / 4 + y / 4) % 2 == 1 ? hex(0x2a1e30) : hex(0x30223a);
      if (r < 52) {
        c = (x + y) % 5 == 0 ? hex(0x8a8a90) : hex(0x9a9aa0);
        if (r > 46) c = hex(0x6a6a72);
        else if (r > 42) c = (x + y) % 6 < 2 ? hex(0xe0b040) : hex(0x7a7a82);
        else if (r < 6) c = hex(0xe8c040);
        else if (r > 18 && r < 28 && std::abs(px) > 10) c = px < 0 ? hex(0xc03030) : hex(0x3050c0);
      }
      img.set(x, y, c);
    }
  }
  for (auto [cx, cy] : {std::pair{96, 38}, {96, 90}, {70, 64}, {122, 64}}) img.fill_rect(cx - 3, cy - 3, 7, 7, hex(0x5a5a62));
  return img;
}

const Image& MapPictures::_get(int i) {
  Slot& s = _slots[i];
  if (!s.img) {
    s.img = i == 0 ? build_story() : i == 1 ? build_underground() : build_arena();
    ++_builds[i];
  }
  return *s.img;
}

const engine::TextureRef& MapPictures::_tex(int i) {
  Slot& s = _slots[i];
  if (!s.tex) s.tex = engine::Texture2D::make(_get(i));
  return s.tex;
}

const Image& MapPictures::story() { return _get(0); }
const Image& MapPictures::underground() { return _get(1); }
const Image& MapPictures::arena() { return _get(2); }
const engine::TextureRef& MapPictures::story_texture() { return _tex(0); }
const engine::TextureRef& MapPictures::underground_texture() { return _tex(1); }
const engine::TextureRef& MapPictures::arena_texture() { return _tex(2); }

uint64_t MapPictures::hash(const Image& img) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : img.bytes()) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace ui
