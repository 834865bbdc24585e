// Props across a host and a client on the hub: who may open what from where, whose loot each
// device drops, gates closing on the heroes and creatures, and bad gate cells from the wire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "art/box_model.h"
#include "core/profile/profile.h"
#include "entities/pickup/pickup.h"
#include "engine/scene/label3d.h"
#include "entities/prop/prop.h"
#include "support/host_combat_fixture.h"
#include "support/temp_dir.h"

using engine::net::List;
using engine::net::Value;
using engine::net::Vec2;
using test_support::CallRecord;
using test_support::HostCombat;
using test_support::LogLines;

namespace {

// Distance on the ground plane only. Height is ignored, so loot made half a unit above a chest
// still counts as being at the chest.
float flat(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A copy of what a pickup was when it was made. It stays valid after the pickup itself has moved,
// been collected or been freed.
struct Made {
  std::string kind;
  glm::vec3 pos;
  int amount;
};

// Device 0 is the host and device 1 the client, in the hub's worlds and in made alike. Tests
// either send an action through the hub and step it until both devices agree, or call an event
// handler directly on one world to look at that device alone.
class PropsHub : public HostCombat {
 protected:
  void SetUp() override {
    HostCombat::SetUp();
    for (int i = 0; i < 2; ++i)
      hub->world(i).pickup_made = [this, i](const std::string& k, glm::vec3 p, const entities::PickupData& d) {
        // Runs when a pickup is made, not when it is collected, so made keeps growing until a test
        // clears it. The index i is captured by value because the hook outlives the loop.
        made[i].push_back({k, p, d.amount});
      };
  }
  // The same prop under one id on both devices, at O + off.
  void add_both(int id, const std::string& type, glm::vec3 off, const std::string& sub = "") {
    // Added straight into each world rather than broadcast, so the prop can be used at once
    // without a step. The id is chosen by the test and must be free on both devices, because a
    // repeated id is ignored.
    for (int i = 0; i < 2; ++i) hub->world(i)._add_prop(id, type, O + off, entities::PropData{sub, {}, -1});
  }
  // Adds up amounts, not pickups, and goes by where each was made. Later drifting or collecting
  // therefore doesn't change the result: three pickups of 2, 1 and 1 near the point give 4.
  int emeralds_made(int device, glm::vec3 near, float within = 1.0f) const {
    int n = 0;
    for (const Made& m : made[device])
      if (m.kind == "emerald" && flat(m.pos, near) < within) n += m.amount;
    return n;
  }
  std::vector<Made> made[2];
};

TEST_F(PropsHub, TheShopkeepersNamesHideBehindWallsAndOnlyHeroTagsShowThrough) {
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "host" : "client");
    session::World& w = hub->world(i);
    std::vector<std::string> named;
    // The visitor receives a plain node, so the prop is looked up again by its id. A failed ASSERT
    // inside the lambda leaves only the lambda, and the test body goes on to the checks below.
    w.props.each([&](int id, engine::Node3D*) {
      entities::Prop* p = w.prop(id);
      if (!p || !p->label) return;
      auto* l = dynamic_cast<engine::Label3D*>(p->label);
      ASSERT_NE(l, nullptr) << p->sub;
      EXPECT_FALSE(l->on_top()) << p->sub << "'s name is drawn with the depth test";
      named.push_back(p->sub);
    });
    // Sorted so that the order in which props are visited doesn't matter. The comparison then
    // demands exactly these two labelled props on each device, with no others.
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, (std::vector<std::string>{"blacksmith", "trader"}));
    // The other player's hero carries its name over everything.
    entities::Hero* other = w.heroes.get(i == 0 ? 2 : 1);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->name_tag, nullptr);
    EXPECT_TRUE(other->name_tag->on_top());
    EXPECT_TRUE(other->name_tag->visible());
  }
}

TEST_F(PropsHub, ChestsOpenOnlyWithinReachOfTheSendersHero) {
  struct Case {
    const char* sub;
    float dist;
    bool opens;
  };
  const Case cases[] = {{"wood", 1.0f, true}, {"wood", 20.0f, false}, {"reward", 1.0f, true}, {"reward", 20.0f, false}};
  // Every case gets its own id, 901 to 904, because a chest opened by one case stays opened and
  // all four stand on the same spot.
  int id = 900;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sub) + " at " + std::to_string(c.dist));
    add_both(++id, "chest", {0, 0, 0}, c.sub);
    client_hero_at({c.dist, 0, 0});
    // The distance is measured on the host's copy of hero 2, the one the request is judged by.
    // Without this check a refusal could come from a position that had not arrived yet.
    ASSERT_NEAR(flat(host().heroes.get(2)->position(), O), c.dist, 0.2);
    LogLines log;
    // Loot of earlier cases may still be lying about, so only the growth in the number of pickups
    // counts.
    const std::size_t before = client().pickups.size();
    client().do_interact(*client().prop(id));
    hub->step(5);
    EXPECT_EQ(host().prop(id)->opened, c.opens);
    EXPECT_EQ(client().prop(id)->opened, c.opens);
    EXPECT_EQ(client().pickups.size() > before, c.opens) << "loot only from an opened chest";
    EXPECT_EQ(log.count("out of reach"), c.opens ? 0 : 1);
    EXPECT_EQ(int(log.lines.size()), c.opens ? 0 : 1) << "nothing else said";
  }
}

