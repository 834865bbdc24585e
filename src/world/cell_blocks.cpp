/*
 * Counts holds per column and touches the level's walkability only when a count goes from 0 to 1
 * or back to 0.
 */
#include "world/cell_blocks.h"

#include "world/level_data.h"

namespace world {

void CellBlocks::hold(LevelData& lv, int x, int z) {
  if (!lv.in_grid(x, z)) return;
  const int i = lv.ci(x, z);
  // Read before set_blocked runs; the entry outlives the last release, so later holds reuse it
  // until clear().
  auto first = _was_walkable.find(i);
  if (first == _was_walkable.end()) first = _was_walkable.emplace(i, lv.walkable(x, z)).first;
  if (++_held[i] == 1 && first->second) lv.set_blocked(x, z, true);
}

void CellBlocks::release(LevelData& lv, int x, int z) {
  if (!lv.in_grid(x, z)) return;
  const int i = lv.ci(x, z);
  auto it = _held.find(i);
  // A release without a matching hold is ignored, so counts never go negative.
  if (it == _held.end() || it->second <= 0) return;
  if (--it->second == 0) {
    _held.erase(it);
    if (_was_walkable[i]) lv.set_blocked(x, z, false);
  }
}

int CellBlocks::holders(int x, int z, const LevelData& lv) const {
  if (!lv.in_grid(x, z)) return 0;
  auto it = _held.find(lv.ci(x, z));
  return it == _held.end() ? 0 : it->second;
}

}  // namespace world
