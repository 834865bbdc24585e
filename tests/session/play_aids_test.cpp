// The play aids on a small real level, headless and on a fixed step: the target ring, the
// explored mask, the combat zoom, ambient particles by theme and the guide trail (read back from
// the effect pool), and on the hub the far-ally choice and the teleport to it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "core/profile/profile.h"
#include "engine/scene/mesh_instance.h"
#include "engine/scene_tree.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/records/spawn_records.h"
#include "support/host_combat_fixture.h"
#include "support/netns.h"
#include "support/session_hub.h"
#include "support/recording_hud.h"
#include "world/view/world_env.h"

using core::game::LoadRequest;
using session::World;

namespace {

using BossHud = test_support::RecordingHud;

// One offline session in a scene tree of its own, stepped at a fixed frame time.
class Aids : public ::testing::Test {
 protected:
  void build(LoadRequest r = {"mission", "gloomtangle", 4242, 1}) {
    tree = std::make_unique<engine::SceneTree>();
    session::WorldContext ctx;
    ctx.make_hud = [this](World&) {
      auto h = std::make_unique<BossHud>();
      hud = h.get();
      return h;
    };
    w = tree->root()->add_child(std::make_unique<World>(ctx));
    w->build(r);
    ASSERT_NE(w->local_hero, nullptr);
    // The aids are tested against objectives the test sets; the mission's director would set its own.
    if (w->director) {
      w->remove_child(w->director);
      w->director = nullptr;
    }
    O = w->lv.nearest_walkable(w->lv.spawn + glm::vec3(1, 0, 1));
    w->local_hero->set_position(O);
    w->local_hero->yaw = 0;  // facing +z
  }
  void run(double seconds) { tree->run_frames(int(seconds / DT + 0.5), DT); }
  entities::Mob* mob_at(glm::vec3 off, const std::string& kind = "zombie") {
    entities::MobSpawnOptions opts;
    opts.rise = false;
    entities::Mob* m = w->spawn_mob(kind, O + off, opts);
    EXPECT_NE(m, nullptr);
    if (!m) return nullptr;
    m->set_position(O + off);
    m->think_t = 1e9;
    return m;
  }
  // A walkable column centre whose flat distance from O lies in [lo, hi].
  glm::vec3 walkable_between(double lo, double hi) {
    for (int z = 0; z < w->lv.d; ++z)
      for (int x = 0; x < w->lv.w; ++x) {
        if (!w->lv.walkable(x, z)) continue;
        const glm::vec3 p(x + 0.5f, w->lv.floor_at(x, z), z + 0.5f);
        const double d = std::hypot(p.x - O.x, p.z - O.z);
        if (d >= lo && d <= hi && !w->lv.find_path(O, p).empty()) return p;
      }
    ADD_FAILURE() << "no walkable column " << lo << ".." << hi << " away";
    return O;
  }

  static constexpr double DT = 0.05;
  std::unique_ptr<engine::SceneTree> tree;
  World* w = nullptr;
  BossHud* hud = nullptr;
  glm::vec3 O{0.0f};
};

bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) { return glm::distance(a, b) <= eps; }

}  // namespace

