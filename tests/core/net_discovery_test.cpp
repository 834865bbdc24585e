// LAN discovery: room list, expiry, bind retries and address choice, on loopback in a private
// network namespace (the sweep is given no addresses here, so nothing is probed but loopback).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/net/discovery_packets.h"
#include "core/net/lan_discovery.h"
#include "engine/log.h"
#include "support/netns.h"

using namespace core::net;
using engine::net::Datagram;
using engine::net::UdpSocket;

namespace {

class NetDiscovery : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_PRIVATE_NETNS();
    disc.address_source = [] { return std::vector<std::string>{}; };
    disc.broadcast_address = "127.255.255.255";
    disc.rooms_updated.connect([this] { ++updates; });
  }
  // A scanner hears an announcement now.
  void hear(const std::string& ip, const std::string& packet) {
    // Goes past the sockets, straight to the packet handler. The room is filed under the sender's
    // address, and the arguments after the datagram describe a device that is not hosting.
    disc.handle_packet(Datagram{packet, ip, 24681}, false, "", 0, 3);
  }
  LanDiscovery disc;
  int updates = 0;
};

// Collects engine log lines while it lives. The sink takes a plain function and a user pointer, so
// the lambda captures nothing and gets the object through `u`. The destructor leaves no sink at
// all instead of restoring an earlier one, so captures should not be nested.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    engine::set_log_sink([](std::string_view l, void* u) { static_cast<LogCapture*>(u)->lines.emplace_back(l); }, this);
  }
  ~LogCapture() { engine::set_log_sink(nullptr, nullptr); }
  bool has(const std::string& part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST_F(NetDiscovery, ARoomHeardOnceExpiresAtTheFirstProbeAfterSixSeconds) {
  disc.start_scan(false);
  ASSERT_TRUE(disc.bound());
  disc.update(0.016, false, "", 0, 3);  // first probe at once
  hear("192.168.1.20", "QVRT1|라별이|1|3");
  ASSERT_EQ(disc.rooms.size(), 1u);
  EXPECT_EQ(disc.rooms["192.168.1.20"].name, "라별이");
  EXPECT_EQ(updates, 1);
  // The clock moves only by the steps given to update(), so these seconds pass without any real
  // waiting.
  double heard = disc.clock();
  while (disc.rooms.size() == 1 && disc.clock() - heard < 10) disc.update(0.05, false, "", 0, 3);
  double gone_after = disc.clock() - heard;
  EXPECT_GT(gone_after, 6.0);
  // Expiry is checked when a probe is due, which can be up to 1.5 seconds after the six are over;
  // 0.06 leaves room for one 0.05 step.
  EXPECT_LE(gone_after, 7.5 + 0.06);
  EXPECT_EQ(updates, 2);  // one for the room, one for its removal
}

TEST_F(NetDiscovery, OneEntryPerAddressWithTheNewestValues) {
  disc.start_scan(false);
  hear("10.0.0.9", "QVRT1|a|1|3");
  hear("10.0.0.9", "QVRT1|a|3|3");
  hear("10.0.0.8", "QVRT1|b|2|3");
  hear("10.0.0.7", "QVRT1|bad");  // ignored
  ASSERT_EQ(disc.rooms.size(), 2u);
  EXPECT_EQ(disc.rooms["10.0.0.9"].n, 3);  // a full room stays listed
  EXPECT_EQ(disc.rooms["10.0.0.9"].max, 3);
  // Three good packets, three signals: the changed player count of a known room counts, the
  // malformed packet does not.
  EXPECT_EQ(updates, 3);
  // start_scan begins a fresh list; stop_scan ends listening.
  disc.start_scan(false);
  EXPECT_TRUE(disc.rooms.empty());
  disc.stop_scan(false);
  EXPECT_FALSE(disc.has_socket());
  // Handed over directly, so it is the handler itself that turns packets down once scanning has
  // stopped.
  hear("10.0.0.9", "QVRT1|a|1|3");
  EXPECT_TRUE(disc.rooms.empty());
}

TEST_F(NetDiscovery, AHostAnswersProbesWithItsRoom) {
  disc.open(LanDiscovery::DISC_HOST);
  UdpSocket scanner;
  ASSERT_TRUE(scanner.open(LanDiscovery::DISC_CLIENT));
  ASSERT_TRUE(scanner.send_to("127.0.0.1", LanDiscovery::DISC_HOST, "not a probe"));
  ASSERT_TRUE(scanner.send_to("127.0.0.1", LanDiscovery::DISC_HOST, "QVRT1?"));
  std::optional<Datagram> got;
  // Delivery on loopback takes real time, hence the sleep in each round next to the simulated
  // step.
  for (int i = 0; i < 200 && !got; ++i) {
    disc.update(0.01, true, "방|장", 2, 3);
    while (auto d = scanner.receive()) {
      // The host's own broadcast may arrive too on loopback; keep the answer to our probe.
      if (d->port == LanDiscovery::DISC_HOST) got = d;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(got);
  // The bar separates the fields of a packet, so one inside a name is sent as the full-width
  // character; otherwise the name would split and shift the numbers after it.
  EXPECT_EQ(got->data, "QVRT1|방｜장|2|3");
}

TEST_F(NetDiscovery, AFailedBindIsReportedAndRetried) {
  UdpSocket squatter;
  ASSERT_TRUE(squatter.open(LanDiscovery::DISC_CLIENT));
  LogCapture log;
  disc.start_scan(false);
  // The failed bind leaves a socket in place, only without its usual port.
  EXPECT_TRUE(disc.has_socket());
  EXPECT_FALSE(disc.bound());
  EXPECT_TRUE(log.has("[net] UDP bind failed 24682"));
  disc.update(0.5, false, "", 0, 3);
  EXPECT_FALSE(disc.bound());
  squatter.close();
  // With the earlier 0.5 this makes 1.1 seconds since the failed bind, enough for a retry to have
  // run.
  disc.update(0.6, false, "", 0, 3);
  EXPECT_TRUE(disc.bound());
}

TEST_F(NetDiscovery, AScannerWhosePortIsTakenStillProbesAndHearsTheAnswers) {
  UdpSocket squatter;
  ASSERT_TRUE(squatter.open(LanDiscovery::DISC_CLIENT));
  LanDiscovery host;
  host.broadcast_address = "127.255.255.255";
  host.open(LanDiscovery::DISC_HOST);
  ASSERT_TRUE(host.bound());
  disc.start_scan(false);
  ASSERT_FALSE(disc.bound());
  // The squatter holds the port that announcements are sent to, so a room can reach this scanner
  // only as an answer to its own probe.
  for (int i = 0; i < 300 && disc.rooms.empty(); ++i) {
    disc.update(0.01, false, "", 0, 3);
    host.update(0.01, true, "라별이", 2, 3);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(disc.rooms.count("127.0.0.1"), 1u);  // the answer to its probe, on its spare port
  EXPECT_EQ(disc.rooms["127.0.0.1"].name, "라별이");
  EXPECT_FALSE(disc.bound());
  // The retry still takes the port once it is free.
  squatter.close();
  for (int i = 0; i < 20 && !disc.bound(); ++i) disc.update(0.1, false, "", 0, 3);
  EXPECT_TRUE(disc.bound());
}

TEST_F(NetDiscovery, AHostWhosePortIsTakenStillAnnounces) {
  UdpSocket squatter, scanner;
  ASSERT_TRUE(squatter.open(LanDiscovery::DISC_HOST));
  ASSERT_TRUE(scanner.open(LanDiscovery::DISC_CLIENT));
  LogCapture log;
  disc.open(LanDiscovery::DISC_HOST);
  ASSERT_FALSE(disc.bound());
  EXPECT_TRUE(log.has("[net] UDP bind failed 24681"));
  std::optional<Datagram> got;
  for (int i = 0; i < 300 && !got; ++i) {
    disc.update(0.01, true, "방장", 1, 3);
    // The sender's port is not checked here, because the host cannot be sending from its usual
    // one.
    got = scanner.receive();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(got);
  EXPECT_EQ(got->data, "QVRT1|방장|1|3");
  // Once the port is free the host takes it and answers probes there.
  squatter.close();
  for (int i = 0; i < 20 && !disc.bound(); ++i) disc.update(0.1, true, "방장", 1, 3);
  ASSERT_TRUE(disc.bound());
  ASSERT_TRUE(scanner.send_to("127.0.0.1", LanDiscovery::DISC_HOST, "QVRT1?"));
  std::optional<Datagram> answer;
  for (int i = 0; i < 300 && !answer; ++i) {
    // Steps this small add up to only 0.3 seconds over the whole loop; the answer is set off by
    // the probe and not by a timer.
    disc.update(0.001, true, "방장", 1, 3);
    while (auto d = scanner.receive())
      if (d->port == LanDiscovery::DISC_HOST) answer = d;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(answer);
}

TEST(NetDiscoveryAddresses, TheBestLocalAddressIsShown) {
  LanDiscovery disc;
  disc.address_source = [] { return std::vector<std::string>{"127.0.0.1", "10.0.0.5", "192.168.1.7"}; };
  EXPECT_EQ(disc.local_ip(), "192.168.1.7");
  disc.address_source = [] { return std::vector<std::string>{"127.0.0.1", "fe80::2"}; };
  EXPECT_EQ(disc.local_ip(), "127.0.0.1");
  EXPECT_TRUE(disc.lan_ips().empty());
}
