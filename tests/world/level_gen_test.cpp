// The mission generator: properties of whole levels over many seeds for every mission and many
// floors, determinism, the layout rules, and the fallbacks when attempts fail.
#include "world/level_gen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/data/missions.h"
#include "engine/log.h"
#include "world/level_hash.h"

using world::LevelData;
using world::LevelGen;
using world::MissionShape;
using world::Room;

namespace {

struct Checked {
  int levels = 0;
  int retried = 0;  // levels that needed more than the first attempt
};

// Every property a finished mission level must have.
void check_level(const core::data::Mission& m, int seed, Checked& tally) {
  SCOPED_TRACE(std::string(m.id.view()) + " seed " + std::to_string(seed));
  LevelGen gen;
  LevelData lv = gen.generate(m, seed);
  ++tally.levels;
  ASSERT_GE(gen.last_attempt, 0);
  EXPECT_LT(gen.last_attempt, LevelGen::ATTEMPTS) << "fell back to a flat or simple layout";
  if (gen.last_attempt > 0) ++tally.retried;

  const int size = m.rooms <= 6 ? 138 : 162;
  EXPECT_EQ(lv.w, size);
  EXPECT_EQ(lv.d, size);
  EXPECT_EQ(lv.h, 34);
  EXPECT_EQ(lv.theme.id, m.theme);

  // Rooms: kinds, radii, heights, battle rooms, branches.
  const int n = m.rooms;
  ASSERT_GE(static_cast<int>(lv.rooms.size()), n);
  EXPECT_LE(static_cast<int>(lv.rooms.size()), n + m.branches);
  const int ba = static_cast<int>(0.4 * n), bb = static_cast<int>(0.7 * n);
  for (const Room& r : lv.rooms) {
    EXPECT_GE(r.h, 6);
    EXPECT_LE(r.h, 12);
    if (r.id < n) {
      const std::string want = r.id == 0 ? "start" : (r.id == n - 1 ? "final" : "normal");
      EXPECT_EQ(r.kind, want);
      EXPECT_EQ(r.arena, r.id == ba || r.id == bb) << r.id;
      if (r.id > 0) {
        EXPECT_LE(std::abs(r.h - lv.rooms[r.id - 1].h), 1);
      }
      if (r.id == 0) {
        EXPECT_EQ(r.rx, 5.5f);
        EXPECT_EQ(r.rz, 5.5f);
      } else if (r.arena) {
        EXPECT_TRUE(r.rx >= 9.2f && r.rx <= 9.8f && r.rz >= 9.2f && r.rz <= 9.8f);
      } else if (r.kind == "final") {
        EXPECT_TRUE(r.rx >= 10.2f && r.rx <= 10.8f && r.rz >= 10.2f && r.rz <= 10.8f);
      } else {
        EXPECT_TRUE(r.rx >= 7.0f && r.rx <= 8.8f && r.rz >= 7.0f && r.rz <= 8.8f);
      }
    } else {
      EXPECT_EQ(r.kind, "secret");
      EXPECT_EQ(r.rx, 4.5f);
      EXPECT_EQ(r.rz, 4.5f);
      ASSERT_EQ(r.links.size(), 1u);
      const Room& parent = lv.rooms[r.links[0]];
      EXPECT_GT(parent.id, 0);
      EXPECT_LT(parent.id, n - 1);
      EXPECT_LE(std::abs(parent.h - r.h), 1);
    }
    // Each room's cell is one of its own walkable columns and its spots are all of them.
    EXPECT_TRUE(lv.walkable(r.cell.x, r.cell.y));
    EXPECT_EQ(lv.room_of[lv.ci(r.cell.x, r.cell.y)], r.id);
    EXPECT_EQ(r.center, glm::vec3(r.cell.x + 0.5f, lv.floor_at(r.cell.x, r.cell.y), r.cell.y + 0.5f));
    int columns = 0;
    for (int i = 0; i < lv.w * lv.d; ++i) columns += lv.room_of[i] == r.id && (lv.cflags[i] & LevelData::CF_WALK);
    EXPECT_EQ(static_cast<int>(r.spots.size()), columns) << "room " << r.id;
  }

  // The spawn stands on the start room's centre, and everything walkable is reachable from it.
  EXPECT_EQ(lv.spawn, lv.rooms[0].center);
  const glm::ivec2 sc = lv.rooms[0].cell;
  ASSERT_TRUE(lv.walkable(sc.x, sc.y));
  const auto reach = lv.reach_from(sc);
  int walkable = 0;
  for (int z = 0; z < lv.d; ++z)
    for (int x = 0; x < lv.w; ++x) {
      const int i = lv.ci(x, z);
      const bool w = lv.walkable(x, z);
      walkable += w;
      ASSERT_EQ(reach[i] == 1, w) << "column " << x << "," << z;
      const bool nospawn = std::abs(x - sc.x) <= 3 && std::abs(z - sc.y) <= 3;
      ASSERT_EQ(lv.has_flag(x, z, LevelData::CF_NOSPAWN), nospawn);
      ASSERT_EQ(lv.astar.has_point(i), w);
    }
  EXPECT_GT(walkable, 400);

  // Terrain never rises above 28, and none toward the camera rises over a floor's capping line.
  for (int z = 0; z < lv.d; ++z)
    for (int x = 0; x < lv.w; ++x) {
      const int i = gen.idx(x, z);
      ASSERT_LE(gen.hmap[i], 28.0f);
      if (gen.walk[i] != 1) continue;
      for (int k = 0; 0.7 + 0.5 * k < 14.0; ++k) {
        const double t = 0.7 + 0.5 * k;
        const int cx = static_cast<int>(std::floor(x + 0.5 + 0.7071 * t));
        const int cz = static_cast<int>(std::floor(z + 0.5 + 0.7071 * t));
        if (cx >= lv.w || cz >= lv.d) break;
        const int ci = gen.idx(cx, cz);
        if (gen.walk[ci] == 1 || gen.fluid_kind[ci] != 0) continue;
        ASSERT_LE(gen.hmap[ci], std::round(gen.hmap[i] + 0.95 * t + 0.6)) << x << "," << z << " t " << t;
      }
    }
}

}  // namespace

