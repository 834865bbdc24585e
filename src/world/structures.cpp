// The fifteen structure kinds, each stamped in a fixed order of writes (a later write wins).
#include "world/structures.h"

#include <cstdlib>

#include "engine/rng.h"
#include "world/blocks.h"

namespace world {

namespace {
using B = Blocks;
using engine::Color;

// Returns a reference, so the result lives no longer than th unless it is the static fallback. The
// list is never empty, which lets callers use front(), back(), [0] and a modulo by its size
// without a check.
const std::vector<int>& ruin_or_brick(const Theme& th) {
  static const std::vector<int> brick{B::STONE_BRICK};
  return th.ruin.empty() ? brick : th.ruin;
}
}  // namespace

// Call this before each build: it sets the origin and drops the gathered lights and models, so the
// caller must take those first. build() clears nothing itself. r == 1 swaps the axes; any other
// value leaves them as they are.
void Structures::begin(int x, int y, int z, int r) {
  ox = x;
  oy = y;
  oz = z;
  rot = r;
  lights.clear();
  models.clear();
}

// With origin (10, 5, 20) and rot 1, local (3, 0, -1) lands at x 10 - 1 = 9, y 5, z 20 + 3 = 23.
// The swap mirrors the shape rather than turning it.
void Structures::b(int lx, int ly, int lz, int block) {
  glm::ivec2 w = wpos(lx, lz);
  lv.set_b(w.x, oy + ly, w.y, block);  // outside the grid: skipped
}

// Both ends are inclusive, so -1 to 1 is three blocks; a reversed range writes nothing.
void Structures::box(int x0, int y0, int z0, int x1, int y1, int z1, int block) {
  for (int y = y0; y <= y1; ++y)
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) b(x, y, z, block);
}

void Structures::light_at(int lx, double ly, int lz, Color color, float energy, float range, std::string_view kind) {
  glm::ivec2 w = wpos(lx, lz);
  LightRec l;
  // The half block centres the light in its column, while ly is used as given. The result is in
  // world space, unlike the models, which stay local.
  l.pos = glm::vec3(static_cast<float>(w.x + 0.5), static_cast<float>(oy + ly), static_cast<float>(w.y + 0.5));
  l.color = color;
  l.energy = energy;
  l.range = range;
  l.kind = std::string(kind);
  lights.push_back(std::move(l));
}

