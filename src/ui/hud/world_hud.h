// WorldHud: the play session as the overlay reads it, from World.
#pragma once
#include "ui/hud/hud_world.h"

namespace session {
// Adapts a session World to the HudWorld interface, so overlay code written against HudWorld needs
// no knowledge of World; the forward declaration is enough because only a reference is held.
class World;
}

namespace ui {

class WorldHud : public HudWorld {
 public:
  explicit WorldHud(session::World& world) : _world(world) {}
  std::string kind() const override;
  std::string mission_id() const override;
  entities::Hero* local_hero() override;
  int lives() const override;
  int kills() const override;
  bool far_ally() const override;
  void teleport_to_ally() override;
  std::optional<MobHealth> mob(int id) const override;
  std::optional<PropKind> prop(int id) const override;
  bool enemy_within(glm::vec3 pos, double r) override;

 private:
  // Not owned: the World must outlive this object.
  session::World& _world;
};

}  // namespace ui
