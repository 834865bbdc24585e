// Hero damage intake and healing, going down and getting up, and the per-frame pose.
#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "art/box_model.h"
#include "core/profile/profile.h"
#include "engine/rng.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/session.h"

namespace entities {

namespace {
// Hits, heals and buffs change the hero's state behind guards, and the pose is rebuilt from that
// state on every _animate call. take_hit filters a hit, reduces it, takes it off hp and ends in
// _go_down once hp runs out. While downed is set, take_hit and heal return early, until revive or
// respawn_at clears it. The timers swing_t, roll_t, drink_t and cheer_t count as idle while
// negative, and _animate tests them in a fixed priority, downed first.
constexpr double PI = std::numbers::pi;
}

namespace {
// The longest status a hit may set; a host event asking for more is clamped.
constexpr double MAX_HIT_STATUS = 60.0;
}  // namespace

void Hero::take_hit(double dmg, glm::vec3 src, const HeroHitInfo& info) {
  // 1-2.
  if (!is_local || downed) return;
  // These exits come before the finite checks, so a malformed hit on an invulnerable hero is
  // dropped without being reported.
  if (invuln > 0 || _buff("ghost")) return;
  if (world && world->profile().par_bool("god", false)) return;
  // A hit comes from the host's event: a value that is not a number changes nothing.
  if (!std::isfinite(dmg) || !std::isfinite(src.x) || !std::isfinite(src.y) || !std::isfinite(src.z)) {
    _bad_event("hit ignored: damage or source is not finite");
    return;
  }
  dmg = std::max(dmg, 0.0);
  bool clamped = false;
  const auto status = [&](double v) {
    // NaN needs its own branch because std::clamp would hand it back unchanged. A negative
    // duration becomes 0 without being reported; 90 becomes 60 and is.
    if (std::isnan(v)) {
      clamped = true;
      return 0.0;
    }
    if (v > MAX_HIT_STATUS) clamped = true;
    return std::clamp(v, 0.0, MAX_HIT_STATUS);
  };
  const double poison = status(info.poison), web = status(info.web), slow = status(info.slow);
  double kb = info.kb;
  if (!std::isfinite(kb)) {
    clamped = true;
    // An infinite knockback ends at 10 or 0 by its sign, NaN at the neutral 1. A finite one passes
    // here and is limited where knock is set.
    kb = std::isnan(kb) ? 1.0 : std::clamp(kb, 0.0, 10.0);
  }
  if (clamped) _bad_event("hit info clamped: a knockback or status value is out of range");
  engine::Rng* rng = world ? &world->cosmetic_rng() : nullptr;
  // 3. Deflect turns a projectile away.
  const double deflect = st.armor_ench("deflect");
  // Without a world there is no rng, so neither deflect nor negate can trigger and the hit lands.
  if (info.proj && deflect > 0 && rng && rng->F() < deflect) {
    _fx_sparkle(6, engine::Color(1, 1, 0.7f));
    if (world) world->play_sound("crit", position(), -6);
    return;
  }
  // 4. Negate ignores any hit.
  if (st.negate > 0 && rng && rng->F() < st.negate) {
    _fx_sparkle(4, engine::Color(0.8f, 0.8f, 1.0f));
    return;
  }
  // 5.
  double d = dmg * (1.0 - st.prot);
  if (_buff("iron_hide")) d *= 0.5;
  // The reductions multiply: 20 damage with prot 0.25 gives 15, iron_hide makes it 7.5 and barrier
  // 0.75.
  if (_buff("barrier")) d *= 0.1;
  // 6.
  hp -= d;
  set_flash(engine::Color(1.0f, 0.1f, 0.1f), FLASH_TIME);
  if (FX* fx = world ? world->fx() : nullptr)
    fx->dmg_number(position() + glm::vec3(0, 2.2f, 0), float(d), false, engine::Color(1.0f, 0.45f, 0.4f));
  // 7.
  glm::vec3 k = position() - src;
  // The push is horizontal. A source within 0.01 has no usable direction, so knock keeps its
  // earlier value; otherwise kb 1 gives 6 and kb 2 is capped at 10.
  k.y = 0;
  if (glm::length(k) > 0.01f) knock = glm::normalize(k) * float(std::clamp(6.0 * kb, 0.0, 10.0));
  // 8-9.
  if (world) {
    world->on_local_hurt(max_hp > 0 ? d / max_hp : 0.0);
    world->play_sound("hurt", position(), 0);
  }
  // 10. Thorns answer the striker.
  const double thorns = st.armor_ench("thorns");
  // Thorns scale with d, the damage after reductions: 7.5 taken with thorns 0.5 returns 11.25 to
  // an attacker and 3.75 to a pvp striker. If both are set, attacker wins.
  if (thorns > 0) {
    ArtifactData t;
    if (info.attacker) {
      t.target = *info.attacker;
      t.dmg = d * thorns * 3;
      _send_artifact("thorns", t);
    } else if (info.pvp) {
      t.target = *info.pvp;
      t.dmg = d * thorns;
      _send_artifact("thorns_pvp", t);
    }
  }
  // 11.
  if (poison > 0) buffs["poison"] = poison;
  if (web > 0) buffs["web"] = web;
  if (slow > 0) buffs["slow"] = slow;
  // 12.
  if (hp <= 0) {
    hp = 0;
    // Going down comes last because it erases poison, including what this same hit just set; web
    // and slow stay.
    _go_down();
  }
}

void Hero::heal(double frac) {
  if (downed) return;
  if (!std::isfinite(frac) || frac < 0) {
    _bad_event("heal ignored: the amount is not a finite fraction of 0 or more");
    return;
  }
  // The fraction is of max_hp, not of what is missing: 0.35 at 80 of 100 stops at 100.
  hp = std::min(max_hp, hp + max_hp * frac);
  _fx_heal();
}

bool Hero::apply_buff(const std::string& name, double secs) {
  if (!buff_row(name) || !std::isfinite(secs)) {
    _bad_event("buff \"" + name.substr(0, 40) + "\" ignored: unknown or not a number");
    return false;
  }
  if (secs > MAX_EVENT_BUFF) _bad_event("buff \"" + name + "\" clamped to " + std::to_string(int(MAX_EVENT_BUFF)) + " s");
  // Zero or a negative time is a valid request to end the buff, so it reports success.
  if (secs <= 0) {
    buffs.erase(name);
    return true;
  }
  buffs[name] = std::min(secs, MAX_EVENT_BUFF);
  return true;
}

void Hero::_go_down() {
  downed = true;
  // Drops the unpaid rest of a potion, so it does not carry over to a later revival.
  heal_left = 0;
  buffs.erase("poison");
  swing_t = -1;
  roll_t = -1;
  aiming = false;
  if (bow_node) bow_node->set_visible(false);
  if (world) world->on_local_downed(*this);
  _sound("down");
}

void Hero::revive(double frac) {
  // A late or repeated revival never touches a hero that is up.
  if (!downed) return;
  downed = false;
  hp = max_hp * frac;
  invuln = 2.0;
  _fx_sparkle(16, engine::Color(1, 1, 0.6f));
  _sound("revive");
}

void Hero::respawn_at(glm::vec3 p) {
  set_position(p);
  downed = false;
  hp = max_hp;
  invuln = 2.5;
  knock = glm::vec3(0.0f);
  _fx_sparkle(20, engine::Color(0.7f, 1, 0.7f));
}

void Hero::arena_reset(glm::vec3 p) {
  respawn_at(p);
  // Must follow respawn_at, which sets 2.5 seconds of invulnerability.
  invuln = 0.5;
  heal_left = 0;
  buffs.clear();
  potion_cd = roll_cd = atk_cd = 0;
  art_cd = {0, 0, 0};
  arrows = has_stats ? st.arrows_max : BASE_ARROWS;
  aiming = false;
  charge = 0;
  cur_speed = 0;  // standing: the state sent at once must not say walking
}

void Hero::_animate(double delta) {
  if (!model || !pivot) return;
  const double spd_ratio = cur_speed / BASE_SPEED;
  // The pivot's lift and the model's equal drop cancel out when upright. All three are set again
  // each frame because the downed, roll and spin poses overwrite some of them.
  pivot->set_position({0, PIVOT_HEIGHT, 0});
  pivot->set_rotation({0, float(yaw), 0});
  model->set_position({0, -PIVOT_HEIGHT, 0});
  if (bow_node) bow_node->set_visible(aiming && !downed && roll_t < 0);
  if (downed) {
    // On its back, feet toward the facing: the yaw turn, then tipped back about the side axis.
    pivot->set_position({0, 0.25f, 0});
    pivot->set_rotation({float(-PI / 2), float(yaw), 0});
    biped_pose(0, delta);
    model->rot("arm_r", {0, 0, 0.6f});
    model->rot("arm_l", {0, 0, -0.6f});
    return;
  }
  if (roll_t >= 0) {
    // Halfway through the roll p is 0.5 and the pivot has turned by PI, head down.
    const double p = roll_t / ROLL_TIME;
    biped_pose(0, delta);
    model->rot("leg_r", {-1.4f, 0, 0});
    model->rot("leg_l", {-1.4f, 0, 0});
    model->rot("arm_r", {-1.2f, 0, 0});
    model->rot("arm_l", {-1.2f, 0, 0});
    // One forward somersault over the roll, about hip height 0.6.
    pivot->set_position({0, 0.6f, 0});
    pivot->set_rotation({float(p * 2 * PI), float(yaw), 0});
    model->set_position({0, -0.6f, 0});
    return;
  }
  // The walk pose goes first, since the branches below override single bones of it.
  biped_pose(spd_ratio, delta);
  if (swing_t >= 0) {
    _swing_pose(std::clamp(swing_t / swing_dur, 0.0, 1.0));
  } else if (aiming) {
    // A remote hero is drawn with no pull, whatever its charge holds.
    const float pull = float(std::clamp(is_local ? charge : 0.0, 0.0, 1.0));
    model->rot("arm_l", {-1.57f, 0.25f, 0});
    model->rot("arm_r", {-1.57f, -0.55f - 0.35f * pull, 0});
    model->rot("body", {0, 0.25f, 0});
    model->rot("head", {0, -0.25f, 0});
  } else if (drink_t >= 0) {
    model->rot("arm_r", {-2.3f, 0, 0.5f});
    model->rot("head", {-0.35f, 0, 0});
  } else if (cheer_t >= 0) {
    const float w = float(0.3 * std::sin(10 * anim_t));
    model->rot("arm_r", {-2.9f + w, 0, 0.2f});
    model->rot("arm_l", {-2.9f - w, 0, -0.2f});
  } else {
    // At full speed s swings between -0.6 and 0.6, so the right arm moves between -0.65 and -0.05
    // and stays slightly raised.
    const double s = 0.6 * std::sin(walk_phase) * std::clamp(spd_ratio, 0.0, 1.0);
    model->rot("arm_r", {float(-0.35 - 0.5 * s), 0, 0.05f});
  }
}

void Hero::_swing_pose(double p) {
  // Ease-out: fast at first, slow at the end; p 0.5 already gives 0.875. A kind not matched below
  // keeps the walk pose.
  const double e = 1.0 - std::pow(1.0 - p, 3.0);
  const double sigma = swing_alt ? -1.0 : 1.0;
  const auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
  const std::string& k = swing_kind;
  if (k == "slash" || k == "sweep") {
    const double a = lerp(-2.4, -0.9, e);
    const double z = lerp(-0.9, 1.0, e) * sigma;
    model->rot("arm_r", {float(a), float(0.4 * z), float(z)});
    model->rot("body", {0, float(lerp(0.6, -0.6, e) * sigma), 0});
  } else if (k == "chop") {
    // Wind-up for the first 35 percent, then the strike: p 0.675 is halfway down, at -1.7.
    const double a = p < 0.35 ? lerp(-0.3, -2.9, p / 0.35) : lerp(-2.9, -0.5, (p - 0.35) / 0.65);
    model->rot("arm_r", {float(a), 0, 0.1f});
    model->rot("body", {p < 0.35 ? -0.1f : 0.25f, 0, 0});
  } else if (k == "stab" || k == "thrust") {
    const char* arm = (k == "thrust" || !swing_alt) ? "arm_r" : "arm_l";
    model->rot(arm, {float(-1.5 - 0.25 * std::sin(PI * p)), 0, 0});
    model->rot("body", {float(0.2 * std::sin(PI * p)), 0, 0});
  } else if (k == "punch") {
    model->rot(swing_alt ? "arm_r" : "arm_l", {float(-1.6 * std::sin(PI * p)), 0, 0});
  } else if (k == "spin") {
    model->rot("arm_r", {-1.5f, 0, 1.3f});
    model->rot("arm_l", {-1.5f, 0, -1.3f});
    // Replaces the yaw _animate set; the full turn ends at the starting facing, so the next pose
    // does not jump.
    pivot->set_rotation({0, float(yaw + 2 * PI * e), 0});
  } else if (k == "slam") {
    // Arms stay up until 0.3, fall until 0.55, then hold; p 0.425 gives -1.8.
    const double a = p < 0.3 ? -3.0 : (p < 0.55 ? lerp(-3.0, -0.6, (p - 0.3) / 0.25) : -0.6);
    model->rot("arm_r", {float(a), 0, -0.2f});
    model->rot("arm_l", {float(a), 0, 0.2f});
    model->rot("body", {p < 0.5 ? -0.15f : 0.35f, 0, 0});
  }
}

}  // namespace entities
