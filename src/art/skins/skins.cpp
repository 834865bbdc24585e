// Skins::paint: the dispatch from skin key to painter, the layouts the keys paint into, the
// cache key, and hero_params reading the armour's look from the item table.
#include <algorithm>

#include "art/skins/skin_painters.h"
#include "art/skins/skins.h"
#include "core/data/items.h"

namespace art {

namespace {

// Turns a skin key into a finished image and answers which body layout that image fits. The
// KEY_ROWS table feeds keys() and layout_of(), while paint() picks its painter through its own
// chain of comparisons, so a new key needs both a row and a branch. With a row alone it is painted
// as the plain zombie whatever its layout says. The functions share no changing state and can be
// called in any order.
struct KeyRow {
  std::string_view key, layout;
};

// Several keys may share one layout: "champion" has its own painter but uses the texel layout of
// "axeguard". Row order is the order keys() returns.
constexpr KeyRow KEY_ROWS[] = {
    {"hero", "hero"},
    {"zombie", "zombie"},
    {"armored_zombie", "zombie"},
    {"dunewight", "zombie"},
    {"skeleton", "skeleton"},
    {"necromancer", "necromancer"},
    {"tomblord_one", "tomblord_one"},
    {"boomling", "boomling"},
    {"spider", "spider"},
    {"cave_spider", "spider"},
    {"slime", "slime"},
    {"axeguard", "axeguard"},
    {"boltman", "boltman"},
    {"geomancer", "geomancer"},
    {"hexcaller", "hexcaller"},
    {"arch_grimkin", "arch_grimkin"},
    {"enchanter", "enchanter"},
    {"villager", "villager"},
    {"villager2", "villager2"},
    {"blacksmith", "blacksmith"},
    {"trader", "trader"},
    {"witch", "witch"},
    {"gaunter", "gaunter"},
    {"iron_golem", "iron_golem"},
    {"emberite_golem", "emberite_golem"},
    {"wolf", "wolf"},
    {"wolf_pet", "wolf"},
    {"llama", "llama"},
    {"wispling", "wispling"},
    {"cauldron", "cauldron"},
    {"heart_of_gloam", "heart_of_gloam"},
    {"tidewight", "zombie"},
    {"champion", "axeguard"},
    {"hollowguard", "hollowguard"},
};

// Gives true only for a JSON boolean true. The type test comes before get<bool>(), which throws on
// other types, so 1 or "true" counts as false.
bool flag(const SkinParams& p, const char* key) {
  if (!p.is_object()) return false;
  auto it = p.find(key);
  return it != p.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

const std::vector<std::string>& Skins::keys() {
  static const std::vector<std::string> k = [] {
    std::vector<std::string> v;
    for (const auto& r : KEY_ROWS) v.emplace_back(r.key);
    return v;
  }();
  return k;
}

std::string_view Skins::layout_of(std::string_view key) {
  for (const auto& r : KEY_ROWS)
    if (r.key == key) return r.layout;
  return "zombie";
}

std::string Skins::cache_key(std::string_view key, const SkinParams& params) {
  // nlohmann's objects keep their keys sorted, so equal records dump to equal text.
  std::string k(key);
  k += '|';
  // Null is written as "{}" so that it shares a cache entry with the empty object; dump() alone
  // would give "null".
  k += params.is_null() ? std::string("{}") : params.dump();
  return k;
}

engine::Image Skins::paint(std::string_view k, const SkinParams& params) {
  using namespace painters;
  if (k == "hero") return hero(params);
  if (k == "armored_zombie") return zombie(false, true);
  if (k == "dunewight") return zombie(true, false);
  if (k == "tidewight") return tidewight();
  if (k == "skeleton") return skeleton();
  if (k == "necromancer") return necro(false);
  if (k == "tomblord_one") return necro(true);
  if (k == "boomling") return boomling();
  if (k == "spider") return spider(false);
  if (k == "cave_spider") return spider(true);
  if (k == "slime") return slime();
  for (auto g : {"axeguard", "boltman", "geomancer", "hexcaller", "arch_grimkin", "enchanter"})
    if (k == g) return grimkin(k);
  for (auto v : {"villager", "villager2", "blacksmith", "trader"})
    if (k == v) return villager(k);
  if (k == "witch") return witch();
  if (k == "champion") return champion();
  if (k == "gaunter") return gaunter();
  if (k == "iron_golem") return iron_golem();
  if (k == "emberite_golem") return emberite_golem();
  if (k == "hollowguard") return hollowguard();
  // A pet is always an ally; a plain wolf becomes one through {"ally": true}.
  if (k == "wolf" || k == "wolf_pet") return wolf(k == "wolf_pet" || flag(params, "ally"));
  if (k == "llama") return llama();
  if (k == "wispling") return wispling();
  if (k == "cauldron") return cauldron();
  if (k == "heart_of_gloam") return heart();
  return zombie(false, false);  // "zombie" and every unlisted key
}

SkinParams Skins::hero_params(int preset, std::string_view armor_id) {
  if (armor_id.empty()) return hero_params_from_look(preset, false, "", "", "", "");
  // An unlisted but non-empty id still counts as armour: its empty look fields take the defaults,
  // unlike the empty id above, which leaves armour out.
  const core::data::ItemRow row = core::data::item(armor_id);  // empty row when not listed
  return hero_params_from_look(preset, true, row.look.main, row.look.trim, row.look.helm, row.icon);
}

}  // namespace art