Footprint Structures::footprint(std::string_view type) {
  const std::vector<glm::ivec2> corners{{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
  const std::vector<glm::ivec2> posts{{-2, 0}, {2, 0}};
  if (type == "house") return {2, 2, true, {}};
  if (type == "witch_hut" || type == "pillars") return {2, 2, false, corners};
  if (type == "mine_frame" || type == "arch") return {2, 0, false, posts};
  if (type == "obelisk") return {0, 0, true, {}};
  // Not all, and no cells listed: a farm takes its 5 by 5 area but closes none of it.
  if (type == "farm") return {2, 2, false, {}};
  return {1, 1, true, {}};  // well, windmill, crystal, statue, tent_camp and any other kind
}

std::vector<glm::ivec2> Structures::area_cells(std::string_view type) {
  Footprint f = footprint(type);
  std::vector<glm::ivec2> out;
  for (int z = -f.d; z <= f.d; ++z)
    for (int x = -f.w; x <= f.w; ++x) out.push_back({x, z});
  return out;
}

// An arch covers five cells but closes only its two posts. The cells are local, so with the axes
// swapped they must go through the same mapping as the blocks.
std::vector<glm::ivec2> Structures::blocking_cells(std::string_view type) {
  Footprint f = footprint(type);
  return f.all ? area_cells(type) : f.cells;
}

// Only the obelisk, pillars and tower draw from rng. A draw added to or removed from a kind shifts
// what the shared generator gives everything after it.
void Structures::build(std::string_view type, const Theme& th) {
  if (type == "house") _house(th);
  else if (type == "well") _well();
  else if (type == "windmill") _windmill();
  else if (type == "witch_hut") _witch_hut();
  else if (type == "mine_frame") _mine_frame();
  else if (type == "obelisk") _obelisk();
  else if (type == "pillars") _pillars(th);
  else if (type == "crystal") _crystal();
  else if (type == "statue") _statue(th);
  else if (type == "tent_camp") _tent_camp();
  else if (type == "farm") _farm();
  else if (type == "arch") _arch(th);
  else if (type == "tower") _tower(th);
  else if (type == "pyramid") _pyramid();
  else if (type == "ship") _ship();
}

void Structures::_house(const Theme& th) {
  // "oak" and an empty style have no branch below and keep these blocks; "spruce" replaces only
  // the wall and corner.
  int wall = B::OAK_PLANKS, corner = B::OAK_LOG, roof = B::DARK_PLANKS, base = B::COBBLE;
  if (th.house_style == "spruce") {
    wall = B::SPRUCE_PLANKS;
    corner = B::DARK_LOG;
  } else if (th.house_style == "sand") {
    wall = B::SANDSTONE;
    corner = B::SANDSTONE_CUT;
    roof = B::TERRA_ORANGE;
    base = B::SANDSTONE_CUT;
  } else if (th.house_style == "dark") {
    wall = B::DARK_PLANKS;
    corner = B::DARK_LOG;
    roof = B::BLACKSTONE_BRICK;
    base = B::BLACKSTONE;
  }
  // Walls on the ring, with the door at (0, +2) and a window in the middle of each x wall.
  for (int y = 0; y <= 2; ++y)
    for (int z = -2; z <= 2; ++z)
      for (int x = -2; x <= 2; ++x) {
        if (std::abs(x) != 2 && std::abs(z) != 2) continue;
        if (x == 0 && z == 2 && y <= 1) continue;
        if (y == 1 && std::abs(x) == 2 && z == 0) continue;
        if (std::abs(x) == 2 && std::abs(z) == 2)
          b(x, y, z, corner);
        else
          b(x, y, z, y == 0 ? base : wall);
      }
  // Stepped gable roof, ridge along z, one block of overhang.
  for (int k = 0; k <= 3; ++k)
    for (int z = -3; z <= 3; ++z) {
      // k = 0 puts blocks at x = 3 and -3 on y 3; k = 3 reaches x = 0 on y 6, where both slopes
      // meet and the second write is skipped.
      b(3 - k, 3 + k, z, roof);
      if (k < 3) b(-(3 - k), 3 + k, z, roof);
    }
  // Gable ends: half widths 2, 1, 0 at y 3, 4, 5, each one short of the roof blocks at 3, 2, 1, so
  // the roof stays intact.
  for (int z : {-2, 2}) {
    for (int x = -2; x <= 2; ++x) b(x, 3, z, wall);
    for (int x = -1; x <= 1; ++x) b(x, 4, z, wall);
    b(0, 5, z, wall);
  }
  // Must follow the roof: the chimney replaces the roof block at (1, 5, -1) and stands one block
  // above it.
  for (int y = 3; y <= 6; ++y) b(1, y, -1, B::COBBLE);
  light_at(1, 1.6, 3, Color::hex("#ffb860"), 1.3f, 7.0f, "lantern");
  models.push_back({"lantern_post", {1, 3}, std::nullopt});
}

void Structures::_well() {
  for (int z = -1; z <= 1; ++z)
    for (int x = -1; x <= 1; ++x)
      if (x != 0 || z != 0) b(x, 0, z, B::COBBLE);
  b(0, -1, 0, B::TIDESTONE);
  for (int z : {-1, 1})
    for (int x : {-1, 1}) {
      b(x, 1, z, B::OAK_LOG);
      b(x, 2, z, B::OAK_LOG);
    }
  box(-1, 3, -1, 1, 3, 1, B::SLAB_OAK);
  b(0, 4, 0, B::SLAB_OAK);
}

void Structures::_windmill() {
  box(-1, 0, -1, 1, 1, 1, B::COBBLE);
  box(-1, 2, -1, 1, 7, 1, B::SPRUCE_PLANKS);
  // Carved after the boxes, which would fill the doorway again. Only the outer layer opens; the
  // core behind it stays solid.
  b(0, 0, 1, B::AIR);
  b(0, 1, 1, B::AIR);
  box(-1, 8, -1, 1, 8, 1, B::DARK_PLANKS);
  b(0, 9, 0, B::DARK_PLANKS);
  // Sails in the plane z = -2, a pinwheel of four arms.
  b(0, 6, -2, B::OAK_LOG);
  // The lower arm is one block shorter: k = 4 reaches y 2, and k = 5 would give y 1, which the
  // test rejects.
  for (int k = 1; k <= 5; ++k) {
    b(0, 6 + k, -2, B::OAK_PLANKS);
    b(k, 6, -2, B::OAK_PLANKS);
    b(-k, 6, -2, B::OAK_PLANKS);
    if (6 - k >= 2) b(0, 6 - k, -2, B::OAK_PLANKS);
  }
  for (int k = 2; k <= 5; ++k) {
    b(1, 6 + k, -2, B::WOOL_WHITE);
    b(k, 5, -2, B::WOOL_WHITE);
    b(-k, 7, -2, B::WOOL_WHITE);
    if (6 - k >= 2) b(-1, 6 - k, -2, B::WOOL_WHITE);
  }
}

void Structures::_witch_hut() {
  // The hut stands on these four legs with open cells between them, which is why its footprint
  // closes only the corners.
  for (int z : {-2, 2})
    for (int x : {-2, 2})
      for (int y = 0; y <= 2; ++y) b(x, y, z, B::OAK_LOG);
  box(-2, 3, -2, 2, 3, 2, B::DARK_PLANKS);
  for (int y = 4; y <= 5; ++y)
    for (int z = -2; z <= 2; ++z)
      for (int x = -2; x <= 2; ++x) {
        if (std::abs(x) != 2 && std::abs(z) != 2) continue;
        if (x == 0 && z == 2) continue;
        if (y == 5 && std::abs(x) == 2 && z == 0) continue;
        b(x, y, z, B::DARK_PLANKS);
      }
  box(-3, 6, -3, 3, 6, 3, B::SLAB_DARK);
  box(-2, 7, -2, 2, 7, 2, B::DARK_LEAVES);
  box(-1, 8, -1, 1, 8, 1, B::DARK_LEAVES);
  b(1, 4, -1, B::CAULDRON);
  light_at(0, 4.5, 0, Color::hex("#80ff60"), 1.2f, 6.0f, "fungus");
}

void Structures::_mine_frame() {
  for (int x : {-2, 2})
    for (int y = 0; y <= 2; ++y) b(x, y, 0, B::OAK_LOG);
  box(-2, 3, 0, 2, 3, 0, B::OAK_PLANKS);
  light_at(0, 2.5, 0, Color::hex("#ffb060"), 1.2f, 7.0f, "lantern");
  models.push_back({"hanging_lantern", {0, 0}, std::nullopt});
}

void Structures::_obelisk() {
  const int h = rng.N(4, 6);
  // The shaft has h + 1 blocks: h = 4 fills y 0 to 4 and puts the gold at y 5.
  for (int y = 0; y <= h; ++y) b(0, y, 0, B::SANDSTONE_CUT);
  b(0, h + 1, 0, B::GOLD_BLOCK);
}

void Structures::_pillars(const Theme& th) {
  const std::vector<int>& ruin = ruin_or_brick(th);
  const uint32_t len = static_cast<uint32_t>(ruin.size());
  static constexpr int CORNERS[4][2] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}};
  for (const auto& c : CORNERS) {
    // Draw order is part of the level: a height for each corner, one block pick per course, then
    // one float. Reordering CORNERS changes what every later draw yields.
    const int n = rng.N(1, 4);
    for (int y = 0; y < n; ++y) b(c[0], y, c[1], ruin[rng.I() % len]);
  }
  // The float is drawn whether or not the lintel is placed. The lintel lies at y 4, so it rests on
  // a column of n = 4 (top block y 3) and leaves a gap over shorter ones.
  if (rng.F() < 0.6) box(-2, 4, -2, 2, 4, -2, ruin[0]);
}