class MissionLevels : public ::testing::TestWithParam<int> {};

TEST_P(MissionLevels, EverySeedGivesACompleteConnectedLevel) {
  const core::data::Mission& m = core::data::MISSIONS[GetParam()];
  Checked tally;
  for (int s = 0; s < 8; ++s) check_level(m, 1000 + s * 104729, tally);
  EXPECT_LE(tally.retried, 3) << "too many levels needed a retry";
}
INSTANTIATE_TEST_SUITE_P(AllMissions, MissionLevels, ::testing::Range(0, static_cast<int>(core::data::MISSION_COUNT)));

class FloorLevels : public ::testing::TestWithParam<int> {};

TEST_P(FloorLevels, FloorsGiveCompleteConnectedLevels) {
  Checked tally;
  for (int f = GetParam(); f < GetParam() + 10; ++f)
    for (int s : {3, 777777}) check_level(core::data::deep_floor_mission(f), s + f, tally);
  EXPECT_LE(tally.retried, 3);
}
INSTANTIATE_TEST_SUITE_P(Floors1To30, FloorLevels, ::testing::Values(1, 11, 21));

TEST(LevelGen, SameSeedSameLevel) {
  const auto m = core::data::mission("sunkenhush");
  LevelGen a, b;
  LevelData la = a.generate(m, 4242), lb = b.generate(m, 4242);
  EXPECT_EQ(la.vox, lb.vox);
  EXPECT_EQ(la.floor_h, lb.floor_h);
  EXPECT_EQ(la.cflags, lb.cflags);
  EXPECT_EQ(la.fluid_y, lb.fluid_y);
  EXPECT_EQ(la.rooms, lb.rooms);
  EXPECT_EQ(la.lights, lb.lights);
  EXPECT_EQ(world::level_hash(la), world::level_hash(lb));
  LevelData lc = LevelGen().generate(m, 4243);
  EXPECT_NE(world::level_hash(la), world::level_hash(lc));
}

