// World's per-frame update: the local hero's camera, lights and play aids on every device, then on
// the host the directors and the host update (snapshot, all-down countdown, automatic revival).
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/net/net.h"
#include "engine/render/renderer.h"
#include "entities/hero/hero.h"
#include "entities/hero_input.h"
#include "session/director/arena_director.h"
#include "session/director/mission_director.h"
#include "session/world.h"
#include "world/view/level_view.h"
#include "world/view/world_env.h"

namespace session {

glm::vec3 World::screen_to_world_dir(glm::vec2 mv) const {
  if (!(glm::length(mv) >= STICK_DEAD_ZONE)) return glm::vec3(0.0f);  // also a NaN stick
  const float s = std::sin(glm::radians(float(world::WorldEnv::YAW)));
  const float c = std::cos(glm::radians(float(world::WorldEnv::YAW)));
  const glm::vec3 forward(-s, 0.0f, -c), right(c, 0.0f, -s);
  glm::vec3 d = right * mv.x + forward * (-mv.y);
  const float len = glm::length(d);
  return len > 1.0f ? d / len : d;
}

void World::process(double dt) {
  _gate.drops().tick();
  _host_log.tick();
  if (std::isfinite(dt) && dt > 0) play_time += dt;
  if (!ready_done) return;
  ++frames;
  if (local_hero) _update_local(dt);
  if (is_host()) {
    _update_directors(dt);
    _host_update(dt);
  }
  _run_waits(dt);
}

void World::_update_local(double dt) {
  const glm::vec3 at = local_hero->position();
  const glm::vec2 stick = controls ? controls->move() : glm::vec2(0.0f);
  if (env) {
    env->target = at;
    const float k = float(std::min(1.0, 2.0 * dt));
    env->lead += (1.2f * screen_to_world_dir(stick) - env->lead) * k;
  }
  if (_ctx.renderer) _ctx.renderer->set_global("player_pos", at);
  if (view) view->focus = at;
  _local_interactions(dt);
  _guide(dt);
  _update_target_ring();
  _explore(dt);
  tp_cd -= dt;
  _ambient(dt, at);
  _perf_check(dt);
  _combat_camera(dt, at);
}

void World::_update_directors(double dt) {
  if (ArenaDirector* a = arena_director(*this)) a->update(dt);
  if (Director* d = mission_director(*this)) d->update(dt);
}

void World::_host_update(double dt) {
  // 1. the creature snapshot, at a fixed period; the overshoot is not carried over. The slack
  // absorbs the rounding of summed frame times: at 60 fps three frames must reach 0.05.
  snap_t -= dt;
  if (snap_t <= SNAP_SLACK) {
    snap_t = SNAP_RATE;
    if (_ctx.net && _ctx.net->is_online() && !_ctx.net->link().peers().empty()) _send_snapshot();
  }
  // 2. the all-down countdown holds everything below while it runs, its last frame included
  if (all_down_t >= 0.0) {
    all_down_t -= dt;
    if (all_down_t < 0.0) {
      bool all_down = !heroes.empty();
      heroes.each([&](int id, entities::Hero*) { all_down = all_down && downed_peers.count(id); });
      if (all_down) _all_down();
    }
    return;
  }
  // 3. automatic revival
  std::vector<int> due;
  for (auto& [pid, t] : auto_revive) {
    t -= dt;
    if (t <= 0.0) due.push_back(pid);
  }
  for (int pid : due) {
    auto_revive.erase(pid);
    if (!downed_peers.count(pid)) continue;
    to_peer(pid, "ev_revived", {pid});
    downed_peers.erase(pid);
  }
}


}  // namespace session
