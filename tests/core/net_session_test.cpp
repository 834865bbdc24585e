// The co-op session between real ENet endpoints over loopback, in a private network namespace.
#include <gtest/gtest.h>

#include "core/net/net.h"
#include "net_device.h"
#include "support/log_lines.h"
#include "support/netns.h"

using namespace core::net;
using engine::net::Link;
using engine::net::StrMap;
using net_test::Device;
using net_test::pump;
using net_test::settle;

namespace {
class NetSession : public ::testing::Test {
 protected:
  void SetUp() override { REQUIRE_PRIVATE_NETNS(); }

  // Host opens a room and starts the camp; the device joins and loads it.
  void join(Device& host, Device& dev) {
    dev.net.join("127.0.0.1");
    std::size_t before = dev.join_results.size();
    ASSERT_TRUE(pump({&host, &dev}, [&] { return dev.join_results.size() > before; })) << dev.name;
    ASSERT_TRUE(dev.join_results.back().first) << dev.join_results.back().second;
  }
  void open_room(Device& host) {
    ASSERT_TRUE(host.net.host());
    host.net.broadcast_load("camp", "", 4242, 1);
  }
};

int slot_of(const Net& net, int id) {
  auto it = net.players.find(id);
  return it == net.players.end() ? -1 : it->second.slot;
}
}  // namespace

TEST(NetOffline, SoloIsPeerOneAndHost) {
  Device solo("라별이");
  EXPECT_FALSE(solo.net.is_online());
  EXPECT_TRUE(solo.net.is_host());
  solo.net.start_solo();
  ASSERT_EQ(solo.net.players.size(), 1u);
  EXPECT_EQ(solo.net.players.at(1).name, "라별이");
  EXPECT_EQ(solo.net.players.at(1).look.melee, "sword");
  EXPECT_FALSE(solo.net.is_online());
  // Offline the host-side steps run here: a load runs at once; a look is stored silently.
  solo.net.broadcast_load("mission", "ruins", 7, 2);
  ASSERT_EQ(solo.loads.size(), 1u);
  EXPECT_EQ(solo.loads[0].mission, "ruins");
  EXPECT_TRUE(solo.join_results.empty());
  solo.net.update_look({"새이름", 99, "sword", "lance", "", -1});
  EXPECT_EQ(solo.net.players.at(1).look.skin, HERO_PRESET_COUNT - 1);
  EXPECT_EQ(solo.net.players.at(1).look.ranged, "");
  EXPECT_EQ(solo.net.players.at(1).name, "새이름");
  EXPECT_EQ(solo.players_changed, 0);
  solo.net.close();
  EXPECT_TRUE(solo.net.players.empty());
  EXPECT_FALSE(solo.net.cur_level);
}

TEST(NetOffline, ABadAddressMakesNoClient) {
  Device d("a");
  d.net.join("  no.such.address ");
  ASSERT_EQ(d.join_results.size(), 1u);
  EXPECT_EQ(d.join_results[0], std::make_pair(false, std::string("연결할 수 없어요")));
  EXPECT_FALSE(d.net.is_online());
}

