// Pinned fingerprints of generated levels. The same values must come out of every compiler and
// optimisation level (the sanitizer build runs without optimisation); a change here means levels
// no longer match between devices running different builds, so change them only on purpose.
#include <gtest/gtest.h>

#include <cinttypes>

#include "core/data/missions.h"
#include "world/level_gen.h"
#include "world/level_hash.h"

TEST(LevelGenGolden, PinnedLevelHashes) {
  struct Case {
    const char* id;
    int seed;
    uint64_t hash;
  } cases[] = {
      {"brinemere", 1, 0x9e9cece80b462cfeull},
      {"cinderdeep", 12345, 0xd4254a1827634ae1ull},
      {"nightspire", 1, 0x10c449bde37d1739ull},
      {"sunkenhush", 12345, 0x53dd9d1dc63efebeull},
      {"deep_dungeon:5", 987654, 0x638e9e6bd73d15baull},
  };
  for (const Case& c : cases) {
    world::LevelGen gen;
    const uint64_t h = world::level_hash(gen.generate(core::data::mission(c.id), c.seed));
    EXPECT_EQ(h, c.hash) << c.id << " " << c.seed << " gives " << std::hex << h;
  }
}

TEST(LevelGenGolden, PinnedCampAndArenaHashes) {
  // Seed 7 is the title screen's backdrop, seed 1 the developer tools' camp.
  EXPECT_EQ(world::level_hash(world::LevelGen().generate_camp(7)), 0xecc0ef83896cf140ull);
  EXPECT_EQ(world::level_hash(world::LevelGen().generate_camp(1)), 0xa3ee5f0f32a020efull);
  EXPECT_EQ(world::level_hash(world::LevelGen().generate_arena(12345)), 0xf28db0f36dc5a0bcull);
}
