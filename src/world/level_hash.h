// A 64-bit fingerprint of a whole level: voxels, column maps and every record in order.
// Used by tools/levelhash and the determinism tests to prove that every device, compiler and
// optimisation level builds the same level from the same seed.
#pragma once
#include <cstdint>

#include "world/level_data.h"

namespace world {

uint64_t level_hash(const LevelData& lv);

}  // namespace world
