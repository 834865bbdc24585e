/*
 * Each call adds one mesh node to the parent, which owns it, and returns a borrowed pointer to it.
 * Position and scale are set before the registry is tested, so a null registry only leaves the
 * mesh and material unset.
 */
#include "entities/box_look.h"

#include "art/assets/assets.h"
#include "art/item_mesher.h"

namespace entities {

engine::MeshInstance3D* add_box(engine::Node3D& parent, art::Assets* assets, const char* name, glm::vec3 size,
                                glm::vec3 at, engine::Color color, float glow) {
  auto* box = parent.make_child<engine::MeshInstance3D>(name);
  box->set_position(at);
  // The cube's edges are 1 long, so the scale is the box's size itself.
  box->set_scale(size);
  box->set_cast_shadow(engine::ShadowCasting::OFF);
  if (assets) {
    box->set_mesh(assets->unit_cube());
    box->set_material_override(assets->box_material(color, glow));
  }
  return box;
}

engine::MeshInstance3D* add_item(engine::Node3D& parent, art::Assets* assets, const char* name,
                                 const std::string& icon, float scale, glm::vec3 at) {
  auto* item = parent.make_child<engine::MeshInstance3D>(name);
  item->set_position(at);
  item->set_scale(glm::vec3(scale));
  if (assets) {
    item->set_mesh(assets->item_mesh(icon));
    item->set_material_override(art::ItemMesher::material());
  }
  return item;
}

}  // namespace entities