TEST_F(PropsHub, OpenedAndCampChestsAreIgnored) {
  CallRecord loot;
  loot.attach(client(), "ev_chest_loot");
  std::vector<std::string> seen;
  host().interaction_seen = [&](const std::string& h, int) { seen.push_back(h); };
  add_both(901, "chest", {0, 0, 0}, "wood");
  add_both(902, "chest", {0, 0, 0.5f}, "camp");
  client_hero_at({0.5f, 0, 0});
  // Calls the host's request handler directly as peer 2 and skips the client's own do_interact. It
  // is thus the host that has to ignore the second and third request and the camp chest.
  for (int i = 0; i < 3; ++i) host().rq_interact(2, 901);
  host().rq_interact(2, 902);
  hub->step(5);
  EXPECT_EQ(loot.calls.size(), 1u) << "a second open does nothing";
  // One entry in all: neither the repeats nor the camp chest reached the interaction hook.
  EXPECT_EQ(seen, std::vector<std::string>{"chest"});
  EXPECT_FALSE(client().prop(902)->opened) << "the camp chest is each device's own";
}

TEST_F(PropsHub, FreeingACageCallsTheDirectorAndThePrisonerCheersThenLeaves) {
  std::vector<std::pair<std::string, int>> seen;
  // Records what kind of interaction the host reports and for which prop. A cage arrives here as
  // "rescue", not under its prop type.
  host().interaction_seen = [&](const std::string& h, int id) { seen.emplace_back(h, id); };
  add_both(903, "cage", {0, 0, 0});
  client_hero_at({1.0f, 0, 0});
  client().do_interact(*client().prop(903));
  hub->step(3);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"rescue", 903}}));
  entities::Prop* c = client().prop(903);
  ASSERT_TRUE(c->opened);
  ASSERT_NE(c->bars, nullptr);
  ASSERT_NE(c->npc, nullptr);
  EXPECT_FALSE(c->bars->visible());
  EXPECT_TRUE(c->npc->visible());
  EXPECT_EQ(c->interact_text(), "");
  // The wait is given in simulated seconds and turned into steps, about 126 at a frame of 1/60 s.
  // The prisoner was still visible after the first three steps, so this covers both the cheer and
  // the leaving.
  hub->step(int(2.1 / hub->opt.dt));
  EXPECT_FALSE(c->npc->visible()) << "gone in a poof after the cheer";
  host().rq_interact(2, 903);
  hub->step(2);
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(PropsHub, TwoPlayersOpenTwoChestsAndEachCollectsOnlyItsOwnLoot) {
  // A second chest on open ground well beyond every attraction radius of the first.
  glm::vec3 b_off{0.0f};
  // Eight directions are tried and the first that works is taken. The distance is measured after
  // snapping to walkable ground, since a point inside a wall may snap back close to the first
  // chest.
  for (glm::vec3 d : {glm::vec3(12, 0, 0), glm::vec3(-12, 0, 0), glm::vec3(0, 0, 12), glm::vec3(0, 0, -12),
                      glm::vec3(9, 0, 9), glm::vec3(-9, 0, -9), glm::vec3(9, 0, -9), glm::vec3(-9, 0, 9)})
    if (flat(host().lv.nearest_walkable(O + d), O) > 10.0f) {
      // Kept as an offset from O, because add_both and client_hero_at both add O themselves.
      b_off = host().lv.nearest_walkable(O + d) - O;
      break;
    }
  // If no direction worked, b_off is still zero and the test stops here rather than run with both
  // chests on one spot.
  ASSERT_GT(flat(O + b_off, O), 10.0f);
  add_both(904, "chest", {0, 0, 0}, "fancy");
  add_both(905, "chest", b_off, "fancy");
  host().local_hero->set_position(O + glm::vec3(0.8f, 0, 0));
  client_hero_at(b_off + glm::vec3(0.8f, 0, 0));
  const int host_before = host().profile().emeralds(), client_before = client().profile().emeralds();
  host().do_interact(*host().prop(904));
  client().do_interact(*client().prop(905));
  hub->step(3);
  // Each device is asked about the chest the other one opened, which shows that the opening
  // travelled in both directions.
  ASSERT_TRUE(host().prop(905)->opened && client().prop(904)->opened);
  // Every device rolled its own loot at both chests.
  const glm::vec3 a = O + glm::vec3(0, 0.5f, 0), b = O + b_off + glm::vec3(0, 0.5f, 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_GT(emeralds_made(i, a), 0) << "device " << i;
    EXPECT_GT(emeralds_made(i, b), 0) << "device " << i;
  }
  // Three seconds cover the first half second, in which nothing is attracted, and the flight to
  // the hero after it.
  hub->step(int(3.0 / hub->opt.dt));
  // Each hero took its own device's emeralds of its own chest and left the other chest's lying.
  EXPECT_EQ(host().profile().emeralds() - host_before, emeralds_made(0, a));
  EXPECT_EQ(client().profile().emeralds() - client_before, emeralds_made(1, b));
  // Counts what is still in the world now, unlike emeralds_made. The circle is 4 units rather than
  // 1 because loot is tossed and comes to rest away from where it was made.
  auto lying = [](session::World& w, glm::vec3 near) {
    int n = 0;
    for (const entities::Pickup* p : w.pickups)
      if (p->kind == "emerald" && flat(p->position(), near) < 4.0f) n += p->amount;
    return n;
  };
  // Compared with the full amount made, so even one emerald taken from the other player's chest
  // would fail.
  EXPECT_EQ(lying(host(), b), emeralds_made(0, b));
  EXPECT_EQ(lying(client(), a), emeralds_made(1, a));
  EXPECT_EQ(lying(host(), a), 0);
  EXPECT_EQ(lying(client(), b), 0);
}

