// The local hero's swing (aim assist, lunge, damage, the packet, timing, the effect message),
// the swing effects every device shows, and a remote hero's replay of a swing.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "core/profile/profile.h"
#include "engine/rng.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/hero/weapon_numbers.h"
#include "entities/session.h"
#include "world/level_data.h"

namespace entities {

namespace {

constexpr double DEG = std::numbers::pi / 180.0;

engine::Color with_alpha(engine::Color c, float a) { return engine::Color(c.r, c.g, c.b, a); }

}  // namespace

engine::Color Hero::_trail_color() const { return trail_color(st); }

void Hero::_swing(double atk_speed) {
  if (!world) return;
  if (!std::isfinite(atk_speed) || atk_speed <= 0) atk_speed = 1.0;
  const MeleeNumbers w = melee_numbers(st.melee);
  // 1. Where this hit stands in its chain (a chain left over from a longer weapon restarts).
  const int n = w.combo;
  if (combo < 0 || combo >= n) combo = 0;
  const bool fin = combo == n - 1;
  const double reach = w.reach;
  // 2. Aim assist: face the nearest enemy in front and close the gap to it.
  const glm::vec3 pos = position();
  if (Ent* t = world->nearest_enemy(pos, reach + 2.2, yaw, 170)) {
    glm::vec3 to = t->position() - pos;
    to.y = 0;
    const double d = glm::length(to);
    if (d > 1e-4) {
      yaw = std::atan2(to.x, to.z);
      if (d > 0.7 * reach) {
        const double length = std::min(d - 0.6 * reach, 0.9);
        const glm::vec3 end = world->lv().move(pos, to / float(d) * float(length), float(radius));
        lunge_left = end - pos;
        lunge_t = 0.09;
      }
    }
  }
  // 3. Damage.
  double dmg = w.dmg * st.melee_mult * st.dmg_mult;
  if (fin && n > 1) dmg *= 1.4;
  if (_buff("strength")) dmg *= 1.5;
  // 4. The packet goes before the swing is shown.
  MeleePacket p;
  p.peer = peer_id;
  p.pos = pos + lunge_left;
  p.yaw = yaw;
  p.reach = reach;
  p.arc = w.arc;
  p.dmg = dmg;
  p.kb = w.kb * (fin ? 1.6 : 1.0);
  p.fin = fin;
  p.fx = melee_hit_fx(st);
  p.one_hit = world->profile().par_bool("one_hit", false);
  p.anim = w.anim;
  _send_melee(p);
  // 5. Timing.
  swing_kind = w.anim;
  swing_dur = std::clamp(w.spd / atk_speed * 0.95, 0.14, 0.9);
  swing_t = 0;
  swing_alt = !swing_alt;
  atk_cd = w.spd / atk_speed;
  combo = (combo + 1) % n;
  combo_reset = w.spd * 2.5 + 0.25;
  // 6. The others replay it from the message; this device shows it now.
  const engine::Color tc = _trail_color();
  HeroFx m;
  m.k = w.anim;
  m.d = swing_dur;
  m.fin = fin;
  m.a = w.arc;
  m.r = reach;
  m.c = tc;
  world->send_hero_fx(peer_id, "swing", m);
  _swing_fx(w.anim, fin, w.arc, reach, tc);
  if (fin && n > 1) world->cam_shake(0.12);
}

void Hero::_swing_fx(const std::string& kind, bool fin, double arc, double reach, engine::Color tc) {
  if (!world) return;
  // 1. The shape of the kind; the packet keeps the weapon's real arc and reach.
  float tilt = 0.0f;
  if (kind == "chop") {
    tilt = -1.15f;
    arc = std::max(arc, 140.0);
  } else if (kind == "thrust" || kind == "stab") {
    arc = std::min(arc, 26.0);
    reach *= 1.3;
  }
  const glm::vec3 pos = position();
  const glm::vec3 p = pos + glm::vec3(0, 1, 0);
  const float y = float(yaw), a = float(arc), r = float(reach);
  FX* fx = world->fx();
  // 3. Two arcs: the coloured trail and a white core.
  if (fx) {
    fx->slash(p, y, a, r * 1.12f, with_alpha(tc, 1.0f), tilt, 0.24f);
    fx->slash(p + glm::vec3(0, 0.04f, 0), y, 0.92f * a, 0.85f * r, engine::Color(1, 1, 1, 0.95f), tilt, 0.14f);
  }
  // 4.
  _sound("swing", fin ? -1.0 : -4.0);
  // 5. The finisher's extras.
  if (fin && fx) {
    fx->slash(p - glm::vec3(0, 0.1f, 0), y, std::min(1.2f * a, 359.0f), 1.35f * r, with_alpha(tc, 0.75f), tilt, 0.3f);
    fx->ring(pos, with_alpha(tc, 0.8f), 0.5f, r + 0.4f, 0.28f);
    fx->flash(p + _facing() * (0.6f * r), tc, 2.4f, 0.18f);
    const engine::Color spark(tc.r + (1 - tc.r) * 0.4f, tc.g + (1 - tc.g) * 0.4f, tc.b + (1 - tc.b) * 0.4f);
    engine::Rng& rng = world->cosmetic_rng();
    for (int i = 0; i < 6; ++i) {
      const double ang = yaw + rng.R(-arc / 2, arc / 2) * DEG;
      const float sa = float(std::sin(ang)), ca = float(std::cos(ang));
      fx->spawn(pos + glm::vec3(sa, 1, ca) * (0.8f * r), glm::vec3(sa, 1.2f, ca) * 3.0f, spark, 0.35f, 0.1f, 6.0f);
    }
  }
  // 6. A slam also hits the ground.
  if (kind == "slam") {
    if (fx) {
      fx->ring(pos, engine::Color(1, 0.9f, 0.6f, 0.8f), 0.5f, r, 0.3f);
      fx->burst(pos + glm::vec3(0, 0.2f, 0), engine::Color(0.75f, 0.68f, 0.55f), 14, 5.0f, 0.15f, 0.5f, 9.0f, 0.6f);
    }
    world->cam_shake(0.25);
  }
}

void Hero::remote_swing(const HeroFx& d) {
  // A peer's message is shown, never trusted: missing values take the defaults, and what is
  // drawn stays within what a real weapon can make.
  const auto sane = [](double v, double def, double lo, double hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : def;
  };
  swing_kind = d.k.empty() ? "slash" : d.k;
  swing_dur = sane(d.d, 0.3, 0.05, 2.0);
  swing_t = 0;
  swing_alt = !swing_alt;
  _swing_fx(swing_kind, d.fin, sane(d.a, 120, 1, 359), sane(d.r, 2.8, 0.5, 8.0), d.c);
}

}  // namespace entities
