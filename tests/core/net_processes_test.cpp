// Co-op between real processes: the test is the host (or the scanner) and each other device is a
// forked process running its own Net, driven by lines over pipes. Everything happens inside a
// private network namespace, on loopback or on a bridge of veth pairs that lives in it.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "core/net/net.h"
#include "net_device.h"
#include "support/child_process.h"
#include "support/netns.h"

using namespace core::net;
using net_test::Device;
using test_support::ChildProcess;
using test_support::LineIo;

namespace {

// The body of a device process. Commands: "join IP", "host", "close", "quit".
// Reports: "id N", "join 1|0 message", "load kind seed", "players id:slot:name ...",
// "disconnected message", "hosting 1|0".
int device_process(LineIo& io, const std::string& name) {
  Device d(name);
  d.net.game.load_level = [&](const std::string& k, const std::string&, int64_t seed, int) {
    io.write_line("load " + k + " " + std::to_string(seed));
    d.session = true;
  };
  d.net.join_result.connect([&](bool ok, std::string msg) {
    io.write_line(std::string("join ") + (ok ? "1 " : "0 ") + msg);
    if (ok) io.write_line("id " + std::to_string(d.net.unique_id()));
  });
  d.net.disconnected.connect([&](std::string msg) { io.write_line("disconnected " + msg); });
  d.net.players_changed.connect([&] {
    std::string line = "players";
    for (const auto& [id, p] : d.net.players) line += " " + std::to_string(id) + ":" + std::to_string(p.slot) + ":" + p.name;
    io.write_line(line);
  });
  for (;;) {
    if (auto cmd = io.read_line(0)) {
      if (*cmd == "quit") return 0;
      if (cmd->rfind("join ", 0) == 0) d.net.join(cmd->substr(5));
      if (*cmd == "close") d.net.close();
      if (*cmd == "host") {
        bool ok = d.net.host();
        if (ok) d.net.broadcast_load("camp", "", 777, 1);
        io.write_line(std::string("hosting ") + (ok ? "1" : "0"));
      }
    }
    d.net.process(0.002);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Waits for a line from the child that starts with `prefix`, running the local devices meanwhile.
std::string await(ChildProcess& child, const std::string& prefix, std::vector<Device*> local, int timeout_ms = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (std::chrono::steady_clock::now() < end) {
    for (Device* d : local) d->net.process(0.002);
    if (auto line = child.io().read_line(2)) {
      if (line->rfind(prefix, 0) == 0) return *line;
    }
  }
  return "(timed out waiting for \"" + prefix + "\")";
}

class NetProcesses : public ::testing::Test {
 protected:
  void SetUp() override { REQUIRE_PRIVATE_NETNS(); }
};

}  // namespace

TEST_F(NetProcesses, ThreeDevicesShareARoomAndAFourthIsTurnedAway) {
  Device host("호스트");
  ASSERT_TRUE(host.net.host());
  host.net.broadcast_load("camp", "", 31337, 1);
  ChildProcess a, b, c;
  ASSERT_EQ(a.start([](LineIo& io) { return device_process(io, "에이"); }), "");
  ASSERT_EQ(b.start([](LineIo& io) { return device_process(io, "비"); }), "");
  ASSERT_EQ(c.start([](LineIo& io) { return device_process(io, "씨"); }), "");

  a.io().write_line("join 127.0.0.1");
  EXPECT_EQ(await(a, "join", {&host}), "join 1 ");
  EXPECT_EQ(await(a, "load", {&host}), "load camp 31337");
  b.io().write_line("join 127.0.0.1");
  EXPECT_EQ(await(b, "join", {&host}), "join 1 ");
  std::string b_id = await(b, "id", {&host}).substr(3);
  // A hears of B: the host's list reaches every device.
  std::string a_view = await(a, "players 1:0:호스트 2:1:에이 " + b_id + ":2:비", {&host});
  EXPECT_EQ(a_view.rfind("players", 0), 0u) << a_view;

  // The transport has room for two clients: the fourth device never gets in.
  auto start = std::chrono::steady_clock::now();
  c.io().write_line("join 127.0.0.1");
  EXPECT_EQ(await(c, "join", {&host}, 9000), "join 0 방에 연결하지 못했어요");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));

