// The particle and flash pools: adding, the per-frame walk with removal by moving the last live
// entry into the gap, and the instance arrays rewritten in place and handed over in one piece.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "entities/fx/fx.h"

namespace entities {

namespace {
constexpr float MAX_LIFE = 600.0f;
constexpr float MAX_SIZE = 64.0f;
constexpr float MAX_SPEED = 500.0f;
constexpr float MAX_GRAV = 500.0f;
// A time of 0 or less is kept as given so the entry expires at the next frame; the full time
// only divides, so it never reaches 0.
constexpr float MIN_FULL = 1e-6f;

void write_instance(float* d, float s, const glm::vec3& p, float r, float g, float b, float a) {
  d[0] = s, d[1] = 0, d[2] = 0, d[3] = p.x;
  d[4] = 0, d[5] = s, d[6] = 0, d[7] = p.y;
  d[8] = 0, d[9] = 0, d[10] = s, d[11] = p.z;
  d[12] = r, d[13] = g, d[14] = b, d[15] = a;
}
}  // namespace

void FX::spawn(glm::vec3 pos, glm::vec3 vel, Color col, float life, float size, float grav, int home) {
  if (!_check("spawn", {pos.x, pos.y, pos.z, vel.x, vel.y, vel.z, col.r, col.g, col.b, life, size, grav})) return;
  _spawn_raw(pos, glm::clamp(vel, -MAX_SPEED, MAX_SPEED), {col.r, col.g, col.b}, life, size, grav, home);
}

void FX::_spawn_raw(glm::vec3 pos, glm::vec3 vel, glm::vec3 col, float life, float size, float grav, int home) {
  if (_p.count >= MAX_P) return;
  const int i = _p.count++;
  _p.pos[i] = pos;
  _p.vel[i] = vel;
  _p.col[i] = col;
  life = std::min(life, MAX_LIFE);
  _p.life[i] = life;
  _p.full[i] = std::max(life, MIN_FULL);
  _p.size[i] = std::clamp(size, 0.0f, MAX_SIZE);
  _p.grav[i] = std::clamp(grav, -MAX_GRAV, MAX_GRAV);
  _p.home[i] = home < 0 ? NO_HOME : home;
}

void FX::burst(glm::vec3 pos, Color col, int n, float speed, float size, float life, float grav, float up,
               std::optional<Color> col2) {
  const Color c2 = col2.value_or(col);
  if (!_check("burst", {pos.x, pos.y, pos.z, col.r, col.g, col.b, c2.r, c2.g, c2.b, speed, size, life, grav, up})) return;
  if (n <= 0) return;
  // More than the pool holds would only be dropped: a huge count costs what a full pool costs.
  n = std::min(n, MAX_P);
  if (_q() == 0) n = std::max(1, n / 2);
  speed = std::clamp(speed, -MAX_SPEED, MAX_SPEED);
  up = std::clamp(up, -100.0f, 100.0f);
  for (int k = 0; k < n; ++k) {
    const float x = _u(-1, 1), y = _u(0.2f, 1.0f), z = _u(-1, 1);
    glm::vec3 dir(x, y * up, z);
    const float len = glm::length(dir);
    dir = len > 1e-6f ? dir / len : glm::vec3(0, 1, 0);
    glm::vec3 c(col.r, col.g, col.b);
    if (col2) c = glm::mix(c, glm::vec3(c2.r, c2.g, c2.b), _u(0, 1));
    c *= _u(0.85f, 1.15f);
    const float v = speed * _u(0.5f, 1.0f);
    const float l = life * _u(0.7f, 1.2f);
    const float s = size * _u(0.7f, 1.3f);
    _spawn_raw(pos, dir * v, c, l, s, grav, NO_HOME);
  }
}

void FX::flash(glm::vec3 pos, Color col, float size, float dur) {
  if (!_check("flash", {pos.x, pos.y, pos.z, col.r, col.g, col.b, size, dur})) return;
  if (_f.count >= MAX_F) return;
  const int i = _f.count++;
  size = std::clamp(size, 0.0f, MAX_SIZE * 4);
  dur = std::min(dur, MAX_LIFE);
  _f.pos[i] = pos;
  _f.col[i] = {col.r, col.g, col.b};
  _f.life[i] = dur;
  _f.full[i] = std::max(dur, MIN_FULL);
  _f.start[i] = 0.55f * size;
  _f.end[i] = size;
}

void FX::_remove_particle(int i) {
  const int last = --_p.count;
  if (i != last) {
    _p.pos[i] = _p.pos[last];
    _p.vel[i] = _p.vel[last];
    _p.col[i] = _p.col[last];
    _p.life[i] = _p.life[last];
    _p.full[i] = _p.full[last];
    _p.size[i] = _p.size[last];
    _p.grav[i] = _p.grav[last];
    _p.home[i] = _p.home[last];
  }
  // The pool keeps no link to an entity from a slot that is no longer live.
  _p.home[last] = NO_HOME;
}

void FX::_remove_flash(int i) {
  const int last = --_f.count;
  if (i == last) return;
  _f.pos[i] = _f.pos[last];
  _f.col[i] = _f.col[last];
  _f.life[i] = _f.life[last];
  _f.full[i] = _f.full[last];
  _f.start[i] = _f.start[last];
  _f.end[i] = _f.end[last];
}

void FX::_update_particles(float dt) {
  const float drag = std::max(0.0f, 1.0f - 1.2f * dt);
  const float steer = std::min(1.0f, 5.0f * dt);
  int i = 0;
  while (i < _p.count) {
    _p.life[i] -= dt;
    if (_p.life[i] <= 0.0f) {
      _remove_particle(i);  // the moved-in particle is handled at the same index
      continue;
    }
    std::optional<glm::vec3> home;
    if (_p.home[i] != NO_HOME) {
      if (_home_lookup) home = _home_lookup(_p.home[i]);
      // Gone for good: fly on as an ordinary particle, even if the id ever came back.
      if (!home) _p.home[i] = NO_HOME;
    }
    if (home) {
      const glm::vec3 goal = *home + glm::vec3(0, 1.0f, 0);
      const glm::vec3 to = goal - _p.pos[i];
      const float dist = glm::length(to);
      if (!(dist >= 0.5f)) {  // arrived (or the lookup gave nonsense)
        _remove_particle(i);
        continue;
      }
      _p.vel[i] += (to / dist * 14.0f - _p.vel[i]) * steer;
    } else {
      _p.vel[i].y -= _p.grav[i] * dt;
      _p.vel[i] *= drag;
    }
    _p.pos[i] += _p.vel[i] * dt;
    ++i;
  }
  // The instances of the live slots.
  for (int k = 0; k < _p.count; ++k) {
    const float t = _p.life[k] / _p.full[k];
    const float s = _p.size[k] * std::clamp(2.0f * t, 0.0f, 1.0f);
    write_instance(_pbuf.data() + size_t(k) * 16, s, _p.pos[k], _p.col[k].r, _p.col[k].g, _p.col[k].b, 1.0f);
  }
  const bool live = _p.count > 0;
  if (live || _p_live_last) {
    _pset->set_buffer(_pbuf);
    _pset->set_visible_count(_p.count);
  }
  _p_live_last = live;
}

void FX::_update_flashes(float dt) {
  int i = 0;
  while (i < _f.count) {
    _f.life[i] -= dt;
    if (_f.life[i] <= 0.0f) {
      _remove_flash(i);
      continue;
    }
    ++i;
  }
  for (int k = 0; k < _f.count; ++k) {
    const float t = std::clamp(_f.life[k] / _f.full[k], 0.0f, 1.0f);
    const float s = _f.start[k] + (_f.end[k] - _f.start[k]) * (1.0f - t * t);
    write_instance(_fbuf.data() + size_t(k) * 16, s, _f.pos[k], _f.col[k].r, _f.col[k].g, _f.col[k].b,
                   std::clamp(1.4f * t, 0.0f, 1.0f));
  }
  const bool live = _f.count > 0;
  if (live || _f_live_last) {
    _fset->set_buffer(_fbuf);
    _fset->set_visible_count(_f.count);
  }
  _f_live_last = live;
}

}  // namespace entities
