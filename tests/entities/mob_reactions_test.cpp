// A creature's reaction to damage and the display of announced actions, on the host and on a
// client.
#include <cmath>

#include "behaviour_fixture.h"
#include "entities/fx/fx.h"

namespace {

using entities::Mob;
using mob_test::BehaviourFixture;

// Two entry points are tested here: on_damaged, which pushes, flashes and may break a windup, and
// show_action, which plays an announced action. The last argument of make_in chooses the host or
// the client side, and only the host may change how the creature moves or fights.
class Reactions : public BehaviourFixture {};

constexpr glm::vec3 HOME{4.5f, 0.0f, 5.5f};

TEST_F(Reactions, KnockbackByKindAndNoneForBosses) {
  struct Case { const char* kind; double factor; double speed; };
  // A plain creature is pushed at 5 × factor. The iron golem and the gaunter take 0.3 of that,
  // 1.5, and the two bosses take nothing, even at factor 2.
  for (const Case c : {Case{"zombie", 1.0, 5.0}, Case{"zombie", 0.5, 2.5}, Case{"iron_golem", 1.0, 1.5},
                       Case{"gaunter", 1.0, 1.5}, Case{"hollowguard", 1.0, 0.0}, Case{"slime_king", 2.0, 0.0},
                       Case{"zombie", 0.0, 0.0}}) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.factor));
    Mob& m = make_in(c.kind, HOME);
    // The source is 3 higher than the creature, but the height is dropped before the direction is
    // scaled. Otherwise only about 1.58 of the 5 would be left along x.
    m.on_damaged(5.0, HOME + glm::vec3(-1.0f, 3.0f, 0.0f), c.factor);
    EXPECT_NEAR(glm::length(m.kb), c.speed, 1e-5);
    if (c.speed > 0) {
      EXPECT_GT(m.kb.x, 0.0f);  // away from the source, flat
      EXPECT_EQ(m.kb.y, 0.0f);
    }
    // Holds for the bosses and for factor 0 as well: the bar and the flash do not depend on a
    // push.
    EXPECT_DOUBLE_EQ(m.hp_bar_t, Mob::BAR_TIME);
    EXPECT_GT(m.flash_t, 0.0);
  }
  // a new push replaces the one in progress; a source on the creature pushes nothing
  Mob& m = make_in("zombie", HOME);
  m.on_damaged(1.0, HOME - glm::vec3(1.0f, 0, 0), 1.0);
  // Were pushes added up, x would still be 5 after this one.
  m.on_damaged(1.0, HOME + glm::vec3(0, 0, 1.0f), 1.0);
  EXPECT_NEAR(m.kb.z, -5.0f, 1e-5);
  EXPECT_NEAR(m.kb.x, 0.0f, 1e-5);
  // A source on the same spot gives no direction, so the earlier push is left as it was.
  m.on_damaged(1.0, HOME, 1.0);
  EXPECT_NEAR(m.kb.z, -5.0f, 1e-5);
}

TEST_F(Reactions, AQuarterOfHitsBreakAWindupOnTheHostOnly) {
  struct Case { const char* kind; bool auth; bool breaks; };
  for (const Case c : {Case{"zombie", true, true}, Case{"zombie", false, false}, Case{"gaunter", true, false},
                       Case{"hexcaller", true, false}, Case{"emberite_golem", true, false}}) {
    SCOPED_TRACE(std::string(c.kind) + (c.auth ? " host" : " client"));
    Mob& m = make_in(c.kind, HOME, standing(), c.auth);
    int broken = 0;
    for (int i = 0; i < 800; ++i) {
      // Each hit meets a fresh windup, which makes the 800 tries independent of one another.
      m.state = Mob::S_WINDUP;
      m.st_t = 0.2;
      m.atk_cd = 1.0;
      m.on_damaged(1.0, HOME - glm::vec3(1.0f, 0, 0), c.auth ? 1.0 : 0.0);
      if (m.state == Mob::S_IDLE) {
        ++broken;
        EXPECT_EQ(m.st_t, 0.2);  // the timer and the spent cooldown stay
        EXPECT_EQ(m.atk_cd, 1.0);
      }
    }
    if (c.breaks) {
      // A quarter of 800 is 200. The bounds of 152 and 248 lie almost four standard deviations
      // away, so chance rarely fails the test.
      EXPECT_GT(broken, 800 * 0.19);
      EXPECT_LT(broken, 800 * 0.31);
    } else {
      EXPECT_EQ(broken, 0);
    }
  }
}

