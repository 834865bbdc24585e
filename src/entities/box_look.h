// The plain looks of shots and ground-hazard pieces: boxes of the shared unit cube in the
// registry's shared materials (casting no shadow), and extruded item icons. Headless (no registry) each piece is still made as a bare, correctly placed and scaled
// node, so its layout is the same everywhere.
#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/scene/mesh_instance.h"

namespace art {
class Assets;
}

namespace entities {

// A box of `size` centred at `at` in `parent`; glow above 0 is unshaded in its own colour.
engine::MeshInstance3D* add_box(engine::Node3D& parent, art::Assets* assets, const char* name, glm::vec3 size,
                                glm::vec3 at, engine::Color color, float glow = 0.0f);
// The item mesh of an icon with the item material, scaled, at `at`.
engine::MeshInstance3D* add_item(engine::Node3D& parent, art::Assets* assets, const char* name,
                                 const std::string& icon, float scale, glm::vec3 at);

}  // namespace entities
