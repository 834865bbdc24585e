// Hero per-frame update: the local hero's timers, walking, rolling and actions; the state
// message; the remote hero following its owner's messages.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/profile/profile.h"
#include "engine/rng.h"
#include "entities/hero/hero.h"
#include "entities/hero_input.h"
#include "entities/session.h"
#include "world/level_data.h"

namespace entities {

namespace {

double flat_len(glm::vec3 v) { return std::hypot(double(v.x), double(v.z)); }
bool finite3(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Buff speed factors apply in this order; all multiply.
constexpr std::string_view SPEED_BUFFS[] = {"death_cap", "swift", "swiftness", "swiftfoot", "ghost", "slow", "web"};

}  // namespace

void Hero::process(double delta) {
  _drops.tick();
  anim_t += delta;
  update_flash(delta);
  if (is_local)
    _local(delta);
  else
    _remote(delta);
  _animate(delta);
  if (ring) ring->set_visible(!downed);
}

glm::vec3 Hero::_facing() const { return {float(std::sin(yaw)), 0.0f, float(std::cos(yaw))}; }

void Hero::_move_by(glm::vec3 step) {
  if (!world) return;
  set_position(world->lv().move(position(), step, float(radius)));
}

void Hero::_sound(std::string_view name, double db) {
  if (world) world->play_sound(name, position(), db);
}

double Hero::_attack_speed() const {
  double s = 1.0;
  if (_buff("death_cap")) s *= 2.0;
  if (_buff("rampage")) s *= 1.5;
  const double frenzied = st.armor_ench("frenzied");
  if (frenzied > 0 && hp < 0.5 * max_hp) s *= 1.0 + frenzied;
  return s;
}

void Hero::_local(double delta) {
  HeroInput* in = world ? world->controls() : nullptr;
  // 1. Timers; cooldowns may go below 0. Buffs run out at 0.
  atk_cd -= delta;
  roll_cd -= delta;
  potion_cd -= delta;
  reload -= delta;
  invuln -= delta;
  combo_reset -= delta;
  for (double& c : art_cd) c -= delta;
  if (combo_reset <= 0) combo = 0;
  for (auto it = buffs.begin(); it != buffs.end();) {
    it->second -= delta;
    it = it->second <= 0 ? buffs.erase(it) : std::next(it);
  }
  // 2. Potion healing, paid out at 1.6 × max hp per second.
  if (heal_left > 0) {
    const double h = std::min(heal_left, max_hp * 1.6 * delta);
    heal_left -= h;
    hp = std::min(max_hp, hp + h);
  }
  // 3. Gestures.
  if (swing_t >= 0) {
    swing_t += delta;
    if (swing_t >= swing_dur) swing_t = -1;
  }
  if (drink_t >= 0) {
    drink_t += delta;
    if (drink_t >= 0.6) drink_t = -1;
  }
  if (cheer_t >= 0) {
    cheer_t += delta;
    if (cheer_t >= 2.0) cheer_t = -1;
  }
  // 4. Poison: never below 1 hp.
  if (_buff("poison") && !downed && hp > 1) {
    hp = std::max(1.0, hp - max_hp * 0.012 * delta);
    if (world && world->cosmetic_rng().F() < 6 * delta) _fx_poison();
  }
  // 5. The god option.
  if (world && world->profile().par_bool("god", false)) hp = max_hp;
  // 6. Downed or frozen: only the state goes out, and it says standing still (the last walking
  // speed would walk the hero in place here and on every other device).
  if (downed || (world && world->frozen())) {
    cur_speed = 0;
    _send_state(delta);
    return;
  }
  // 7. Direction and speed.
  const glm::vec2 mv = in ? in->move() : glm::vec2(0.0f);
  const glm::vec3 dir = world ? world->screen_to_world_dir(mv) : glm::vec3(0.0f);
  double spd = has_stats ? st.speed : BASE_SPEED;
  for (std::string_view b : SPEED_BUFFS)
    if (_buff(b)) spd *= buff_row(b)->speed;
  // 8. Rolling: fixed speed, no other action.
  if (roll_t >= 0) {
    roll_t += delta;
    _move_by(roll_dir * float(ROLL_SPEED * delta));
    if (roll_t >= ROLL_TIME) {
      roll_t = -1;
      const double swiftfoot = st.armor_ench("swiftfooted");
      if (swiftfoot > 0) buffs["swiftfoot"] = swiftfoot;
    }
    _send_state(delta);
    _post_move(delta);
    return;
  }
  // 9. Roll start; the press is consumed whether or not a roll can start.
  const bool roll_pressed = in && in->just("roll");
  if (roll_pressed && roll_cd <= 0 && !_buff("web")) {
    glm::vec3 d = glm::length(dir) > 0.1f ? dir : _facing();
    d.y = 0;
    roll_dir = glm::length(d) > 0 ? glm::normalize(d) : glm::vec3(0, 0, 1);
    yaw = std::atan2(roll_dir.x, roll_dir.z);
    roll_t = 0;
    roll_cd = roll_cd_max;
    invuln = ROLL_TIME + 0.05;
    swing_t = -1;
    aiming = false;
    charge = 0;
    if (bow_node) bow_node->set_visible(false);
    if (world) world->send_hero_fx(peer_id, "roll", HeroFx{});
    _sound("roll");
    _send_state(delta);
    return;
  }
  // 10. Lunge of a swing.
  if (lunge_t > 0) {
    const glm::vec3 step = lunge_left * float(std::min(delta / lunge_t, 1.0));
    _move_by(step);
    lunge_left -= step;
    lunge_t -= delta;
    if (lunge_t <= 0) lunge_left = glm::vec3(0.0f);
  }
  // 11. Walking, with knockback on top.
  const double factor = aiming ? 0.45 : (swing_t >= 0 ? 0.35 : 1.0);
  glm::vec3 v = dir * float(spd * factor);
  const float kl = glm::length(knock);
  if (kl > 0.05f) {
    v += knock;
    const float nl = std::max(0.0f, kl - float(18.0 * delta));
    knock = knock * (nl / kl);
  }
  const glm::vec3 before = position();
  _move_by(v * float(delta));
  cur_speed = flat_len(position() - before) / std::max(delta, 0.0001);
  // 12. Turning toward the walk.
  if (glm::length(dir) > 0.1f && swing_t < 0 && !aiming) turn_towards(std::atan2(dir.x, dir.z), delta, 16.0);
  // 13. The explorer enchantment heals per 12 units walked.
  const double explorer = st.armor_ench("explorer");
  if (explorer > 0) {
    explore_acc += cur_speed * delta;
    if (explore_acc > 12) {
      explore_acc = 0;
      heal(explorer);
    }
  }
  // 14-19. Attacks and item uses.
  const double atk_speed = _attack_speed();
  if (in && in->held("attack") && atk_cd <= 0 && st.has_melee()) _swing(atk_speed);
  _update_ranged(delta, in, atk_speed);
  if (in && in->just("potion") && potion_cd <= 0) _drink();
  for (int i = 0; i < 3; ++i) {
    static constexpr std::string_view ART[] = {"art1", "art2", "art3"};
    if (in && in->just(ART[i])) _use_artifact(i);
  }
  if (in && in->just("consumable")) _use_consumable();
  _armor_effects(delta);
  // 20. Footsteps.
  if (cur_speed > 1) {
    step_t -= delta * cur_speed / BASE_SPEED;
    if (step_t <= 0) {
      step_t = 0.34;
      _sound("step", -16);
    }
  }
  // 21. Heartbeat below a quarter of the hit points.
  if (hp < 0.25 * max_hp) {
    beat_t -= delta;
    if (beat_t <= 0) {
      beat_t = 0.85;
      if (world) world->play_sound("heartbeat", std::nullopt, -4);
    }
  }
  // 22.
  _send_state(delta);
  _post_move(delta);
}

void Hero::_send_state(double delta) {
  net_t -= delta;
  if (net_t <= 0) {
    // The period keeps what the frame overshot, so 60 frames a second still send 20 messages
    // (restarting at 0.05 loses a rounding sliver every time and sends only 15); a slow frame
    // rate still sends at most one a frame.
    net_t = std::max(net_t + NET_PERIOD, 0.0);
    if (world) world->send_hero_state(*this);
  }
}

void Hero::_post_move(double delta) {
  if (!world || invuln > 0) return;
  const world::LevelData& lv = world->lv();
  const glm::vec3 p = position();
  const int x = int(std::floor(p.x)), z = int(std::floor(p.z));
  if (!lv.in_grid(x, z) || (lv.cflags[size_t(lv.ci(x, z))] & world::LevelData::CF_LAVA) == 0) return;
  // Per second rather than per frame, so falling takes as long at any frame rate.
  take_hit(LAVA_PER_SECOND * max_hp * delta, p, HeroHitInfo{});
}

int Hero::anim_code() const {
  if (downed) return ANIM_DOWNED;
  if (roll_t >= 0) return ANIM_ROLL;
  if (aiming) return ANIM_AIM;
  if (drink_t >= 0) return ANIM_DRINK;
  if (cheer_t >= 0) return ANIM_CHEER;
  if (cur_speed > 0.5) return ANIM_WALK;
  return ANIM_IDLE;
}

HeroState Hero::state_message() const {
  HeroState s;
  s.pid = peer_id;
  s.p = position();
  s.y = yaw;
  s.anim = anim_code();
  s.h = hp;
  s.mh = max_hp;
  return s;
}

bool Hero::apply_net_state(glm::vec3 p, double y, int anim, double h, double mh) {
  if (!finite3(p) || !std::isfinite(y) || !std::isfinite(h) || !std::isfinite(mh) || mh <= 0) {
    _drops.drop("hero state of peer " + std::to_string(peer_id) +
                " dropped: a value is not finite or the maximum is not positive");
    return false;
  }
  const bool known = anim == ANIM_IDLE || anim == ANIM_WALK || (anim >= ANIM_AIM && anim <= ANIM_DRINK);
  const glm::vec3 nv = (p - net_pos) / float(std::max(_net_age, 0.03));
  if (glm::length(nv) > MAX_NET_SPEED)
    net_vel = glm::vec3(0.0f);
  else
    net_vel += (nv - net_vel) * 0.6f;
  _net_age = 0;
  net_pos = p;
  net_yaw = y;
  net_anim = known ? anim : ANIM_IDLE;
  max_hp = mh;
  hp = std::clamp(h, 0.0, mh);
  return true;
}

void Hero::_remote(double delta) {
  _net_age += delta;
  const glm::vec3 goal = net_pos + net_vel * float(std::min(_net_age, MAX_EXTRAPOLATION));
  const glm::vec3 pos = position();
  if (glm::length(goal - pos) > REMOTE_JUMP)
    set_position(goal);
  else
    set_position(pos + (goal - pos) * float(std::clamp(14.0 * delta, 0.0, 1.0)));
  cur_speed = net_anim == ANIM_WALK ? flat_len(net_vel) : 0.0;
  turn_towards(net_yaw, delta, 14.0);
  downed = net_anim == ANIM_DOWNED;
  aiming = net_anim == ANIM_AIM;
  if (bow_node) bow_node->set_visible(aiming);
  if (net_anim == ANIM_ROLL && roll_t < 0) {
    roll_t = 0;
  } else if (roll_t >= 0) {
    roll_t += delta;
    if (roll_t >= ROLL_TIME) roll_t = -1;
  }
  if (swing_t >= 0) {
    swing_t += delta;
    if (swing_t >= swing_dur) swing_t = -1;
  }
  if (net_anim == ANIM_DRINK && drink_t < 0) {
    drink_t = 0;
  } else if (drink_t >= 0) {
    drink_t += delta;
    if (drink_t >= 0.6) drink_t = -1;
  }
  cheer_t = net_anim == ANIM_CHEER ? 0.5 : -1;
}

void Hero::remote_roll() {
  roll_t = 0;
  _sound("roll");
}

}  // namespace entities