void Structures::_crystal() {
  b(0, 0, 0, B::EMBERITE_BLOCK);
  b(0, 1, 0, B::EMBERITE_BLOCK);
  b(0, 2, 0, B::EMBERITE_BLOCK);
  b(1, 0, 0, B::EMBERITE_BLOCK);
  b(-1, 0, 1, B::EMBERITE_BLOCK);
  b(1, 1, -1, B::EMBERITE_BLOCK);
  b(0, 0, -1, B::EMBERITE_ORE);
  light_at(0, 1.5, 0, Color::hex("#ff3020"), 1.6f, 7.0f, "lava");
}

void Structures::_statue(const Theme& th) {
  const bool sand = th.house_style == "sand";
  const int mat = sand ? B::SANDSTONE_CUT : B::STONE_BRICK;
  const int eyes = sand ? B::GOLD_BLOCK : B::COAL_ORE;
  box(-1, 0, -1, 1, 0, 1, sand ? B::SANDSTONE : B::SMOOTH_STONE);
  box(-1, 1, -1, 1, 3, 1, mat);
  b(0, 2, 2, mat);
  // The eyes replace blocks of the body's front layer, so they must come after the box.
  b(-1, 3, 1, eyes);
  b(1, 3, 1, eyes);
  box(-1, 4, -1, 1, 4, 1, mat);
}