TEST_F(NetSession, AJoinerRegistersAndLoadsTheCurrentLevel) {
  Device host("호스트"), a("에이");
  open_room(host);
  EXPECT_TRUE(host.net.is_online());
  EXPECT_TRUE(host.net.hosting());
  ASSERT_EQ(host.loads.size(), 1u);  // the host's own copy ran within the send
  a.net.join("  127.0.0.1\t");
  EXPECT_TRUE(a.net.is_online());
  EXPECT_FALSE(a.net.is_connected());
  ASSERT_TRUE(pump({&host, &a}, [&] { return !a.join_results.empty(); }));
  EXPECT_EQ(a.join_results[0], std::make_pair(true, std::string()));
  ASSERT_EQ(a.loads.size(), 1u);
  EXPECT_EQ(a.loads[0].kind, "camp");
  EXPECT_EQ(a.loads[0].seed, 4242);
  EXPECT_EQ(host.loads.size(), 1u);  // the load sent to the joiner alone does not run on the host
  int id = a.net.unique_id();
  EXPECT_GE(id, 2);
  // The registry arrived before the load, the same on both sides, keyed by peer ids.
  EXPECT_EQ(a.net.players, host.net.players);
  EXPECT_EQ(slot_of(a.net, 1), 0);
  EXPECT_EQ(slot_of(a.net, id), 1);  // the joiner's own slot 0 did not survive
  EXPECT_EQ(a.net.players.at(id).name, "에이");
  EXPECT_GE(host.players_changed, 1);
  EXPECT_EQ(host.toasts, (std::vector<std::string>{"에이 님이 들어왔어요!"}));

  // Loading done: the host marks the client ready and sends it the full state.
  a.net.notify_loaded();
  ASSERT_TRUE(pump({&host, &a}, [&] { return !host.full_states.empty(); }));
  EXPECT_EQ(host.full_states, (std::vector<int>{id}));
  EXPECT_TRUE(host.net.ready_peers.count(id));
  EXPECT_TRUE(a.net.ready_peers.empty());

  // A new level for everybody: ready peers emptied, every load message is a join result again.
  host.net.broadcast_load("mission", "ruins", 99, 2);
  EXPECT_TRUE(host.net.ready_peers.empty());
  ASSERT_TRUE(pump({&host, &a}, [&] { return a.loads.size() == 2; }));
  EXPECT_EQ(a.join_results.size(), 2u);
  EXPECT_TRUE(a.join_results[1].first);
  EXPECT_EQ(a.net.cur_level, host.net.cur_level);
}

TEST_F(NetSession, SlotsAreReusedAndARepeatedRegistrationKeepsItsSlot) {
  Device host("h"), a("a"), b("b"), c("c");
  open_room(host);
  join(host, a);
  join(host, b);
  int ida = a.net.unique_id(), idb = b.net.unique_id();
  EXPECT_EQ(slot_of(host.net, ida), 1);
  EXPECT_EQ(slot_of(host.net, idb), 2);

  // B registers again (a retry, or a peer misbehaving): one entry, same slot.
  b.net.link().send(Link::HOST_ID, "rpc_register", {to_value(PlayerInfo{"b2", 0, {}})});
  ASSERT_TRUE(pump({&host, &a, &b}, [&] { return host.net.players.at(idb).name == "b2"; }));
  EXPECT_EQ(slot_of(host.net, idb), 2);
  EXPECT_EQ(host.net.players.size(), 3u);

  a.net.close();
  ASSERT_TRUE(pump({&host, &b}, [&] { return b.net.players.size() == 2; }));
  EXPECT_FALSE(host.net.players.count(ida));
  EXPECT_EQ(host.toasts.back(), "a 님이 나갔어요");
  join(host, c);
  EXPECT_EQ(slot_of(host.net, c.net.unique_id()), 1);
  ASSERT_TRUE(pump({&host, &b, &c}, [&] { return b.net.players.size() == 3; }));
  EXPECT_EQ(slot_of(b.net, c.net.unique_id()), 1);
}

TEST_F(NetSession, AFourthDeviceIsRefusedPromptly) {
  Device host("h"), a("a"), b("b"), c("c");
  open_room(host);
  join(host, a);
  join(host, b);
  auto start = std::chrono::steady_clock::now();
  c.net.join("127.0.0.1");
  ASSERT_TRUE(pump({&host, &a, &b, &c}, [&] { return !c.join_results.empty(); }, 9000));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
  EXPECT_EQ(c.join_results[0], std::make_pair(false, std::string("방에 연결하지 못했어요")));
  EXPECT_FALSE(c.net.is_online());
  EXPECT_EQ(host.net.players.size(), 3u);
}

