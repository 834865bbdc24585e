// LevelGen set dressing: rails and minecarts, tent camps, fences, banners, block clutter, room and
// corridor lights, plant sprites and lily pads.
#include <cmath>
#include <numbers>

#include "engine/dmath.h"
#include "world/blocks.h"
#include "world/level_gen.h"

namespace world {

namespace {
using B = Blocks;
// Sine and cosine are both about -0.71 here, so _rim with this angle picks a room's -x, -z side.
constexpr double AWAY = -3.0 * std::numbers::pi / 4.0;  // the angle of -CAM_DIR, away from the camera
constexpr double PI = std::numbers::pi;

ModelRec model(std::string_view type, double x, double y, double z) {
  ModelRec m;
  m.type = std::string(type);
  m.pos = glm::vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  return m;
}

LightRec light(glm::dvec3 p, const char* colour, float energy, float range, const char* kind) {
  LightRec l;
  l.pos = glm::vec3(p);
  l.color = engine::Color::hex(colour);
  l.energy = energy;
  l.range = range;
  l.kind = kind;
  return l;
}
}  // namespace

// Does no bounds check, so the caller must pass a cell inside the grid.
bool LevelGen::_whole(int x, int z) const {
  const float h = hmap[idx(x, z)];
  return h == std::floor(h);
}

void LevelGen::_place_rails() {
  if (!th.rails) return;
  for (int z = 1; z <= D - 2; ++z)
    for (int x = 1; x <= W - 2; ++x) {
      const int i = idx(x, z);
      if (region[i] != -1 || walk[i] != 1 || !lv.has_flag(x, z, LevelData::CF_CORRIDOR) || !_whole(x, z)) continue;
      // Noise rather than rng decides where rails lie, so gaps come in stretches and no random
      // draws are used. The cells are not taken, which keeps the corridor walkable.
      if (noise2.get2(0.7 * x, 0.7 * z) > -0.15) lv.models.push_back(model("rail", x + 0.5, hmap[i], z + 0.5));
    }
  for (const Room& r : rooms) {
    if (r.id == 0) continue;
    if (rng.F() > 0.5) continue;
    const glm::ivec2 c = _rim(r, AWAY + rng.R(-1.0, 1.0), 1.5);
    if (!_flat_free(c.x, c.y, r.id)) continue;
    const float h = hmap[idx(c.x, c.y)];
    lv.models.push_back(model("minecart", c.x + 0.5, h, c.y + 0.5));
    lv.models.push_back(model("rail", c.x + 0.5, h, c.y + 0.5));
    // The cart blocks its cell, unlike the corridor rails.
    _take(c.x, c.y);
  }
}

// Pitches a small tent on the rim of some normal rooms, with a campfire in front if there is
// space. Placement is tried once per chosen room; if the ground does not fit, the room goes
// without.
void LevelGen::_place_camps() {
  if (!(th.camp_chance > 0.0)) return;
  for (const Room& r : rooms) {
    if (r.kind != "normal") continue;
    if (rng.F() > th.camp_chance) continue;
    const glm::ivec2 t = _rim(r, AWAY + rng.R(-0.8, 0.8), 3.0);
    bool fits = true;
    // t is the middle of the back edge, and the 3 by 3 footprint must be free and level with it,
    // or part of the tent would float or sink.
    for (int dz = 0; dz <= 2 && fits; ++dz)
      for (int dx = -1; dx <= 1; ++dx)
        if (!_flat_free(t.x + dx, t.y + dz, r.id) || hmap[idx(t.x + dx, t.y + dz)] != hmap[idx(t.x, t.y)]) {
          fits = false;
          break;
        }
    if (!fits) continue;
    const int y = _surface_y(t.x, t.y);
    const int mat = rng.F() < 0.5 ? B::WOOL_WHITE : B::DARK_PLANKS;
    // Two side walls one block high carry a ridge at y + 1. The set_b after the loop closes the
    // back at t.y, leaving the end at t.y + 2 open.
    for (int dz = 0; dz <= 2; ++dz) {
      lv.set_b(t.x - 1, y, t.y + dz, mat);
      lv.set_b(t.x + 1, y, t.y + dz, mat);
      lv.set_b(t.x, y + 1, t.y + dz, mat);
      for (int dx = -1; dx <= 1; ++dx) _take(t.x + dx, t.y + dz);
    }
    lv.set_b(t.x, y, t.y, mat);
    // The tent ends at t.y + 2, so a fire at t.y + 4 leaves one row free before the opening. If
    // that cell is not free, the tent stands without a fire.
    const int fx = t.x + 1, fz = t.y + 4;
    if (_flat_free(fx, fz, r.id)) {
      const int fy = _surface_y(fx, fz);
      lv.models.push_back(model("campfire_logs", fx + 0.5, fy, fz + 0.5));
      lv.lights.push_back(light({fx + 0.5, fy + 0.7, fz + 0.5}, "#ff9a40", 1.6f, 7.0f, "campfire"));
      _take(fx, fz);
    }
  }
}

// Expects two cells that share a side. Sorting them anchors the rail at the lower cell whichever
// way the line runs: (7, 4) and (6, 4) in either order give a fence_rail_x at (6, 4).
void LevelGen::_fence_rail(glm::ivec2 a, glm::ivec2 b) {
  const glm::ivec2 lo = (a.x < b.x || (a.x == b.x && a.y < b.y)) ? a : b;
  const glm::ivec2 hi = lo == a ? b : a;
  const char* type = hi.x > lo.x ? "fence_rail_x" : "fence_rail_z";
  lv.models.push_back(model(type, lo.x + 0.5, _surface_y(lo.x, lo.y), lo.y + 0.5));
}

void LevelGen::_place_fences() {
  if (!(th.fence_chance > 0.0)) return;
  for (const Room& r : rooms) {
    if (r.id == 0 || r.kind == "final") continue;
    if (rng.F() > th.fence_chance) continue;
    const double a0 = AWAY + rng.R(-1.2, 1.2);
    const double s = rng.R(0.5, 1.0);
    std::vector<glm::ivec2> line;
    // Samples an arc of s radians centred on a0 at 24 angles and keeps a cell only when it differs
    // from the last one, since neighbouring samples often land in the same cell.
    for (int k = 0; k <= 23; ++k) {
      const glm::ivec2 c = _rim(r, a0 - s / 2 + s * k / 23, 1.7);
      if (line.empty() || line.back() != c) line.push_back(c);
    }
    bool has_prev = false;
    glm::ivec2 prev{0, 0};
    for (const glm::ivec2 c : line) {
      if (!_flat_free(c.x, c.y, r.id)) {
        // A blocked cell breaks the fence, so the next post starts a new stretch instead of being
        // joined across the gap.
        has_prev = false;
        continue;
      }
      lv.models.push_back(model("fence_post", c.x + 0.5, _surface_y(c.x, c.y), c.y + 0.5));
      if (has_prev) {
        const int dx = std::abs(c.x - prev.x), dz = std::abs(c.y - prev.y);
        // Rails run only along x or z, so a diagonal step needs a corner post. From (5, 5) to (6,
        // 6) the corner is (6, 5), with an x rail before it and a z rail after it. If the corner
        // is not free, both posts stand without a rail between them.
        if (dx == 1 && dz == 1) {
          const glm::ivec2 corner{c.x, prev.y};
          if (_flat_free(corner.x, corner.y, r.id)) {
            lv.models.push_back(model("fence_post", corner.x + 0.5, _surface_y(corner.x, corner.y), corner.y + 0.5));
            _fence_rail(prev, corner);
            _fence_rail(corner, c);
            _take(corner.x, corner.y);
          }
        } else if (dx + dz == 1) {
          _fence_rail(prev, c);
        }
      }
      _take(c.x, c.y);
      prev = c;
      has_prev = true;
    }
  }
}

void LevelGen::_place_banners() {
  if (!th.banners) return;
  for (const Room& r : rooms) {
    if (r.id == 0) continue;
    if (rng.F() > 0.45) continue;
    const int n = rng.N(1, 2);
    for (int k = 0; k < n; ++k) {
      const glm::ivec2 c = _rim(r, AWAY + rng.R(-1.3, 1.3), 1.2);
      if (!_flat_free(c.x, c.y, r.id)) continue;
      // The offset of 0.2 moves the banner off the cell's centre yet keeps it within the column,
      // so _clear_decor still finds it by its position.
      lv.models.push_back(model("banner", c.x + 0.5, _surface_y(c.x, c.y), c.y + 0.2));
      _take(c.x, c.y);
    }
  }
}

void LevelGen::_place_props() {
  if (th.props.empty()) return;
  const uint32_t n = static_cast<uint32_t>(th.props.size());
  for (const Room& r : rooms) {
    if (r.id == 0) continue;
    const int clusters = rng.N(1, 3);
    for (int k = 0; k < clusters; ++k) {
      const double a = 2 * PI * rng.F();
      const double px = r.c.x + engine::dmath::cos(a) * (r.rx - 1.6);
      const double pz = r.c.y + engine::dmath::sin(a) * (r.rz - 1.6);
      // One block type is drawn for the whole cluster. The early return on an empty list keeps n
      // above zero for the modulo.
      const int b = th.props[rng.I() % n];
      const int count = rng.N(1, 3);
      for (int j = 0; j < count; ++j) {
        // Two separate statements fix the order of the draws; as arguments of one call their order
        // would be unspecified and levels could differ between compilers.
        const int ox = rng.N(-1, 1);
        const int oz = rng.N(-1, 1);
        const int x = static_cast<int>(std::floor(px)) + ox, z = static_cast<int>(std::floor(pz)) + oz;
        if (x < 1 || x > W - 2 || z < 1 || z > D - 2) continue;
        const int i = idx(x, z);
        // Also covers repeats within a cluster: when two draws hit the same cell, the second finds
        // it TAKEN and places nothing.
        if (walk[i] != 1 || occupied[i] != FREE || region[i] != r.id || !_whole(x, z)) continue;
        const int y = _surface_y(x, z);
        lv.set_b(x, y, z, b);
        // The draw stands first in the condition, so it is made for a JACK as well and the random
        // sequence does not depend on the block type.
        if (rng.F() < 0.25 && b != B::JACK) lv.set_b(x, y + 1, z, b);
        _take(x, z);
      }
    }
  }
}

// Puts one fixture and its light on a cell and takes it, or returns false with nothing changed and
// no draw made, so callers can try another cell. A negative rid accepts any region, as the
// corridor lights need. Names other than lantern, soul and fungus give a torch.
bool LevelGen::_put_light(std::string_view lt, int x, int z, int rid) {
  if (x < 1 || x > W - 2 || z < 1 || z > D - 2) return false;
  const int i = idx(x, z);
  if (walk[i] != 1 || occupied[i] != FREE || (rid >= 0 && region[i] != rid) || !_whole(x, z)) return false;
  const int y = _surface_y(x, z);
  const glm::dvec3 p(x + 0.5, y, z + 0.5);
  if (lt == "lantern" || lt == "soul") {
    lv.models.push_back(model("lantern_post", p.x, p.y, p.z));
    // Soul lights keep the kind "lantern", which _clear_battle_cores matches when it removes
    // fixtures.
    lv.lights.push_back(light(p + glm::dvec3(0, 1.3, -0.45), lt == "soul" ? "#50e8ff" : "#ffb860",
                              lt == "soul" ? 1.6f : 1.5f, 9.0f, "lantern"));
  } else if (lt == "fungus") {
    // With a height of 2, stems fill y and y + 1, the cap sits at y + 2 and the light at y + 2.8.
    const int height = rng.N(2, 3);
    for (int k = 0; k < height; ++k) lv.set_b(x, y + k, z, B::MUSHROOM_STEM);
    lv.set_b(x, y + height, z, B::GLOW_FUNGUS);
    lv.lights.push_back(light(p + glm::dvec3(0, height + 0.8, 0), "#ffc050", 1.4f, 8.0f, "fungus"));
  } else {
    lv.models.push_back(model("torch_post", p.x, p.y, p.z));
    lv.lights.push_back(light(p + glm::dvec3(0, 1.9, 0), "#ffa040", 1.5f, 8.5f, "torch"));
  }
  _take(x, z);
  return true;
}

void LevelGen::_place_lights() {
  const std::string& lt = th.light;
  const bool cave = th.cave;
  for (const Room& r : rooms) {
    int n = cave ? 4 : 2;
    if (r.kind == "final") n += 2;
    // Comes last so that the start room has two lights even in a cave.
    if (r.id == 0) n = 2;
    for (int k = 0; k < n; ++k) {
      double a = 2 * PI * rng.F();
      // Tries up to six rim cells, 0.6 rad apart, covering 3.0 rad from the first angle. If none
      // fits, this light is left out.
      for (int t = 0; t < 6; ++t) {
        const glm::ivec2 c = _rim(r, a, 0.8);
        if (_put_light(lt, c.x, c.y, r.id)) break;
        a += 0.6;
      }
    }
  }
  for (const glm::ivec2 pair : corridors) {
    const glm::dvec2 ca(rooms[pair.x].c), cb(rooms[pair.y].c);
    const glm::dvec2 mid = (ca + cb) * 0.5, d = cb - ca;
    const double len = std::sqrt(d.x * d.x + d.y * d.y);
    const glm::dvec2 u = len > 0.0 ? d / len : glm::dvec2(0.0);
    // v is the corridor's direction turned by a quarter, so the two sides lie at mid plus and
    // minus v. The offsets step outward because cells near the middle line are often reserved. Two
    // rooms with the same centre give u = 0, which avoids a division by zero.
    const glm::dvec2 v(u.y, -u.x);
    for (int side : {-1, 1}) {
      if (!(rng.F() < (cave ? 0.7 : 0.35))) continue;
      for (double off : {2.4, 2.9, 3.4}) {
        const glm::dvec2 p = mid + v * (side * off);
        if (_put_light(lt, static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)), -1)) break;
      }
    }
  }
}

