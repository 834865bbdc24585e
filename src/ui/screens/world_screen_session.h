// WorldScreenSession: the play session as the screens see it, read from World. Asking for the
// local hero's maximum health makes the hero recompute its stats from the profile, so the
// inventory's stats line shows (and the hero has) what the equipment gives at once.
// The overlay owns one per World.
#pragma once
#include "ui/screens/results_screen.h"
#include "ui/screens/screen_host.h"

namespace session {
class World;
struct MissionStats;
}

namespace ui {

// The session's mission stats as the results screen shows them: the picked items' records turned
// into profile records (plain values only; anything else in a record is dropped).
ResultStats results_stats(const session::MissionStats& stats);

class WorldScreenSession : public ScreenSession {
 public:
  WorldScreenSession(session::World& world, core::net::Net* net);

  bool is_host() const override;
  std::string kind() const override;
  std::string place_name() const override;
  bool has_local_hero() const override;
  std::optional<double> local_max_hp() override;
  void recompute_local_stats() override;
  void refresh_local_hero() override;
  void set_base_zoom(float z) override;
  float device_zoom() const override;
  const world::LevelData* level() const override;
  std::vector<uint8_t> explored() const override;
  glm::vec3 objective_pos() const override;
  std::vector<MapProp> map_props() const override;
  std::vector<MapHero> map_heroes() const override;
  int deep_floor() const override;
  int difficulty() const override;
  int my_id() const override;
  std::string mission_id() const override;

 private:
  session::World& _world;
  core::net::Net* _net;
};

}  // namespace ui
