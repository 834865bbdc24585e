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
      {"brinemere", 1, 0x9baf3da3d677a626ull},
      {"cinderdeep", 12345, 0xe9ebdb02e67fbc6cull},
      {"nightspire", 1, 0x04651e0cbcde2f72ull},
      {"sunkenhush", 12345, 0x6cbbcc4f9b528d17ull},
      {"deep_dungeon:5", 987654, 0xcfd53dcb9b5eaadeull},
  };
  for (const Case& c : cases) {
    world::LevelGen gen;
    const uint64_t h = world::level_hash(gen.generate(core::data::mission(c.id), c.seed));
    EXPECT_EQ(h, c.hash) << c.id << " " << c.seed << " gives " << std::hex << h;
  }
}
