/*
 * Decides which props stand where in a level and closes the columns they occupy. An arena gets
 * none, a camp copies its own list, and other levels get goal props, secret walls, chests and
 * breakables, in that order. Each placement joins one shared list that later steps measure their
 * distances against, and may change the level's walkable columns that they test. One seeded random
 * stream feeds all the draws, so adding, dropping or reordering a draw shifts everything placed
 * after it.
 */
#include "world/prop_plan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/data/missions.h"
#include "engine/log.h"
#include "engine/rng.h"

namespace world {

namespace {

float flat_dist(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Ids start at 1, so the default except_id of 0 leaves no prop out of the test.
bool near_any(glm::vec3 p, const std::vector<PlannedProp>& placed, float gap, int except_id = 0) {
  for (const PlannedProp& o : placed)
    if (o.id != except_id && flat_dist(p, o.pos) < gap) return true;
  return false;
}

class Planner {
 public:
  Planner(LevelData& lv, CellBlocks& blocks, const PropPlanInput& in)
      : _lv(lv), _blocks(blocks), _in(in), _prng(uint64_t(in.seed ^ PROP_SEED_MIX)) {}

  // Moves the list out, so a Planner is good for one run.
  std::vector<PlannedProp> run() {
    if (_in.kind == "arena") return {};
    if (_in.kind == "camp") {
      _camp();
      return std::move(_out);
    }
    _mission();
    return std::move(_out);
  }

 private:
  LevelData& _lv;
  CellBlocks& _blocks;
  const PropPlanInput& _in;
  engine::Rng _prng;
  std::vector<PlannedProp> _out;
  int _next = 1;

  // The reference points into _out and lasts only until the next add, which may reallocate the
  // vector. Blocking runs on the stored element, not on the local copy, so that held and passable
  // end up in the list.
  PlannedProp& add(const std::string& type, glm::vec3 p, const std::string& sub = "") {
    PlannedProp pr;
    pr.id = _next++;
    pr.type = type;
    pr.sub = sub;
    pr.pos = p;
    _out.push_back(std::move(pr));
    PlannedProp& back = _out.back();
    if (prop_blocks_cell(type)) prop_block(_lv, _blocks, back, true);
    return back;
  }

  void _camp() {
    for (const CampProp& c : _lv.props) {
      PlannedProp& pr = add(c.type, c.pos, !c.npc.empty() ? c.npc : c.chest);
      if (pr.type == "chest") pr.opened = !_in.gift_ready;
    }
  }

  void _mission() {
    const std::string goal = _in.mission ? std::string(_in.mission->goal) : "explore";
    const int goal_n = _in.mission ? _in.mission->goal_n : 0;
    std::vector<const Room*> mids;
    for (const Room& r : _lv.rooms)
      if (r.kind == "normal") mids.push_back(&r);
    const int nm = int(mids.size());

    if (goal == "rescue" || goal == "brew") {
      // Spreads the goals evenly by taking the middle of each step. With 7 rooms and 3 goals the
      // step is 2.33 and the indices are 1, 3 and 5. With 2 rooms and 3 goals the step is 1 and
      // the clamp gives 0, 1 and 1, so rooms can repeat. With no normal room idx is -1 and the
      // loop stops.
      const double step = std::max(1.0, double(nm) / double(std::max(goal_n, 1)));
      for (int k = 0; k < goal_n; ++k) {
        const int idx = std::min(int(std::floor(k * step + step * 0.5)), nm - 1);
        if (idx < 0) break;
        add(goal == "rescue" ? "cage" : "brew", free_spot(_lv, *mids[idx], _prng, _out));
      }
    }

    for (const Room& r : _lv.rooms)
      if (r.kind == "secret" && !r.doorways.empty()) _secret_wall(r);

    for (const Room& r : _lv.rooms) {
      if (r.kind == "secret") {
        // The spot is drawn in its own statement because the order of evaluating call arguments is
        // unspecified; inside add() the spot and the type could swap their draws.
        const glm::vec3 s = free_spot(_lv, r, _prng, _out);
        add("chest", s, _prng.F() < 0.5 ? "obsidian" : "fancy");
      } else if (r.kind == "normal" && _prng.F() < 0.45) {
        add("chest", free_spot(_lv, r, _prng, _out), "wood");
      }
    }

    if (nm > 2) add("chest", free_spot(_lv, *mids[nm / 2], _prng, _out), "supply");

    const std::string kind = "barrel";  // no theme names its own breakable
    for (const Room& r : _lv.rooms)
      if (r.kind != "start") _breakables(r, kind);
  }

  void _secret_wall(const Room& r) {
    // A trial run: the doorways are held while the flood fill runs from the start room, then
    // released before the verdict. The wall is placed only if every room that isn't secret can
    // still be reached with them shut.
    for (glm::ivec2 c : r.doorways) _blocks.hold(_lv, c.x, c.y);
    const glm::ivec2 start = _lv.rooms.empty() ? glm::ivec2(0) : _lv.rooms[0].cell;
    const std::vector<uint8_t> reach = _lv.reach_from(start);
    for (glm::ivec2 c : r.doorways) _blocks.release(_lv, c.x, c.y);
    for (const Room& o : _lv.rooms) {
      if (o.kind == "secret") continue;
      const bool got = _lv.in_grid(o.cell.x, o.cell.y) && reach[size_t(_lv.ci(o.cell.x, o.cell.y))] != 0;
      if (!got) {
        if (_in.genlog) engine::log_f("gen", "secret wall skipped (would block path) room %d", r.id);
        return;
      }
    }
    const glm::ivec2 c0 = r.doorways.front();
    PlannedProp& pr = add("secret_wall", {c0.x + 0.5f, _lv.floor_at(c0.x, c0.y), c0.y + 0.5f});
    pr.cells = r.doorways;
    pr.room = r.id;
    // prop_blocks_cell() is false for a secret wall, so add() held nothing; the wall holds all its
    // doorways here and sets held itself.
    for (glm::ivec2 c : pr.cells) _blocks.hold(_lv, c.x, c.y);
    pr.held = true;
  }

  bool _cell_taken(int x, int z) const {
    for (const PlannedProp& o : _out)
      if (LevelData::col(o.pos.x) == x && LevelData::col(o.pos.z) == z) return true;
    return false;
  }

  void _breakables(const Room& r, const std::string& kind) {
    int want = _prng.N(2, 5);
    // The cap of 40 tries ends the loop in rooms with few fitting spots, which then get fewer
    // breakables than drawn.
    for (int t = 0; t < 40 && want > 0 && !r.spots.empty(); ++t) {
      const glm::vec3 s = r.spots[_prng.pick(uint32_t(r.spots.size()))];
      const int cx = LevelData::col(s.x), cz = LevelData::col(s.z);
      const bool by_wall = !_lv.walkable(cx + 1, cz) || !_lv.walkable(cx - 1, cz) || !_lv.walkable(cx, cz + 1) ||
                           !_lv.walkable(cx, cz - 1);
      if (!by_wall || _lv.has_flag(cx, cz, LevelData::CF_CORRIDOR)) continue;
      if (flat_dist(s, r.center) < BREAKABLE_CENTRE_GAP || near_any(s, _out, BREAKABLE_PROP_GAP)) continue;
      // Only the id is kept, since the second add below may invalidate the reference.
      const int first = add("breakable", s, kind).id;
      --want;
      // The pair's draw follows a placement only, so a room's failed tries spend one draw each.
      if (_prng.F() < 0.4 && want > 0) {
        static constexpr int SIDES[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (const auto& sd : SIDES) {
          const int nx = cx + sd[0], nz = cz + sd[1];
          const glm::vec3 q{nx + 0.5f, s.y, nz + 0.5f};
          if (!_lv.walkable(nx, nz) || std::fabs(_lv.floor_at(nx, nz) - s.y) > 0.1f) continue;
          if (_lv.has_flag(nx, nz, LevelData::CF_CORRIDOR)) continue;
          if (!_lv.in_grid(nx, nz) || _lv.room_of[size_t(_lv.ci(nx, nz))] != r.id) continue;
          // The first of the pair stands one column away, so it is left out of the gap test; other
          // props and the room's centre still count.
          if (flat_dist(q, r.center) < BREAKABLE_CENTRE_GAP || near_any(q, _out, BREAKABLE_PROP_GAP, first)) continue;
          if (_cell_taken(nx, nz)) continue;
          add("breakable", q, kind);
          --want;
          break;
        }
      }
    }
  }
};

void hash_bytes(uint64_t& h, const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  for (size_t i = 0; i < n; ++i) {
    h ^= b[i];
    h *= 1099511628211ull;
  }
}
void hash_int(uint64_t& h, int64_t v) { hash_bytes(h, &v, sizeof v); }
void hash_float(uint64_t& h, float f) {
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  hash_int(h, bits);
}
void hash_text(uint64_t& h, const std::string& s) {
  hash_int(h, int64_t(s.size()));
  hash_bytes(h, s.data(), s.size());
}

}  // namespace

bool prop_blocks_cell(const std::string& type) {
  return type == "chest" || type == "cage" || type == "brew" || type == "breakable";
}

// The held flag makes repeated calls harmless: a prop takes its column once and releases only what
// it took. Where closing the column could split the ways around it, the prop is marked passable
// and the column stays open.
void prop_block(LevelData& lv, CellBlocks& blocks, PlannedProp& pr, bool block) {
  const int x = LevelData::col(pr.pos.x), z = LevelData::col(pr.pos.z);
  if (!lv.in_grid(x, z)) return;
  if (block) {
    if (pr.held) return;
    if (!lv.safe_to_block(x, z)) {
      pr.passable = true;
      return;
    }
    blocks.hold(lv, x, z);
    pr.held = true;
    return;
  }
  if (pr.passable || !pr.held) return;
  blocks.release(lv, x, z);
  pr.held = false;
}

std::vector<PlannedProp> plan_props(LevelData& lv, CellBlocks& blocks, const PropPlanInput& in) {
  return Planner(lv, blocks, in).run();
}

// Looks for a spot clear of the room's centre and of placed props, with both neighbours along x
// walkable. After 30 failed tries it takes a random spot with none of these checks, so callers
// can't count on the gap. A room without spots gives its centre and spends no draw.
glm::vec3 free_spot(const LevelData& lv, const Room& r, engine::Rng& prng, const std::vector<PlannedProp>& placed) {
  if (r.spots.empty()) return r.center;
  const uint32_t n = uint32_t(r.spots.size());
  for (int t = 0; t < 30; ++t) {
    const glm::vec3 s = r.spots[prng.pick(n)];
    if (flat_dist(s, r.center) < SPOT_GAP || near_any(s, placed, SPOT_GAP)) continue;
    const int cx = LevelData::col(s.x), cz = LevelData::col(s.z);
    if (lv.walkable(cx + 1, cz) && lv.walkable(cx - 1, cz)) return s;
  }
  return r.spots[prng.pick(n)];
}

// The order of the list counts. The opened and held flags are left out, so changing only those
// keeps the hash the same.
uint64_t props_hash(const std::vector<PlannedProp>& props) {
  uint64_t h = 14695981039346656037ull;
  for (const PlannedProp& p : props) {
    hash_text(h, p.type);
    hash_text(h, p.sub);
    hash_int(h, p.id);
    hash_float(h, p.pos.x);
    hash_float(h, p.pos.y);
    hash_float(h, p.pos.z);
    hash_int(h, int64_t(p.cells.size()));
    for (glm::ivec2 c : p.cells) {
      hash_int(h, c.x);
      hash_int(h, c.y);
    }
    hash_int(h, p.room);
    hash_int(h, p.passable ? 1 : 0);
  }
  return h;
}

}  // namespace world