TEST_F(Reactions, AClientFlashesAndShowsTheBarButIsNotPushed) {
  Mob& m = make_in("zombie", HOME, standing(), false);
  m.on_damaged(3.0, HOME - glm::vec3(1.0f, 0, 0), 0.0);
  // A client takes its positions from snapshots, so a push of its own would work against them.
  EXPECT_EQ(glm::length(m.kb), 0.0f);
  EXPECT_DOUBLE_EQ(m.hp_bar_t, Mob::BAR_TIME);
  EXPECT_GT(m.flash_t, 0.0);
  // nonsense from the wire changes nothing
  Mob& n = make_in("zombie", HOME);
  n.on_damaged(std::nan(""), HOME, 1.0);
  // A NaN that got into kb would spread to the position and stay there. The comparison with 0
  // below also fails for NaN.
  n.on_damaged(1.0, glm::vec3(std::nanf("")), 1.0);
  EXPECT_EQ(glm::length(n.kb), 0.0f);
}

TEST_F(Reactions, AnnouncedActionsShowTheirSoundsParticlesAndStates) {
  struct Case { const char* action; const char* sound; double db; bool particles; double shake; };
  for (const Case c : {Case{"windup", "grunt", -6, false, 0}, Case{"aim", "bow_draw", -6, false, 0},
                       Case{"fuse", "fuse", 0, false, 0}, Case{"cast", "magic", 0, true, 0},
                       Case{"summon", "magic", 0, true, 0}, Case{"drink", "", 0, true, 0},
                       Case{"roar", "roar", 0, false, 0.6}, Case{"boom", "roar", -4, true, 0},
                       Case{"slam", "magic", -4, true, 0}, Case{"dance", "", 0, false, 0}}) {
    SCOPED_TRACE(c.action);
    entities::FX fx;
    sp.fx_pool = &fx;
    sp.sounds.clear();
    sp.shakes.clear();
    Mob& m = make_in("zombie", HOME);
    m.show_action(c.action);
    if (*c.sound) {
      ASSERT_EQ(sp.sounds.size(), 1u);
      EXPECT_EQ(sp.sounds[0].name, c.sound);
      EXPECT_EQ(sp.sounds[0].db, c.db);
      EXPECT_EQ(sp.sounds[0].at, m.position());
    } else {
      EXPECT_TRUE(sp.sounds.empty());
    }
    EXPECT_EQ(fx.count() > 0, c.particles);
    EXPECT_EQ(sp.shakes.empty(), c.shake == 0);
    const std::string a = c.action;
    // Only boom and slam are remembered in wcast.
    EXPECT_EQ(m.wcast, a == "boom" || a == "slam" ? a : "");
    EXPECT_EQ(m.state, Mob::S_IDLE);  // the host keeps its own state
    // fx lives only for this pass of the loop, so the session must let go of it before it is
    // destroyed.
    sp.fx_pool = nullptr;
  }
}

TEST_F(Reactions, AFuseOnAClientHoldsUntilTheSnapshotCarriesIt) {
  Mob& m = make_in("boomling", HOME, standing(), false);
  // The last snapshot says the creature is walking, and none with the fuse follows. The update
  // must not fall back to that older state once the action has been shown.
  m.apply_snap(HOME, 0, Mob::S_MOVE, 1, 0);
  m.process(0.05);
  m.show_action("fuse");
  EXPECT_EQ(m.state, Mob::S_FUSE);
  EXPECT_EQ(m.st_t, 0.0);
  m.process(0.05);
  EXPECT_EQ(m.state, Mob::S_FUSE);
  // The fuse timer starts from zero at the announcement and runs on the client's own frames.
  EXPECT_NEAR(m.st_t, 0.05, 1e-9);
}

}  // namespace
