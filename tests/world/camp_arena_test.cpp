// The camp and the arena: fixed pieces, props and spawns whatever the seed.
#include <gtest/gtest.h>

#include <cmath>

#include "world/blocks.h"
#include "world/level_gen.h"

using world::Blocks;
using world::LevelData;
using world::LevelGen;

TEST(Camp, FixedPiecesPropsAndSpawnForEverySeed) {
  const std::vector<std::pair<std::string, std::string>> order = {
      {"npc", "blacksmith"}, {"npc", "trader"},    {"npc", "llama"},    {"map_table", ""}, {"campfire", ""},
      {"npc", "villager"},   {"npc", "villager2"}, {"npc", "wolf_pet"}, {"chest", ""}};
  LevelData first = LevelGen().generate_camp(1);
  for (int seed : {1, 7, 42, 99999, 123}) {
    SCOPED_TRACE(seed);
    LevelGen gen;
    LevelData lv = gen.generate_camp(seed);
    EXPECT_EQ(lv.w, 76);
    EXPECT_EQ(lv.h, 34);
    EXPECT_EQ(lv.spawn, glm::vec3(39.5f, 8.0f, 45.5f));
    EXPECT_TRUE(lv.walkable(39, 45));
    ASSERT_EQ(lv.props.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
      EXPECT_EQ(lv.props[i].type, order[i].first);
      EXPECT_EQ(lv.props[i].npc, order[i].second);
      EXPECT_EQ(lv.props[i].pos, first.props[i].pos) << i;  // fixed offsets; moved characters too
      if (lv.props[i].type == "npc") {
        EXPECT_TRUE(lv.walkable(LevelData::col(lv.props[i].pos.x), LevelData::col(lv.props[i].pos.z))) << i;
      }
    }
    EXPECT_EQ(lv.props[8].chest, "camp");
    EXPECT_EQ(lv.props[3].pos, glm::vec3(36.5f, 8.0f, 37.5f));  // the map table
    EXPECT_FALSE(lv.walkable(36, 37));
    // Tents, forge and the dummy stand where they always do.
    EXPECT_EQ(lv.get_b(27, 10, 30), Blocks::WOOL_RED);       // red tent ridge
    EXPECT_EQ(lv.get_b(27, 8, 31), Blocks::WOOL_WHITE);      // its white inside
    EXPECT_EQ(lv.get_b(40, 8, 27), Blocks::WOOL_YELLOW);     // yellow tent slope
    EXPECT_EQ(lv.get_b(44, 8, 27), Blocks::WOOL_YELLOW);
    EXPECT_EQ(lv.get_b(40, 8, 30), Blocks::WOOL_RED);        // its trim row
    EXPECT_EQ(lv.get_b(46, 8, 34), Blocks::FURNACE);
    EXPECT_EQ(lv.get_b(46, 9, 34), Blocks::FURNACE);
    EXPECT_EQ(lv.get_b(44, 8, 34), Blocks::CRAFTING);
    EXPECT_EQ(lv.get_b(45, 12, 33), Blocks::SLAB_DARK);
    EXPECT_EQ(lv.get_b(45, 7, 35), Blocks::COBBLE);
    EXPECT_EQ(lv.get_b(40, 9, 42), Blocks::TARGET);
    EXPECT_EQ(lv.models.front().type, "anvil");
    EXPECT_EQ(lv.lights.front().kind, "forge");
    // Everything walkable has a floor at 8 and the camp keeps its maps plain.
    for (int i = 0; i < lv.w * lv.d; ++i) {
      EXPECT_EQ(lv.room_of[i], -1);
      ASSERT_FALSE(lv.cflags[i] & LevelData::CF_NOSPAWN);
      if (lv.cflags[i] & LevelData::CF_WALK) {
        ASSERT_EQ(lv.floor_h[i], 8.0f);
      }
    }
    // Both rooms have a cell and a centre on open floor.
    ASSERT_EQ(lv.rooms.size(), 2u);
    EXPECT_EQ(lv.rooms[0].cell, glm::ivec2(36, 40));
    EXPECT_EQ(lv.rooms[0].center, glm::vec3(36.5f, 8.0f, 40.5f));
    EXPECT_TRUE(lv.walkable(lv.rooms[1].cell.x, lv.rooms[1].cell.y));
    EXPECT_EQ(lv.rooms[1].center.y, 8.0f);
    // Clutter only on floor, lantern posts only on floor.
    for (const auto& m : lv.models)
      if (m.type == "lantern_post") {
        EXPECT_EQ(gen.hmap[gen.idx(LevelData::col(m.pos.x), LevelData::col(m.pos.z))], 8.0f);
      }
    EXPECT_FALSE(lv.find_path(lv.spawn, lv.props[0].pos).empty());
  }
}

