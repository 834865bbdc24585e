// HeroPreview: the turning hero of the inventory in an off-screen view of 300 × 230 with a
// transparent background, stretched into its place. The model wears the profile's preset and
// armour skin and holds the equipped melee weapon in its right hand at the grip of play; it turns
// 0.6 rad per second on the interface clock, so it keeps turning while play is paused.
// Without assets (headless tests) the view holds camera and lights but no model.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/widgets/sub_view_rect.h"

namespace art {
class Assets;
class BoxModel;
}  // namespace art
namespace core {
class Profile;
}
namespace engine {
class Node3D;
}

namespace ui {

class HeroPreview : public engine::SubViewRect {
 public:
  static constexpr int VIEW_W = 300, VIEW_H = 230;
  static constexpr float TURN_RATE = 0.6f;  // rad per second
  static constexpr float ARM_POSE[3] = {-0.4f, 0.0f, 0.05f};

  HeroPreview(art::Assets* assets);

  // Frees the model and builds it again from the profile (preset, armour, melee weapon).
  void rebuild(const core::Profile& profile);

  art::BoxModel* model() const { return _model; }
  // The weapon's holder on "arm_r"; null without a melee weapon.
  engine::Node3D* weapon() const { return _weapon; }
  float yaw() const { return _yaw; }

 protected:
  void ui_process(double dt) override;

 private:
  art::Assets* _assets;
  engine::Node3D* _stage = nullptr;
  art::BoxModel* _model = nullptr;
  engine::Node3D* _weapon = nullptr;
  float _yaw = 0;
};

}  // namespace ui
