// LevelGen's two fixed levels: the camp (the hub between missions) and the arena (a round duelling
// floor). Everything but the clearing's outline, the terrain, a few clutter blocks, the trees and
// the plants stands at fixed offsets from the level's centre.
#include <cmath>
#include <numbers>

#include "engine/dmath.h"
#include "world/blocks.h"
#include "world/level_gen.h"
#include "world/themes.h"

namespace world {

namespace {
using B = Blocks;

LightRec light(glm::vec3 p, const char* colour, float energy, float range, const char* kind) {
  LightRec l;
  l.pos = p;
  l.color = engine::Color::hex(colour);
  l.energy = energy;
  l.range = range;
  l.kind = kind;
  return l;
}

ModelRec model(std::string_view type, glm::vec3 p) {
  ModelRec m;
  m.type = std::string(type);
  m.pos = p;
  return m;
}

CampProp prop(std::string_view type, glm::vec3 p, std::string_view npc = "", std::string_view chest = "") {
  return CampProp{std::string(type), p, std::string(npc), std::string(chest)};
}
}  // namespace

// Closes a column through _take, which clears its walk flag and marks it TAKEN, so _place_sprites
// passes it over and rebuild_walk later receives it as closed. Adding a model or prop does not
// touch those grids, so a solid fixture needs its own call.
void LevelGen::_block_walk(int x, int z) {
  if (in_grid(x, z)) _take(x, z);
}

// Builds an A-shaped tent, five wide and four deep, with (x, y, z) at the middle of its back edge
// and the open end toward +z. Layer k moves both walls inward by k: with x = 27 they stand at 25
// and 29, then 26 and 28, and meet at 27. The full 5 by 4 footprint is closed to walking, hollow
// inside included.
void LevelGen::_tent(int x, int y, int z, int main, int trim) {
  for (int dz = 0; dz <= 3; ++dz) {
    const int b = dz == 3 ? trim : main;
    for (int k = 0; k <= 2; ++k) {
      lv.set_b(x - 2 + k, y + k, z + dz, b);
      lv.set_b(x + 2 - k, y + k, z + dz, b);
    }
    for (int dx = -2; dx <= 2; ++dx) _block_walk(x + dx, z + dz);
  }
  // Fills the back end solid with rows of five, three and one block.
  for (int k = 0; k <= 2; ++k)
    for (int xx = x - 2 + k; xx <= x + 2 - k; ++xx) lv.set_b(xx, y + k, z, main);
  lv.set_b(x, y, z + 1, B::WOOL_WHITE);
}

LevelData LevelGen::generate_camp(int seed) {
  const glm::ivec2 c{36, 36};
  _seed(seed, 3, 0.11);
  th = get_theme("camp");
  _alloc(76, 76);
  lv.theme = th;
  lv.tint = th.env.tint;
  last_attempt = 0;

  Room r0;
  r0.id = 0;
  r0.c = {36.0f, 36.0f};
  r0.rx = 15.5f;
  r0.rz = 13.5f;
  r0.h = 8;
  r0.kind = "camp";
  // Starting as a copy, the second room keeps h = 8 and the kind "camp". Its centre lies inside
  // the first room's ellipse, since (9 / 15.5)^2 + (10 / 13.5)^2 is about 0.89, so the two areas
  // overlap.
  Room r1 = r0;
  r1.id = 1;
  r1.c = {45.0f, 46.0f};
  r1.rx = 5.0f;
  r1.rz = 4.0f;
  rooms = {r0, r1};
  _carve_room(rooms[0]);
  _carve_room(rooms[1]);
  _compute_terrain_heights();
  _fill_voxels();

  // The path from the centre toward the trader.
  for (int k = 0; k < 40; ++k) {
    // Each step moves 0.3 cells in x and 0.225 in z, less than a cell, so the 3 by 3 brush leaves
    // no gaps. At k = 20 the brush centre is (30, 40), after truncating 40.5.
    const int px = static_cast<int>(c.x + k / 40.0 * -12.0), pz = static_cast<int>(c.y + k / 40.0 * 9.0);
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx)
        if (in_grid(px + dx, pz + dz) && walk[idx(px + dx, pz + dz)] == 1) lv.set_b(px + dx, 7, pz + dz, B::PATH);
  }

  _tent(c.x - 9, 8, c.y - 6, B::WOOL_RED, B::WOOL_WHITE);
  _tent(c.x - 2, 8, c.y - 10, B::WOOL_BLUE, B::WOOL_WHITE);
  _tent(c.x + 6, 8, c.y - 9, B::WOOL_YELLOW, B::WOOL_RED);

