// One well-formed example of every session call, as the side that may send it would: hero
// messages and requests from client peer 2, events from the host. Used by the catalogue tests
// and the hub benchmark.
#pragma once
#include <string>
#include <vector>

#include "engine/net/value.h"
#include "session/snapshot.h"

namespace test_support {

// Arguments are positional, so their order, number and types have to follow the call's own;
// from_host tells which side is the sender.
struct ExampleCall {
  std::string name;
  engine::net::List args;
  bool from_host;
};

// Each entry stands alone and together they do not form one consistent session: 10002, for
// example, is both a creature in the snapshot and the projectile of ev_proj_spawn.
inline std::vector<ExampleCall> session_call_examples() {
  using namespace engine::net;
  const Vec3 p{1.5f, 1.0f, -2.0f};
  std::vector<session::snapshot::Creature> mobs;
  // Ids run from 10001 to 10060 and positions from (0, 1, 0) to (59, 1, -59), so the creatures
  // differ and the snapshot call carries a crowd.
  for (int i = 0; i < 60; ++i) mobs.push_back({uint32_t(10001 + i), {float(i), 1, float(-i)}, 0.5f, 1, 5, 10, 0, false});
  const StrMap look{{"name", "둘"}, {"skin", 2}, {"melee", "sword"}, {"ranged", "bow"}, {"armor", ""}};
  // The sender's peer number sits inside this map, which is the only argument of rq_melee; the
  // other client calls pass it as their first argument.
  const StrMap melee{{"peer", 2},    {"pos", p},       {"yaw", 0.3},  {"reach", 2.2}, {"arc", 110.0}, {"dmg", 6.0},
                     {"kb", 1.0},    {"fin", false},   {"fx", StrMap{{"fire", 1.0}}}, {"one_hit", false},
                     {"anim", "sword"}};
  // Holds no peer: rq_shoot passes that first, then a list of shots, here the same one twice.
  const StrMap shot{{"pos", p}, {"dir", Vec3{1, 0, 0}}, {"speed", 22.0}, {"dmg", 4.0},
                    {"fx", StrMap{}}, {"pierce", 0}, {"homing", false}, {"kind", "arrow"}};
  // The first ten entries come from the client, the rest from the host. Mind the nesting:
  // ev_spawn_mobs takes a single argument, a list of creatures, each itself a list of id, kind,
  // position and a map of extras.
  return {
      {"rpc_hero_state", {2, p, 0.5, 1, 10.0, 20.0}, false},
      {"rpc_hero_fx", {2, "swing", StrMap{{"k", "sword"}, {"d", 0.3}, {"fin", false}, {"a", 110.0}, {"r", 2.2}}}, false},
      {"rpc_hero_look", {2, look}, false},
      {"rq_melee", {melee}, false},
      {"rq_shoot", {2, List{shot, shot}}, false},
      {"rq_team_heal", {2, p, 5.0}, false},
      {"rq_artifact", {2, "bomb", StrMap{{"pos", p}, {"dmg", 12.0}}}, false},
      {"rq_downed", {2, true}, false},
      {"rq_revive", {2, 1}, false},
      {"rq_interact", {2, 3}, false},
      {"ev_spawn_mobs", {List{List{10001, "zombie", p, StrMap{{"rise", false}}}}}, true},
      {"ev_snap", {session::snapshot::write(mobs)}, true},
      {"ev_mob_hurt", {10001, 3.5, p, 1.0, false, 2.0, 2}, true},
      {"ev_mob_die", {10001, 2, 12, false}, true},
      {"ev_mob_action", {10001, "roar"}, true},
      {"ev_mob_tp", {10001, p}, true},
      {"ev_hero_hit", {2, 3.0, p, StrMap{{"kb", 1.0}}}, true},
      {"ev_hero_heal", {2, 0.25}, true},
      {"ev_hero_buff", {2, "rampage", 5.0}, true},
      {"ev_respawn", {p}, true},
      {"ev_revived", {2}, true},
      {"ev_lives", {4}, true},
      {"ev_proj_spawn", {10002, "arrow", p, Vec3{0, 0, 20}, 0, StrMap{{"dmg", 4.0}}}, true},
      {"ev_proj_end", {10002, p, true}, true},
      {"ev_hazard", {10003, "fire", p, StrMap{{"r", 2.0}}}, true},
      {"ev_fx", {"burst", p, StrMap{{"n", 8}}}, true},
      {"ev_break_loot", {5}, true},
      {"ev_prop", {5, 1}, true},
      {"ev_gate", {10004, List{List{3, 4}, List{4, 4}}, true}, true},
      {"ev_add_prop", {10005, "chest", p, StrMap{{"sub", "reward"}}}, true},
      {"ev_chest_loot", {10005}, true},
      {"ev_objective", {"탐험", "방을 찾아요", "1/3", p}, true},
      {"ev_mission_end", {true}, true},
      {"rpc_join_pos", {p}, true},
      {"rpc_boss_bar", {10001}, true},
      {"rpc_lives_sync", {3}, true},
      {"ev_arena", {"fight", StrMap{}}, true},
  };
}

}  // namespace test_support
