// The ENet transport between real endpoints over loopback, inside a private network namespace.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include "engine/net/link.h"
#include "engine/rng.h"
#include "support/netns.h"

using namespace engine::net;
using Clock = std::chrono::steady_clock;

namespace {

constexpr uint16_t PORT = 24680;

struct Got {
  int sender;
  List args;
};

// Polls every link until the condition holds or the time is up.
bool pump(std::vector<Link*> links, const std::function<bool()>& done, int timeout_ms = 3000) {
  auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (Clock::now() < end) {
    for (Link* l : links) l->poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

void declare(Link& link, std::vector<Got>* log_local, std::vector<Got>* log_host_only,
             std::vector<Got>* log_fast) {
  link.register_call({"note", {Arg::Str, Arg::Int}, 1, false, true},
                     [log_local](int s, const List& a) { log_local->push_back({s, a}); });
  link.register_call({"host_news", {Arg::Str}, 0, true, false},
                     [log_host_only](int s, const List& a) { log_host_only->push_back({s, a}); });
  link.register_call({"fast", {Arg::Vec3}, 0, false, false, Channel::Unreliable},
                     [log_fast](int s, const List& a) { log_fast->push_back({s, a}); });
}

class NetLink : public ::testing::Test {
 protected:
  void SetUp() override { REQUIRE_PRIVATE_NETNS(); }
};

}  // namespace

TEST(NetLinkOffline, ThisDeviceIsPeerOneAndTheHost) {
  Link link;
  std::vector<Got> notes, news, fast;
  declare(link, &notes, &news, &fast);
  EXPECT_TRUE(link.is_offline());
  EXPECT_TRUE(link.is_server());
  EXPECT_EQ(link.unique_id(), 1);
  EXPECT_FALSE(link.connected());
  EXPECT_TRUE(link.send(Link::EVERYONE, "note", {"hi", 1}));
  EXPECT_TRUE(link.send(1, "note", {"self"}));
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[0].sender, 1);
  EXPECT_EQ(notes[1].args[0].str(), "self");
  // Not declared local: nothing runs; a peer that does not exist cannot be reached.
  EXPECT_TRUE(link.send(Link::EVERYONE, "host_news", {"x"}));
  EXPECT_TRUE(news.empty());
  EXPECT_FALSE(link.send(5, "note", {"lost"}));
  EXPECT_FALSE(link.send(1, "unknown_call", {}));
  EXPECT_FALSE(link.send(1, "note", {1, 1}));  // wrong argument type is not sent
  EXPECT_EQ(notes.size(), 2u);
}

TEST(NetLinkOffline, BadAddressesMakeNoClient) {
  Link link;
  for (const char* a : {"", "abc", "1.2.3", "300.1.1.1", "1.2.3.4 ", "localhost"}) {
    EXPECT_FALSE(link.connect(a, PORT)) << a;
    EXPECT_TRUE(link.is_offline());
  }
}

TEST_F(NetLink, ClientsGetIdsAndCallsCarryTheSender) {
  Link host, a, b;
  std::vector<Got> h_notes, h_news, h_fast, a_notes, a_news, a_fast, b_notes, b_news, b_fast;
  declare(host, &h_notes, &h_news, &h_fast);
  declare(a, &a_notes, &a_news, &a_fast);
  declare(b, &b_notes, &b_news, &b_fast);
  std::vector<int> joined;
  host.on_peer_connected = [&](int id) { joined.push_back(id); };
  ASSERT_TRUE(host.listen(PORT, 2));
  ASSERT_TRUE(a.connect("127.0.0.1", PORT));
  ASSERT_TRUE(b.connect("127.0.0.1", PORT));
  EXPECT_FALSE(a.connected());
  ASSERT_TRUE(pump({&host, &a, &b}, [&] { return a.connected() && b.connected(); }));
  EXPECT_EQ(host.peers(), (std::vector<int>{2, 3}));
  EXPECT_EQ(joined, (std::vector<int>{2, 3}));
  std::vector<int> ids{a.unique_id(), b.unique_id()};
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int>{2, 3}));
  EXPECT_FALSE(a.is_server());

  // Client to host: the host sees the client's id; a client's local call runs only when sent to itself.
  ASSERT_TRUE(a.send(1, "note", {"from a", 5}));
  ASSERT_TRUE(pump({&host, &a, &b}, [&] { return !h_notes.empty(); }));
  EXPECT_EQ(h_notes[0].sender, a.unique_id());
  EXPECT_EQ(h_notes[0].args, (List{"from a", 5}));
  EXPECT_TRUE(a_notes.empty());
  EXPECT_FALSE(a.send(b.unique_id(), "note", {"direct"}));  // clients reach only the host

  // Host to everyone: runs on the host first, then reaches both clients from peer 1.
  ASSERT_TRUE(host.send(Link::EVERYONE, "note", {"all"}));
  EXPECT_EQ(h_notes.size(), 2u);
  EXPECT_EQ(h_notes[1].sender, 1);
  ASSERT_TRUE(pump({&host, &a, &b}, [&] { return !a_notes.empty() && !b_notes.empty(); }));
  EXPECT_EQ(a_notes[0].sender, 1);
  EXPECT_EQ(b_notes[0].args[0].str(), "all");

  // Host to one client: not run on the host, not seen by the other.
  ASSERT_TRUE(host.send(b.unique_id(), "host_news", {"only b"}));
  ASSERT_TRUE(pump({&host, &a, &b}, [&] { return !b_news.empty(); }));
  EXPECT_TRUE(h_news.empty());
  pump({&host, &a, &b}, [] { return false; }, 100);
  EXPECT_TRUE(a_news.empty());
  EXPECT_EQ(b_news[0].sender, 1);

  // The unreliable ordered channel delivers over loopback.
  ASSERT_TRUE(a.send(1, "fast", {Vec3{1, 2, 3}}));
  ASSERT_TRUE(pump({&host, &a, &b}, [&] { return !h_fast.empty(); }));
  EXPECT_EQ(h_fast[0].args[0].as_vec3(), (Vec3{1, 2, 3}));

  EXPECT_TRUE(host.send_to({a.unique_id(), 99}, "fast", {Vec3{4, 5, 6}}));
  ASSERT_TRUE(pump({&host, &a, &b}, [&] { return !a_fast.empty(); }));
}

