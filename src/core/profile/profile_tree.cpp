// Defaults, merge and repair of the profile tree.
#include "core/profile/profile_tree.h"

#include <algorithm>
#include <climits>
#include <set>
#include <string_view>
#include <utility>

#include "core/profile/json_value.h"
#include "engine/text/utf8.h"

namespace core::profile_tree {

using namespace core::pjson;

Json defaults(const std::string& pin_hash) {
  Json settings = {
      {"music", 0.6},      {"sfx", 0.9},        {"quality", 1},     {"ui_scale", 1.0},       {"shake", true},
      {"zoom", 1.0},       {"left_hand", false}, {"vibrate", true}, {"dmg_numbers", true},
  };
  Json parent = {
      {"pin", pin_hash},     {"god", false},      {"dmg_mult", 1.0},   {"hp_mult", 1.0},
      {"speed_mult", 1.0},   {"inf_arrows", false}, {"cd_mult", 1.0},  {"potion_cd_mult", 1.0},
      {"enemy_mult", 1.0},   {"guide", true},     {"lives", 5},        {"auto_revive", true},
      {"xp_mult", 1.0},      {"emerald_mult", 1.0}, {"one_hit", false}, {"magnet", true},
  };
  Json equip = {{"melee", 0}, {"ranged", 0}, {"armor", 0}, {"art1", 0}, {"art2", 0}, {"art3", 0}};
  return Json{
      {"version", 1},
      {"name", "라별"},
      {"skin", 0},
      {"level", 1},
      {"xp", 0},
      {"emeralds", 0},
      {"next_uid", 1},
      {"items", Json::array()},
      {"equip", equip},
      {"unlocked", Json::array({"brinemere"})},
      {"completed", Json::object()},
      {"difficulty", 1},
      {"tutorial", true},
      {"settings", settings},
      {"parent", parent},
  };
}

void merge(Json& dst, const Json& src, std::vector<std::string>& issues, const std::string& path) {
  if (!src.is_object()) return;
  for (auto it = src.begin(); it != src.end(); ++it) {
    const std::string& key = it.key();
    std::string here = path.empty() ? key : path + "." + key;
    auto d = dst.find(key);
    if (d == dst.end()) {
      dst[key] = it.value();
    } else if (d->is_object() && it->is_object()) {
      merge(*d, *it, issues, here);
    } else if (same_kind(*it, *d)) {
      *d = it.value();
    } else {
      issues.push_back(here + " (" + kind_name(*it) + ", not " + kind_name(*d) + ")");
    }
  }
}

namespace {

// Keys that appear only later in a tree, with the kind their readers expect.
struct OptionalKey {
  const char* section;  // "" for the top of the tree
  const char* key;
  Json::value_t kind;   // number_integer stands for any number
};
constexpr OptionalKey OPTIONAL_KEYS[] = {
    {"", "deep_best", Json::value_t::number_integer},      {"", "new_items", Json::value_t::number_integer},
    {"", "visits", Json::value_t::number_integer},         {"", "gift_ready", Json::value_t::boolean},
    {"", "bonus_points", Json::value_t::number_integer},   {"", "shop_blacksmith", Json::value_t::object},
    {"", "shop_trader", Json::value_t::object},            {"settings", "show_fps", Json::value_t::boolean},
    {"settings", "safe", Json::value_t::boolean},          {"settings", "auto_q", Json::value_t::boolean},
    {"settings", "last_ip", Json::value_t::string},
};

bool kind_fits(const Json& v, Json::value_t kind) {
  if (kind == Json::value_t::number_integer) return v.is_number();
  return v.type() == kind;
}

// Whether a stored number lies past what an int holds: reading it as one clamps it unseen.
bool past_int(const Json& v) {
  if (v.is_number_unsigned()) return v.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX);
  if (v.is_number_integer()) {
    const long long i = v.get<long long>();
    return i > INT_MAX || i < INT_MIN;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    return !(d > -2147483649.0 && d < 2147483648.0);
  }
  return false;
}

std::string out_of_range(const std::string& key, const Json& v, int now) {
  std::string was = v.dump();
  if (was.size() > 24) was = was.substr(0, 24) + "...";
  return key + " (" + was + " out of range, now " + std::to_string(now) + ")";
}

void clamp_int(Json& obj, const char* key, int lo, int hi, int def, std::vector<std::string>& issues) {
  Json& v = slot(obj, key);
  int n = to_int(v, def);
  int c = std::clamp(n, lo, hi);
  if (!v.is_number()) issues.push_back(std::string(key) + " (not a number)");
  else if (c != n || past_int(v)) issues.push_back(out_of_range(key, v, c));
  v = c;
}

// A count that may be absent (absent stays absent): one past the int range or below `lo` is
// clamped, and said; a fraction stays as read, since its readers cut it themselves.
void clamp_count(Json& obj, const char* key, int lo, std::vector<std::string>& issues) {
  auto f = obj.find(key);
  if (f == obj.end() || !f->is_number()) return;
  const int n = to_int(*f, lo);
  if (!past_int(*f) && n >= lo) return;
  const int c = std::max(n, lo);
  issues.push_back(out_of_range(key, *f, c));
  *f = c;
}

void normalise_slot(Json& s, std::vector<std::string>& issues) {
  Json opts = Json::array();
  const Json& stored = get(s, "opts");
  if (stored.is_array())
    for (const Json& o : stored)
      if (o.is_string()) opts.push_back(o);
  int pick = to_int(get(s, "pick"), -1);
  int tier = std::clamp(to_int(get(s, "tier"), 0), 0, 3);
  // A pick and a tier belong together; a pick past the options is no pick at all.
  if (pick < 0 || pick >= static_cast<int>(opts.size()) || tier == 0) {
    if (pick >= 0 || tier > 0) issues.push_back("an enchant slot (pick " + std::to_string(pick) + ", tier " +
                                                std::to_string(tier) + ")");
    pick = -1;
    tier = 0;
  }
  s = Json{{"opts", std::move(opts)}, {"pick", pick}, {"tier", tier}};
}

}  // namespace

