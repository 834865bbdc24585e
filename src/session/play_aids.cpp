// World's play aids, run each frame for this device's own hero (world_update.cpp calls them in
// order): the guide trail, the target ring, the explored mask, ambient particles by theme and the
// combat zoom; and the far-ally check with its teleport, which the overlay's ally button uses.
// Only the teleport sends anything (the hero state); the rest is this device's own picture.
#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/audio/sfx.h"
#include "core/profile/profile.h"
#include "engine/log.h"
#include "engine/scene/mesh_instance.h"
#include "engine/scene_tree.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/hero/weapon_numbers.h"
#include "entities/mob/mob.h"
#include "session/world.h"
#include "world/view/world_env.h"

namespace session {

namespace {

bool finite(glm::vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

void World::_update_target_ring() {
  if (!target_ring) return;
  entities::Hero* h = local_hero;
  if (!h || h->downed || kind == "camp") {
    target_ring->set_visible(false);
    return;
  }
  // The same choice the hero's next swing makes, else the bow's while it is drawn.
  const double reach = entities::melee_numbers(h->st.melee).reach;
  entities::Ent* t = nearest_enemy(h->position(), reach + 2.2, h->yaw, 170);
  if (!t && h->aiming) t = nearest_enemy(h->position(), 22.0, h->yaw, 360);
  if (!t) {
    target_ring->set_visible(false);
    return;
  }
  const double ms = (tree() ? tree()->time() : 0.0) * 1000.0;
  const float s = float((2.0 * t->radius + 0.7) * (1.0 + 0.06 * std::sin(0.008 * ms)));
  target_ring->set_position(t->position() + glm::vec3(0.0f, 0.07f, 0.0f));
  // The ring's quad lies flat by its rotation, so its own x and y are the ground's two axes.
  target_ring->set_scale({s, s, 1.0f});
  target_ring->set_visible(true);
}

void World::_explore(double dt) {
  _explore_t -= dt;
  if (_explore_t > 0.0 || !local_hero) return;
  _explore_t = EXPLORE_PERIOD;
  const glm::vec3 p = local_hero->position();
  if (!finite(p) || lv.w <= 0 || lv.d <= 0) return;
  if (explored.size() != std::size_t(lv.w) * std::size_t(lv.d)) return;
  const int cx = int(std::trunc(std::clamp(p.x, -1e6f, 1e6f)));
  const int cz = int(std::trunc(std::clamp(p.z, -1e6f, 1e6f)));
  const int r = EXPLORE_RADIUS;
  for (int z = std::max(0, cz - r); z <= std::min(lv.d - 1, cz + r); ++z)
    for (int x = std::max(0, cx - r); x <= std::min(lv.w - 1, cx + r); ++x)
      if ((x - cx) * (x - cx) + (z - cz) * (z - cz) <= r * r) explored[std::size_t(x) + std::size_t(z) * std::size_t(lv.w)] = 1;
}

entities::Hero* World::far_ally() {
  if (!local_hero || heroes.size() < 2) return nullptr;
  const bool has_goal = objective.pos != glm::vec3(0.0f);
  entities::Hero* best = nullptr;
  double best_d = 0.0;
  heroes.each([&](int, entities::Hero* h) {
    // a position that is no number would win or lose every comparison and hide a real partner
    if (h == local_hero || h->downed || !finite(h->position())) return;
    const double d = has_goal ? double(glm::distance(h->position(), objective.pos)) : 0.0;
    if (!best || d < best_d) {
      best = h;
      best_d = d;
    }
  });
  if (!best || !(glm::distance(best->position(), local_hero->position()) > FAR_ALLY)) return nullptr;
  return best;
}

bool World::teleport_to_ally() {
  entities::Hero* me = local_hero;
  entities::Hero* ally = far_ally();
  if (!ally || !me || me->downed || tp_cd > 0.0) return false;
  const glm::vec3 ap = ally->position();
  // A partner's position comes off the wire: never jump to a place the level does not have.
  if (!finite(ap) || !lv.in_grid(world::LevelData::col(ap.x), world::LevelData::col(ap.z))) {
    engine::log_f("aid", "teleport refused: ally %d stands outside the level", ally->peer_id);
    return false;
  }
  tp_cd = TP_COOLDOWN;
  const engine::Color col(0.3f, 0.9f, 0.8f);
  if (fx) fx->magic(me->position(), col, 16);
  const glm::vec3 to = lv.free_spot(lv.nearest_walkable(ap + glm::vec3(1.0f, 0.0f, 1.0f)), float(me->radius));
  me->set_position(to);
  if (env) env->snap_to(to);
  if (fx) fx->magic(to, col, 16);
  if (_ctx.sfx) _ctx.sfx->play("teleport");
  send_hero_state(*me);
  return true;
}

void World::_combat_camera(double dt, glm::vec3 at) {
  _cz_t -= dt;
  if (_cz_t <= 0.0) {
    _cz_t = COMBAT_PERIOD;
    int near = 0;
    mobs.each([&](int, entities::Mob* m) {
      if (m->team == entities::Ent::TEAM_ENEMY && !m->dead && glm::distance(m->position(), at) <= 12.0f) ++near;
    });
    const entities::Mob* boss = hud && hud->boss_mob() ? mobs.get(hud->boss_mob()) : nullptr;
    _combat = (near >= 3 || (boss && !boss->dead) || kind == "arena") ? 1 : 0;
  }
  if (!env) return;
  const float goal = _combat ? base_zoom * 1.1f : base_zoom;
  const float k = float(std::min(1.0, std::max(0.0, dt) * (_combat ? 1.5 : 0.6)));
  env->zoom += (goal - env->zoom) * k;
}

namespace {

// One theme's drift: where a particle starts relative to the drawn point, how it moves and looks.
struct AmbientLook {
  std::string_view theme;
  float y_off;
  glm::vec3 v_lo, v_hi;
  std::array<glm::vec3, 3> cols;
  int n_cols;
  float life_lo, life_hi, size, grav;
};

constexpr AmbientLook AMBIENT[] = {
    {"camp", 0.0f, {-0.3f, -0.1f, -0.3f}, {0.3f, 0.2f, 0.3f}, {{{1.0f, 0.9f, 0.45f}}}, 1, 2.0f, 4.0f, 0.07f, -0.02f},
    {"gloomtangle", 0.0f, {-0.3f, -0.1f, -0.3f}, {0.3f, 0.2f, 0.3f}, {{{0.85f, 1.0f, 0.35f}}}, 1, 2.0f, 4.0f, 0.07f, -0.02f},
    {"brinemere", 0.0f, {0.2f, -0.05f, -0.2f}, {0.6f, 0.1f, 0.2f}, {{{1.0f, 1.0f, 0.9f}}}, 1, 3.0f, 3.0f, 0.045f, 0.0f},
    {"harvestdell", 4.0f, {0.3f, -0.6f, -0.3f}, {0.8f, -0.6f, 0.3f},
     {{{0.85f, 0.45f, 0.1f}, {0.75f, 0.25f, 0.1f}, {0.9f, 0.7f, 0.2f}}}, 3, 5.0f, 5.0f, 0.09f, 0.05f},
    {"bogmire", -0.5f, {-0.1f, 0.2f, -0.1f}, {0.1f, 0.4f, 0.1f}, {{{0.55f, 0.85f, 0.35f}}}, 1, 3.5f, 3.5f, 0.06f, -0.02f},
    {"cinderdeep", -1.0f, {-0.2f, 0.4f, -0.2f}, {0.2f, 0.9f, 0.2f}, {{{1.0f, 0.25f, 0.1f}}}, 1, 2.5f, 2.5f, 0.06f, -0.05f},
    {"sunvault", -1.5f, {1.5f, 0.05f, -0.5f}, {2.5f, 0.05f, 0.5f}, {{{0.92f, 0.82f, 0.6f}}}, 1, 2.5f, 2.5f, 0.06f, 0.0f},
    {"nightspire", -1.0f, {-0.15f, 0.3f, -0.15f}, {0.15f, 0.7f, 0.15f}, {{{0.75f, 0.4f, 1.0f}}}, 1, 3.0f, 3.0f, 0.07f, -0.05f},
};

}  // namespace

void World::_ambient(double dt, glm::vec3 centre) {
  if (!(dt > 0.0) || !std::isfinite(dt)) return;
  _amb_acc += dt * (quality == 0 ? 4.0 : 10.0);
  const int owed = int(_amb_acc);
  if (owed <= 0) return;
  _amb_acc -= owed;
  const std::string_view theme = kind == "mission" && mission ? mission->theme : std::string_view("camp");
  const AmbientLook* look = nullptr;
  for (const AmbientLook& a : AMBIENT)
    if (a.theme == theme) look = &a;
  if (!look || !fx || !finite(centre)) return;  // an unknown theme drifts nothing; what it owed is dropped
  engine::Rng& r = cosmetic;
  auto span = [&r](float lo, float hi) { return lo == hi ? lo : float(r.R(lo, hi)); };
  for (int i = 0; i < owed; ++i) {
    glm::vec3 p = centre + glm::vec3(span(-14.0f, 14.0f), span(0.5f, 5.0f), span(-14.0f, 14.0f));
    p.y += look->y_off;
    const glm::vec3 v(span(look->v_lo.x, look->v_hi.x), span(look->v_lo.y, look->v_hi.y), span(look->v_lo.z, look->v_hi.z));
    const glm::vec3 c = look->cols[look->n_cols > 1 ? std::size_t(r.N(0, look->n_cols - 1)) : 0];
    fx->spawn(p, v, engine::Color(c.r, c.g, c.b), span(look->life_lo, look->life_hi), look->size, look->grav);
  }
}

void World::_guide(double dt) {
  if (!local_hero || local_hero->downed) return;
  if (!profile().par_bool("guide", true)) return;
  guide_t -= dt;
  if (guide_t > 0.0) return;
  guide_t = GUIDE_PERIOD;
  const glm::vec3 at = local_hero->position();
  const glm::vec3 goal = objective.pos;
  if (goal == glm::vec3(0.0f) || !finite(goal) || !finite(at) || !(glm::distance(goal, at) >= 6.0f)) return;
  const std::vector<glm::vec2> path = lv.find_path(at, goal);
  const int end = std::min(int(path.size()), 22);
  for (int i = 2; i < end; i += 2) {
    const glm::vec2 c = path[std::size_t(i)];
    const glm::vec3 p(c.x, lv.floor_at(world::LevelData::col(c.x), world::LevelData::col(c.y)) + 0.35f, c.y);
    auto sparkle = [this, p] {
      if (fx) fx->spawn(p, glm::vec3(0.0f, 0.4f, 0.0f), engine::Color(1.0f, 0.9f, 0.4f), 1.1f, 0.12f, 0.0f);
    };
    // Owned by this session: a sparkle falling due after the level is gone is dropped by the tree.
    if (tree()) tree()->after_seconds(i * 0.03, this, sparkle);
    else sparkle();
  }
}

}  // namespace session