TEST_F(Aids, TargetRingMarksTheNextSwingsChoiceOrTheDrawnBows) {
  struct Case {
    const char* name;
    glm::vec3 off;
    bool aiming, downed, shown;
  };
  const Case cases[] = {
      {"ahead within reach", {0, 0, 2}, false, false, true},
      {"behind within reach: the swing turns to it", {0, 0, -2}, false, false, true},
      {"behind, beyond reach", {0, 0, -6}, false, false, false},
      {"ahead beyond any reach", {0, 0, 9}, false, false, false},
      {"behind while the bow is drawn", {0, 0, -15}, true, false, true},
      {"drawn bow, beyond 22", {0, 0, 23}, true, false, false},
      {"hero down", {0, 0, 2}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build();
    entities::Mob* m = mob_at(c.off);
    ASSERT_NE(m, nullptr);
    run(0.5);  // the clock moves the pulse off its rest size
    entities::Hero& h = *w->local_hero;
    h.set_position(O);
    h.yaw = 0;
    m->set_position(O + c.off);
    h.aiming = c.aiming;
    h.downed = c.downed;
    w->_update_target_ring();
    ASSERT_NE(w->target_ring, nullptr);
    EXPECT_EQ(w->target_ring->visible(), c.shown);
    if (!c.shown) continue;
    const double ms = tree->time() * 1000.0;
    const float s = float((2.0 * m->radius + 0.7) * (1.0 + 0.06 * std::sin(0.008 * ms)));
    EXPECT_TRUE(near(w->target_ring->position(), m->position() + glm::vec3(0, 0.07f, 0)));
    EXPECT_NEAR(w->target_ring->scale().x, s, 1e-5);
    EXPECT_NEAR(w->target_ring->scale().y, s, 1e-5);  // the flat quad's second ground axis
  }
}

TEST_F(Aids, TargetRingNeverShowsInTheCamp) {
  build({"camp", "", 7, 1});
  mob_at({0, 0, 2});
  run(0.5);
  w->local_hero->set_position(O);
  w->_update_target_ring();
  EXPECT_FALSE(w->target_ring->visible());
}

TEST_F(Aids, ExploredMaskIsADiscOfElevenClippedAtTheEdges) {
  build();
  const int W = w->lv.w, D = w->lv.d;
  ASSERT_GT(W, 40);
  ASSERT_GT(D, 40);
  struct Case {
    const char* name;
    glm::vec3 at;
    int marked;
  };
  const Case cases[] = {
      {"open ground (truncated to 30, 30)", {30.9f, 0, 30.2f}, 377},
      {"the near corner", {0.5f, 0, 0.5f}, 106},
      {"the far corner", {W - 0.5f, 0, D - 0.5f}, 106},
      {"off the level by three", {-3.7f, 0, 5.5f}, 111},  // -3.7 truncates to -3
      {"not a number", {NAN, 0, 5}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::fill(w->explored.begin(), w->explored.end(), 0);
    w->local_hero->set_position(c.at);
    w->_explore(1.0);  // past any countdown: updates now
    int marked = 0;
    for (uint8_t b : w->explored) marked += b;
    EXPECT_EQ(marked, c.marked);
  }
  // Throttled: a move shows only once 0.3 s have passed since the last update.
  std::fill(w->explored.begin(), w->explored.end(), 0);
  w->local_hero->set_position({30.5f, 0, 30.5f});
  w->_explore(0.2);
  EXPECT_EQ(w->explored[size_t(30 + 30 * W)], 0);
  w->_explore(0.11);
  EXPECT_EQ(w->explored[size_t(30 + 30 * W)], 1);
  EXPECT_EQ(w->explored[size_t(30 + 11 + 30 * W)], 1);
  EXPECT_EQ(w->explored[size_t(30 + 11 + 31 * W)], 0);
}

TEST_F(Aids, CombatZoomEasesOutInAFightAndBackAfter) {
  struct Case {
    const char* name;
    LoadRequest level;
    std::vector<glm::vec3> enemies;
    int dead;          // how many of them are dead
    bool boss_on_bar;  // the first enemy is on the boss bar
    bool combat;
  };
  const LoadRequest mission{"mission", "gloomtangle", 4242, 1};
  const Case cases[] = {
      {"no one near", mission, {}, 0, false, false},
      {"three within 12", mission, {{3, 0, 0}, {0, 0, 5}, {-8, 0, 8}}, 0, false, true},
      {"two within 12", mission, {{3, 0, 0}, {0, 0, 5}}, 0, false, false},
      {"third at 13", mission, {{3, 0, 0}, {0, 0, 5}, {13, 0, 0}}, 0, false, false},
      {"three, one dead", mission, {{3, 0, 0}, {0, 0, 5}, {-5, 0, 0}}, 1, false, false},
      {"a living boss far off", mission, {{30, 0, 0}}, 0, true, true},
      {"the boss dead", mission, {{30, 0, 0}}, 1, true, false},
      {"the arena", {"arena", "arena:fair:3", 5, 1}, {}, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.level);
    std::vector<entities::Mob*> ms;
    for (glm::vec3 off : c.enemies) ms.push_back(mob_at(off));
    for (int i = 0; i < c.dead; ++i) ms[size_t(i)]->dead = true;
    if (c.boss_on_bar) hud->boss = ms[0]->id;
    w->base_zoom = 1.2f;
    w->env->zoom = 1.2f;
    // The first frame counts at once and moves by dt × 1.5 of the gap (dt × 0.6 when calm).
    w->_combat_camera(0.1, O);
    EXPECT_NEAR(w->env->zoom, c.combat ? 1.2f + 0.12f * 0.15f : 1.2f, 1e-5);
    for (int i = 0; i < 200; ++i) w->_combat_camera(DT, O);
    EXPECT_NEAR(w->env->zoom, c.combat ? 1.32f : 1.2f, 1e-3);
    if (!c.combat) continue;
    // The fight ends: back toward the base zoom at the calm rate.
    if (c.level.kind == "arena") continue;
    for (entities::Mob* m : ms) m->dead = true;
    w->_combat_camera(0.3, O);
    const float z = w->env->zoom;
    w->_combat_camera(0.1, O);
    EXPECT_NEAR(w->env->zoom, z + (1.2f - z) * 0.06f, 1e-5);
  }
}

TEST_F(Aids, AmbientParticlesFollowTheThemeTable) {
  struct Case {
    const char* theme;
    float y_off;
    glm::vec3 v_lo, v_hi;
    std::vector<glm::vec3> cols;
    float life_lo, life_hi, size, grav;
  };
  const Case cases[] = {
      {"camp", 0, {-0.3f, -0.1f, -0.3f}, {0.3f, 0.2f, 0.3f}, {{1.0f, 0.9f, 0.45f}}, 2, 4, 0.07f, -0.02f},
      {"gloomtangle", 0, {-0.3f, -0.1f, -0.3f}, {0.3f, 0.2f, 0.3f}, {{0.85f, 1.0f, 0.35f}}, 2, 4, 0.07f, -0.02f},
      {"brinemere", 0, {0.2f, -0.05f, -0.2f}, {0.6f, 0.1f, 0.2f}, {{1, 1, 0.9f}}, 3, 3, 0.045f, 0},
      {"harvestdell", 4, {0.3f, -0.6f, -0.3f}, {0.8f, -0.6f, 0.3f},
       {{0.85f, 0.45f, 0.1f}, {0.75f, 0.25f, 0.1f}, {0.9f, 0.7f, 0.2f}}, 5, 5, 0.09f, 0.05f},
      {"bogmire", -0.5f, {-0.1f, 0.2f, -0.1f}, {0.1f, 0.4f, 0.1f}, {{0.55f, 0.85f, 0.35f}}, 3.5f, 3.5f, 0.06f, -0.02f},
      {"cinderdeep", -1, {-0.2f, 0.4f, -0.2f}, {0.2f, 0.9f, 0.2f}, {{1.0f, 0.25f, 0.1f}}, 2.5f, 2.5f, 0.06f, -0.05f},
      {"sunvault", -1.5f, {1.5f, 0.05f, -0.5f}, {2.5f, 0.05f, 0.5f}, {{0.92f, 0.82f, 0.6f}}, 2.5f, 2.5f, 0.06f, 0},
      {"nightspire", -1, {-0.15f, 0.3f, -0.15f}, {0.15f, 0.7f, 0.15f}, {{0.75f, 0.4f, 1.0f}}, 3, 3, 0.07f, -0.05f},
  };
  const glm::vec3 C(40, 3, 40);
  const float e = 1e-4f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.theme);
    build();
    w->mission->theme = c.theme;
    const int before = w->fx->count();
    w->_ambient(1.0, C);
    const entities::FX::Particles& p = w->fx->particles();
    ASSERT_EQ(p.count - before, 10);
    for (int i = before; i < p.count; ++i) {
      const glm::vec3 d = p.pos[size_t(i)] - C;
      EXPECT_TRUE(std::abs(d.x) <= 14 + e && std::abs(d.z) <= 14 + e) << i;
      EXPECT_TRUE(d.y >= 0.5f + c.y_off - e && d.y <= 5.0f + c.y_off + e) << d.y;
      const glm::vec3 v = p.vel[size_t(i)];
      for (int k = 0; k < 3; ++k) EXPECT_TRUE(v[k] >= c.v_lo[k] - e && v[k] <= c.v_hi[k] + e) << k << " " << v[k];
      bool col_ok = false;
      for (glm::vec3 col : c.cols) col_ok = col_ok || near(p.col[size_t(i)], col);
      EXPECT_TRUE(col_ok);
      EXPECT_TRUE(p.life[size_t(i)] >= c.life_lo - e && p.life[size_t(i)] <= c.life_hi + e);
      EXPECT_FLOAT_EQ(p.size[size_t(i)], c.size);
      EXPECT_FLOAT_EQ(p.grav[size_t(i)], c.grav);
    }
  }
}

