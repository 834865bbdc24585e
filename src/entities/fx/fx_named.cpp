// The named particle effects: hits, crits, deaths, explosions, spells, heals, level-ups, orbs of
// experience and the status trickles (fire, frost, poison, stun) that entities call each frame.
// Bursts halve at quality 0; effects built from single particles do not change.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "entities/fx/fx.h"

namespace entities {

namespace {
constexpr Color WHITE{1, 1, 1};
constexpr glm::vec3 UP{0, 1, 0};
}  // namespace

void FX::hit(glm::vec3 pos, Color col) {
  burst(pos, col, 8, 4.5f, 0.09f, 0.32f, 6.0f, 1.0f, WHITE);
  flash(pos, {1, 0.95f, 0.8f}, 1.3f, 0.12f);
}

void FX::crit(glm::vec3 pos) {
  burst(pos, {1, 0.95f, 0.4f}, 18, 6.5f, 0.12f, 0.5f, 4.0f, 1.0f, WHITE);
  flash(pos, {1, 0.9f, 0.4f}, 2.6f, 0.2f);
  ring(pos - UP * 0.9f, {1, 0.9f, 0.4f, 0.9f}, 0.3f, 1.8f, 0.22f);
}

// n needs no check here, because burst ignores counts of 0 or less and caps large ones. Gravity is
// subtracted from the vertical speed, so the negative value makes the puff drift upward.
void FX::poof(glm::vec3 pos, int n) {
  burst(pos + UP * 0.6f, {0.92f, 0.92f, 0.92f}, n, 2.2f, 0.22f, 0.7f, -0.8f, 0.6f, Color{0.7f, 0.7f, 0.72f});
}

void FX::explosion(glm::vec3 pos, float radius) {
  // Checking before the first part means a rejected call shows nothing at all, not half an
  // explosion.
  if (!_check("explosion", {pos.x, pos.y, pos.z, radius})) return;
  // The limit also bounds what is derived from the radius: at 64 the fast burst gets speed 166.4,
  // below the particle limit. The outer ring would reach 86.4, and ring cuts that back to 64.
  radius = std::clamp(radius, 0.05f, 64.0f);
  burst(pos + UP * 0.5f, {1, 0.8f, 0.3f}, 30, 2.6f * radius, 0.26f, 0.6f, 2.0f, 1.2f, Color{1, 0.3f, 0.05f});
  burst(pos + UP * 0.8f, {0.35f, 0.33f, 0.32f}, 18, 1.2f * radius, 0.4f, 1.1f, -1.5f, 1.0f, Color{0.6f, 0.58f, 0.55f});
  flash(pos + UP * 1.0f, {1, 0.65f, 0.25f}, 2.4f * radius, 0.35f);
  flash(pos + UP * 0.6f, {1, 1, 0.85f}, 1.1f * radius, 0.15f);
  // flash_light itself refuses only quality 0, so the stricter limit has to be tested here.
  if (_q() >= 2) flash_light(pos + UP * 1.5f, {1, 0.6f, 0.2f}, 6.0f, 10.0f, 0.35f);
  ring(pos, {1, 0.7f, 0.3f, 0.9f}, 0.5f, radius, 0.3f);
  ring(pos, {1, 0.95f, 0.7f, 0.7f}, 0.3f, 1.35f * radius, 0.45f);
}

void FX::magic(glm::vec3 pos, Color col, int n) {
  burst(pos + UP * 1.0f, col, n, 2.5f, 0.12f, 0.7f, -0.5f, 1.0f, WHITE);
  flash(pos + UP * 1.0f, col, 2.0f, 0.25f);
}

void FX::heal(glm::vec3 pos) {
  for (int k = 0; k < 8; ++k) {
    const glm::vec3 at = pos + glm::vec3(_pm(0.4f), _u(0.3f, 1.6f), _pm(0.4f));
    spawn(at, {0, 1.2f, 0}, {1.0f, 0.35f, 0.45f}, 0.9f, 0.13f, -0.5f);
  }
}

void FX::sparkle(glm::vec3 pos, Color col, int n) {
  // Particles beyond a full pool are dropped anyway, so a larger count would only waste loop
  // turns. A negative count becomes 0.
  n = std::clamp(n, 0, MAX_P);
  for (int k = 0; k < n; ++k) {
    const glm::vec3 at = pos + glm::vec3(_pm(0.5f), _u(0, 1.8f), _pm(0.5f));
    const glm::vec3 vel(0, _u(0.5f, 1.5f), 0);
    spawn(at, vel, col, _u(0.5f, 1.0f), 0.1f, -0.3f);
  }
}

void FX::level_up(glm::vec3 pos) {
  for (int k = 0; k < 40; ++k) {
    // Forty particles stand 9 degrees apart on a circle of radius 0.8; k = 10 lands at (0, 0.2,
    // 0.8) from pos. The same angle drives the outward speed, so the ring widens as it rises.
    const float a = 2.0f * std::numbers::pi_v<float> * float(k) / 40.0f;
    const glm::vec3 at = pos + glm::vec3(0.8f * std::cos(a), 0.2f, 0.8f * std::sin(a));
    const glm::vec3 vel(0.5f * std::cos(a), _u(2.0f, 4.5f), 0.5f * std::sin(a));
    const Color c = k % 2 == 0 ? Color{0.5f, 1.0f, 0.4f} : Color{1, 0.95f, 0.4f};
    spawn(at, vel, c, 1.2f, 0.14f, 1.5f);
  }
}

// target becomes the particles' home id, and they are steered to a point 1 above it and removed
// within 0.5 of that. Gravity 6 acts only on orbs without a home, such as those given a negative
// target or whose target is gone. An orb that has not arrived after 2.5 seconds expires.
void FX::xp_orbs(glm::vec3 pos, int target, int n) {
  // However much experience is shown, ten orbs at most.
  n = std::clamp(n, 0, 10);
  for (int k = 0; k < n; ++k) {
    const glm::vec3 vel(_pm(3), _u(3, 6), _pm(3));
    spawn(pos + UP * 0.8f, vel, {0.45f, 1.0f, 0.3f}, 2.5f, 0.13f, 6.0f, target);
  }
}

void FX::fire(glm::vec3 pos, int n) {
  n = std::clamp(n, 0, MAX_P);
  for (int k = 0; k < n; ++k) {
    const glm::vec3 at = pos + glm::vec3(_pm(0.35f), _u(0.2f, 1.4f), _pm(0.35f));
    const glm::vec3 vel(0, _u(1.0f, 2.0f), 0);
    // Only green varies, which moves the colour between orange and yellow.
    spawn(at, vel, {1, _u(0.4f, 0.8f), 0.1f}, 0.45f, 0.12f, -1.0f);
  }
}

// One particle per call, so the density follows how often the caller repeats it.
void FX::frost(glm::vec3 pos) {
  const glm::vec3 at = pos + glm::vec3(_pm(0.4f), _u(0.2f, 1.6f), _pm(0.4f));
  spawn(at, {0, -0.4f, 0}, {0.75f, 0.92f, 1.0f}, 0.6f, 0.1f, 0.5f);
}

void FX::poison(glm::vec3 pos) {
  const glm::vec3 at = pos + glm::vec3(_pm(0.4f), _u(0.2f, 1.4f), _pm(0.4f));
  spawn(at, {0, 0.6f, 0}, {0.45f, 0.85f, 0.2f}, 0.7f, 0.11f, -0.3f);
}

void FX::stun_stars(glm::vec3 pos) {
  const float a = _u(0, 2.0f * std::numbers::pi_v<float>);
  const glm::vec3 at = pos + glm::vec3(0.4f * std::cos(a), 0, 0.4f * std::sin(a));
  // Along the circle, slightly up.
  const glm::vec3 vel = 1.5f * glm::vec3(-std::sin(a), 0.2f, std::cos(a));
  // With no gravity the star leaves along the tangent and does not orbit. For a = 0 it starts at
  // (0.4, 0, 0) from pos with velocity (0, 0.3, 1.5), and its 0.4 seconds end it before it gets
  // far.
  spawn(at, vel, {1, 0.95f, 0.3f}, 0.4f, 0.09f, 0.0f);
}

void FX::emerald_glint(glm::vec3 pos) {
  const glm::vec3 at = pos + glm::vec3(_pm(0.2f), 0.5f, _pm(0.2f));
  spawn(at, {0, 1.0f, 0}, {0.5f, 1.0f, 0.6f}, 0.5f, 0.07f, 0.0f);
}

}  // namespace entities
