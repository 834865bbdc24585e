// The session call catalogue. Payload shapes that later rules define in full (melee packets,
// shot records, prop and hazard records) are declared by their outer type here and read
// defensively by their handlers.
#include "session/calls.h"

#include <algorithm>

namespace session {

using engine::net::Arg;
using engine::net::CallSpec;
using engine::net::Channel;

namespace {

constexpr Channel R = Channel::Reliable;
constexpr Channel U = Channel::Unreliable;

SessionCall hero(std::string name, std::vector<Arg> args, Channel ch, bool local) {
  return {CallSpec{std::move(name), std::move(args), 0, false, local, ch}, CallGroup::HeroMessage, 0, {}};
}
SessionCall request(std::string name, std::vector<Arg> args, std::string_view key = {}) {
  return {CallSpec{std::move(name), std::move(args), 0, false, true, R}, CallGroup::Request, 0, key};
}
SessionCall event(std::string name, std::vector<Arg> args, std::size_t min_args = 0, Channel ch = R,
                  bool local = true) {
  return {CallSpec{std::move(name), std::move(args), min_args, true, local, ch}, CallGroup::Event, 0, {}};
}

std::vector<SessionCall> make_calls() {
  const Arg I = Arg::Int, N = Arg::Number, S = Arg::Str, V = Arg::Vec3, B = Arg::Bool, L = Arg::List,
            M = Arg::StrMap, A = Arg::Any;
  return {
      // pid, position, yaw, animation code, hp, max hp
      hero("rpc_hero_state", {I, V, N, I, N, N}, U, false),
      // pid, what ("swing", "roll", "artifact"), data
      hero("rpc_hero_fx", {I, S, A}, R, false),
      // pid, look record
      hero("rpc_hero_look", {I, M}, R, true),
      request("rq_melee", {M}, "peer"),       // melee packet naming its `peer`
      request("rq_shoot", {I, L}),            // pid, shot records
      request("rq_team_heal", {I, V, N}),     // pid, position, amount
      request("rq_artifact", {I, S, A}),      // pid, what, request data
      request("rq_downed", {I, B}),           // pid, is down
      request("rq_revive", {I, I}),           // reviver pid, target pid
      request("rq_interact", {I, I}),         // pid, prop id
      event("ev_spawn_mobs", {L}),            // [id, kind, position, spawn options]...
      event("ev_snap", {Arg::Bytes}, 0, U, false),
      // id, hp, from, knockback, crit, damage, by peer
      event("ev_mob_hurt", {I, N, V, N, B, N, I}, 5),
      event("ev_mob_die", {I, I, N, B}),      // id, killer peer, xp, self kill
      event("ev_mob_action", {I, S}),         // id, action
      event("ev_mob_tp", {I, V}),             // id, position
      event("ev_hero_hit", {I, N, V, A}),     // pid, damage, source position, hit info
      event("ev_hero_heal", {I, N}),          // pid, fraction
      event("ev_hero_buff", {I, S, N}),       // pid, buff name, seconds
      event("ev_respawn", {V}),               // position
      event("ev_revived", {I}),               // pid
      event("ev_lives", {I}),                 // lives
      // id, kind, position, velocity, team, projectile options
      event("ev_proj_spawn", {I, S, V, V, I, A}),
      event("ev_proj_end", {I, V, B}),        // id, position, hit
      event("ev_hazard", {I, S, V, A}),       // id, type, position, hazard params
      event("ev_fx", {S, V, A}),              // fx kind, position, data
      event("ev_break_loot", {I}),            // prop id
      event("ev_prop", {I, I}),               // prop id, state (1 open, 0 closed)
      event("ev_gate", {I, L, B}),            // gate id, cells, close
      event("ev_add_prop", {I, S, V, A}),     // prop id, type, position, prop data
      event("ev_chest_loot", {I}),            // prop id
      event("ev_objective", {S, S, S, V}),    // text, sub, progress, position
      event("ev_mission_end", {B}),           // success
      event("rpc_join_pos", {V}),             // position
      event("rpc_boss_bar", {I}),             // creature id
      event("rpc_lives_sync", {I}),           // lives
      event("ev_arena", {S, A}),              // what, data
  };
}

}  // namespace

const std::vector<SessionCall>& session_calls() {
  static const std::vector<SessionCall> calls = make_calls();
  return calls;
}

const SessionCall* session_call(std::string_view name) {
  const auto& calls = session_calls();
  auto it = std::find_if(calls.begin(), calls.end(), [&](const SessionCall& c) { return c.spec.name == name; });
  return it == calls.end() ? nullptr : &*it;
}

}  // namespace session
