// Projectiles, hazards and effect events through the in-process hub: the host's swept hit test
// at two frame rates, the hit effects, lobbed landings, end events and malformed events.
#include <cmath>
#include <map>
#include <memory>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "entities/hazard/hazard.h"
#include "entities/proj/proj.h"
#include "entities/prop/prop.h"
#include "session/wire_records.h"
#include "support/host_combat_fixture.h"

namespace {

using engine::net::List;
using entities::Mob;
using entities::Proj;

// A host and a client stepped at a chosen frame time, with every end event and creature hurt
// recorded on the client (which still runs them).
struct Volley {
  std::unique_ptr<test_support::SessionHub> hub;
  glm::vec3 O{0.0f};
  std::vector<List> ends;
  std::vector<int> hurt;  // creature ids in the order the client heard of their hurt

  explicit Volley(double dt, int players = 2) {
    test_support::SessionHub::Options o;
    o.players = players;
    o.dt = dt;
    hub = std::make_unique<test_support::SessionHub>(o);
    EXPECT_TRUE(hub->start());
    hub->step(3);
    O = host().lv.nearest_walkable(host().lv.spawn + glm::vec3(1, 0, 1));
    session::World& c = client();
    c.gate().on("ev_proj_end", [this, &c](int, const List& a) {
      ends.push_back(a);
      c.ev_proj_end(a);
    });
    c.gate().on("ev_mob_hurt", [this, &c](int, const List& a) {
      hurt.push_back(int(a[0].as_int()));
      c.ev_mob_hurt(a);
    });
  }
  session::World& host() { return hub->world(0); }
  session::World& client() { return hub->world(1); }
  Mob* mob_at(const std::string& kind, glm::vec3 off) {
    entities::MobSpawnOptions opts;
    opts.rise = false;
    Mob* m = host().spawn_mob(kind, O + off, opts);
    if (!m) return nullptr;
    m->set_position(O + off);
    m->think_t = 1e9;
    m->max_hp = m->hp = 1000;
    return m;
  }
  // Flies until the client has heard the end (or 4 s pass).
  void fly(double seconds = 4.0) {
    const int frames = int(std::ceil(seconds / hub->opt.dt));
    for (int i = 0; i < frames && ends.empty(); ++i) hub->step();
    hub->step(2);
  }
  // A hero placed on both devices (the client's own state would move the host's copy back).
  // States already on their way are let through first.
  void place(int peer, glm::vec3 off) {
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < int(hub->devices.size()); ++i)
        if (entities::Hero* h = hub->world(i).heroes.get(peer)) h->set_position(O + off);
      if (round == 0) hub->step(3);
    }
  }
  glm::vec3 end_point() const { return ends.empty() ? glm::vec3(NAN) : session::wire::vec_of(ends[0][1]); }
};

entities::ProjOptions hero_shot(double dmg = 3.0, int pierce = 0) {
  entities::ProjOptions o;
  o.dmg = dmg;
  o.owner = 1;
  o.hero = true;
  o.pierce = pierce;
  return o;
}

