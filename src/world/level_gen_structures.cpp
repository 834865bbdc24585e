// LevelGen structure passes: structures in rooms, backdrop structures behind the play area and
// ships in the sea in front of it, and the commit of a stamper's lights and models.
#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "world/level_gen.h"
#include "world/structures.h"

namespace world {

// Places buildings in rooms, scenery behind the play area and ships on low ground in front, using
// one Structures stamper per pass. A spot is drawn or sorted, tested against walk, hmap and
// occupied, then built with begin and build; rooms and scenery follow with a commit of the
// stamper's lights and models. In rooms the closed columns are first tried out against _connected.
// The backdrop pass reads dist and src, so the distance field and terrain heights must be ready
// before it. Kinds without a height in the table count as 0.
int LevelGen::struct_height(std::string_view kind) {
  struct Row {
    std::string_view kind;
    int h;
  };
  static constexpr Row ROWS[] = {{"house", 7},   {"well", 4},      {"windmill", 12}, {"witch_hut", 9},
                                 {"mine_frame", 4}, {"obelisk", 6}, {"pillars", 4},   {"crystal", 3},
                                 {"statue", 5},  {"tent_camp", 2}, {"farm", 0},      {"arch", 5},
                                 {"tower", 12},  {"pyramid", 6},   {"ship", 9}};
  for (const Row& r : ROWS)
    if (r.kind == kind) return r.h;
  return 0;
}

// Spends one draw and walks down the list. With weights 3 and 1, a draw of 0.5 gives p = 2 and the
// first kind; 0.9 gives 3.6, leaves 0.6 after the first and picks the second. The list must not be
// empty, and the result refers into it, so callers copy the kind.
const std::string& LevelGen::_pick_weighted(const std::vector<WeightedKind>& list) {
  double total = 0.0;
  for (const auto& e : list) total += e.weight;
  double p = rng.F() * total;
  for (const auto& e : list) {
    p -= e.weight;
    if (p <= 0.0) return e.kind;
  }
  // Reached only if rounding leaves p just above zero after the last entry.
  return list.front().kind;
}

void LevelGen::_struct_commit(const Structures& st) {
  // A model standing on the ground closes its column, but never a corridor or doorway column:
  // such a model (the house's lantern post in front of its door) is left out, with its light.
  std::vector<glm::ivec2> skipped;
  // The skipped columns are gathered before anything is committed, because lights are matched to
  // models only by column.
  for (const PendingModel& m : st.models) {
    const glm::ivec2 c = st.wpos(m.lpos.x, m.lpos.y);
    // Models raised above the ground don't close a column, so they may hang over a corridor.
    if (m.ly.value_or(0) == 0 && in_grid(c.x, c.y) && region[idx(c.x, c.y)] == -1) skipped.push_back(c);
  }
  auto is_skipped = [&](glm::ivec2 c) { return std::find(skipped.begin(), skipped.end(), c) != skipped.end(); };
  for (const LightRec& l : st.lights)
    if (!is_skipped({LevelData::col(l.pos.x), LevelData::col(l.pos.z)})) lv.lights.push_back(l);
  for (const PendingModel& m : st.models) {
    const glm::ivec2 c = st.wpos(m.lpos.x, m.lpos.y);
    const int ly = m.ly.value_or(0);
    if (ly == 0 && is_skipped(c)) continue;
    ModelRec rec;
    rec.type = m.type;
    rec.pos = glm::vec3(static_cast<float>(c.x) + 0.5f, static_cast<float>(st.oy + ly), static_cast<float>(c.y) + 0.5f);
    lv.models.push_back(std::move(rec));
    if (ly == 0 && in_bounds(c.x, c.y)) _take(c.x, c.y);
  }
}

void LevelGen::_place_structures() {
  if (th.structures.empty()) return;
  Structures st(lv, rng);
  for (const Room& r : rooms) {
    if (r.id == 0 || r.kind == "final" || r.arena) continue;
    if (rng.F() > th.struct_chance) continue;
    std::string kind = _pick_weighted(th.structures);
    std::vector<glm::ivec2> area = Structures::area_cells(kind), blocking = Structures::blocking_cells(kind);
    // Decides how many structures the room may get: radii of 7.5 and 7 allow two, 7 and 7 only
    // one.
    int remaining = r.rx + r.rz > 14.0f ? 2 : 1;

    struct Candidate {
      int x, z;
      double score;
    };
    std::vector<Candidate> cands;
    const double cx = r.c.x, cz = r.c.y;
    for (int z = static_cast<int>(cz - r.rz); z <= static_cast<int>(cz + r.rz); ++z)
      for (int x = static_cast<int>(cx - r.rx); x <= static_cast<int>(cx + r.rx); ++x) {
        if (!in_bounds(x, z) || region[idx(x, z)] != r.id) continue;
        // Grows toward the side away from the camera, so structures tend to stand at the back of
        // the room. The random part, up to 2.5, varies the spot and costs one draw per candidate.
        const double away = -((x + 0.5 - cx) * CAM_DIR_X + (z + 0.5 - cz) * CAM_DIR_Z);
        cands.push_back({x, z, away + 2.5 * rng.F()});
      }
    // Highest score first; equal scores keep their scan order.
    std::stable_sort(cands.begin(), cands.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });

    int tried = 0;
    for (const Candidate& cd : cands) {
      // Counts only spots that passed the fit test, which bounds the number of floods run by
      // _connected.
      if (remaining == 0 || tried > 40) break;
      // Drawn before the fit test, so rejected spots use a draw too. Orientation 1 swaps the local
      // axes: local (2, 0) lands at (x, z + 2).
      const int ori = static_cast<int>(rng.I() % 2);
      auto world_of = [&](glm::ivec2 l) { return ori == 1 ? glm::ivec2(cd.x + l.y, cd.z + l.x) : glm::ivec2(cd.x + l.x, cd.z + l.y); };
      bool fits = true;
      float h0 = 0.0f;
      for (size_t k = 0; k < area.size() && fits; ++k) {
        const glm::ivec2 c = world_of(area[k]);
        if (!in_bounds(c.x, c.y)) {
          fits = false;
          break;
        }
        const int i = idx(c.x, c.y);
        const float h = hmap[i];
        if (k == 0) h0 = h;
        // The whole area must be free room floor at one whole height. Half-block floors are turned
        // down because the stamper takes an integer y.
        fits = walk[i] == 1 && occupied[i] == FREE && region[i] == r.id &&
               !lv.has_flag(c.x, c.y, LevelData::CF_CORRIDOR) && h == std::floor(h) && std::fabs(h - h0) <= 0.01f;
      }
      if (!fits) continue;
      ++tried;
      const int y = static_cast<int>(h0);
      // Tall kinds stay out of the camera side of the room, where they would stand in front of the
      // floor.
      if (cd.score < -1.0 && struct_height(kind) > 4) continue;
      std::vector<uint8_t> saved;
      // Closes the columns for a trial before anything is built, since voxels are not undone. The
      // blocking columns are indexed without a bounds test, so they must lie inside area, and each
      // may be listed only once or the restore below would leave it closed.
      for (glm::ivec2 l : blocking) {
        const int i = idx(world_of(l).x, world_of(l).y);
        saved.push_back(walk[i]);
        walk[i] = 0;
      }
      if (!_connected()) {
        for (size_t k = 0; k < blocking.size(); ++k) walk[idx(world_of(blocking[k]).x, world_of(blocking[k]).y)] = saved[k];
        continue;
      }
      st.begin(cd.x, y, cd.z, ori);
      st.build(kind, th);
      for (glm::ivec2 l : area) _reserve(world_of(l).x, world_of(l).y);
      static constexpr int SIDES[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      // The four neighbours of the area are reserved as well, so the next structure can't stand
      // wall to wall with this one.
      for (glm::ivec2 l : area)
        for (const auto& s : SIDES) {
          const glm::ivec2 c = world_of(l) + glm::ivec2(s[0], s[1]);
          if (in_bounds(c.x, c.y)) _reserve(c.x, c.y);
        }
      // Written after the reservations, so TAKEN is what remains on the closed columns.
      for (glm::ivec2 l : blocking) occupied[idx(world_of(l).x, world_of(l).y)] = TAKEN;
      _struct_commit(st);
      if (kind == "farm")
        for (glm::ivec2 l : area)
          if (l.x == -1 || l.x == 1) {
            const glm::ivec2 c = world_of(l);
            SpriteRec s;
            s.pos = glm::vec3(static_cast<float>(c.x) + 0.5f, static_cast<float>(y), static_cast<float>(c.y) + 0.5f);
            s.tile = "wheat";
            s.s = 0.9f;
            s.rot = 0.3f;
            lv.sprites.push_back(std::move(s));
          }
      --remaining;
      if (genlog) engine::log_f("gen", "room %d struct %s at %d,%d", r.id, kind.c_str(), cd.x, cd.z);
      // The next kind goes on from the current candidate; spots passed over for the old kind are
      // not tried again.
      kind = _pick_weighted(th.structures);  // drawn even when the room needs no more
      area = Structures::area_cells(kind);
      blocking = Structures::blocking_cells(kind);
    }
  }
}

void LevelGen::_place_backdrop() {
  // Returns before the ships as well, so a theme needs a backdrop list to get them.
  if (th.backdrop.empty()) return;
  const int want = th.backdrop_n;
  Structures st(lv, rng);
  std::vector<glm::ivec2> cands;
  for (int z = 4; z <= D - 5; ++z)
    for (int x = 4; x <= W - 5; ++x) {
      const int i = idx(x, z);
      // The dist test also drops columns the distance field did not reach, whose src must not be
      // passed to _facing.
      if (walk[i] == 1 || fluid_kind[i] != 0 || dist[i] < 3 || dist[i] > 9 || occupied[i] != FREE) continue;
      if (_facing(i) > -0.3) continue;
      cands.push_back({x, z});
    }
  rng.shuffle(cands);
  int placed = 0;
  for (const glm::ivec2 c : cands) {
    if (placed >= want) break;
    const std::string kind = _pick_weighted(th.backdrop);
    // Half-width of the flat square needed: 5 by 5 columns for the four narrow kinds, 9 by 9 for
    // the others.
    const int r = (kind == "tower" || kind == "house" || kind == "windmill" || kind == "witch_hut") ? 2 : 4;
    const float h0 = hmap[idx(c.x, c.y)];
    bool fits = true;
    for (int dz = -r; dz <= r && fits; ++dz)
      for (int dx = -r; dx <= r; ++dx) {
        const int x = c.x + dx, z = c.y + dz;
        if (!in_bounds(x, z)) {
          fits = false;
          break;
        }
        const int i = idx(x, z);
        if (walk[i] == 1 || fluid_kind[i] != 0 || occupied[i] != FREE || std::fabs(hmap[i] - h0) > 0.01f) {
          fits = false;
          break;
        }
      }
    if (!fits) continue;
    // Rejects a spot that would hide open floor behind it. A tower of 12 on height 10 is tested
    // with a top of 19.
    if (_occludes(c.x, c.y, h0 + struct_height(kind) - 3, r)) continue;
    const int ori = static_cast<int>(rng.I() % 2);
    st.begin(c.x, static_cast<int>(h0), c.y, ori);
    st.build(kind, th);
    _struct_commit(st);
    // Claims one column more than was tested, which leaves a gap before the next backdrop
    // structure.
    for (int dz = -r - 1; dz <= r + 1; ++dz)
      for (int dx = -r - 1; dx <= r + 1; ++dx)
        if (in_bounds(c.x + dx, c.y + dz)) occupied[idx(c.x + dx, c.y + dz)] = TAKEN;
    ++placed;
    if (genlog) engine::log_f("gen", "backdrop %s at (%d, %d)", kind.c_str(), c.x, c.y);
  }

  if (!th.ships) return;
  std::vector<glm::ivec2> sea;
  for (int z = 8; z <= D - 9; ++z)
    for (int x = 8; x <= W - 9; ++x) {
      const int i = idx(x, z);
      // Keeps low terrain on the camera side, at least four columns from play.
      if (walk[i] == 1 || dist[i] < 4 || hmap[i] > 3.0f || _facing(i) < 0.4) continue;
      sea.push_back({x, z});
    }
  rng.shuffle(sea);
  int ships = 0;
  for (const glm::ivec2 c : sea) {
    if (ships >= 2) break;
    bool fits = true;
    // A ship needs 13 by 7 free columns no higher than 4, the y it is built at. Having passed
    // this, the marking loop below needs no bounds test.
    for (int z = c.y - 3; z <= c.y + 3 && fits; ++z)
      for (int x = c.x - 6; x <= c.x + 6; ++x)
        if (!in_bounds(x, z) || hmap[idx(x, z)] > 4.0f || occupied[idx(x, z)] != FREE) {
          fits = false;
          break;
        }
    if (!fits) continue;
    st.begin(c.x, 4, c.y, 0);
    st.build("ship", th);
    for (int z = c.y - 3; z <= c.y + 3; ++z)
      for (int x = c.x - 6; x <= c.x + 6; ++x) occupied[idx(x, z)] = TAKEN;
    ++ships;
    if (genlog) engine::log_f("gen", "ship at (%d, %d)", c.x, c.y);
  }
}

}  // namespace world
