// Profile: enchantment points and enchanting, experience and levels, emeralds, the hero's
// power, and the unlocking and completing of missions.
#include <algorithm>
#include <climits>
#include <cmath>

#include "core/data/data.h"
#include "core/profile/json_value.h"
#include "core/profile/profile.h"
#include "engine/log.h"

namespace core {

using namespace core::pjson;

// ---- enchantment points ----

int Profile::item_spent(const Json& it) const {
  // A slot at tier 2 has cost the prices of steps 0 and 1, the same ones enchant asks for one step
  // at a time.
  long long spent = 0;
  const Json& slots = get(it, "slots");
  if (!slots.is_array()) return 0;
  for (const Json& s : slots) {
    int pick = to_int(get(s, "pick"), -1);
    const Json& opts = get(s, "opts");
    // A pick that names no text option counts as nothing spent, and the bounds must be tested
    // before opts[pick] is read.
    if (pick < 0 || !opts.is_array() || pick >= static_cast<int>(opts.size()) || !opts[pick].is_string()) continue;
    int tier = std::clamp(to_int(get(s, "tier"), 0), 0, 3);
    for (int t = 0; t < tier; ++t) spent += Data::ench_cost(opts[pick].get<std::string>(), t);
  }
  return static_cast<int>(std::min<long long>(spent, INT_MAX));
}

int Profile::points_total() const {
  // Each level past the first gives one point: level 10 with 3 bonus points makes 12. The sum is
  // made in long long because both parts may be near the int limits.
  long long total = static_cast<long long>(level()) - 1 + to_int(get(data, "bonus_points"), 0);
  return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

int Profile::points_free() {
  long long now = _now_ms();
  if (now - _points_stamp < 500) return _points_cache;
  long long spent = 0;
  const Json& items = get(data, "items");
  if (items.is_array())
    for (const Json& it : items) spent += item_spent(it);
  // The result may be negative when the items hold more than was earned: 3 points in total with 5
  // spent gives -2.
  _points_cache = static_cast<int>(std::clamp<long long>(points_total() - spent, INT_MIN, INT_MAX));
  _points_stamp = now;
  return _points_cache;
}

bool Profile::enchant(int uid, int slot_idx, int opt_idx) {
  Json* it = _find(uid);
  if (!it) return false;
  // A missing "slots" is created here as null, which the array check then refuses.
  Json& slots = (*it)["slots"];
  if (!slots.is_array() || slot_idx < 0 || slot_idx >= static_cast<int>(slots.size())) return false;
  Json& s = slots[slot_idx];
  const Json& opts = get(s, "opts");
  if (!opts.is_array() || opt_idx < 0 || opt_idx >= static_cast<int>(opts.size()) || !opts[opt_idx].is_string())
    return false;
  int pick = to_int(get(s, "pick"), -1);
  int tier = std::clamp(to_int(get(s, "tier"), 0), 0, 3);
  if (pick >= 0 && pick != opt_idx) return false;  // a slot keeps its first enchantment
  if (tier >= 3) return false;
  int cost = Data::ench_cost(opts[opt_idx].get<std::string>(), tier);
  if (points_free() < cost) return false;
  s["pick"] = opt_idx;
  // Each call buys a single tier, so reaching tier 3 takes three calls, each paid at the price of
  // the tier it starts from.
  s["tier"] = tier + 1;
  save();
  return true;
}

std::map<std::string, int> Profile::item_enchants(const Json& it) const {
  std::map<std::string, int> out;
  if (!it.is_object() || it.empty()) return out;
  Data::ItemRow row = Data::item(to_str(get(it, "id"), ""));
  // Built-in enchantments go in first, and the slots are then merged over them.
  for (const auto& e : row.builtin) out[std::string(e.key)] = e.value;
  const Json& slots = get(it, "slots");
  if (!slots.is_array()) return out;
  for (const Json& s : slots) {
    int pick = to_int(get(s, "pick"), -1);
    int tier = std::clamp(to_int(get(s, "tier"), 0), 0, 3);
    const Json& opts = get(s, "opts");
    if (pick < 0 || tier <= 0 || !opts.is_array() || pick >= static_cast<int>(opts.size()) ||
        !opts[pick].is_string())
      continue;
    // A new key starts at 0. Equal enchantments do not add up; the highest counts, so a built-in 1
    // and a slot at tier 2 give 2.
    int& have = out[opts[pick].get<std::string>()];
    have = std::max(have, tier);
  }
  return out;
}

// ---- experience, emeralds, power ----

int Profile::add_xp(int amount) {
  // A stamp this far back makes the next points_free count anew, since a gained level changes the
  // total.
  _points_stamp = -100000;
  // The fraction is cut toward zero: 15 at a multiplier of 1.5 gives 22.
  double gained = std::trunc(static_cast<double>(amount) * par_float("xp_mult", 1.0));
  // The clamp comes before the value becomes an integer, so a huge gain stops at INT_MAX and a
  // negative one at 0. Losing experience never lowers the level.
  long long xp = std::clamp<double>(to_int(get(data, "xp"), 0) + gained, 0.0, static_cast<double>(INT_MAX));
  long long lv = level();
  int levels = 0;
  // One gain may cross several levels, and the rest carries over. If the current level asked for
  // 100, a total of 120 would leave 20 towards the next.
  while (lv < INT_MAX && xp >= Data::xp_for_level(static_cast<int>(lv))) {
    xp -= Data::xp_for_level(static_cast<int>(lv));
    ++lv;
    ++levels;
  }
  data["xp"] = static_cast<int>(xp);
  data["level"] = static_cast<int>(lv);
  return levels;
}

void Profile::count_visit() {
  Json& visits = pjson::slot(data, "visits");
  const long long n = to_count(visits);
  if (n >= INT_MAX) {
    engine::log_f("profile", "visits is at its top (%d) and stays there; the shops keep their offers", INT_MAX);
    // Writing the top value also brings a larger stored number back into the int range.
    visits = INT_MAX;
    return;
  }
  visits = n + 1;
}

// A negative n takes emeralds away, but the balance stops at 0 without saying so: 5 with -8 gives
// 0. Callers that spend must check the balance themselves.
void Profile::add_emeralds(int n) {
  long long v = static_cast<long long>(to_int(get(data, "emeralds"), 0)) + n;
  data["emeralds"] = static_cast<int>(std::clamp<long long>(v, 0, INT_MAX));
}

int Profile::hero_power() const {
  long long sum = 0, n = 0;
  for (std::string_view place : PLACES) {
    const Json* it = _find(to_int(get(get(data, "equip"), place), 0));
    if (!it) continue;
    sum += std::max(1, to_int(get(*it, "power"), 1));
    ++n;
  }
  if (n == 0) return 1;
  // Powers 3 and 4 give (14 + 2) / 4 = 4, while 3, 3 and 4 give (20 + 3) / 6 = 3. Empty places do
  // not lower the mean.
  return static_cast<int>((2 * sum + n) / (2 * n));  // the mean, halves rounded up (all powers are positive)
}

// ---- missions ----

void Profile::unlock_mission(std::string_view id) {
  Json& unlocked = array_at(data, "unlocked");
  // A repeated unlock leaves the list as it is. Saving is left to the caller.
  for (const Json& u : unlocked)
    if (u.is_string() && u.get<std::string_view>() == id) return;
  unlocked.push_back(std::string(id));
}

void Profile::complete_mission(std::string_view id, int diff) {
  Data::LaunchId launch = Data::parse_launch_id(id);
  // The parser falls back to the first mission for anything it does not know, so only an id
  // that reads back as itself counts.
  if (launch.kind == Data::LaunchKind::ARENA || launch.text() != id) {
    engine::log_f("profile", "complete_mission: \"%.*s\" is no mission or floor; nothing changes",
                  static_cast<int>(id.size()), id.data());
    return;
  }
  if (launch.kind == Data::LaunchKind::DEEP) {
    // Floors keep only the deepest one reached and touch neither the gift nor the unlocked
    // missions.
    data["deep_best"] = std::max(to_int(get(data, "deep_best"), 0), launch.floor);
    save();
    return;
  }
  diff = std::clamp(diff, 0, 3);
  Json& completed = object_at(data, "completed");
  // The best difficulty stays when a mission is replayed on a lower one. The default of -1 marks a
  // mission not yet completed.
  completed[launch.mission] = std::max(to_int(get(completed, launch.mission), -1), diff);
  data["gift_ready"] = true;
  size_t i = static_cast<size_t>(Data::mission_index(launch.mission));
  // The last mission has no successor, so nothing more is unlocked after it.
  if (i + 1 < Data::MISSIONS.size()) unlock_mission(Data::MISSIONS[i + 1].id.view());
  save();
}

}  // namespace core
