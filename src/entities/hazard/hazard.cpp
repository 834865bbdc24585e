/*
 * Turns a type string and its parameters into a telegraph, child nodes and a lifetime, then plays
 * the hazard out against one clock, `t`. setup must run before the first process call, because the
 * steps use `world` and index `parts` without checking them. process adds the frame time, hands
 * the frame to the step for the type, and at the end of `dur` drops the hazard from the session
 * and queues its node for freeing. Visuals run on every device, while `auth` gates the damage
 * calls. `fired` limits a strike to one, and `hit_once` limits ring and beam hits per hero.
 */
#include "entities/hazard/hazard.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "art/assets/assets.h"
#include "engine/rng.h"
#include "entities/box_look.h"
#include "entities/hero/hero.h"
#include "entities/session.h"
#include "world/view/prop_mesher.h"

namespace entities {

namespace {
constexpr double TAU = 6.283185307179586;
// Only NaN and the infinities fall back to `d`; zero and negative values pass through.
double finite_or(double v, double d) { return std::isfinite(v) ? v : d; }
// Height is ignored, so a hero above or below the centre counts as being at distance 0.
double flat(glm::vec3 a, glm::vec3 b) { return std::hypot(double(a.x - b.x), double(a.z - b.z)); }
}  // namespace

// The names must match the branches in setup and process. The comparison is by content, since `ty`
// is a std::string.
bool Hazard::known_type(const std::string& ty) {
  static const std::array<const char*, 10> types{"bomb_pillar", "fang",      "mine",         "tnt",       "void_slug",
                                                 "fire_ring",   "rot_beam",  "poison_cloud", "area_heal", "area_shield"};
  return std::find_if(types.begin(), types.end(), [&](const char* s) { return ty == s; }) != types.end();
}

void Hazard::_telegraph(double radius, engine::Color c, double d, double fill, bool grow, double pulse) {
  if (FX* pool = world->fx()) tele = pool->hex(position(), float(radius), c, float(d), float(fill), grow, float(pulse));
}

// `parts` keeps creation order and the steps rely on it: parts[0] is the pillar or the slug, and
// parts[k] is beam k.
engine::Node3D* Hazard::_piece(const char* name, glm::vec3 at, bool shown) {
  auto* p = make_child<engine::Node3D>(name);
  p->set_position(at);
  p->set_visible(shown);
  parts.push_back(p);
  return p;
}

void Hazard::setup(Session* w, int hazard_id, const std::string& ty, glm::vec3 pos, const HazardParams& p,
                   bool is_auth) {
  world = w;
  id = hazard_id;
  type = ty;
  params = p;
  auth = is_auth;
  // Must come before the type branches, because _telegraph places its circle at position().
  set_position(pos);
  owner_team = p.team.value_or(1);
  r = finite_or(p.r, R);
  delay = finite_or(p.t, T);
  // At least 1, because beam_dir divides by `n`.
  n = std::clamp(p.n, 1, 8);
  // A NaN or infinite damage counts as none given, so it never reaches a hero's hit points.
  has_dmg = p.dmg && std::isfinite(*p.dmg);
  dmg = has_dmg ? *p.dmg : 0.0;
  auto dur_or = [&](double d) { return p.dur && std::isfinite(*p.dur) ? *p.dur : d; };
  // Insists on a positive speed because the fire ring's life is divided by it.
  auto speed_or = [&](double d) { return p.speed && std::isfinite(*p.speed) && *p.speed > 0 ? *p.speed : d; };

  art::Assets* a = w->assets();
  if (type == "bomb_pillar") {
    _telegraph(r, {1, 0.55f, 0.15f, 0.95f}, delay + 0.1, 0.25, true, 0);
    // Starts one full pillar height (2.2) down, so its top is level with the ground point until
    // _step_pillar raises it.
    engine::Node3D* pillar = _piece("Pillar", {0, -2.2f, 0});
    auto* mesh = pillar->make_child<engine::MeshInstance3D>("PillarMesh");
    if (a) {
      world::PropMesher pm(a->tiles);
      pm.box({-0.45f, 0, -0.45f}, {0.45f, 2.2f, 0.45f}, "blackstone", "cracked_brick");
      if (auto data = pm.build()) mesh->set_mesh(engine::Mesh::make(std::move(*data)));
      mesh->set_material_override(a->mat_terrain_plain);
    }
    dur = delay + 0.2;
  } else if (type == "fang") {
    _telegraph(r, {0.75f, 0.4f, 1.0f, 0.9f}, delay, 0.2, true, 0);
    // The extra 0.45 s keeps the fang standing after its strike.
    dur = delay + 0.45;
  } else if (type == "mine" || type == "tnt") {
    const engine::Color c = type == "mine" ? engine::Color{1, 0.2f, 0.15f, 0.95f} : engine::Color{1, 0.6f, 0.2f, 0.9f};
    _telegraph(r, c, delay + 0.1, 0.22, true, 1.0);
    // A glowing box shows its glow colour: unshaded, the base colour never shows.
    add_box(*_piece("Mine", {0, 0.1f, 0}), a, "MineBox", {0.4f, 0.2f, 0.4f}, {0, 0, 0}, {1, 0.1f, 0.05f}, 2.0f);
    dur = delay + 0.1;
  } else if (type == "void_slug") {
    _telegraph(r, {0.7f, 0.25f, 1.0f, 0.95f}, delay + 0.1, 0.25, true, 0);
    add_box(*_piece("Slug", {0, 14.0f, 0}), a, "SlugBox", glm::vec3(0.6f), {0, 0, 0}, {0.7f, 0.2f, 1.0f}, 2.0f);
    dur = delay + 0.1;
  } else if (type == "fire_ring") {
    speed = speed_or(RING_SPEED);
    _telegraph(1.2, {0.7f, 0.3f, 1.0f, 0.9f}, delay, 0.3, true, 0);
    // Ends when the ring reaches `r`: with r 1.5 and speed 3 that is 0.5 s after the delay.
    dur = delay + r / speed;
  } else if (type == "rot_beam") {
    // Unlike the ring, zero and negative speeds are kept: the sign sets the turning direction and
    // 0 holds the beams still.
    speed = p.speed && std::isfinite(*p.speed) ? *p.speed : BEAM_SPEED;
    _telegraph(2.0, {0.7f, 0.3f, 1.0f, 0.9f}, delay, 0.3, true, 0);
    for (int k = 0; k < n; ++k)
      add_box(*_piece("Beam", {0, 1.0f, 0}, false), a, "BeamBox", {0.5f, 0.5f, float(r)}, {0, 0, 0},
              {0.85f, 0.5f, 1.0f}, 1.0f);
    dur = delay + dur_or(BEAM_DUR);
  } else if (type == "poison_cloud") {
    // A cloud without a damage value still hurts, at the default rate.
    if (!has_dmg) dmg = CLOUD_DMG, has_dmg = true;
    // Clouds and totems work from their first frame, so `delay` is not part of their life.
    dur = dur_or(CLOUD_DUR);
    _telegraph(r, {0.45f, 0.9f, 0.25f, 0.8f}, dur, 0.3, false, 1.0);
  } else if (type == "area_heal") {
    dur = dur_or(AREA_DUR);
    _telegraph(r, {1.0f, 0.45f, 0.6f, 0.85f}, dur, 0.25, false, 1.0);
    add_item(*_piece("Totem", {-0.15f, 0.1f, 0}), a, "TotemItem", "totem_regen", 1.3f, {0, 0, 0});
  } else if (type == "area_shield") {
    dur = dur_or(AREA_DUR);
    _telegraph(r, {1.0f, 0.85f, 0.3f, 0.9f}, dur, 0.3, false, 1.0);
    add_item(*_piece("Totem", {-0.15f, 0.1f, 0}), a, "TotemItem", "totem_shield", 1.3f, {0, 0, 0});
  } else {
    dur = 0;  // an unknown type shows nothing and leaves in its first frame
  }
}

void Hazard::_hide_parts() {
  for (engine::Node3D* p : parts) p->set_visible(false);
}

// The caller checks `fired` first. The explosion shows on every device; damage needs both `auth`
// and a damage value.
void Hazard::_strike(double kb, bool explode) {
  fired = true;
  if (explode)
    if (FX* pool = world->fx()) pool->explosion(position(), float(r));
  if (auth && has_dmg) world->hazard_damage(*this, position(), r, dmg, kb);
}

void Hazard::_step_pillar() {
  engine::Node3D* pillar = parts[0];
  // Fully up after 0.3 s whatever the delay: at t = 0.15 the rise is 0.5 and the pillar sits at
  // -1.1.
  const double rise = std::min(t / 0.3, 1.0);
  pillar->set_position({0, float(-2.2 + 2.2 * rise), 0});
  if (fired) return;
  // Blinks at five a second by the tenths of `t`: the same picture at every frame rate.
  if (t >= 0.6 * delay) pillar->set_visible(static_cast<long long>(std::floor(t * 10)) % 2 == 1);
  if (t >= delay) {
    _strike(1.5, true);
    _hide_parts();
  }
}

void Hazard::_step_fang() {
  if (fired || t < delay) return;
  // The fang is created at the strike, not in setup, and the `fired` test above keeps it to one.
  add_box(*_piece("Fang", {0, 0.6f, 0}), world->assets(), "FangBox", {0.5f, 1.2f, 0.5f}, {0, 0, 0},
          {0.55f, 0.5f, 0.45f});
  if (FX* pool = world->fx()) pool->burst(position() + glm::vec3(0, 0.3f, 0), {0.6f, 0.5f, 0.4f}, 6, 2.5f, 0.1f, 0.4f);
  _strike(0.6, false);
}

void Hazard::_step_slug() {
  if (fired) return;
  // A delay of 0 would divide by zero, so the slug then lands at once. Halfway through a normal
  // delay it hangs at 7.15.
  const double k = delay > 0 ? std::min(t / delay, 1.0) : 1.0;
  parts[0]->set_position({0, float(14.0 + (0.3 - 14.0) * k), 0});
  if (t >= delay) {
    _strike(1.0, true);
    _hide_parts();
  }
}

void Hazard::_step_ring() {
  if (t < delay) return;
  const double rr = ring_radius();
  if (FX* pool = world->fx()) {
    engine::Rng& rg = world->cosmetic_rng();
    if (rg.F() < 0.9)
      for (int i = 0; i < 6; ++i) {
        const double a = rg.F() * TAU;
        const glm::vec3 at = position() + glm::vec3(float(std::sin(a) * rr), 0.2f, float(std::cos(a) * rr));
        pool->spawn(at, {0, 1.6f, 0}, {0.75f, 0.35f, 1.0f}, 0.4f, 0.16f, -0.5f);
      }
  }
  if (!auth || !has_dmg) return;
  for (Hero* h : world->living_heroes()) {
    // The fixed -1 makes the key one per hero, so the ring hits each hero at most once in its
    // life.
    if (hit_once.count({h->id, -1})) continue;
    // Only the rim hurts: at radius 2.0 it reaches heroes from 1.3 to 2.7 away, and those nearer
    // the centre are missed.
    if (std::abs(flat(h->position(), position()) - rr) > RING_BAND) continue;
    hit_once.insert({h->id, -1});
    HeroHitInfo info;
    info.kb = 1.2;
    world->damage_hero(*h, dmg, position(), info);
  }
}

glm::vec3 Hazard::beam_dir(int k) const {
  // Beams are spaced evenly over the circle. With n = 2 and speed 0.7, one second after the start
  // beam 0 is at 0.7 rad and beam 1 half a turn further.
  const double a = (t - delay) * speed + k * TAU / n;
  return {float(std::sin(a)), 0.0f, float(std::cos(a))};
}

void Hazard::_step_beams() {
  if (t < delay) return;
  for (int k = 0; k < n && k < int(parts.size()); ++k) {
    const glm::vec3 d = beam_dir(k);
    // The box is `r` long and centred on its node, so moving it out by r/2 makes it span from the
    // centre to `r`. The rotation below must use the same angle as beam_dir, or picture and hits
    // part.
    parts[k]->set_position(d * float(r / 2) + glm::vec3(0, 1.0f, 0));
    parts[k]->set_rotation({0, float((t - delay) * speed + k * TAU / n), 0});
    parts[k]->set_visible(true);
  }
  if (!auth || !has_dmg) return;
  // Numbers the half seconds: t = 2.3 gives 4 and t = 2.5 gives 5. With the hero's id it forms the
  // hit key, allowing one hit per hero in each half second.
  const int half = static_cast<int>(std::floor(t * 2));
  for (Hero* h : world->living_heroes()) {
    const glm::vec3 off = h->position() - position();
    for (int k = 0; k < n; ++k) {
      const glm::vec3 d = beam_dir(k);
      // Splits the offset into distance along the beam and distance to its side. For a beam along
      // +z and an offset of x 0.5, z 2, along is 2 and across 0.5, a hit if `r` is at least 2.
      const double along = off.x * d.x + off.z * d.z;
      const double across = std::abs(off.x * d.z - off.z * d.x);
      if (along < 0 || along > r || across >= BEAM_WIDTH) continue;
      // Already hit in this half second: the other beams cannot hit this hero either, so the
      // search ends.
      if (!hit_once.insert({h->id, half}).second) break;
      HeroHitInfo info;
      info.kb = 1.0;
      world->damage_hero(*h, dmg, position(), info);
      break;
    }
  }
}

void Hazard::_step_cloud(double delta) {
  if (FX* pool = world->fx()) {
    engine::Rng& rg = world->cosmetic_rng();
    // Scaling the chance by `delta` gives about 14 puffs a second at ordinary frame rates.
    if (rg.F() < delta * 14) {
      // The square root spreads puffs evenly over the area; a plain random radius would crowd them
      // at the centre.
      const double a = rg.F() * TAU, d = std::sqrt(rg.F()) * r;
      pool->poison(position() + glm::vec3(float(std::sin(a) * d), 0, float(std::cos(a) * d)));
    }
  }
  if (!auth) return;
  tick -= delta;
  if (tick > 0) return;
  // `tick` starts at 0, so the first pulse lands in the first frame. Each pulse deals half of the
  // per-second damage: 3 becomes 1.5.
  tick = 0.5;
  if (enemy_side()) {
    HeroHitInfo info;
    info.kb = 0;
    info.dot = true;
    world->area_damage_heroes(position(), r, dmg * 0.5, nullptr, info);
  } else {
    world->area_damage_mobs(position(), r, dmg * 0.5, params.peer);
  }
}

// No `auth` test here, since each device heals only its local hero. The tick is spent even when
// nobody is healed, so a hero stepping in waits for the next one.
void Hazard::_step_heal(double delta) {
  tick -= delta;
  if (tick > 0) return;
  tick = 1.0;
  Hero* h = world->local_hero();
  if (!h || h->downed || flat(h->position(), position()) > r) return;
  // In PvP a totem with a peer set heals that peer's hero alone; peer 0 leaves it open to
  // everyone.
  if (world->pvp() && params.peer != 0 && h->id != params.peer) return;
  h->heal(params.amount);
}

void Hazard::process(double delta) {
  t += delta;
  if (type == "bomb_pillar") _step_pillar();
  else if (type == "fang") _step_fang();
  else if (type == "mine" || type == "tnt") {
    if (!fired && t >= delay) {
      _strike(1.2, true);
      _hide_parts();
    }
  } else if (type == "void_slug") _step_slug();
  else if (type == "fire_ring") _step_ring();
  else if (type == "rot_beam") _step_beams();
  else if (type == "poison_cloud") _step_cloud(delta);
  else if (type == "area_heal") _step_heal(delta);
  // Tested after the step, so a long frame that passes both `delay` and `dur` still strikes before
  // the hazard leaves.
  if (t >= dur) {
    world->drop_hazard(id);
    queue_free();
  }
}

}  // namespace entities
