// Profile: the hero's items — making and rolling them, adding, finding, wearing and
// salvaging — and the starter kit of a fresh slot.
#include <algorithm>
#include <climits>
#include <set>

#include "core/data/data.h"
#include "core/profile/json_value.h"
#include "core/profile/profile.h"
#include "core/profile/profile_tree.h"
#include "engine/log.h"

namespace core {

using namespace core::pjson;

namespace {

// Enchantments that only come built into a bow, never as an option.
constexpr std::string_view ARROW_ONLY[] = {"poison_arrow", "freeze_arrow", "explode_arrow"};

// Hints and place names are matched exactly, so "art" alone or an empty hint is no artifact place.
bool is_art_place(std::string_view place) { return place == "art1" || place == "art2" || place == "art3"; }

// The equipment place kind an item row goes into ("art" for artifacts), "" for an unknown row.
std::string_view place_kind(const Data::ItemRow& row) {
  if (row.empty()) return "";
  return row.slot == "artifact" ? std::string_view("art") : row.slot;
}

// An artifact fits each of the three art places, any other item only the place named like its
// slot. The empty kind is refused first, so an unknown row cannot match an empty place name.
bool fits_place(const Data::ItemRow& row, std::string_view place) {
  std::string_view kind = place_kind(row);
  if (kind.empty()) return false;
  return kind == "art" ? is_art_place(place) : kind == place;
}

// One point of power outweighs two steps of rarity: power 5 at rarity 0 scores 50, power 4 at
// rarity 2 scores 48.
int item_score(const Json& it) { return to_int(get(it, "power"), 1) * 10 + to_int(get(it, "rarity"), 0) * 4; }

// The sum is made in long long, so INT_MAX plus 1 stays at INT_MAX where an int addition would
// overflow.
int clamp_add(int a, long long b) { return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX)); }

}  // namespace

// ---- making items ----

Json Profile::make_item(std::string_view id, int power, int rarity) {
  Data::ItemRow row = Data::item(id);
  rarity = std::clamp(rarity, 0, 2);
  // A unique row overrides the rarity asked for, after the clamp, so callers cannot make a common
  // copy of it.
  if (row.unique) rarity = 2;
  // Uid 0 marks an item nobody owns yet; add_item gives it the real one.
  Json it = {{"uid", 0}, {"id", std::string(id)}, {"power", std::max(power, 1)}, {"rarity", rarity},
             {"slots", Json::array()}};
  if (row.empty()) {
    // Only the developer flags can name a key that is not listed; such an item cannot be worn.
    engine::log_f("profile", "make_item: \"%.*s\" is not an item", static_cast<int>(id.size()), id.data());
    return it;
  }
  if (row.slot == "artifact") return it;

  // The pool holds the enchantments for this slot that the row does not already have built in.
  std::vector<std::string_view> pool;
  for (const Data::Enchant& e : Data::ENCH) {
    if (e.slot != row.slot || row.builtin.has(e.key)) continue;
    if (std::find(std::begin(ARROW_ONLY), std::end(ARROW_ONLY), e.key) != std::end(ARROW_ONLY)) continue;
    pool.push_back(e.key);
  }
  process_rng().shuffle(pool);  // options need not agree between devices or runs

  // Rarity 0 gives one slot of two options, rarity 1 two slots of three, rarity 2 three slots of
  // three. `next` runs on across the slots, so no pool entry is offered twice. A pool of 7 at
  // rarity 2 is dealt as 3, 3 and 1.
  const size_t per_slot = rarity == 0 ? 2 : 3;
  size_t next = 0;
  for (int s = 0; s < 1 + rarity; ++s) {
    Json opts = Json::array();
    for (size_t k = 0; k < per_slot && next < pool.size(); ++k) opts.push_back(std::string(pool[next++]));
    // A slot the pool could not fill is left out. Pick -1 with tier 0 is the unenchanted state,
    // the same pair the tree's repair writes.
    if (!opts.empty()) it["slots"].push_back(Json{{"opts", std::move(opts)}, {"pick", -1}, {"tier", 0}});
  }
  return it;
}

