// The pause menu: its lines and buttons by place and role, what each button does, and the two
// panels it hosts, or nothing (with one line) for a name no panel maker answers.
#include <gtest/gtest.h>

#include "core/net/net.h"
#include "support/log_lines.h"
#include "support/screen_fixture.h"
#include "ui/screens/pause_screen.h"

namespace {

using namespace screen_test;
using ui::PauseScreen;

// A panel of the test's own on the panel contract: setup takes the closing callback, and its
// close button leaves and runs it. It plays no sound, so every sound heard is the pause screen's.
struct TestPanel : ui::ScreenBase {
  // The title is only kept here; the frame showing it is built in setup, so setup has to run
  // before a test reads title_lbl.
  TestPanel(ui::ScreenServices s, std::string title)
      : ScreenBase(std::move(s), "Panel"), _title(std::move(title)) {}
  // May be empty: one test below hands in an empty function, and _on_close checks before calling.
  std::function<void()> cb;
  void setup(std::function<void()> c) {
    cb = std::move(c);
    _base(_title);
  }
  // The callback runs inside the press of the close button, so tests can read what it changed
  // (zoom, relayouts, recomputed stats) before the next frame(). That the panel is gone is checked
  // only after a frame.
  void _on_close() override {
    _remove_self();
    if (cb) cb();
  }
  std::string _title;
};

// A panel maker giving TestPanels titled as the real ones, for "settings" and "parent".
ui::PanelMaker test_panels(ui::ScreenServices services) {
  // The services are captured by value, since the maker is kept and called again at each press,
  // long after this function has returned.
  return [services](const std::string& name) {
    ui::PanelOpen o;
    // Any other name gets a PanelOpen holding no panel, which is how a maker says it does not know
    // the name.
    if (name != "settings" && name != "parent") return o;
    auto panel = std::make_unique<TestPanel>(services, name == "settings" ? "설정" : "부모님 메뉴");
    // Taken before the unique_ptr moves into o.panel. The setup function keeps only this plain
    // pointer, so it may be called just as long as the panel lives.
    auto* raw = panel.get();
    o.setup = [raw](std::function<void()> cb) { raw->setup(std::move(cb)); };
    o.panel = std::move(panel);
    return o;
  };
}

// Net and the session are plain state that each test sets before opening the screen; the screen's
// effects come back through the host's counters, the session and the calls list.
struct PauseTest : ScreenFixture {
  core::net::Net net;
  std::vector<std::string> calls;  // the overlay's and the game's calls, in order

