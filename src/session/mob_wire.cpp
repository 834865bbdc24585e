// Mob spawn options to call values and back.
#include "session/mob_wire.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace session::wire {

using engine::net::StrMap;
using engine::net::Type;
using engine::net::Value;

// Yaw and size go in only when set, so the reader can tell "not given" from a real value such as
// yaw 0.
Value to_value(const entities::MobSpawnOptions& o) {
  StrMap m{{"ench", o.ench}, {"owner", o.owner}, {"hpm", o.hpm}, {"dmm", o.dmm}, {"life", o.life}, {"rise", o.rise}};
  if (o.yaw) m["yaw"] = *o.yaw;
  if (o.size) m["size"] = *o.size;
  return m;
}

entities::MobSpawnOptions spawn_options_of(const Value& v) {
  entities::MobSpawnOptions o;
  if (!v.is(Type::StrMap)) return o;
  // NaN and infinity count as missing here, so neither can reach a spawned creature through yaw,
  // life or the two factors.
  auto number = [&](const char* key) -> std::optional<double> {
    const Value& e = v[key];
    if (!e.is_number()) return std::nullopt;
    const double d = e.as_float();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
  };
  auto factor = [&](const char* key) {
    const std::optional<double> f = number(key);
    return f && *f > 0 ? *f : 1.0;
  };
  o.yaw = number("yaw");
  if (const Value& e = v["ench"]; e.is(Type::Bool)) o.ench = e.as_bool();
  // Clamped in 64 bits before narrowing: 4294967297 becomes 4, where a cast done first would wrap
  // it to 1.
  if (const Value& e = v["size"]; e.is(Type::Int)) o.size = int(std::clamp<int64_t>(e.as_int(), 1, 4));
  // A negative owner becomes 0, the value kill_mob takes as no owning peer.
  if (const Value& e = v["owner"]; e.is(Type::Int))
    o.owner = int(std::clamp<int64_t>(e.as_int(), 0, INT32_MAX));
  o.hpm = factor("hpm");
  o.dmm = factor("dmm");
  if (const std::optional<double> l = number("life")) o.life = *l;
  if (const Value& e = v["rise"]; e.is(Type::Bool)) o.rise = e.as_bool();
  return o;
}

Value spawn_entry(int id, const std::string& kind, glm::vec3 p, const entities::MobSpawnOptions& o) {
  engine::net::List e;
  e.emplace_back(id);
  e.emplace_back(kind);
  e.emplace_back(engine::net::Vec3{p.x, p.y, p.z});
  e.emplace_back(to_value(o));
  return Value(std::move(e));
}

// With no entries the result still holds one argument, an empty list, as when send_full_state
// finds no living creature.
engine::net::List spawn_args(engine::net::List entries) {
  engine::net::List args;
  args.emplace_back(Value(std::move(entries)));
  return args;
}

}  // namespace session::wire