TEST_F(PropsHub, AClosingGatePushesTheHeroesInAndTheCreaturesOut) {
  // Three columns in a row: the host's hero, the client's hero and a creature each on one.
  const glm::vec3 hp = O, cp = host().lv.nearest_walkable(O + glm::vec3(0, 0, 1.0f)),
                  mp = host().lv.nearest_walkable(O + glm::vec3(1.0f, 0, 0));
  // Floor, not a plain cast, so that negative coordinates find their own column: -0.5 belongs to
  // column -1, while a cast would give 0.
  auto cell = [](glm::vec3 p) { return glm::ivec2(int(std::floor(p.x)), int(std::floor(p.z))); };
  const std::vector<glm::ivec2> cells{cell(hp), cell(cp), cell(mp)};
  // Snapping to walkable ground can return the starting column again. The test needs the host's
  // hero on a column apart from the other two.
  ASSERT_NE(cells[0], cells[1]);
  ASSERT_NE(cells[0], cells[2]);
  host().local_hero->set_position(hp);
  client_hero_at(cp - O);
  entities::Mob* m = mob_at("zombie", mp - O);
  ASSERT_NE(m, nullptr);
  List wire;
  for (glm::ivec2 c : cells) wire.push_back(Vec2{float(c.x), float(c.y)});
  // No device has a prop 950 yet. The event alone has to build the gate, close it and push away
  // whoever stands in its columns.
  host().bcast("ev_gate", {950, wire, true});
  hub->step(2);
  for (int i = 0; i < 2; ++i) {
    session::World& w = hub->world(i);
    SCOPED_TRACE("device " + std::to_string(i));
    ASSERT_NE(w.prop(950), nullptr) << "a gate the host names is made where missing";
    EXPECT_TRUE(w.prop(950)->shown);
    for (glm::ivec2 c : cells) EXPECT_FALSE(w.lv.walkable(c.x, c.y));
    const glm::vec3 p = w.local_hero->position();
    // Tests the whole circle of the hero, not just its centre. A hero whose centre had left the
    // column but whose edge still overlapped the bars would fail.
    EXPECT_TRUE(w.lv.circle_ok(p.x, p.z, float(w.local_hero->radius), p.y)) << "pushed off the bars";
    EXPECT_LT(flat(p, i == 0 ? hp : cp), 3.0f) << "into the room beside, not far away";
  }
  // The creature is checked on the host's copy, with its own radius.
  const glm::vec3 q = m->position();
  EXPECT_TRUE(host().lv.circle_ok(q.x, q.z, float(m->radius), q.y));
  // Opened again, the columns walk as before.
  host().bcast("ev_gate", {950, wire, false});
  // The same id and cells with false act on the gate that already exists and make its columns
  // walkable again.
  hub->step(2);
  for (int i = 0; i < 2; ++i)
    for (glm::ivec2 c : cells) EXPECT_TRUE(hub->world(i).lv.walkable(c.x, c.y)) << "device " << i;
}

