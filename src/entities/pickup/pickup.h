// Pickup: a piece of loot lying in the level (emeralds, an arrow bundle, food, a consumable or an
// item). Loot never crosses the network: each device makes its own pickups and only its local
// hero collects them. Tossed up at creation, it falls, bobs and spins, and after MIN_AGE flies to
// the local hero once the hero comes near; on arrival the session credits it and frees it.
#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "core/profile/json_value.h"
#include "engine/color.h"
#include "engine/scene/node3d.h"
#include "entities/records/spawn_records.h"

namespace entities {

class Session;

class Pickup : public engine::Node3D {
 public:
  static constexpr double MIN_AGE = 0.5;        // nothing is attracted before this
  static constexpr double GRAVITY = 16.0;
  static constexpr double SPEED = 14.0;         // flight to the hero, units per second
  static constexpr double COLLECT = 0.6;        // collected within this of the hero's chest
  static constexpr double REST = 0.3;           // rests this far above the floor
  static constexpr double FULL_SLACK = 0.5;     // food waits while hp is within this of the maximum

  using Node3D::Node3D;

  std::string kind;
  core::pjson::Json item;
  int amount = 1;
  Session* world = nullptr;
  glm::vec3 vel{0.0f};
  double age = 0;
  bool grounded = false;
  bool magnet = false;
  bool collected = false;
  double bob = 0;   // the holder's height above the resting point
  double turn = 0;  // the holder's turn about the vertical
  engine::Node3D* spin = nullptr;
  engine::Node3D* beam = nullptr;

  void setup(Session* w, const std::string& k, glm::vec3 p, const PickupData& data = {});
  void process(double delta) override;

  // The attraction radius of a kind, with the parent's magnet option on or off.
  static double attract_radius(const std::string& kind, bool magnet_on);
  static bool is_food(const std::string& kind) { return kind == "apple" || kind == "bread" || kind == "pork"; }
  // The icon id and scale of a kind (items: the item row's icon, "star" without one).
  static std::string icon_of(const std::string& kind, const core::pjson::Json& item);
  static double scale_of(const std::string& kind);
  // The light of an item's rarity (0 common, 1 rare, 2 unique; anything else common), the
  // interface's rarity colours at the beam's alpha.
  static engine::Color beam_color(int rarity);
  static constexpr float BEAM_ALPHA = 0.55f;

 private:
  void _fall(double delta);
  void _build_model();
};

}  // namespace entities