TEST(Arena, DiscMarksPadsPostsAndSpawns) {
  for (int seed : {1, 2024, 777}) {
    SCOPED_TRACE(seed);
    LevelGen gen;
    LevelData lv = gen.generate_arena(seed);
    EXPECT_EQ(lv.w, 64);
    EXPECT_EQ(lv.theme.music, "boss");
    EXPECT_EQ(lv.theme.ground, Blocks::STONE_BRICK);
    EXPECT_EQ(lv.tint, engine::Color(1.0f, 0.98f, 0.95f));
    int gold_marks = 0, blocked_on_disc = 0;
    for (int z = 0; z < 64; ++z)
      for (int x = 0; x < 64; ++x) {
        const double dx = x + 0.5 - 32, dz = z + 0.5 - 32, d = std::sqrt(dx * dx + dz * dz);
        const bool disc = d < 12.6;
        EXPECT_EQ(lv.room_of[lv.ci(x, z)], disc ? 0 : -2);
        if (!disc) {
          ASSERT_FALSE(lv.walkable(x, z));
          continue;
        }
        blocked_on_disc += !lv.walkable(x, z);
        if (lv.walkable(x, z)) {
          EXPECT_EQ(lv.floor_at(x, z), 8.0f);
        }
        if (d > 9.6 && d <= 10.6 && lv.get_b(x, 7, z) == Blocks::GOLD_BLOCK) ++gold_marks;
      }
    EXPECT_GE(gold_marks, 8);
    EXPECT_GE(blocked_on_disc, 16);  // four pillars and twelve ring posts
    EXPECT_LE(blocked_on_disc, 20);  // plus up to four crates
    EXPECT_EQ(lv.get_b(32, 7, 32), Blocks::GOLD_BLOCK);
    EXPECT_EQ(lv.get_b(25, 7, 38), Blocks::WOOL_RED);
    EXPECT_EQ(lv.get_b(38, 7, 25), Blocks::WOOL_BLUE);
    EXPECT_EQ(lv.get_b(32, 11, 25), Blocks::JACK);
    EXPECT_EQ(lv.get_b(32, 10, 38), Blocks::CRACKED_BRICK);
    // Twelve ring posts: six lanterns, six banners coloured by the pad's half.
    int lanterns = 0, banners = 0;
    for (const auto& m : lv.models) {
      if (m.type == "lantern_post") {
        ++lanterns;
        EXPECT_FALSE(m.rot.has_value());
      } else {
        ++banners;
        ASSERT_TRUE(m.rot.has_value());
        const double side = (m.pos.x - 32) * 0.7071 - (m.pos.z - 32) * 0.7071;
        EXPECT_EQ(m.type, side > 0 ? "banner_blue" : "banner_red");
      }
    }
    EXPECT_EQ(lanterns, 6);
    EXPECT_EQ(banners, 6);
    EXPECT_EQ(lv.lights.size(), 6u);
    // Spawns: red pad, blue pad, the other diagonals; the level's spawn is the first.
    ASSERT_EQ(lv.arena_spawns.size(), 4u);
    EXPECT_EQ(lv.get_b(LevelData::col(lv.arena_spawns[0].x), 7, LevelData::col(lv.arena_spawns[0].z)), Blocks::WOOL_RED);
    EXPECT_EQ(lv.get_b(LevelData::col(lv.arena_spawns[1].x), 7, LevelData::col(lv.arena_spawns[1].z)), Blocks::WOOL_BLUE);
    EXPECT_EQ(lv.spawn, lv.arena_spawns[0]);
    // Every walkable column is a spot of the only room.
    int walkable = 0;
    for (int i = 0; i < 64 * 64; ++i) walkable += (lv.cflags[i] & LevelData::CF_WALK) != 0;
    ASSERT_EQ(lv.rooms.size(), 1u);
    EXPECT_EQ(static_cast<int>(lv.rooms[0].spots.size()), walkable);
    EXPECT_EQ(lv.rooms[0].center, glm::vec3(32.5f, 8.0f, 32.5f));
  }
}