// The draws from _rng follow one order: entry, rarity, a second rarity draw only on a downgrade,
// then power. Adding or moving a draw changes what later rolls give.
Json Profile::roll_item(std::span<const std::string_view> drops, int power, double rare_bonus) {
  if (drops.empty()) drops = Data::DEFAULT_DROPS;  // nothing to pick from: roll the default loot
  std::string_view id = drops[_rng.I() % drops.size()];
  double r = _rng.F();
  int rarity = 0;
  Data::ItemRow row = Data::item(id);
  if (row.unique) {
    // With no bonus a unique survives a draw up to 0.35: 0.30 keeps it, 0.50 downgrades it. A
    // bonus of 0.2 raises the limit to 0.55 and keeps both.
    if (r > 0.35 + rare_bonus) {
      // Downgrade to the base item. When the base (or the fallback, the list's first entry)
      // is unique too, look one step further so the downgrade really gives a common or rare item.
      std::string_view target = row.base.empty() ? id : row.base;
      if (Data::item(target).unique) target = drops[0];
      Data::ItemRow t = Data::item(target);
      if (t.unique && !t.base.empty()) target = t.base;
      id = target;
      rarity = _rng.F() < 0.3 ? 1 : 0;
    } else {
      rarity = 2;
    }
  } else {
    // A draw of 0.25 gives rarity 0 without a bonus and rarity 1 with a bonus of 0.05, since the
    // limit moves from 0.22 to 0.27.
    rarity = r < 0.22 + rare_bonus ? 1 : 0;
  }
  int rolled = std::max(1, clamp_add(power, _rng.N(-1, 1)));
  // If the downgrade still ended on a unique row, make_item sets its rarity back to 2.
  return make_item(id, rolled, rarity);
}

// The views point into the caller's strings and are needed only during this call, because
// make_item copies the id.
Json Profile::roll_item(const std::vector<std::string>& drops, int power, double rare_bonus) {
  std::vector<std::string_view> views(drops.begin(), drops.end());
  return roll_item(std::span<const std::string_view>(views), power, rare_bonus);
}

// Returns a copy of the stored record with its new uid, or an empty object when the record is
// refused. It changes only the tree; saving is left to the caller.
Json Profile::add_item(Json it) {
  std::vector<std::string> issues;
  if (!profile_tree::normalise_item(it, issues)) {
    engine::log_line("profile", "add_item: the record is not an item; nothing added");
    return Json::object();
  }
  if (Data::item(it["id"].get<std::string>()).unique) it["rarity"] = 2;
  int next_uid = std::max(1, to_int(get(data, "next_uid"), 1));
  Json& items = array_at(data, "items");
  // take_uid looks at the held uids only once the counter stands at INT_MAX, so the list is walked
  // just in that case.
  std::set<int> taken;
  if (next_uid == INT_MAX)
    for (const Json& held : items) taken.insert(to_int(get(held, "uid"), 0));
  // take_uid also advances next_uid, which must then be written back: with 7 stored, the item gets
  // 7 and 8 is kept for the next one.
  it["uid"] = profile_tree::take_uid(next_uid, taken);
  data["next_uid"] = next_uid;
  items.push_back(it);
  data["new_items"] = clamp_add(to_int(get(data, "new_items"), 0), 1);
  return it;
}

// ---- finding ----

const Json* Profile::_find(int uid) const {
  // The pointer returned leads into the item array itself, so adding or erasing items makes it
  // invalid. Uid 0 stands for an empty place and finds nothing.
  const Json& items = get(data, "items");
  if (!items.is_array() || uid == 0) return nullptr;
  for (const Json& it : items)
    if (it.is_object() && to_int(get(it, "uid"), 0) == uid) return &it;
  return nullptr;
}

Json* Profile::_find(int uid) { return const_cast<Json*>(std::as_const(*this)._find(uid)); }

Json Profile::find_item(int uid) const {
  const Json* it = _find(uid);
  return it ? *it : Json::object();
}

Json Profile::equipped(std::string_view place) const { return find_item(to_int(get(get(data, "equip"), place), 0)); }

std::string Profile::equipped_id(std::string_view place) const {
  return to_str(get(equipped(place), "id"), "");
}

std::string Profile::is_equipped(int uid) const {
  // Without this check, 0 would match the first empty place and look worn.
  if (uid == 0) return "";
  const Json& equip = get(data, "equip");
  for (std::string_view place : PLACES)
    if (to_int(get(equip, place), 0) == uid) return std::string(place);
  return "";
}

// ---- wearing ----

bool Profile::equip(int uid, std::string_view slot_hint) {
  const Json* it = _find(uid);
  if (!it) return false;
  Data::ItemRow row = Data::item(to_str(get(*it, "id"), ""));
  std::string_view kind = place_kind(row);
  if (kind.empty()) return false;  // an unknown row has no place
  Json& equip = object_at(data, "equip");
  if (kind == "art") {
    // A worn artifact is refused, which keeps one uid from filling two places.
    if (!is_equipped(uid).empty()) return false;
    // A valid hint wins even if its place is taken. Otherwise the first empty place is used, and
    // with all three full art1 is replaced.
    std::string target = is_art_place(slot_hint) ? std::string(slot_hint) : "";
    for (const char* place : {"art1", "art2", "art3"})
      if (target.empty() && to_int(get(equip, place), 0) == 0) target = place;
    if (target.empty()) target = "art1";
    equip[target] = uid;
  } else {
    equip[std::string(kind)] = uid;
  }
  save();
  return true;
}

bool Profile::unequip(std::string_view place) {
  // Melee, ranged and armor can be swapped through equip but not emptied here.
  if (!is_art_place(place)) return false;
  object_at(data, "equip")[std::string(place)] = 0;
  save();
  return true;
}

