// Effect events: any host code names an effect at a point and every device shows it with its own
// effect pool. Values of the wrong type take their defaults; a beam without its end shows nothing.
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>

#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/session.h"
#include "session/wire_records.h"
#include "session/world.h"

namespace session {

using engine::Color;
using engine::net::Type;
using engine::net::Value;

namespace {
// Packs an effect's optional values into a map on the host, sends them out, and on arrival turns
// them back into an FxData and plays it. Both directions leave out what is not set: broadcast_fx
// writes a key for a filled field, fx_data_of leaves a field empty when its key is missing or
// unusable, and ev_fx then falls back on the default of that kind of effect. Pictures go to the
// local effect pool; sound, camera shake and vibration are asked for beside it and still happen
// when the pool is null.
std::optional<Color> colour(const Value& m, const char* k) {
  const Value* v = wire::field_of(m, k);
  if (!v || !v->is(Type::List)) return std::nullopt;
  const auto& l = v->list();
  // Three numbers are enough: [0.4, 0.9, 1] becomes (0.4, 0.9, 1, 1), the alpha staying at the 1
  // that c starts with.
  if (l.size() != 3 && l.size() != 4) return std::nullopt;
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < l.size(); ++i) {
    if (!l[i].is_number() || !std::isfinite(l[i].as_float())) return std::nullopt;
    c[i] = float(l[i].as_float());
  }
  return Color{c[0], c[1], c[2], c[3]};
}
}  // namespace

entities::FxData fx_data_of(const Value& m) {
  entities::FxData d;
  d.r = wire::real_of(m, "r");
  d.r0 = wire::real_of(m, "r0");
  d.t = wire::real_of(m, "t");
  d.c = colour(m, "c");
  d.dur = wire::real_of(m, "dur");
  if (const Value* to = wire::field_of(m, "to"); to && to->is(Type::Vec3)) {
    // The fallback is NaN and not the origin, so a vector replaced by it fails the test below and
    // d.to stays empty, while a real end at (0, 0, 0) is kept.
    const glm::vec3 v = wire::vec_of(*to, glm::vec3(NAN));
    if (std::isfinite(v.x)) d.to = v;
  }
  if (const Value* c = wire::field_of(m, "crit"); c && c->is(Type::Bool)) d.crit = c->as_bool();
  return d;
}

// Does nothing away from the host, so the code that calls it need not ask first.
void World::broadcast_fx(const std::string& kind, glm::vec3 pos, const entities::FxData& d) {
  if (!is_host()) return;
  engine::net::StrMap m;
  if (d.r) m["r"] = *d.r;
  if (d.r0) m["r0"] = *d.r0;
  if (d.t) m["t"] = *d.t;
  if (d.c) m["c"] = engine::net::List{double(d.c->r), double(d.c->g), double(d.c->b), double(d.c->a)};
  if (d.to) m["to"] = wire::vec(*d.to);
  if (d.dur) m["dur"] = *d.dur;
  if (d.crit) m["crit"] = true;
  bcast("ev_fx", {kind, wire::vec(pos), m});
}

