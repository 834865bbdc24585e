// The ENet transport between real endpoints over loopback, inside a private network namespace.
#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/link.h"
#include "engine/rng.h"
#include "support/log_lines.h"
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

// An ENet client endpoint driven by hand, from a chosen local address, so a test decides when
// (and whether) it takes packets and acknowledges them.
struct RawPeer {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  bool up = false, welcomed = false, gone = false;
  std::vector<Bytes> got;

  explicit RawPeer(const char* local_ip = "127.0.0.1") {
    if (enet_initialize() != 0) return;
    ENetAddress local{};
    enet_address_set_host_ip(&local, local_ip);
    local.port = 0;
    host = enet_host_create(&local, 1, 2, 0, 0);
    if (!host) return;
    ENetAddress addr{};
    enet_address_set_host_ip(&addr, "127.0.0.1");
    addr.port = PORT;
    peer = enet_host_connect(host, &addr, 2, 0);
  }
  ~RawPeer() {
    if (host) enet_host_destroy(host);
  }
  void service() {
    ENetEvent ev;
    while (host && enet_host_service(host, &ev, 0) > 0) {
      if (ev.type == ENET_EVENT_TYPE_CONNECT) up = true;
      if (ev.type == ENET_EVENT_TYPE_DISCONNECT) gone = true;
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
        Bytes b(ev.packet->data, ev.packet->data + ev.packet->dataLength);
        if (!b.empty() && b[0] == 0xC0) welcomed = true;
        else got.push_back(std::move(b));
        enet_packet_destroy(ev.packet);
      }
    }
  }
  void send(const Bytes& packet, uint8_t channel, enet_uint32 flags) {
    enet_peer_send(peer, channel, enet_packet_create(packet.data(), packet.size(), flags));
    enet_host_flush(host);
  }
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

TEST_F(NetLink, ReliableCallsAreTakenOnlyFromTheReliableChannel) {
  Link host;
  std::vector<Got> notes, news, fast;
  declare(host, &notes, &news, &fast);
  ASSERT_TRUE(host.listen(PORT, 2));
  RawPeer raw;
  ASSERT_TRUE(pump({&host}, [&] { raw.service(); return raw.welcomed; }));
  test_support::LogLines lines;
  struct Case {
    const char* name;
    List args;
    uint8_t channel;
    enet_uint32 flags;
    bool taken;
  } cases[] = {
      {"note", {"unreliable channel"}, 1, 0, false},
      {"note", {"reliable flag, unreliable channel"}, 1, ENET_PACKET_FLAG_RELIABLE, false},
      {"note", {"unreliable on the reliable channel"}, 0, 0, false},
      {"note", {"unsequenced"}, 0, ENET_PACKET_FLAG_UNSEQUENCED, false},
      {"fast", {Vec3{1, 0, 0}}, 1, 0, true},
      {"fast", {Vec3{2, 0, 0}}, 0, ENET_PACKET_FLAG_RELIABLE, true},  // more care than it needs
      {"note", {"reliable"}, 0, ENET_PACKET_FLAG_RELIABLE, true},
  };
  for (const Case& c : cases) raw.send(encode_call(c.name, c.args), c.channel, c.flags);
  ASSERT_TRUE(pump({&host}, [&] { raw.service(); return !notes.empty() && fast.size() == 2; }));
  pump({&host}, [&] { raw.service(); return false; }, 100);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].args[0].str(), "reliable");
  EXPECT_EQ(lines.count("a reliable call that came on the unreliable channel"), 4);
}

TEST_F(NetLink, SendsWaitForTheFrameFlush) {
  Link host, a;
  std::vector<Got> h_notes, h_news, h_fast, a_notes, a_news, a_fast;
  declare(host, &h_notes, &h_news, &h_fast);
  declare(a, &a_notes, &a_news, &a_fast);
  ASSERT_TRUE(host.listen(PORT, 2));
  ASSERT_TRUE(a.connect("127.0.0.1", PORT));
  ASSERT_TRUE(pump({&host, &a}, [&] { return a.connected(); }));
  pump({&host, &a}, [] { return false; }, 50);
  for (int i = 0; i < 50; ++i) host.send(Link::EVERYONE, "note", {"queued", i});
  pump({&a}, [] { return false; }, 100);
  EXPECT_TRUE(a_notes.empty());  // nothing left the host before its flush
  host.flush();
  ASSERT_TRUE(pump({&a}, [&] { return a_notes.size() == 50; }));
}

