// Proj: one projectile in flight. Every device flies every projectile from the same spawn data;
// only the host tests hits (proj_check), lands lobbed ones (proj_landed) and ends straight ones
// (proj_end). A client frees a straight shot whose life ran out without waiting for the end event.
#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/node3d.h"
#include "entities/records/hit_fx.h"
#include "entities/records/spawn_records.h"

namespace entities {

class Session;

class Proj : public engine::Node3D {
 public:
  static constexpr double LIFE = 3.0;         // seconds of straight flight
  static constexpr double ARC_PEAK = 3.5;     // lobbed rise above the straight line, halfway
  static constexpr double HOMING_RANGE = 9.0;
  static constexpr double HOMING_RATE = 4.0;  // fraction of the turn per second

  Proj() : engine::Node3D("Proj") {}

  void setup(Session* w, int proj_id, const std::string& k, glm::vec3 pos, glm::vec3 velocity, int team_,
             const ProjOptions& o, bool is_auth);
  void process(double delta) override;

  int id = 0;
  std::string kind = "arrow";
  int team = 1;
  int owner_id = 0;
  bool owner_is_hero = false;
  int opeer = 0;               // the owning player: owner_id for hero shots, else option opeer
  glm::vec3 vel{0.0f};
  double dmg = 1.0;
  HitFx fx;
  int pierce = 0;
  bool homing = false;
  double life = LIFE;
  std::vector<int> hit_ids;    // creatures already pierced
  Session* world = nullptr;
  bool auth = false;
  glm::vec3 start{0.0f};
  glm::vec3 target_pos{0.0f};
  double flight = 0.9;
  double t = 0;
  bool arc = false;
  double travelled = 0;
  glm::vec3 last_pos{0.0f};    // where this frame's step began (the swept hit test)
  glm::vec3 spin{0.0f};        // tumble of a lobbed flight
  std::vector<engine::Node3D*> pieces;  // the look, in the kind's order (forward is -z)

  bool has_fx(const char* name) const { return fx.count(name) != 0; }
  double fx_value(const char* name, double absent = 0.0) const {
    auto it = fx.find(name);
    return it == fx.end() ? absent : it->second;
  }
  bool magic_kind() const { return kind == "orb" || kind == "soul_orb" || kind == "magic_bolt"; }

  // Points the forward axis along the velocity (x as the up reference near vertical).
  void orient();
  // The velocity after one homing turn toward `aim` over dt: the speed before the turn is kept,
  // and a turn that would cancel the velocity keeps the old one.
  static glm::vec3 home_turn(glm::vec3 vel, glm::vec3 from, glm::vec3 aim, double dt);
  // Kinds that fly; anything else flies as an arrow.
  static bool known_kind(const std::string& k);

 private:
  void _trail();
  void _build_look();
};

}  // namespace entities
