// The item in a hero's hand as every view shows it: the hero in play (weapons and the bow), the
// title's hero and the inventory's turning preview. One grip for all three, so the pictures
// outside play hold the weapon exactly as play does.
#pragma once
#include <memory>
#include <string>

namespace art {
class Assets;
}
namespace engine {
class Node3D;
}

namespace entities {

// A holder for an arm bone, 10.5 model pixels below the bone's pivot (at the hand). In it a tilt
// about the side axis (0.35 rad for a weapon; π/4 for a bow, moved 0.35 back); in that the icon's
// extruded mesh with the shared item material, turned −π/2 about the vertical. So the mesh is
// turned first, then tilted. Without assets the mesh node holds nothing.
std::unique_ptr<engine::Node3D> make_held_item(art::Assets* assets, const std::string& icon_id, bool is_bow,
                                               std::string name);

}  // namespace entities