// A client that takes nothing (it never services its endpoint, so it acknowledges nothing) must
// not make the host keep everything for it: past the bound it is let go with one line, and the
// other client is served all along.
TEST_F(NetLink, AClientThatAcknowledgesNothingIsLetGoPastTheBacklogBound) {
  Link host, a;
  Link::Timeouts patient;
  patient.play_min_ms = 30000;  // far beyond the test: only the bound can drop it
  patient.play_max_ms = 60000;
  host.set_timeouts(patient);
  std::vector<Got> h_notes, h_news, h_fast, a_notes, a_news, a_fast;
  declare(host, &h_notes, &h_news, &h_fast);
  declare(a, &a_notes, &a_news, &a_fast);
  host.register_call({"blob", {Arg::Bytes}}, [](int, const List&) {});
  ASSERT_TRUE(host.listen(PORT, 2));
  ASSERT_TRUE(a.connect("127.0.0.1", PORT));
  ASSERT_TRUE(pump({&host, &a}, [&] { return a.connected(); }));
  RawPeer mute;
  ASSERT_TRUE(pump({&host, &a}, [&] { mute.service(); return mute.welcomed; }));
  const int mute_id = host.peers().back();
  std::vector<int> left;
  host.on_peer_disconnected = [&](int id) { left.push_back(id); };
  test_support::LogLines lines;
  const Bytes blob(32 * 1024, 7);
  int frames = 0;
  // Two frames' worth a frame: the bound (1 MiB) is passed after about 16 frames.
  ASSERT_TRUE(pump({&host, &a}, [&] {
    ++frames;
    host.send(mute_id, "blob", {blob});
    host.send(mute_id, "blob", {blob});
    host.send(Link::EVERYONE, "note", {"frame", frames});
    return !left.empty();
  }, 5000));
  EXPECT_EQ(left, (std::vector<int>{mute_id}));
  EXPECT_EQ(lines.count("dropped peer " + std::to_string(mute_id)), 1) << (lines.lines.empty() ? "" : lines.lines[0]);
  EXPECT_EQ(host.peers(), (std::vector<int>{a.unique_id()}));
  ASSERT_TRUE(pump({&host, &a}, [&] { return int(a_notes.size()) >= frames; }));
  EXPECT_TRUE(a.connected());
  mute.service();
  ASSERT_TRUE(pump({&host}, [&] { mute.service(); return mute.gone; }));  // it was told
}

