// Session messaging through the hub of three Worlds: where each delivery function runs a call
// and what crosses the link, the relay of hero messages, forged and malformed calls, stale
// requests after a level change, and the creature snapshot on the wire.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/net/call.h"
#include "entities/fx/fx.h"
#include "session/snapshot.h"
#include "support/netns.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "support/session_hub.h"

using engine::net::Bytes;
using engine::net::List;
using engine::net::Vec3;
using session::World;
using test_support::SessionHub;

namespace {

// Devices 0, 1, 2 are peers 1, 2, 3; on the wire they are endpoints 0, 1, 2.
struct Wire {
  int from, to;
  std::string call;
  bool operator<(const Wire& o) const { return std::tie(from, to, call) < std::tie(o.from, o.to, o.call); }
  bool operator==(const Wire& o) const = default;
  friend void PrintTo(const Wire& w, std::ostream* os) { *os << w.from << "->" << w.to << " " << w.call; }
};

class Messaging : public ::testing::Test {
 protected:
  void SetUp() override { REQUIRE_PRIVATE_NETNS(); }

  // Host and client 2 ready, client 3 still loading.
  void start(int players = 3, bool third_loading = true) {
    SessionHub::Options o;
    o.players = players;
    hub = std::make_unique<SessionHub>(o);
    if (players == 3) hub->devices[2].hold_loaded = third_loading;
    ASSERT_TRUE(hub->start());
    hub->step(5);
    hub->wire.set_tap([this](const engine::net::LocalNet::Sent& s) {
      auto call = engine::net::decode_call(s.data->data(), s.data->size());
      // The periodic traffic (snapshots, the heroes' own state) is checked on its own.
      if (call && call->name != "rpc_players" && call->name != "ev_snap" && call->name != "rpc_hero_state")
        wire.push_back({s.from, s.to, call->name});
    });
  }

  // Records on every device where a call's handler ran.
  void probe(const std::string& name) {
    for (std::size_t i = 0; i < hub->devices.size(); ++i)
      hub->world(int(i)).gate().on(name, [this, i](int sender, const List&) { ran.push_back({int(i), sender}); });
  }

  std::set<int> ran_on() const {
    std::set<int> s;
    for (auto [dev, sender] : ran) s.insert(dev);
    return s;
  }

  std::unique_ptr<SessionHub> hub;
  std::vector<Wire> wire;
  std::vector<std::pair<int, int>> ran;
};

}  // namespace

