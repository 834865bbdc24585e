// The values that remote calls carry: nothing, flags, integers, floats, texts, 2- and 3-vectors,
// raw bytes, lists, and maps keyed by integers or by texts. Used by the call encoding, the
// transport and every game module that sends or receives a call.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::net {

struct Vec2 {
  float x = 0, y = 0;
  bool operator==(const Vec2&) const = default;
};
struct Vec3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3&) const = default;
};

class Value;
using List = std::vector<Value>;
using IntMap = std::map<int64_t, Value>;
using StrMap = std::map<std::string, Value>;
using Bytes = std::vector<uint8_t>;

enum class Type : uint8_t { Nil, Bool, Int, Float, Str, Vec2, Vec3, Bytes, List, IntMap, StrMap };

const char* type_name(Type t);

class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : _v(b) {}
  Value(int i) : _v(int64_t(i)) {}
  Value(long i) : _v(int64_t(i)) {}
  Value(long long i) : _v(int64_t(i)) {}
  Value(unsigned i) : _v(int64_t(i)) {}
  Value(unsigned long i) : _v(int64_t(i)) {}       // sizes; values above 2^63 wrap
  Value(unsigned long long i) : _v(int64_t(i)) {}
  Value(double f) : _v(f) {}
  Value(float f) : _v(double(f)) {}
  Value(const char* s) : _v(std::string(s)) {}
  Value(std::string s) : _v(std::move(s)) {}
  Value(std::string_view s) : _v(std::string(s)) {}
  Value(Vec2 v) : _v(v) {}
  Value(Vec3 v) : _v(v) {}
  Value(Bytes b) : _v(std::move(b)) {}
  Value(List l) : _v(std::move(l)) {}
  Value(IntMap m) : _v(std::move(m)) {}
  Value(StrMap m) : _v(std::move(m)) {}

  Type type() const { return Type(_v.index()); }
  bool is(Type t) const { return type() == t; }
  bool is_nil() const { return is(Type::Nil); }
  bool is_number() const { return is(Type::Int) || is(Type::Float); }

  // Reads that never fail: a value of another type gives the fallback (numbers convert).
  bool as_bool(bool fallback = false) const;
  int64_t as_int(int64_t fallback = 0) const;  // a float is truncated toward zero, clamped
  double as_float(double fallback = 0.0) const;
  std::string as_str(const std::string& fallback = "") const;
  Vec2 as_vec2() const;
  Vec3 as_vec3() const;

  // References to the contents, or to a shared empty one when the type differs.
  const std::string& str() const;
  const Bytes& bytes() const;
  const List& list() const;
  const IntMap& int_map() const;
  const StrMap& str_map() const;
  List& list_mut();        // turns the value into a list when it is not one
  StrMap& str_map_mut();   // turns the value into a text-keyed map when it is not one
  IntMap& int_map_mut();   // turns the value into an integer-keyed map when it is not one

  // Text-keyed map lookup: the entry, or nil when absent or when this is not such a map.
  const Value& operator[](const std::string& key) const;
  bool has(const std::string& key) const;

  bool operator==(const Value& o) const { return _v == o._v; }

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Vec2, Vec3, Bytes, List, IntMap,
               StrMap>
      _v;
};

}  // namespace engine::net
