// One peer flooding the host through the real session: refusal lines stay within the rate-limited
// logs' burst and their count follows when the flood stops; shot and beam directions too long for
// a float are dropped; the host passes on only the hero messages it took; artifact requests come
// no more often than their cooldowns allow (each artifact that asks the host by its own), while
// the fastest real hero is never refused.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/data/items.h"
#include "engine/net/call.h"
#include "engine/net/link.h"
#include "entities/hero/hero_stats.h"
#include "entities/prop/prop.h"
#include "session/artifact_rate.h"
#include "session/wire_records.h"
#include "support/host_combat_fixture.h"

using engine::net::DropLog;
using engine::net::List;
using engine::net::StrMap;
using engine::net::Value;
using test_support::CallRecord;
using test_support::HostCombat;
using test_support::LogLines;
using namespace std::chrono_literals;

namespace {

constexpr int FLOOD = 300;

class PeerFloods : public HostCombat {
 protected:
  void SetUp() override {
    HostCombat::SetUp();
    entities::Hero* h = hero_at(2, glm::vec3(0));
    h->look.melee = "sword";
    h->look.ranged = "bow";
    h->look.armor = "";
    client().local_hero->set_position(O);
  }
  // The same prop under one id on both devices, at O + off.
  void add_both(int id, const std::string& type, glm::vec3 off) {
    for (int i = 0; i < 2; ++i) hub->world(i)._add_prop(id, type, O + off, entities::PropData{"wood", {}, -1});
  }
  Value art(std::function<void(entities::ArtifactData&)> edit) {
    entities::ArtifactData d;
    d.pos = O;
    edit(d);
    return session::wire::to_value(d);
  }
  // Calls of `name` whose first argument is `kind`, among those recorded.
  static int of_kind(const CallRecord& r, const std::string& kind) {
    int n = 0;
    for (const List& c : r.calls)
      if (c[0].is(engine::net::Type::Str) && c[0].str() == kind) ++n;
    return n;
  }
};

TEST_F(PeerFloods, EachRefusalFloodShowsOneBurstThenItsCount) {
  struct Flood {
    const char* what;
    std::function<void()> before;
    const char* call;
    List args;
    const char* says;
  };
  add_both(901, "chest", {20, 0, 0});
  const Flood floods[] = {
      {"interactions out of reach", [] {}, "rq_interact", {2, 901}, "out of reach"},
      {"revivals of itself", [&] { client().to_host("rq_downed", {2, true}); }, "rq_revive", {2, 2},
       "cannot revive itself"},
      // Last: the host's copy of the sender's hero goes.
      {"downed reports with no hero", [&] { host().remove_hero(2); }, "rq_downed", {2, true}, "it has no hero"},
  };
  for (const Flood& f : floods) {
    SCOPED_TRACE(f.what);
    f.before();
    hub->step(2);
    LogLines log;
    for (int i = 0; i < FLOOD; ++i) client().to_host(f.call, f.args);
    hub->step(2);
    EXPECT_EQ(log.count(f.says), DropLog::BURST);
    EXPECT_EQ(int(log.lines.size()), DropLog::BURST) << "nothing else said";
    // Once the second is over the count comes, with no further drop.
    host().host_log().tick(DropLog::Clock::now() + 2s);
    ASSERT_EQ(int(log.lines.size()), DropLog::BURST + 1);
    EXPECT_EQ(log.lines.back(), "[host] " + std::to_string(FLOOD - DropLog::BURST) + " more requests not shown");
  }
}

TEST_F(PeerFloods, TheNextFrameWritesTheCountOnceTheFloodHasStopped) {
  add_both(901, "chest", {20, 0, 0});
  LogLines log;
  for (int i = 0; i < FLOOD; ++i) client().to_host("rq_interact", {2, 901});
  hub->step(2);
  EXPECT_EQ(log.count("not shown"), 0);
  std::this_thread::sleep_for(1100ms);
  hub->step(1);
  EXPECT_EQ(log.count("[host] " + std::to_string(FLOOD - DropLog::BURST) + " more requests not shown"), 1);
}

TEST_F(PeerFloods, LoadingReportsFromAPeerThatOnlyConnectedShowOneBurstThenTheirCount) {
  engine::net::Link intruder;
  intruder.register_call({"rpc_loaded", {engine::net::Arg::Int}}, nullptr);
  ASSERT_TRUE(intruder.connect_local(hub->wire));
  ASSERT_TRUE(hub->run_until([&] {
    intruder.poll();
    return intruder.connected();
  }));
  LogLines log;
  for (int i = 0; i < FLOOD; ++i) intruder.send(engine::net::Link::HOST_ID, "rpc_loaded", {0});
  intruder.poll();
  hub->step(2);
  EXPECT_EQ(log.count("loading report from unregistered peer"), DropLog::BURST);
  std::this_thread::sleep_for(1100ms);
  hub->step(1);  // the host's link writes the count as it polls
  EXPECT_EQ(log.count("[net] " + std::to_string(FLOOD - DropLog::BURST) + " more dropped packets not shown"), 1);
  intruder.close();
}

TEST_F(PeerFloods, DirectionsTooLongForAFloatAreDroppedLikeMissingOnes) {
  CallRecord spawned, fx;
  spawned.attach(client(), "ev_proj_spawn");
  fx.attach(client(), "ev_fx");
  struct Case {
    const char* what;
    glm::vec3 dir;
    bool kept;
  };
  const Case cases[] = {
      {"too long for a float", {3e38f, 0, 3e38f}, false},
      {"its square past a float", {2e19f, 0, 0}, false},
      {"none", {0, 0, 0}, false},
      {"five long", {0, 0, 5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spawned.calls.clear();
    fx.calls.clear();
    entities::ShotRecord s;
    s.pos = O + glm::vec3(0, 1.2f, 0);
    s.dir = c.dir;
    s.speed = 26;
    s.dmg = 10;
    s.kind = "arrow";
    client().to_host("rq_shoot", {2, List{session::wire::to_value(s)}});
    client().to_host("rq_artifact", {2, "beam", art([&](auto& d) { d.dir = c.dir; })});
    hub->step(60);  // past the beam's cooldown at its shortest
    ASSERT_EQ(spawned.calls.size(), c.kept ? 1u : 0u);
    ASSERT_EQ(of_kind(fx, "beam"), c.kept ? 1 : 0);
    if (!c.kept) continue;
    const engine::net::Vec3 v = spawned.calls[0][3].as_vec3();
    EXPECT_NEAR(std::hypot(v.x, v.y, v.z), 26.0, 1e-3) << "the arrow flies";
    for (const List& b : fx.calls)
      if (b[0].str() == "beam") {
        const engine::net::Vec3 p = b[1].as_vec3(), to = b[2]["to"].as_vec3();
        EXPECT_GT(std::hypot(to.x - p.x, to.z - p.z), 15.0) << "the beam reaches out";
      }
  }
}

TEST_F(PeerFloods, TheHostPassesOnOnlyTheHeroMessagesItTook) {
  start(3);
  CallRecord states, fx;
  states.attach(hub->world(2), "rpc_hero_state");
  fx.attach(hub->world(2), "rpc_hero_fx");
  auto state = [&](double mh) { return List{2, session::wire::vec(O), 0.0, 0, 50.0, mh}; };
  LogLines log;
  client().to_host("rpc_hero_state", state(0.0));
  client().to_host("rpc_hero_state", state(-5.0));
  client().to_host("rpc_hero_fx", {2, "dance", StrMap{}});
  client().to_host("rpc_hero_state", state(150.0));
  client().to_host("rpc_hero_fx", {2, "roll", StrMap{}});
  hub->step(2);
  int refused = 0, taken = 0;
  for (const List& c : states.calls)
    if (c[0].as_int() == 2) {
      refused += c[5].as_float() <= 0;
      taken += c[5].as_float() == 150.0;
    }
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(taken, 1);
  ASSERT_EQ(fx.calls.size(), 1u);
  EXPECT_EQ(fx.calls[0][1].str(), "roll");
  // Only the host says it dropped them: the third device never saw them.
  EXPECT_EQ(log.count("dropped"), 2);
}

TEST_F(PeerFloods, ArtifactRequestsComeNoMoreOftenThanTheirCooldownsAllow) {
  CallRecord spawned, fx;
  spawned.attach(client(), "ev_spawn_mobs");
  fx.attach(client(), "ev_fx");
  // Twenty requests a second of each for ten seconds.
  const double dt = hub->opt.dt, seconds = 10.0;
  const int frames = int(seconds / dt);
  for (int f = 0; f < frames; ++f) {
    if (f % 3 == 0) {
      client().to_host("rq_artifact", {2, "summon", art([](auto& d) { d.kind = "iron_golem"; })});
      client().to_host("rq_artifact", {2, "harvest", art([](auto& d) { d.r = 4.5; })});
      client().to_host("rq_artifact", {2, "wind", art([](auto& d) { d.r = 6; })});
    }
    hub->step();
  }
  int golems = 0;
  for (const List& c : spawned.calls)
    for (const Value& e : c[0].list()) golems += e.list()[1].str() == "iron_golem";
  const session::bounds::Gear gear = host().sender_gear(2);
  struct Kind {
    const char* what;
    const char* artifact;
    int seen;
  };
  for (const Kind& k : {Kind{"golems", "golem_kit", golems}, Kind{"harvests", "harvester", of_kind(fx, "soul_burst")},
                        Kind{"winds", "wind_horn", of_kind(fx, "whirl")}}) {
    SCOPED_TRACE(k.what);
    const double every = session::ArtifactRate::min_interval(k.artifact, gear);
    EXPECT_NEAR(every, core::data::item(k.artifact).cd * 0.1 * (1 - 0.38), 1e-9);
    // A request may come early by the link's jitter, but early ones pile up no credit.
    EXPECT_GE(k.seen, int(seconds / every));
    EXPECT_LE(k.seen, int((seconds + session::ArtifactRate::JITTER) / every) + 1);
  }
}

TEST_F(PeerFloods, EveryArtifactThatAsksTheHostIsRatedByItsOwnCooldown) {
  mob_at("zombie", {0, 0, 4});  // for the lightning rod
  hub->step(5);
  CallRecord asked;
  asked.attach(host(), "rq_artifact");
  entities::Hero& me = *client().local_hero;
  int asking = 0;
  for (const std::string& id : core::data::items_for_slot("artifact")) {
    SCOPED_TRACE(id);
    asked.calls.clear();
    me.st.arts[0] = core::pjson::Json{{"id", id}, {"power", 1}};
    me.art_cd = {0, 0, 0};
    me._use_artifact(0);
    hub->step(2);
    if (asked.calls.empty()) continue;  // it acts on the hero's own device
    ++asking;
    ASSERT_EQ(asked.calls.size(), 1u);
    const List& a = asked.calls[0];
    EXPECT_EQ(session::ArtifactRate::source(a[1].str(), session::wire::artifact_of(a[2])), id);
  }
  EXPECT_EQ(asking, 12);  // the totems, the three summons and seven more
}

TEST_F(PeerFloods, TheFastestHeroUsingItsArtifactIsNeverRefused) {
  // The most the gear and the parent take off the golem kit's cooldown.
  entities::StatsInput in;
  in.melee = core::pjson::Json{{"id", "scythe"}, {"power", 1}};
  in.armor = core::pjson::Json{{"id", "evocation_robe"}, {"power", 1}};
  in.ae = {{"cooldown", 3}};
  in.arts[0] = core::pjson::Json{{"id", "golem_kit"}, {"power", 1}};
  in.cd_mult = 0.1;
  entities::Hero& me = *client().local_hero;
  me.st = entities::compute_stats(in);
  me.art_cd_max = entities::art_cd_maxima(me.st);
  me.art_cd = {0, 0, 0};
  host().heroes.get(2)->look.melee = "scythe";
  host().heroes.get(2)->look.armor = "evocation_robe";
  EXPECT_NEAR(me.art_cd_max[0], 32 * 0.5 * 0.62 * 0.1, 1e-9);
  CallRecord spawned;
  spawned.attach(client(), "ev_spawn_mobs");
  const int notes0 = host().host_log().lines();
  int uses = 0;
  for (int f = 0; f < 600; ++f) {
    const double cd = me.art_cd[0];
    me._use_artifact(0);
    uses += me.art_cd[0] > cd;
    hub->step();
  }
  hub->step(2);
  EXPECT_GE(uses, 9);
  EXPECT_EQ(int(spawned.calls.size()), uses);
  EXPECT_EQ(host().host_log().lines(), notes0) << "no request refused or clamped";
}

}  // namespace