int Profile::equip_best() {
  int changes = 0;
  Json& equip = object_at(data, "equip");
  const Json& items = get(data, "items");
  for (const char* place : {"melee", "ranged", "armor"}) {
    int current = to_int(get(equip, place), 0);
    const Json* best = _find(current);
    // A worn item that does not belong here loses its claim; the score starts at -1, so a fitting
    // item can replace it.
    if (best && !fits_place(Data::item(to_str(get(*best, "id"), "")), place)) best = nullptr;
    int best_score = best ? item_score(*best) : -1;
    if (items.is_array()) {
      for (const Json& it : items) {
        if (!it.is_object() || !fits_place(Data::item(to_str(get(it, "id"), "")), place)) continue;
        int score = item_score(it);
        // Strictly greater, so a tie keeps the worn item, or else the earlier one in the list.
        if (score > best_score) {
          best = &it;
          best_score = score;
        }
      }
    }
    if (best && to_int(get(*best, "uid"), 0) != current) {
      equip[place] = to_int(get(*best, "uid"), 0);
      ++changes;
    }
  }

  // Unworn artifacts, strongest first; equal powers keep their list order.
  std::vector<const Json*> spare;
  // This runs after the three places above are settled and skips worn artifacts.
  if (items.is_array())
    for (const Json& it : items)
      if (it.is_object() && place_kind(Data::item(to_str(get(it, "id"), ""))) == "art" &&
          is_equipped(to_int(get(it, "uid"), 0)).empty())
        spare.push_back(&it);
  std::stable_sort(spare.begin(), spare.end(), [](const Json* a, const Json* b) {
    return to_int(get(*a, "power"), 1) > to_int(get(*b, "power"), 1);
  });
  size_t next = 0;
  for (const char* place : {"art1", "art2", "art3"}) {
    // Only empty places are filled; a weak artifact already worn stays, even when a stronger one
    // is spare.
    if (to_int(get(equip, place), 0) != 0 || next >= spare.size()) continue;
    equip[place] = to_int(get(*spare[next++], "uid"), 0);
    ++changes;
  }
  save();
  return changes;
}

int Profile::salvage(int uid) {
  // Worn items must be taken off or replaced first, so no place is left naming an item that is
  // gone.
  if (!is_equipped(uid).empty()) return 0;
  const Json* it = _find(uid);
  if (!it) return 0;
  static constexpr int RARITY_FACTOR[] = {1, 2, 5};
  long long power = std::max(1, to_int(get(*it, "power"), 1));
  int rarity = std::clamp(to_int(get(*it, "rarity"), 0), 0, 2);
  // Power 10 at rarity 2 is worth (6 + 20) * 5 = 130 emeralds. The product is made in long long
  // and capped before it becomes an int.
  int value = static_cast<int>(std::min<long long>((6 + 2 * power) * RARITY_FACTOR[rarity], INT_MAX));
  Json& items = array_at(data, "items");
  for (auto i = items.begin(); i != items.end(); ++i) {
    // The record is found by address, so nothing may be added to the array after _find. Power and
    // rarity are read beforehand because `it` is no longer valid once the record is erased.
    if (&*i == it) {
      items.erase(i);
      break;
    }
  }
  data["emeralds"] = std::max(0, clamp_add(to_int(get(data, "emeralds"), 0), value));
  save();
  return value;
}

// ---- the starter kit ----

void Profile::_give_starter() {
  static constexpr std::string_view STARTER[][2] = {
      {"sword", "melee"}, {"bow", "ranged"}, {"hunters_armor", "armor"}, {"totem_regen", "art1"}};
  for (const auto& [id, place] : STARTER) {
    Json it = add_item(make_item(id, 1, 0));
    object_at(data, "equip")[std::string(place)] = it["uid"];
  }
  // Each add_item above counted its item as new; the starter kit should not show as new loot.
  data["new_items"] = 0;
}

// ---- checks after loading ----

void Profile::_check_items(std::vector<std::string>& issues) {
  for (Json& it : array_at(data, "items")) {
    if (Data::item(to_str(get(it, "id"), "")).unique && to_int(get(it, "rarity"), 0) != 2) {
      it["rarity"] = 2;
      issues.push_back("a unique item's rarity");
    }
  }
  // A place may only hold an owned item that belongs there; anything else is emptied.
  Json& equip = object_at(data, "equip");
  for (std::string_view place : PLACES) {
    int uid = to_int(get(equip, place), 0);
    if (uid == 0) continue;
    const Json* it = _find(uid);
    if (it && fits_place(Data::item(to_str(get(*it, "id"), "")), place)) continue;
    // A uid that no item holds is cleared without an issue; only an owned item in the wrong place
    // is reported.
    if (it) issues.push_back("equip." + std::string(place) + " (an item that does not belong there)");
    equip[std::string(place)] = 0;
  }
}

}  // namespace core