  void SetUp() override {
    ScreenFixture::SetUp();
    // Closing goes into the same list as go_camp and leave_to_title, so a test sees their order,
    // which host.closes, a bare count, could not show.
    host.on_close = [this] { calls.push_back("close"); };
  }
  // Starts from the fixture's services and adds what the pause screen calls. The panels are given
  // the plain services() instead, without these hooks, so a panel cannot add to calls by itself.
  ui::ScreenServices pause_services() {
    auto s = services();
    s.net = &net;
    s.go_camp = [this] { calls.push_back("go_camp"); };
    s.leave_to_title = [this] { calls.push_back("title"); };
    s.make_panel = test_panels(services());
    return s;
  }
  // The frame after setup comes before anything is measured or pressed, so tests can read rects
  // and click straight away.
  PauseScreen* open() {
    auto* p = add<PauseScreen>(pause_services());
    p->setup(&host);
    frame();
    return p;
  }
  // Texts in the order the buttons stand, so comparing with a list checks order as well as
  // presence. The close button of the title row is not in the column and does not show up here.
  std::vector<std::string> menu(PauseScreen* p) {
    std::vector<std::string> out;
    for (auto* b : buttons(p->column())) out.push_back(b->text());
    return out;
  }
};

// The button back to the camp is the only difference between the lists. It needs both a place
// other than the camp and the host role; playing alone counts as host, with online false. A client
// in a mission therefore gets five buttons, a host in the arena six.
TEST_F(PauseTest, ButtonsByPlaceAndRole) {
  const std::vector<std::string> five = {"계속하기", "인벤토리", "설정", "부모님 메뉴", "처음 화면으로"};
  const std::vector<std::string> six = {"계속하기", "인벤토리", "설정", "부모님 메뉴", "캠프로 돌아가기",
                                        "처음 화면으로"};
  struct Case {
    const char* what;
    std::string kind;
    bool online, is_host;
    std::vector<std::string> expect;
  };
  const std::vector<Case> cases = {
      {"solo in the camp", "camp", false, true, five},
      {"solo in a mission", "mission", false, true, six},
      {"host in the camp", "camp", true, true, five},
      {"host in a mission", "mission", true, true, six},
      {"host in the arena", "arena", true, true, six},
      {"client in a mission", "mission", true, false, five},
      {"client in the camp", "camp", true, false, five},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    session.level_kind = c.kind;
    session.host = c.is_host;
    net.online = c.online;
    auto* p = open();
    EXPECT_EQ(menu(p), c.expect);
    // Every button is exactly 62 high in each role, while the column's width has only a lower
    // bound.
    for (auto* b : buttons(p->column())) EXPECT_EQ(b->rect().h, 62);
    EXPECT_GE(p->column()->rect().w, 440);
    // The old screen must be gone before the next case opens its own, or the two would lie on top
    // of each other; queue_free needs the frame to take effect.
    p->queue_free();
    frame();
  }
}

TEST_F(PauseTest, PlaceFriendsAndAddressLines) {
  // The players are there in every case, the offline ones too, so a missing friends line comes
  // from being offline and not from an empty list. The second has no name and has to appear as
  // "?".
  net.players[1] = {"라별", 0, {}};
  net.players[2] = {"", 1, {}};
  net.players[3] = {"보라", 2, {}};
  struct Case {
    const char* what;
    std::string kind, place;
    bool online, is_host;
    std::string place_line;
    bool friends, address;
  };
  // The friends line follows online alone; the address line needs online and host together, since
  // others join at the host's address. The place line is the session's place, word for word.
  const std::vector<Case> cases = {
      {"offline in the camp", "camp", "캠프", false, true, "캠프", false, false},
      {"offline in a mission", "mission", "짠물나루", false, true, "짠물나루", false, false},
      {"client", "arena", "결투장", true, false, "결투장", true, false},
      {"host", "deep", "지하 3층", true, true, "지하 3층", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    session.level_kind = c.kind;
    session.place = c.place;
    session.host = c.is_host;
    net.online = c.online;
    auto* p = open();
    auto* place = p->column()->find_as<engine::Label>("Place");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->text(), c.place_line);
    auto* friends = p->column()->find_as<engine::Label>("Friends");
    EXPECT_EQ(friends != nullptr, c.friends);
    if (friends) {
      EXPECT_EQ(friends->text(), "함께하는 친구: 라별, ?, 보라");
    }
    auto* address = p->column()->find_as<engine::Label>("Address");
    EXPECT_EQ(address != nullptr, c.address);
    if (address) {
      // The address is asked from net at run time, because it differs from machine to machine.
      EXPECT_EQ(address->text(), "내 주소: " + net.local_ip() + "  (친구가 직접 입력할 때)");
    }
    p->queue_free();
    frame();
  }
}

// Leaving the mission or the game closes the overlay first and acts second, so "close" stands
// before "go_camp" or "title". The inventory goes through host.opened and does not close anything.
TEST_F(PauseTest, ButtonsClickThenAct) {
  // In the camp the button back to it would be missing, and the third case would have nothing to
  // press.
  session.level_kind = "mission";
  struct Case {
    std::string button;
    std::vector<std::string> calls;
    std::vector<std::string> opened;
  };
  const std::vector<Case> cases = {
      {"계속하기", {"close"}, {}},
      {"인벤토리", {}, {"inventory"}},
      {"캠프로 돌아가기", {"close", "go_camp"}, {}},
      {"처음 화면으로", {"close", "title"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    calls.clear();
    sounds.clear();
    host.opened.clear();
    auto* p = open();
    click(button(p, c.button));
    // No frame runs between the click and these checks: the sound and the action both happen
    // within the press.
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(host.opened, c.opened);
    p->queue_free();
    frame();
  }
}

// The stored distance and the session's developer factor are multiplied: 1.25 * 1.2 = 1.5. Both
// are set before the panel opens, but session.zoom is checked only after closing, as the closing
// callback is what applies them.
TEST_F(PauseTest, SettingsPanelClosedAppliesZoomAndRelayout) {
  profile->set_setting("zoom", 1.25);
  session.dev_zoom = 1.2f;
  auto* p = open();
  click(button(p, "설정"));
  ASSERT_NE(p->open_panel(), nullptr);
  auto* panel = p->open_panel();
  // The panel was added by the click, so it needs a frame of layout before its rect can equal the
  // screen's.
  frame();
  EXPECT_EQ(panel->title_lbl->text(), "설정");
  EXPECT_EQ(panel->rect(), p->rect()) << "the panel fills the pause screen";
  EXPECT_EQ(host.relayouts, 0);
  click(button(panel, "닫기 ✕"));
  EXPECT_NEAR(session.zoom, 1.25f * 1.2f, 1e-5);
  EXPECT_EQ(host.relayouts, 1);
  EXPECT_EQ(host.closes, 0) << "closing the panel leaves the pause screen open";
  EXPECT_EQ(sounds, std::vector<std::string>{"click"}) << "the button's click, nothing more on closing";
  frame();
  EXPECT_EQ(p->open_panel(), nullptr);
  // The one left is the pause screen's own; a panel still attached would bring a second.
  EXPECT_EQ(buttons(p, "닫기 ✕").size(), 1u);
}

// The counter is never reset in this test: it reaches 1 on the first closing and has to stay at 1
// on the second, when the session has no hero.
TEST_F(PauseTest, ParentPanelClosedRecomputesTheHeroStats) {
  auto* p = open();
  click(button(p, "부모님 메뉴"));
  ASSERT_NE(p->open_panel(), nullptr);
  frame();
  EXPECT_EQ(p->open_panel()->title_lbl->text(), "부모님 메뉴");
  click(button(p->open_panel(), "닫기 ✕"));
  EXPECT_EQ(session.stats_recomputed, 1);
  // Without a local hero there is nothing to recompute.
  session.hero = false;
  // Lets the first panel go before the same button is pressed again.
  frame();
  click(button(p, "부모님 메뉴"));
  frame();
  click(button(p->open_panel(), "닫기 ✕"));
  EXPECT_EQ(session.stats_recomputed, 1);
}

TEST_F(PauseTest, RealPanelsComeFromTheMakerOnTheSameContract) {
  struct Panel : ui::ScreenBase {
    using ScreenBase::ScreenBase;
    std::function<void()> cb;
    void setup(std::function<void()> c) {
      cb = std::move(c);
      _base("진짜 설정");
    }
    // Calls cb unchecked, unlike TestPanel: an empty std::function would throw here, so this also
    // shows that the pause screen passes a real callback.
    void _on_close() override {
      _remove_self();
      cb();
    }
  };
  // The maker below holds this by reference and adds to it at every press, known name or not.
  std::vector<std::string> asked;
  auto s = pause_services();
  s.make_panel = [&](const std::string& name) {
    asked.push_back(name);
    ui::PanelOpen o;
    if (name != "settings") return o;  // unknown here: nothing opens
    auto panel = std::make_unique<Panel>(services());
    auto* raw = panel.get();
    o.setup = [raw](std::function<void()> cb) { raw->setup(std::move(cb)); };
    o.panel = std::move(panel);
    return o;
  };
  auto* p = add<PauseScreen>(s);
  p->setup(&host);
  frame();
  click(button(p, "설정"));
  frame();
  ASSERT_NE(p->open_panel(), nullptr);
  EXPECT_EQ(p->open_panel()->title_lbl->text(), "진짜 설정");
  click(button(p->open_panel(), "닫기 ✕"));
  EXPECT_EQ(host.relayouts, 1);
  frame();
  // Set up after the settings panel has come and gone, so the expected list holds only the line
  // about "parent".
  test_support::LogLines log;
  click(button(p, "부모님 메뉴"));
  frame();
  EXPECT_EQ(p->open_panel(), nullptr) << "a name the maker does not know opens nothing";
  EXPECT_EQ(log.lines, std::vector<std::string>{"[pause] no panel is called \"parent\""});
  EXPECT_EQ(buttons(p, "닫기 ✕").size(), 1u) << "only the pause screen's own close button";
  EXPECT_EQ(session.stats_recomputed, 0) << "nothing opened, nothing closed";
  // Compared before the last press, which asks for "settings" a third time in all and would
  // lengthen the list.
  EXPECT_EQ(asked, (std::vector<std::string>{"settings", "parent"}));
  // The screen still works: the known panel opens again.
  click(button(p, "설정"));
  frame();
  EXPECT_NE(p->open_panel(), nullptr);
}

// An empty maker has to end like a maker that knows no name: the same log line, no panel. Calling
// the empty std::function would throw instead.
TEST_F(PauseTest, WithoutAPanelMakerNothingOpensAndEachPressSaysSo) {
  auto s = pause_services();
  s.make_panel = nullptr;
  auto* p = add<PauseScreen>(s);
  p->setup(&host);
  frame();
  test_support::LogLines log;
  click(button(p, "설정"));
  frame();
  EXPECT_EQ(p->open_panel(), nullptr);
  click(button(p, "부모님 메뉴"));
  frame();
  EXPECT_EQ(p->open_panel(), nullptr);
  // One line for each press, in press order; the second is not swallowed because the first was
  // already logged.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"[pause] no panel is called \"settings\"",
                                                 "[pause] no panel is called \"parent\""}));
  EXPECT_EQ(host.closes, 0) << "the pause screen stays open";
  click(button(p, "계속하기"));
  EXPECT_EQ(host.closes, 1) << "and its other buttons still act";
}

}  // namespace