TEST(LevelGen, RecordWithoutKeysAndGridSizes) {
  LevelGen gen;
  LevelData lv = gen.generate(MissionShape{}, 99);
  EXPECT_EQ(lv.theme.id, "brinemere");
  EXPECT_EQ(lv.w, 162);
  int path = 0, secret = 0;
  for (const Room& r : lv.rooms) (r.kind == "secret" ? secret : path)++;
  EXPECT_EQ(path, 7);
  EXPECT_LE(secret, 2);
  MissionShape six;
  six.rooms = 6;
  EXPECT_EQ(LevelGen().generate(six, 99).w, 138);
  MissionShape unknown;
  unknown.theme = "no_such_theme";
  EXPECT_EQ(LevelGen().generate(unknown, 5).theme.id, "brinemere");
}

TEST(LevelGen, TinyRoomCountsMakeNoBranches) {
  for (int rooms : {-3, 0, 1, 2}) {
    MissionShape m;
    m.rooms = rooms;
    m.branches = 5;
    LevelGen gen;
    LevelData lv = gen.generate(m, 31);
    ASSERT_EQ(lv.rooms.size(), 2u) << rooms;
    EXPECT_EQ(lv.rooms[0].kind, "start");
    EXPECT_EQ(lv.rooms[1].kind, "final");
    EXPECT_TRUE(lv.walkable(lv.rooms[0].cell.x, lv.rooms[0].cell.y));
  }
}

namespace {
void collect(std::string_view line, void* user) { static_cast<std::vector<std::string>*>(user)->emplace_back(line); }
}  // namespace

// With no macro walk allowed every attempt fails, the flat one too, and the simple two-room
// level is built.
TEST(LevelGen, EveryAttemptFailingStillGivesAPlayableLevel) {
  std::vector<std::string> lines;
  engine::set_log_sink(collect, &lines);
  MissionShape m;
  m.theme = "nightspire";
  LevelGen gen;
  gen.walk_tries = 0;
  LevelData lv = gen.generate(m, 2024);
  engine::set_log_sink(nullptr, nullptr);
  EXPECT_EQ(gen.last_attempt, LevelGen::ATTEMPTS + 1);
  ASSERT_EQ(lv.rooms.size(), 2u);
  EXPECT_EQ(lv.theme.id, "nightspire");
  const glm::ivec2 c = lv.rooms[0].cell;
  ASSERT_TRUE(lv.walkable(c.x, c.y));
  EXPECT_EQ(lv.spawn, lv.rooms[0].center);
  const auto reach = lv.reach_from(c);
  const glm::ivec2 f = lv.rooms[1].cell;
  EXPECT_TRUE(reach[lv.ci(f.x, f.y)]);
  EXPECT_FALSE(lv.find_path(lv.spawn, lv.rooms[1].center).empty());
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("[gen]"), std::string::npos);
  EXPECT_NE(lines.back().find("simple"), std::string::npos);
}

TEST(LevelGen, MacroWalkIsSelfAvoidingAndAdjacent) {
  LevelGen gen;
  gen.rng.seed(77);
  for (int t = 0; t < 50; ++t) {
    auto cells = gen._macro_walk(5, 5, 7);
    ASSERT_EQ(cells.size(), 7u);
    for (size_t i = 0; i < cells.size(); ++i) {
      EXPECT_TRUE(cells[i].x >= 0 && cells[i].x < 5 && cells[i].y >= 0 && cells[i].y < 5);
      for (size_t j = 0; j < i; ++j) EXPECT_NE(cells[i], cells[j]);
      if (i) {
        EXPECT_EQ(std::abs(cells[i].x - cells[i - 1].x) + std::abs(cells[i].y - cells[i - 1].y), 1);
      }
    }
  }
  EXPECT_TRUE(gen._macro_walk(2, 2, 5).empty());
}

