// What the host does with requests and events that a client forges or stretches: each is dropped
// or clamped to what the sender's own gear can produce, with exactly one console line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "session/wire_records.h"
#include "support/host_combat_fixture.h"

using engine::net::List;
using engine::net::StrMap;
using engine::net::Value;
using entities::Mob;
using test_support::CallRecord;
using test_support::HostCombat;
using test_support::LogLines;

namespace {

class Forged : public HostCombat {
 protected:
  void SetUp() override {
    HostCombat::SetUp();
    // Effects of later rules have no handler yet: record them so they write no lines.
    quiet.resize(3);
    quiet_client.resize(3);
    int i = 0;
    for (const char* n : {"ev_proj_spawn", "ev_fx", "ev_hazard"}) {
      quiet[std::size_t(i)].attach(host(), n);
      quiet_client[std::size_t(i)].attach(client(), n);
      ++i;
    }
    O = host().heroes.get(2)->position();
    entities::Hero* h = hero_at(2, glm::vec3(0));
    h->look.melee = "sword";
    h->look.ranged = "bow";
    h->look.armor = "";
  }
  Value packet(std::function<void(StrMap&)> edit, int peer = 2) {
    entities::MeleePacket pk = swing(5);
    pk.peer = peer;
    Value v = session::wire::to_value(pk);
    edit(v.str_map_mut());
    return v;
  }
  Value shot(std::function<void(StrMap&)> edit = {}) {
    entities::ShotRecord s;
    s.pos = O + glm::vec3(0, 1.2f, 0);
    s.dir = glm::vec3(0, 0, 1);
    s.speed = 26;
    s.dmg = 10;
    s.kind = "arrow";
    Value v = session::wire::to_value(s);
    if (edit) edit(v.str_map_mut());
    return v;
  }
  Value art(std::function<void(entities::ArtifactData&)> edit) {
    entities::ArtifactData d;
    d.pos = O;
    edit(d);
    return session::wire::to_value(d);
  }
  std::vector<CallRecord> quiet, quiet_client;
};

TEST_F(Forged, EachForgedOrStretchedRequestIsDroppedOrClampedWithOneLine) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    const char* call;
    std::function<List()> args;
    const char* tag;  // the one line expected: "[net]" or "[host]"
  };
  const Case cases[] = {
      {"melee for peer 3", "rq_melee", [&] { return List{packet([](StrMap&) {}, 3)}; }, "[net]"},
      {"shots for peer 3", "rq_shoot", [&] { return List{3, List{shot()}}; }, "[net]"},
      {"team heal for peer 3", "rq_team_heal", [&] { return List{3, session::wire::vec(O), 0.35}; }, "[net]"},
      {"artifact for peer 3", "rq_artifact", [&] { return List{3, "wind", art([](auto&) {})}; }, "[net]"},
      {"creature hurt from a client", "ev_mob_hurt",
       [&] { return List{10001, 1.0, session::wire::vec(O), 0.0, false, 5.0, 2}; }, "[net]"},
      {"creature death from a client", "ev_mob_die", [&] { return List{10001, 2, 10.0, false}; }, "[net]"},
      {"hero hit from a client", "ev_hero_hit", [&] { return List{1, 50.0, session::wire::vec(O), StrMap{}}; }, "[net]"},
      {"melee with NaN damage", "rq_melee", [&] { return List{packet([&](StrMap& m) { m["dmg"] = nan; })}; }, "[net]"},
      {"melee reach 50", "rq_melee", [&] { return List{packet([](StrMap& m) { m["reach"] = 50.0; })}; }, "[host]"},
      {"melee damage 1e9", "rq_melee", [&] { return List{packet([](StrMap& m) { m["dmg"] = 1e9; })}; }, "[host]"},
      {"melee negative damage", "rq_melee", [&] { return List{packet([](StrMap& m) { m["dmg"] = -5.0; })}; }, "[host]"},
      {"melee arc 360 from a sword", "rq_melee", [&] { return List{packet([](StrMap& m) { m["arc"] = 360.0; })}; }, "[host]"},
      {"melee kb 9", "rq_melee", [&] { return List{packet([](StrMap& m) { m["kb"] = 9.0; })}; }, "[host]"},
      {"melee slam anim from a sword", "rq_melee", [&] { return List{packet([](StrMap& m) { m["anim"] = "slam"; })}; },
       "[host]"},
      {"melee far from the sender", "rq_melee",
       [&] { return List{packet([&](StrMap& m) { m["pos"] = session::wire::vec(O + glm::vec3(30, 0, 0)); })}; }, "[host]"},
      {"melee with a mistyped reach", "rq_melee", [&] { return List{packet([](StrMap& m) { m["reach"] = "far"; })}; },
       "[host]"},
      {"melee with a ranged enchantment", "rq_melee",
       [&] { return List{packet([](StrMap& m) { m["fx"] = StrMap{{"piercing", 3.0}}; })}; }, "[host]"},
      {"melee crit above its top tier", "rq_melee",
       [&] { return List{packet([](StrMap& m) { m["fx"] = StrMap{{"crit", 1.0}}; })}; }, "[host]"},
      {"seven shots", "rq_shoot", [&] { return List{2, List(7, shot())}; }, "[host]"},
      {"a bolt from a bow", "rq_shoot", [&] { return List{2, List{shot([](StrMap& m) { m["kind"] = "bolt"; })}}; },
       "[host]"},
      {"a shot too fast", "rq_shoot", [&] { return List{2, List{shot([](StrMap& m) { m["speed"] = 500.0; })}}; },
       "[host]"},
      {"a shot without a direction", "rq_shoot",
       [&] { return List{2, List{shot([](StrMap& m) { m["dir"] = session::wire::vec(glm::vec3(0)); })}}; }, "[host]"},
      {"a homing shot from a plain bow", "rq_shoot",
       [&] { return List{2, List{shot([](StrMap& m) { m["homing"] = true; })}}; }, "[host]"},
      {"a fast snowball", "rq_shoot",
       [&] { return List{2, List{shot([](StrMap& m) { m["kind"] = "snowball"; m["speed"] = 40.0; })}}; }, "[host]"},
      {"team heal without the perk", "rq_team_heal", [&] { return List{2, session::wire::vec(O), 0.35}; }, "[host]"},
      {"summon a zombie", "rq_artifact", [&] { return List{2, "summon", art([](auto& d) { d.kind = "zombie"; })}; },
       "[host]"},
      {"summon power 999", "rq_artifact",
       [&] { return List{2, "summon", art([](auto& d) { d.kind = "wolf"; d.power = 999; })}; }, "[host]"},
      {"wind radius 60", "rq_artifact", [&] { return List{2, "wind", art([](auto& d) { d.r = 60; })}; }, "[host]"},
      {"lightning 40 away", "rq_artifact",
       [&] { return List{2, "lightning", art([&](auto& d) { d.pos = O + glm::vec3(40, 0, 0); })}; }, "[host]"},
      {"tnt thrown 30 away", "rq_artifact",
       [&] { return List{2, "tnt", art([&](auto& d) { d.target_pos = O + glm::vec3(30, 0, 0); })}; }, "[host]"},
      {"charm of 50", "rq_artifact", [&] { return List{2, "charm", art([](auto& d) { d.n = 50; })}; }, "[host]"},
      {"a beam up into the sky", "rq_artifact",
       [&] { return List{2, "beam", art([](auto& d) { d.dir = glm::vec3(0, 1, 1); })}; }, "[host]"},
      {"thorns at a creature that never struck", "rq_artifact",
       [&] { return List{2, "thorns", art([](auto& d) { d.target = 99999; d.dmg = 5; })}; }, "[host]"},
      {"thorns in a co-op mission", "rq_artifact",
       [&] { return List{2, "thorns_pvp", art([](auto& d) { d.target = 1; d.dmg = 5; })}; }, "[host]"},
      {"an unknown artifact kind", "rq_artifact", [&] { return List{2, "meteor", art([](auto&) {})}; }, "[host]"},
  };
  // The host's lines are throttled to a burst a second, so its notes are counted where they are
  // made; the gate's lines stay below their burst here.
  for (const Case& c : cases) {
    LogLines log;
    const int notes0 = host().host_log().lines();
    client().to_host(c.call, c.args());
    hub->step(2);
    const int net = log.count("[net]"), notes = host().host_log().lines() - notes0;
    EXPECT_EQ(net + notes, 1) << c.what;
    EXPECT_EQ(std::string(c.tag) == "[net]" ? net : notes, 1) << c.what;
  }
  EXPECT_GT(host().host_log().lines(), session::HostLog::BURST);  // the burst was passed and held
}