TEST_F(NetLink, HostOnlyAndMistypedCallsFromAClientAreDropped) {
  Link host, a;
  std::vector<Got> h_notes, h_news, h_fast, a_notes, a_news, a_fast;
  declare(host, &h_notes, &h_news, &h_fast);
  declare(a, &a_notes, &a_news, &a_fast);
  // The client declares the same names with other types, as a modified or broken build might.
  a.register_call({"note", {Arg::Int}}, [](int, const List&) {});
  ASSERT_TRUE(host.listen(PORT, 2));
  ASSERT_TRUE(a.connect("127.0.0.1", PORT));
  ASSERT_TRUE(pump({&host, &a}, [&] { return a.connected(); }));
  EXPECT_TRUE(a.send(1, "host_news", {"forged"}));
  EXPECT_TRUE(a.send(1, "note", {12}));
  EXPECT_TRUE(a.send(1, "fast", {Vec3{}}));  // a good call after the bad ones still arrives
  ASSERT_TRUE(pump({&host, &a}, [&] { return !h_fast.empty(); }));
  pump({&host, &a}, [] { return false; }, 100);
  EXPECT_TRUE(h_news.empty());
  EXPECT_TRUE(h_notes.empty());
  // The host's own host-only calls do reach the client.
  EXPECT_TRUE(host.send(Link::EVERYONE, "host_news", {"real"}));
  ASSERT_TRUE(pump({&host, &a}, [&] { return !a_news.empty(); }));
}