// Connections that never register held the room's places for as long as they stayed, and nothing
// was said on either side. The host lets each go after its time, with a line; the joiner kept
// out meanwhile is told, and gets in once a place is free.
TEST_F(NetSession, ConnectionsThatNeverRegisterAreLetGoAndAJoinerIsNotLeftWaiting) {
  Net::Options quick;
  quick.register_within_s = 2.0;
  Device host("h", quick), c("c");
  open_room(host);
  test_support::LogLines log;
  Link idle[2];
  bool dropped[2] = {false, false};
  for (int i = 0; i < 2; ++i) {
    idle[i].on_server_disconnected = [&dropped, i] { dropped[i] = true; };
    ASSERT_TRUE(idle[i].connect("127.0.0.1", Net::PORT));
  }
  auto idle_poll = [&] {
    for (Link& l : idle) l.poll();
  };
  ASSERT_TRUE(pump({&host}, [&] { idle_poll(); return idle[0].connected() && idle[1].connected(); }));
  c.net.join("127.0.0.1");
  ASSERT_TRUE(pump({&host, &c}, [&] { idle_poll(); return !c.join_results.empty(); }, 9000));
  EXPECT_EQ(c.join_results[0], std::make_pair(false, std::string("방에 연결하지 못했어요")));
  EXPECT_EQ(log.count("[net] the room did not take the connection"), 1);
  ASSERT_TRUE(pump({&host}, [&] { idle_poll(); return dropped[0] && dropped[1]; }, 5000));
  EXPECT_EQ(log.count("did not register within 2 s"), 2);
  EXPECT_EQ(host.net.players.size(), 1u);
  join(host, c);
  EXPECT_EQ(host.net.players.size(), 2u);
  // A registered player stays however long it plays.
  settle({&host, &c}, 2500);
  EXPECT_TRUE(c.net.is_connected());
  EXPECT_EQ(log.count("did not register"), 2);
}

// A host that lets a joiner connect but never sends it a level nor refuses it: the joiner gives
// up after its time and says so, instead of waiting in silence.
TEST_F(NetSession, AJoinerThatIsNeverAnsweredGivesUp) {
  Link mute_host;
  mute_host.register_call({"rpc_register", {engine::net::Arg::StrMap}}, [](int, const engine::net::List&) {});
  ASSERT_TRUE(mute_host.listen(Net::PORT, 2));
  Net::Options impatient;
  impatient.answer_within_s = 0.5;
  Device a("a", impatient);
  test_support::LogLines log;
  a.net.join("127.0.0.1");
  ASSERT_TRUE(pump({&a}, [&] { mute_host.poll(); return !a.join_results.empty(); }));
  EXPECT_EQ(a.join_results[0], std::make_pair(false, std::string("방에 연결하지 못했어요")));
  EXPECT_FALSE(a.net.is_online());
  EXPECT_EQ(log.count("[net] the host neither sent a level nor refused us"), 1);
}

// A client repeating its loading report, registration or look without end cost the host a whole
// state, or a player list to everybody, each time. Repeats that change nothing now cost next to
// nothing; a report is answered again only after a while; what changes still goes out.
TEST_F(NetSession, RepeatsThatChangeNothingAreBarelyAnswered) {
  Net::Options o;
  o.repeat_answer_every_s = 1.0;
  Device host("h", o), a("a"), b("b");
  open_room(host);
  join(host, a);
  join(host, b);
  const int id = a.net.unique_id();
  const HeroLook same{"a", 0, "sword", "bow", "", -1};
  a.net.update_look(same);  // the first look sets the look's slot: a change
  a.net.notify_loaded();
  ASSERT_TRUE(pump({&host, &a, &b}, [&] { return host.full_states.size() == 1; }));
  settle({&host, &a, &b});
  const int lists = b.players_changed;
  const auto in0 = host.net.link().traffic(), out0 = in0;
  test_support::LogLines log;
  constexpr int TIMES = 100;
  for (int i = 0; i < TIMES; ++i) {
    a.net.notify_loaded();
    a.net.link().send(Link::HOST_ID, "rpc_register", {to_value(a.net.my_info(0))});
    a.net.update_look(same);
  }
  ASSERT_TRUE(pump({&host, &a, &b}, [&] { return host.net.link().traffic().packets_in >= in0.packets_in + 3 * TIMES; }));
  settle({&host, &a, &b});
  EXPECT_EQ(host.full_states, (std::vector<int>{id}));
  EXPECT_EQ(b.players_changed, lists);
  const auto t = host.net.link().traffic();
  EXPECT_LT(t.bytes_out - out0.bytes_out, (t.bytes_in - in0.bytes_in) / 4) << "bytes out for bytes in";
  EXPECT_GE(log.count("ignored a repeated loading report from peer " + std::to_string(id)), 1);
  // After a while a report is answered again; a look that changes something still goes out.
  settle({&host, &a, &b}, 1100);
  a.net.notify_loaded();
  ASSERT_TRUE(pump({&host, &a, &b}, [&] { return host.full_states.size() == 2; }));
  a.net.update_look({"a", 2, "sword", "bow", "", -1});
  ASSERT_TRUE(pump({&host, &a, &b}, [&] { return b.players_changed == lists + 1; }));
  EXPECT_EQ(b.net.players.at(id).look.skin, 2);
}

