// ModelDefs::def: the table from model kind to shape. 32 kinds, 22 shapes; anything else is
// the zombie.
#include <algorithm>

#include "art/models/model_defs.h"
#include "art/models/own_sets.h"
#include "art/models/part_rows.h"

namespace art {

namespace {

using rows::over;

// Chooses a shape by kind name, starting from a shared part set or a list in own_sets and adding
// overlays where a kind needs them. Overlays make no bones, so kinds built on the same set keep
// the same skeleton. The list of kinds and the branches of def are separate and have to be kept in
// step by hand.
ModelDef humanoid(int arm_w, bool overlays, bool slim_legs) {
  return ModelDef{64, 64, ModelDefs::humanoid_parts(arm_w, overlays, slim_legs)};
}

// The robed, hooded undead casters; the tomblord adds a crown on top of the inflated hood.
ModelDef robed_skeleton(bool crown) {
  ModelDef d = humanoid(2, false, true);
  d.parts.push_back(over("robe", "body", {-4, 2, -2}, {8, 22, 4}, {32, 32}, 0.6f));
  d.parts.push_back(over("hood", "head", {-4, 24, -4}, {8, 8, 8}, {32, 0}, 0.6f));
  // The hood's top is 24 + 8 + 0.6 = 32.6, so the crown rests exactly on it. A change to the
  // hood's growth has to be carried over here.
  if (crown) d.parts.push_back(over("crown", "head", {-4, 32.6f, -4}, {8, 3, 8}, {0, 52}));
  return d;
}

// The texture is 96 high because the hat, crown and trader's hood have their unwraps from row 66
// down.
ModelDef grimkin(bool robe, bool hat) { return ModelDef{64, 96, ModelDefs::grimkin_parts(robe, hat)}; }

bool any_of(std::string_view k, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), k) != names.end();
}

}  // namespace

// Built on the first call and kept for the run, so the reference stays valid. A kind with a branch
// in def but no entry here would get the zombie's record from LocalModelSource; an entry without a
// branch gets the zombie's shape under its own key.
const std::vector<std::string>& ModelDefs::kinds() {
  static const std::vector<std::string> k = {
      "hero",        "zombie",         "dunewight",   "skeleton",       "necromancer_body",
      "necromancer", "tomblord_one",   "axeguard",    "boltman",        "geomancer",
      "hexcaller",   "enchanter",      "villager",    "villager2",      "blacksmith",
      "trader",      "arch_grimkin",   "witch",       "boomling",       "spider",
      "cave_spider", "slime",          "gaunter",     "iron_golem",     "emberite_golem",
      "hollowguard", "wolf",           "wolf_pet",    "llama",          "wispling",
      "cauldron",    "heart_of_gloam"};
  return k;
}

bool ModelDefs::is_listed(std::string_view kind) {
  const auto& k = kinds();
  return std::find(k.begin(), k.end(), kind) != k.end();
}

// Names are compared exactly and appear in one branch each, so the order of the tests does not
// affect the result.
ModelDef ModelDefs::def(std::string_view k) {
  if (k == "hero") return humanoid(4, true, false);
  if (any_of(k, {"skeleton", "necromancer_body"})) return humanoid(2, false, true);
  if (k == "necromancer") return robed_skeleton(false);
  if (k == "tomblord_one") return robed_skeleton(true);
  if (any_of(k, {"axeguard", "boltman", "geomancer"})) return grimkin(false, false);
  if (any_of(k, {"hexcaller", "enchanter", "villager", "villager2", "blacksmith", "trader",
                 "arch_grimkin"})) {
    ModelDef d = grimkin(true, false);
    // Starts at the head's top, 24 + 10 = 34. It shares its texture origin (0, 66) with the hat
    // brim, so a kind wearing both would need another place for one of them.
    if (k == "arch_grimkin") d.parts.push_back(over("crown", "head", {-4, 34, -4}, {8, 3, 8}, {0, 66}));
    if (k == "trader")
      d.parts.push_back(over("hood", "head", {-4, 24, -4}, {8, 10, 8}, {32, 66}, 0.5f));
    return d;
  }
  // The one kind here with the hat, over the same robe as the group above.
  if (k == "witch") return grimkin(true, true);
  if (k == "boomling") return own_sets::boomling();
  if (any_of(k, {"spider", "cave_spider"})) return own_sets::spider();
  if (k == "slime") return own_sets::slime();
  if (k == "gaunter") return own_sets::gaunter();
  if (k == "iron_golem") return own_sets::iron_golem();
  if (k == "emberite_golem") return own_sets::emberite_golem();
  if (k == "hollowguard") return own_sets::hollowguard();
  if (any_of(k, {"wolf", "wolf_pet"})) return own_sets::wolf();
  if (k == "llama") return own_sets::llama();
  if (k == "wispling") return own_sets::wispling();
  if (k == "cauldron") return own_sets::cauldron();
  if (k == "heart_of_gloam") return own_sets::heart_of_gloam();
  // "zombie", "dunewight" and every unlisted kind.
  return humanoid(4, false, false);
}

}  // namespace art