TEST_F(PropsHub, AClosingGateMovesADownedHeroOffTheBarsToo) {
  const glm::vec3 cp = host().lv.nearest_walkable(O + glm::vec3(0, 0, 1.0f));
  const glm::ivec2 cell(int(std::floor(cp.x)), int(std::floor(cp.z)));
  client_hero_at(cp - O);
  entities::Hero& mine = *client().local_hero;
  // Cleared so that the hit can land. The check for downed after it stops the test if it did not,
  // since the rest would then prove nothing about a downed hero.
  mine.invuln = 0;
  mine.take_hit(1e9, mine.position());
  ASSERT_TRUE(mine.downed);
  host().bcast("ev_gate", {951, List{Vec2{float(cell.x), float(cell.y)}}, true});
  hub->step(2);
  // Being moved must not revive the hero, so the state is checked again before the position.
  ASSERT_TRUE(mine.downed);
  const glm::vec3 p = mine.position();
  EXPECT_TRUE(client().lv.circle_ok(p.x, p.z, float(mine.radius), p.y)) << "off the bars, where an ally can reach it";
  EXPECT_LT(flat(p, cp), 3.0f);
}

TEST_F(PropsHub, GateCellsOutsideTheGridOrMalformedAreDroppedWithOneLine) {
  const glm::ivec2 good(int(std::floor(O.x)) + 2, int(std::floor(O.z)));
  const int w = client().lv.w;
  struct Case {
    const char* name;
    List cells;
    std::size_t kept;
  };
  List many;
  // The remainder keeps x inside the grid, so these cells are wrong only in their number. In a
  // grid 100 wide, cell 100 would be x = 0 again.
  for (int i = 0; i < 300; ++i) many.push_back(Vec2{float(i % w), 0.0f});
  const Case cases[] = {
      {"outside and malformed",
       List{Vec2{-1, 0}, Vec2{1e5f, 3}, Vec2{float(good.x), float(good.y)}, Value("x"), List{1.5, 2.0}, Vec2{2.5f, 1}},
       1},
      {"too many", many, session::World::MAX_GATE_CELLS},
  };
  int id = 960;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogLines log;
    // Called on the client directly, so the bad cells go through its own checking and the host's
    // grid stays untouched.
    client().ev_gate(++id, c.cells, true);
    // One line for each event, however many cells were dropped: the first list loses five of its
    // six entries and still logs once.
    EXPECT_EQ(log.count("[net]"), 1);
    ASSERT_NE(client().prop(id), nullptr);
    EXPECT_EQ(client().prop(id)->cells.size(), c.kept);
  }
  // The one good cell still closes its column, so bad neighbours don't spoil the whole gate. Id
  // 961 is the first case, as id is raised before use.
  EXPECT_FALSE(client().lv.walkable(good.x, good.y));
  EXPECT_EQ(client().prop(961)->cells, std::vector<glm::ivec2>{good});
}

TEST_F(PropsHub, BadPropEventsAreDroppedOrDefaultedWithOneLine) {
  session::World& w = client();
  const float nan = std::nanf("");
  struct Case {
    const char* what;
    std::function<void()> call;
    bool made;  // whether a prop of that id stands afterwards
    int id;
  };
  // The order matters: the chest loot case uses prop 992, the statue left by the unknown type
  // case, as a prop that exists but is no chest.
  const Case cases[] = {
      {"a position that is not finite", [&] { w.ev_add_prop(990, "chest", {nan, 0, 0}, Value()); }, false, 990},
      {"data that is no map", [&] { w.ev_add_prop(991, "chest", O, Value(5)); }, true, 991},
      {"an unknown type", [&] { w.ev_add_prop(992, "statue", O, Value()); }, true, 992},
      {"an event for no prop", [&] { w.ev_prop(12345, 1); }, false, 12345},
      {"chest loot for no chest", [&] { w.ev_chest_loot(992); }, true, 992},
      {"break loot for no prop", [&] { w.ev_break_loot(12345); }, false, 12345},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogLines log;
    made[1].clear();
    c.call();
    EXPECT_EQ(log.count("[net]"), 1);
    EXPECT_EQ(int(log.lines.size()), 1);
    EXPECT_EQ(w.prop(c.id) != nullptr, c.made);
    EXPECT_TRUE(made[1].empty()) << "no loot";
  }
  EXPECT_EQ(w.prop(991)->sub, "");
  EXPECT_EQ(w.prop(992)->radius, entities::Prop::UNKNOWN_RADIUS);
  EXPECT_TRUE(w.prop(992)->children().empty());
  // The same id again is ignored: the first prop stays.
  LogLines quiet;
  // Unlike the bad events above, a repeated id is dropped without a log line.
  w.ev_add_prop(991, "cage", O, Value());
  EXPECT_EQ(w.prop(991)->type, "chest");
  EXPECT_TRUE(quiet.lines.empty());
}

