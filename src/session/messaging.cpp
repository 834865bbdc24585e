// World's session messaging: the delivery functions, the request wrappers, the hero messages and
// the handlers of this layer. Every call, received or direct, passes the gate (call_gate.h).
//
// Delivery, on every device:
//   bcast        here at once, then (online) to each ready peer
//   bcast_remote to each ready peer only
//   to_peer      here when it is this device (or offline), else to that peer when ready, else dropped
//   to_host      here on the host (and offline), else to peer 1 when online
//   send_any     offline nothing; host: bcast_remote; client: to peer 1
//   _relay       host only: to each ready peer but the one that sent it
// No call ever goes through the transport to the device that sends it. A direct local call gets
// the arguments as constants, so its handler cannot change what the remote copies carry.
#include <algorithm>

#include "core/audio/sfx.h"
#include "core/net/net.h"
#include "engine/net/call.h"
#include "engine/net/link.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "session/wire_records.h"
#include "session/world.h"

namespace session {

using engine::net::List;
using engine::net::Value;

// The link's handler for one session call: hands it to this World's gate.
struct World::CallRelay {
  World* world;
  std::string name;
  void operator()(int sender, const List& args) const { world->_gate.deliver(name, sender, args); }
};

void World::_register_calls() {
  _gate.on("rpc_hero_state", [this](int s, const Args& a) { rpc_hero_state(s, a); });
  _gate.on("rpc_hero_fx", [this](int s, const Args& a) { rpc_hero_fx(s, a); });
  _gate.on("rpc_hero_look", [this](int s, const Args& a) { rpc_hero_look(s, a); });
  _gate.on("ev_snap", [this](int, const Args& a) { apply_snap(a[0].bytes()); });
  _gate.on("ev_spawn_mobs", [this](int, const Args& a) { ev_spawn_mobs(a); });
  _gate.on("rq_melee", [this](int s, const Args& a) { rq_melee(s, a); });
  _gate.on("rq_shoot", [this](int s, const Args& a) { rq_shoot(s, a); });
  _gate.on("rq_team_heal", [this](int s, const Args& a) { rq_team_heal(s, a); });
  _gate.on("rq_artifact", [this](int s, const Args& a) { rq_artifact(s, a); });
  _gate.on("ev_mob_hurt", [this](int, const Args& a) { ev_mob_hurt(a); });
  _gate.on("ev_mob_die", [this](int, const Args& a) { ev_mob_die(a); });
  _gate.on("ev_mob_action", [this](int, const Args& a) { ev_mob_action(a); });
  _gate.on("ev_mob_tp", [this](int, const Args& a) { ev_mob_tp(a); });
  _gate.on("ev_hero_hit", [this](int, const Args& a) { ev_hero_hit(a); });
  _gate.on("ev_hero_heal", [this](int, const Args& a) { ev_hero_heal(a); });
  _gate.on("ev_hero_buff", [this](int, const Args& a) { ev_hero_buff(a); });
  _gate.on("ev_proj_spawn", [this](int, const Args& a) { ev_proj_spawn(a); });
  _gate.on("ev_proj_end", [this](int, const Args& a) { ev_proj_end(a); });
  _gate.on("ev_hazard", [this](int, const Args& a) { ev_hazard(a); });
  _gate.on("ev_fx", [this](int, const Args& a) { ev_fx(a); });
  _gate.on("rq_interact", [this](int s, const Args& a) { rq_interact(s, int(a[1].as_int())); });
  _gate.on("ev_prop", [this](int, const Args& a) { ev_prop(int(a[0].as_int()), int(a[1].as_int())); });
  _gate.on("ev_gate", [this](int, const Args& a) { ev_gate(int(a[0].as_int()), a[1].list(), a[2].as_bool()); });
  _gate.on("ev_add_prop", [this](int, const Args& a) {
    const engine::net::Vec3 p = a[2].as_vec3();
    ev_add_prop(int(a[0].as_int()), a[1].as_str(), {p.x, p.y, p.z}, a[3]);
  });
  _gate.on("ev_break_loot", [this](int, const Args& a) { ev_break_loot(int(a[0].as_int())); });
  _gate.on("ev_chest_loot", [this](int, const Args& a) { ev_chest_loot(int(a[0].as_int())); });
  _register_lives_calls();
  _register_objective_calls();
  _register_arena_calls();
  if (!_ctx.net) return;
  for (const SessionCall& c : session_calls())
    _ctx.net->link().register_call(c.spec, CallRelay{this, c.spec.name});
  _calls_registered = true;
}

void World::_unregister_calls() {
  if (!_calls_registered || !_ctx.net) return;
  engine::net::CallTable& table = _ctx.net->link().calls();
  for (const SessionCall& c : session_calls()) {
    // Only our own: a newer session on the same link keeps its calls.
    const engine::net::CallHandler* h = table.handler(c.spec.name);
    const CallRelay* relay = h ? h->target<CallRelay>() : nullptr;
    if (relay && relay->world == this) table.remove(c.spec.name);
  }
  _calls_registered = false;
}

// ---- delivery ----

std::vector<int> World::_ready_peers() const {
  std::vector<int> out;
  if (!_ctx.net) return out;
  const int me = my_id();
  for (const auto& [pid, ready] : _ctx.net->ready_peers)
    if (ready && pid != me) out.push_back(pid);
  return out;
}

void World::_local_call(const std::string& m, const Args& args) { _gate.deliver(m, my_id(), args); }

void World::_send(const std::vector<int>& targets, const std::string& m, const Args& args) {
  if (!_ctx.net || targets.empty()) return;
  _ctx.net->link().send_to(targets, m, args);
}

void World::bcast(const std::string& m, const Args& args) {
  const SessionCall* call = session_call(m);
  const bool remote = is_online() && !_ready_peers().empty() && call &&
                      engine::net::CallTable::check_args(call->spec, args).empty();
  if (!remote) {
    _local_call(m, args);
    return;
  }
  // Encoded before the local handler runs: what it does cannot reach the remote copies.
  const engine::net::Bytes packet = engine::net::encode_call(m, args);
  _local_call(m, args);
  _ctx.net->link().send_encoded_to(_ready_peers(), m, packet);
}

void World::bcast_remote(const std::string& m, const Args& args) {
  if (is_online()) _send(_ready_peers(), m, args);
}

void World::to_peer(int pid, const std::string& m, const Args& args) {
  if (pid == my_id() || !is_online()) {
    _local_call(m, args);
    return;
  }
  const std::vector<int> ready = _ready_peers();
  if (std::find(ready.begin(), ready.end(), pid) != ready.end()) _send({pid}, m, args);
}

void World::to_host(const std::string& m, const Args& args) {
  if (is_host()) {
    _local_call(m, args);
  } else if (is_online()) {
    _send({1}, m, args);
  }
}

void World::send_any(const std::string& m, const Args& args) {
  if (!is_online()) return;
  if (is_host()) bcast_remote(m, args);
  else _send({1}, m, args);
}

void World::_relay(const std::string& m, int sender, const Args& args) {
  if (!is_host()) return;
  std::vector<int> targets = _ready_peers();
  std::erase(targets, sender);
  _send(targets, m, args);
}

// ---- requests ----

void World::req_melee(const entities::MeleePacket& packet) { to_host("rq_melee", {wire::to_value(packet)}); }
void World::req_shoot(int pid, const std::vector<entities::ShotRecord>& shots) {
  to_host("rq_shoot", {pid, wire::to_value(shots)});
}
void World::req_artifact(int pid, const std::string& what, const entities::ArtifactData& data) {
  to_host("rq_artifact", {pid, what, wire::to_value(data)});
}
void World::req_team_heal(int pid, glm::vec3 pos, double amount) {
  to_host("rq_team_heal", {pid, wire::vec(pos), amount});
}

// ---- hero messages ----

void World::send_hero_state(const entities::Hero& h) {
  const entities::HeroState m = h.state_message();
  send_any("rpc_hero_state", {m.pid, wire::vec(m.p), m.y, m.anim, m.h, m.mh});
}

void World::send_hero_fx(int pid, const std::string& what, const entities::HeroFx& data) {
  send_any("rpc_hero_fx", {pid, what, wire::to_value(what, data)});
}

void World::send_hero_look() {
  if (!local_hero) return;
  send_any("rpc_hero_look", {my_id(), core::net::to_value(wire::net_look(local_hero->look))});
}

// The host checks a hero message before it passes it on: the others get only what it took.

void World::rpc_hero_state(int, const Args& a) {
  const int pid = int(a[0].as_int());
  entities::Hero* h = heroes.get(pid);
  if (!h || pid == my_id()) return;
  if (!h->apply_net_state(wire::vec_of(a[1]), a[2].as_float(), int(a[3].as_int()), a[4].as_float(), a[5].as_float()))
    return;
  if (is_host()) _relay("rpc_hero_state", pid, a);
}

void World::rpc_hero_fx(int, const Args& a) {
  const int pid = int(a[0].as_int());
  entities::Hero* h = heroes.get(pid);
  if (!h || pid == my_id()) return;
  const std::string& what = a[1].str();
  if (what != "swing" && what != "roll" && what != "artifact") return;
  if (is_host()) _relay("rpc_hero_fx", pid, a);
  if (what == "swing") {
    h->remote_swing(wire::hero_fx_of(a[2]));
  } else if (what == "roll") {
    h->remote_roll();
  } else if (what == "artifact") {
    if (fx) fx->magic(h->position() + glm::vec3(0, 1, 0), engine::Color(0.8f, 0.8f, 1.0f), 8);
  }
}

void World::rpc_hero_look(int, const Args& a) {
  const int pid = int(a[0].as_int());
  entities::Hero* h = heroes.get(pid);
  if (!h || pid == my_id()) return;
  if (is_host()) _relay("rpc_hero_look", pid, a);
  entities::HeroLook look = wire::hero_look(
      core::net::look_from_value(a[1], _ctx.net ? _ctx.net->rules : core::net::LookRules::standard()));
  look.slot = h->look.slot;  // a look message never moves a hero to another slot
  h->refresh_look(look);
}

}  // namespace session
