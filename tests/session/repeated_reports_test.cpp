// A client that repeats its loading report or registration, over the hub of real Worlds: the
// host's whole state (creatures, props, objective, lives...) and the player list cost what one
// report costs, not that much again for every repeat. Two clients, so the list would go to both.
#include <gtest/gtest.h>

#include <string>

#include "core/net/player_info.h"
#include "engine/net/call.h"
#include "support/netns.h"
#include "support/session_hub.h"

using test_support::SessionHub;

namespace {

// Bytes and calls the host put on the link to one client, and what that client sent it.
struct Traffic {
  uint64_t to_client = 0, from_client = 0;
  int full_states = 0, player_lists = 0;
};

}  // namespace

TEST(RepeatedReports, RepeatsThatChangeNothingCostTheHostNoMoreThanTheyCarry) {
  REQUIRE_PRIVATE_NETNS();
  SessionHub::Options o;
  o.players = 3;
  o.level = {"mission", "brinemere", 7, 1};
  SessionHub hub(o);
  ASSERT_TRUE(hub.start());
  // A full state with creatures in it: a small crowd near the heroes.
  session::World& host = hub.world(0);
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(host.spawn_mob("zombie", host.lv.spawn + glm::vec3(6.0f + float(i % 4), 0, float(i / 4)), {}));
  hub.step(30);
  Traffic t;
  hub.wire.set_tap([&t](const engine::net::LocalNet::Sent& s) {
    if (s.from == 1 && s.to == 0) t.from_client += s.data->size();
    if (s.from != 0) return;
    auto call = engine::net::decode_call(s.data->data(), s.data->size());
    if (call && call->name == "rpc_players") ++t.player_lists;
    if (s.to != 1) return;
    t.to_client += s.data->size();
    if (call && call->name == "rpc_lives_sync") ++t.full_states;  // once in every full state
  });
  constexpr int FRAMES = 20;
  hub.step(FRAMES);
  const Traffic quiet = t;
  t = Traffic{};
  core::net::Net& client = hub.net(1);
  const int number = hub.net(0).cur_level->number;
  for (int i = 0; i < 50; ++i) {
    client.link().send(1, "rpc_loaded", {number});
    client.link().send(1, "rpc_register", {core::net::to_value(client.my_info(0))});
  }
  hub.step(FRAMES);
  EXPECT_EQ(t.full_states, 0);  // answered when it joined, a moment ago
  EXPECT_EQ(t.player_lists, 0);
  EXPECT_LT(double(t.to_client) - double(quiet.to_client), double(t.from_client))
      << "the host sent " << t.to_client << " bytes (" << quiet.to_client << " in quiet frames) for "
      << t.from_client << " received";
}
