// HeroPreview: camera, lights and the model of the inventory's preview.
#include "ui/screens/hero_preview.h"

#include "art/assets/assets.h"
#include "art/box_model.h"
#include "art/skins/skins.h"
#include "core/data/items.h"
#include "core/profile/json_value.h"
#include "core/profile/profile.h"
#include "engine/scene/camera_light.h"
#include "entities/hero/held_item.h"

namespace ui {

// Builds a fixed 3D scene once and swaps only the hero under its stage node when the profile
// changes. The angle lives in the preview, not in the model, so a rebuilt hero goes on from the
// angle of the one before it. The interface clock advances that angle and applies it to the
// current model.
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
  // The weapon hangs on the old model, so both pointers are cleared together. With no assets the
  // accessors then return null.
  if (_model) _stage->remove_child(_model);
  _model = nullptr;
  _weapon = nullptr;
  if (!_assets) return;
  namespace pj = core::pjson;
  const auto armor_row = core::data::item(profile.equipped_id("armor"));
  // An id whose table row is not armour is passed on as an empty armour id.
  const std::string armor_id = armor_row.slot == "armor" ? std::string(armor_row.id) : "";
  auto tex = _assets->skin("hero", art::Skins::hero_params(profile.skin(), armor_id));
  _model = _stage->add_child(art::BoxModel::create("hero", tex, *_assets));
  _model->set_rotation({0, _yaw, 0});
  _model->rot("arm_r", {ARM_POSE[0], ARM_POSE[1], ARM_POSE[2]});
  const auto melee = core::data::item(profile.equipped_id("melee"));
  if (!melee.empty() && melee.slot == "melee" && !melee.icon.empty() && _model->has_bone("arm_r")) {
    // The grip of the held weapon in play: turned edge-on, then tilted, at the right hand.
    auto holder = entities::make_held_item(_assets, std::string(melee.icon), false, "Weapon");
    // The bare pointer is kept for weapon() before attach takes over ownership of the holder.
    _weapon = holder.get();
    _model->attach("arm_r", std::move(holder));
  }
}

void HeroPreview::ui_process(double dt) {
  // The angle advances even without a model. At 0.6 rad per second a full turn takes about 10.5
  // seconds.
  _yaw += TURN_RATE * static_cast<float>(dt);
  if (_model) _model->set_rotation({0, _yaw, 0});
}

}  // namespace ui
