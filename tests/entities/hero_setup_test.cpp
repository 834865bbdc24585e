// Hero set-up and look: the local hero's stats and full health, remote heroes without stats,
// name tags, slot rings (including slots a peer should never send), held items, and stats that
// follow equipment changes.
#include "art/box_model.h"
#include "entities/hero_fixture.h"

using entities::Hero;
using entities::HeroLook;

namespace {

// Builds heroes with make_hero, local or remote, and checks what set-up derives from the look and
// the profile. A local hero gets stats, and its maxima come from them; a remote one has none and
// is driven by apply_net_state. The visibility checks after a network state call process first, so
// that the new state reaches the nodes. Later changes go through refresh_look for items and name,
// and through wear followed by compute_stats for numbers.
class HeroSetup : public hero_test::HeroFixture {};

}  // namespace

TEST_F(HeroSetup, LocalHeroStartsWithItsStatsAndFullQuiver) {
  auto h = make_hero(true, own_look());
  EXPECT_EQ(h->team, Hero::TEAM_HERO);
  EXPECT_EQ(h->id, 1);
  EXPECT_EQ(h->peer_id, 1);
  EXPECT_DOUBLE_EQ(h->radius, 0.32);
  // The checks below compare against st, which means something only when the hero has stats.
  ASSERT_TRUE(h->has_stats);
  EXPECT_DOUBLE_EQ(h->max_hp, h->st.max_hp);
  EXPECT_DOUBLE_EQ(h->hp, h->max_hp);
  EXPECT_EQ(h->arrows, h->st.arrows_max);
  EXPECT_DOUBLE_EQ(h->roll_cd_max, h->st.roll_cd);
  EXPECT_DOUBLE_EQ(h->potion_cd_max, h->st.potion_cd);
  // Timers and gestures at their start values.
  EXPECT_DOUBLE_EQ(h->swing_t, -1);
  EXPECT_DOUBLE_EQ(h->roll_t, -1);
  EXPECT_DOUBLE_EQ(h->drink_t, -1);
  EXPECT_DOUBLE_EQ(h->cheer_t, -1);
  EXPECT_DOUBLE_EQ(h->snowball_t, 3.0);
  // Both keys exist from the start with a count of 0; at() would throw on a missing one.
  EXPECT_EQ(h->special_arrows.at("firework"), 0);
  EXPECT_EQ(h->special_arrows.at("flame"), 0);
  ASSERT_NE(h->model, nullptr);
  ASSERT_NE(h->shadow_blob, nullptr);
  EXPECT_FLOAT_EQ(h->shadow_blob->scale().x, 1.0f);
}

TEST_F(HeroSetup, RemoteHeroHasNoStatsAndATintedNameTag) {
  HeroLook lk;
  lk.name = "친구";
  auto remote = make_hero(false, lk, 2);
  EXPECT_FALSE(remote->has_stats);
  ASSERT_NE(remote->name_tag, nullptr);
  EXPECT_TRUE(remote->name_tag->visible());
  EXPECT_EQ(remote->name_tag->text(), "친구");
  EXPECT_FLOAT_EQ(remote->name_tag->modulate().r, 0.75f);
  EXPECT_FLOAT_EQ(remote->name_tag->modulate().g, 0.95f);
  EXPECT_FLOAT_EQ(remote->name_tag->modulate().b, 1.0f);

  // A look without a name falls back to a default text. The local hero's tag carries it too,
  // though it is hidden.
  auto local = make_hero(true, HeroLook{}, 1);
  EXPECT_FALSE(local->name_tag->visible());
  EXPECT_EQ(local->name_tag->text(), "영웅");
}