  // The forge.
  const glm::ivec2 b = c + glm::ivec2(9, -1);
  // Height 7 is the floor's top block and fixtures stand at 8, so the cobble replaces ground and
  // the forge floor stays level with the clearing.
  for (int dz = -2; dz <= 2; ++dz)
    for (int dx = -2; dx <= 2; ++dx) lv.set_b(b.x + dx, 7, b.y + dz, B::COBBLE);
  for (int px : {b.x - 2, b.x + 2}) {
    for (int y = 8; y <= 11; ++y) lv.set_b(px, y, b.y - 2, B::SPRUCE_PLANKS);
    _block_walk(px, b.y - 2);
  }
  // The roof lies on the posts, which end at 11, and overhangs them by one block in x. It closes
  // no column, so the floor beneath stays walkable.
  for (int z = b.y - 3; z <= b.y - 1; ++z)
    for (int x = b.x - 3; x <= b.x + 3; ++x) lv.set_b(x, 12, z, B::SLAB_DARK);
  lv.set_b(b.x + 1, 8, b.y - 1, B::FURNACE);
  lv.set_b(b.x + 1, 9, b.y - 1, B::FURNACE);
  _block_walk(b.x + 1, b.y - 1);
  lv.set_b(b.x - 1, 8, b.y - 1, B::CRAFTING);
  _block_walk(b.x - 1, b.y - 1);
  lv.set_b(b.x + 1, 8, b.y + 1, B::IRON_BLOCK);
  _block_walk(b.x + 1, b.y + 1);
  lv.models.push_back(model("anvil", {b.x + 0.5f, 8.0f, b.y + 1.5f}));
  _block_walk(b.x, b.y + 1);
  lv.lights.push_back(light({b.x + 1.5f, 9.0f, b.y - 0.5f}, "#ff9040", 1.6f, 7.0f, "forge"));
  lv.props.push_back(prop("npc", {b.x - 0.5f, 8.0f, b.y + 0.5f}, "blacksmith"));

  const glm::ivec2 t = c + glm::ivec2(-10, 5);
  _tent(t.x, 8, t.y, B::WOOL_PURPLE, B::WOOL_BLUE);
  lv.props.push_back(prop("npc", {t.x + 0.5f, 8.0f, t.y + 3.5f}, "trader"));
  lv.props.push_back(prop("npc", {t.x + 3.5f, 8.0f, t.y + 4.5f}, "llama"));

  lv.props.push_back(prop("map_table", {c.x + 0.5f, 8.0f, c.y + 1.5f}));
  _block_walk(c.x, c.y + 1);
  lv.props.push_back(prop("campfire", {c.x - 3.5f, 8.0f, c.y + 3.5f}));
  // Props use positions at cell centres while the grids use cells: c.x - 3.5 is 32.5, which falls
  // in cell 32, or c.x - 4. Changing one without the other would close the wrong column.
  _block_walk(c.x - 4, c.y + 3);
  lv.lights.push_back(light({c.x - 3.5f, 8.8f, c.y + 3.5f}, "#ff9a40", 2.0f, 10.0f, "campfire"));

  for (glm::ivec2 o : {glm::ivec2(-6, 3), glm::ivec2(-4, 6), glm::ivec2(-1, 3)}) {
    lv.set_b(c.x + o.x, 8, c.y + o.y, B::OAK_LOG);
    _block_walk(c.x + o.x, c.y + o.y);
  }
  lv.set_b(c.x + 4, 8, c.y + 6, B::HAY);
  lv.set_b(c.x + 4, 9, c.y + 6, B::TARGET);
  _block_walk(c.x + 4, c.y + 6);

  // Clutter: the camp's first draws. A block whose column is not floor is left out (its draw
  // still made), so no crate hangs over the cliff.
  static constexpr int CLUTTER[3] = {B::BARREL, B::HAY, B::CRATE};
  for (glm::ivec2 o : {glm::ivec2(-12, -2), glm::ivec2(-12, -1), glm::ivec2(12, 4), glm::ivec2(3, -12),
                       glm::ivec2(-6, -11)}) {
    // Drawing before the test keeps the number of draws fixed, so a skipped block does not shift
    // the random sequence for the trees and sprites that follow.
    const int blk = CLUTTER[rng.I() % 3];
    const glm::ivec2 p = c + o;
    if (!in_grid(p.x, p.y) || walk[idx(p.x, p.y)] != 1) continue;
    lv.set_b(p.x, 8, p.y, blk);
    _block_walk(p.x, p.y);
  }

