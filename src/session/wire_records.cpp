// Records to call values and back.
#include "session/wire_records.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace session::wire {

using engine::net::List;
using engine::net::StrMap;
using engine::net::Type;
using engine::net::Value;

namespace {
// NaN and infinity count as missing, so the records built below never take a number from here that
// breaks comparisons or clamps, as long as the fallback is finite.
double num(const Value& m, const char* key, double fallback) {
  const Value& v = m[key];
  if (!v.is_number()) return fallback;
  const double d = v.as_float();
  return std::isfinite(d) ? d : fallback;
}
// Saturates instead of wrapping: 5000000000 becomes 2147483647, where a plain cast to 32 bits
// would give 705032704. Any type but Int yields the fallback, with no conversion.
int integer(const Value& m, const char* key, int fallback) {
  const Value& v = m[key];
  return v.is(Type::Int) ? int(std::clamp<int64_t>(v.as_int(), INT32_MIN, INT32_MAX)) : fallback;
}
bool flag(const Value& m, const char* key, bool fallback) {
  const Value& v = m[key];
  return v.is(Type::Bool) ? v.as_bool() : fallback;
}
std::string text(const Value& m, const char* key, const std::string& fallback) {
  const Value& v = m[key];
  return v.is(Type::Str) ? v.str() : fallback;
}
}  // namespace

// The result points into m's own map, so it must not outlive m or a change to that map.
const Value* field_of(const Value& m, const char* key) {
  if (!m.is(Type::StrMap)) return nullptr;
  auto it = m.str_map().find(key);
  return it == m.str_map().end() ? nullptr : &it->second;
}
// Unlike num, which hides a bad value behind a fallback, this lets the caller tell a bad or absent
// number from a real one.
std::optional<double> real_of(const Value& m, const char* key) {
  const Value* v = field_of(m, key);
  if (!v || !v->is_number() || !std::isfinite(v->as_float())) return std::nullopt;
  return v->as_float();
}
// A whole number too large for int still counts as present: it is clamped as in integer, not
// turned into nullopt.
std::optional<int> int_of(const Value& m, const char* key) {
  const Value* v = field_of(m, key);
  if (!v || !v->is(Type::Int)) return std::nullopt;
  return int(std::clamp<int64_t>(v->as_int(), INT32_MIN, INT32_MAX));
}

Value vec(glm::vec3 v) { return engine::net::Vec3{v.x, v.y, v.z}; }

// One bad component rejects the whole vector: (1, NaN, 3) gives the fallback, not a mix of the
// two.
glm::vec3 vec_of(const Value& v, glm::vec3 fallback) {
  if (!v.is(Type::Vec3)) return fallback;
  const auto p = v.as_vec3();
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return fallback;
  return {p.x, p.y, p.z};
}

Value to_value(const entities::HitFx& fx) {
  StrMap m;
  for (const auto& [k, v] : fx) m[k] = v;
  return m;
}

// Bad entries are left out, not set to a default, and the keys are taken as they come, without a
// check against known names.
entities::HitFx hit_fx_of(const Value& v) {
  entities::HitFx fx;
  for (const auto& [k, e] : v.str_map())
    if (e.is_number() && std::isfinite(e.as_float())) fx[k] = e.as_float();
  return fx;
}

// The keys must match those melee_of reads. A key changed on one side raises no error; the reader
// just falls back to its default for that field.
Value to_value(const entities::MeleePacket& p) {
  return StrMap{{"peer", p.peer}, {"pos", vec(p.pos)}, {"yaw", p.yaw},       {"reach", p.reach},
                {"arc", p.arc},   {"dmg", p.dmg},      {"kb", p.kb},         {"fin", p.fin},
                {"fx", to_value(p.fx)}, {"one_hit", p.one_hit}, {"anim", p.anim}};
}

// Passing p's own fields as fallbacks keeps the defaults in the record type, so a changed
// initialiser there takes effect here too.
entities::MeleePacket melee_of(const Value& v) {
  entities::MeleePacket p;
  p.peer = integer(v, "peer", 0);
  p.pos = vec_of(v["pos"]);
  p.yaw = num(v, "yaw", p.yaw);
  p.reach = num(v, "reach", p.reach);
  p.arc = num(v, "arc", p.arc);
  p.dmg = num(v, "dmg", p.dmg);
  p.kb = num(v, "kb", p.kb);
  p.fin = flag(v, "fin", p.fin);
  p.fx = hit_fx_of(v["fx"]);
  p.one_hit = flag(v, "one_hit", p.one_hit);
  p.anim = text(v, "anim", p.anim);
  return p;
}

Value to_value(const entities::ShotRecord& s) {
  return StrMap{{"pos", vec(s.pos)}, {"dir", vec(s.dir)}, {"speed", s.speed}, {"dmg", s.dmg},
                {"fx", to_value(s.fx)}, {"pierce", s.pierce}, {"homing", s.homing}, {"kind", s.kind}};
}

