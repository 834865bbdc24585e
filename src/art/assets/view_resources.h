// The level view's resources taken from the asset registry: the tile map, the terrain, foliage,
// water, lava and glow materials and the unit quad. The play session, the title backdrop and the
// developer tools pass the result to LevelView::build, which sits below the art layer and so
// takes plain ViewResources rather than the registry itself.
#pragma once
#include "art/assets/assets.h"
#include "world/view/level_view.h"

namespace art {

// Pointers into `assets`, which must outlive the view (the registry lives for the whole run).
// Before Assets::start() the materials are empty and the tile map is empty.
world::ViewResources view_resources(const Assets& assets);

}  // namespace art