  // A leaves; C takes its slot.
  a.io().write_line("quit");
  EXPECT_EQ(a.wait(3000), 0);
  EXPECT_TRUE(net_test::pump({&host}, [&] { return host.net.players.size() == 2; }, 3000));
  c.io().write_line("join 127.0.0.1");
  EXPECT_EQ(await(c, "join", {&host}), "join 1 ");
  std::string c_id = await(c, "id", {&host}).substr(3);
  EXPECT_EQ(host.net.players.at(std::stoi(c_id)).slot, 1);
  EXPECT_EQ(host.net.players.at(std::stoi(b_id)).slot, 2);

  // The host leaves: both clients are told and go back to the title.
  host.net.close();
  EXPECT_EQ(await(b, "disconnected", {}), "disconnected 방장이 게임을 나갔어요");
  EXPECT_EQ(await(c, "disconnected", {}), "disconnected 방장이 게임을 나갔어요");
  b.io().write_line("quit");
  c.io().write_line("quit");
  EXPECT_EQ(b.wait(3000), 0);
  EXPECT_EQ(c.wait(3000), 0);
}

TEST_F(NetProcesses, ARoomIsFoundOnTheLanJoinedAndForgottenWhenItCloses) {
  // The test's namespace holds the bridge, with the scanner's address; the host device lives in
  // its own namespace behind a veth pair.
  for (const char* cmd : {"ip link add bm-br0 type bridge", "ip link set bm-br0 up",
                          "ip addr add 192.168.77.1/24 dev bm-br0", "ip route add default dev bm-br0"}) {
    std::string err = test_support::run_quiet(cmd);
    if (!err.empty()) GTEST_SKIP() << "cannot build the test LAN: " << err;
  }
  ChildProcess hostdev;
  test_support::ChildOptions opt{true, "bm-br0", "192.168.77.2/24", "bm-veth-h"};
  std::string err = hostdev.start([](LineIo& io) { return device_process(io, "방|주인"); }, opt);
  if (!err.empty()) GTEST_SKIP() << "cannot wire the host device: " << err;
  hostdev.io().write_line("host");
  ASSERT_EQ(await(hostdev, "hosting", {}), "hosting 1");

  Device scanner("scanner"), joiner("친구");
  EXPECT_EQ(scanner.net.local_ip(), "192.168.77.1");
  scanner.net.start_scan();
  ASSERT_TRUE(net_test::pump({&scanner}, [&] { return scanner.net.rooms().count("192.168.77.2"); }, 5000));
  auto room = scanner.net.rooms().at("192.168.77.2");
  EXPECT_EQ(room.name, "방｜주인");
  EXPECT_EQ(room.n, 1);
  EXPECT_EQ(room.max, 3);

  // Join by the address the room was heard from; the count in the announcements follows.
  joiner.net.join("192.168.77.2");
  ASSERT_TRUE(net_test::pump({&scanner, &joiner}, [&] { return !joiner.join_results.empty(); }, 5000));
  EXPECT_TRUE(joiner.join_results[0].first) << joiner.join_results[0].second;
  EXPECT_EQ(joiner.loads.at(0).seed, 777);
  ASSERT_TRUE(net_test::pump({&scanner, &joiner}, [&] { return scanner.net.rooms().at("192.168.77.2").n == 2; }, 5000));

  // The host closes: the joiner is told, and the room leaves the list 6 to 7.5 s after it was last heard.
  hostdev.io().write_line("close");
  ASSERT_TRUE(net_test::pump({&scanner, &joiner}, [&] { return !joiner.disconnects.empty(); }, 3000));
  double last = scanner.net.rooms().at("192.168.77.2").t;
  auto& disc = scanner.net.discovery();
  while (scanner.net.rooms().count("192.168.77.2") && disc.clock() - last < 10) {
    scanner.net.process(0.01);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(scanner.net.rooms().count("192.168.77.2"));
  EXPECT_GT(disc.clock() - last, 6.0);
  EXPECT_LE(disc.clock() - last, 7.6);
  hostdev.io().write_line("quit");
  EXPECT_EQ(hostdev.wait(3000), 0);
}
