// A whole arena match through the hub of Worlds with the game's own overlay on every device: the
// end screen opens everywhere, with the rematch on the host and the waiting line on the client,
// and a player who comes in after the match sees the same screen without buttons.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entities/hero/hero.h"
#include "session/director/arena_director.h"
#include "session/world.h"
#include "support/netns.h"
#include "support/session_hub.h"
#include "ui/hud/hud.h"
#include "ui/hud/world_hud.h"
#include "ui/screens/arena_end_screen.h"
#include "ui/screens/world_screen_session.h"

namespace {

using test_support::SessionHub;

struct ArenaHub : ::testing::Test {
  void SetUp() override { REQUIRE_PRIVATE_NETNS(); }

  std::unique_ptr<SessionHub> hub;
  std::vector<ui::Hud*> huds = std::vector<ui::Hud*>(3, nullptr);
  std::vector<std::string> calls;

  void start(int players, int late) {
    SessionHub::Options o;
    o.players = players;
    o.late = late;
    o.level = {"arena", "arena:fair:1", 9, 1};
    o.dt = 0.05;
    o.make_hud = [this](int i) {
      ui::ScreenServices s;
      s.sound = [this](std::string_view n) { calls.push_back(std::string(n)); };
      s.start_arena = [this](const std::string& id) { calls.push_back("arena " + id); };
      s.go_camp = [this] { calls.push_back("camp"); };
      // The hub sets the device's World before building it, so the overlay can hold on to it.
      session::World& w = hub->world(i);
      auto h = std::make_unique<ui::Hud>(&hub->net(i), s,
                                         std::make_unique<ui::WorldScreenSession>(w, &hub->net(i)));
      h->setup(std::make_unique<ui::WorldHud>(w));
      huds[std::size_t(i)] = h.get();
      return h;
    };
    hub = std::make_unique<SessionHub>(o);
    ASSERT_TRUE(hub->start());
  }
  session::ArenaDirector& director() { return *session::arena_director(hub->world(0)); }
  void until(const std::string& state) {
    ASSERT_TRUE(hub->run_until([&] { return director().state == state; }, 400)) << state;
    hub->step(1);
  }
  ui::ArenaEndScreen* end_screen(int i) { return dynamic_cast<ui::ArenaEndScreen*>(huds[std::size_t(i)]->screen()); }
  static std::vector<std::string> texts(const engine::Node* from) {
    std::vector<std::string> out;
    std::function<void(const engine::Node*)> walk = [&](const engine::Node* n) {
      for (const auto& ch : n->children()) {
        if (auto* l = dynamic_cast<const engine::Label*>(ch.get())) out.push_back(l->text());
        if (auto* b = dynamic_cast<const engine::Button*>(ch.get())) out.push_back("[" + b->text() + "]");
        walk(ch.get());
      }
    };
    walk(from);
    return out;
  }
};

TEST_F(ArenaHub, TheMatchEndsOnTheEndScreenOfEveryDevice) {
  start(3, 1);
  until("fight");
  entities::Hero& client_hero = *hub->world(1).local_hero;
  client_hero.invuln = 0;
  client_hero.take_hit(1e9, client_hero.position());
  until("round_end");
  until("done");

  ui::ArenaEndScreen* on_host = end_screen(0);
  ui::ArenaEndScreen* on_client = end_screen(1);
  ASSERT_NE(on_host, nullptr);
  ASSERT_NE(on_client, nullptr);
  EXPECT_EQ(huds[0]->screen_name(), "arena_end");
  EXPECT_FALSE(huds[0]->controls()->enabled);
  EXPECT_EQ(on_host->title_lbl->text(), "우승!");
  EXPECT_EQ(on_client->title_lbl->text(), "라별 우승!");
  const std::vector<std::string> host_view = texts(on_host->body), client_view = texts(on_client->body);
  EXPECT_EQ(host_view, (std::vector<std::string>{"라별", "멋진 대결이었어요!", "둘", "0승", "라별  (나)", "1승",
                                                 "[한 번 더 대결!]", "[캠프로 돌아가기]"}));
  EXPECT_EQ(client_view, (std::vector<std::string>{"라별", "다음엔 꼭 이겨 봐요!", "둘  (나)", "0승", "라별", "1승",
                                                   "방장이 다음 대결을 고르는 중..."}));

  // The rematch keeps the launch id.
  std::vector<engine::Button*> rematch;
  std::function<void(engine::Node*)> find = [&](engine::Node* n) {
    for (const auto& ch : n->children()) {
      if (auto* b = dynamic_cast<engine::Button*>(ch.get()); b && b->text() == "한 번 더 대결!") rematch.push_back(b);
      find(ch.get());
    }
  };
  find(on_host);
  ASSERT_EQ(rematch.size(), 1u);
  calls.clear();  // the overlay's own sounds so far (objective, countdown ticks)
  rematch[0]->pressed.emit();
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "arena arena:fair:1"}));

  // A player who comes in now sees the same result and waits for the host.
  ASSERT_TRUE(hub->join(2));
  hub->step(1);
  ui::ArenaEndScreen* on_late = end_screen(2);
  ASSERT_NE(on_late, nullptr);
  EXPECT_EQ(on_late->title_lbl->text(), "라별 우승!");
  std::vector<std::string> expected = client_view;
  expected[2] = "둘";
  EXPECT_EQ(texts(on_late->body), expected) << "the same rows (the late player was no contestant)";
  EXPECT_TRUE(hub->world(2).frozen);
}

}  // namespace