  for (glm::ivec2 o : {glm::ivec2(-5, -3), glm::ivec2(4, -5), glm::ivec2(7, 3), glm::ivec2(-8, 2), glm::ivec2(1, 6),
                       glm::ivec2(9, 9), glm::ivec2(-13, 5)}) {
    const glm::ivec2 p = c + o;
    // Also skips a post whose column an earlier fixture has already taken, because _take sets walk
    // to 0.
    if (!in_grid(p.x, p.y) || walk[idx(p.x, p.y)] != 1) continue;
    lv.models.push_back(model("lantern_post", {p.x + 0.5f, 8.0f, p.y + 0.5f}));
    lv.lights.push_back(light({p.x + 0.5f, 9.3f, p.y + 0.05f}, "#ffb860", 1.4f, 9.0f, "lantern"));
    _block_walk(p.x, p.y);
  }

  lv.props.push_back(prop("npc", {c.x - 6.5f, 8.0f, c.y - 2.5f}, "villager"));
  lv.props.push_back(prop("npc", {c.x + 3.5f, 8.0f, c.y - 4.5f}, "villager2"));
  lv.props.push_back(prop("npc", {c.x - 1.5f, 8.0f, c.y + 4.5f}, "wolf_pet"));
  lv.props.push_back(prop("chest", {c.x - 7.5f, 8.0f, c.y - 3.5f}, "", "camp"));
  _block_walk(c.x - 8, c.y - 4);

  // Characters must stand on open floor: the trader's and the villager's places fall inside
  // tents. A character on a closed column walks toward the camp's centre until it stands on open
  // floor; that floor lies deep inside the clearing, so the place is the same for every seed.
  // Order and kinds of the props stay.
  for (CampProp& p : lv.props) {
    if (p.type != "npc") continue;
    const glm::dvec2 from(p.pos.x, p.pos.z), to(c.x + 0.5, c.y + 0.5);
    // The trader starts at (26.5, 44.5), in its tent, and heads for (36.5, 36.5). Its first open
    // column comes at k = 7, where the probe is near (29.2, 42.3), so it ends up at (29.5, 42.5).
    // This loop must run after the fixtures have closed their columns.
    const glm::dvec2 d = to - from;
    const double len = std::sqrt(d.x * d.x + d.y * d.y);
    for (int k = 0; k <= 60; ++k) {
      // Probes lie half a cell apart and stop at the centre once k * 0.5 reaches len. The len test
      // avoids a division by zero for a character already at the centre.
      const glm::dvec2 q = len > 0.0 ? from + d * std::min(1.0, k * 0.5 / len) : from;
      const int x = LevelData::col(q.x), z = LevelData::col(q.y);
      if (in_grid(x, z) && walk[idx(x, z)] == 1) {
        // At k = 0 the character already stands on open floor and keeps its exact position;
        // otherwise it snaps to the cell's centre at that floor's height. If no probe finds open
        // floor, the position stays as it was.
        if (k > 0) p.pos = glm::vec3(x + 0.5f, hmap[idx(x, z)], z + 0.5f);
        break;
      }
    }
  }

  // Trees and sprites come after the fixtures, so that the columns marked TAKEN above are known to
  // them. rebuild_walk then receives the final grids, before floor_at and build_nav are used.
  _place_trees();
  _place_sprites();
  lv.rebuild_walk(walk, hmap);
  // Room 0 reports a point four cells in +z from the true centre, clear of the map table's closed
  // column at (36, 37).
  rooms[0].center = {c.x + 0.5f, 8.0f, c.y + 4.5f};
  rooms[0].cell = {c.x, c.y + 4};
  rooms[1].cell = _room_cell(rooms[1]);
  rooms[1].center = glm::vec3(rooms[1].cell.x + 0.5f, lv.floor_at(rooms[1].cell.x, rooms[1].cell.y), rooms[1].cell.y + 0.5f);
  // This copies the rooms, so the cells and centres must be set before it; later changes to the
  // member would not reach the level.
  lv.rooms = rooms;
  lv.spawn = {c.x + 3.5f, 8.0f, c.y + 9.5f};
  lv.build_nav();
  // lv is a member, so a plain return would copy the whole level. The move leaves the member
  // moved-from, and its contents must not be relied on until it has been set up again.
  return std::move(lv);
}

