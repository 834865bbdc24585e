// WorldScreenSession: World's fields and the hero stats as the screens ask for them.
#include "ui/screens/world_screen_session.h"

#include <algorithm>

#include "core/net/net.h"
#include "entities/hero/hero.h"
#include "session/world.h"

namespace ui {

namespace {

nlohmann::json to_json(const engine::net::Value& v) {
  using engine::net::Type;
  switch (v.type()) {
    case Type::Bool: return v.as_bool();
    case Type::Int: return v.as_int();
    case Type::Float: return v.as_float();
    case Type::Str: return v.str();
    case Type::List: {
      nlohmann::json a = nlohmann::json::array();
      for (const auto& e : v.list()) a.push_back(to_json(e));
      return a;
    }
    case Type::StrMap: {
      nlohmann::json o = nlohmann::json::object();
      for (const auto& [k, e] : v.str_map()) o[k] = to_json(e);
      return o;
    }
    default: return nullptr;
  }
}

}  // namespace

ResultStats results_stats(const session::MissionStats& stats) {
  ResultStats r;
  r.kills = stats.kills;
  r.emeralds = stats.emeralds;
  r.xp = stats.xp;
  r.levels = stats.levels;
  for (const auto& it : stats.items) r.items.push_back(to_json(it));
  return r;
}

WorldScreenSession::WorldScreenSession(session::World& world, core::net::Net* net, std::function<float()> device_zoom)
    : _world(world), _net(net), _device_zoom(std::move(device_zoom)) {}

bool WorldScreenSession::is_host() const { return !_net || !_net->is_online() || _net->is_host(); }

std::string WorldScreenSession::kind() const { return _world.kind; }

std::string WorldScreenSession::place_name() const {
  return _world.mission ? std::string(_world.mission->name.view()) : std::string();
}

bool WorldScreenSession::has_local_hero() const { return _world.local_hero != nullptr; }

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

float WorldScreenSession::device_zoom() const { return _device_zoom ? _device_zoom() : 1.0f; }

const world::LevelData* WorldScreenSession::level() const { return &_world.lv; }

std::vector<uint8_t> WorldScreenSession::explored() const { return _world.explored; }

glm::vec3 WorldScreenSession::objective_pos() const { return _world.objective.pos; }

std::vector<MapProp> WorldScreenSession::map_props() const {
  // The session's props carry no type or opened state yet; they join the map when they do.
  return {};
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
