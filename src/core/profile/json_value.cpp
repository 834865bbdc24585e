// Safe number, string and record access on the profile's JSON tree.
#include "core/profile/json_value.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace core::pjson {

// Reads and edits a JSON tree whose values may have the wrong kind. The converters check the kind
// first, then return a fallback or the nearest value in range. get() never changes the tree, while
// slot(), object_at() and array_at() create what is absent and replace what has the wrong kind.
int to_int(const Json& v, int def) {
  if (v.is_number_integer()) {
    // Unsigned values also count as integers, so they are taken first; read as signed, the largest
    // would turn negative. 3000000000 gives INT_MAX.
    if (v.is_number_unsigned()) {
      auto u = v.get<unsigned long long>();
      return u > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(u);
    }
    auto i = v.get<long long>();
    if (i > INT_MAX) return INT_MAX;
    if (i < INT_MIN) return INT_MIN;
    return static_cast<int>(i);
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // NaN fails every comparison below and would reach the cast, which is undefined for it.
    if (std::isnan(d)) return def;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(std::trunc(d));
  }
  return def;
}

// Never negative: -5 gives 0 and 2.7 gives 2.
long long to_count(const Json& v) {
  if (v.is_number_unsigned()) return static_cast<long long>(std::min<unsigned long long>(v.get<unsigned long long>(), LLONG_MAX));
  if (v.is_number_integer()) return std::max(0LL, v.get<long long>());
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (std::isnan(d) || d <= 0) return 0;
    // Just under the long long limit of about 9.22e18, so the cast below always fits.
    if (d >= 9.2e18) return LLONG_MAX;
    return static_cast<long long>(d);
  }
  return 0;
}

double to_float(const Json& v, double def) {
  if (!v.is_number()) return def;
  double d = v.get<double>();
  return std::isfinite(d) ? d : def;
}

bool to_bool(const Json& v, bool def) { return v.is_boolean() ? v.get<bool>() : def; }

std::string to_str(const Json& v, const std::string& def) { return v.is_string() ? v.get<std::string>() : def; }

// A missing key or a non-object yields a shared null, so nested lookups can be chained without
// checks.
const Json& get(const Json& obj, std::string_view key) {
  static const Json null_value;  // immutable; not game state
  if (!obj.is_object()) return null_value;
  auto it = obj.find(key);
  return it == obj.end() ? null_value : *it;
}

Json& slot(Json& obj, std::string_view key) {
  // Any other value held here is lost. A new key starts as null.
  if (!obj.is_object()) obj = Json::object();
  return obj[std::string(key)];
}

Json& object_at(Json& obj, std::string_view key) {
  Json& v = slot(obj, key);
  if (!v.is_object()) v = Json::object();
  return v;
}

Json& array_at(Json& obj, std::string_view key) {
  Json& v = slot(obj, key);
  if (!v.is_array()) v = Json::array();
  return v;
}

bool same_kind(const Json& stored, const Json& def) {
  // Integers and floats count as one kind, so a stored 3 matches a default of 1.5.
  if (stored.is_number() && def.is_number()) return true;
  return stored.type() == def.type();
}

const char* kind_name(const Json& v) { return v.type_name(); }

size_t utf8_length(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string trim(std::string_view s) {
  const char* ws = " \t\r\n\v\f";
  size_t a = s.find_first_not_of(ws);
  if (a == std::string_view::npos) return "";
  size_t b = s.find_last_not_of(ws);
  return std::string(s.substr(a, b - a + 1));
}

// Accepts one leading sign: "-12" passes, "-", "" and "1.5" do not. Size is not checked, so the
// number may still overflow an int.
bool is_whole_number(std::string_view s) {
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace core::pjson
