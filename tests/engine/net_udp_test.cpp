// Discovery sockets over loopback inside a private network namespace.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/net/udp_socket.h"
#include "support/netns.h"

using namespace engine::net;

namespace {
class NetUdp : public ::testing::Test {
 protected:
  void SetUp() override { REQUIRE_PRIVATE_NETNS(); }
};

std::optional<Datagram> wait_for(UdpSocket& s) {
  for (int i = 0; i < 500; ++i) {
    if (auto d = s.receive()) return d;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return std::nullopt;
}
}  // namespace

TEST_F(NetUdp, DatagramsCarryTheirSender) {
  UdpSocket a, b;
  ASSERT_TRUE(a.open(24681));
  ASSERT_TRUE(b.open(24682));
  EXPECT_FALSE(a.receive());
  ASSERT_TRUE(b.send_to("127.0.0.1", 24681, "QVRT1?"));
  auto d = wait_for(a);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->data, "QVRT1?");
  EXPECT_EQ(d->ip, "127.0.0.1");
  EXPECT_EQ(d->port, 24682);
  EXPECT_FALSE(b.send_to("not an address", 24681, "x"));
}

TEST_F(NetUdp, OversizedDatagramsAreSkipped) {
  UdpSocket a, b;
  ASSERT_TRUE(a.open(24681));
  ASSERT_TRUE(b.open(24682));
  ASSERT_TRUE(b.send_to("127.0.0.1", 24681, std::string(UdpSocket::MAX_DATAGRAM + 1, 'x')));
  ASSERT_TRUE(b.send_to("127.0.0.1", 24681, "small"));
  auto d = wait_for(a);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->data, "small");
  EXPECT_EQ(a.oversized(), 1);
}

TEST_F(NetUdp, AFailedBindKeepsTheSocketAndCanBeRetried) {
  UdpSocket first, second;
  ASSERT_TRUE(first.open(24681));
  EXPECT_FALSE(second.open(24681));
  EXPECT_TRUE(second.is_open());
  EXPECT_FALSE(second.is_bound());
  // Meanwhile it works from a port of its own: what it sends is answered there.
  ASSERT_NE(second.local_port(), 0);
  ASSERT_NE(second.local_port(), 24681);
  ASSERT_TRUE(second.send_to("127.0.0.1", 24681, "QVRT1?"));
  auto probe = wait_for(first);
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->port, second.local_port());
  ASSERT_TRUE(first.send_to("127.0.0.1", probe->port, "answer"));
  auto answer = wait_for(second);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->data, "answer");
  EXPECT_FALSE(second.bind(24681));  // still taken: the spare socket stays
  EXPECT_TRUE(second.send_to("127.0.0.1", 24681, "x"));
  first.close();
  EXPECT_TRUE(second.bind(24681));
  EXPECT_TRUE(second.is_bound());
  EXPECT_EQ(second.local_port(), 24681);
}

TEST_F(NetUdp, LoopbackIsAmongTheLocalAddresses) {
  auto ips = local_ipv4_addresses();
  EXPECT_NE(std::find(ips.begin(), ips.end(), "127.0.0.1"), ips.end());
}
