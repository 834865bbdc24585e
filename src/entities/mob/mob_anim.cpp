// Creature poses by model family, from what every device knows (state, state timer, measured
// speed, own clock), and the death: the fall, the red flash, the vanishing and the removal.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/box_model.h"
#include "core/data/creatures.h"
#include "engine/rng.h"
#include "entities/fx/fx.h"
#include "entities/mob/mob.h"
#include "entities/session.h"

namespace entities {

namespace {
constexpr double PI = std::numbers::pi;
const engine::Color DEATH_RED{1.0f, 0.1f, 0.1f};

glm::vec3 v3(double x, double y, double z) { return {float(x), float(y), float(z)}; }

bool is_one_of(const std::string& s, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (s == n) return true;
  return false;
}
}  // namespace

// The family poses write into lift instead of moving the pivot, and the pivot is placed once after
// them, so hover, rise and bob add up. Where two steps turn the same part, the later call wins;
// the dazed head therefore comes last. Without a model nothing is posed.
void Mob::_animate(double delta) {
  if (!model) return;
  // 1. speed ratio
  const double r = cur_speed / std::max(spd, 0.5);
  const std::string& mk = _model_kind;
  // Windup progress from 0 to 1, held at 1 once the time is up. A windup of 0.8 s at st_t 0.4
  // gives 0.5; the floor of 0.1 keeps a row with zero windup from dividing by zero.
  const double w = std::clamp(st_t / std::max(d->windup, 0.1), 0.0, 1.0);
  // 2. hover and rising
  float lift = float(fly_h);
  if (state == S_SPAWN) {
    // The host reads the rise from spawn_t, which setup starts at RISE_TIME; other devices read it
    // from the state timer. Either way p goes from 0, sunk by RISE_DEPTH, to 1, at full height.
    const double p = auth ? 1.0 - std::clamp(spawn_t / RISE_TIME, 0.0, 1.0) : std::clamp(st_t / RISE_TIME, 0.0, 1.0);
    lift -= float((1.0 - p) * RISE_DEPTH);
    FX* fx = world->fx();
    if (fx && world->cosmetic_rng().F() < 0.3)
      fx->burst(position() + glm::vec3(0, 0.1f, 0), engine::Color(0.45f, 0.35f, 0.25f), 1, 1.5f, 0.12f, 0.5f, 6.0f);
  }
  // 4. the family's pose (it may lift the pivot further)
  if (mk == "boomling") {
    quad_pose(r, delta);
    if (state == S_FUSE) {
      // The phase grows with the square of time, so the flicker quickens: 8 radians per second at
      // the start, 36 after one second. f swings between -1 and 1, which keeps the flash between 0
      // and 0.7.
      const double f = std::sin(st_t * (8.0 + 14.0 * st_t));
      model->flash(engine::Color(1, 1, 1), float(0.35 + 0.35 * f));
      model->set_scale(glm::vec3(float(mscale * (1.0 + 0.12 * st_t + 0.04 * f))));
    } else {
      // Undoes the swelling when no fuse burns; nothing else in this branch resets the scale.
      model->set_scale(glm::vec3(float(mscale)));
    }
  } else if (mk == "spider" || mk == "cave_spider") {
    _fam_spider(r, delta);
  } else if (mk == "slime") {
    // Posed from the state timer alone, so it needs neither speed ratio nor frame time; the hop
    // height comes back through lift.
    _fam_slime(lift);
  } else if (mk == "wolf" || mk == "wolf_pet") {
    quad_pose(r, delta);
    model->rot("tail", v3(0.6 + 0.2 * std::sin(8 * anim_t), 0.4 * std::sin(6 * anim_t), 0));
    model->rot("head", state == S_WINDUP || state == S_ATTACK ? v3(0.3 * std::sin(20 * st_t), 0, 0) : v3(0, 0, 0));
  } else if (mk == "llama") {
    quad_pose(r, delta);
    model->rot("head", state == S_WINDUP ? v3(-0.3, 0, 0) : v3(0, 0, 0));
  } else if (mk == "wispling") {
    // It hovers, so the speed ratio passed is 0 however fast it moves.
    biped_pose(0.0, delta);
    lift += float(0.15 * std::sin(4 * anim_t));
    const double flap = 0.5 * std::sin(22 * anim_t);
    model->rot("wing_r", v3(0, 0.5 + flap, 0));
    model->rot("wing_l", v3(0, -0.5 - flap, 0));
    model->rot("arm_r", state == S_WINDUP || state == S_ATTACK ? v3(-1.5, 0, 0) : v3(-0.4, 0, 0));
  } else if (mk == "cauldron") {
    const double pulse = 0.03 * std::sin(3 * anim_t);
    // Height and width change in opposite directions: a cast squashes it wide and low, and at rest
    // it breathes by 3 percent.
    glm::vec3 s = state == S_CAST || state == S_WINDUP ? v3(1.08, 0.92, 1.08) : v3(1 + pulse, 1 - pulse, 1 + pulse);
    model->set_scale(s * float(mscale));
  } else if (mk == "heart_of_gloam") {
    lift += float(0.3 * std::sin(1.6 * anim_t));
    model->rot("body", v3(0, 0.6 * anim_t, 0));
    const char* shards[] = {"shard_a", "shard_b", "shard_c", "shard_d"};
    // Adding i sets each shard one radian ahead of the one before, so they tumble out of step.
    for (int i = 0; i < 4; ++i) model->rot(shards[i], v3(1.3 * anim_t + i, 2.0 * anim_t, 0));
  } else if (mk == "hollowguard") {
    _fam_hollowguard(r, delta, w);
  } else if (mk == "emberite_golem" || mk == "iron_golem") {
    _fam_golem(r, delta, w);
  } else {
    _biped_anim(delta, r);
  }
  // 3. the pivot's height
  if (pivot) pivot->set_position({0, PIVOT_HEIGHT + lift, 0});
  // 5. dazed
  if (state == S_STUN) model->rot("head", v3(0, 0.4 * std::sin(8 * anim_t), 0));
}

void Mob::_fam_spider(double r, double delta) {
  // The cadence follows speed up to 1.5 times normal, while the size of the steps stops growing at
  // 1.
  walk_phase += delta * 14.0 * std::clamp(r, 0.0, 1.5);
  const double k = std::clamp(r, 0.0, 1.0);
  for (int i = 0; i < 4; ++i) {
    const double ph = walk_phase + i * PI / 2;
    const double swing = std::sin(ph) * 0.35 * k;
    // Only the positive half of the cosine lifts a leg: it is raised while swing increases and
    // stays down on the way back.
    const double lift = std::max(0.0, std::cos(ph)) * 0.3 * k;
    const std::string n = std::to_string(i);
    // The resting fan is -0.6, -0.2, 0.2 and 0.6 radians for legs 0 to 3; the left side mirrors
    // it.
    model->rot("leg_r" + n, v3(0, (i - 1.5) * 0.4 + swing, -0.55 + lift));
    model->rot("leg_l" + n, v3(0, -(i - 1.5) * 0.4 - swing, 0.55 - lift));
  }
  model->rot("head", state == S_WINDUP ? v3(-0.3, 0, 0) : v3(0, 0, 0));
}

void Mob::_fam_slime(float& lift) {
  double s;
  if (state == S_HOP) {
    // 0.45 s is the hop time in _ai_slime and must match it, or the slime would land visibly early
    // or late. Halfway, at h 0.5, the lift peaks at 0.54 times mscale.
    const double h = st_t / 0.45;
    lift += float(std::sin(h * PI) * 0.9 * mscale * 0.6);
    s = 1.0 + 0.15 * std::sin(h * PI);
  } else {
    s = 1.0 - 0.06 * std::sin(6 * st_t);
  }
  // Dividing by the root of the stretch keeps the volume constant: at s 1.15 the sides shrink to
  // about 0.93.
  const double side = mscale / std::sqrt(std::max(s, 0.01));
  model->set_scale(v3(side, mscale * s, side));
}

void Mob::_fam_hollowguard(double r, double delta, double w) {
  biped_pose(0.7 * r, delta);
  const double swing = 0.35 * std::sin(walk_phase) * std::clamp(r, 0.0, 1.0);
  model->rot("arm_r", v3(-swing, 0, 0.12));
  model->rot("arm_l", v3(swing, 0, -0.12));
  model->rot("head", v3(0, 0.25 * std::sin(1.3 * anim_t), 0));
  // From here each action replaces the walking arms set above, so these calls must stay after
  // them.
  if (state == S_WINDUP) {
    model->rot("arm_r", v3(-2.6 * w, 0, 0));
    model->rot("arm_l", v3(-2.6 * w, 0, 0));
  } else if (state == S_ATTACK) {
    model->rot("arm_r", v3(-0.5, 0, 0));
    model->rot("arm_l", v3(-0.5, 0, 0));
  } else if (state == S_CAST && wcast == "boom") {
    // wcast holds the last "boom" or "slam" that show_action saw; "boom" spreads the arms and
    // glows, any other cast raises them.
    model->rot("arm_r", v3(-0.4, 0, 1.2));
    model->rot("arm_l", v3(-0.4, 0, -1.2));
    model->rot("head", v3(-0.5, 0, 0));
    model->flash(engine::Color(0.3f, 0.95f, 1.0f), float(0.25 + 0.2 * std::sin(18 * st_t)));
  } else if (state == S_CAST) {
    model->rot("arm_r", v3(-2.9, 0, 0));
    model->rot("arm_l", v3(-2.9, 0, 0));
  }
}

void Mob::_fam_golem(double r, double delta, double w) {
  biped_pose(0.8 * r, delta);
  const double swing = 0.4 * std::sin(walk_phase) * std::clamp(r, 0.0, 1.0);
  model->rot("arm_r", v3(-swing, 0, 0.08));
  model->rot("arm_l", v3(swing, 0, -0.08));
  double both = 0;
  // The flag tells "no action" apart from an angle, so the walking swing is not overwritten with
  // 0.
  bool set = true;
  if (state == S_WINDUP) both = -2.4 * w;
  else if (state == S_ATTACK) both = -0.6;
  else if (state == S_CAST) both = -2.8;
  else set = false;
  if (set) {
    model->rot("arm_r", v3(both, 0, 0));
    model->rot("arm_l", v3(both, 0, 0));
  }
}

void Mob::_biped_anim(double delta, double r) {
  const std::string& mk = _model_kind;
  const bool zombie_arms = mk == "zombie" || mk == "dunewight";
  const bool bow = mk == "skeleton" || mk == "boltman" || d->ai == "ranged";
  const double w = std::clamp(st_t / std::max(d->windup, 0.1), 0.0, 1.0);
  // 1. walk
  biped_pose(r, delta, zombie_arms ? 1.45 : 0.0);
  // 2-4. actions
  if (state == S_WINDUP) {
    if (bow) {
      // The left arm stays level, about a quarter turn up, while the right draws sideways with the
      // windup.
      model->rot("arm_l", v3(-1.57, 0.25, 0));
      model->rot("arm_r", v3(-1.57, -0.6 * w, 0));
    } else if (zombie_arms) {
      model->rot("arm_r", v3(-1.5 - w, 0, 0));
      model->rot("arm_l", v3(-1.5 - w, 0, 0));
    } else {
      // The right arm rises from -0.5 to -2.8 radians, ready for the strike pose of S_ATTACK.
      model->rot("arm_r", v3(-0.5 - 2.3 * w, 0, 0.2));
    }
  } else if (state == S_ATTACK) {
    if (zombie_arms) {
      model->rot("arm_r", v3(-0.9, 0, 0));
      model->rot("arm_l", v3(-0.9, 0, 0));
    } else if (mk != "skeleton" && mk != "boltman") {
      model->rot("arm_r", v3(-0.4, 0, -0.3));
    }
  } else if (state == S_CAST) {
    const double wave = 0.2 * std::sin(12 * st_t);
    model->rot("arm_r", v3(-2.6 + wave, 0, 0.3));
    model->rot("arm_l", v3(-2.6 - wave, 0, -0.3));
  }
  // 5. robed casters glide
  if (is_one_of(mk, {"hexcaller", "witch", "necromancer", "tomblord_one", "arch_grimkin"}) && state != S_CAST &&
      state != S_WINDUP) {
    // Stills the legs after biped_pose has swung them; placed before it, the walk would show
    // again.
    model->rot("leg_r", v3(0, 0, 0));
    model->rot("leg_l", v3(0, 0, 0));
  }
}

void Mob::start_death() {
  // A repeated call must not restart death_t, or the fall would begin again and the removal be put
  // off.
  if (dead) return;
  dead = true;
  death_t = 0;
  if (hp_bar) hp_bar->set_visible(false);
  set_flash(DEATH_RED, 0.6);
}

// Each stage compares death_t with a threshold rather than an exact moment, so a long frame cannot
// skip one.
void Mob::_death_anim(double) {
  // 2. the fall; a boss dies standing
  if (model) {
    // The fall takes 0.4 s: at 0.1 s p is 0.25, a roll of 22.5 degrees.
    const double p = std::clamp(death_t / 0.4, 0.0, 1.0);
    if (pivot && !is_boss()) pivot->set_rotation(v3(0, yaw, p * PI / 2));
    model->flash(DEATH_RED, 0.6f);
  }
  // 3. vanish in a puff, once
  if (death_t > DEATH_VANISH && !_poofed) {
    // Set even without a model, so this block is entered once per creature.
    _poofed = true;
    if (model) {
      model->set_visible(false);
      if (shadow_blob) shadow_blob->set_visible(false);
      if (FX* fx = world->fx()) fx->poof(position(), 10 + int(mscale * 6));
    }
  }
  // 4. gone
  if (death_t > DEATH_FREE && !is_queued_for_deletion()) queue_free();
}

}  // namespace entities
