// The asset registry's shared materials, tile map and quad as the level view takes them.
// Used by the play session, the title backdrop, the model gallery and the render tests.
#pragma once
#include "art/assets/assets.h"
#include "world/view/level_view.h"

namespace art {

inline world::ViewResources view_resources(const Assets& a) {
  world::ViewResources r;
  r.tiles = &a.tiles;
  r.terrain = a.mat_terrain;
  r.terrain_plain = a.mat_terrain_plain;
  r.foliage = a.mat_foliage;
  r.foliage_glow = a.mat_foliage_glow;
  r.water = a.mat_water;
  r.lava = a.mat_lava;
  r.glow = a.mat_glow;
  r.quad = a.quad_mesh;
  return r;
}

}  // namespace art
