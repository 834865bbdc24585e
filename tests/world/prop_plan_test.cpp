// Prop planning on small hand-drawn levels and on generated ones: where goal props, chests,
// secret walls and breakables go, which cells they hold, and that planning repeats exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/data/missions.h"
#include "engine/log.h"
#include "world/cell_blocks.h"
#include "world/level_gen.h"
#include "world/prop_plan.h"
#include "world/level_fixture.h"

using test_support::make_level;
using world::CellBlocks;
using world::LevelData;
using world::PlannedProp;
using world::PropPlanInput;
using world::Room;

namespace {

// Adds a room over the walkable columns of the rectangle [x0, x1] × [z0, z1].
void add_room(LevelData& lv, const std::string& kind, int x0, int z0, int x1, int z1,
              std::vector<glm::ivec2> doorways = {}) {
  Room r;
  // The id equals the index the room is about to get in lv.rooms, so a value read from room_of can
  // index that vector directly. Push order therefore matters to the tests that name rooms by
  // number.
  r.id = int(lv.rooms.size());
  r.kind = kind;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x)
      if (lv.walkable(x, z)) {
        // Walls stay out of both room_of and spots, so blocking done by a test must come before
        // this call to be seen here. Where two rectangles overlap, the later room takes the cell
        // in room_of.
        lv.room_of[size_t(lv.ci(x, z))] = r.id;
        r.spots.push_back({x + 0.5f, lv.floor_at(x, z), z + 0.5f});
      }
  // Integer halves lean to the lower side for an even width: columns 2 to 13 give 15 / 2 = 7, and
  // the centre then sits at x 7.5.
  r.cell = {(x0 + x1) / 2, (z0 + z1) / 2};
  r.center = {r.cell.x + 0.5f, lv.floor_at(r.cell.x, r.cell.y), r.cell.y + 0.5f};
  r.c = {r.center.x, r.center.z};
  // The flags are set from the parameter before the next line moves it into the room; after the
  // move the list could no longer be relied on.
  for (glm::ivec2 d : doorways) lv.set_flag(d.x, d.y, LevelData::CF_CORRIDOR);
  r.doorways = std::move(doorways);
  lv.rooms.push_back(std::move(r));
}

// A start room and n normal rooms of 9 × 9 in a row, open to each other.
LevelData row_of_rooms(int n) {
  // Nine columns per room plus the two border walls. For n = 2 that is 29 columns: rooms at x 1 to
  // 9, 10 to 18 and 19 to 27, walls at 0 and 28.
  const int w = 9 * (n + 1) + 2;
  std::vector<std::string> rows(11, std::string(size_t(w), '0'));
  for (auto& r : rows) r.front() = r.back() = '#';
  rows.front() = rows.back() = std::string(size_t(w), '#');
  LevelData lv = make_level(rows);
  add_room(lv, "start", 1, 1, 9, 9);
  // The start room has taken id 0, so normal room i gets id i + 1; the tests below add or subtract
  // that one.
  for (int i = 0; i < n; ++i) add_room(lv, "normal", 10 + 9 * i, 1, 18 + 9 * i, 9);
  return lv;
}

// Sets the goal and its count and leaves the other mission fields at their defaults. A test that
// needs another field must set it on the result.
core::data::Mission goal_mission(const char* goal, int n) {
  core::data::Mission m;
  m.goal = goal;
  m.goal_n = n;
  return m;
}

// Planning works on the caller's own level and blocks, so a test can look afterwards at what
// became unwalkable. A second plan on the same level starts from those changes. The mission may be
// null, and gift_ready and genlog keep their defaults; tests that need them fill a PropPlanInput
// themselves.
std::vector<PlannedProp> plan(LevelData& lv, CellBlocks& blocks, const core::data::Mission* m, int64_t seed = 5,
                              const std::string& kind = "mission") {
  PropPlanInput in;
  in.kind = kind;
  in.mission = m;
  in.seed = seed;
  return world::plan_props(lv, blocks, in);
}

// The result points into v, so v has to outlive it and must not grow or shrink meanwhile. The "*"
// default matches whatever sub a prop has, which leaves the empty string free to mean props with
// an empty sub.
std::vector<const PlannedProp*> of_type(const std::vector<PlannedProp>& v, const std::string& t,
                                        const std::string& sub = "*") {
  std::vector<const PlannedProp*> out;
  for (const PlannedProp& p : v)
    if (p.type == t && (sub == "*" || p.sub == sub)) out.push_back(&p);
  return out;
}