TEST_F(Messaging, DeliveryMatrix) {
  start();
  struct Case {
    const char* what;
    int device;  // who sends
    std::function<void(World&)> send;
    std::string call;
    std::set<int> ran;
    std::vector<Wire> wire;
  };
  const std::string ev = "ev_lives", rq = "rq_downed", hero = "rpc_hero_fx";
  const Case cases[] = {
      {"bcast from the host", 0, [&](World& w) { w.bcast(ev, {4}); }, ev, {0, 1}, {{0, 1, ev}}},
      {"bcast_remote from the host", 0, [&](World& w) { w.bcast_remote(ev, {4}); }, ev, {1}, {{0, 1, ev}}},
      {"to_peer the host itself", 0, [&](World& w) { w.to_peer(1, ev, {4}); }, ev, {0}, {}},
      {"to_peer a ready client", 0, [&](World& w) { w.to_peer(2, ev, {4}); }, ev, {1}, {{0, 1, ev}}},
      {"to_peer a loading client", 0, [&](World& w) { w.to_peer(3, ev, {4}); }, ev, {}, {}},
      {"to_peer nobody", 0, [&](World& w) { w.to_peer(9, ev, {4}); }, ev, {}, {}},
      {"to_host on the host", 0, [&](World& w) { w.to_host(rq, {1, true}); }, rq, {0}, {}},
      {"to_host from a ready client", 1, [&](World& w) { w.to_host(rq, {2, true}); }, rq, {0}, {{1, 0, rq}}},
      {"send_any from the host", 0, [&](World& w) { w.send_any(hero, {1, "probe", 0}); }, hero, {1}, {{0, 1, hero}}},
      {"send_any from a client", 1, [&](World& w) { w.send_any(hero, {2, "probe", 0}); }, hero, {0}, {{1, 0, hero}}},
      // A client's ready set is empty and events come only from the host.
      {"bcast of an event by a client", 1, [&](World& w) { w.bcast(ev, {4}); }, ev, {}, {}},
      {"to_peer from a client to the host", 1, [&](World& w) { w.to_peer(1, ev, {4}); }, ev, {}, {}},
      {"relay from the host", 0, [&](World& w) { w._relay(ev, 2, {4}); }, ev, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ran.clear();
    wire.clear();
    probe(c.call);
    c.send(hub->world(c.device));
    hub->step(3);
    EXPECT_EQ(ran_on(), c.ran);
    EXPECT_EQ(wire, c.wire);
  }
}

TEST_F(Messaging, TheHostsOwnHandlerCannotChangeWhatTheOthersGet) {
  start(2);
  List args{4};
  hub->world(0).gate().on("ev_lives", [&](int, const List&) { args[0] = 99; });
  int got = 0;
  hub->world(1).gate().on("ev_lives", [&](int, const List& a) { got = int(a[0].as_int()); });
  hub->world(0).bcast("ev_lives", args);
  hub->step(2);
  EXPECT_EQ(got, 4);
}

TEST_F(Messaging, RefreshingTheLocalHeroSendsItsLookAndKeepsItsSlot) {
  start(2);
  World& client = hub->world(1);
  const int slot = client.local_hero->look.slot;
  hub->net(1).local_player = [] { return core::net::LocalPlayer{"새 둘", 3, "sword", "", ""}; };
  client.refresh_local_hero();
  hub->step(3);
  EXPECT_EQ(client.local_hero->look.name, "새 둘");
  EXPECT_EQ(client.local_hero->look.slot, slot);
  EXPECT_EQ(hub->world(0).heroes.get(2)->look.name, "새 둘");
  EXPECT_EQ(hub->world(0).heroes.get(2)->look.skin, 3);
  EXPECT_EQ(hub->net(0).players.at(2).name, "새 둘");  // the registry has it too
}

TEST_F(Messaging, OfflineEveryDeliveryEndsHereOrNowhere) {
  World w{session::WorldContext{}};
  w.build({"camp", "", 3, 1});
  int runs = 0;
  w.gate().on("ev_lives", [&](int sender, const List&) {
    EXPECT_EQ(sender, 1);
    ++runs;
  });
  w.gate().on("rq_downed", [&](int, const List&) { ++runs; });
  w.gate().on("rpc_hero_fx", [&](int, const List&) { ++runs; });
  w.bcast("ev_lives", {2});
  w.to_peer(5, "ev_lives", {2});  // offline, every peer is this device
  w.to_host("rq_downed", {1, false});
  w.send_any("rpc_hero_fx", {1, "roll", 0});
  EXPECT_EQ(runs, 3);
  EXPECT_TRUE(w._ready_peers().empty());
}

TEST_F(Messaging, AStateMessageReachesTheOthersButNeverComesBack) {
  start(3, false);
  ASSERT_TRUE(hub->world(0).heroes.has(2) && hub->world(2).heroes.has(2));
  entities::Hero* own = hub->world(1).local_hero;
  ASSERT_NE(own, nullptr);
  std::set<Wire> paths;  // where the state messages about hero 2 went
  hub->wire.set_tap([&](const engine::net::LocalNet::Sent& s) {
    auto call = engine::net::decode_call(s.data->data(), s.data->size());
    if (call && call->name == "rpc_hero_state" && call->args[0].as_int() == 2) paths.insert({s.from, s.to, call->name});
  });
  own->set_position({3.0f, 4.0f, 5.0f});
  own->hp = 7;
  hub->world(1).send_hero_state(*own);
  hub->step(1);
  EXPECT_EQ(hub->world(0).heroes.get(2)->net_pos, glm::vec3(3, 4, 5));
  EXPECT_EQ(hub->world(2).heroes.get(2)->net_pos, glm::vec3(3, 4, 5));
  EXPECT_EQ(hub->world(2).heroes.get(2)->hp, 7);
  hub->step(30);  // and the hero's own messages, twenty a second, take the same road
  const std::set<Wire> want = {{1, 0, "rpc_hero_state"}, {0, 2, "rpc_hero_state"}};
  EXPECT_EQ(paths, want);
}

TEST_F(Messaging, ALookNeverMovesAHeroToAnotherSlot) {
  start(3, false);
  entities::Hero* on_host = hub->world(0).heroes.get(3);
  ASSERT_NE(on_host, nullptr);
  const int slot = on_host->look.slot;
  core::net::HeroLook look;
  look.name = "새 이름";
  look.slot = slot == 2 ? 1 : 2;
  hub->net(2).link().send_to({1}, "rpc_hero_look", {3, core::net::to_value(look)});
  hub->step(3);
  EXPECT_EQ(on_host->look.name, "새 이름");
  EXPECT_EQ(on_host->look.slot, slot);
  EXPECT_EQ(hub->world(1).heroes.get(3)->look.name, "새 이름");  // relayed to client 2
}

TEST_F(Messaging, ForgedAndMalformedCallsChangeNothing) {
  start(3, false);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    int sender;  // as the host's link sees it
    std::string call;
    List args;
  };
  const Case cases[] = {
      {"a request naming another peer", 2, "rq_downed", {3, true}},
      {"a melee packet naming another peer", 2, "rq_melee", {engine::net::StrMap{{"peer", 3}}}},
      {"a revive by another reviver", 3, "rq_revive", {2, 3}},
      {"an event from a client", 2, "ev_lives", {0}},
      {"a hero message about another hero", 2, "rpc_hero_state", {3, Vec3{1, 1, 1}, 0.0, 0, 5.0, 5.0}},
      {"too few arguments", 2, "rq_downed", {2}},
      {"too many arguments", 2, "rq_downed", {2, true, 1}},
      {"a text for a number", 2, "rq_downed", {"2", true}},
      {"a position that is not finite", 2, "rpc_hero_state", {2, Vec3{nan, 0, 0}, 0.0, 0, 5.0, 5.0}},
      {"a yaw that is not finite", 2, "rpc_hero_state", {2, Vec3{1, 1, 1}, double(INFINITY), 0, 5.0, 5.0}},
      {"an unknown call", 2, "rq_teleport_everyone", {2}},
  };
  ran.clear();
  for (const char* name : {"rq_downed", "rq_melee", "rq_revive", "ev_lives"}) probe(name);
  const glm::vec3 before = hub->world(0).heroes.get(3)->net_pos;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes packet = engine::net::encode_call(c.call, c.args);
    hub->net(0).link().receive_packet(c.sender, packet.data(), packet.size());
  }
  hub->step(2);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(hub->world(0).heroes.get(3)->net_pos, before);
  EXPECT_EQ(hub->world(0).heroes.get(2)->net_pos, hub->world(0).heroes.get(2)->position());
  // The same requests, honest, are taken.
  const Bytes fair = engine::net::encode_call("rq_downed", {2, true});
  hub->net(0).link().receive_packet(2, fair.data(), fair.size());
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(Messaging, ARequestFromTheLastLevelDoesNotActOnTheNext) {
  start(2);
  hub->net(0).broadcast_load("camp", "", 99, 1);  // the host is on the new level at once
  probe("rq_interact");
  const Bytes late = engine::net::encode_call("rq_interact", {2, 1});
  hub->net(0).link().receive_packet(2, late.data(), late.size());
  EXPECT_TRUE(ran.empty());
  ASSERT_TRUE(hub->run_until([&] { return hub->net(0).ready_peers.count(2) != 0; }));
  probe("rq_interact");  // the new Worlds
  hub->net(0).link().receive_packet(2, late.data(), late.size());
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(Messaging, CallsBeforeABuiltSessionAreDropped) {
  World w{session::WorldContext{}};
  int runs = 0;
  w.gate().on("ev_lives", [&](int, const List&) { ++runs; });
  EXPECT_FALSE(w.gate().deliver("ev_lives", 1, {3}));
  w.build({"camp", "", 3, 1});
  EXPECT_TRUE(w.gate().deliver("ev_lives", 1, {3}));
  EXPECT_EQ(runs, 1);
  // A declared call without a handler is dropped with a line: a gate of its own, built, that
  // was given no handlers at all.
  session::CallGate bare;
  bare.role = [] {
    session::CallGate::Role r;
    r.built = true;
    return r;
  };
  EXPECT_FALSE(bare.deliver("ev_lives", 1, {3}));
  EXPECT_FALSE(bare.deliver("ev_arena", 1, {"fight", engine::net::StrMap{}}));
  EXPECT_EQ(bare.dropped(), 2);
  EXPECT_TRUE(w.gate().handles("ev_arena"));
}

TEST_F(Messaging, SnapshotsGoOnlyToReadyClientsTwentyTimesASecond) {
  start(3);  // client 3 still loading
  hub->opt.dt = 0.025;  // a frame time that meets the period exactly
  int to_ready = 0, to_loading = 0;
  std::vector<std::size_t> sizes;
  hub->wire.set_tap([&](const engine::net::LocalNet::Sent& s) {
    auto call = engine::net::decode_call(s.data->data(), s.data->size());
    if (!call || call->name != "ev_snap") return;
    EXPECT_EQ(s.channel, engine::net::Channel::Unreliable);
    (s.to == 1 ? to_ready : to_loading) += 1;
    sizes.push_back(call->args[0].bytes().size());
  });
  hub->step(40);  // one second
  EXPECT_EQ(to_ready, 20);
  EXPECT_EQ(to_loading, 0);
  for (std::size_t n : sizes) EXPECT_EQ(n, 2u);  // no creature: the count alone
  // Once its level has loaded, client 3 receives them too.
  hub->release(2);
  ASSERT_TRUE(hub->run_until([&] { return hub->net(0).ready_peers.count(3) != 0; }));
  hub->step(40);
  EXPECT_GE(to_loading, 19);
}

TEST_F(Messaging, ClientsFollowKnownCreaturesFromTheSnapshot) {
  start(2);
  World& host = hub->world(0);
  World& client = hub->world(1);
  // The same two creatures on both devices; a third one only the host knows.
  // Put straight into each table (not spawned), so only the snapshot ties them together.
  auto spawn = [](World& w, int id) {
    auto m = std::make_unique<entities::Mob>();
    entities::MobSpawnOptions o;
    o.rise = false;
    m->setup(&w.api(), id, "zombie", {3, 0, 3}, o, w.is_host());
    entities::Mob* raw = w.ents->add_child(std::move(m));
    w.mobs.put(id, raw);
    return raw;
  };
  entities::Mob* h1 = spawn(host, 10001);
  entities::Mob* h2 = spawn(host, 10002);
  spawn(host, 10003);
  entities::Mob* c1 = spawn(client, 10001);
  entities::Mob* c2 = spawn(client, 10002);
  h1->set_position({5, 1, 6});
  h1->hp = h1->max_hp / 2;
  h1->set_status("stun", 0, 10);
  h2->team = session::TEAM_ALLY;  // charmed
  h2->charm_t = 10;
  hub->step(6);
  EXPECT_EQ(c1->net_pos, glm::vec3(5, 1, 6));
  EXPECT_NEAR(c1->hp, c1->max_hp / 2, c1->max_hp / 255 * 2);
  EXPECT_EQ(c1->_vis_flags, 4);
  EXPECT_EQ(c2->team, session::TEAM_ALLY);
  EXPECT_EQ(c2->_vis_flags, 16);
  EXPECT_FALSE(client.mobs.has(10003));  // the snapshot never creates a creature
  h2->team = h2->orig_team;  // the charm ends
  h2->charm_t = 0;
  hub->step(6);
  EXPECT_EQ(c2->team, session::TEAM_ENEMY);
}

TEST_F(Messaging, HeroEffectsReplayOnTheOtherDevices) {
  start(3, false);
  entities::HeroFx swing;
  swing.k = "spin";
  swing.d = 0.6;
  hub->world(1).send_hero_fx(2, "swing", swing);
  hub->world(2).send_hero_fx(3, "roll", {});
  hub->step(1);
  for (int dev : {0, 2}) {
    SCOPED_TRACE(dev);
    EXPECT_EQ(hub->world(dev).heroes.get(2)->swing_kind, "spin");
    EXPECT_EQ(hub->world(dev).heroes.get(2)->swing_dur, 0.6);
  }
  EXPECT_EQ(hub->world(1).heroes.get(2)->swing_kind, "slash");  // never played back on the sender
  EXPECT_GE(hub->world(0).heroes.get(3)->roll_t, 0.0);
  EXPECT_GE(hub->world(1).heroes.get(3)->roll_t, 0.0);
  EXPECT_LT(hub->world(2).heroes.get(3)->roll_t, 0.0);
  // An artifact shows a burst at the hero on the others' effect pools.
  const int before = hub->world(0).fx->count();
  hub->world(2).send_hero_fx(3, "artifact", {});
  hub->step(1);
  EXPECT_GT(hub->world(0).fx->count(), before);
}
