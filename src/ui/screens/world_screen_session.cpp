// WorldScreenSession: World's fields and the hero stats as the screens ask for them.
#include "ui/screens/world_screen_session.h"

#include <algorithm>

#include "core/net/net.h"
#include "entities/hero/hero.h"
#include "entities/prop/prop.h"
#include "session/world.h"

namespace ui {

// Gives the screens a view of the running World without storing any of its state, so each answer
// reflects the World at the time of the call. World is held by reference and must outlive the
// session object, while the net pointer may be null. The hero queries cope with there being no
// local hero, and the map queries build fresh lists. results_stats stands apart and copies the
// mission totals into the form the results screen takes.
ResultStats results_stats(const session::MissionStats& stats) {
  ResultStats r;
  r.kills = stats.kills;
  r.emeralds = stats.emeralds;
  r.xp = stats.xp;
  r.levels = stats.levels;
  r.items = stats.items;
  return r;
}

WorldScreenSession::WorldScreenSession(session::World& world, core::net::Net* net) : _world(world), _net(net) {}

// Playing without a net or offline counts as hosting; only an online peer that is not the host
// gets false.
bool WorldScreenSession::is_host() const { return !_net || !_net->is_online() || _net->is_host(); }

std::string WorldScreenSession::kind() const { return _world.kind; }

std::string WorldScreenSession::place_name() const {
  return _world.mission ? std::string(_world.mission->name.view()) : std::string();
}

bool WorldScreenSession::has_local_hero() const { return _world.local_hero != nullptr; }

// Recomputes first, because max_hp would otherwise still hold the result of the last computation.
// No local hero gives nullopt, not 0.
std::optional<double> WorldScreenSession::local_max_hp() {
  if (!_world.local_hero) return std::nullopt;
  _world.local_hero->compute_stats();
  return _world.local_hero->max_hp;
}

void WorldScreenSession::recompute_local_stats() {
  if (_world.local_hero) _world.local_hero->compute_stats();
}

void WorldScreenSession::refresh_local_hero() { _world.refresh_local_hero(); }

void WorldScreenSession::set_base_zoom(float z) { _world.base_zoom = z; }

float WorldScreenSession::device_zoom() const { return _world.device_zoom(); }

// Points into World itself and is valid only as long as it, whereas explored() returns a copy.
const world::LevelData* WorldScreenSession::level() const { return &_world.lv; }

std::vector<uint8_t> WorldScreenSession::explored() const { return _world.explored; }

glm::vec3 WorldScreenSession::objective_pos() const { return _world.objective.pos; }

// Opened props are left out, so a chest leaves the map once it has been used. The cast requires
// each node in props to be an entities::Prop.
std::vector<MapProp> WorldScreenSession::map_props() const {
  std::vector<MapProp> out;
  _world.props.each([&](int, engine::Node3D* n) {
    const auto* p = static_cast<const entities::Prop*>(n);
    if ((p->type == "chest" || p->type == "cage" || p->type == "brew") && !p->opened)
      out.push_back({p->type, false, p->position()});
  });
  return out;
}

std::vector<MapHero> WorldScreenSession::map_heroes() const {
  std::vector<MapHero> out;
  _world.heroes.each([&](int, entities::Hero* h) {
    if (h) out.push_back({h->position(), h->look.slot, h->look.name});
  });
  return out;
}

int WorldScreenSession::deep_floor() const { return _world.deep_floor; }

int WorldScreenSession::difficulty() const { return _world.diff; }
int WorldScreenSession::my_id() const { return _world.my_id(); }
std::string WorldScreenSession::mission_id() const { return _world.mission_id; }

}  // namespace ui
