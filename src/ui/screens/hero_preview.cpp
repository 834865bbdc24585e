// HeroPreview: camera, lights and the model of the inventory's preview.
#include "ui/screens/hero_preview.h"

#include <numbers>

#include "art/assets/assets.h"
#include "art/box_model.h"
#include "art/item_mesher.h"
#include "art/models/model_defs.h"
#include "art/skins/skins.h"
#include "core/data/items.h"
#include "core/profile/json_value.h"
#include "core/profile/profile.h"
#include "engine/scene/camera_light.h"
#include "engine/scene/mesh_instance.h"

namespace ui {

HeroPreview::HeroPreview(art::Assets* assets) : SubViewRect({VIEW_W, VIEW_H}), _assets(assets) {
  set_name("HeroPreview");
  engine::SubView3D* v = view3d();
  auto* env = v->make_child<engine::WorldEnvironment>("Environment");
  env->environment.background = {0, 0, 0};
  env->environment.transparent_background = true;
  env->environment.ambient_color = {0.7f, 0.7f, 0.8f};
  env->environment.ambient_energy = 0.8f;
  auto* cam = v->make_child<engine::Camera3D>("Camera");
  cam->fov = 40.0f;
  cam->set_position({0, 1.15f, 3.6f});
  cam->look_at({0, 0.95f, 0});
  cam->make_current();
  auto* sun = v->make_child<engine::DirectionalLight3D>("Sun");
  sun->set_rotation_degrees({-35.0f, 30.0f, 0.0f});
  sun->energy = 1.2f;
  _stage = v->make_child<engine::Node3D>("Stage");
}

void HeroPreview::rebuild(const core::Profile& profile) {
  if (_model) _stage->remove_child(_model);
  _model = nullptr;
  _weapon = nullptr;
  if (!_assets) return;
  namespace pj = core::pjson;
  const auto armor_row = core::data::item(profile.equipped_id("armor"));
  const std::string armor_id = armor_row.slot == "armor" ? std::string(armor_row.id) : "";
  auto tex = _assets->skin("hero", art::Skins::hero_params(profile.skin(), armor_id));
  _model = _stage->add_child(art::BoxModel::create("hero", tex, *_assets));
  _model->set_rotation({0, _yaw, 0});
  _model->rot("arm_r", {ARM_POSE[0], ARM_POSE[1], ARM_POSE[2]});
  const auto melee = core::data::item(profile.equipped_id("melee"));
  if (!melee.empty() && melee.slot == "melee" && !melee.icon.empty() && _model->has_bone("arm_r")) {
    // The grip of the held weapon in play: below the hand, blade forward, tipped up a little.
    auto holder = std::make_unique<engine::Node3D>("Weapon");
    holder->set_position(glm::vec3(0, -10.5f, 0) * art::ModelDefs::S);
    holder->set_rotation({0.35f, -std::numbers::pi_v<float> / 2, 0});
    auto* mesh = holder->make_child<engine::MeshInstance3D>("Mesh");
    mesh->set_mesh(_assets->item_mesh(std::string(melee.icon)));
    mesh->set_material_override(art::ItemMesher::material());
    _weapon = holder.get();
    _model->attach("arm_r", std::move(holder));
  }
}

void HeroPreview::ui_process(double dt) {
  _yaw += TURN_RATE * static_cast<float>(dt);
  if (_model) _model->set_rotation({0, _yaw, 0});
}

}  // namespace ui