bool normalise_item(Json& it, std::vector<std::string>& issues) {
  if (!it.is_object() || !get(it, "id").is_string()) return false;
  it["power"] = std::max(1, to_int(get(it, "power"), 1));
  it["rarity"] = std::clamp(to_int(get(it, "rarity"), 0), 0, 2);
  Json slots = Json::array();
  const Json& stored = get(it, "slots");
  if (stored.is_array()) {
    for (const Json& s : stored) {
      if (!s.is_object()) continue;
      Json copy = s;
      normalise_slot(copy, issues);
      slots.push_back(std::move(copy));
    }
  }
  it["slots"] = std::move(slots);
  return true;
}

int take_uid(int& next_uid, const std::set<int>& taken) {
  if (next_uid < INT_MAX) return std::max(1, next_uid++);
  // Counting has reached its end (a file may say so): the lowest uid no item holds. There are
  // far fewer items than uids, so a gap always exists.
  int want = 1;
  for (int uid : taken) {
    if (uid > want) break;
    if (uid == want) ++want;
  }
  return want;
}

void normalise(Json& data, std::vector<std::string>& issues) {
  for (const auto& k : OPTIONAL_KEYS) {
    Json& sec = *k.section ? object_at(data, k.section) : data;
    auto f = sec.find(k.key);
    if (f != sec.end() && !kind_fits(*f, k.kind)) {
      issues.push_back(std::string(*k.section ? std::string(k.section) + "." : "") + k.key + " (" +
                       kind_name(*f) + ")");
      sec.erase(f);
    }
  }

  // Whole numbers (JSON may give any number back as a float), kept in the ranges the game reads.
  clamp_int(data, "level", 1, INT_MAX, 1, issues);
  clamp_int(data, "xp", 0, INT_MAX, 0, issues);
  clamp_int(data, "emeralds", 0, INT_MAX, 0, issues);
  clamp_int(data, "skin", 0, 7, 0, issues);
  clamp_int(data, "difficulty", 0, 3, 1, issues);
  clamp_int(data, "next_uid", 1, INT_MAX, 1, issues);
  // deep_best is a whole number after every load; the other counts are read where they are used.
  if (get(data, "deep_best").is_number()) clamp_int(data, "deep_best", 0, INT_MAX, 0, issues);
  else data["deep_best"] = 0;
  clamp_count(data, "visits", 0, issues);
  clamp_count(data, "new_items", 0, issues);
  clamp_count(data, "bonus_points", INT_MIN, issues);

  // The name tag, the title card and every peer show the name: longer than the character
  // panel allows, it is cut to that (a name of millions of letters would not fit any picture).
  Json& name = slot(data, "name");
  if (name.is_string()) {
    const std::string& text = name.get_ref<const std::string&>();
    const size_t chars = engine::utf8::length(text);
    if (chars > MAX_NAME_CHARS) {
      issues.push_back("name (" + std::to_string(chars) + " characters, cut to " + std::to_string(MAX_NAME_CHARS) + ")");
      name = engine::utf8::prefix(text, MAX_NAME_CHARS);
    }
  }

  Json& equip = object_at(data, "equip");
  for (auto& [place, v] : equip.items()) {
    if (!v.is_number()) issues.push_back("equip." + place + " (" + kind_name(v) + ")");
    v = std::max(0, to_int(v, 0));
  }

  Json& unlocked = array_at(data, "unlocked");
  Json keep = Json::array();
  for (const Json& u : unlocked)
    if (u.is_string()) keep.push_back(u);
  if (keep.size() != unlocked.size()) issues.push_back("unlocked (entries that are not mission keys)");
  unlocked = std::move(keep);

  Json& completed = object_at(data, "completed");
  for (auto it = completed.begin(); it != completed.end();) {
    if (it->is_number()) {
      ++it;
    } else {
      issues.push_back("completed." + it.key() + " (" + kind_name(*it) + ")");
      it = completed.erase(it);
    }
  }

  // Items: drop what is no item, then give every item a uid of its own. A uid is never handed
  // out twice, so next_uid must lie past every uid in use.
  Json& items = array_at(data, "items");
  Json good = Json::array();
  size_t dropped = 0;
  for (const Json& it : items) {
    Json copy = it;
    if (normalise_item(copy, issues)) good.push_back(std::move(copy));
    else ++dropped;
  }
  if (dropped) issues.push_back("items (" + std::to_string(dropped) + " records that are not items)");
  int next_uid = data["next_uid"].get<int>();
  std::set<int> taken;  // every uid that may stay, so a uid found in a gap is no one's
  for (const Json& it : good) {
    int uid = to_int(get(it, "uid"), 0);
    if (uid > 0 && uid < INT_MAX) {
      taken.insert(uid);
      next_uid = std::max(next_uid, uid + 1);
    }
  }
  std::set<int> seen;
  for (Json& it : good) {
    int uid = to_int(get(it, "uid"), 0);
    if (uid <= 0 || uid == INT_MAX || !seen.insert(uid).second) {
      issues.push_back("an item uid (" + std::to_string(uid) + ")");
      uid = take_uid(next_uid, taken);
      taken.insert(uid);
      seen.insert(uid);
    }
    it["uid"] = uid;
  }
  items = std::move(good);
  data["next_uid"] = next_uid;
}

}  // namespace core::profile_tree
