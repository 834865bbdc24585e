// World's heroes: one per registered player, placed by slot; creature scaling by party size and
// difficulty; living heroes; the local hero's look refresh; deferred freeing of entities.
#include <algorithm>

#include "core/data/difficulties.h"
#include "core/data/formulas.h"
#include "core/net/net.h"
#include "entities/hero/hero.h"
#include "session/wire_records.h"
#include "session/world.h"

namespace session {

namespace {
// Start offsets from the spawn point by slot.
const glm::vec3 SLOT_OFFSETS[3] = {{0.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 1.5f}};
}  // namespace

int slot_index(int slot) { return entities::Hero::slot_index(slot); }

void World::add_hero(int pid) {
  if (heroes.has(pid)) return;
  core::net::PlayerInfo info;
  if (_ctx.net) {
    auto it = _ctx.net->players.find(pid);
    if (it != _ctx.net->players.end()) info = it->second;
  }
  entities::HeroLook look = wire::hero_look(info.look);
  look.slot = slot_index(info.slot);
  const bool mine = pid == my_id();
  auto hero = std::make_unique<entities::Hero>();
  hero->setup(&api(), pid, look, mine);
  const glm::vec3 at = lv.nearest_walkable(lv.spawn + SLOT_OFFSETS[look.slot]);
  hero->set_position(at);
  hero->net_pos = at;
  entities::Hero* h = ents->add_child(std::move(hero));
  heroes.put(pid, h);
  if (mine) {
    local_hero = h;
    _rebuild_local_look();
  }
  _update_scaling();
}

void World::remove_hero(int pid) {
  if (entities::Hero* h = heroes.get(pid)) free_entity(h);
  downed_peers.erase(pid);
  auto_revive.erase(pid);
  _update_scaling();
  if (is_host()) _check_all_down();
}

void World::free_entity(engine::Node* node) {
  if (!node) return;
  if (node == local_hero) local_hero = nullptr;
  for (int id : heroes.ids())
    if (heroes.get(id) == node) heroes.erase(id);
  for (int id : mobs.ids())
    if (mobs.get(id) == node) mobs.erase(id);
  for (IdTable<engine::Node3D>* t : {&projs, &hazards, &props})
    for (int id : t->ids())
      if (t->get(id) == node) t->erase(id);
  if (node->is_inside_tree()) {
    node->queue_free();
  } else if (node->parent()) {
    node->parent()->remove_child(node);  // no frame end to wait for outside a tree
  }
}

void World::_update_scaling() {
  party_n = std::max<int>(1, _ctx.net ? int(_ctx.net->players.size()) : int(heroes.size()));
  const core::data::Difficulty& row = core::data::difficulty(diff);
  power = (mission ? mission->power : 1) + row.power;
  hpm = core::data::creature_hp_factor(power, row.hp, party_n);
  dmm = core::data::creature_dmg_factor(power, row.dmg);
}

std::vector<entities::Hero*> World::living_heroes() const {
  std::vector<entities::Hero*> out;
  heroes.each([&](int id, entities::Hero* h) {
    if (!downed_peers.count(id) && !h->downed) out.push_back(h);
  });
  return out;
}

void World::refresh_local_hero() {
  if (!local_hero) return;
  local_hero->compute_stats();
  _rebuild_local_look();
  send_hero_look();
  if (_ctx.net) _ctx.net->update_look(wire::net_look(local_hero->look));
}

// The local hero's look from the profile, keeping its slot, shown at once. A session without a
// profile (headless tests) takes the co-op link's view of the local player instead.
void World::_rebuild_local_look() {
  if (!local_hero) return;
  entities::HeroLook look = local_hero->look;
  if (_ctx.profile) {
    look = local_hero->look_from_profile();
  } else if (_ctx.net && _ctx.net->local_player) {
    look = wire::hero_look(_ctx.net->my_info(0).look);
  }
  look.slot = local_hero->look.slot;
  local_hero->refresh_look(look);
}

// Whether every remaining hero is down lands with the downed-hero rules.
void World::_check_all_down() {}

}  // namespace session