// Turns a world position into its column first, then reads the room id there. Nothing here checks
// bounds, so the position has to lie inside the level.
int room_at(const LevelData& lv, glm::vec3 p) { return lv.room_of[size_t(lv.ci(LevelData::col(p.x), LevelData::col(p.z)))]; }

// The sink is a plain function without captured state, so the lines go to a global, and a test
// must clear it before listening. Each line is copied because the view need not outlive the call.
std::vector<std::string> g_lines;
void keep_line(std::string_view line, void*) { g_lines.emplace_back(line); }

}  // namespace

TEST(PropPlan, GoalPropsSpreadOverTheNormalRooms) {
  struct Case {
    int rooms, goal_n;
    const char* goal;
    std::vector<int> mids;  // the index into the normal rooms of each goal prop, in order
  };
  // The expected indices run evenly from the first room to the last. Three props over five rooms
  // step by two; three over two rooms step by a half, so the last two share room 1. A zero count,
  // another goal or no normal room gives none.
  const Case cases[] = {{5, 3, "rescue", {0, 2, 4}}, {2, 3, "brew", {0, 1, 1}}, {4, 0, "rescue", {}},
                        {3, 2, "explore", {}}, {0, 2, "rescue", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rooms) + " rooms, " + c.goal + " " + std::to_string(c.goal_n));
    LevelData lv = row_of_rooms(c.rooms);
    CellBlocks blocks;
    const core::data::Mission m = goal_mission(c.goal, c.goal_n);
    const auto props = plan(lv, blocks, &m);
    std::vector<int> got;
    for (const PlannedProp& p : props)
      if (p.type == "cage" || p.type == "brew") {
        // Wrapping the goal in std::string compares the text; two const char pointers would
        // compare addresses.
        EXPECT_EQ(p.type, std::string(c.goal) == "rescue" ? "cage" : "brew");
        got.push_back(room_at(lv, p.pos) - 1);  // room 0 is the start room
      }
    EXPECT_EQ(got, c.mids);
    // ids run from 1 in planning order
    for (size_t i = 0; i < props.size(); ++i) EXPECT_EQ(props[i].id, int(i) + 1);
  }
}

TEST(PropPlan, SupplyChestStandsInTheMiddleNormalRoomFromThreeOn) {
  for (int n : {2, 3, 5}) {
    LevelData lv = row_of_rooms(n);
    CellBlocks blocks;
    const core::data::Mission m = goal_mission("explore", 0);
    const auto props = plan(lv, blocks, &m);
    const auto supply = of_type(props, "chest", "supply");
    if (n <= 2) {
      EXPECT_TRUE(supply.empty()) << n;
    } else {
      ASSERT_EQ(supply.size(), 1u) << n;
      // Integer division picks the middle: n = 3 gives id 2, the second normal room, and n = 5
      // gives id 3, the third.
      EXPECT_EQ(room_at(lv, supply[0]->pos), 1 + n / 2);
    }
  }
}

TEST(PropPlan, ArenaPlansNothingAndCampFollowsItsRecords) {
  LevelData lv = row_of_rooms(3);
  CellBlocks blocks;
  EXPECT_TRUE(plan(lv, blocks, nullptr, 5, "arena").empty());

  lv.props = {{"npc", {3.5f, 0, 3.5f}, "blacksmith", ""}, {"chest", {6.5f, 0, 6.5f}, "", "camp"},
              {"campfire", {5.5f, 0, 2.5f}, "", ""}};
  for (bool gift : {true, false}) {
    PropPlanInput in;
    in.kind = "camp";
    in.seed = 9;
    in.gift_ready = gift;
    CellBlocks b;
    // A chest blocks its cell while planning, so each pass works on a fresh copy. Reusing lv would
    // start the second pass with (6, 6) already blocked.
    LevelData copy = lv;
    const auto props = world::plan_props(copy, b, in);
    ASSERT_EQ(props.size(), 3u);
    EXPECT_EQ(props[0].sub, "blacksmith");
    EXPECT_EQ(props[1].sub, "camp");
    EXPECT_EQ(props[1].opened, !gift);
    EXPECT_EQ(props[2].sub, "");
    EXPECT_FALSE(copy.walkable(6, 6));  // the chest holds its cell
    EXPECT_TRUE(copy.walkable(3, 3));   // characters do not
  }
}

