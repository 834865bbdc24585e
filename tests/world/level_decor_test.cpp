// Decoration of mission levels: properties over many seeds and every theme (battle cores, reach,
// sprites, lily pads, ships, trees, the "[gen]" lines), and the commit of structure models.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "core/data/missions.h"
#include "engine/log.h"
#include "engine/rng.h"
#include "world/blocks.h"
#include "world/level_gen.h"
#include "world/structures.h"
#include "world/themes.h"

using world::Blocks;
using world::LevelData;
using world::LevelGen;
using world::Room;

namespace {

void collect(std::string_view line, void* user) { static_cast<std::vector<std::string>*>(user)->emplace_back(line); }

bool in_core(const Room& r, int x, int z) {
  if (!(r.kind == "final" || r.arena)) return false;
  const double ex = (x + 0.5 - r.c.x) / r.rx, ez = (z + 0.5 - r.c.y) / r.rz;
  return ex * ex + ez * ez < 0.5625;
}

void check_decoration(const core::data::Mission& m, int seed) {
  SCOPED_TRACE(std::string(m.id.view()) + " seed " + std::to_string(seed));
  std::vector<std::string> lines;
  engine::set_log_sink(collect, &lines);
  LevelGen gen;
  gen.genlog = true;
  LevelData lv = gen.generate(m, seed);
  engine::set_log_sink(nullptr, nullptr);

  // Battle cores: open floor with air above it, no models, none of the four fixture lights.
  for (const Room& r : lv.rooms) {
    if (!(r.kind == "final" || r.arena)) continue;
    for (int z = 0; z < lv.d; ++z)
      for (int x = 0; x < lv.w; ++x) {
        if (!in_core(r, x, z) || gen.region[gen.idx(x, z)] != r.id || gen.fluid_kind[gen.idx(x, z)]) continue;
        ASSERT_TRUE(lv.walkable(x, z)) << "core column " << x << "," << z << " of room " << r.id;
        const int y0 = static_cast<int>(std::ceil(lv.floor_at(x, z)));
        for (int y = y0; y < std::min(y0 + 14, lv.h); ++y) ASSERT_EQ(lv.get_b(x, y, z), Blocks::AIR);
      }
    for (const auto& md : lv.models) EXPECT_FALSE(in_core(r, LevelData::col(md.pos.x), LevelData::col(md.pos.z))) << md.type;
    for (const auto& l : lv.lights) {
      const bool fixture = l.kind == "torch" || l.kind == "lantern" || l.kind == "fungus" || l.kind == "campfire";
      EXPECT_FALSE(fixture && in_core(r, LevelData::col(l.pos.x), LevelData::col(l.pos.z))) << l.kind;
    }
  }

  // The start, battle and final rooms are all reachable from the spawn after decoration.
  const auto reach = lv.reach_from(lv.rooms[0].cell);
  for (const Room& r : lv.rooms) {
    if (r.id == 0 || r.arena || r.kind == "final") {
      ASSERT_TRUE(reach[lv.ci(r.cell.x, r.cell.y)]) << "room " << r.id;
      EXPECT_FALSE(lv.find_path(lv.spawn, r.center).empty()) << "room " << r.id;
    }
  }

  // Sprites never on taken columns; lily pads only on water, 0.02 above it.
  for (const auto& s : lv.sprites) {
    const int x = LevelData::col(s.pos.x), z = LevelData::col(s.pos.z);
    if (s.flat) {
      EXPECT_EQ(s.tile, "lily_pad");
      ASSERT_TRUE(lv.has_flag(x, z, LevelData::CF_WATER));
      EXPECT_FLOAT_EQ(s.pos.y, lv.fluid_y[lv.ci(x, z)] + 0.02f);
    } else if (s.tile != "wheat") {
      ASSERT_NE(gen.occupied[gen.idx(x, z)], LevelGen::TAKEN) << s.tile << " at " << x << "," << z;
      EXPECT_GE(s.s, 0.75f);
    }
  }

  // Trees: terrain 3 to 10 columns out, never toward the camera, never below their floor + 0.5;
  // dark oaks and mushrooms at least 4 out.
  for (const auto& t : gen.placed_trees) {
    const int i = gen.idx(t.x, t.z);
    EXPECT_GE(gen.dist[i], 3);
    EXPECT_LE(gen.dist[i], 10);
    EXPECT_LE(gen._facing(i), 0.2);
    EXPECT_GE(gen.hmap[i], gen.hmap[gen.src[i]] + 0.5f);
    if (t.kind == "dark_oak" || t.kind == "mushroom_red" || t.kind == "mushroom_brown") {
      EXPECT_GE(gen.dist[i], 4);
    }
    EXPECT_NE(std::find_if(lv.theme.trees.begin(), lv.theme.trees.end(), [&](const auto& e) { return e.kind == t.kind; }),
              lv.theme.trees.end());
  }

  // "[gen]" lines in their formats; ships at most two, at layer 4, only with a backdrop.
  static const std::regex room_line(R"(\[gen\] room \d+ struct [a-z_]+ at \d+,\d+)");
  static const std::regex backdrop_line(R"(\[gen\] backdrop [a-z_]+ at \(\d+, \d+\))");
  static const std::regex ship_line(R"(\[gen\] ship at \((\d+), (\d+)\))");
  int ships = 0;
  for (const std::string& l : lines) {
    std::smatch sm;
    if (std::regex_match(l, sm, ship_line)) {
      ++ships;
      EXPECT_TRUE(lv.theme.ships && !lv.theme.backdrop.empty());
      EXPECT_EQ(lv.get_b(std::stoi(sm[1]), 4, std::stoi(sm[2])), Blocks::SPRUCE_PLANKS);
    } else {
      EXPECT_TRUE(std::regex_match(l, room_line) || std::regex_match(l, backdrop_line)) << l;
    }
  }
  EXPECT_LE(ships, 2);
}

}  // namespace