TEST(ProjectilesHub, TheSameVolleysHitTheSameAtTenAndSixtyFrames) {
  REQUIRE_PRIVATE_NETNS();
  struct Outcome { std::vector<int> hurt; glm::vec3 end; bool hit; };
  enum Kind { BOLT_AT_SLIME, PIERCE_TWO, ORB_AT_SHIELD, HOMING };
  auto run = [](Kind k, double dt) {
    Volley v(dt);
    session::World& h = v.host();
    std::map<int, int> ids;  // mob id -> index, so both runs compare the same creatures
    auto note = [&](Mob* m) { ids[m->id] = int(ids.size()); };
    switch (k) {
      case BOLT_AT_SLIME:
        note(v.mob_at("slime", {6, 0, 0}));
        h.spawn_proj("bolt", v.O + glm::vec3(0, 0.6f, 0), {36, 0, 0}, 0, hero_shot());
        break;
      case PIERCE_TWO:
        note(v.mob_at("zombie", {4, 0, 0}));
        note(v.mob_at("zombie", {5, 0, 0}));
        note(v.mob_at("zombie", {7, 0, 0}));
        h.spawn_proj("arrow", v.O + glm::vec3(0, 1.0f, 0), {30, 0, 0}, 0, hero_shot(3, 1));
        break;
      case ORB_AT_SHIELD: {
        v.place(2, {6, 0, 0});
        v.place(1, {0, 0, 8});
        entities::HazardParams sh;
        sh.r = 2.0;
        sh.team = 0;
        h.spawn_hazard("area_shield", v.O + glm::vec3(6, 0, 0), sh);
        entities::ProjOptions o;
        o.dmg = 4;
        h.spawn_proj("orb", v.O + glm::vec3(-2, 1.0f, 0), {12, 0, 0}, 1, o);
        break;
      }
      case HOMING: {
        note(v.mob_at("zombie", {6, 0, 1.5f}));
        entities::ProjOptions o = hero_shot();
        o.homing = true;
        h.spawn_proj("arrow", v.O + glm::vec3(0, 1.0f, 0), {15, 0, 0}, 0, o);
        break;
      }
    }
    v.fly();
    Outcome out;
    for (int id : v.hurt) out.hurt.push_back(ids.count(id) ? ids[id] : -1);
    out.end = v.end_point() - v.O;
    out.hit = !v.ends.empty() && v.ends[0][2].as_bool();
    EXPECT_EQ(v.ends.size(), 1u);
    EXPECT_TRUE(v.client().projs.empty());
    EXPECT_TRUE(h.projs.empty());
    return out;
  };
  for (Kind k : {BOLT_AT_SLIME, PIERCE_TWO, ORB_AT_SHIELD, HOMING}) {
    const Outcome slow = run(k, 0.1), fast = run(k, 1.0 / 60);
    EXPECT_EQ(slow.hurt, fast.hurt) << k;
    EXPECT_TRUE(slow.hit) << k;
    EXPECT_TRUE(fast.hit) << k;
    const float homing_slack = k == HOMING ? 0.3f : 0.05f;  // the turn itself is stepped
    EXPECT_LT(glm::length(slow.end - fast.end), homing_slack) << k;
    if (k == BOLT_AT_SLIME) {
      EXPECT_EQ(fast.hurt, std::vector<int>{0});
    }
    if (k == PIERCE_TWO) {
      EXPECT_EQ(fast.hurt, (std::vector<int>{0, 1}));  // each once, never the third
    }
    if (k == ORB_AT_SHIELD) {
      EXPECT_TRUE(fast.hurt.empty());
      EXPECT_NEAR(fast.end.x, 4.0f, 0.05f);  // ended on the shield's edge, the hero behind it untouched
    }
    if (k == HOMING) {
      EXPECT_EQ(fast.hurt, std::vector<int>{0});
    }
  }
}

TEST(ProjectilesHub, EnemyShotsStopOnlyAtShieldsAndHeroes) {
  REQUIRE_PRIVATE_NETNS();
  Volley v(1.0 / 60);
  session::World& h = v.host();
  entities::Hero* target = h.heroes.get(1);
  v.place(1, {8, 0, 0});
  v.place(2, {0, 0, 9});
  // A healing circle on the way does not stop it; the hero does.
  entities::HazardParams heal;
  heal.r = 2.0;
  h.spawn_hazard("area_heal", v.O + glm::vec3(4, 0, 0), heal);
  Mob* enemy = v.mob_at("zombie", {4, 0, 0});  // enemy shots pass enemy creatures
  const double hp0 = target->hp;
  entities::ProjOptions o;
  o.dmg = 2;
  o.owner = enemy->id;
  h.spawn_proj("web", v.O + glm::vec3(0, 1.0f, 0), {20, 0, 0}, 1, o);
  v.fly();
  ASSERT_EQ(v.ends.size(), 1u);
  EXPECT_TRUE(v.ends[0][2].as_bool());
  EXPECT_NEAR(v.end_point().x, v.O.x + 8 - target->radius - 0.35f, 0.05f);
  EXPECT_TRUE(v.hurt.empty());
  EXPECT_LT(h.heroes.get(1)->hp, hp0);
}

int add_prop(Volley& v, const std::string& type, glm::vec3 off, engine::net::StrMap data = {}) {
  session::World& h = v.host();
  const int id = h.new_id();
  h.bcast("ev_add_prop", {id, type, session::wire::vec(v.O + off), data});
  v.hub->step(2);
  return id;
}

