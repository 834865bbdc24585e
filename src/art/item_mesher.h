// ItemMesher: turns a 16 by 16 icon into a 3D item, one pixel-thick box per opaque pixel,
// coloured by the pixel and shaded by face direction, with faces only where a neighbour is
// empty. Held weapons, drops, pickups, totems and previews all show their icon this way. The
// asset registry builds one mesh per icon id and draws them all with one shared material.
#pragma once
#include <glm/vec2.hpp>

#include "engine/image.h"
#include "engine/mesh_data.h"
#include "engine/render/material.h"

namespace art {

class ItemMesher {
 public:
  static constexpr float PX = 0.06f;  // world units per icon pixel; the slab is PX thick

  // The grip point (pixels from the top-left corner) becomes the mesh origin; the default lies on
  // the handle of the weapon icons, which run down to the lower-left corner.
  static engine::MeshData extrude(const engine::Image& img, glm::vec2 grip = {2.5f, 13.5f});

  // The one material of every item mesh: vertex colour (sRGB) as albedo, lit, no highlight.
  // Made on the first call; later calls return the same object.
  static engine::MaterialRef material();
};

}  // namespace art