TEST_F(NetSession, ARegistrationThatFindsThreePlayersGetsTheRoomFullMessage) {
  Net::Options roomy;
  roomy.transport_room = 3;  // let a fourth device reach the registration
  Device host("h", roomy), a("a"), b("b"), c("c");
  open_room(host);
  join(host, a);
  join(host, b);
  c.net.join("127.0.0.1");
  ASSERT_TRUE(pump({&host, &a, &b, &c}, [&] { return !c.join_results.empty(); }));
  EXPECT_EQ(c.join_results[0], std::make_pair(false, std::string("방이 가득 찼어요 (최대 3명)")));
  EXPECT_FALSE(c.net.is_online());
  EXPECT_TRUE(c.loads.empty());
  EXPECT_EQ(host.net.players.size(), 3u);
}

TEST_F(NetSession, WhenTheHostLeavesClientsGoBackOffline) {
  Device host("h"), a("a"), b("b");
  open_room(host);
  join(host, a);
  join(host, b);
  host.net.close();
  ASSERT_TRUE(pump({&a, &b}, [&] { return !a.disconnects.empty() && !b.disconnects.empty(); }, 1000));
  EXPECT_EQ(a.disconnects[0], "방장이 게임을 나갔어요");
  EXPECT_FALSE(a.net.is_online());
  EXPECT_TRUE(a.net.players.empty());
  EXPECT_TRUE(b.join_results.size() == 1);  // no join failure on top
}

TEST_F(NetSession, HostOnlyCallsFromAClientAreDroppedEverywhere) {
  Device host("h"), a("a"), b("b");
  open_room(host);
  join(host, a);
  join(host, b);
  auto registry = host.net.players;
  const std::size_t answered = host.full_states.size();
  engine::net::IntMap forged{{1, StrMap{{"name", "hacked"}}}};
  a.net.link().send(Link::HOST_ID, "rpc_players", {forged});
  a.net.link().send(Link::HOST_ID, "rpc_load", {"mission", "ruins", 1, 3, 1});
  a.net.link().send(Link::HOST_ID, "rpc_reject", {"bye"});
  a.net.notify_loaded();  // a harmless one after, which the host answers
  ASSERT_TRUE(pump({&host, &a, &b}, [&] { return host.full_states.size() > answered; }));
  settle({&host, &a, &b});
  EXPECT_EQ(host.net.players, registry);
  EXPECT_EQ(host.loads.size(), 1u);
  EXPECT_TRUE(host.net.hosting());
  EXPECT_EQ(b.loads.size(), 1u);
}