TEST(ProjectilesHub, HeroShotsStrikePropsAndEnemyShotsPassThem) {
  REQUIRE_PRIVATE_NETNS();
  struct Case {
    const char* what;
    const char* type;
    double reach;  // flat distance at which the shot meets it
  };
  const Case cases[] = {{"breakable", "breakable", 0.8}, {"brew", "brew", 1.0}, {"secret_wall", "secret_wall", 0.8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Volley v(1.0 / 10);  // a fast shot at a low frame rate still meets it where 60 fps would
    glm::vec3 off(5, 0, 0);
    engine::net::StrMap data;
    if (std::string(c.type) == "secret_wall") {
      const glm::vec3 at = v.O + off;
      off = glm::vec3(std::floor(at.x) + 0.5f, at.y, std::floor(at.z) + 0.5f) - v.O;
      // One cell [x, z]; a braced list of one list would be read by some compilers as its copy.
      engine::net::List cells;
      cells.emplace_back(engine::net::List{int(std::floor(at.x)), int(std::floor(at.z))});
      data["cells"] = std::move(cells);
    }
    const int id = add_prop(v, c.type, off, data);
    v.host().spawn_proj("bolt", v.O + glm::vec3(0, 0.6f, off.z), {36, 0, 0}, 0, hero_shot(7));
    v.fly();
    ASSERT_EQ(v.ends.size(), 1u);
    EXPECT_TRUE(v.ends[0][2].as_bool());
    EXPECT_NEAR(v.end_point().x, v.O.x + off.x - c.reach, 0.05f);
    entities::Prop* pr = v.host().prop(id);
    if (std::string(c.type) == "brew") {
      EXPECT_DOUBLE_EQ(pr->hp, 60 - 7);
      EXPECT_FALSE(pr->opened);
    } else {
      EXPECT_TRUE(pr->opened);
      EXPECT_TRUE(v.client().prop(id)->opened);
    }
  }

  // An enemy arrow flies past a breakable and a cauldron to the hero behind them.
  Volley v(1.0 / 60);
  session::World& h = v.host();
  v.place(1, {8, 0, 0});
  v.place(2, {0, 0, 9});
  const int pot = add_prop(v, "breakable", {3, 0, 0});
  const int brew = add_prop(v, "brew", {5, 0, 0});
  entities::ProjOptions o;
  o.dmg = 2;
  h.spawn_proj("arrow", v.O + glm::vec3(0, 1.0f, 0), {20, 0, 0}, 1, o);
  v.fly();
  ASSERT_EQ(v.ends.size(), 1u);
  EXPECT_NEAR(v.end_point().x, v.O.x + 8 - h.heroes.get(1)->radius - 0.35f, 0.05f);
  EXPECT_FALSE(h.prop(pot)->opened);
  EXPECT_DOUBLE_EQ(h.prop(brew)->hp, 60);
}

TEST(ProjectilesHub, RisingCreaturesAreNeverHit) {
  REQUIRE_PRIVATE_NETNS();
  Volley v(1.0 / 60);
  session::World& h = v.host();
  Mob* m = h.spawn_mob("zombie", v.O + glm::vec3(4, 0, 0), {});  // rising from the ground
  ASSERT_NE(m, nullptr);
  m->set_position(v.O + glm::vec3(4, 0, 0));
  ASSERT_EQ(m->state, Mob::S_SPAWN);
  h.spawn_proj("arrow", v.O + glm::vec3(0, 1.0f, 0), {0, 0, 0.0f}, 0, hero_shot());
  h.spawn_proj("arrow", v.O + glm::vec3(0, 1.0f, 0), {10, 0, 0}, 0, hero_shot());
  v.hub->step(220);
  EXPECT_TRUE(v.hurt.empty());
  EXPECT_TRUE(h.projs.empty());
  EXPECT_TRUE(v.client().projs.empty());
}

TEST(ProjectilesHub, HitEffectsOnTheStruckCreature) {
  REQUIRE_PRIVATE_NETNS();
  {  // growing: damage grows with distance flown, full at 20
    Volley v(1.0 / 60);
    Mob* m = v.mob_at("zombie", {10, 0, 0});
    entities::ProjOptions o = hero_shot(4);
    o.fx = {{"growing", 1.0}};
    v.host().spawn_proj("arrow", v.O + glm::vec3(0, 1.0f, 0), {30, 0, 0}, 0, o);
    v.fly();
    const double flown = 10 - m->radius - 0.3;
    EXPECT_NEAR(1000 - m->hp, 4 * (1 + flown / 20), 0.1);
  }
  {  // burning kill sets no burn; an exploding kill still blasts
    Volley v(1.0 / 60);
    Mob* a = v.mob_at("zombie", {4, 0, 0});
    a->hp = 1;
    entities::ProjOptions o = hero_shot(5);
    o.fx = {{"burn_arrow", 1.0}, {"explode_arrow", 0.5}};
    std::vector<List> fxs;
    v.client().gate().on("ev_fx", [&](int, const List& l) { fxs.push_back(l); });
    Mob* b = v.mob_at("zombie", {5, 0, 1});
    v.host().spawn_proj("arrow", v.O + glm::vec3(0, 1.0f, 0), {30, 0, 0}, 0, o);
    v.fly();
    EXPECT_EQ(v.host().mobs.get(a->id), nullptr);
    bool explode = false;
    for (const List& l : fxs) explode |= l[0].as_str() == "explode";
    EXPECT_TRUE(explode);
    EXPECT_LT(b->hp, 1000);          // in the blast
    EXPECT_FALSE(b->has_status("burn"));
  }
  {  // ricochet never re-hits the struck one; chain arrows fly along the axes
    Volley v(1.0 / 60);
    Mob* a = v.mob_at("zombie", {4, 0, 0});
    v.mob_at("zombie", {4, 0, 5});
    entities::ProjOptions o = hero_shot(5);
    o.fx = {{"ricochet", 1.0}, {"chain_reaction", 1.0}};
    std::vector<List> spawns;
    session::World& c = v.client();
    c.gate().on("ev_proj_spawn", [&](int, const List& l) {
      spawns.push_back(l);
      c.ev_proj_spawn(l);
    });
    v.host().spawn_proj("arrow", v.O + glm::vec3(0, 1.0f, 0), {30, 0, 0}, 0, o);
    for (int i = 0; i < 40; ++i) v.hub->step();
    ASSERT_EQ(spawns.size(), 1u + 1 + 4);
    for (size_t i = 2; i < spawns.size(); ++i) {
      const glm::vec3 vel = session::wire::vec_of(spawns[i][3]);
      EXPECT_NEAR(glm::length(vel), 18.0f, 1e-4f);
      EXPECT_TRUE(std::abs(vel.x) < 1e-5f || std::abs(vel.z) < 1e-5f);
    }
    int hits_on_a = 0;
    for (int id : v.hurt) hits_on_a += id == a->id;
    EXPECT_EQ(hits_on_a, 1);
  }
}

TEST(ProjectilesHub, LobbedPotionLandsAPoisonCloudAndIsFreedEverywhereWithoutAnEnd) {
  REQUIRE_PRIVATE_NETNS();
  Volley v(1.0 / 60);
  session::World& h = v.host();
  entities::ProjOptions o;
  o.dmg = 3;
  o.target = v.O + glm::vec3(5, 0, 0);
  o.flight = 1.0;
  h.spawn_proj("poison_potion", v.O + glm::vec3(0, 1.5f, 0), {0, 0, 0}, 1, o);
  v.hub->step(2);
  EXPECT_EQ(v.client().projs.size(), 1u);
  v.hub->step(62);
  EXPECT_TRUE(h.projs.empty());
  EXPECT_TRUE(v.client().projs.empty());
  EXPECT_TRUE(v.ends.empty());
  ASSERT_EQ(v.client().hazards.size(), 1u);
  auto* cloud = v.client().hazard_of(v.client().hazards.ids()[0]);
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ(cloud->type, "poison_cloud");
  EXPECT_NEAR(glm::length(cloud->position() - *o.target), 0.0f, 1e-4f);
  EXPECT_EQ(cloud->r, 2.3);
}

TEST(ProjectilesHub, EndEventsForShotsAlreadyGoneDoNothing) {
  REQUIRE_PRIVATE_NETNS();
  Volley v(1.0 / 60);
  session::World& c = v.client();
  c.ev_proj_end({123456, session::wire::vec({0, 0, 0}), false});  // never seen
  v.host().spawn_proj("arrow", v.O + glm::vec3(0, 30.0f, 0), {0, 0.1f, 0}, 0, hero_shot());
  v.fly(3.5);  // ends at its life on the host, the client frees its own copy at the same age
  ASSERT_EQ(v.ends.size(), 1u);
  c.ev_proj_end(v.ends[0]);  // twice
  EXPECT_TRUE(c.projs.empty());
}

TEST(ProjectilesHub, MalformedSpawnAndHazardEventsAreDropped) {
  REQUIRE_PRIVATE_NETNS();
  Volley v(1.0 / 60);
  session::World& c = v.client();
  test_support::LogLines log;
  c.ev_proj_spawn({77, std::string("arrow"), session::wire::vec({NAN, 0, 0}), session::wire::vec({1, 0, 0}), 0,
                   engine::net::StrMap{}});
  EXPECT_FALSE(c.projs.has(77));
  EXPECT_EQ(log.count("[net]"), 1);
  engine::net::StrMap bad{{"pierce", 1000}, {"dmg", std::string("x")}, {"fx", 5}};
  c.ev_proj_spawn({78, std::string("laser"), session::wire::vec({1, 1, 1}), session::wire::vec({1, 0, 0}), 0, bad});
  c.ev_proj_spawn({78, std::string("web"), session::wire::vec({1, 1, 1}), session::wire::vec({1, 0, 0}), 0, bad});
  Proj* p = c.proj_of(78);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->kind, "arrow");  // unknown kinds fly as arrows; the repeat was skipped
  EXPECT_EQ(p->pierce, 16);
  EXPECT_EQ(p->dmg, 1.0);
  EXPECT_TRUE(p->fx.empty());
  engine::net::StrMap big{{"r", 1e6}, {"t", 1e9}, {"dur", 1e9}, {"n", 40}, {"team", std::string("x")}};
  c.ev_hazard({79, std::string("rot_beam"), session::wire::vec({1, 0, 1}), big});
  auto* hz = c.hazard_of(79);
  ASSERT_NE(hz, nullptr);
  EXPECT_EQ(hz->r, 32.0);
  EXPECT_EQ(hz->delay, 300.0);
  EXPECT_EQ(hz->n, 8);
  EXPECT_EQ(hz->owner_team, 1);
}

