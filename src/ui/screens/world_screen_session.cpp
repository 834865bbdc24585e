// WorldScreenSession: World's fields and the hero stats as the screens ask for them.
#include "ui/screens/world_screen_session.h"

#include <algorithm>

#include "core/net/net.h"
#include "core/profile/profile.h"
#include "entities/hero/hero_stats.h"
#include "session/world.h"

namespace ui {

WorldScreenSession::WorldScreenSession(session::World& world, core::Profile* profile, core::net::Net* net,
                                       std::function<float()> device_zoom)
    : _world(world), _profile(profile), _net(net), _device_zoom(std::move(device_zoom)) {}

bool WorldScreenSession::is_host() const { return !_net || !_net->is_online() || _net->is_host(); }

std::string WorldScreenSession::kind() const { return _world.kind; }

std::string WorldScreenSession::place_name() const {
  return _world.mission ? std::string(_world.mission->name.view()) : std::string();
}

bool WorldScreenSession::has_local_hero() const {
  if (!_profile) return false;
  const int me = _net && _net->is_online() ? _net->unique_id() : 1;
  const auto peers = _world.hero_peers();
  return std::find(peers.begin(), peers.end(), me) != peers.end();
}

std::optional<double> WorldScreenSession::local_max_hp() {
  if (!has_local_hero()) return std::nullopt;
  return entities::compute_stats(entities::stats_input(*_profile)).max_hp;
}

void WorldScreenSession::recompute_local_stats() {
  // The hero reads its stats from the profile; World::refresh_local_hero applies them to the
  // hero entity when the screen closes.
}

void WorldScreenSession::refresh_local_hero() {
  // World's own refresh (stats, look, the look sent to the peers) goes here once World has a
  // hero entity; until then nothing of the hero is kept beyond the profile.
}

void WorldScreenSession::set_base_zoom(float z) { _world.base_zoom = z; }

float WorldScreenSession::device_zoom() const { return _device_zoom ? _device_zoom() : 1.0f; }

}  // namespace ui
