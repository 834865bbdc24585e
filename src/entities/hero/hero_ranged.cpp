// The local hero's ranged weapon: the bow's draw and auto-fire, the crossbow's reload, and one
// trigger (arrows, aim, damage, special arrows, multi-shot and spread).
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/profile/profile.h"
#include "engine/rng.h"
#include "entities/hero/hero.h"
#include "entities/hero/weapon_numbers.h"
#include "entities/hero_input.h"
#include "entities/session.h"

namespace entities {

namespace {

// d turned about the vertical by a radians (yaw grows with a).
glm::vec3 turned(glm::vec3 d, double a) {
  const float c = float(std::cos(a)), s = float(std::sin(a));
  return {d.x * c + d.z * s, d.y, d.z * c - d.x * s};
}

}  // namespace

void Hero::_update_ranged(double delta, HeroInput* controls, double atk_speed) {
  // 1.
  if (!st.has_ranged()) {
    aiming = false;
    if (bow_node) bow_node->set_visible(false);
    return;
  }
  if (!std::isfinite(atk_speed) || atk_speed <= 0) atk_speed = 1.0;
  const RangedNumbers r = ranged_numbers(st.ranged);
  // 2.
  const double acc = 1.0 + st.ranged_ench("accelerate");
  if (controls && controls->held("bow")) {
    // 3. Aim at the nearest enemy all round; holding keeps shooting.
    aiming = true;
    if (world)
      if (Ent* t = world->nearest_enemy(position(), 22, yaw, 360)) {
        const glm::vec3 to = t->position() - position();
        if (std::hypot(to.x, to.z) > 1e-4) turn_towards(std::atan2(to.x, to.z), delta, 20.0);
      }
    if (!r.crossbow) {
      charge += delta / r.charge * atk_speed * acc;
      if (charge >= 1.0) {
        _fire(1.0);
        charge = 0;
      }
    } else if (reload <= 0) {
      _fire(1.0);
      reload = r.reload / (atk_speed * acc);
    }
  } else {
    // 4. Letting go of a drawn bow looses what it has.
    if (!r.crossbow && aiming && charge >= 0.25) _fire(charge);
    charge = 0;
    aiming = false;
  }
  // 5.
  if (bow_node) bow_node->set_visible(aiming);
}

void Hero::_fire(double ch) {
  if (!world) return;
  ch = std::isfinite(ch) ? std::clamp(ch, 0.25, 1.0) : 1.0;
  const RangedNumbers r = ranged_numbers(st.ranged);
  engine::Rng& rng = world->cosmetic_rng();
  const bool inf = world->profile().par_bool("inf_arrows", false);
  // 1. An empty quiver says so at every would-be shot.
  if (arrows <= 0 && !inf) {
    world->toast("화살이 없어요!", engine::Color(1.0f, 0.6f, 0.5f));
    aiming = false;
    charge = 0;
    if (bow_node) bow_node->set_visible(false);
    return;
  }
  // 2. One arrow per trigger, however many shots it makes.
  if (!inf) {
    const double infinity = st.ranged_ench("infinity");
    if (!(infinity > 0 && rng.F() < infinity)) arrows = std::max(arrows - 1, 0);
  }
  // 3. Aim: the facing, or straight at the nearest enemy's body.
  const glm::vec3 facing = _facing();
  glm::vec3 dir = facing;
  const glm::vec3 src = position() + glm::vec3(0, 1.2f, 0) + 0.5f * facing;
  if (Ent* t = world->nearest_enemy(position(), 24, yaw, 360)) {
    const glm::vec3 to = t->position() + glm::vec3(0, 0.9f, 0) - src;
    if (glm::length(to) > 1e-4f) {
      dir = glm::normalize(to);
      if (std::hypot(dir.x, dir.z) > 1e-4) yaw = std::atan2(dir.x, dir.z);
    }
  }
  // 4. Damage.
  double dmg = r.dmg * st.ranged_mult * st.dmg_mult * (0.3 + 0.7 * ch);
  if (_buff("strength")) dmg *= 1.5;
  if (ch >= 0.99) dmg *= 1.0 + st.ranged_ench("supercharge");
  // 5. The effect set, with the special arrows this trigger spends.
  HitFx fx = ranged_hit_fx(st);
  if (special_arrows["firework"] > 0) {
    --special_arrows["firework"];
    fx["firework"] = 1.0;
  }
  if (special_arrows["flame"] > 0) {
    --special_arrows["flame"];
    fx["burn_arrow"] = 1.0;
  }
  // 6. Count and spread.
  int n = 1;
  double spread = 0;
  if (r.has_multi) {
    n = r.multi;
    spread = r.homing ? 0.3 : 0.14;
  }
  const double multishot = st.ranged_ench("multishot");
  if (multishot > 0 && rng.F() < multishot) {
    n = MAX_SHOTS;
    spread = 0.13;
  }
  // 7.
  std::vector<ShotRecord> shots;
  const int pierce = r.pierce + int(st.ranged_ench("piercing"));
  for (int k = 0; k < n; ++k) {
    ShotRecord s;
    s.pos = src;
    s.dir = turned(dir, (k - (n - 1) / 2.0) * spread);
    s.speed = r.speed;
    s.dmg = dmg;
    s.fx = fx;
    s.pierce = pierce;
    s.homing = r.homing;
    s.kind = r.crossbow ? "bolt" : "arrow";
    shots.push_back(std::move(s));
  }
  // 8.
  _send_shots(shots);
  _sound(r.crossbow ? "crossbow" : "bow");
}

}  // namespace entities