TEST_F(PropsHub, ABreakableBreaksAtItsFirstHitOnEveryDeviceOnce) {
  CallRecord loot;
  loot.attach(client(), "ev_break_loot");
  add_both(970, "breakable", {0, 0, 0}, "pot");
  // Both calls come before any step, so the second finds the prop already broken on the host and
  // must not send a second loot event.
  host()._break_prop(970);
  host()._break_prop(970);
  hub->step(3);
  EXPECT_TRUE(client().prop(970)->opened);
  EXPECT_FALSE(client().prop(970)->shown);
  EXPECT_EQ(loot.calls.size(), 1u);
  client()._break_prop(970);  // only the host decides
  hub->step(2);
  EXPECT_EQ(loot.calls.size(), 1u);
}

// ---- loot ----

TEST_F(PropsHub, ABreakableDropsOneToThreeEmeraldsOfTheRoundedUpMultiplier) {
  session::World& w = client();
  w.profile().overrides["emerald_mult"] = 2.5;
  std::map<int, int> calls_by_count;  // emeralds per roll -> rolls
  for (int i = 0; i < 300; ++i) {
    // A breakable gives its loot once, so each of the 300 rolls needs a new prop under a new id.
    const int id = 1000 + i;
    w._add_prop(id, "breakable", O, entities::PropData{"barrel", {}, -1});
    made[1].clear();
    w.ev_break_loot(id);
    int n = 0;
    for (const Made& m : made[1])
      if (m.kind == "emerald") {
        ++n;
        // The multiplier is applied to each emerald and rounded up: 2.5 becomes 3, so three
        // emerald pickups are worth 9.
        EXPECT_EQ(m.amount, 3);
      }
    // With no emeralds there may be nothing or some other item. With any emeralds, everything made
    // has to be an emerald.
    EXPECT_TRUE(n == 0 || made[1].size() == std::size_t(n)) << "emeralds or one other thing";
    EXPECT_LE(made[1].size(), 3u);
    ++calls_by_count[n];
  }
  for (int n : {0, 1, 2, 3}) EXPECT_GT(calls_by_count[n], 0) << n << " emeralds never came";
  // The loop above inserts a missing count as 0 and fails on it there. This check therefore
  // catches counts outside 0 to 3.
  EXPECT_EQ(calls_by_count.size(), 4u);
}

TEST_F(PropsHub, EmeraldsAreSharedOverAtMostFourteenPickups) {
  struct Case {
    int n;
    std::vector<int> amounts;  // sorted
  };
  // 17 over 14 pickups is 1 each with 3 left over, so three pickups carry 2 and eleven carry 1: 6
  // + 11 = 17.
  std::vector<int> seventeen(14, 1);
  std::fill(seventeen.end() - 3, seventeen.end(), 2);
  // Up to 14 each emerald is its own pickup. Zero and negative amounts make none.
  const Case cases[] = {{17, seventeen}, {0, {}}, {5, {1, 1, 1, 1, 1}}, {-4, {}}, {14, std::vector<int>(14, 1)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    made[1].clear();
    client()._drop_emeralds(O, c.n);
    std::vector<int> got;
    for (const Made& m : made[1]) got.push_back(m.amount);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, c.amounts);
  }
}

TEST_F(PropsHub, AWoodChestsEmeraldsAreItsRollTimesTheMultiplierCutDown) {
  session::World& w = client();
  w.profile().overrides["emerald_mult"] = 2.5;
  // Here the roll is multiplied first and the product cut down, unlike a breakable's emeralds: 3
  // gives 7.5 and so 7, and 7 gives 17.5 and so 17.
  const std::vector<int> possible{7, 10, 12, 15, 17, 20, 22, 25};  // 3..10 times 2.5, fraction cut off
  bool saw_seventeen = false;
  for (int i = 0; i < 200; ++i) {
    const int id = 2000 + i;
    w._add_prop(id, "chest", O, entities::PropData{"wood", {}, -1});
    made[1].clear();
    w.ev_chest_loot(id);
    std::vector<int> amounts;
    for (const Made& m : made[1])
      if (m.kind == "emerald") amounts.push_back(m.amount);
    const int total = std::accumulate(amounts.begin(), amounts.end(), 0);
    ASSERT_TRUE(std::find(possible.begin(), possible.end(), total) != possible.end()) << total;
    // A total of 7 lies as seven pickups of 1, while 20 and 25 are both shared over 14.
    EXPECT_EQ(int(amounts.size()), std::min(total, 14));
    if (total == 17) {
      saw_seventeen = true;
      EXPECT_EQ(std::count(amounts.begin(), amounts.end(), 2), 3);
      EXPECT_EQ(std::count(amounts.begin(), amounts.end(), 1), 11);
    }
  }
  EXPECT_TRUE(saw_seventeen) << "a roll of 7 never came";
}

