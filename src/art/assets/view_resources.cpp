// view_resources: the registry's shared level-view materials gathered for LevelView::build.
#include "art/assets/view_resources.h"

namespace art {

world::ViewResources view_resources(const Assets& assets) {
  world::ViewResources res;
  res.tiles = &assets.tiles;
  res.terrain = assets.mat_terrain;
  res.terrain_plain = assets.mat_terrain_plain;
  res.foliage = assets.mat_foliage;
  res.foliage_glow = assets.mat_foliage_glow;
  res.water = assets.mat_water;
  res.lava = assets.mat_lava;
  res.glow = assets.mat_glow;
  res.quad = assets.quad_mesh;
  return res;
}

}  // namespace art