TEST_F(Aids, AmbientRateIsTenASecondFourAtQualityZeroAndNoneForAnUnknownTheme) {
  build();
  const glm::vec3 C(40, 3, 40);
  auto made = [&](double seconds) {
    const int before = w->fx->count();
    for (int i = 0; i < int(seconds / 0.1 + 0.5); ++i) w->_ambient(0.1, C);
    return w->fx->count() - before;
  };
  EXPECT_EQ(made(1.0), 10);
  w->quality = 0;
  EXPECT_EQ(made(1.0), 4);
  // A theme outside the table owes and drops: nothing carries over to the next theme.
  w->mission->theme = "fernhollow";
  w->quality = 1;
  EXPECT_EQ(made(0.15), 0);
  w->mission->theme = "camp";
  w->_ambient(0.05, C);
  EXPECT_EQ(made(0.0), 0);
  // The camp and the arena drift the camp's motes.
  for (const LoadRequest& r : {LoadRequest{"camp", "", 7, 1}, LoadRequest{"arena", "arena:fair:3", 5, 1}}) {
    build(r);
    const int before = w->fx->count();
    w->_ambient(1.0, C);
    ASSERT_EQ(w->fx->count() - before, 10);
    EXPECT_TRUE(near(w->fx->particles().col[size_t(before)], {1.0f, 0.9f, 0.45f}));
  }
  // Frame times that are no time make nothing.
  build();
  const int before = w->fx->count();
  for (double dt : {0.0, -1.0, double(NAN)}) w->_ambient(dt, C);
  EXPECT_EQ(w->fx->count(), before);
}