TEST_F(PropsHub, ASupplyChestGivesArrowsAndFoodButNoEmeralds) {
  client().profile().overrides["emerald_mult"] = 2.5;
  client()._add_prop(980, "chest", O, entities::PropData{"supply", {}, -1});
  client().ev_chest_loot(980);
  std::vector<std::string> kinds;
  for (const Made& m : made[1]) kinds.push_back(m.kind);
  std::sort(kinds.begin(), kinds.end());
  // The full list is compared, so an extra pickup of any kind fails too, even with the emerald
  // multiplier raised.
  EXPECT_EQ(kinds, (std::vector<std::string>{"arrows", "arrows", "bread", "pork"}));
}

// A stats rebuild changes only the maxima: a bundle picked up at a full quiver survives the close
// of a screen and a level-up.
TEST_F(PropsHub, ABundleAboveAFullQuiverSurvivesAScreenCloseAndALevelUp) {
  session::World& w = client();
  entities::Hero* h = w.local_hero;
  // Brings the derived stats up to date first, so that arrows_max below is the value later
  // rebuilds will compute.
  w.refresh_local_hero();
  h->arrows = h->st.arrows_max;
  w.collect_pickup(*w.spawn_local_pickup("arrows", h->position(), {}));
  const int carried = h->st.arrows_max + h->st.arrow_bundle;
  EXPECT_EQ(h->arrows, carried);
  w.refresh_local_hero();  // what the overlay does when a screen closes
  EXPECT_EQ(h->arrows, carried);
  w._gain_xp(100000);
  // Without a level gained the last check would say nothing about level-ups.
  ASSERT_GT(w.last_xp_levels, 0);
  EXPECT_EQ(h->arrows, carried);
}

TEST_F(PropsHub, CollectedArrowsFillTheQuiverUpToTwiceItsSize) {
  struct Case {
    int have, bundle, max, want;
  };
  // The limit is twice the quiver, 80 here: 70 + 12 is cut to 80. A hero already above it, at 85,
  // gains nothing but loses nothing either.
  const Case cases[] = {{70, 12, 40, 80}, {10, 12, 40, 22}, {85, 12, 40, 85}, {0, 12, 40, 12}};
  entities::Hero* h = client().local_hero;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.have);
    h->arrows = c.have;
    // Written straight into the derived stats. A refresh between here and the pickup would replace
    // these numbers.
    h->st.arrow_bundle = c.bundle;
    h->st.arrows_max = c.max;
    client().collect_pickup(*client().spawn_local_pickup("arrows", h->position(), {}));
    EXPECT_EQ(h->arrows, c.want);
  }
}

// Consumables go through the hero's own count: the last picked is selected, a kind that ran out
// counts as new, and a count never passes 9999.
TEST_F(PropsHub, CollectedConsumablesAreCountedByTheHero) {
  entities::Hero* h = client().local_hero;
  // Made and collected in one go without a step, so attraction and its delay play no part.
  auto pick = [&](const char* kind) { client().collect_pickup(*client().spawn_local_pickup(kind, h->position(), {})); };
  using Counts = std::vector<std::pair<std::string, int>>;
  pick("tnt");
  pick("strength");
  pick("tnt");
  // Kinds keep the order in which they were first picked, and the second tnt raises its count
  // instead of adding an entry.
  EXPECT_EQ(h->consumables, (Counts{{"tnt", 2}, {"strength", 1}}));
  EXPECT_EQ(h->cur_cons, "tnt");
  // The selected tnt is no longer in the list. Picking swiftness at its limit leaves the count
  // alone but still selects it.
  h->consumables = {{"swiftness", 9999}};
  pick("swiftness");
  EXPECT_EQ(h->consumables, (Counts{{"swiftness", 9999}}));
  EXPECT_EQ(h->cur_cons, "swiftness");
}

// A client whose profile counts its writes, with a gift waiting at the camp.
class SavedProfileHub : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_PRIVATE_NETNS();
    core::ProfileConfig pc;
    pc.seed = 3;
    pc.data_dir = dir.path();
    pc.pin_cost = core::PinHashCost::minimum();
    pc.write_file = [this](const std::string& path, const std::string& text) {
      // Counts every attempt, then really writes the file and reports whether that worked.
      ++writes;
      std::ofstream f(path, std::ios::binary | std::ios::trunc);
      f << text;
      return bool(f.flush());
    };
    profile = std::make_unique<core::Profile>(pc);
    profile->start();
    // Set before the hub starts, so the gift is already waiting when the client's session begins.
    profile->data["gift_ready"] = true;
    test_support::SessionHub::Options o;
    o.players = 2;
    // Only the client gets this profile; null is returned for the host. The hub gets a bare
    // pointer, so the fixture keeps ownership.
    o.profile = [this](int device) { return device == 1 ? profile.get() : nullptr; };
    hub = std::make_unique<test_support::SessionHub>(o);
    ASSERT_TRUE(hub->start());
    hub->step(3);
  }
  session::World& client() { return hub->world(1); }
  // The order of these members matters, as they are destroyed from last to first: the hub before
  // the profile it points to, the profile before the counter and directory its write function
  // uses.
  test_support::TempDir dir;
  int writes = 0;
  std::unique_ptr<core::Profile> profile;
  std::unique_ptr<test_support::SessionHub> hub;
};

