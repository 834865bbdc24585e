// Loot of chests and breakables and the pickups it makes. Loot never crosses the network: every
// device rolls its own with the session generator and drops pickups only its own hero collects.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/data/items.h"
#include "core/data/missions.h"
#include "core/profile/profile.h"
#include "engine/log.h"
#include "engine/rng.h"
#include "entities/hero/hero.h"
#include "entities/pickup/pickup.h"
#include "entities/prop/prop.h"
#include "entities/session.h"
#include "session/world.h"

namespace session {

namespace {

// Caps how many emerald nodes one chest can spawn; a larger sum makes each pickup worth more
// instead of adding nodes.
constexpr int MAX_EMERALD_PICKUPS = 14;

const char* const FOOD[] = {"apple", "bread", "pork"};
const char* const BOOSTS[] = {"tnt", "strength", "swiftness"};
const char* const WOOD_EXTRA[] = {"apple", "bread", "tnt", "strength"};

// 1.0 is both the par's default and the conversion's fallback, so an unset multiplier leaves
// amounts unscaled.
double emerald_mult(core::Profile& p) { return core::pjson::to_float(p.par("emerald_mult", 1.0), 1.0); }

}  // namespace

void World::ev_break_loot(int id) {
  entities::Prop* pr = prop(id);
  if (!pr) {
    net_log().dropf("ev_break_loot %d: no such prop, dropped", id);
    return;
  }
  if (!local_hero) return;  // breakable loot needs a hero to collect it
  const glm::vec3 at = pr->position();
  // One roll decides the whole outcome: emeralds 55%, arrows 17%, food 12%, a boost 4%, and
  // nothing for the last 12%. A roll of 0.80 passes the 0.72 mark and gives food.
  const double r = rng.F();
  if (r < 0.55) {
    const int n = rng.N(1, 3);
    // The multiplier raises what each pickup is worth, not how many drop, and rounds up per
    // pickup: at 1.25, three pickups are worth 2 each, 6 in all.
    const int worth = int(std::ceil(emerald_mult(profile())));
    for (int i = 0; i < n; ++i) spawn_local_pickup("emerald", at, {nullptr, worth});
  } else if (r < 0.72) {
    spawn_local_pickup("arrows", at, {});
  } else if (r < 0.84) {
    spawn_local_pickup(FOOD[rng.pick(3)], at, {});
  } else if (r < 0.88) {
    spawn_local_pickup(BOOSTS[rng.pick(3)], at, {});
  }
}

void World::_drop_emeralds(glm::vec3 pos, int n) {
  if (n <= 0) return;  // nothing to share out, and nothing to divide by
  const int count = std::min(n, MAX_EMERALD_PICKUPS);
  // The first n % count pickups carry one extra, so the shares add up to exactly n. For n = 30
  // there are 14 pickups: two worth 3 and twelve worth 2.
  for (int i = 0; i < count; ++i) spawn_local_pickup("emerald", pos, {nullptr, n / count + (i < n % count ? 1 : 0)});
}

// The branches mostly just set `base` and `items`, which the shared tail turns into pickups. A
// supply chest spawns its goods directly and leaves both at 0, so the tail adds nothing to it.
void World::ev_chest_loot(int id) {
  entities::Prop* pr = prop(id);
  if (!pr || pr->type != "chest") {
    net_log().dropf("ev_chest_loot %d: no such chest, dropped", id);
    return;
  }
  const glm::vec3 at = pr->position() + glm::vec3(0, 0.5f, 0);
  api().play_sound("chest", pr->position(), 0.0);
  const std::string& s = pr->sub;
  int base = 0, items = 0;
  if (s == "fancy") {
    base = rng.N(6, 16);
    items = 1;
  } else if (s == "obsidian") {
    base = rng.N(14, 26);
    items = 2;
  } else if (s == "reward") {
    base = rng.N(20, 40);
    items = 2;
  } else if (s == "camp") {
    base = 30;
  } else if (s == "supply") {
    spawn_local_pickup("arrows", at, {});
    spawn_local_pickup("arrows", at, {});
    spawn_local_pickup("bread", at, {});
    spawn_local_pickup("pork", at, {});
  } else {  // "wood" and any unknown chest
    base = rng.N(3, 10);
    items = rng.F() < 0.25 ? 1 : 0;
  }
  // The product is cut to a whole number once for the whole chest: base 7 at 1.5 is 10.5 and drops
  // 10.
  _drop_emeralds(at, int(base * emerald_mult(profile())));
  const double bonus = s == "obsidian" ? 0.25 : 0.1;
  for (int i = 0; i < items; ++i) _drop_item(at, bonus);
  // The long test repeats the chain above to catch unknown chests. A new sub with its own branch
  // must be listed here too, or it also rolls the wood extras.
  if (s == "wood" || (s != "fancy" && s != "obsidian" && s != "reward" && s != "camp" && s != "supply")) {
    if (rng.F() < 0.4) spawn_local_pickup("arrows", at, {});
    if (rng.F() < 0.4) spawn_local_pickup(WOOD_EXTRA[rng.pick(4)], at, {});
  }
  if (s == "reward") _drop_artifact(at);
  if (s == "camp") {
    // _plan_props passes this same flag to the planner, so it is cleared and saved as soon as the
    // camp chest pays out.
    profile().data["gift_ready"] = false;
    profile().save();
  }
}

// Artifacts among the mission's own drops come first; the general artifact list serves only when
// there is no mission or it names none. If both are empty nothing drops, which also keeps the pick
// below from choosing out of zero entries.
void World::_drop_artifact(glm::vec3 pos) {
  std::vector<std::string> ids;
  if (mission)
    for (std::string_view d : mission->drops) {
      const core::data::ItemRow* row = core::data::item_row(d);
      if (row && row->slot == "artifact") ids.emplace_back(d);
    }
  if (ids.empty()) ids = core::data::items_for_slot("artifact", true);
  if (ids.empty()) return;
  const std::string& id = ids[rng.pick(uint32_t(ids.size()))];
  core::pjson::Json it = profile().make_item(id, power + 1, 0);
  spawn_local_pickup("item", pos, {it, 1});
}

// The raw pointer is taken before the node moves into the tree, which then owns it. `pickups`
// holds a plain pointer, so an entry has to leave the list before its node is freed. The
// pickup_made hook runs last, when the pickup is already listed.
entities::Pickup* World::spawn_local_pickup(const std::string& k, glm::vec3 pos, const entities::PickupData& data) {
  auto node = std::make_unique<entities::Pickup>();
  entities::Pickup* p = node.get();
  p->setup(&api(), k, pos, data);
  if (ents) ents->add_child(std::move(node));
  else add_child(std::move(node));
  pickups.push_back(p);
  if (pickup_made) pickup_made(k, pos, data);
  return p;
}

void World::collect_pickup(entities::Pickup& p) {
  // Unlisting and freeing happen even without a local hero, in which case nothing is credited. The
  // free stays at the very end because the branches still read the pickup's kind, amount and item.
  pickups.erase(std::remove(pickups.begin(), pickups.end(), &p), pickups.end());
  entities::Hero* h = local_hero;
  if (h) {
    const glm::vec3 at = h->position();
    const std::string& k = p.kind;
    if (k == "emerald") {
      profile().add_emeralds(p.amount);
      stats.emeralds += p.amount;
      api().play_sound("emerald", at, -4.0);
      if (hud) hud->bump_emeralds();
    } else if (k == "arrows") {
      // Pickups fill up to twice arrows_max, and the outer max keeps a fuller quiver from
      // shrinking. With a maximum of 30 and a bundle of 10, 55 arrows become 60, while 70 stay 70.
      h->arrows = std::max(h->arrows, std::min(h->arrows + h->st.arrow_bundle, 2 * h->st.arrows_max));
      api().play_sound("pickup", at, 0.0);
    } else if (entities::Pickup::is_food(k)) {
      const core::data::Pickup* row = core::data::pickup(k);
      h->heal(row ? row->heal : 0.0);
      api().play_sound("eat", at, 0.0);
    } else if (k == "tnt" || k == "strength" || k == "swiftness") {
      h->add_consumable(k);
      api().play_sound("pickup", at, 0.0);
      const core::data::Pickup* row = core::data::pickup(k);
      char buf[160];
      std::snprintf(buf, sizeof buf, "%s 획득!", row ? std::string(row->name).c_str() : k.c_str());
      toast(buf, engine::Color(1.0f, 0.95f, 0.7f));
    } else if (k == "item") {
      core::pjson::Json added = profile().add_item(p.item);
      // Only a result that is an object counts in the level's stats; the HUD toast receives the
      // result either way.
      if (added.is_object()) stats.items.push_back(added);
      api().play_sound("item", at, 0.0);
      if (hud) hud->item_toast(added);
      profile().save();
    }
  }
  free_entity(&p);
}

}  // namespace session