namespace {

bool is_guide(const entities::FX::Particles& p, int i) {
  return std::abs(p.size[size_t(i)] - 0.12f) < 1e-6f && near(p.col[size_t(i)], {1.0f, 0.9f, 0.4f});
}
int guide_count(const World& w) {
  int n = 0;
  for (int i = 0; i < w.fx->particles().count; ++i) n += is_guide(w.fx->particles(), i);
  return n;
}

}  // namespace

TEST_F(Aids, GuideTrailRunsOutwardAlongThePathAsAWaveOfTen) {
  build();
  const glm::vec3 goal = walkable_between(28, 34);
  w->objective.pos = goal;
  w->guide_t = 0;
  w->_guide(0.0);  // due now: the path is searched and the sparkles wait index × 0.03 s
  const glm::vec3 hero = w->local_hero->position();
  EXPECT_EQ(guide_count(*w), 0);
  // Sampled between due times: sparkle k (path index 2k) falls due at 0.06 × k.
  struct Sample {
    double at;
    int count;
  };
  double t = 0;
  for (const Sample s : {Sample{0.09, 1}, Sample{0.33, 5}, Sample{0.63, 10}, Sample{1.0, 10}}) {
    while (t + 1e-9 < s.at) {
      tree->run_frames(1, 0.01);
      t += 0.01;
    }
    EXPECT_EQ(guide_count(*w), s.count) << "at " << s.at;
  }
  // Each starts 0.35 over its column's floor and rises (at 0.4 a second, slowed by the pool's drag).
  const entities::FX::Particles& p = w->fx->particles();
  float nearest = 1e9f;
  for (int i = 0; i < p.count; ++i) {
    if (!is_guide(p, i)) continue;
    const glm::vec3 q = p.pos[size_t(i)];
    const int cx = int(std::floor(q.x)), cz = int(std::floor(q.z));
    EXPECT_NEAR(q.x - float(cx), 0.5f, 1e-4);
    EXPECT_NEAR(q.z - float(cz), 0.5f, 1e-4);
    const float age = p.full[size_t(i)] - p.life[size_t(i)];
    const float base = w->lv.floor_at(cx, cz) + 0.35f;
    EXPECT_TRUE(q.y >= base - 1e-4f && q.y <= base + 0.4f * age + 1e-3f) << q.y - base << " after " << age;
    const glm::vec3 v = p.vel[size_t(i)];
    EXPECT_TRUE(v.x == 0 && v.z == 0 && v.y > 0 && v.y <= 0.4f + 1e-6f);
    EXPECT_FLOAT_EQ(p.grav[size_t(i)], 0.0f);
    EXPECT_NEAR(p.full[size_t(i)], 1.1f, 1e-5);
    nearest = std::min(nearest, std::hypot(q.x - hero.x, q.z - hero.z));
  }
  EXPECT_GT(nearest, 1.0f);  // index 2: two steps out, not under the hero
  EXPECT_LT(nearest, 3.5f);
}

