// Safe reads of values in the profile tree: numbers become whole numbers without overflow,
// records are reached without throwing. Used by every part of Profile.
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace core::pjson {

using Json = nlohmann::json;

// A number as a whole number, fraction cut off, clamped to the int range; `def` for non-numbers.
int to_int(const Json& v, int def);
// A stored count as a whole number in 0..LLONG_MAX (fraction cut off); 0 for non-numbers.
long long to_count(const Json& v);
// A number as a double; `def` for non-numbers.
double to_float(const Json& v, double def);
bool to_bool(const Json& v, bool def);
std::string to_str(const Json& v, const std::string& def);

// The member `key` of a record, or a null value when `obj` is no record or lacks the key.
const Json& get(const Json& obj, std::string_view key);
// The member `key` of `obj`, made a record first when it is not one (writes never throw).
Json& slot(Json& obj, std::string_view key);
// As slot(), but the member itself is made a record/list when it holds another type.
Json& object_at(Json& obj, std::string_view key);
Json& array_at(Json& obj, std::string_view key);

// Whether a stored value may take the place of a default: numbers of any kind stand for one
// another, every other type must match exactly.
bool same_kind(const Json& stored, const Json& def);
const char* kind_name(const Json& v);

// Number of UTF-8 code points (a PIN counts characters, not bytes).
size_t utf8_length(std::string_view s);
std::string trim(std::string_view s);
// Whether the whole text is one whole number: an optional sign and at least one digit.
bool is_whole_number(std::string_view s);

}  // namespace core::pjson