TEST_F(NetLink, GarbageFromARawPeerIsDroppedAndTheLinkLives) {
  Link host;
  std::vector<Got> notes, news, fast;
  declare(host, &notes, &news, &fast);
  ASSERT_TRUE(host.listen(PORT, 2));
  ASSERT_EQ(enet_initialize(), 0);
  ENetHost* raw = enet_host_create(nullptr, 1, 2, 0, 0);
  ASSERT_NE(raw, nullptr);
  ENetAddress addr{};
  enet_address_set_host_ip(&addr, "127.0.0.1");
  addr.port = PORT;
  ENetPeer* peer = enet_host_connect(raw, &addr, 2, 0);
  bool up = false;
  ENetEvent ev;
  auto service = [&] {
    while (enet_host_service(raw, &ev, 0) > 0) {
      if (ev.type == ENET_EVENT_TYPE_CONNECT) up = true;
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    }
  };
  ASSERT_TRUE(pump({&host}, [&] { service(); return up; }));
  engine::Rng rng(5);
  for (int i = 0; i < 300; ++i) {
    Bytes junk(rng.pick(64));
    for (auto& b : junk) b = uint8_t(rng.I());
    if (!junk.empty() && i % 2) junk[0] = PACKET_CALL;
    enet_peer_send(peer, uint8_t(i % 2), enet_packet_create(junk.data(), junk.size(), ENET_PACKET_FLAG_RELIABLE));
  }
  Bytes good = encode_call("note", {"still here"});
  enet_peer_send(peer, 0, enet_packet_create(good.data(), good.size(), ENET_PACKET_FLAG_RELIABLE));
  enet_host_flush(raw);
  ASSERT_TRUE(pump({&host}, [&] { service(); return !notes.empty(); }));
  EXPECT_EQ(notes[0].sender, 2);
  enet_peer_disconnect_now(peer, 0);
  enet_host_destroy(raw);
}

TEST_F(NetLink, AFullRoomRefusesTheNextDevicePromptly) {
  Link host, a, b, c;
  ASSERT_TRUE(host.listen(PORT, 2));
  ASSERT_TRUE(a.connect("127.0.0.1", PORT));
  ASSERT_TRUE(b.connect("127.0.0.1", PORT));
  ASSERT_TRUE(pump({&host, &a, &b}, [&] { return a.connected() && b.connected(); }));
  bool failed = false, connected = false;
  c.on_connection_failed = [&] { failed = true; };
  c.on_connected = [&] { connected = true; };
  auto start = Clock::now();
  ASSERT_TRUE(c.connect("127.0.0.1", PORT));
  ASSERT_TRUE(pump({&host, &a, &b, &c}, [&] { return failed; }, 9000));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(8));
  EXPECT_FALSE(connected);
  EXPECT_TRUE(c.is_offline());
  EXPECT_TRUE(a.connected() && b.connected());
}

TEST_F(NetLink, NobodyListeningFailsTheAttempt) {
  Link c;
  bool failed = false;
  c.on_connection_failed = [&] { failed = true; };
  ASSERT_TRUE(c.connect("127.0.0.1", PORT));
  ASSERT_TRUE(pump({&c}, [&] { return failed; }, 9000));
}

TEST_F(NetLink, ClosingTellsTheOtherSideAtOnce) {
  Link host, a, b;
  ASSERT_TRUE(host.listen(PORT, 2));
  ASSERT_TRUE(a.connect("127.0.0.1", PORT));
  ASSERT_TRUE(b.connect("127.0.0.1", PORT));
  ASSERT_TRUE(pump({&host, &a, &b}, [&] { return a.connected() && b.connected(); }));
  std::vector<int> left;
  host.on_peer_disconnected = [&](int id) { left.push_back(id); };
  int a_id = a.unique_id();
  a.close();
  EXPECT_TRUE(a.is_offline());
  ASSERT_TRUE(pump({&host, &b}, [&] { return left.size() == 1; }, 1000));
  EXPECT_EQ(left[0], a_id);
  EXPECT_EQ(host.peers(), (std::vector<int>{b.unique_id()}));

  bool gone = false;
  b.on_server_disconnected = [&] { gone = true; };
  host.close();
  ASSERT_TRUE(pump({&b}, [&] { return gone; }, 1000));
  EXPECT_TRUE(b.is_offline());
  EXPECT_EQ(b.unique_id(), 1);  // back on the offline link
}

TEST_F(NetLink, HandlersMayCloseTheLinkWhileItDelivers) {
  Link host, a;
  ASSERT_TRUE(host.listen(PORT, 2));
  int calls = 0;
  a.register_call({"bye", {}, 0, true}, [&](int, const List&) {
    ++calls;
    a.close();
  });
  host.register_call({"bye", {}, 0, true}, [](int, const List&) {});
  ASSERT_TRUE(a.connect("127.0.0.1", PORT));
  ASSERT_TRUE(pump({&host, &a}, [&] { return a.connected(); }));
  for (int i = 0; i < 5; ++i) host.send(Link::EVERYONE, "bye", {});
  ASSERT_TRUE(pump({&host, &a}, [&] { return calls > 0; }));
  pump({&host, &a}, [] { return false; }, 100);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(a.is_offline());
}
