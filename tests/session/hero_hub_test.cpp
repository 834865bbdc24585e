// Heroes across two devices on the hub: the client's own hero, steered by scripted input, is
// followed on the host; its state goes out twenty times a second and at most once a frame; a
// roll and going down show on the other device.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/net/call.h"
#include "entities/hero/hero.h"
#include "support/fake_session.h"
#include "support/netns.h"
#include "support/session_hub.h"

using test_support::SessionHub;

namespace {

class HeroHub : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_PRIVATE_NETNS();
    SessionHub::Options o;
    o.players = 2;
    hub = std::make_unique<SessionHub>(o);
    ASSERT_TRUE(hub->start());
    hub->step(5);
    hub->world(1).controls = &input;
    hub->wire.set_tap([this](const engine::net::LocalNet::Sent& s) {
      auto call = engine::net::decode_call(s.data->data(), s.data->size());
      if (call && call->name == "rpc_hero_state" && s.from == 1) ++states_now;
      if (call && call->name == "rpc_hero_fx" && s.from == 1) fx.push_back(std::string(call->args[1].as_str()));
    });
  }
  // Steps one frame; returns how many state messages the client put on the link in it.
  int frame() {
    states_now = 0;
    hub->step(1);
    return states_now;
  }

  std::unique_ptr<SessionHub> hub;
  test_support::ScriptedInput input;
  int states_now = 0;
  std::vector<std::string> fx;
};

}  // namespace

TEST_F(HeroHub, TheHostFollowsTheClientsHero) {
  entities::Hero* own = hub->world(1).local_hero;
  entities::Hero* view = hub->world(0).heroes.get(2);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(own->is_local);
  EXPECT_FALSE(view->is_local);
  const glm::vec3 start = own->position();
  input.mv = {1, 0};
  int total = 0;
  for (int f = 0; f < 60; ++f) {
    const int n = frame();
    EXPECT_LE(n, 1);
    total += n;
  }
  EXPECT_GE(total, 19);
  EXPECT_LE(total, 21);
  input.mv = {0, 0};
  for (int f = 0; f < 30; ++f) frame();
  EXPECT_GT(glm::length(own->position() - start), 1.0f);  // it walked
  EXPECT_LT(glm::length(view->position() - own->position()), 0.05f);
  EXPECT_NEAR(view->max_hp, own->max_hp, 1e-9);
}

TEST_F(HeroHub, RollAndGoingDownShowOnTheHost) {
  entities::Hero* own = hub->world(1).local_hero;
  entities::Hero* view = hub->world(0).heroes.get(2);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(view, nullptr);
  input.presses = {"roll"};
  frame();
  EXPECT_GE(own->roll_t, 0);
  frame();
  EXPECT_GE(view->roll_t, 0);
  ASSERT_FALSE(fx.empty());
  EXPECT_EQ(fx[0], "roll");
  for (int f = 0; f < 40; ++f) frame();
  own->invuln = 0;
  own->take_hit(1e6, own->position());
  ASSERT_TRUE(own->downed);
  for (int f = 0; f < 6; ++f) frame();
  EXPECT_TRUE(view->downed);
  EXPECT_DOUBLE_EQ(view->hp, 0);
  EXPECT_FALSE(view->ring->visible());
}
