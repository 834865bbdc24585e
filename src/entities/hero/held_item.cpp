// The held item's nodes: holder, tilt, turned mesh.
#include "entities/hero/held_item.h"

#include <numbers>

#include "art/assets/assets.h"
#include "art/item_mesher.h"
#include "art/models/model_defs.h"
#include "engine/scene/mesh_instance.h"

namespace entities {

// The caller owns the whole little tree through the returned holder and must attach it to a bone;
// `tilt` and `mesh` are only borrowed while building.
std::unique_ptr<engine::Node3D> make_held_item(art::Assets* assets, const std::string& icon_id, bool is_bow,
                                               std::string name) {
  auto holder = std::make_unique<engine::Node3D>(std::move(name));
  holder->set_position({0, -10.5f * art::ModelDefs::S, 0});
  auto* tilt = holder->make_child<engine::Node3D>("Tilt");
  tilt->set_rotation({float(is_bow ? std::numbers::pi / 4 : 0.35), 0, 0});
  // The shift sits on the tilt node, so it runs along the holder's axis and not along the tilted
  // bow.
  if (is_bow) tilt->set_position({0, 0, -0.35f});
  auto* mesh = tilt->make_child<engine::MeshInstance3D>("ItemMesh");
  mesh->set_rotation({0, float(-std::numbers::pi / 2), 0});
  if (assets) {
    mesh->set_mesh(assets->item_mesh(icon_id));
    mesh->set_material_override(art::ItemMesher::material());
  }
  return holder;
}

}  // namespace entities