TEST(PropPlan, ChestInANarrowRoomStaysPassable) {
  // A secret room one column wide: blocking its chest's cell would cut the strip in two.
  LevelData lv = make_level({"###############", "#0000000000000#", "###############"});
  add_room(lv, "start", 1, 1, 1, 1);
  add_room(lv, "secret", 2, 1, 13, 1);
  CellBlocks blocks;
  // With this goal and no normal room there is neither a goal prop nor a supply chest, so the
  // single chest expected below belongs to the secret room.
  const core::data::Mission m = goal_mission("explore", 0);
  const auto props = plan(lv, blocks, &m);
  const auto chests = of_type(props, "chest");
  ASSERT_EQ(chests.size(), 1u);
  EXPECT_TRUE(chests[0]->passable);
  EXPECT_FALSE(chests[0]->held);
  EXPECT_TRUE(lv.walkable(LevelData::col(chests[0]->pos.x), 1));
  // freeing a passable prop frees nothing it never held
  PlannedProp c = *chests[0];
  world::prop_block(lv, blocks, c, false);
  EXPECT_TRUE(lv.walkable(LevelData::col(c.pos.x), 1));
}

TEST(PropPlan, SecretWallThatWouldCutAPathIsSkipped) {
  // start | door | secret | door | normal: walling the secret room would cut the normal room off.
  LevelData lv = make_level({"#################", "#000000000000000#", "#000000000000000#", "#000000000000000#",
                             "#################"});
  // Columns 5 and 11 stay open at z 2 alone, so the way from the start room to the normal room has
  // to lead through the secret room between them.
  for (int z = 1; z <= 3; ++z)
    if (z != 2) {
      lv.block_cell(5, z);
      lv.block_cell(11, z);
    }
  lv.build_nav();
  add_room(lv, "start", 1, 1, 4, 3);
  add_room(lv, "secret", 6, 1, 10, 3, {{5, 2}});
  add_room(lv, "normal", 12, 1, 15, 3, {{11, 2}});
  CellBlocks blocks;
  const core::data::Mission m = goal_mission("explore", 0);
  g_lines.clear();
  engine::set_log_sink(keep_line, nullptr);
  PropPlanInput in;
  in.kind = "mission";
  in.mission = &m;
  // The skip message is read back from the log, so generation logging is switched on, which the
  // plan helper does not do.
  in.genlog = true;
  const auto props = world::plan_props(lv, blocks, in);
  // The sink is taken off before the checks, so that later tests do not keep writing into g_lines.
  engine::set_log_sink(nullptr, nullptr);
  EXPECT_TRUE(of_type(props, "secret_wall").empty());
  EXPECT_TRUE(lv.walkable(5, 2));  // the trial block was taken back
  // Skipping the wall must not cost the room its chest. Either look is accepted, hence the sum of
  // the two counts.
  EXPECT_EQ(of_type(props, "chest", "fancy").size() + of_type(props, "chest", "obsidian").size(), 1u);
  bool said = false;
  for (const auto& l : g_lines) said |= l.find("secret wall skipped (would block path) room 1") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST(PropPlan, SecretRoomsSharingADoorwayKeepItBlockedWhileEitherWallStands) {
  // Two secret rooms either side of one doorway cell (4, 2), which opens down into the start room.
  LevelData lv = make_level({"#########", "#000#000#", "#0000000#", "#000#000#", "####0####", "#0000000#",
                             "#0000000#", "#0000000#", "#########"});
  add_room(lv, "start", 1, 5, 7, 7);
  add_room(lv, "secret", 1, 1, 3, 3, {{4, 2}});
  add_room(lv, "secret", 5, 1, 7, 3, {{4, 2}});
  CellBlocks blocks;
  const core::data::Mission m = goal_mission("explore", 0);
  const auto props = plan(lv, blocks, &m);
  const auto walls = of_type(props, "secret_wall");
  ASSERT_EQ(walls.size(), 2u);  // testing the second did not free the first's cell
  EXPECT_EQ(walls[0]->room, 1);
  EXPECT_EQ(walls[1]->room, 2);
  EXPECT_FALSE(lv.walkable(4, 2));
  // The shared cell counts one holder per wall, and it becomes walkable again when the count
  // reaches zero, not at the first release.
  EXPECT_EQ(blocks.holders(4, 2, lv), 2);
  // either wall opening leaves the cell blocked while the other stands
  for (glm::ivec2 c : walls[1]->cells) blocks.release(lv, c.x, c.y);
  EXPECT_FALSE(lv.walkable(4, 2));
  for (glm::ivec2 c : walls[0]->cells) blocks.release(lv, c.x, c.y);
  EXPECT_TRUE(lv.walkable(4, 2));
  // letting go more often than held changes nothing
  blocks.release(lv, 4, 2);
  EXPECT_EQ(blocks.holders(4, 2, lv), 0);
}

TEST(CellBlocks, NeverOpensWhatGenerationLeftUnwalkable) {
  LevelData lv = make_level({"#00", "000"});
  CellBlocks blocks;
  // Holding and releasing a wall must end with a wall; a release that simply set the cell walkable
  // would open it.
  blocks.hold(lv, 0, 0);  // a wall
  blocks.release(lv, 0, 0);
  EXPECT_FALSE(lv.walkable(0, 0));
  // Two holds need two releases: after the first the count is 1 and the cell stays shut, after the
  // second it is 0 and opens.
  blocks.hold(lv, 1, 0);
  blocks.hold(lv, 1, 0);
  blocks.release(lv, 1, 0);
  EXPECT_FALSE(lv.walkable(1, 0));
  blocks.release(lv, 1, 0);
  EXPECT_TRUE(lv.walkable(1, 0));
  blocks.hold(lv, -1, 5);  // outside: nothing
  EXPECT_EQ(blocks.holders(-1, 5, lv), 0);
}

TEST(PropPlan, BreakablesKeepTheirDistancesOnGeneratedLevels) {
  world::LevelGen gen;
  int seen = 0, twins = 0;
  for (const char* id : {"brinemere", "deep_dungeon:3", "deep_dungeon:9"})
    for (int seed = 1; seed <= 8; ++seed) {
      const core::data::Mission m = core::data::mission(id);
      LevelData lv = gen.generate(m, seed * 7717);
      CellBlocks blocks;
      const auto props = plan(lv, blocks, &m, seed * 7717);
      for (size_t i = 0; i < props.size(); ++i) {
        const PlannedProp& p = props[i];
        if (p.type != "breakable") continue;
        ++seen;
        const int x = LevelData::col(p.pos.x), z = LevelData::col(p.pos.z);
        const int rid = room_at(lv, p.pos);
        // Has to stop the test here, since a negative id would index far outside lv.rooms on the
        // next line.
        ASSERT_GE(rid, 0) << id << " " << seed;
        const Room& r = lv.rooms[size_t(rid)];
        EXPECT_NE(r.kind, "start");
        EXPECT_FALSE(lv.has_flag(x, z, LevelData::CF_CORRIDOR));
        EXPECT_GE(std::hypot(p.pos.x - r.center.x, p.pos.z - r.center.z), 2.5f);
        // 1.6 from every earlier prop, but the breakable it was paired with
        for (size_t j = 0; j < i; ++j) {
          const float d = std::hypot(p.pos.x - props[j].pos.x, p.pos.z - props[j].pos.z);
          // A pair must be direct neighbours in planning order and at most about one cell apart.
          // Side by side is 1.0 and passes; a diagonal is about 1.41, so it counts as no pair and
          // then fails the 1.6 check.
          const bool pair = j + 1 == i && props[j].type == "breakable" && d < 1.01f;
          if (pair) ++twins;
          if (!pair) {
            EXPECT_GE(d, 1.6f) << id << " " << seed << " prop " << p.id << " near " << props[j].id;
          }
          // Pairs are held to this too: the distance exemption does not let two props share a
          // cell.
          EXPECT_FALSE(LevelData::col(props[j].pos.x) == x && LevelData::col(props[j].pos.z) == z);
        }
      }
    }
  // The checks above pass trivially when no breakable is planned, so these totals over the 24
  // levels make sure that both breakables and pairs occurred.
  EXPECT_GT(seen, 50);
  EXPECT_GT(twins, 0);
}

TEST(PropPlan, SameLevelAndSeedPlanTheSameHash) {
  world::LevelGen gen;
  for (const auto& ms : core::data::MISSIONS) {
    const core::data::Mission m = core::data::mission(ms.id.view());
    for (int seed : {3, 1234567}) {
      uint64_t h[2];
      for (int k = 0; k < 2; ++k) {
        // The level is generated anew for each run because planning changes its walkability; a
        // second plan on the first level would start from different input.
        LevelData lv = gen.generate(m, seed);
        CellBlocks blocks;
        PropPlanInput in;
        in.kind = "mission";
        in.mission = &m;
        in.seed = seed;
        in.gift_ready = k == 0;  // the profile's flag changes nothing but the camp chest's look
        h[k] = world::props_hash(world::plan_props(lv, blocks, in));
      }
      EXPECT_EQ(h[0], h[1]) << ms.id.view() << " " << seed;
    }
  }
}