TEST_F(NetSession, LoadingReportsCountOnlyForTheCurrentLevelFromRegisteredPeers) {
  Device host("h"), a("a");
  open_room(host);
  host.session = false;  // the host's session is still being built
  join(host, a);
  int id = a.net.unique_id();
  a.net.notify_loaded();
  settle({&host, &a});
  EXPECT_TRUE(host.net.ready_peers.empty());  // no session: ignored
  host.session = true;

  int old_level = host.net.cur_level->number;
  host.net.broadcast_load("mission", "ruins", 5, 1);
  ASSERT_TRUE(pump({&host, &a}, [&] { return a.loads.size() == 2; }));
  a.net.link().send(Link::HOST_ID, "rpc_loaded", {old_level});  // late, from the last level
  settle({&host, &a});
  EXPECT_TRUE(host.net.ready_peers.empty());
  EXPECT_TRUE(host.full_states.empty());
  a.net.notify_loaded();
  ASSERT_TRUE(pump({&host, &a}, [&] { return host.net.ready_peers.count(id); }));
  EXPECT_EQ(host.full_states, (std::vector<int>{id}));

  // A transport peer that never registered cannot mark itself ready.
  Link stranger;
  stranger.register_call({"rpc_loaded", {engine::net::Arg::Int}}, [](int, const engine::net::List&) {});
  ASSERT_TRUE(stranger.connect("127.0.0.1", Net::PORT));
  ASSERT_TRUE(pump({&host, &a}, [&] { stranger.poll(); return stranger.connected(); }));
  stranger.send(Link::HOST_ID, "rpc_loaded", {host.net.cur_level->number});
  pump({&host, &a}, [&] { stranger.poll(); return false; }, 100);
  EXPECT_FALSE(host.net.ready_peers.count(stranger.unique_id()));
  EXPECT_EQ(host.full_states.size(), 1u);
}

TEST_F(NetSession, LooksAreAppliedByTheHostOnlyAndChecked) {
  Device host("h"), a("a");
  open_room(host);
  join(host, a);
  int id = a.net.unique_id();
  auto before = a.net.players;
  a.net.update_look({"새이름", 42, "bow", "bow", "crown", 2});
  // Nothing changes on the client until the host's list comes back.
  EXPECT_EQ(a.net.players, before);
  ASSERT_TRUE(pump({&host, &a}, [&] { return a.net.players.at(id).name == "새이름"; }));
  const PlayerInfo& p = host.net.players.at(id);
  EXPECT_EQ(p.look.skin, HERO_PRESET_COUNT - 1);
  EXPECT_EQ(p.look.ranged, "bow");
  EXPECT_EQ(p.look.armor, "");
  EXPECT_EQ(p.look.slot, 1);  // the registered slot, not the one the look claimed
  EXPECT_EQ(p.slot, 1);
  EXPECT_EQ(a.net.players, host.net.players);

  // The host's own look: applied at once and sent to everybody.
  host.net.update_look({"", 3, "", "", "", -1});
  EXPECT_EQ(host.net.players.at(1).look.skin, 3);
  EXPECT_EQ(host.net.players.at(1).name, "h");  // a look without a name keeps the name
  ASSERT_TRUE(pump({&host, &a}, [&] { return a.net.players.at(1).look.skin == 3; }));
}

TEST(NetOffline, PlayerListsAreReadWhateverKeysTheyCarry) {
  Device d("d");
  auto deliver = [&](const engine::net::Value& registry) {
    engine::net::Bytes p = engine::net::encode_call("rpc_players", {registry});
    d.net.link().receive_packet(Link::HOST_ID, p.data(), p.size());
  };
  StrMap rec{{"name", "b"}, {"slot", 1}};
  deliver(StrMap{{"1", StrMap{{"name", "h"}}}, {"7", rec}});
  ASSERT_EQ(d.players_changed, 1);
  EXPECT_EQ(d.net.players.size(), 2u);
  EXPECT_EQ(d.net.players.at(7).name, "b");
  EXPECT_EQ(d.net.players.at(7).slot, 1);
  // Too many players, or ids that are no peer ids, and the whole list is refused.
  deliver(engine::net::IntMap{{1, rec}, {2, rec}, {3, rec}, {4, rec}});
  deliver(StrMap{{"x", rec}});
  deliver(engine::net::IntMap{{-2, rec}});
  EXPECT_EQ(d.players_changed, 1);
  EXPECT_EQ(d.net.players.size(), 2u);
  // A list from anyone but the host never arrives at all.
  engine::net::Bytes p = engine::net::encode_call("rpc_players", {engine::net::IntMap{}});
  d.net.link().receive_packet(2, p.data(), p.size());
  EXPECT_EQ(d.net.players.size(), 2u);
}
