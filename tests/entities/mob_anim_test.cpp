// Creature poses and death: rising from below, the family poses, the fall, the vanishing and the
// removal from the tree.
#include <cmath>
#include <numbers>

#include "art/box_model.h"
#include "engine/scene_tree.h"
#include "mob_fixture.h"

namespace {

using entities::Mob;
using mob_test::MobFixture;

// Steps creatures through their poses and reads the result from two nodes: the pivot carries
// height and toppling, the model carries scale and visibility. Poses are checked either by running
// process or by setting state and st_t by hand and calling _animate once. Death runs inside a real
// SceneTree, because the creature has to be removed from it.
class MobAnim : public MobFixture {};

TEST_F(MobAnim, RisesFromBelowOnHostAndClientAlike) {
  Mob& host = make("zombie");
  Mob& client = make("zombie", {6.5f, 0, 5.5f}, {}, false);
  double last_h = -10, last_c = -10;
  for (int i = 0; i < 36; ++i) {
    host.process(1.0 / 60);
    client.process(1.0 / 60);
    const double hy = host.pivot->position().y, cy = client.pivot->position().y;
    if (i == 0) {
      // The rise covers 1.6 in 36 frames, so the first frame stands at 0.9 − 1.6 × 35/36, about
      // −0.66.
      EXPECT_NEAR(hy, 0.9 - 1.6 * (1 - 1.0 / 36), 1e-4);
      EXPECT_NEAR(cy, hy, 1e-4);
    }
    EXPECT_GE(hy, last_h - 1e-6);  // only upward, no pop
    EXPECT_GE(cy, last_c - 1e-6);
    EXPECT_NEAR(cy, hy, 0.05);
    last_h = hy;
    last_c = cy;
  }
  host.process(1.0 / 60);
  // The host turns idle by itself; the client is given the state in a snapshot.
  client.apply_snap(client.position(), client.yaw, Mob::S_IDLE, 1.0, 0);
  client.process(1.0 / 60);
  EXPECT_NEAR(host.pivot->position().y, 0.9, 1e-5);
  EXPECT_NEAR(client.pivot->position().y, 0.9, 1e-5);
  EXPECT_EQ(host.state, Mob::S_IDLE);
}

TEST_F(MobAnim, FamilyPosesTouchTheirOwnBones) {
  // a slime squashes in its hop and keeps its volume
  Mob& s1 = make("slime", {4.5f, 0, 5.5f}, standing());
  s1.state = Mob::S_HOP;
  s1.st_t = 0.225;  // the top of the hop
  s1._animate(1.0 / 60);
  const glm::vec3 sc = s1.model->scale();
  EXPECT_NEAR(sc.y, s1.mscale * 1.15, 1e-5);
  // Stretching y by 1.15 narrows x and z to about 0.93 each, so the product stays at mscale cubed.
  EXPECT_NEAR(sc.x * sc.x * sc.y, std::pow(s1.mscale, 3), 1e-4);
  EXPECT_NEAR(s1.pivot->position().y, 0.9 + 0.9 * s1.mscale * 0.6, 1e-5);
  // a boomling swells with its fuse
  Mob& b = make("boomling", {4.5f, 0, 5.5f}, standing());
  b.state = Mob::S_FUSE;
  b.st_t = 1.0;
  b._animate(1.0 / 60);
  // A full fuse swells the body by 12 %, with a 4 % ripple on top.
  const double f = std::sin(1.0 * (8 + 14 * 1.0));
  EXPECT_NEAR(b.model->scale().x, b.mscale * (1 + 0.12 + 0.04 * f), 1e-5);
  b.state = Mob::S_IDLE;
  b._animate(1.0 / 60);
  EXPECT_NEAR(b.model->scale().x, b.mscale, 1e-6);
  // a flyer hovers
  Mob& w = make("wispling", {4.5f, 0, 5.5f}, standing());
  w.anim_t = 0;
  w._animate(1.0 / 60);
  EXPECT_NEAR(w.pivot->position().y, 0.9 + 1.4, 1e-5);
}

TEST_F(MobAnim, DeathTopplesVanishesAndFreesButABossStandsUpright) {
  engine::SceneTree tree;
  for (const char* kind : {"zombie", "hollowguard"}) {
    SCOPED_TRACE(kind);
    auto owned_mob = std::make_unique<Mob>();
    owned_mob->setup(&s, 20001, kind, {4.5f, 0, 5.5f}, standing(), true);
    Mob* m = tree.root()->add_child(std::move(owned_mob));
    const std::size_t before = tree.root()->child_count();
    // Expires when the creature is destroyed, so the last checks need not touch m, which dangles
    // by then.
    std::weak_ptr<const char> alive = m->life();
    tree.step(1.0 / 60);
    m->start_death();
    const bool boss = std::string(kind) == "hollowguard";
    double t = 0;
    for (; t < 0.45; t += 1.0 / 60) tree.step(1.0 / 60);
    EXPECT_NEAR(m->pivot->rotation().z, boss ? 0.0 : std::numbers::pi / 2, 1e-5);
    EXPECT_TRUE(m->model->visible());
    // t runs on from the loop before, so the checkpoints are about 0.45, 0.8 and 0.98 s after
    // start_death; five more frames pass the 1 s mark.
    for (; t < 0.8; t += 1.0 / 60) tree.step(1.0 / 60);
    EXPECT_FALSE(m->model->visible());
    EXPECT_FALSE(m->shadow_blob->visible());
    for (; t < 0.98; t += 1.0 / 60) tree.step(1.0 / 60);
    EXPECT_FALSE(alive.expired());
    for (int i = 0; i < 5; ++i) tree.step(1.0 / 60);
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(tree.root()->child_count(), before - 1);
  }
}

}  // namespace