void World::ev_fx(const Args& a) {
  const std::string kind = a[0].as_str();
  const glm::vec3 p = wire::vec_of(a[1], glm::vec3(NAN));
  if (!std::isfinite(p.x)) return;
  const entities::FxData d = fx_data_of(a[2]);
  // False without a local hero, so a device that has none neither shakes nor vibrates.
  auto near_local = [&](double within) {
    return local_hero && glm::length(local_hero->position() - p) <= within;
  };
  auto sound = [&](const char* name, double db = 0.0) { api().play_sound(name, p, db); };
  entities::FX* f = fx;
  const glm::vec3 up(0, 1, 0);
  // value_or replaces a missing radius, not a zero one: an r of 0 is passed on as 0.
  auto R = [&](double dflt) { return float(d.r.value_or(dflt)); };

  if (kind == "explode") {
    if (f) f->explosion(p, R(3.0));
    sound("explode");
    if (near_local(14.0)) {
      cam_shake(0.5f);
      vibrate(70);
    }
  } else if (kind == "ring") {
    if (f) f->ring(p, d.c.value_or(Color{1, 1, 1, 0.8f}), float(d.r0.value_or(0.5)), R(3.0), 0.3f);
  } else if (kind == "lightning") {
    if (f) f->lightning(p);
    sound("thunder");
  } else if (kind == "magic") {
    if (f) f->magic(p, d.c.value_or(Color{0.8f, 0.5f, 1.0f}));
  } else if (kind == "heal_ring") {
    if (f) {
      f->ring(p, {1, 0.5f, 0.6f, 0.8f}, 0.5f, R(4.0), 0.5f);
      f->heal(p);
    }
  } else if (kind == "soul_burst") {
    // The whole picture scales with r: at 4 the second ring gets 5.2, the flash 7.2, and the ten
    // pieces start up to 2.4 away along x and z.
    const float r = R(4.0);
    if (f) {
      f->ring(p, {0.4f, 0.9f, 1.0f, 0.9f}, 0.5f, r, 0.35f);
      f->ring(p, {0.8f, 1.0f, 1.0f, 0.7f}, 0.3f, 1.3f * r, 0.5f);
      f->burst(p + up * 0.8f, {0.4f, 0.9f, 1.0f}, 32, 6.0f, 0.14f, 0.6f, 1.0f, 1.0f, Color{1, 1, 1});
      f->flash(p + up * 1.0f, {0.45f, 0.95f, 1.0f}, 1.8f * r, 0.35f);
      engine::Rng& cr = cosmetic;  // cosmetic: need not agree between devices
      for (int i = 0; i < 10; ++i) {
        // Named draws: argument order is unspecified, and one device should look the same each run.
        const float x = float(cr.R(-0.6 * r, 0.6 * r)), z = float(cr.R(-0.6 * r, 0.6 * r));
        f->spawn(p + glm::vec3(x, 0.3f, z), {0, float(cr.R(3.0, 5.0)), 0}, {0.5f, 1.0f, 1.0f}, 1.0f, 0.16f, -1.0f);
      }
    }
    sound("magic");
  } else if (kind == "whirl") {
    if (f) f->whirl(p, R(3.0), d.c.value_or(Color{0.55f, 0.9f, 1.0f, 0.9f}));
    sound("swing", 2.0);
  } else if (kind == "shockwave") {
    // melee sends 4.5 here, the same radius its shockwave damage uses, so the ring shows the area
    // struck.
    const float r = R(4.5);
    const Color c = d.c.value_or(Color{0.7f, 0.85f, 1.0f, 0.9f});
    if (f) {
      f->ring(p, c, 0.5f, r, 0.3f);
      f->ring(p, {1, 1, 1, 0.6f}, 0.3f, 0.7f * r, 0.2f);
      f->burst(p + up * 0.2f, {0.75f, 0.68f, 0.55f}, 18, 1.5f * r, 0.16f, 0.5f, 9.0f, 0.6f);
      f->flash(p + up * 0.4f, c, 1.2f * r, 0.2f);
    }
    if (near_local(10.0)) cam_shake(0.3f);
  } else if (kind == "shock") {
    const float r = R(5.0);
    if (f) {
      f->flash(p + up * 0.8f, {1, 0.95f, 0.5f}, 1.6f * r, 0.3f);
      f->ring(p, {1, 0.95f, 0.4f, 0.9f}, 0.4f, r, 0.3f);
      f->burst(p + up * 0.6f, {1, 0.95f, 0.5f}, 28, 1.4f * r, 0.12f, 0.5f, 2.0f, 1.0f, Color{1, 1, 1});
    }
    sound("thunder", -8.0);
  } else if (kind == "beam") {
    // Returning here skips the sound as well as the picture.
    if (!d.to) return;  // a beam needs its end
    if (f) f->beam(p, *d.to, d.c.value_or(Color{0.8f, 0.3f, 1.0f}), 0.4f, float(d.dur.value_or(0.3)));
    sound("beam");
  } else if (kind == "telegraph") {
    if (f) f->hex(p, R(3.0), d.c.value_or(Color{1, 0.3f, 0.2f}), float(d.t.value_or(1.0)), 0.25f, true);
  } else if (kind == "splash") {
    if (f) f->burst(p + up * 0.3f, d.c.value_or(Color{0.5f, 0.9f, 0.3f}), 14, 3.0f, 0.12f, 0.5f);
    sound("splash");
  } else if (kind == "hit") {
    // crit is set for the critical strikes that _pvp_hit announces; a struck cauldron sends no
    // fields and gets the plain hit.
    if (f) d.crit ? f->crit(p) : f->hit(p);
  }
  // Any other kind shows nothing.
}

}  // namespace session