TEST_F(Forged, AStretchedSwingActsWithinTheWeaponsReach) {
  Mob* near = mob_at("slime_king", glm::vec3(0, 0, 2));
  Mob* far = mob_at("slime_king", glm::vec3(0, 0, 8));
  const double n0 = near->hp, f0 = far->hp;
  CallRecord hurt;
  hurt.attach(host(), "ev_mob_hurt");
  client().to_host("rq_melee", List{packet([](StrMap& m) {
                     m["reach"] = 50.0;
                     m["dmg"] = 1e9;
                   })});
  hub->step(2);
  EXPECT_LT(near->hp, n0);
  EXPECT_DOUBLE_EQ(far->hp, f0);
  // The most a sword can deal: power ceiling, top sharpness, the parent's ×10, finisher, strength.
  ASSERT_EQ(hurt.calls.size(), 1u);
  EXPECT_NEAR(hurt.calls[0][5].as_float(), 10 * (1 + 0.11 * 59) * 1.33 * 10 * 1.4 * 1.5, 1e-6);
}

TEST_F(Forged, ThornsAreBoundByTheHitTheCreatureDealt) {
  Mob* m = mob_at("slime_king", glm::vec3(0, 0, 2));
  host().mob_hit_target(*m, *host().heroes.get(2), 10, {});
  const double h0 = m->hp;
  LogLines log;
  client().to_host("rq_artifact", List{2, "thorns", art([&](auto& d) {
                                         d.target = m->id;
                                         d.dmg = 500;
                                       })});
  hub->step(2);
  EXPECT_NEAR(h0 - m->hp, 27.0, 1e-6);
  EXPECT_EQ(log.count("[host]"), 1);

}

TEST_F(Forged, AFairRequestWritesNoLine) {
  LogLines log;
  client().to_host("rq_melee", List{packet([](StrMap&) {})});
  client().to_host("rq_shoot", List{2, List{shot()}});
  client().to_host("rq_artifact", List{2, "wind", art([](auto& d) {
                                         d.r = 6;
                                         d.dmg = 4;
                                       })});
  hub->step(2);
  EXPECT_EQ(log.count("[host]"), 0);
  EXPECT_EQ(log.count("[net]"), 0);
}

}  // namespace
