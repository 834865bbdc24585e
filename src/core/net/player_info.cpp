// Player info records to and from their wire form, with the checks on what peers send.
#include "core/net/player_info.h"

#include <algorithm>

#include "core/data/items.h"
#include "engine/net/utf8.h"

namespace core::net {

using engine::net::StrMap;
using engine::net::Value;

// Turns player records into wire values and back, replacing bad fields one by one instead of
// refusing the record. The to_value() overloads write; player_from_value() reads the outer record
// and hands the look to look_from_value(). LookRules supplies the skin count and the item test.
LookRules LookRules::standard() {
  LookRules r;
  r.fits = [](const std::string& id, const std::string& slot) {
    if (id.empty()) return false;
    auto row = core::data::item(id);
    return !row.empty() && row.slot == slot;
  };
  return r;
}

std::string clean_name(const std::string& name) {
  std::string s = engine::net::valid_utf8(name) ? name : std::string();
  // The cast matters where char is signed: bytes of Korean letters would be negative, compare
  // below 0x20 and be erased. Cutting comes last, so removed characters do not use up the limit.
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
          s.end());
  return engine::net::utf8_cut(s, MAX_NAME_CHARS);
}

Value to_value(const HeroLook& look) {
  StrMap m{{"name", look.name}, {"skin", look.skin}, {"melee", look.melee}, {"ranged", look.ranged}, {"armor", look.armor}};
  // A slot of -1 is left out, and look_from_value() turns a missing slot back into -1.
  if (look.slot >= 0) m["slot"] = look.slot;
  return m;
}

Value to_value(const PlayerInfo& info) {
  StrMap m{{"slot", info.slot}, {"look", to_value(info.look)}};
  if (!info.name.empty()) m["name"] = info.name;
  return m;
}

namespace {
int clamp_int(const Value& v, int lo, int hi, int fallback) {
  if (!v.is_number()) return fallback;
  // Clamped as 64-bit before narrowing, so a huge number becomes hi instead of wrapping. For 0 to
  // 7, 99 gives 7 and -3 gives 0.
  return int(std::clamp<int64_t>(v.as_int(fallback), lo, hi));
}
std::string item_field(const Value& v, const char* slot, const LookRules& rules) {
  std::string id = v.as_str();
  // Overlong ids are refused before they reach the item lookup.
  if (id.size() > 64) return "";
  if (rules.fits && !rules.fits(id, slot)) return "";
  return id;
}
}  // namespace

HeroLook look_from_value(const Value& v, const LookRules& rules) {
  HeroLook look;
  look.name = clean_name(v["name"].as_str());
  // The inner max keeps the upper bound from falling below 0 when skin_count is 0, which
  // std::clamp does not allow.
  look.skin = clamp_int(v["skin"], 0, std::max(0, rules.skin_count - 1), 0);
  look.melee = item_field(v["melee"], "melee", rules);
  look.ranged = item_field(v["ranged"], "ranged", rules);
  look.armor = item_field(v["armor"], "armor", rules);
  look.slot = v.has("slot") ? clamp_int(v["slot"], 0, MAX_PLAYERS - 1, 0) : -1;
  return look;
}

PlayerInfo player_from_value(const Value& v, const LookRules& rules) {
  PlayerInfo info;
  info.name = clean_name(v["name"].as_str());
  info.slot = clamp_int(v["slot"], 0, MAX_PLAYERS - 1, 0);
  info.look = look_from_value(v["look"], rules);
  return info;
}

}  // namespace core::net
