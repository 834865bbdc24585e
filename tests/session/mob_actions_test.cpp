// Announced creature actions and teleports on a host and a client: each action's sounds and their
// dB, its particles (compared call for call with a second pool), the camera shake, the stored cast
// and, on the client alone, the fuse state with its timer restarted; an unknown creature or action
// shows nothing; a teleport's magic at both places and its jump.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "support/fx_additions.h"
#include "session/wire_records.h"
#include "support/netns.h"
#include "support/session_hub.h"
#include "support/sound_levels.h"
#include "world/view/world_env.h"

namespace {

using engine::Color;
using entities::Mob;
using test_support::SoundLevels;

struct Row {
  const char* action;
  std::vector<SoundLevels::Play> sounds;
  std::optional<Color> magic;  // 12 magic particles in this colour
  bool heal = false;
  float shake = 0;
  const char* wcast = "";
};

const Color CAST{0.8f, 0.5f, 1.0f}, WARD{0.3f, 0.9f, 1.0f};

const std::vector<Row>& rows() {
  static const std::vector<Row> r{
      {"windup", {{"grunt", -6}}, std::nullopt, false, 0, ""},
      {"aim", {{"bow_draw", -6}}, std::nullopt, false, 0, ""},
      {"fuse", {{"fuse", 0}}, std::nullopt, false, 0, ""},
      {"cast", {{"magic", 0}}, CAST, false, 0, ""},
      {"summon", {{"magic", 0}}, CAST, false, 0, ""},
      {"drink", {}, std::nullopt, true, 0, ""},
      {"roar", {{"roar", 0}}, std::nullopt, false, 0.6f, ""},
      {"boom", {{"roar", -4}}, WARD, false, 0, "boom"},
      {"slam", {{"magic", -4}}, WARD, false, 0, "slam"},
      {"dance", {}, std::nullopt, false, 0, ""},  // not an action: nothing
  };
  return r;
}

class MobActions : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_PRIVATE_NETNS();
    test_support::SessionHub::Options o;
    o.players = 2;
    o.sfx = [this](int device) { return sounds[device].sfx.get(); };
    hub = std::make_unique<test_support::SessionHub>(o);
    ASSERT_TRUE(hub->start());
    hub->step(3);
    session::World& h = hub->world(0);
    const glm::vec3 at = h.lv.nearest_walkable(h.lv.spawn + glm::vec3(2, 0, 2));
    entities::MobSpawnOptions so;
    so.rise = false;
    Mob* m = h.spawn_mob("zombie", at, so);
    ASSERT_NE(m, nullptr);
    m->think_t = 1e9;  // stands still: only the test makes it act
    id = m->id;
    hub->step(30);
    for (int d = 0; d < 2; ++d) {
      ASSERT_NE(mob(d), nullptr) << "device " << d;
      ASSERT_NE(hub->world(d).fx, nullptr);
      ASSERT_NE(hub->world(d).env, nullptr);
      // The hero right beside it: no distance takes anything off the sounds.
      hub->world(d).local_hero->set_position(mob(d)->position() + glm::vec3(1, 0, 0));
    }
  }
  Mob* mob(int device) { return hub->world(device).mobs.get(id); }
  // The action names' own sounds that a device played, in order.
  std::vector<std::string> heard(int device) const {
    static const std::set<std::string> ours{"grunt", "bow_draw", "fuse", "magic", "roar"};
    std::vector<std::string> n;
    for (const auto& p : sounds[device].plays)
      if (ours.count(p.name)) n.push_back(p.name);
    return n;
  }

  SoundLevels sounds[2];
  std::unique_ptr<test_support::SessionHub> hub;
  int id = 0;
};

