// A host and one or two clients on the in-process hub, with creatures placed at exact offsets
// from a point on open ground, and recorders for the calls the host sends out.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/items.h"
#include "engine/log.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "support/log_lines.h"
#include "support/netns.h"
#include "support/session_hub.h"

namespace test_support {

// The calls of one name a World's gate admitted, with their arguments (the World's own handler,
// if any, is replaced).
struct CallRecord {
  std::vector<engine::net::List> calls;
  void attach(session::World& w, const std::string& name) {
    w.gate().on(name, [this](int, const engine::net::List& a) { calls.push_back(a); });
  }
};

class HostCombat : public ::testing::Test {
 protected:
  void start(int players = 2, bool hold_third = false) {
    REQUIRE_PRIVATE_NETNS();
    SessionHub::Options o;
    o.players = players;
    hub = std::make_unique<SessionHub>(o);
    if (hold_third && players == 3) hub->devices[2].hold_loaded = true;
    ASSERT_TRUE(hub->start());
    hub->step(3);
    O = host().lv.nearest_walkable(host().lv.spawn + glm::vec3(1, 0, 1));
  }
  void SetUp() override { start(); }

  session::World& host() { return hub->world(0); }
  session::World& client() { return hub->world(1); }

  // A creature standing still at O + off (no rise, no thinking).
  entities::Mob* mob_at(const std::string& kind, glm::vec3 off, entities::MobSpawnOptions opts = {}) {
    opts.rise = false;
    entities::Mob* m = host().spawn_mob(kind, O + off, opts);
    EXPECT_NE(m, nullptr);
    if (!m) return nullptr;
    m->set_position(O + off);
    m->think_t = 1e9;
    return m;
  }
  // The host's copy of a peer's hero, placed at O + off.
  entities::Hero* hero_at(int peer, glm::vec3 off) {
    entities::Hero* h = host().heroes.get(peer);
    EXPECT_NE(h, nullptr);
    if (h) h->set_position(O + off);
    return h;
  }
  // The client's hero at O + off on its own device and as the host last saw it, once its state
  // has gone over.
  entities::Hero& client_hero_at(glm::vec3 off) {
    entities::Hero& mine = *client().local_hero;
    mine.set_position(O + off);
    hero_at(2, off);
    hub->step(20);
    return mine;
  }
  entities::MeleePacket swing(double dmg = 5.0) {
    entities::MeleePacket pk;
    pk.peer = 1;
    pk.pos = O;
    pk.yaw = 0;  // facing +z
    pk.reach = 2.9;
    pk.arc = 120;
    pk.dmg = dmg;
    return pk;
  }

  std::unique_ptr<SessionHub> hub;
  glm::vec3 O{0.0f};
};

}  // namespace test_support