void Structures::_tent_camp() {
  for (int z = -1; z <= 1; ++z) {
    b(-1, 0, z, B::WOOL_WHITE);
    b(1, 0, z, B::WOOL_WHITE);
    b(0, 1, z, B::WOOL_RED);
  }
  b(0, 0, -1, B::WOOL_WHITE);
}

void Structures::_farm() {
  // Written at y -1, so the rows replace the ground itself. A negative odd x leaves remainder -1,
  // not 1, so the test against 0 treats both sides alike.
  for (int z = -2; z <= 2; ++z)
    for (int x = -2; x <= 2; ++x) b(x, -1, z, (x % 2 == 0) ? B::PATH : B::DIRT);
  b(-2, 0, -2, B::HAY);
}

void Structures::_arch(const Theme& th) {
  const std::vector<int>& ruin = ruin_or_brick(th);
  for (int x : {-2, 2})
    for (int y = 0; y <= 3; ++y) b(x, y, 0, ruin.front());
  box(-2, 4, 0, 2, 4, 0, ruin.back());
  b(-1, 3, 0, ruin.front());
  b(1, 3, 0, ruin.front());
}

void Structures::_tower(const Theme& th) {
  const bool oak = th.house_style == "oak";
  const int wall = oak ? B::STONE_BRICK : B::BLACKSTONE_BRICK;
  const int accent = oak ? B::WOOL_RED : B::WOOL_PURPLE;
  const int h = rng.N(7, 11);
  for (int y = 0; y < h; ++y) {
    // Every fourth course is mossy (y 3, 7), and only when the wall is STONE_BRICK, that is for
    // the "oak" style.
    const int blk = (wall == B::STONE_BRICK && y % 4 == 3) ? B::MOSSY_BRICK : wall;
    for (int z = -1; z <= 1; ++z)
      for (int x = -1; x <= 1; ++x)
        if (x != 0 || z != 0) b(x, y, z, blk);
  }
  box(-2, h, -2, 2, h, 2, wall);
  // Battlements: the rim cells with an even x + z, so the corners are filled and every other cell
  // between them is a gap.
  for (int z = -2; z <= 2; ++z)
    for (int x = -2; x <= 2; ++x)
      if ((std::abs(x) == 2 || std::abs(z) == 2) && (x + z) % 2 == 0) b(x, h + 1, z, wall);
  b(0, h - 4, 2, accent);
  b(0, h - 3, 2, accent);
  light_at(0, h + 1.5, 0, Color::hex("#ff9040"), 1.4f, 9.0f, "torch");
  // The torch stands on the platform, so it carries its own height; the lantern models leave it
  // absent and stand on the ground.
  models.push_back({"torch_post", {0, 0}, h + 1});
}

void Structures::_pyramid() {
  for (int k = 0; k <= 4; ++k) {
    const int s = 4 - k;
    const int blk = k % 2 == 0 ? B::SANDSTONE : B::SANDSTONE_CUT;
    // Only the rim of each layer is written, so the inside keeps whatever the level held. The half
    // width falls from 4 (9 by 9) to 0, a single block under the gold.
    for (int z = -s; z <= s; ++z)
      for (int x = -s; x <= s; ++x)
        if (std::abs(x) == s || std::abs(z) == s) b(x, k, z, blk);
  }
  b(0, 5, 0, B::GOLD_BLOCK);
}

void Structures::_ship() {
  box(-3, 0, -1, 3, 0, 1, B::SPRUCE_PLANKS);
  for (int z : {-2, 2}) box(-4, 1, z, 4, 1, z, B::DARK_PLANKS);
  box(-4, 1, -1, -4, 1, 1, B::DARK_PLANKS);
  b(5, 1, 0, B::DARK_PLANKS);
  box(-3, 1, -1, 4, 1, 1, B::OAK_PLANKS);
  box(-3, 2, -1, -2, 3, 1, B::DARK_PLANKS);
  for (int y = 2; y <= 8; ++y) b(1, y, 0, B::OAK_LOG);
  // Runs after the mast and replaces its blocks at y 4 to 7 with sail; the top row is three wide
  // instead of five.
  for (int y = 4; y <= 7; ++y)
    for (int z = -2; z <= 2; ++z)
      if (!(y == 7 && std::abs(z) == 2)) b(1, y, z, B::WOOL_WHITE);
  b(1, 9, 0, B::WOOL_RED);
}

}  // namespace world