TEST_F(MobActions, EachActionShowsItsRowOnEveryDevice) {
  for (const Row& row : rows()) {
    for (int d = 0; d < 2; ++d) {
      SCOPED_TRACE(std::string(row.action) + " on device " + std::to_string(d));
      session::World& w = hub->world(d);
      Mob& m = *mob(d);
      const glm::vec3 at = m.position();
      entities::FX& got = *w.fx;
      entities::FX want(got.quality);
      engine::Rng draws = w.cosmetic;
      want.set_rng(&draws);
      if (row.magic) want.magic(at, *row.magic, 12);
      if (row.heal) want.heal(at);
      const test_support::FxMark mark(got);
      w.env->shake = 0;
      m.wcast.clear();
      sounds[d].plays.clear();
      // The host announces (and shows it at once); a client shows what arrives.
      if (d == 0) w.mob_action(m, row.action);
      else w.ev_mob_action({id, std::string(row.action)});
      test_support::expect_same_additions(got, mark, want);
      ASSERT_EQ(sounds[d].plays.size(), row.sounds.size());
      for (std::size_t i = 0; i < row.sounds.size(); ++i) {
        EXPECT_EQ(sounds[d].plays[i].name, row.sounds[i].name);
        EXPECT_NEAR(sounds[d].plays[i].db, row.sounds[i].db, 1e-4);
      }
      EXPECT_FLOAT_EQ(w.env->shake, row.shake);
      EXPECT_EQ(m.wcast, row.wcast);
    }
  }
}

TEST_F(MobActions, TheHostsAnnouncementReachesTheClientAndAFuseRestartsItsTimerThere) {
  Mob& on_host = *mob(0);
  Mob& on_client = *mob(1);
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.action);
    sounds[0].plays.clear();
    sounds[1].plays.clear();
    hub->world(0).mob_action(on_host, row.action);
    hub->step(1);
    std::vector<std::string> want;
    for (const auto& s : row.sounds) want.push_back(s.name);
    EXPECT_EQ(heard(0), want);
    EXPECT_EQ(heard(1), want);
    hub->step(20);
  }
  // The fuse: the client poses it from the event, its timer started over; the host's creature
  // keeps its own state (its behaviour decides). No snapshot goes out in that frame: this host's
  // creature has lit no fuse, so one would pose the client back at once.
  ASSERT_NE(on_client.state, Mob::S_FUSE);
  ASSERT_GT(on_client.st_t, 0.2);
  const int host_state = on_host.state;
  hub->world(0).snap_t = 1.0;
  hub->world(0).mob_action(on_host, "fuse");
  hub->step(1);
  EXPECT_EQ(on_client.state, Mob::S_FUSE);
  EXPECT_EQ(on_client.net_state, Mob::S_FUSE);
  EXPECT_LE(on_client.st_t, hub->opt.dt + 1e-9);
  EXPECT_EQ(on_host.state, host_state);
}

TEST_F(MobActions, AnUnknownCreatureShowsNothing) {
  session::World& c = hub->world(1);
  const test_support::FxMark mark(*c.fx);
  c.env->shake = 0;
  sounds[1].plays.clear();
  c.ev_mob_action({id + 999, std::string("roar")});
  c.ev_mob_action({id + 999, std::string("cast")});
  EXPECT_EQ(c.fx->particles().count, mark.particles);
  EXPECT_EQ(c.fx->flashes().count, mark.flashes);
  EXPECT_TRUE(sounds[1].plays.empty());
  EXPECT_FLOAT_EQ(c.env->shake, 0.0f);
}

TEST_F(MobActions, ATeleportShowsItsMagicAtBothPlacesAndJumps) {
  const Color TP{0.7f, 0.3f, 1.0f};
  for (int d = 0; d < 2; ++d) {
    SCOPED_TRACE("device " + std::to_string(d));
    session::World& w = hub->world(d);
    Mob& m = *mob(d);
    const glm::vec3 from = m.position(), to = from + glm::vec3(2, 0, 0.5f);
    entities::FX want(w.fx->quality);
    engine::Rng draws = w.cosmetic;
    want.set_rng(&draws);
    // The pool's magic rises from the point it is given: the feet, at both places.
    want.magic(from, TP, 14);
    want.magic(to, TP, 14);
    const test_support::FxMark mark(*w.fx);
    sounds[d].plays.clear();
    if (d == 0) w.mob_teleport(m, to);
    else w.ev_mob_tp({id, session::wire::vec(to)});
    test_support::expect_same_additions(*w.fx, mark, want);
    EXPECT_EQ(m.position(), to);
    EXPECT_EQ(m.net_pos, to);
    ASSERT_EQ(sounds[d].plays.size(), 1u);
    EXPECT_EQ(sounds[d].plays[0].name, "teleport");
  }
}

}  // namespace
