// Options that travel with the host's spawn events: mob spawn options, projectile options,
// hazard params; and the data of a local pickup and of a broadcast effect. Absent optional
// fields take the defaults of the entity that reads them.
#pragma once
#include <optional>

#include <glm/vec3.hpp>

#include "core/profile/json_value.h"
#include "engine/color.h"
#include "entities/records/hit_fx.h"

namespace entities {

struct MobSpawnOptions {
  std::optional<double> yaw;   // absent: a random facing drawn on each device
  bool ench = false;
  std::optional<int> size;     // absent: the row's size, else 1
  int owner = 0;               // non-zero: an ally owned by that peer
  double hpm = 1.0;
  double dmm = 1.0;
  double life = -1.0;          // seconds of an ally-team creature's life; -1 unlimited
  bool rise = true;
};

struct ProjOptions {
  double dmg = 1.0;
  HitFx fx;
  int pierce = 0;
  bool homing = false;
  int owner = 0;                      // hero peer id or the shooting creature's id
  bool hero = false;                  // owner is a hero
  int opeer = 0;                      // owning player of a shooting ally creature
  std::optional<glm::vec3> target;    // set: lobbed toward this point
  double flight = 0.9;                // seconds of a lobbed flight
};

struct HazardParams {
  double r = 1.5;
  double t = 1.0;
  std::optional<double> dmg;          // "poison_cloud" 3.0 when absent
  std::optional<int> team;            // the spawner fills in 1 when absent
  int peer = 0;
  std::optional<double> speed;        // "fire_ring" 3.0, "rot_beam" 0.7
  std::optional<double> dur;          // "rot_beam" 4.0, "poison_cloud" 4.0, areas 7.0
  int n = 2;
  double amount = 0.07;
};

struct PickupData {
  core::pjson::Json item;  // the item record of an "item" pickup; null when none
  int amount = 1;          // emeralds this pickup is worth
};

// Data of a broadcast effect (ev_fx): radius, fill time, colour, beam end, duration.
struct FxData {
  std::optional<double> r;
  std::optional<double> r0;  // a "ring"'s start radius (0.5 when absent): the boss swings start at 0.3
  std::optional<double> t;
  std::optional<engine::Color> c;
  std::optional<glm::vec3> to;
  std::optional<double> dur;
  bool crit = false;  // a "hit" that was critical
};

}  // namespace entities
