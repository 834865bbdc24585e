// The co-op panel on a real link, every test inside a network namespace of its own (skipped
// when none can be made): rooms found on a small bridged LAN, full rooms, a taken port, the
// address check, keypad and prefill, the 8 s time-out (also after the panel closed) and the
// saved address of a successful join.
#include "ui/panels/coop_panel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/net/net.h"
#include "core/net_device.h"
#include "panel_fixture.h"
#include "support/child_process.h"
#include "support/netns.h"
#include "ui/panels/coop_rules.h"
#include "ui/title/join_watch.h"
#include "ui/title/title_screen.h"

using ui::CoopPanel;
namespace coop = ui::coop;

namespace {

class CoopPanelTest : public panel_test::PanelFixture {
 public:
  std::unique_ptr<core::net::Net> net;
  ui::TitleScreen* title = nullptr;

  void SetUp() override {
    std::string why = test_support::enter_private_netns();
    if (!why.empty()) GTEST_SKIP() << "needs a private network namespace: " << why;
    PanelFixture::SetUp();
    net = std::make_unique<core::net::Net>();
    net->local_player = [] { return core::net::LocalPlayer{"친구", 0, "sword", "bow", ""}; };
  }
  void TearDown() override {
    if (title) tree.root()->remove_child(title);
    title = nullptr;
    PanelFixture::TearDown();
  }