void LevelGen::_place_sprites() {
  if (th.sprites.empty()) return;
  {
    const std::optional<int> pathb = th.path;
    for (int z = 1; z <= D - 2; ++z)
      for (int x = 1; x <= W - 2; ++x) {
        const int i = idx(x, z);
        // Only TAKEN cells are passed over; reserved ones may carry plants, which block nothing.
        if (occupied[i] == TAKEN) continue;
        if (walk[i] != 1) {
          // Off the floor, plants grow only on dry ground at a dist of 1 to 7. Ground more than
          // 0.1 below the height at src[i] is thinned out further by the next line.
          if (fluid_kind[i] != 0 || dist[i] < 1 || dist[i] > 7) continue;
          if (hmap[i] < hmap[src[i]] - 0.1f && rng.F() < 0.6) continue;
        } else if (lv.has_flag(x, z, LevelData::CF_CORRIDOR) && rng.F() < 0.85) {
          continue;
        }
        const float y = hmap[i];
        // ceil(y) - 1 is the block whose top forms the floor: 7 for a height of 8.0 and also for
        // 7.5. A path block there leaves only about one cell in five for plants.
        if (pathb && lv.get_b(x, static_cast<int>(std::ceil(y)) - 1, z) == *pathb && rng.F() < 0.8) continue;
        // The first entry to succeed wins, so a cell gets at most one sprite and the list order
        // matters. With two entries at 0.3, the second appears with a chance of 0.7 * 0.3 = 0.21.
        for (const SpriteChance& e : th.sprites) {
          if (!(rng.F() < e.chance)) continue;
          SpriteRec s;
          const double sx = x + rng.R(0.2, 0.8);
          const double sz = z + rng.R(0.2, 0.8);
          s.pos = glm::vec3(static_cast<float>(sx), y, static_cast<float>(sz));
          s.tile = e.tile;
          s.s = static_cast<float>(rng.R(0.75, 1.0));
          s.rot = static_cast<float>(PI * rng.F());
          s.glow = e.glow;
          s.gcol = e.glow_color;
          lv.sprites.push_back(std::move(s));
          break;
        }
      }
  }
  if (!th.lily) return;
  for (int z = 0; z < D; ++z)
    for (int x = 0; x < W; ++x) {
      if (fluid_kind[idx(x, z)] != 1) continue;
      if (!(rng.F() < 0.18)) continue;
      SpriteRec s;
      // Raised 0.02 above the fluid so that the flat pad does not share a plane with the surface.
      s.pos = glm::vec3(static_cast<float>(x) + 0.5f, lv.fluid_y[lv.ci(x, z)] + 0.02f, static_cast<float>(z) + 0.5f);
      s.tile = "lily_pad";
      s.s = static_cast<float>(rng.R(0.6, 0.9));
      s.rot = static_cast<float>(2 * PI * rng.F());
      s.flat = true;
      lv.sprites.push_back(std::move(s));
    }
}

}  // namespace world