List to_value(const std::vector<entities::ShotRecord>& shots) {
  List out;
  for (const auto& s : shots) out.push_back(to_value(s));
  return out;
}

// Elements that are no map are skipped, while a map with bad fields still becomes a shot with
// defaults in their place. The result can thus be shorter than the list: three elements with a
// number in the middle give two shots.
std::vector<entities::ShotRecord> shots_of(const Value& v) {
  std::vector<entities::ShotRecord> out;
  for (const Value& e : v.list()) {
    if (!e.is(Type::StrMap)) continue;
    entities::ShotRecord s;
    s.pos = vec_of(e["pos"]);
    // Falls back to the record's own direction; pos above takes vec_of's zero vector instead.
    s.dir = vec_of(e["dir"], s.dir);
    s.speed = num(e, "speed", s.speed);
    s.dmg = num(e, "dmg", s.dmg);
    s.fx = hit_fx_of(e["fx"]);
    s.pierce = integer(e, "pierce", s.pierce);
    s.homing = flag(e, "homing", s.homing);
    s.kind = text(e, "kind", s.kind);
    out.push_back(s);
  }
  return out;
}

Value to_value(const entities::ArtifactData& d) {
  return StrMap{{"type", d.type}, {"kind", d.kind},   {"pos", vec(d.pos)}, {"dir", vec(d.dir)},
                {"target_pos", vec(d.target_pos)}, {"target", d.target}, {"r", d.r}, {"dur", d.dur},
                {"amount", d.amount}, {"dmg", d.dmg}, {"t", d.t}, {"n", d.n}, {"power", d.power},
                {"burn", d.burn}, {"chill", d.chill}};
}

// The fallbacks are literals here, not the record's initialisers: a missing power reads as 1,
// every other missing number as 0.
entities::ArtifactData artifact_of(const Value& v) {
  entities::ArtifactData d;
  d.type = text(v, "type", "");
  d.kind = text(v, "kind", "");
  d.pos = vec_of(v["pos"]);
  d.dir = vec_of(v["dir"]);
  d.target_pos = vec_of(v["target_pos"]);
  d.target = integer(v, "target", 0);
  d.r = num(v, "r", 0);
  d.dur = num(v, "dur", 0);
  d.amount = num(v, "amount", 0);
  d.dmg = num(v, "dmg", 0);
  d.t = num(v, "t", 0);
  d.n = integer(v, "n", 0);
  d.power = integer(v, "power", 1);
  d.burn = num(v, "burn", 0);
  d.chill = num(v, "chill", 0);
  return d;
}

// The receiver gets no hint of `what` inside the map. An unknown name sends an empty map, which
// hero_fx_of reads as all defaults.
Value to_value(const std::string& what, const entities::HeroFx& fx) {
  if (what == "swing")
    return StrMap{{"k", fx.k}, {"d", fx.d}, {"fin", fx.fin}, {"a", fx.a}, {"r", fx.r},
                  {"c", List{double(fx.c.r), double(fx.c.g), double(fx.c.b), double(fx.c.a)}}};
  if (what == "artifact") return StrMap{{"id", fx.id}};
  return StrMap{};
}

entities::HeroFx hero_fx_of(const Value& v) {
  entities::HeroFx fx;
  fx.k = text(v, "k", fx.k);
  fx.d = num(v, "d", fx.d);
  fx.fin = flag(v, "fin", fx.fin);
  fx.a = num(v, "a", fx.a);
  fx.r = num(v, "r", fx.r);
  const List& c = v["c"].list();
  // With fewer than three channels the default colour stays whole. Alpha starts at 1, not at the
  // default's alpha, so a list of three gives an opaque colour.
  if (c.size() >= 3) {
    float ch[4] = {fx.c.r, fx.c.g, fx.c.b, 1.0f};
    // Each channel stands alone: a bad one keeps its starting value while the others are still
    // taken. Values above 1 are allowed up to 4, so 6.0 becomes 4.0.
    for (std::size_t i = 0; i < 4 && i < c.size(); ++i)
      if (c[i].is_number() && std::isfinite(c[i].as_float())) ch[i] = float(std::clamp(c[i].as_float(), 0.0, 4.0));
    fx.c = engine::Color(ch[0], ch[1], ch[2], ch[3]);
  }
  fx.id = text(v, "id", "");
  return fx;
}

// The braces fill the fields by position, so the order here must follow core::net::HeroLook; the
// same holds for hero_look the other way.
core::net::HeroLook net_look(const entities::HeroLook& lk) {
  return core::net::HeroLook{lk.name, lk.skin, lk.melee, lk.ranged, lk.armor, lk.slot};
}

// A negative slot from the wire becomes 0, so −1 reads as the first slot number; net_look sends
// the slot unchanged.
entities::HeroLook hero_look(const core::net::HeroLook& lk) {
  return entities::HeroLook{lk.name, lk.skin, lk.melee, lk.ranged, lk.armor, lk.slot < 0 ? 0 : lk.slot};
}

}  // namespace session::wire