TEST_F(Aids, GuideTrailStaysDarkWithoutAFarObjectiveOrWhenOff) {
  struct Case {
    const char* name;
    double goal_dist;  // < 0: no position
    bool option_on, downed;
  };
  const Case cases[] = {
      {"objective 5 away", 5, true, false},
      {"objective without a position", -1, true, false},
      {"option off", 30, false, false},
      {"hero down", 30, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build();
    if (c.goal_dist < 0) w->objective.pos = glm::vec3(0.0f);
    else w->objective.pos = walkable_between(c.goal_dist - 0.8, c.goal_dist + 2);
    if (c.goal_dist == 5) w->objective.pos = O + glm::vec3(0, 0, 5);
    if (!c.option_on) w->profile().overrides["guide"] = false;
    w->local_hero->downed = c.downed;
    w->guide_t = 0;
    run(2.0);
    EXPECT_EQ(guide_count(*w), 0);
  }
}

TEST_F(Aids, GuideSparklesDueAfterTheSessionIsFreedAreDropped) {
  build();
  w->objective.pos = walkable_between(28, 34);
  w->guide_t = 0;
  w->_guide(0.0);
  ASSERT_GT(tree->pending_waits(), 0u);
  tree->root()->remove_child(w);  // the level ends with its sparkles still waiting
  w = nullptr;
  tree->run_frames(40, 0.02);  // under the sanitizers a wait that touched the freed pool would fail here
  EXPECT_EQ(tree->pending_waits(), 0u);
}

// ---- the far ally and the teleport, between devices ----

class FarAlly : public ::testing::Test {
 protected:
  void start(int players) {
    REQUIRE_PRIVATE_NETNS();
    test_support::SessionHub::Options o;
    o.players = players;
    o.dt = 0.05;
    o.level = {"mission", "gloomtangle", 4242, 1};
    hub = std::make_unique<test_support::SessionHub>(o);
    ASSERT_TRUE(hub->start());
    hub->step(3);
    O = host().lv.nearest_walkable(host().lv.spawn + glm::vec3(1, 0, 1));
  }
  World& host() { return hub->world(0); }
  World& client() { return hub->world(1); }
  // The copy of peer `peer` on device `dev`, placed at O + off (not stepped, so it stays).
  entities::Hero* copy_at(int dev, int peer, glm::vec3 off) {
    entities::Hero* h = hub->world(dev).heroes.get(peer);
    EXPECT_NE(h, nullptr);
    if (h) h->set_position(O + off);
    return h;
  }
  std::unique_ptr<test_support::SessionHub> hub;
  glm::vec3 O{0.0f};
};

TEST_F(FarAlly, IsTheLivingPartnerNearestTheObjectiveWhenMoreThan22Away) {
  start(1);
  EXPECT_EQ(host().far_ally(), nullptr);  // alone
  start(3);
  World& w = host();
  struct Case {
    const char* name;
    glm::vec3 p2, p3;
    bool down2;
    glm::vec3 goal;  // relative to O; zero: no position
    int expect;      // peer, 0 for none
  };
  const glm::vec3 none(0.0f);
  const Case cases[] = {
      {"one at 22.5, one near", {22.5f, 0, 0}, {3, 0, 0}, false, none, 2},
      {"first in order at 21", {21, 0, 0}, {30, 0, 0}, false, none, 0},
      {"the one nearer the objective", {0, 0, 25}, {0, 0, -25}, false, {0, 0, -40}, 3},
      {"nearer the objective but close by", {0, 0, 30}, {0, 0, -10}, false, {0, 0, -40}, 0},
      {"the downed one is skipped", {30, 0, 0}, {0, 0, 25}, true, none, 3},
      {"one that is nowhere is skipped", {NAN, 0, 0}, {0, 0, 25}, false, none, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.local_hero->set_position(O);
    copy_at(0, 2, c.p2)->downed = c.down2;
    copy_at(0, 3, c.p3)->downed = false;
    w.objective.pos = c.goal == none ? none : O + c.goal;
    entities::Hero* a = w.far_ally();
    EXPECT_EQ(a ? a->peer_id : 0, c.expect);
  }
}

TEST_F(FarAlly, TeleportLandsBesideThePartnerOnceInFiveSeconds) {
  start(2);
  World& w = client();
  const glm::vec3 ally = [&] {
    // a walkable spot about 25 away on the client's level
    for (int z = 0; z < w.lv.d; ++z)
      for (int x = 0; x < w.lv.w; ++x) {
        const glm::vec3 p(x + 0.5f, w.lv.floor_at(x, z), z + 0.5f);
        if (w.lv.walkable(x, z) && std::abs(std::hypot(p.x - O.x, p.z - O.z) - 25.0) < 0.5) return p;
      }
    return O;
  }();
  ASSERT_NE(ally, O);
  auto place = [&] {
    host().local_hero->set_position(ally);
    w.heroes.get(1)->set_position(ally);
    w.local_hero->set_position(O);
  };
  place();
  test_support::CallRecord states;
  states.attach(host(), "rpc_hero_state");
  hub->net(0).process(hub->opt.dt);  // what the client sent in its last frame
  states.calls.clear();
  const int flashes = w.fx->fcount();
  ASSERT_TRUE(w.teleport_to_ally());
  const glm::vec3 at = w.local_hero->position();
  EXPECT_LT(std::hypot(at.x - (ally.x + 1), at.z - (ally.z + 1)), 2.5);
  EXPECT_EQ(w.tp_cd, 5.0);
  EXPECT_EQ(w.env->smoothed(), at);  // the camera jumped with the hero
  // magic at both ends: one flash a metre above where the hero left and where it landed
  ASSERT_EQ(w.fx->fcount() - flashes, 2);
  const auto& f = w.fx->flashes();
  EXPECT_TRUE(near(f.pos[size_t(flashes)], O + glm::vec3(0, 1, 0)));
  EXPECT_TRUE(near(f.pos[size_t(flashes + 1)], at + glm::vec3(0, 1, 0)));
  EXPECT_TRUE(near(f.col[size_t(flashes)], {0.3f, 0.9f, 0.8f}));
  // The new state goes out at once: the host has it before the client's next frame.
  hub->net(0).process(hub->opt.dt);
  ASSERT_EQ(states.calls.size(), 1u);
  const engine::net::Vec3 sent = states.calls[0][1].as_vec3();
  EXPECT_TRUE(near({sent.x, sent.y, sent.z}, at, 1e-3f));

  // Refused while the cooldown runs, allowed again after 5 s.
  place();
  EXPECT_FALSE(w.teleport_to_ally());
  hub->step(96);  // 4.8 s
  place();
  EXPECT_FALSE(w.teleport_to_ally());
  hub->step(6);
  place();
  EXPECT_TRUE(w.teleport_to_ally());
}

TEST_F(FarAlly, APartnerOffTheLevelIsNotJumpedTo) {
  start(2);
  World& w = client();
  test_support::LogLines log;
  w.local_hero->set_position(O);
  w.heroes.get(1)->set_position({-500, 0, -500});
  EXPECT_NE(w.far_ally(), nullptr);  // far, so the button shows...
  EXPECT_FALSE(w.teleport_to_ally());  // ...but the press does nothing
  EXPECT_EQ(w.local_hero->position(), O);
  EXPECT_LE(w.tp_cd, 0.0);  // no cooldown started
  EXPECT_EQ(log.count("[aid]"), 1);
  w.heroes.get(1)->set_position({NAN, 0, 0});
  EXPECT_EQ(w.far_ally(), nullptr);
  EXPECT_FALSE(w.teleport_to_ally());
  EXPECT_EQ(w.local_hero->position(), O);
  // A downed hero cannot use it either.
  w.heroes.get(1)->set_position(O + glm::vec3(30, 0, 0));
  w.local_hero->downed = true;
  EXPECT_FALSE(w.teleport_to_ally());
}
