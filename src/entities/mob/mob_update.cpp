// The creature's host update in its fixed order, its states and statuses, the status visuals
// on every device, and the hand-over to the behaviour of its AI kind.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "art/box_model.h"
#include "core/data/creatures.h"
#include "engine/rng.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/session.h"

namespace entities {

void Mob::_set_state(int st, bool reset) {
  if (st != state || reset) st_t = 0;
  state = st;
}

void Mob::set_status(const std::string& name, double value, double secs) {
  for (StatusEntry& e : status)
    if (e.name == name) {
      e.value = value;
      e.left = secs;
      return;
    }
  status.push_back({name, value, secs});
}

const StatusEntry* Mob::find_status(std::string_view name) const {
  for (const StatusEntry& e : status)
    if (e.name == name) return &e;
  return nullptr;
}

bool Mob::has_status(std::string_view name) const { return find_status(name) != nullptr; }

int Mob::status_flags() const {
  int f = 0;
  if (has_status("burn")) f |= F_BURN;
  if (has_status("slow")) f |= F_SLOW;
  if (has_status("stun")) f |= F_STUN;
  if (charm_t > 0) f |= F_CHARMED;
  if (has_status("buff")) f |= F_BUFF;
  return f;
}

double Mob::speed_factor() const {
  // In entry order: a slow sets the factor, so it replaces an earlier buff's; a buff multiplies.
  double sf = 1.0;
  for (const StatusEntry& e : status) {
    if (e.name == "slow") sf = 1.0 - e.value;
    else if (e.name == "buff") sf *= 1.35;
  }
  return sf;
}

Ent* Mob::target_ent() const {
  if (!target || !world) return nullptr;
  if (target_hero) return world->hero(target);
  return world->mob(target);
}

void Mob::set_target(Ent* e) {
  target = e ? e->id : 0;
  target_hero = e && e->team == TEAM_HERO;
}

void Mob::_host_update(double delta) {
  // Quarter-seconds of the own clock that this frame crossed; the burn ticks once for each.
  const double quarter = std::floor(anim_t * 4.0);
  const int ticks = int(std::max(0.0, quarter - _anim_quarter));
  _anim_quarter = quarter;

  // 1. rising
  if (state == S_SPAWN) {
    spawn_t -= delta;
    if (spawn_t <= 0) state = S_IDLE;
    return;
  }
  // 2. a target that is gone
  if (!target_ent()) set_target(nullptr);
  // 3. statuses in entry order
  const double sf = speed_factor();
  for (std::size_t i = 0; i < status.size() && ticks > 0; ++i) {
    if (status[i].name != "burn") continue;
    MobDamageInfo info;
    info.peer = last_attacker;
    info.dot = true;
    const double v = status[i].value;
    for (int t = 0; t < ticks && is_alive(); ++t) world->damage_mob(*this, v * 0.25, info);
    break;
  }
  for (std::size_t i = 0; i < status.size();) {
    status[i].left -= delta;
    if (status[i].left <= 0) status.erase(status.begin() + std::ptrdiff_t(i));
    else ++i;
  }
  if (!is_alive()) return;
  // 4. charm
  if (charm_t > 0) {
    charm_t -= delta;
    if (charm_t <= 0) {
      team = orig_team;
      set_target(nullptr);
    }
  }
  // 5. timed life
  if (life_t > 0) {
    life_t -= delta;
    if (life_t <= 0) {
      world->kill_mob(*this, 0, MobDamageInfo{});
      return;
    }
  }
  // 6. knockback
  const float kl = glm::length(kb);
  if (kl > 0.05f) {
    _move(kb * float(delta));
    const float nl = std::max(0.0f, kl - float(14.0 * delta));
    kb *= nl / kl;
  }
  // 7. stun: statuses ran, everything else waits
  if (has_status("stun") || has_status("chain")) {
    state = S_STUN;
    return;
  }
  if (state == S_STUN) state = S_IDLE;
  // 8. cooldowns
  atk_cd -= delta;
  special_cd -= delta;
  special2_cd -= delta;
  think_t -= delta;
  // 9. thinking
  if (think_t <= 0) {
    think_t = world->cosmetic_rng().R(0.2, 0.35);
    Ent* cur = target_ent();
    if (!cur) set_target(nullptr);
    set_target(world->find_target(*this, cur));
  }
  // 10. behaviour; bosses run their own pattern and never separate
  if (d->ai.starts_with("boss_")) {
    _boss_update(delta, sf);
    return;
  }
  _behaviour(delta, sf);
  if (dead) return;
  // 11. separation, spread over three frames; only the "boss_" patterns (returned above) skip it,
  // so the slime king, which runs the slime behaviour, is pushed apart like any creature
  if ((world->frame_count() + id) % 3 == 0) _separate(delta * 3.0);
}

void Mob::_status_fx(double delta) {
  const int f = auth ? status_flags() : _vis_flags;
  if (f == 0) {
    if (!aura_on && _aura_set && model) {
      model->set_param("aura", 0.0);
      _aura_set = false;
    }
    return;
  }
  FX* fx = world->fx();
  if (fx && world->cosmetic_rng().F() < delta * 12.0) {
    const glm::vec3 at = position();
    if (f & F_BURN) fx->fire(at, 1);
    if (f & F_SLOW) fx->frost(at);
    if (f & F_STUN) fx->stun_stars(at + glm::vec3(0, float(_bar_height() - 0.2), 0));
  }
  if (!model) return;
  if (f & F_CHARMED) {
    model->set_param("aura_color", engine::Color(1.0f, 0.5f, 0.8f));
    model->set_param("aura", 0.8);
    _aura_set = true;
  } else if (f & F_BUFF) {
    model->set_param("aura_color", engine::Color(0.8f, 0.3f, 1.0f));
    model->set_param("aura", 0.9);
    _aura_set = true;
  }
}

}  // namespace entities