  ui::PanelServices coop_services() {
    ui::PanelServices s = panel_services();
    s.screen.net = net.get();
    s.start_host = [this] {
      if (!net->host()) return false;
      net->broadcast_load("camp", "", 1, 1);
      return true;
    };
    s.start_join = [this](const std::string& a) {
      joins.push_back(a);
      net->join(a);
    };
    return s;
  }
  // The title with the co-op panel open, in its menu view.
  CoopPanel* open_coop() {
    ui::TitleContext c;
    c.services = coop_services();
    title = tree.root()->make_child<ui::TitleScreen>(c);
    frame();
    click(button(title, "같이 하기 (와이파이)"));
    step();
    auto* p = dynamic_cast<CoopPanel*>(title->panel());
    EXPECT_NE(p, nullptr);
    return p;
  }
  CoopPanel* open_join() {
    CoopPanel* p = open_coop();
    click(button(p, "방 찾아서 참가하기"));
    step();
    EXPECT_TRUE(p->join_view_shown());
    return p;
  }
  // One frame of the game: the link, then the tree.
  void step(double dt = 0.016) {
    net->process(dt);
    frame(dt);
  }
  // Frames until the condition holds (real time passes too, for the transport).
  bool pump(const std::function<bool()>& done, std::vector<net_test::Device*> others = {}, int ms = 5000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      for (auto* d : others) d->net.process(0.002);
      step(0.002);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  void set_field(CoopPanel* p, const std::string& text) { p->address_field()->set_text(text); }
};

// A hosting device in its own process and namespace; "host" opens the room.
int host_process(test_support::LineIo& io) {
  net_test::Device d("라별");
  for (;;) {
    if (auto cmd = io.read_line(0)) {
      if (*cmd == "quit") return 0;
      if (*cmd == "host") {
        bool ok = d.net.host();
        if (ok) d.net.broadcast_load("camp", "", 7, 1);
        io.write_line(ok ? "hosting 1" : "hosting 0");
      }
    }
    d.net.process(0.002);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

TEST_F(CoopPanelTest, ARoomOnTheLanIsListedAndJoinedAndItsAddressRemembered) {
  for (const char* cmd : {"ip link add bm-br0 type bridge", "ip link set bm-br0 up",
                          "ip addr add 192.168.77.1/24 dev bm-br0", "ip route add default dev bm-br0"}) {
    std::string err = test_support::run_quiet(cmd);
    if (!err.empty()) GTEST_SKIP() << "cannot build the test LAN: " << err;
  }
  test_support::ChildProcess hostdev;
  test_support::ChildOptions opt{true, "bm-br0", "192.168.77.2/24", "bm-veth-h"};
  std::string err = hostdev.start([](test_support::LineIo& io) { return host_process(io); }, opt);
  if (!err.empty()) GTEST_SKIP() << "cannot wire the host device: " << err;
  hostdev.io().write_line("host");
  std::optional<std::string> line;
  for (int i = 0; i < 100 && !line; ++i) line = hostdev.io().read_line(50);
  ASSERT_EQ(line.value_or(""), "hosting 1");

  CoopPanel* p = open_join();
  EXPECT_EQ(p->status()->text(), coop::MSG_SEARCHING);
  EXPECT_EQ(p->address_field()->text(), "192.168.77.");  // the own /24 prefix
  EXPECT_TRUE(net->scanning());
  ASSERT_TRUE(pump([&] { return !p->room_buttons().empty(); }));
  EXPECT_EQ(p->room_buttons()[0]->text(), "라별 의 방   (1/3명)");
  EXPECT_FALSE(p->room_buttons()[0]->disabled());
  EXPECT_EQ(p->status()->text(), coop::MSG_PICK_ROOM);

  click(p->room_buttons()[0]);
  EXPECT_EQ(p->status()->text(), coop::MSG_CONNECTING);
  EXPECT_FALSE(net->scanning());
  ASSERT_TRUE(pump([&] { return !title->join_watch()->pending(); }));
  EXPECT_EQ(profile->setting_str("last_ip", ""), "192.168.77.2");
  EXPECT_EQ(on_disk()["settings"]["last_ip"], "192.168.77.2");
  net->close();

  // The next visit starts with that address.
  click(p->close_button());
  step();
  click(button(title, "같이 하기 (와이파이)"));
  step();
  auto* again = dynamic_cast<CoopPanel*>(title->panel());
  click(button(again, "방 찾아서 참가하기"));
  step();
  EXPECT_EQ(again->address_field()->text(), "192.168.77.2");
  hostdev.io().write_line("quit");
  EXPECT_EQ(hostdev.wait(3000), 0);
}

TEST_F(CoopPanelTest, FullOrNonsenseRoomsAreListedWithDisabledButtons) {
  CoopPanel* p = open_join();
  net->rooms()["10.0.0.5"] = {"가득", 3, 3, 0};
  net->rooms()["10.0.0.6"] = {"이상", 5, 3, 0};
  net->rooms()["10.0.0.7"] = {"없음", 0, 0, 0};
  net->rooms()["10.0.0.8"] = {"빈방", 1, 3, 0};
  net->rooms_updated.emit();
  step();
  ASSERT_EQ(p->room_buttons().size(), 4u);
  EXPECT_EQ(p->room_buttons()[0]->text(), "가득 의 방   (3/3명)");
  EXPECT_TRUE(p->room_buttons()[0]->disabled());
  EXPECT_TRUE(p->room_buttons()[1]->disabled());
  EXPECT_TRUE(p->room_buttons()[2]->disabled());
  EXPECT_FALSE(p->room_buttons()[3]->disabled());
  click(p->room_buttons()[0]);
  EXPECT_TRUE(joins.empty());
}

TEST_F(CoopPanelTest, ATakenPortGivesTheHostFailureText) {
  core::net::Net other;
  ASSERT_TRUE(other.host());
  CoopPanel* p = open_coop();
  click(button(p, "방 만들기  (내가 방장)"));
  step();
  EXPECT_EQ(p->status()->text(), coop::MSG_HOST_FAILED);
  EXPECT_FALSE(p->join_view_shown());
}

TEST_F(CoopPanelTest, TheAddressCheckKeypadAndPrefill) {
  CoopPanel* p = open_join();
  EXPECT_EQ(p->address_field()->text(), "127.0.0.");  // no LAN: the loopback's prefix
  EXPECT_EQ(p->address_field()->placeholder(), "192.168.0.10");
  EXPECT_EQ(p->address_field()->keyboard_hint(), engine::KeyboardHint::NUMBER_DECIMAL);
  const size_t played = sounds.size();
  for (const char* k : {"←", "←", "1", "0", ".", "2"}) {
    click(button(p, k));
    step();
  }
  EXPECT_EQ(p->address_field()->text(), "127.0.10.2");
  EXPECT_EQ(sounds.size(), played);  // the keys play nothing
  set_field(p, "");
  click(button(p, "←"));
  EXPECT_EQ(p->address_field()->text(), "");

  set_field(p, "1.2.3");
  click(button(p, "참가하기"));
  step();
  EXPECT_EQ(p->status()->text(), coop::MSG_CHECK_ADDRESS);
  EXPECT_TRUE(joins.empty());
  EXPECT_TRUE(net->scanning());

  // Four parts pass the check; what is no numeric address never reaches the link and fails.
  for (const char* text : {"1.2.3.", "a.b.c.d"}) {
    set_field(p, text);
    click(button(p, "참가하기"));
    step();
    EXPECT_EQ(p->status()->text(), core::net::MSG_NO_CLIENT) << text;
    EXPECT_TRUE(joins.empty()) << text;
    EXPECT_TRUE(net->scanning()) << text;
    EXPECT_FALSE(title->join_watch()->pending());
  }

  // With a saved address the field starts with it.
  profile->set_setting("last_ip", "10.9.8.7");
  click(button(p, "뒤로"));
  step();
  EXPECT_FALSE(net->scanning());
  click(button(p, "방 찾아서 참가하기"));
  step();
  EXPECT_EQ(p->address_field()->text(), "10.9.8.7");
}

TEST_F(CoopPanelTest, ASilentAddressTimesOutAtEightSecondsAndTheScanStartsAgain) {
  tree.set_fixed_step(0.1);
  CoopPanel* p = open_join();
  set_field(p, " 127.0.0.2 ");  // nobody listens there
  click(button(p, "참가하기"));
  step(0.1);
  EXPECT_EQ(joins, std::vector<std::string>{"127.0.0.2"});
  EXPECT_TRUE(net->is_online());
  for (int i = 0; i < 77; ++i) step(0.1);
  EXPECT_EQ(p->status()->text(), coop::MSG_CONNECTING);
  EXPECT_FALSE(net->scanning());
  for (int i = 0; i < 3; ++i) step(0.1);
  EXPECT_EQ(p->status()->text(), coop::MSG_TIMED_OUT);
  EXPECT_FALSE(net->is_online());
  EXPECT_TRUE(net->scanning());
  EXPECT_EQ(profile->setting_str("last_ip", ""), "");
}

TEST_F(CoopPanelTest, AJoinLeftPendingEndsAtEightSecondsAfterThePanelClosed) {
  tree.set_fixed_step(0.1);
  CoopPanel* p = open_join();
  set_field(p, "127.0.0.2");
  click(button(p, "참가하기"));
  step(0.1);
  click(p->close_button());
  step(0.1);
  EXPECT_EQ(title->panel(), nullptr);
  EXPECT_EQ(callbacks, 0);  // the title's own card refresh is the callback here
  for (int i = 0; i < 80; ++i) step(0.1);
  EXPECT_FALSE(net->is_online());
  EXPECT_EQ(title->message_line()->text(), coop::MSG_TIMED_OUT);
  EXPECT_FALSE(net->scanning());
}

TEST_F(CoopPanelTest, AFailureAfterBackIsShownInTheMenuAndTheScanStartsAgain) {
  CoopPanel* p = open_join();
  set_field(p, "127.0.0.2");
  click(button(p, "참가하기"));
  step();
  click(button(p, "뒤로"));
  step();
  net->join_result.emit(false, "방이 가득 찼어요 (최대 3명)");
  EXPECT_EQ(p->status()->text(), "방이 가득 찼어요 (최대 3명)");
  EXPECT_FALSE(p->join_view_shown());
  EXPECT_TRUE(net->scanning()) << "a failed join restarts the room scan in the menu view too";
  // The join view shows the rooms found meanwhile; going back stops the scan again.
  click(button(p, "방 찾아서 참가하기"));
  step();
  EXPECT_TRUE(net->scanning());
  click(button(p, "뒤로"));
  step();
  EXPECT_FALSE(net->scanning());
}

TEST_F(CoopPanelTest, ATransportThatConnectedInTimeIsLeftToFinish) {
  net_test::Device host("방장");
  ASSERT_TRUE(host.net.host());  // a room without a level yet: the join stays pending
  CoopPanel* p = open_join();
  set_field(p, "127.0.0.1");
  click(button(p, "참가하기"));
  ASSERT_TRUE(pump([&] { return net->is_connected(); }, {&host}));
  tree.set_fixed_step(0.1);
  for (int i = 0; i < 90; ++i) {
    host.net.process(0.1);
    step(0.1);
  }
  EXPECT_TRUE(net->is_online());
  EXPECT_EQ(p->status()->text(), coop::MSG_CONNECTING);
  // The host's first load completes the join, and the address is saved.
  host.net.broadcast_load("camp", "", 5, 1);
  tree.set_fixed_step(0);
  ASSERT_TRUE(pump([&] { return !profile->setting_str("last_ip", "").empty(); }, {&host}));
  EXPECT_EQ(profile->setting_str("last_ip", ""), "127.0.0.1");
}
