// Reads of call values that fall back instead of failing.
#include "engine/net/value.h"

#include <cmath>
#include <limits>

namespace engine::net {
namespace {
// The accessors below return references, so what they fall back to must outlive the call; these
// shared constants do.
const std::string EMPTY_STR;
const Bytes EMPTY_BYTES;
const List EMPTY_LIST;
const IntMap EMPTY_INT_MAP;
const StrMap EMPTY_STR_MAP;
const Value NIL;
}  // namespace

const char* type_name(Type t) {
  switch (t) {
    case Type::Nil: return "nil";
    case Type::Bool: return "bool";
    case Type::Int: return "int";
    case Type::Float: return "float";
    case Type::Str: return "string";
    case Type::Vec2: return "vec2";
    case Type::Vec3: return "vec3";
    case Type::Bytes: return "bytes";
    case Type::List: return "list";
    case Type::IntMap: return "int map";
    case Type::StrMap: return "string map";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

// Ints convert (nonzero is true), but a float gives the fallback, even 1.0.
bool Value::as_bool(bool fallback) const {
  if (auto* b = std::get_if<bool>(&_v)) return *b;
  if (auto* i = std::get_if<int64_t>(&_v)) return *i != 0;
  return fallback;
}

int64_t Value::as_int(int64_t fallback) const {
  if (auto* i = std::get_if<int64_t>(&_v)) return *i;
  if (auto* f = std::get_if<double>(&_v)) {
    // NaN and the infinities have no integer value, so they give the fallback and are not clamped.
    if (!std::isfinite(*f)) return fallback;
    // Clamp before converting: an out-of-range float-to-int conversion is undefined.
    if (*f >= 9.2e18) return std::numeric_limits<int64_t>::max();
    // The limits sit just inside the int64 range (about 9.22e18), so 1e300 becomes the maximum and
    // -1e300 the minimum, while 2.9 is cut toward zero to 2.
    if (*f <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return int64_t(*f);
  }
  if (auto* b = std::get_if<bool>(&_v)) return *b ? 1 : 0;
  return fallback;
}

// Ints beyond 2^53 may be rounded. A bool gives the fallback here, though as_int() turns it into 0
// or 1. NaN and infinities pass through unchanged, so callers that need a finite number must
// check.
double Value::as_float(double fallback) const {
  if (auto* f = std::get_if<double>(&_v)) return *f;
  if (auto* i = std::get_if<int64_t>(&_v)) return double(*i);
  return fallback;
}

std::string Value::as_str(const std::string& fallback) const {
  if (auto* s = std::get_if<std::string>(&_v)) return *s;
  return fallback;
}

Vec2 Value::as_vec2() const {
  if (auto* v = std::get_if<Vec2>(&_v)) return *v;
  return {};
}
Vec3 Value::as_vec3() const {
  if (auto* v = std::get_if<Vec3>(&_v)) return *v;
  return {};
}

// The reference points into this Value when the type matches, so it must not be used after the
// Value is changed or destroyed.
const std::string& Value::str() const {
  auto* s = std::get_if<std::string>(&_v);
  return s ? *s : EMPTY_STR;
}
const Bytes& Value::bytes() const {
  auto* b = std::get_if<Bytes>(&_v);
  return b ? *b : EMPTY_BYTES;
}
const List& Value::list() const {
  auto* l = std::get_if<List>(&_v);
  return l ? *l : EMPTY_LIST;
}
const IntMap& Value::int_map() const {
  auto* m = std::get_if<IntMap>(&_v);
  return m ? *m : EMPTY_INT_MAP;
}
const StrMap& Value::str_map() const {
  auto* m = std::get_if<StrMap>(&_v);
  return m ? *m : EMPTY_STR_MAP;
}
// A value of another type is replaced by an empty list, and what it held is lost; an existing list
// is kept. The two map versions below work the same way.
List& Value::list_mut() {
  if (!is(Type::List)) _v = List{};
  return std::get<List>(_v);
}
StrMap& Value::str_map_mut() {
  if (!is(Type::StrMap)) _v = StrMap{};
  return std::get<StrMap>(_v);
}
IntMap& Value::int_map_mut() {
  if (!is(Type::IntMap)) _v = IntMap{};
  return std::get<IntMap>(_v);
}

// A value that is not a string map reads as an empty one and a missing key gives nil, so lookups
// can be chained: v["a"]["b"] is nil when "a" is absent.
const Value& Value::operator[](const std::string& key) const {
  const StrMap& m = str_map();
  auto it = m.find(key);
  return it == m.end() ? NIL : it->second;
}
// Tells a key stored with a nil value from a missing one, which operator[] cannot.
bool Value::has(const std::string& key) const { return str_map().count(key) != 0; }

}  // namespace engine::net
