/*
 * Turns a kind name and an optional item record into a spinning icon and carries it from toss to
 * collection. setup stores the session and the data before building the model, because the icon,
 * scale and beam depend on them, and process does nothing until a session is set. After that three
 * flags drive each frame: falling lasts until grounded, the flight to the hero starts with magnet,
 * and collected stops everything.
 */
#include "entities/pickup/pickup.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "art/assets/assets.h"
#include "art/item_mesher.h"
#include "core/data/items.h"
#include "core/profile/profile.h"
#include "engine/rng.h"
#include "engine/scene/mesh_instance.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/session.h"
#include "world/level_data.h"

namespace entities {

// The option widens emeralds from 3.5 and arrows from 1.3 to 6; food and items stay at 1.3 either
// way.
double Pickup::attract_radius(const std::string& k, bool magnet_on) {
  if (magnet_on && (k == "emerald" || k == "arrows")) return 6.0;
  return k == "emerald" ? 3.5 : 1.3;
}

std::string Pickup::icon_of(const std::string& k, const core::pjson::Json& it) {
  if (k == "emerald" || k == "apple" || k == "bread" || k == "pork" || k == "tnt") return k;
  if (k == "arrows") return "arrow_bundle";
  if (k == "strength") return "potion_strength";
  if (k == "swiftness") return "potion_swift";
  if (k == "item") {
    const std::string id = it.is_object() ? core::pjson::to_str(core::pjson::get(it, "id"), "") : "";
    const core::data::ItemRow* row = core::data::item_row(id);
    return row && !row->icon.empty() ? std::string(row->icon) : "star";
  }
  return "emerald";
}

double Pickup::scale_of(const std::string& k) {
  if (k == "emerald") return 0.45;
  if (k == "item") return 0.7;
  return 0.55;
}

engine::Color Pickup::beam_color(int rarity) {
  // The same three colours as the interface's rarity palette.
  static constexpr engine::Color RARITY[3] = {
      {0.92f, 0.92f, 0.92f, BEAM_ALPHA}, {0.3f, 0.9f, 0.85f, BEAM_ALPHA}, {1.0f, 0.6f, 0.18f, BEAM_ALPHA}};
  return RARITY[rarity >= 0 && rarity < 3 ? rarity : 0];
}

void Pickup::_build_model() {
  auto holder = std::make_unique<engine::Node3D>("Spin");
  holder->set_scale(glm::vec3(float(scale_of(kind))));
  spin = add_child(std::move(holder));
  art::Assets* a = world ? world->assets() : nullptr;
  if (!a) return;
  // The middle of the 16 by 16 icon on the spin axis (the mesh origin is the weapon grip).
  auto* mi = spin->make_child<engine::MeshInstance3D>(a->item_mesh(icon_of(kind, item)), "Icon");
  mi->set_material_override(art::ItemMesher::material());
  // The shift is 5.5 pixels on both axes: 8 - 2.5 across and 13.5 - 8 down.
  mi->set_position({-(8.0f - 2.5f) * art::ItemMesher::PX, -(13.5f - 8.0f) * art::ItemMesher::PX, 0.0f});
  if (kind != "item") return;
  const int rarity = item.is_object() ? core::pjson::to_int(core::pjson::get(item, "rarity"), 0) : 0;
  // A child of the pickup and not of the holder, so the beam keeps its place and size while the
  // icon bobs, turns and is scaled.
  auto* b = make_child<engine::MeshInstance3D>(a->unit_cube(), "Beam");
  b->set_material_override(a->beam_material(beam_color(rarity)));
  b->set_cast_shadow(engine::ShadowCasting::OFF);
  b->set_position({0.0f, 1.4f, 0.0f});
  b->set_scale({0.14f, 3.2f, 0.14f});
  beam = b;
}

void Pickup::setup(Session* w, const std::string& k, glm::vec3 p, const PickupData& data) {
  world = w;
  kind = k;
  item = data.item;
  amount = data.amount;
  set_name("Pickup");
  set_position(p + glm::vec3(0, 0.6f, 0));
  if (w) {
    engine::Rng& r = w->cosmetic_rng();
    vel = {float(r.R(-2.2, 2.2)), float(r.R(3.5, 5.5)), float(r.R(-2.2, 2.2))};
  } else {
    vel = {0.0f, 4.5f, 0.0f};
  }
  _build_model();
}

void Pickup::_fall(double delta) {
  const world::LevelData& lv = world->lv();
  vel.y -= float(GRAVITY * delta);
  glm::vec3 np = position() + vel * float(delta);
  float fl = lv.floor_at_pos(np);
  // A step sideways off the floor is cancelled: x and z go back, the sideways speed is dropped,
  // and the piece falls straight down where it was.
  if (fl == world::LevelData::NO_FLOOR) {
    np.x = position().x;
    np.z = position().z;
    vel.x = vel.z = 0.0f;
    fl = lv.floor_at_pos(position());
    if (fl == world::LevelData::NO_FLOOR) {
      // Over no floor either: come down on the nearest standing column instead of falling forever.
      const glm::vec3 near = lv.nearest_walkable(position());
      if (lv.floor_at_pos(near) != world::LevelData::NO_FLOOR) {
        np.x = near.x;
        np.z = near.z;
        fl = lv.floor_at_pos(near);
      }
    }
  }
  // Tested after the move and snapped up, so a fast fall can't end below the floor: with the floor
  // at 2, any height up to 2.3 becomes 2.3.
  if (fl != world::LevelData::NO_FLOOR && np.y <= fl + REST) {
    np.y = float(fl + REST);
    grounded = true;
  }
  set_position(np);
}

void Pickup::process(double delta) {
  if (collected || !world) return;
  age += delta;
  if (!grounded) _fall(delta);
  if (grounded) bob = 0.15 + 0.1 * std::sin(3 * age);
  turn += 2.0 * delta;
  if (spin) spin->set_rotation({0.0f, float(turn), 0.0f});
  if (spin) spin->set_position({0.0f, float(bob), 0.0f});
  if (kind == "emerald" && world->fx() && world->cosmetic_rng().F() < 3 * delta) world->fx()->emerald_glint(position());

  Hero* h = world->local_hero();
  if (!h || h->downed || age < MIN_AGE) return;
  const glm::vec3 hp = h->position();
  // Height is ignored for the attraction, but it counts in the flight and in the collect distance
  // below.
  const double dist = std::hypot(hp.x - position().x, hp.z - position().z);
  const bool magnet_on = core::pjson::to_bool(world->profile().par("magnet", true), true);
  if (dist < attract_radius(kind, magnet_on)) {
    // Returning here also holds food that is already in flight if the hero is healed meanwhile.
    if (is_food(kind) && h->hp >= h->max_hp - FULL_SLACK) return;
    magnet = true;
  }
  if (!magnet) return;
  // Stops _fall, which would otherwise pull against the flight.
  grounded = true;
  const glm::vec3 to = hp + glm::vec3(0, 0.8f, 0) - position();
  const float len = glm::length(to);
  if (len > 0.0f) set_position(position() + to / len * std::min(len, float(SPEED * delta)));
  // len was measured before the step, so a piece 0.7 away first moves closer and is collected on
  // the next frame.
  if (len < COLLECT) {
    collected = true;
    world->collect_pickup(*this);
  }
}

}  // namespace entities
