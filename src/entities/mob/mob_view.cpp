// The creature's per-frame driver on every device, the client view that follows the host's
// snapshot, the head bar and the ambient sounds.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "art/box_model.h"
#include "core/data/creatures.h"
#include "engine/rng.h"
#include "entities/mob/mob.h"
#include "entities/session.h"

namespace entities {

namespace {
constexpr double MAX_EXTRAPOLATION = 0.12;
constexpr double JUMP_DIST = 5.0;
constexpr double MAX_NET_SPEED = 25.0;
}  // namespace

void Mob::process(double delta) {
  // 1. clocks and flash
  anim_t += delta;
  st_t += delta;
  update_flash(delta);
  // 2. the dead only fall
  if (dead) {
    death_t += delta;
    _death_anim(delta);
    return;
  }
  // 3. think (host) or follow (client)
  if (auth) _host_update(delta);
  else _client_view(delta);
  // A death during the update (a burn, the end of a life, its own blast) already posed the fall.
  if (dead) {
    if (hp_bar) hp_bar->set_visible(false);
    return;
  }
  // 4. statuses, sound, pose, facing
  _status_fx(delta);
  _ambient(delta);
  _animate(delta);
  if (pivot) pivot->set_rotation({0.0f, float(yaw), 0.0f});
  // 5. the head bar
  _update_bar(delta);
}

void Mob::_update_bar(double delta) {
  hp_bar_t -= delta;
  if (!hp_bar) return;
  const bool show = is_alive() && hp_bar_t > 0 && hp < max_hp;
  hp_bar->set_visible(show);
  if (show && _bar_mat) _bar_mat->set_param("fill", std::clamp(hp / std::max(max_hp, 1e-9), 0.0, 1.0));
}

void Mob::_client_view(double delta) {
  // 1-2. toward the last known place, led a little by the estimated velocity
  _snap_age += delta;
  const glm::vec3 goal = net_pos + net_vel * float(std::min(_snap_age, MAX_EXTRAPOLATION));
  const glm::vec3 at = position();
  if (glm::length(goal - at) > JUMP_DIST) set_position(goal);
  else set_position(at + (goal - at) * float(std::clamp(delta * 14.0, 0.0, 1.0)));
  // 3. speed for the walk cycle, facing
  cur_speed = std::hypot(double(net_vel.x), double(net_vel.z));
  yaw = lerp_angle(yaw, net_yaw, std::clamp(delta * 12.0, 0.0, 1.0));
  // 4. the host's state
  if (net_state != state) {
    state = net_state;
    st_t = 0;
  }
}

void Mob::apply_snap(glm::vec3 pos, double y, int st, double hp_ratio, int flags) {
  if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) return;
  // 1. velocity estimate; a teleport leaves it at rest
  const glm::vec3 sample = (pos - net_pos) / float(std::max(_snap_age, 0.03));
  if (!(glm::length(sample) <= MAX_NET_SPEED)) net_vel = glm::vec3(0.0f);
  else net_vel += (sample - net_vel) * 0.6f;
  // 2. the new place; a state number beyond the known ones keeps the old state
  _snap_age = 0;
  net_pos = pos;
  if (std::isfinite(y)) net_yaw = y;
  if (st >= 0 && st <= S_LAST) net_state = st;
  // 3. hit points
  const double ratio = std::isfinite(hp_ratio) ? std::clamp(hp_ratio, 0.0, 1.0) : hp / std::max(max_hp, 1e-9);
  const double nh = ratio * max_hp;
  if (nh < hp - 0.01) show_hp();
  hp = nh;
  // 4. statuses to show
  _set_status_flags(flags);
}

void Mob::_ambient(double delta) {
  _amb_t -= delta;
  if (_amb_t > 0) return;
  _amb_t = world->cosmetic_rng().R(4.0, 9.0);
  if (team != TEAM_ENEMY || state == S_SPAWN) return;
  const std::string& m = _model_kind;
  const char* name = nullptr;
  if (m == "zombie" || m == "dunewight") name = "groan";
  else if (m == "skeleton" || m == "necromancer") name = "rattle";
  else if (m == "spider" || m == "cave_spider") name = "spider";
  else if (m == "axeguard" || m == "boltman" || m == "hexcaller" || m == "geomancer" || m == "witch" ||
           m == "arch_grimkin")
    name = "grimkin";
  if (name) world->play_sound(name, position(), -8.0);
}

}  // namespace entities