TEST_F(SavedProfileHub, TheCampGiftGivesThirtyEmeraldsClearsTheGiftAndSaves) {
  entities::Prop* gift = nullptr;
  client().props.each([&](int, engine::Node3D* n) {
    // The cast is unchecked and relies on props holding nothing but Prop nodes.
    auto* p = static_cast<entities::Prop*>(n);
    if (p->type == "chest" && p->sub == "camp") gift = p;
  });
  ASSERT_NE(gift, nullptr);
  ASSERT_FALSE(gift->opened) << "a waiting gift leaves the camp chest closed";
  int total = 0, pickups = 0;
  client().pickup_made = [&](const std::string& k, glm::vec3, const entities::PickupData& d) {
    if (k == "emerald") total += d.amount, ++pickups;
  };
  const int before = writes;
  client().do_interact(*gift);
  EXPECT_TRUE(gift->opened);
  EXPECT_EQ(total, 30);
  // 30 over 14 pickups is 2 each with 2 left over: two of 3 and twelve of 2.
  EXPECT_EQ(pickups, 14);
  // The fallback is true, so the check can't pass merely because the key is missing.
  EXPECT_FALSE(core::pjson::to_bool(core::pjson::get(profile->data, "gift_ready"), true));
  EXPECT_GT(writes, before);
  client().do_interact(*gift);
  EXPECT_EQ(total, 30) << "once";
}

TEST_F(SavedProfileHub, OnlyCollectedItemsSaveTheProfile) {
  session::World& w = client();
  entities::Hero* h = w.local_hero;
  // Half health gives the apple something to heal.
  h->hp = h->max_hp * 0.5;
  struct Case {
    const char* kind;
    bool saves;
  };
  for (const Case& c : {Case{"emerald", false}, Case{"arrows", false}, Case{"apple", false}, Case{"tnt", false},
                        Case{"strength", false}, Case{"item", true}}) {
    SCOPED_TRACE(c.kind);
    entities::PickupData d;
    if (std::string(c.kind) == "item") d.item = profile->make_item("sword", 2, 1);
    entities::Pickup* p = w.spawn_local_pickup(c.kind, h->position(), d);
    // Read after the item and the pickup are made, so only a write caused by collecting counts.
    const int before = writes;
    w.collect_pickup(*p);
    EXPECT_EQ(writes > before, c.saves);
  }
}

// ---- pickups, on the client with its own hero standing still ----

class Pickups : public PropsHub {
 protected:
  // A pickup lying grounded at `dist` from the hero along x, old enough to be attracted.
  entities::Pickup* lying(const std::string& kind, float dist, double age = 0.6) {
    entities::Hero* h = client().local_hero;
    entities::PickupData d;
    if (kind == "item") d.item = client().profile().make_item("sword", 1, 0);
    // Spawning may toss the pickup, so position, speed, grounded and age are all overwritten. The
    // default age of 0.6 is past the half second in which nothing is attracted.
    entities::Pickup* p = client().spawn_local_pickup(kind, h->position(), d);
    p->set_position(h->position() + glm::vec3(dist, 0.3f, 0));
    p->vel = glm::vec3(0.0f);
    p->grounded = true;
    p->age = age;
    return p;
  }
  // Compares the pointer without following it, so it may be called after the pickup has been
  // freed.
  bool gone(const entities::Pickup* p) {
    const auto& v = client().pickups;
    return std::find(v.begin(), v.end(), p) == v.end();
  }
};

TEST_F(Pickups, AttractionRadiusByKindAndTheMagnetOption) {
  struct Case {
    const char* kind;
    bool magnet_on;
    float dist;
    bool comes;
  };
  // The distances bracket each radius. With the magnet, emeralds come from about 6 units, without
  // it from about 3.5. Arrows drop from at least 5.9 to about 1.3, and items stay at about 1.3
  // even with the magnet on.
  const Case cases[] = {
      {"emerald", true, 5.9f, true},  {"emerald", true, 6.1f, false}, {"arrows", true, 5.9f, true},
      {"emerald", false, 3.4f, true}, {"emerald", false, 3.6f, false}, {"arrows", false, 1.2f, true},
      {"arrows", false, 1.4f, false}, {"item", true, 1.2f, true},     {"item", true, 1.4f, false},
      {"tnt", true, 1.4f, false},     {"apple", true, 1.2f, true},
  };
  entities::Hero* h = client().local_hero;
  h->hp = h->max_hp * 0.5;  // food comes only to the hurt
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.magnet_on ? " magnet " : " no magnet ") + std::to_string(c.dist));
    client().profile().overrides["magnet"] = c.magnet_on;
    entities::Pickup* p = lying(c.kind, c.dist);
    // A single step is enough to set the flag and leaves the pickup in the world to be read.
    hub->step(1);
    EXPECT_EQ(p->magnet, c.comes);
    client().collect_pickup(*p);
  }
}