// One peer whose address cannot be reached: every send to it fails at the socket, which makes
// ENet abandon the whole service pass before it reads anything. The host must go on serving
// the other client, and let the failing one go once its time-out has passed.
TEST_F(NetLink, ASendFailingForOnePeerLeavesTheOthersServed) {
  Link host, a;
  Link::Timeouts slow;  // long enough to see the others served while it fails
  slow.play_min_ms = 3000;
  slow.play_max_ms = 5000;
  host.set_timeouts(slow);
  std::vector<Got> h_notes, h_news, h_fast, a_notes, a_news, a_fast;
  declare(host, &h_notes, &h_news, &h_fast);
  declare(a, &a_notes, &a_news, &a_fast);
  ASSERT_TRUE(host.listen(PORT, 2));
  RawPeer far("127.0.0.2");
  ASSERT_TRUE(pump({&host}, [&] { far.service(); return far.welcomed; }));
  const int far_id = host.peers().back();
  ASSERT_TRUE(a.connect("127.0.0.1", PORT));
  ASSERT_TRUE(pump({&host, &a}, [&] { far.service(); return a.connected(); }));
  std::vector<int> left;
  host.on_peer_disconnected = [&](int id) { left.push_back(id); };
  test_support::LogLines lines;
  // From now on the host cannot send to 127.0.0.2 (the loopback table moved behind the rule).
  ASSERT_EQ(test_support::run_quiet("ip rule del pref 0"), "");
  ASSERT_EQ(test_support::run_quiet("ip rule add pref 100 lookup local"), "");
  ASSERT_EQ(test_support::run_quiet("ip rule add pref 50 to 127.0.0.2 unreachable"), "");
  int frame = 0;
  auto frame_of_play = [&] {
    ++frame;
    host.send(Link::EVERYONE, "note", {"host", frame});
    a.send(Link::HOST_ID, "note", {"a", frame});
    a.flush();
    far.service();
    far.send(encode_call("note", {"far", frame}), 0, ENET_PACKET_FLAG_RELIABLE);
  };
  // Both ways with the other client keep flowing while the far one fails...
  ASSERT_TRUE(pump({&host, &a}, [&] {
    frame_of_play();
    int from_a = 0;
    for (const Got& g : h_notes) from_a += g.sender == a.unique_id();
    return from_a > 20 && a_notes.size() > 20;
  }, 2500)) << "the host stopped serving everyone for the one it cannot reach";
  EXPECT_TRUE(left.empty());
  EXPECT_GT(lines.count("a send failed at the socket"), 0);
  // ...and the far one is let go once its time-out has passed.
  ASSERT_TRUE(pump({&host, &a}, [&] {
    frame_of_play();
    return !left.empty();
  }, 8000)) << "the unreachable peer was never let go";
  EXPECT_EQ(left, (std::vector<int>{far_id}));
  EXPECT_TRUE(a.connected());
}

// Closing sends what is queued before the goodbye: the last events of a game (its end) reach
// every client, as when the host quits on its results screen. Two ways they were lost: behind
// much still on its way (thrown away with the queue), or arriving together with the goodbye at a
// client between two of its frames (ENet drops what it has not handed out yet on a goodbye).
TEST_F(NetLink, ClosingDeliversWhatIsQueuedBeforeTheGoodbye) {
  struct Case {
    const char* what;
    int blobs;         // 16 KB each, to every client, before the end
    int client_pause;  // ms the clients take before their next frame
  } cases[] = {{"much still on its way", 24, 0}, {"the end and the goodbye in one client frame", 0, 40}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Link host, a, b;
    host.register_call({"blob", {Arg::Bytes}}, [](int, const List&) {});
    host.register_call({"the_end", {}, 0, true}, [](int, const List&) {});
    struct Client {
      Link* link;
      int blobs = 0;
      bool ended = false, gone = false, ended_before_gone = false;
    } ca{&a}, cb{&b};
    for (Client* c : {&ca, &cb}) {
      c->link->register_call({"blob", {Arg::Bytes}}, [c](int, const List&) { ++c->blobs; });
      c->link->register_call({"the_end", {}, 0, true}, [c](int, const List&) { c->ended = true; });
      c->link->on_server_disconnected = [c] {
        c->gone = true;
        c->ended_before_gone = c->ended;
      };
    }
    ASSERT_TRUE(host.listen(PORT, 2));
    ASSERT_TRUE(a.connect("127.0.0.1", PORT));
    ASSERT_TRUE(b.connect("127.0.0.1", PORT));
    ASSERT_TRUE(pump({&host, &a, &b}, [&] { return a.connected() && b.connected(); }));
    pump({&host, &a, &b}, [] { return false; }, 30);
    // The clients are other devices: they go on with their frames while the host closes.
    std::thread devices([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(k.client_pause));
      const auto end = Clock::now() + std::chrono::seconds(5);
      while (Clock::now() < end && !(ca.gone && cb.gone)) {
        a.poll();
        b.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    const Bytes blob(16 * 1024, 3);
    for (int i = 0; i < k.blobs; ++i) host.send(Link::EVERYONE, "blob", {blob});
    host.send(Link::EVERYONE, "the_end", {});
    host.flush();
    host.close();
    devices.join();
    for (Client* c : {&ca, &cb}) {
      EXPECT_EQ(c->blobs, k.blobs);
      EXPECT_TRUE(c->ended);
      EXPECT_TRUE(c->gone);
      EXPECT_TRUE(c->ended_before_gone);
    }
  }
}
