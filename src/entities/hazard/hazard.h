// Hazard: a timed effect on the ground at one point. A telegraph circle, then a strike (pillar,
// fang, mine, tnt, void slug), or an area that works for a while (fire ring, rotating beams,
// poison cloud, healing or shielding totem). Every device builds and steps it from the same
// data, so telegraphs and strikes show at the same moment everywhere; only the host deals damage,
// except the healing totem, which each device applies to its own hero.
#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/scene/node3d.h"
#include "entities/fx/fx.h"
#include "entities/records/spawn_records.h"

namespace entities {

class Session;

class Hazard : public engine::Node3D {
 public:
  static constexpr double R = 1.5, T = 1.0;
  static constexpr double RING_SPEED = 3.0, BEAM_SPEED = 0.7;
  static constexpr double CLOUD_DMG = 3.0, CLOUD_DUR = 4.0, BEAM_DUR = 4.0, AREA_DUR = 7.0;
  static constexpr double RING_BAND = 0.7, BEAM_WIDTH = 0.7;

  Hazard() : engine::Node3D("Hazard") {}

  void setup(Session* w, int hazard_id, const std::string& ty, glm::vec3 pos, const HazardParams& p, bool is_auth);
  void process(double delta) override;

  int id = 0;
  std::string type;
  HazardParams params;
  int owner_team = 1;           // 1: enemy side, hurts heroes; else hero side
  double r = R;
  double delay = T;             // the `t` parameter: seconds before the strike or the start
  double t = 0;                 // seconds since creation
  bool fired = false;
  double dur = 0;               // life
  double dmg = 0;               // damage of the strike or of one hit; per second for a cloud
  bool has_dmg = false;         // a striking hazard without damage shows its strike and hurts nobody
  double speed = 0;             // ring growth or beam turn rate
  int n = 2;                    // beams
  std::set<std::pair<int, int>> hit_once;
  double tick = 0;
  FxHandle tele;
  std::vector<engine::Node3D*> parts;
  Session* world = nullptr;
  bool auth = false;

  bool enemy_side() const { return owner_team == 1; }
  // The fire ring's radius now (0 before its start).
  double ring_radius() const { return t < delay ? 0.0 : (t - delay) * speed; }
  // Beam k's flat direction now.
  glm::vec3 beam_dir(int k) const;
  static bool known_type(const std::string& ty);

 private:
  void _telegraph(double radius, engine::Color c, double d, double fill, bool grow, double pulse);
  engine::Node3D* _piece(const char* name, glm::vec3 at, bool shown = true);
  void _strike(double kb, bool explode);
  void _hide_parts();
  void _step_pillar();
  void _step_fang();
  void _step_slug();
  void _step_ring();
  void _step_beams();
  void _step_cloud(double delta);
  void _step_heal(double delta);
};

}  // namespace entities
