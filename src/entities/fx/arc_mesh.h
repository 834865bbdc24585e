// The flat swing arc the effect pool draws slashes and whirls with: centred on +z in the xz
// plane, 14 segments from -arc/2 (faint) to +arc/2 (full strength), each with an inner band and a
// bright rim. White vertices whose alpha is the strength; the slash material gives the colour.
#pragma once
#include "engine/mesh_data.h"

namespace entities {

constexpr int ARC_SEGMENTS = 14;

// arc_deg in degrees, ri and ro the inner and outer radius. Triangles (Q0, Q1, Q2), (Q0, Q2, Q3)
// per band, six separate vertices each: the other winding from the terrain, so drawn two-sided.
engine::MeshData arc_mesh_data(float arc_deg, float ri, float ro);

}  // namespace entities