// Takes the camp theme by value and overrides the ground, cliff, music and most light settings.
// Whatever is not assigned here keeps the camp's value, so a change to that theme can show up in
// the arena.
Theme LevelGen::arena_theme() {
  Theme t = get_theme("camp");
  t.ground = B::STONE_BRICK;
  t.cliff_top = B::STONE_BRICK;
  t.ground2 = B::SMOOTH_STONE;
  t.path = B::SMOOTH_STONE;
  t.sub = B::STONE;
  t.deep = B::STONE;
  t.cliff = {B::STONE_BRICK, B::MOSSY_BRICK, B::CRACKED_BRICK, B::STONE};
  t.music = "boss";
  t.env.fog = engine::Color::hex("#d8a878");
  t.env.fog_amt = 0.2;
  t.env.bg = engine::Color::hex("#2a1e30");
  t.env.ambient = engine::Color::hex("#c8b8d8");
  t.env.ambient_e = 0.6;
  t.env.sun = engine::Color::hex("#ffd0a0");
  t.env.sun_e = 1.3;
  t.env.sun_rot = {-55.0, -130.0, 0.0};
  t.env.abyss = engine::Color::hex("#1a1224");
  t.env.tint = engine::Color(1.0f, 0.98f, 0.95f);
  return t;
}