TEST(ProjectilesHub, HazardShowsOnTheClientAtTheSameTimesAndOnlyTheHostHurts) {
  REQUIRE_PRIVATE_NETNS();
  Volley v(1.0 / 60);
  session::World& h = v.host();
  entities::Hero* me = h.heroes.get(1);
  v.place(1, {0.5f, 0, 0});
  v.place(2, {0, 0, 12});
  const double hp0 = me->hp;
  entities::HazardParams p;
  p.r = 2.0;
  p.t = 0.5;
  p.dmg = 3;
  h.spawn_hazard("mine", v.O, p);
  v.hub->step(1);
  ASSERT_EQ(h.hazards.size(), 1u);
  ASSERT_EQ(v.client().hazards.size(), 1u);
  // Looked up by id after every step, as the game does: a step may free the hazard.
  const int host_id = h.hazards.ids()[0], client_id = v.client().hazards.ids()[0];
  int strike_host = -1, strike_client = -1;
  for (int i = 0; i < 40; ++i) {
    v.hub->step();
    auto* a = h.hazard_of(host_id);
    auto* b = v.client().hazard_of(client_id);
    if (a && a->fired && strike_host < 0) strike_host = i;
    if (b && b->fired && strike_client < 0) strike_client = i;
  }
  EXPECT_GE(strike_host, 0);
  EXPECT_EQ(strike_host, strike_client);
  EXPECT_LT(me->hp, hp0);
  EXPECT_TRUE(h.hazards.empty());
  EXPECT_TRUE(v.client().hazards.empty());
}

}  // namespace