// A corridor from height 8 to 10 climbs in four half-block steps, all in its middle 40 %.
TEST(LevelGen, CorridorStepsSpreadOverItsMiddle) {
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    LevelGen gen;
    gen._seed(static_cast<int>(seed), 101);
    gen._alloc(80, 40);
    gen.rooms.push_back(gen._make_room({0, 0}, "normal", 8, 0));
    gen.rooms.push_back(gen._make_room({0, 0}, "normal", 10, 1));
    gen.rooms[0].c = {10.0f, 20.0f};
    gen.rooms[1].c = {70.0f, 20.0f};
    gen._link(0, 1);
    gen._carve_corridor(0, 1);
    std::vector<float> seen;
    for (int x = 0; x < 80; ++x) {
      // The corridor's height along its length, read on its centre-line columns.
      for (int z = 0; z < 40; ++z) {
        if (!gen.lv.has_flag(x, z, LevelData::CF_CORRIDOR)) continue;
        const float h = gen.hmap[gen.idx(x, z)];
        const double t = (x + 0.5 - 10.0) / 60.0;
        if (t < 0.25) {
          EXPECT_EQ(h, 8.0f) << x;
        }
        if (t > 0.75) {
          EXPECT_EQ(h, 10.0f) << x;
        }
        if (seen.empty() || seen.back() != h) seen.push_back(h);
        break;
      }
    }
    EXPECT_EQ(seen, (std::vector<float>{8.0f, 8.5f, 9.0f, 9.5f, 10.0f})) << seed;
  }
}

// Pools: each has at least 4 columns, lies inside one room that is neither the start nor the final
// room, and a lava pool brings exactly one light. Nightspire has lava and no lava-lit structures.
TEST(LevelGen, PoolsAreLargeEnoughAndLavaPoolsAreLit) {
  int pools = 0;
  for (int seed : {3, 17, 29, 41, 53}) {
    LevelGen gen;
    LevelData lv = gen.generate(core::data::mission("nightspire"), seed);
    std::vector<int> comp(lv.w * lv.d, -1);
    int n = 0;
    for (int start = 0; start < lv.w * lv.d; ++start) {
      if (!(lv.cflags[start] & LevelData::CF_LAVA) || comp[start] >= 0) continue;
      std::vector<int> stack{start}, cells;
      comp[start] = n;
      while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        cells.push_back(c);
        const int x = c % lv.w, z = c / lv.w;
        for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          if (!lv.in_grid(x + dx, z + dz)) continue;
          const int ni = lv.ci(x + dx, z + dz);
          if ((lv.cflags[ni] & LevelData::CF_LAVA) && comp[ni] < 0) {
            comp[ni] = n;
            stack.push_back(ni);
          }
        }
      }
      EXPECT_GE(cells.size(), 4u);
      const int room = lv.room_of[cells[0]];
      ASSERT_GT(room, 0);
      EXPECT_NE(lv.rooms[room].kind, "final");
      for (int c : cells) {
        EXPECT_EQ(lv.room_of[c], room);
        EXPECT_FLOAT_EQ(lv.fluid_y[c], lv.rooms[room].h - 0.3f);
        EXPECT_FALSE(lv.cflags[c] & LevelData::CF_WALK);
      }
      ++n;
    }
    int lava_lights = 0;
    for (const auto& l : lv.lights) lava_lights += l.kind == "lava";
    // Two pools can touch and read as one here, so the lights are at least the pools found.
    EXPECT_GE(lava_lights, n);
    EXPECT_LE(lava_lights, static_cast<int>(lv.rooms.size()) - 2);
    pools += n;
  }
  EXPECT_GT(pools, 0);
}
