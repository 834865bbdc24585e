// The in-process transport under Link: connection, welcome and peer ids as over ENet, reliable
// calls in order, unreliable ones lost or overtaken by the seeded chances and then never taken
// out of order, a full room, and disconnections in both directions.
#include <gtest/gtest.h>

#include <vector>

#include "engine/net/link.h"
#include "engine/net/local_net.h"

using namespace engine::net;

namespace {

struct Got {
  int sender;
  int64_t n;
};

struct Ends {
  explicit Ends(LocalNet::Options o = {}) : net(o) {}
  LocalNet net;
  Link host, a, b;
  std::vector<Got> reliable, fast;

  void declare(Link& l) {
    l.register_call({"note", {Arg::Int}}, [this](int s, const List& x) { reliable.push_back({s, x[0].as_int()}); });
    l.register_call({"fast", {Arg::Int}, 0, false, false, Channel::Unreliable},
                    [this](int s, const List& x) { fast.push_back({s, x[0].as_int()}); });
  }
  void poll(int rounds = 3) {
    for (int i = 0; i < rounds; ++i)
      for (Link* l : {&host, &a, &b}) l->poll();
  }
};

}  // namespace

TEST(NetLocal, ClientsGetIdsAndCallsArriveInOrder) {
  Ends e;
  for (Link* l : {&e.host, &e.a, &e.b}) e.declare(*l);
  std::vector<int> joined;
  e.host.on_peer_connected = [&](int id) { joined.push_back(id); };
  int welcomed = 0;
  e.a.on_connected = [&] { ++welcomed; };
  e.b.on_connected = [&] { ++welcomed; };
  ASSERT_TRUE(e.host.listen_local(e.net, 2));
  ASSERT_TRUE(e.a.connect_local(e.net));
  ASSERT_TRUE(e.b.connect_local(e.net));
  e.poll();
  EXPECT_EQ(joined, (std::vector<int>{2, 3}));
  EXPECT_EQ(welcomed, 2);
  EXPECT_EQ(e.a.unique_id(), 2);
  EXPECT_EQ(e.b.unique_id(), 3);
  EXPECT_EQ(e.host.peers(), (std::vector<int>{2, 3}));

  for (int i = 0; i < 50; ++i) e.a.send(Link::HOST_ID, "note", {i});
  e.host.send(3, "note", {100});
  e.poll();
  ASSERT_EQ(e.reliable.size(), 51u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(e.reliable[std::size_t(i)].sender, 2);
    EXPECT_EQ(e.reliable[std::size_t(i)].n, i);
  }
  EXPECT_EQ(e.reliable.back().sender, 1);  // b sees the host as its sender
  // A client reaches only the host, and a second room on the same network cannot open.
  EXPECT_FALSE(e.a.send(3, "note", {1}));
  Link other;
  EXPECT_FALSE(other.listen_local(e.net, 2));
}

TEST(NetLocal, UnreliableCallsAreLostOrOvertakenButNeverTakenOutOfOrder) {
  struct Case {
    double drop, reorder;
  };
  for (const Case c : {Case{0.0, 0.0}, Case{0.3, 0.0}, Case{0.0, 0.4}, Case{0.25, 0.25}}) {
    SCOPED_TRACE(testing::Message() << "drop " << c.drop << " reorder " << c.reorder);
    Ends e(LocalNet::Options{42, c.drop, c.reorder});
    e.declare(e.host);
    e.declare(e.a);
    ASSERT_TRUE(e.host.listen_local(e.net, 2));
    ASSERT_TRUE(e.a.connect_local(e.net));
    e.poll();
    int lost = 0, sent = 0;
    e.net.set_tap([&](const LocalNet::Sent& s) {
      if (s.channel != Channel::Unreliable) return;
      ++sent;
      lost += s.lost;
    });
    const int N = 400;
    for (int i = 0; i < N; ++i) {
      e.a.send(Link::HOST_ID, "fast", {i});
      if (i % 4 == 3) e.poll(1);
    }
    e.poll();
    EXPECT_EQ(sent, N);
    for (std::size_t k = 1; k < e.fast.size(); ++k) EXPECT_LT(e.fast[k - 1].n, e.fast[k].n);
    const int got = int(e.fast.size());
    if (c.drop == 0 && c.reorder == 0) {
      EXPECT_EQ(got, N);
    }
    if (c.drop > 0) {
      EXPECT_NEAR(double(lost) / N, c.drop, 0.08);
    }
    if (c.reorder > 0) {
      EXPECT_LT(got, N - lost);  // overtaken packets arrive stale and are dropped
    }
    EXPECT_GT(got, N / 3);
  }
}

TEST(NetLocal, SameSeedSameLosses) {
  auto run = [] {
    Ends e(LocalNet::Options{7, 0.3, 0.2});
    e.declare(e.host);
    e.declare(e.a);
    e.host.listen_local(e.net, 2);
    e.a.connect_local(e.net);
    e.poll();
    for (int i = 0; i < 100; ++i) e.a.send(Link::HOST_ID, "fast", {i});
    e.poll();
    std::vector<int64_t> got;
    for (const Got& g : e.fast) got.push_back(g.n);
    return got;
  };
  EXPECT_EQ(run(), run());
}

TEST(NetLocal, FullRoomsAndDisconnections) {
  Ends e;
  e.declare(e.host);
  e.declare(e.a);
  e.declare(e.b);
  int failed = 0, gone = 0;
  std::vector<int> left;
  e.b.on_connection_failed = [&] { ++failed; };
  e.a.on_server_disconnected = [&] { ++gone; };
  e.host.on_peer_disconnected = [&](int id) { left.push_back(id); };
  ASSERT_TRUE(e.host.listen_local(e.net, 1));
  e.a.connect_local(e.net);
  e.b.connect_local(e.net);
  e.poll();
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(e.b.is_offline());
  EXPECT_EQ(e.host.peers(), std::vector<int>{2});

  // A client that leaves is reported; its place frees up for the next one, with a new id.
  e.a.close();
  e.poll();
  EXPECT_EQ(left, std::vector<int>{2});
  e.b.connect_local(e.net);
  e.poll();
  EXPECT_EQ(e.b.unique_id(), 3);
  // The host leaving reaches its client.
  e.b.on_server_disconnected = [&] { ++gone; };
  e.host.close();
  e.poll();
  EXPECT_EQ(gone, 1);
  EXPECT_TRUE(e.b.is_offline());
}