namespace {

TEST(EffectEventsHub, EachKindShowsSomethingUnknownAndIncompleteOnesNothing) {
  REQUIRE_PRIVATE_NETNS();
  Volley v(1.0 / 60);
  session::World& c = v.client();
  ASSERT_NE(c.fx, nullptr);
  const glm::vec3 at = v.O + glm::vec3(3, 0, 3);
  auto shown = [&](const std::string& kind, engine::net::StrMap data) {
    const int before = c.fx->count() + c.fx->fcount();
    const auto list_before = c.fx->child_count();
    c.ev_fx({kind, session::wire::vec(at), data});
    return c.fx->count() + c.fx->fcount() != before || c.fx->child_count() != list_before;
  };
  for (const char* k : {"explode", "soul_burst", "shockwave", "shock", "splash", "hit", "heal_ring", "magic"})
    EXPECT_TRUE(shown(k, {})) << k;
  EXPECT_FALSE(shown("beam", {}));  // no end point: nothing
  EXPECT_FALSE(shown("fireworks_of_doom", {}));
  // Wrong-typed values take their defaults rather than failing.
  EXPECT_TRUE(shown("splash", {{"c", std::string("green")}, {"r", engine::net::List{1, 2}}}));
  c.ev_fx({std::string("explode"), session::wire::vec({NAN, 0, 0}), engine::net::StrMap{}});
}

}  // namespace