LevelData LevelGen::generate_arena(int seed) {
  const glm::dvec2 c{32.0, 32.0};
  _seed(seed, 5, 0.08);
  th = arena_theme();
  _alloc(64, 64);
  lv.theme = th;
  lv.tint = th.env.tint;
  last_attempt = 0;

  Room r;
  r.id = 0;
  r.c = {32.0f, 32.0f};
  r.rx = r.rz = 12.5f;
  r.h = 8;
  r.kind = "arena";
  rooms = {r};
  for (int z = 0; z < D; ++z)
    for (int x = 0; x < W; ++x) {
      const double dx = x + 0.5 - c.x, dz = z + 0.5 - c.y;
      // Measures from cell centres to the grid corner at (32, 32), which makes the disc symmetric.
      // Along the row z = 32, cell 44 is about 12.51 away and inside, cell 45 about 13.51 and
      // outside; the disc spans cells 19 to 44. The grids must be filled before the terrain and
      // voxel steps below.
      if (std::sqrt(dx * dx + dz * dz) < 12.6) {
        walk[idx(x, z)] = 1;
        hmap[idx(x, z)] = 8.0f;
        region[idx(x, z)] = 0;
      }
    }
  _compute_terrain_heights();
  _fill_voxels();

  // The floor pattern: an outer brick ring with eight gold marks, a gold centre, and two pads.
  constexpr double QUARTER = std::numbers::pi / 4.0;
  for (int z = 0; z < D; ++z)
    for (int x = 0; x < W; ++x) {
      if (walk[idx(x, z)] != 1) continue;
      const double px = x + 0.5 - c.x, pz = z + 0.5 - c.y;
      const double d = std::sqrt(px * px + pz * pz);
      int blk;
      if (d > 10.6) {
        blk = B::STONE_BRICK;
      } else if (d > 9.6) {
        // m is the angle in eighths of a turn, so its distance from the nearest whole number,
        // scaled back to radians, tells how far the cell is from a mark. Offset (10.5, 0.5) lies
        // about 0.048 rad off the axis and turns gold; (9.5, 1.5) lies about 0.16 off and stays
        // brick.
        const double m = engine::dmath::atan2(pz, px) / QUARTER;
        blk = std::fabs(m - std::round(m)) * QUARTER <= 0.09 ? B::GOLD_BLOCK : B::STONE_BRICK;
      } else if (d < 1.6) {
        blk = B::GOLD_BLOCK;
      } else if (d < 2.6) {
        blk = B::STONE_BRICK;
      } else {
        blk = B::SMOOTH_STONE;
      }
      // Overwrites the ring colour within 1.7 of a pad's centre, wool up to 1.2 and brick beyond,
      // and returns whether it painted. Pads win over the ring: the gold mark at offset (7.5,
      // -6.5) is 1.10 from the blue pad's centre and becomes wool.
      auto pad = [&](double ox, double oz, int wool) {
        const double ddx = px - ox, ddz = pz - oz;
        const double e = std::sqrt(ddx * ddx + ddz * ddz);
        if (e > 1.7) return false;
        blk = e <= 1.2 ? wool : static_cast<int>(B::STONE_BRICK);
        return true;
      };
      if (!pad(-6.4, 6.4, B::WOOL_RED)) pad(6.4, -6.4, B::WOOL_BLUE);
      lv.set_b(x, 7, z, blk);
    }

  for (glm::dvec2 o : {glm::dvec2(0, -6.5), glm::dvec2(0, 6.5), glm::dvec2(-6.5, 0), glm::dvec2(6.5, 0)}) {
    // Half offsets keep the pillars symmetric about the corner at 32: -6.5 gives cell 25 and 6.5
    // gives cell 38, whose centres are both 6.5 away.
    const int x = static_cast<int>(std::floor(c.x + o.x)), z = static_cast<int>(std::floor(c.y + o.y));
    lv.set_b(x, 8, z, B::STONE_BRICK);
    lv.set_b(x, 9, z, B::STONE_BRICK);
    lv.set_b(x, 10, z, B::CRACKED_BRICK);
    lv.set_b(x, 11, z, B::JACK);
    _block_walk(x, z);
  }
  static constexpr int CRATES[3] = {B::HAY, B::BARREL, B::CRATE};
  for (glm::dvec2 o : {glm::dvec2(-3, -9), glm::dvec2(3, 9), glm::dvec2(9, 3), glm::dvec2(-9, -3)}) {
    const int x = static_cast<int>(std::floor(c.x + o.x)), z = static_cast<int>(std::floor(c.y + o.y));
    // Here the test comes before the draw, so a skipped crate uses up no random number.
    if (!in_grid(x, z) || walk[idx(x, z)] != 1) continue;
    lv.set_b(x, 8, z, CRATES[rng.I() % 3]);
    _block_walk(x, z);
  }
  for (int k = 0; k < 12; ++k) {
    // Posts stand 30 degrees apart, turned by about 15 degrees so that none falls on an axis. Even
    // k gives a lantern, odd k a banner.
    const double a = 2 * std::numbers::pi * k / 12 + 0.26;
    const double wx = c.x + 11.6 * engine::dmath::cos(a), wz = c.y + 11.6 * engine::dmath::sin(a);
    const int x = static_cast<int>(std::floor(wx)), z = static_cast<int>(std::floor(wz));
    if (x < 1 || x > 62 || z < 1 || z > 62 || walk[idx(x, z)] != 1) continue;
    const glm::vec3 p(x + 0.5f, 8.0f, z + 0.5f);
    if (k % 2 == 0) {
      lv.models.push_back(model("lantern_post", p));
      lv.lights.push_back(light({p.x, 9.3f, p.z}, "#ffb860", 1.5f, 9.0f, "lantern"));
    } else {
      // Blue on the side of the blue pad's diagonal, red on the other; a banner on the diagonal
      // itself (x == z) is red. Decided on the cells, in integers: the float projection this
      // replaces is exactly 0 there and takes a sign from any fused multiply-add.
      const int side = (x - static_cast<int>(c.x)) - (z - static_cast<int>(c.y));
      ModelRec m = model(side > 0 ? "banner_blue" : "banner_red", p);
      // Since sin(rot) = cos(a) and cos(rot) = sin(a), a turn by this angle about y points +z
      // outward along the radius.
      m.rot = static_cast<float>(std::numbers::pi / 2 - a);
      lv.models.push_back(std::move(m));
    }
    _block_walk(x, z);
  }

  lv.rebuild_walk(walk, hmap);
  lv.room_of = region;
  rooms[0].cell = {32, 32};
  rooms[0].center = {32.5f, 8.0f, 32.5f};
  // Collects the centre of each walkable cell as a spot. It reads lv, so it must follow
  // rebuild_walk, and it must precede the copy into lv.rooms.
  for (int z = 0; z < D; ++z)
    for (int x = 0; x < W; ++x)
      if (lv.walkable(x, z)) rooms[0].spots.emplace_back(x + 0.5f, lv.floor_at(x, z), z + 0.5f);
  lv.rooms = rooms;
  // The order matters: the red pad comes first and also becomes lv.spawn, the blue pad second,
  // then the two corners without pads. nearest_walkable turns each target into a place on open
  // floor.
  for (glm::vec3 o : {glm::vec3(-6.4f, 0, 6.4f), glm::vec3(6.4f, 0, -6.4f), glm::vec3(-6.4f, 0, -6.4f),
                      glm::vec3(6.4f, 0, 6.4f)})
    lv.arena_spawns.push_back(lv.nearest_walkable(glm::vec3(32.0f, 8.0f, 32.0f) + o));
  lv.spawn = lv.arena_spawns.front();
  lv.build_nav();
  return std::move(lv);
}

}  // namespace world
