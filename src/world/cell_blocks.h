// CellBlocks: counts what holds each column blocked (props, gates, secret walls, the prop
// planner's trial blocks). A column is blocked when its first holder takes it and walkable again
// only when the last one lets go, so two walls sharing a doorway, or a gate over a secret wall's
// cell, never open each other's cells. A column that generation left unwalkable is never made
// walkable by a release.
#pragma once
#include <map>

namespace world {

class LevelData;

class CellBlocks {
 public:
  // Takes or lets go of one hold on (x, z); outside the grid nothing happens.
  void hold(LevelData& lv, int x, int z);
  void release(LevelData& lv, int x, int z);
  void set(LevelData& lv, int x, int z, bool block) { block ? hold(lv, x, z) : release(lv, x, z); }
  int holders(int x, int z, const LevelData& lv) const;
  void clear() { _held.clear(), _was_walkable.clear(); }

 private:
  std::map<int, int> _held;             // column index -> holders
  std::map<int, bool> _was_walkable;    // as generation left it, read at the first hold
};

}  // namespace world