// Slots wrap modulo 3 into 0..2, negatives included: 7 gives 1 and −1 gives 2. The smallest int
// leaves a remainder of −2, which becomes 1. Plain % keeps the minus sign in C++, and negating
// that value would overflow.
TEST_F(HeroSetup, RingColourBySlotEvenForSlotsOutOfRange) {
  struct Case {
    int slot;
    engine::Color want;
  };
  const Case cases[] = {
      {0, {1.0f, 0.8f, 0.2f}},   {1, {0.25f, 0.9f, 0.85f}}, {2, {1.0f, 0.45f, 0.75f}},
      {-1, {1.0f, 0.45f, 0.75f}}, {7, {0.25f, 0.9f, 0.85f}}, {-2147483647 - 1, {0.25f, 0.9f, 0.85f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    HeroLook lk;
    lk.slot = c.slot;
    auto h = make_hero(false, lk, 2);
    EXPECT_FLOAT_EQ(h->ring_color.r, c.want.r);
    EXPECT_FLOAT_EQ(h->ring_color.g, c.want.g);
    EXPECT_FLOAT_EQ(h->ring_color.b, c.want.b);
  }
  // A look without a slot is slot 0: gold.
  auto h = make_hero(false, HeroLook{}, 3);
  // Green alone tells the slots apart: 0.8 for slot 0, against 0.9 and 0.45.
  EXPECT_FLOAT_EQ(h->ring_color.g, 0.8f);
}

// The hero goes down and gets up again, so a ring that was hidden once and never restored would
// fail here.
TEST_F(HeroSetup, RingHiddenExactlyWhileDowned) {
  auto h = make_hero(false, HeroLook{}, 2);
  h->process(0.016);
  EXPECT_TRUE(h->ring->visible());
  h->apply_net_state(h->position(), 0, entities::ANIM_DOWNED, 0, 100);
  h->process(0.016);
  EXPECT_TRUE(h->downed);
  EXPECT_FALSE(h->ring->visible());
  h->apply_net_state(h->position(), 0, entities::ANIM_IDLE, 50, 100);
  h->process(0.016);
  EXPECT_TRUE(h->ring->visible());
}

TEST_F(HeroSetup, HeldItemsFollowTheLook) {
  struct Case {
    const char* melee;
    const char* ranged;
    bool right, left, bow;
  };
  const Case cases[] = {
      {"sword", "bow", true, false, true},
      {"daggers", "", true, true, false},          // two-handed: a copy in each hand
      {"", "crossbow", false, false, true},
      {"no_such_blade", "no_such_bow", false, false, false},  // unknown ids show nothing
      {"", "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.melee << " / " << c.ranged);
    HeroLook lk;
    lk.melee = c.melee;
    lk.ranged = c.ranged;
    auto h = make_hero(false, lk, 2);
    EXPECT_EQ(h->weapon_r != nullptr, c.right);
    EXPECT_EQ(h->weapon_l != nullptr, c.left);
    EXPECT_EQ(h->bow_node != nullptr, c.bow);
    if (h->bow_node) {
      EXPECT_FALSE(h->bow_node->visible());  // hidden until the hero aims
      // The bow shares the left arm with the second blade of a two-handed weapon. Hanging from the
      // arm's follower node makes an item move with the arm.
      EXPECT_EQ(h->bow_node->parent(), h->model->follower("arm_l"));
    }
    if (h->weapon_r) {
      EXPECT_EQ(h->weapon_r->parent(), h->model->follower("arm_r"));
    }
    if (h->weapon_l) {
      EXPECT_EQ(h->weapon_l->parent(), h->model->follower("arm_l"));
    }
  }
}

// A remote hero has no input here; the animation id in its network state is what raises and lowers
// the bow.
TEST_F(HeroSetup, BowShowsWhileARemoteHeroAims) {
  HeroLook lk;
  lk.ranged = "bow";
  auto h = make_hero(false, lk, 2);
  h->apply_net_state(h->position(), 0, entities::ANIM_AIM, 100, 100);
  h->process(0.016);
  EXPECT_TRUE(h->aiming);
  EXPECT_TRUE(h->bow_node->visible());
  h->apply_net_state(h->position(), 0, entities::ANIM_IDLE, 100, 100);
  h->process(0.016);
  EXPECT_FALSE(h->bow_node->visible());
}

TEST_F(HeroSetup, RefreshLookKeepsTheModelAndSwapsItems) {
  HeroLook lk;
  lk.melee = "sword";
  auto h = make_hero(false, lk, 2);
  // Kept to show that a new look changes the items without rebuilding the model, so pointers to it
  // stay valid.
  art::BoxModel* model = h->model;
  lk.melee = "daggers";
  lk.name = "새 이름";
  h->refresh_look(lk);
  EXPECT_EQ(h->model, model);
  // The sword fills only the right hand, so a left weapon can come only from the new daggers.
  EXPECT_NE(h->weapon_l, nullptr);
  EXPECT_EQ(h->look, lk);
  EXPECT_EQ(h->name_tag->text(), "새 이름");
}

TEST_F(HeroSetup, LookFromProfileKeepsTheSlot) {
  HeroLook lk;
  lk.slot = 2;
  auto h = make_hero(true, lk);
  const HeroLook made = h->look_from_profile();
  EXPECT_EQ(made.name, profile->name());
  EXPECT_EQ(made.skin, profile->skin());
  EXPECT_EQ(made.melee, profile->equipped_id("melee"));
  EXPECT_EQ(made.ranged, profile->equipped_id("ranged"));
  EXPECT_EQ(made.armor, profile->equipped_id("armor"));
  // The slot is carried over from the hero's current look, while the five fields above match the
  // profile.
  EXPECT_EQ(made.slot, 2);
}

// The steps build on each other: armour worn in one block is still on in the next, and the hero
// stays downed from the second block onwards.
TEST_F(HeroSetup, StatsFollowEquipmentChanges) {
  auto h = make_hero(true, own_look());
  const double m0 = h->max_hp;
  // Hit points keep their fraction when the maximum changes.
  h->hp = m0 / 2;
  wear("plate_armor", 5);
  h->compute_stats();
  EXPECT_GT(h->max_hp, m0);
  EXPECT_NEAR(h->hp, h->max_hp / 2, 1e-9);
  // A downed hero's 0 stays 0.
  h->hp = 0;
  h->downed = true;
  wear("hunters_armor", 1);
  h->compute_stats();
  EXPECT_DOUBLE_EQ(h->hp, 0);
  // Only the maxima change: arrows above a smaller quiver stay as they are.
  h->arrows = 52;
  wear("heavy_crossbow", 1);
  h->compute_stats();
  // Confirms the premise: the hunter's armour still adds its arrow bonus, and if the quiver held
  // 52 or more the next check would prove nothing.
  EXPECT_LT(h->st.arrows_max, 52);
  EXPECT_EQ(h->arrows, 52);
  // Running cooldowns are left alone; their maxima follow.
  h->roll_cd = 0.7;
  wear("ocelot_armor", 1);
  h->compute_stats();
  // The 0.7 s left is longer than the new maximum of 1.1 × 0.5 = 0.55 s, so this also shows that a
  // running cooldown is not cut down to it.
  EXPECT_DOUBLE_EQ(h->roll_cd, 0.7);
  EXPECT_NEAR(h->roll_cd_max, 0.55, 1e-12);
}