TEST_F(Pickups, NothingIsAttractedInTheFirstHalfSecondEvenAtTheHerosFeet) {
  entities::Pickup* p = lying("emerald", 0.0f, 0.0);
  double t = 0;
  while (!gone(p) && t < 2.0) {
    hub->step(1);
    t += hub->opt.dt;
    // The small margin allows for rounding in the summed frame times, so the frame that reaches
    // 0.5 isn't tested as an early one.
    if (t < 0.5 - 1e-9) {
      ASSERT_FALSE(p->magnet) << "at " << t;
    }
  }
  EXPECT_TRUE(gone(p));
  EXPECT_LT(t, 0.6);
}

TEST_F(Pickups, FoodWaitsWhileTheHeroIsWellAndComesOnceHurt) {
  entities::Hero* h = client().local_hero;
  h->hp = h->max_hp - 0.4;  // within half a point counts as full
  entities::Pickup* p = lying("apple", 1.0f);
  hub->step(30);
  EXPECT_FALSE(gone(p));
  EXPECT_FALSE(p->magnet);
  h->hp = h->max_hp - 5;
  hub->step(30);
  EXPECT_TRUE(gone(p));
  EXPECT_GT(h->hp, h->max_hp - 5);
}

TEST_F(Pickups, AnEmeraldFromSixUnitsArrivesInAboutFourTenthsOfASecond) {
  client().profile().overrides["magnet"] = true;
  const int before = client().profile().emeralds();
  // Just inside the 6 unit radius and already old enough, so the time measured is the flight
  // alone. Arriving in 0.3 to 0.5 s means an average of roughly 12 to 20 units a second.
  entities::Pickup* p = lying("emerald", 5.9f);
  p->amount = 4;
  double t = 0;
  while (!gone(p) && t < 2.0) {
    hub->step(1);
    t += hub->opt.dt;
  }
  EXPECT_GT(t, 0.3);
  EXPECT_LT(t, 0.5);
  // The amount is credited as it stands: a pickup of 4 adds 4.
  EXPECT_EQ(client().profile().emeralds() - before, 4);
}

TEST_F(Pickups, ATossOverAColumnWithoutFloorDropsOntoFloor) {
  session::World& w = client();
  // The hero stands well away so nothing is attracted.
  w.local_hero->set_position(w.lv.nearest_walkable(O + glm::vec3(-9, 0, 0)));
  const int cx = int(std::floor(O.x)), cz = int(std::floor(O.z));
  const float floor = w.lv.floor_at(cx, cz);
  ASSERT_NE(floor, world::LevelData::NO_FLOOR);
  // Case 1: the next column along the toss has no floor: the pickup stops over its own column.
  auto no_floor = [&](int x) {
    // Height and walk flag are changed together so that the grid doesn't contradict itself. Only
    // the client's level is touched, and the pickups of this test live there.
    w.lv.floor_h[std::size_t(w.lv.ci(x, cz))] = world::LevelData::NO_FLOOR;
    w.lv.cflags[std::size_t(w.lv.ci(x, cz))] &= uint8_t(~world::LevelData::CF_WALK);
  };
  no_floor(cx + 1);
  entities::Pickup* p = w.spawn_local_pickup("emerald", {cx + 0.7f, floor, cz + 0.5f}, {});
  // At 6 units a second the 0.3 units to the column's edge take 0.05 s, so without the stop the
  // pickup would soon be over the gap.
  p->vel = {6.0f, 3.0f, 0.0f};
  hub->step(60);
  EXPECT_TRUE(p->grounded);
  EXPECT_EQ(int(std::floor(p->position().x)), cx);
  EXPECT_NEAR(p->position().y, floor + 0.3f, 1e-4);
  // Case 2: over a column without floor whose next one has none either: the nearest floor.
  no_floor(cx + 2);
  // Starts in the middle of the gap made for case 1. With the column ahead gone as well, neither
  // stopping nor flying on finds a floor there.
  entities::Pickup* q = w.spawn_local_pickup("emerald", {cx + 1.5f, floor, cz + 0.5f}, {});
  q->vel = {6.0f, 3.0f, 0.0f};
  hub->step(60);
  EXPECT_TRUE(q->grounded);
  EXPECT_NE(w.lv.floor_at_pos(q->position()), world::LevelData::NO_FLOOR);
  EXPECT_NEAR(q->position().y, w.lv.floor_at_pos(q->position()) + 0.3f, 1e-4);
}

}  // namespace
