// Creature attack services and the routing of hero damage: weakness and buffs, blasts, hits on a
// hero's own device (a web of 0 included, broken values refused), thorns against melee only, and
// the necromancer's raising.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "session/wire_records.h"
#include "support/host_combat_fixture.h"

using entities::HeroHitInfo;
using entities::Mob;
using test_support::CallRecord;
using test_support::HostCombat;
using test_support::LogLines;

namespace {

TEST_F(HostCombat, WeakAndBuffTable) {
  hero_at(2, glm::vec3(0, 0, 4));
  CallRecord hits, spawns;
  hits.attach(client(), "ev_hero_hit");
  spawns.attach(host(), "ev_proj_spawn");
  struct Case {
    const char* what;
    const char* status;
    double value;
    double melee, shot, thrown;  // factors on the creature's damage
  };
  const Case cases[] = {
      {"plain", nullptr, 0, 1.0, 1.0, 1.0},
      {"weak 0.5 halves melee and shots, not throws", "weak", 0.5, 0.5, 0.5, 1.0},
      {"buff raises melee only", "buff", 1.0, 1.4, 1.0, 1.0},
  };
  // One creature per case strikes, shoots and throws within the same step, so a single status is
  // measured against three kinds of damage. With "weak" at 0.5, the blow and the arrow go from 10
  // to 5 while the rock keeps its full value; with "buff" at 1.0, the blow becomes 14 and the
  // other two stay as they were.
  for (const Case& c : cases) {
    Mob* m = mob_at("skeleton", glm::vec3(0, 0, 2));
    if (c.status) m->set_status(c.status, c.value, 100);
    entities::Hero& h = *host().heroes.get(2);
    // The recorders outlive a case, so they are emptied here; otherwise index 0 below would still
    // be the first case's hit.
    hits.calls.clear();
    spawns.calls.clear();
    host().mob_hit_target(*m, h, 10, HeroHitInfo{});
    host().mob_shoot(*m, h, "arrow", 10);
    host().mob_throw(*m, h.position(), "rock");
    hub->step(2);
    // The single hit is the melee blow. The arrow and the rock have been launched but must not
    // have landed within these two steps, or this count would be higher.
    ASSERT_EQ(hits.calls.size(), 1u) << c.what;
    EXPECT_NEAR(hits.calls[0][1].as_float(), 10 * c.melee, 1e-9) << c.what;
    EXPECT_EQ(hits.calls[0][3]["attacker"].as_int(), m->id) << c.what;
    // The order of the calls above fixes the indices: the arrow is spawn 0 and the rock is spawn
    // 1.
    ASSERT_EQ(spawns.calls.size(), 2u) << c.what;
    EXPECT_NEAR(spawns.calls[0][5]["dmg"].as_float(), 10 * c.shot, 1e-9) << c.what;
    // mob_throw is given no damage, so the rock is compared with the creature's own dmg and not
    // with the 10 passed to the other two attacks.
    EXPECT_NEAR(spawns.calls[1][5]["dmg"].as_float(), m->dmg * c.thrown, 1e-9) << c.what;
    host().kill_mob(*m, 0, {});
  }
}

TEST_F(HostCombat, BlastFalloffAndHeight) {
  CallRecord hits;
  hits.attach(client(), "ev_hero_hit");
  struct Case {
    const char* what;
    glm::vec3 off;
    double factor;  // < 0: no hit
  };
  // The factors follow 1 - 0.4 * distance / radius. With radius 4, a distance of 2 gives 0.8, and
  // the value nears 0.6 at the rim. The rim itself is already outside, so damage drops from about
  // 6 to nothing there. The last case has no flat distance at all and is missed through height
  // alone.
  const Case cases[] = {
      {"centre", glm::vec3(0), 1.0},
      {"half way", glm::vec3(2, 0, 0), 0.8},
      {"just inside the edge", glm::vec3(3.9999f, 0, 0), 0.6},
      {"on the edge: outside", glm::vec3(4, 0, 0), -1},
      {"3.5 above the centre", glm::vec3(0, 3.5f, 0), -1},
  };
  for (const Case& c : cases) {
    hits.calls.clear();
    entities::Hero* h = hero_at(2, c.off);
    host().area_damage_heroes(O, 4.0, 10.0, nullptr, HeroHitInfo{});
    hub->step(1);
    if (c.factor < 0) {
      EXPECT_TRUE(hits.calls.empty()) << c.what;
    } else {
      ASSERT_EQ(hits.calls.size(), 1u) << c.what;
      EXPECT_NEAR(hits.calls[0][1].as_float(), 10 * c.factor, 1e-4) << c.what;
    }
    h->set_position(O + glm::vec3(50, 0, 50));
  }
}

TEST_F(HostCombat, AWolfInABoomlingBlastTakesOnePointOneAndTheBoomlingNothing) {
  entities::MobSpawnOptions pet;
  // An owner puts the wolf on the heroes' side, which makes it a proper target for the boomling;
  // the other creature is on the boomling's own side.
  pet.owner = 2;
  Mob* wolf = mob_at("wolf", glm::vec3(1, 0, 0), pet);
  Mob* zombie = mob_at("slime_king", glm::vec3(-1, 0, 0));
  Mob* boom = mob_at("boomling", glm::vec3(0, 0, 0));
  // The variable is called zombie but holds a slime_king. Its radius is set by hand so that the
  // king's own size plays no part in whether the blast reaches it.
  zombie->radius = 0.35;
  const double w0 = wolf->hp, z0 = zombie->hp;
  host().mob_explode(*boom, 3.0, 10.0);
  // Both creatures stand 1 from the centre of a blast of 10. The pet takes 10 * 1.1 = 11 and the
  // fellow enemy takes half, 5, so the side a creature is on decides the factor.
  EXPECT_NEAR(w0 - wolf->hp, 11.0, 1e-6);
  EXPECT_NEAR(z0 - zombie->hp, 5.0, 1e-6);
  EXPECT_TRUE(boom->dead);
  // No step has run since the blast, so the boomling must leave the host's table within
  // mob_explode itself.
  EXPECT_FALSE(host().mobs.has(boom->id));
}

TEST_F(HostCombat, ACharmedBoomlingNeitherHitsItselfNorDropsLoot) {
  Mob* boom = mob_at("boomling", glm::vec3(0, 0, 0));
  boom->team = entities::Ent::TEAM_ALLY;
  // The charm has to outlast the steps below, or the boomling would be an ordinary enemy again
  // when it explodes.
  boom->charm_t = 10;
  int drops = 0;
  // Both devices count into the same variable, so a pickup made on either side fails the test.
  client().pickup_made = [&](const std::string&, glm::vec3, const entities::PickupData&) { ++drops; };
  host().pickup_made = [&](const std::string&, glm::vec3, const entities::PickupData&) { ++drops; };
  CallRecord hurt;
  hurt.attach(host(), "ev_mob_hurt");
  hub->step(1);
  host().mob_explode(*boom, 3.0, 10.0);
  hub->step(2);
  // The boomling stands at the centre of its own blast, so if it counted as a target there would
  // be a hurt event for it here.
  EXPECT_TRUE(hurt.calls.empty());
  EXPECT_EQ(drops, 0);
}

TEST_F(HostCombat, HitsGoToTheHerosOwnDeviceOnly) {
  CallRecord on_host, on_client;
  on_host.attach(host(), "ev_hero_hit");
  on_client.attach(client(), "ev_hero_hit");
  host().damage_hero(*host().heroes.get(1), 3, O, HeroHitInfo{});
  hub->step(2);
  EXPECT_EQ(on_host.calls.size(), 1u);  // run directly, never over the network
  EXPECT_TRUE(on_client.calls.empty());
  host().damage_hero(*host().heroes.get(2), 4, O, HeroHitInfo{});
  hub->step(2);
  // The count stays at the 1 left from the first hit, which shows that the second one was not also
  // run on the host.
  EXPECT_EQ(on_host.calls.size(), 1u);
  ASSERT_EQ(on_client.calls.size(), 1u);
}

class LoadingClient : public HostCombat {
 protected:
  void SetUp() override { start(3, true); }
};

TEST_F(LoadingClient, AClientStillLoadingGetsNoHit) {
  CallRecord third;
  // Worlds are numbered from 0 and heroes from 1, so hero 3 belongs to world 2.
  third.attach(hub->world(2), "ev_hero_hit");
  entities::Hero* h = host().heroes.get(3);
  // The host already has this hero while its device is loading. The silence checked below
  // therefore comes from the routing and not from a missing hero.
  ASSERT_NE(h, nullptr);
  host().damage_hero(*h, 5, O, HeroHitInfo{});
  hub->step(3);
  EXPECT_TRUE(third.calls.empty());
}

TEST_F(HostCombat, TheLocalHeroTakesRoutedHitsHealsAndBuffs) {
  entities::Hero* mine = client().local_hero;
  ASSERT_NE(mine, nullptr);
  ASSERT_TRUE(mine->has_stats);
  const double full = mine->hp;
  host().damage_hero(*host().heroes.get(2), 10, O, HeroHitInfo{});
  hub->step(2);
  // The exact loss is left open, since the hero's own device applies the hit; here it matters just
  // that the hit arrived and took health.
  EXPECT_LT(mine->hp, full);
  host().to_peer(2, "ev_hero_buff", {2, std::string("rampage"), 5.0});
  hub->step(2);
  EXPECT_TRUE(mine->_buff("rampage"));
}

// Hits on the client's hero as it stands on its own device, open to every hit.
class HeroHits : public HostCombat {
 protected:
  // This hides the fixture's method of the same name, and the qualified call keeps it from calling
  // itself. Clearing invuln is needed because a hero that is still invulnerable would ignore the
  // hits and the tests would prove nothing.
  entities::Hero& client_hero_at(glm::vec3 off) {
    entities::Hero& mine = HostCombat::client_hero_at(off);
    mine.invuln = 0;
    return mine;
  }
};

TEST_F(HeroHits, ASpidersWebOfNoDamageReachesTheHeroAndSlowsIt) {
  Mob* spider = mob_at("spider", glm::vec3(0));
  entities::Hero& mine = client_hero_at(glm::vec3(0, 0, 6));
  const double full = mine.hp;
  // The web flies, hits the host's copy of the hero and goes as a hit of 0 to the hero's device.
  host().mob_shoot(*spider, *host().heroes.get(2), "web", 0);
  ASSERT_TRUE(hub->run_until([&] { return mine._buff("web"); }, 120));
  // The web lasts 1.6 s and may already have run down a little by the time the condition is
  // noticed, hence the allowance of two steps.
  EXPECT_NEAR(mine.buffs["web"], 1.6, 2 * hub->opt.dt);
  EXPECT_DOUBLE_EQ(mine.hp, full);
}

TEST_F(HeroHits, OnlyNegativeOrBrokenDamageIsRefused) {
  CallRecord hits;
  hits.attach(client(), "ev_hero_hit");
  entities::Hero& target = *host().heroes.get(2);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // A refused value must send nothing at all. The 0 on the next line is the one valid hit, so a
  // count of exactly 1 proves both that three were refused and that 0 was let through.
  for (double d : {-1.0, nan, inf}) host().damage_hero(target, d, O, HeroHitInfo{});
  host().damage_hero(target, 0, O, HeroHitInfo{});
  hub->step(3);
  ASSERT_EQ(hits.calls.size(), 1u);
  EXPECT_EQ(hits.calls[0][1].as_float(), 0.0);
  // A forged or broken hit reaching the hero's device changes nothing and says so.
  entities::Hero& mine = client_hero_at(glm::vec3(0, 0, 3));
  const double full = mine.hp;
  for (double d : {-5.0, nan}) {
    LogLines log;
    // The handler is called directly, which skips the host's own check of the damage. The web of
    // 3.0 rides along to show that a refused hit loses its side effects as well as its damage.
    client().ev_hero_hit({2, d, session::wire::vec(O), engine::net::StrMap{{"web", 3.0}}});
    EXPECT_EQ(log.count("[host]"), 1) << d;
  }
  EXPECT_DOUBLE_EQ(mine.hp, full);
  EXPECT_FALSE(mine._buff("web"));
}

// Thorns answer the creature that struck in melee; a shot names no attacker, so an archer is
// never answered.
TEST_F(HeroHits, ThornsAnswerMeleeHitsButNeverShots) {
  CallRecord replies;
  replies.attach(host(), "rq_artifact");
  entities::Hero& mine = client_hero_at(glm::vec3(0, 0, 5));
  // Thorns are set on the client's hero because that device works out the reply and sends it to
  // the host as a request.
  mine.st.ae["thorns"] = 1;
  Mob* archer = mob_at("skeleton", glm::vec3(0));
  const double full = mine.hp;
  host().mob_shoot(*archer, *host().heroes.get(2), "arrow", 4);
  // The arrow must be seen to strike first; otherwise the lack of a reply could simply mean that
  // it missed. The three steps after it give a reply time to travel.
  ASSERT_TRUE(hub->run_until([&] { return mine.hp < full; }, 120)) << "the arrow strikes";
  hub->step(3);
  EXPECT_TRUE(replies.calls.empty());
  // The same creature now strikes by hand. mob_hit_target adds the attacker's id to the hit, which
  // is what the reply is aimed at.
  host().mob_hit_target(*archer, *host().heroes.get(2), 4, HeroHitInfo{});
  hub->step(3);
  ASSERT_EQ(replies.calls.size(), 1u);
  EXPECT_EQ(replies.calls[0][1].str(), "thorns");
  EXPECT_EQ(replies.calls[0][2]["target"].as_int(), archer->id);
}

// Player blasts reach creatures by flat distance at any height (only heroes have a height test,
// as BlastFalloffAndHeight shows).
TEST_F(HostCombat, PlayerBlastsHitCreaturesByFlatDistanceAtAnyHeight) {
  struct Case {
    const char* what;
    glm::vec3 off;
    bool hit;
  };
  // A creature's own radius adds to the blast's 2.5, so the miss is placed well beyond it at 3.5.
  // The cases above and below the centre are both just 0.5 away on the flat.
  const Case cases[] = {
      {"beside", glm::vec3(1, 0, 0), true},
      {"3.5 above", glm::vec3(0.5f, 3.5f, 0), true},
      {"6 below", glm::vec3(0, -6, 0.5f), true},
      {"outside the radius and its own", glm::vec3(3.5f, 0, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mob* m = mob_at("zombie", glm::vec3(0));
    m->set_position(O + c.off);
    const double before = m->hp;
    host().area_damage_mobs(O, 2.5, 3, 1);
    // The loss is exactly 3 at flat distances of both 1 and 0.5: this blast does not weaken
    // towards its edge.
    EXPECT_EQ(before - m->hp, c.hit ? 3.0 : 0.0);
    host().kill_mob(*m, 0, {});
  }
}

// A necromancer raises two zombies while fewer than five of its own stand, so four become six;
// with five or more it raises none and its cooldown starts over all the same.
TEST_F(HostCombat, ANecromancerRaisesTwiceWhileFewerThanFiveStand) {
  Mob* necro = mob_at("necromancer", glm::vec3(0, 0, 6));
  necro->set_target(host().heroes.get(1));
  CallRecord actions;
  actions.attach(client(), "ev_mob_action");
  struct Case {
    int standing;
    std::size_t after;
    int summons;  // "summon" announcements
  };
  for (const Case& c : {Case{4, 6, 1}, Case{5, 5, 0}, Case{0, 2, 1}}) {
    SCOPED_TRACE(c.standing);
    // Zombies from the last case are looked up by id, because one may already be gone.
    for (int id : necro->summons)
      if (Mob* z = host().mobs.get(id)) host().kill_mob(*z, 0, {});
    necro->summons.clear();
    // Pushing the ids into summons is what makes these zombies count as the necromancer's own.
    for (int i = 0; i < c.standing; ++i) necro->summons.push_back(mob_at("zombie", glm::vec3(float(i), 0, 9))->id);
    actions.calls.clear();
    // A cooldown of 0 lets the raising happen in the very next steps, so each case covers one
    // attempt.
    necro->special2_cd = 0;
    hub->step(2);
    EXPECT_EQ(necro->summons.size(), c.after);
    EXPECT_NEAR(necro->special2_cd, 9.0, 3 * hub->opt.dt);
    int announced = 0;
    for (const auto& a : actions.calls) announced += a[1].str() == "summon";
    EXPECT_EQ(announced, c.summons);
    // New ids are appended, so those from index c.standing onwards were raised in this case. When
    // none was raised the loop does not run.
    for (std::size_t i = std::size_t(c.standing); i < necro->summons.size(); ++i) {
      Mob* z = host().mobs.get(necro->summons[i]);
      ASSERT_NE(z, nullptr);
      EXPECT_EQ(z->kind, "zombie");
      EXPECT_EQ(z->state, Mob::S_SPAWN) << "raised from the ground";
    }
  }
}

}  // namespace