class DecoratedMissions : public ::testing::TestWithParam<int> {};

TEST_P(DecoratedMissions, DecorationKeepsTheRulesOnEverySeed) {
  const core::data::Mission& m = core::data::MISSIONS[GetParam()];
  for (int s = 0; s < 6; ++s) check_decoration(m, 31 + s * 7717);
}
INSTANTIATE_TEST_SUITE_P(AllThemes, DecoratedMissions, ::testing::Range(0, static_cast<int>(core::data::MISSION_COUNT)));

TEST(LevelDecor, ShipsAppearOnTheCoast) {
  int ships = 0;
  for (int s = 0; s < 6 && ships == 0; ++s) {
    std::vector<std::string> lines;
    engine::set_log_sink(collect, &lines);
    LevelGen gen;
    gen.genlog = true;
    gen.generate(core::data::mission("brinemere"), 500 + s);
    engine::set_log_sink(nullptr, nullptr);
    for (const auto& l : lines) ships += l.rfind("[gen] ship", 0) == 0;
  }
  EXPECT_GT(ships, 0);
}

TEST(LevelDecor, GenlogFlagIsReadFromTheGameArguments) {
  EXPECT_TRUE(LevelGen::genlog_in({"--quick-camp", "--genlog"}));
  EXPECT_FALSE(LevelGen::genlog_in({"--genlog=1", "genlog"}));
  EXPECT_FALSE(LevelGen::genlog_in({}));
}

// A house whose lantern post would land on a corridor column leaves the post and its light out,
// so the corridor stays open; on room floor the post stands and closes its column.
TEST(LevelDecor, StructureModelsNeverCloseCorridors) {
  for (bool corridor : {true, false}) {
    LevelGen gen;
    gen._seed(1, 101);
    gen.th = world::get_theme("brinemere");
    gen._alloc(30, 30);
    for (int z = 5; z < 25; ++z)
      for (int x = 5; x < 25; ++x) {
        gen.walk[gen.idx(x, z)] = 1;
        gen.hmap[gen.idx(x, z)] = 8.0f;
        gen.region[gen.idx(x, z)] = 0;
      }
    world::Structures st(gen.lv, gen.rng);
    st.begin(15, 8, 15, 0);
    st.build("house", gen.th);
    const glm::ivec2 post = st.wpos(1, 3);
    if (corridor) gen.region[gen.idx(post.x, post.y)] = -1;
    gen._struct_commit(st);
    EXPECT_EQ(gen.lv.models.size(), corridor ? 0u : 1u);
    EXPECT_EQ(gen.lv.lights.size(), corridor ? 0u : 1u);
    EXPECT_EQ(gen.walk[gen.idx(post.x, post.y)], corridor ? 1 : 0);
  }
}

TEST(LevelDecor, LeafBlobDrawsOnItsShellEvenWithoutHoles) {
  LevelGen gen;
  gen._alloc(20, 20);
  gen.rng.seed(3);
  engine::Rng ref(3);
  gen._leaf_blob(10, 10, 10, 1, 1, Blocks::OAK_LEAVES, 0.0);
  int shell = 0;
  for (int y = -1; y <= 1; ++y)
    for (int z = -1; z <= 1; ++z)
      for (int x = -1; x <= 1; ++x) {
        const double e = (x * x + z * z) / 1.6 + y * y / 1.6;
        shell += e <= 1.05 && e > 0.75;
      }
  for (int k = 0; k < shell; ++k) ref.I();
  EXPECT_EQ(gen.rng.I(), ref.I());
  EXPECT_EQ(gen.lv.get_b(10, 10, 10), Blocks::OAK_LEAVES);
}

TEST(LevelDecor, PrePathFollowsTheOldFloor) {
  LevelGen gen;
  gen._alloc(6, 3);
  gen.pre_walk = {1, 1, 1, 1, 1, 1,  //
                  1, 0, 0, 0, 0, 1,  //
                  1, 1, 1, 1, 1, 1};
  const auto path = gen._pre_path(gen.idx(0, 1), gen.idx(5, 1));
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), gen.idx(5, 1));
  EXPECT_EQ(path.size(), 7u);  // around the gap, the start left out
  EXPECT_TRUE(gen._pre_path(3, 3).empty());
  gen.pre_walk[gen.idx(5, 0)] = gen.pre_walk[gen.idx(5, 2)] = 0;
  EXPECT_TRUE(gen._pre_path(gen.idx(0, 1), gen.idx(5, 1)).empty());
}