namespace {

TEST_F(PauseTest, APanelThatLeavesWithoutItsCallbackDoesNotBlockTheNextOne) {
  auto s = pause_services();
  // Ignores the name, so both buttons get a panel of this silent kind.
  s.make_panel = [this](const std::string&) {
    auto panel = std::make_unique<TestPanel>(services(), "조용한 패널");
    auto* raw = panel.get();
    ui::PanelOpen o;
    o.setup = [raw](std::function<void()>) { raw->setup({}); };  // drops the callback
    o.panel = std::move(panel);
    return o;
  };
  auto* p = add<PauseScreen>(s);
  p->setup(&host);
  frame();
  click(button(p, "설정"));
  frame();
  ASSERT_NE(p->open_panel(), nullptr);
  click(button(p->open_panel(), "닫기 ✕"));
  frame();
  // With the callback dropped, the panel's own removal is all the pause screen has to go by, and
  // open_panel() must still turn null. Otherwise the next press would find a panel supposedly
  // open.
  EXPECT_EQ(p->open_panel(), nullptr);
  EXPECT_EQ(host.relayouts, 0) << "no callback, nothing applied";
  click(button(p, "부모님 메뉴"));
  frame();
  EXPECT_NE(p->open_panel(), nullptr);
}

}  // namespace
