/*
 * Flies a shot in one of two ways, chosen once in setup by whether the options carry a target.
 * With a target, process places the shot by elapsed time along a raised line and lands it at the
 * end, testing no hits on the way. Without one it steers, steps along the velocity, turns the
 * model and leaves a trail; on the host the session then checks the step for hits before the
 * lifetime is tested.
 */
#include "entities/proj/proj.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/rng.h"
#include "entities/box_look.h"
#include "entities/ent.h"
#include "entities/fx/fx.h"
#include "entities/session.h"

namespace entities {

// setup swaps a name not listed here for an arrow, and _build_look has a branch for each listed
// one, so a new kind needs both.
bool Proj::known_kind(const std::string& k) {
  static const std::array<const char*, 10> kinds{"arrow", "bolt",       "snowball", "web",           "orb",
                                                 "soul_orb", "magic_bolt", "spit",  "poison_potion", "tnt"};
  return std::find_if(kinds.begin(), kinds.end(), [&](const char* s) { return k == s; }) != kinds.end();
}

void Proj::setup(Session* w, int proj_id, const std::string& k, glm::vec3 pos, glm::vec3 velocity, int team_,
                 const ProjOptions& o, bool is_auth) {
  world = w;
  id = proj_id;
  kind = known_kind(k) ? k : "arrow";
  team = team_;
  vel = velocity;
  dmg = o.dmg;
  fx = o.fx;
  pierce = o.pierce;
  homing = o.homing;
  owner_id = o.owner;
  owner_is_hero = o.hero;
  opeer = o.hero ? o.owner : o.opeer;
  auth = is_auth;
  start = pos;
  last_pos = pos;
  set_position(pos);
  if (o.target) {
    arc = true;
    target_pos = *o.target;
    flight = o.flight;
  }
  // The look depends on kind and fx, and orient on the position and velocity, so both calls come
  // last.
  _build_look();
  orient();
}

void Proj::_build_look() {
  art::Assets* a = world ? world->assets() : nullptr;
  using engine::Color;
  auto box = [&](const char* name, glm::vec3 size, glm::vec3 at, Color c, float glow = 0.0f) {
    pieces.push_back(add_box(*this, a, name, size, at, c, glow));
  };
  auto cube = [&](float edge, Color c, float glow = 0.0f) { box("Body", glm::vec3(edge), glm::vec3(0.0f), c, glow); };
  if (kind == "arrow" || kind == "bolt") {
    box("Shaft", {0.06f, 0.06f, 0.8f}, {0, 0, 0}, Color::hex("#8a6a40"));
    if (has_fx("burn_arrow")) box("Tip", {0.12f, 0.12f, 0.14f}, {0, 0, -0.42f}, {1.0f, 0.6f, 0.1f}, 2.0f);
    else box("Tip", {0.12f, 0.12f, 0.14f}, {0, 0, -0.42f}, Color::hex("#d0d0d0"));
    box("Fletching", {0.18f, 0.02f, 0.2f}, {0, 0, 0.35f}, Color::hex("#f0f0f0"));
    if (has_fx("firework")) box("Rocket", {0.16f, 0.16f, 0.3f}, {0, 0, 0.1f}, Color::hex("#e03030"), 0.5f);
  } else if (kind == "web") {
    cube(0.45f, {0.92f, 0.92f, 0.92f});
  } else if (kind == "orb") {
    cube(0.35f, {0.4f, 1.0f, 0.5f}, 2.0f);
  } else if (kind == "soul_orb") {
    cube(0.5f, {0.3f, 1.0f, 0.8f}, 2.5f);
  } else if (kind == "magic_bolt") {
    cube(0.4f, {0.8f, 0.3f, 1.0f}, 2.5f);
  } else if (kind == "spit") {
    cube(0.18f, {0.95f, 0.95f, 0.85f});
  } else if (kind == "snowball") {
    cube(0.22f, {1.0f, 1.0f, 1.0f});
  } else if (kind == "poison_potion" || kind == "tnt") {
    pieces.push_back(add_item(*this, a, "Item", kind == "tnt" ? "tnt" : "potion_strength", 0.6f, {-0.2f, -0.3f, 0}));
  }
}

void Proj::orient() {
  const float l = glm::length(vel);
  if (!(l > 0.01f)) return;
  const glm::vec3 f = vel / l;
  // Within about 8 degrees of vertical the y axis is nearly parallel to the flight and can't fix
  // the roll, so x takes over.
  const glm::vec3 up = std::abs(f.y) >= 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  // Forward is -z of the node (look_at convention), so the shot's tip leads along its velocity.
  const glm::vec3 p = position();
  look_at(p + f, up);
}

glm::vec3 Proj::home_turn(glm::vec3 v, glm::vec3 from, glm::vec3 aim, double dt) {
  const float speed = glm::length(v);
  const glm::vec3 to = aim - from;
  const float tl = glm::length(to);
  if (!(tl > 1e-6f) || !(speed > 1e-6f)) return v;
  const glm::vec3 want = to / tl * speed;
  const float f = static_cast<float>(std::clamp(dt * HOMING_RATE, 0.0, 1.0));
  const glm::vec3 nv = v + (want - v) * f;
  const float nl = glm::length(nv);
  if (!(nl > 1e-6f)) return v;
  return nv / nl * speed;
}

void Proj::_trail() {
  FX* pool = world->fx();
  if (!pool) return;
  engine::Rng& r = world->cosmetic_rng();
  if (magic_kind()) {
    if (r.F() < 0.5) {
      const engine::Color c = kind == "magic_bolt" ? engine::Color{0.8f, 0.4f, 1.0f} : engine::Color{0.4f, 1.0f, 0.6f};
      pool->spawn(position(), glm::vec3(0.0f), c, 0.3f, 0.12f, 0.0f);
    }
  } else if (has_fx("burn_arrow") && r.F() < 0.5) {
    pool->spawn(position(), glm::vec3(0.0f), {1.0f, 0.6f, 0.1f}, 0.25f, 0.08f, 0.0f);
  }
}

void Proj::process(double delta) {
  t += delta;
  life -= delta;
  if (arc) {
    // A flight time of zero or less lands at once instead of dividing by zero.
    const double p = flight > 0 ? std::clamp(t / flight, 0.0, 1.0) : 1.0;
    glm::vec3 at = start + (target_pos - start) * float(p);
    // The sine is 0 at both ends and 1 halfway, so a lob from height 1 to height 0 passes its
    // middle at 0.5 + 3.5 = 4.
    at.y += float(std::sin(p * M_PI) * ARC_PEAK);
    set_position(at);
    spin += glm::vec3(8.0f, 5.0f, 0.0f) * float(delta);
    set_rotation(spin);
    // Only p ends a lob; life is not tested on this path. The landing is handled before the drop
    // because it needs the projectile.
    if (p >= 1.0) {
      if (auth) world->proj_landed(*this);
      world->drop_proj(id);  // may free this projectile: nothing after it
    }
    return;
  }
  if (homing) {
    // The target is looked up anew each frame, so a shot can switch enemies, and with none in
    // range it keeps its course.
    if (Ent* e = world->nearest_enemy_of(team, position(), HOMING_RANGE, opeer))
      vel = home_turn(vel, position(), e->position() + glm::vec3(0, 0.9f, 0), delta);
  }
  const glm::vec3 step = vel * float(delta);
  last_pos = position();
  set_position(last_pos + step);
  travelled += glm::length(step);
  orient();
  _trail();
  if (auth) {
    world->proj_check(*this, step);
    if (world->proj(id) != this) return;  // the check ended it
  }
  // Tested after the step and the hit check, so the last frame still flies and can hit.
  if (life <= 0) {
    if (auth)
      world->proj_end(*this, position(), false);
    else
      world->drop_proj(id);
  }
}

}  // namespace entities
