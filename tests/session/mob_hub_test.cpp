// Creatures across a host and a client on the hub, with the unreliable channel dropping and
// reordering snapshots: the spawn reaches the client, the rise looks the same there, and the
// client shows the host's place, state, statuses and health.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "entities/mob/mob.h"
#include "support/netns.h"
#include "support/session_hub.h"

using entities::Mob;
using test_support::SessionHub;

namespace {

class MobHub : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_PRIVATE_NETNS();
    SessionHub::Options o;
    o.players = 2;
    o.link.seed = 11;
    o.link.drop = 0.2;
    o.link.reorder = 0.2;
    hub = std::make_unique<SessionHub>(o);
    ASSERT_TRUE(hub->start());
    hub->step(5);
  }
  std::unique_ptr<SessionHub> hub;
};

TEST_F(MobHub, ClientFollowsTheHostsCreature) {
  session::World& host = hub->world(0);
  session::World& client = hub->world(1);
  EXPECT_EQ(client.spawn_mob("zombie", client.lv.spawn, {}), nullptr);  // only the host spawns
  EXPECT_TRUE(client.mobs.empty());

  const glm::vec3 start = host.lv.nearest_walkable(host.lv.spawn + glm::vec3(2, 0, 2));
  Mob* h = host.spawn_mob("zombie", start, {});
  ASSERT_NE(h, nullptr);
  const int id = h->id;
  hub->step(1);
  Mob* c = client.mobs.get(id);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->state, Mob::S_SPAWN);

  // The rise: from 1.6 below, only upward, to full height, as on the host.
  double last = -10;
  const double first = c->pivot->position().y;
  EXPECT_LT(first, 0.9 - 1.4);
  for (int i = 0; i < 40; ++i) {
    hub->step(1);
    const double y = c->pivot->position().y;
    EXPECT_GE(y, last - 1e-6) << "frame " << i;
    last = y;
  }
  EXPECT_NEAR(c->pivot->position().y, 0.9, 1e-4);
  EXPECT_EQ(h->state, Mob::S_IDLE);

  // Steered by the test with statuses and wounds; the client shows the same.
  h->hp = h->max_hp * 0.6;
  h->set_status("slow", 0.3, 100);
  h->set_status("buff", 1.0, 100);
  h->think_t = 1000;  // nothing but the test moves it
  const glm::vec3 goal = host.lv.nearest_walkable(start + glm::vec3(5, 0, 3));
  for (int i = 0; i < 120; ++i) {
    h->_set_state(Mob::S_MOVE, false);
    h->move_towards(goal, h->spd, hub->opt.dt);
    hub->step(1);
    if (i > 30) {
      EXPECT_LT(glm::length(c->position() - h->position()), 1.0f) << "frame " << i;
    }
  }
  h->_set_state(Mob::S_IDLE);
  h->cur_speed = 0;
  hub->step(30);
  EXPECT_LT(glm::length(c->position() - h->position()), 0.1f);
  EXPECT_GT(glm::length(h->position() - start), 1.0f);  // it did go somewhere
  EXPECT_EQ(c->state, h->state);
  EXPECT_EQ(c->_vis_flags, h->status_flags());
  EXPECT_EQ(c->_vis_flags, Mob::F_SLOW | Mob::F_BUFF);
  EXPECT_NEAR(c->hp / c->max_hp, 0.6, 1.0 / 255);
  EXPECT_EQ(c->team, Mob::TEAM_ENEMY);
  // a charm shows as the ally team and the charmed flag
  h->charm_t = 5;
  h->team = Mob::TEAM_ALLY;
  hub->step(30);
  EXPECT_EQ(c->team, Mob::TEAM_ALLY);
  EXPECT_TRUE(c->_vis_flags & Mob::F_CHARMED);
}

}  // namespace
