// The entity base: the hit flash timeline, turning the short way round, the two walk cycles
// (including models that lack the bones a cycle names), flat distance and the shared shadow.
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "art/box_model.h"
#include "art/models/model_source.h"
#include "engine/image.h"
#include "entities/ent.h"

using entities::Ent;

namespace {

constexpr double PI = std::numbers::pi;

class EntTest : public ::testing::Test {
 protected:
  art::LocalModelSource source;

  std::unique_ptr<art::BoxModel> make_model(const char* kind) {
    return art::BoxModel::create(kind, engine::Texture::from_image(engine::Image(64, 64)), source);
  }
  // The flash strength the model's material holds, and how often the material was touched.
  static float flash_strength(const art::BoxModel& m) {
    const engine::ShaderParam* p = m.mat->param("flash");
    return p ? std::get<glm::vec4>(*p).w : -1.0f;
  }
  static glm::vec3 bone_euler(const art::BoxModel& m, const char* bone) {
    return glm::eulerAngles(m.skel->bone_pose_rotation(m.bones.at(bone)));
  }
  static float bone_x(const art::BoxModel& m, const char* bone) {
    // Rotations set here are about x alone (or x with small z); the pose's x angle is what swings.
    const glm::quat q = m.skel->bone_pose_rotation(m.bones.at(bone));
    return float(2.0 * std::atan2(double(q.x), double(q.w)));
  }
};

}  // namespace

TEST_F(EntTest, DefaultsAndTeams) {
  Ent e;
  EXPECT_EQ(Ent::TEAM_HERO, 0);
  EXPECT_EQ(Ent::TEAM_ENEMY, 1);
  EXPECT_EQ(Ent::TEAM_ALLY, 2);
  EXPECT_EQ(e.team, Ent::TEAM_ENEMY);
  EXPECT_DOUBLE_EQ(e.hp, 10);
  EXPECT_DOUBLE_EQ(e.max_hp, 10);
  EXPECT_DOUBLE_EQ(e.radius, 0.35);
  EXPECT_TRUE(e.is_alive());
  e.hp = 0;
  EXPECT_FALSE(e.is_alive());
  e.hp = 5;
  e.dead = true;
  EXPECT_FALSE(e.is_alive());
}

TEST_F(EntTest, PivotCarriesModelWithFeetAtOrigin) {
  Ent e;
  art::BoxModel* m = e._set_model(make_model("zombie"), 0.9f);
  ASSERT_NE(e.pivot, nullptr);
  EXPECT_EQ(e.model, m);
  EXPECT_EQ(m->parent(), e.pivot);
  EXPECT_FLOAT_EQ(e.pivot->position().y, 0.9f);
  EXPECT_FLOAT_EQ(m->position().y, -0.9f);
  // A second model call keeps the one pivot.
  engine::Node3D* pivot = e.pivot;
  e._make_pivot(0.5f);
  EXPECT_EQ(e.pivot, pivot);
  EXPECT_FLOAT_EQ(e.rotation().y, 0.0f);
}

TEST_F(EntTest, LongFlashHoldsThenFadesAndClearsOnce) {
  Ent e;
  art::BoxModel* m = e._set_model(make_model("zombie"));
  e.set_flash(engine::Color(1, 0.1f, 0.1f), 0.6);
  const double dt = 0.01;
  double t = 0;
  // Full strength 0.65 while more than 0.18 s remain: 0.42 s.
  while (t < 0.41) {
    e.update_flash(dt);
    t += dt;
    ASSERT_NEAR(flash_strength(*m), 0.65f, 1e-5) << "at " << t;
  }
  // Then linear fade to 0 over the last 0.18 s.
  float last = 0.65f;
  while (e.flash_t > 0) {
    e.update_flash(dt);
    t += dt;
    const float s = flash_strength(*m);
    EXPECT_LE(s, last + 1e-6f);
    EXPECT_NEAR(s, std::clamp(e.flash_t / 0.18, 0.0, 1.0) * 0.65, 1e-5);
    last = s;
  }
  EXPECT_NEAR(t, 0.6, 0.011);
  // The clear: once, then the material is never touched again.
  e.update_flash(dt);
  EXPECT_FLOAT_EQ(flash_strength(*m), 0.0f);
  EXPECT_LE(e.flash_t, -1.0);
  const uint64_t v = m->mat->version();
  for (int i = 0; i < 20; ++i) e.update_flash(dt);
  EXPECT_EQ(m->mat->version(), v);
}

TEST_F(EntTest, FreshEntityClearsTintOnFirstUpdateOnly) {
  Ent e;
  art::BoxModel* m = e._set_model(make_model("zombie"));
  m->flash(engine::Color(1, 0, 0), 0.5f);
  e.update_flash(0.016);
  EXPECT_FLOAT_EQ(flash_strength(*m), 0.0f);
  const uint64_t v = m->mat->version();
  e.update_flash(0.016);
  e.update_flash(0.016);
  EXPECT_EQ(m->mat->version(), v);
  // No model: nothing happens, nothing breaks.
  Ent bare;
  bare.set_flash(engine::Color(1, 1, 1), 0.3);
  bare.update_flash(0.1);
  EXPECT_DOUBLE_EQ(bare.flash_t, 0.3);
}

TEST_F(EntTest, TurnTowardsTakesTheShortWayRound) {
  struct Case {
    double from, to, delta, speed, want;
  };
  const Case cases[] = {
      // Across ±π: from 3.0 to −3.0 is 0.283 rad forward through π, not 6 rad back through 0.
      {3.0, -3.0, 0.5, 1.0, 3.0 + (2 * PI - 6.0) * 0.5},
      {-3.0, 3.0, 0.5, 1.0, -3.0 - (2 * PI - 6.0) * 0.5},
      {0.0, 1.0, 0.5, 1.0, 0.5},
      {0.0, -1.0, 0.25, 2.0, -0.5},
      {0.5, 2.0, 1.0, 14.0, 2.0},               // factor clamped to 1: arrives exactly
      {0.0, 1.0, 0.0, 14.0, 0.0},               // no time, no turn
      {0.0, 2 * PI + 0.5, 1.0, 1.0, 0.5},       // a target a full turn away is the same heading
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    Ent e;
    e.yaw = c.from;
    e.turn_towards(c.to, c.delta, c.speed);
    EXPECT_NEAR(e.yaw, c.want, 1e-9);
  }
  // Repeated turning from 3.0 toward −3.0 passes through π, never near 0.
  Ent e;
  e.yaw = 3.0;
  for (int i = 0; i < 50; ++i) {
    e.turn_towards(-3.0, 0.016);
    EXPECT_GT(std::abs(std::remainder(e.yaw, 2 * PI)), 2.9);
  }
  EXPECT_NEAR(std::remainder(e.yaw - (-3.0), 2 * PI), 0.0, 1e-3);
}

TEST_F(EntTest, FlatDistanceIgnoresHeight) {
  Ent e;
  e.set_position({1, 5, 2});
  EXPECT_DOUBLE_EQ(e.flat_dist({4, -3, 6}), 5.0);
  EXPECT_DOUBLE_EQ(e.flat_dist({1, 100, 2}), 0.0);
}

TEST_F(EntTest, BipedPoseStandingStillAndWalking) {
  Ent e;
  art::BoxModel* m = e._set_model(make_model("zombie"));
  const glm::vec3 root_rest = m->rest.at("root");
  // Speed 0: no phase advance, straight legs, no bob; arms breathe sideways.
  e.anim_t = 0.7;
  e.biped_pose(0.0, 0.5);
  EXPECT_DOUBLE_EQ(e.walk_phase, 0.0);
  EXPECT_NEAR(bone_x(*m, "leg_r"), 0.0f, 1e-6);
  EXPECT_NEAR(bone_x(*m, "leg_l"), 0.0f, 1e-6);
  EXPECT_NEAR(m->skel->bone_pose_position(0).y, root_rest.y, 1e-6);
  EXPECT_NEAR(bone_euler(*m, "arm_r").z, std::sin(0.7 * 2.2) * 0.05, 1e-5);
  EXPECT_NEAR(bone_euler(*m, "arm_l").z, -std::sin(0.7 * 2.2) * 0.05, 1e-5);

  // Ratio 2 advances as 1.6 but swings as 1.0.
  Ent a;
  art::BoxModel* ma = a._set_model(make_model("zombie"));
  a.biped_pose(2.0, 0.1);
  EXPECT_NEAR(a.walk_phase, 0.1 * 10 * 1.6, 1e-12);
  const double sw = std::sin(1.6) * 0.85;
  EXPECT_NEAR(bone_x(*ma, "leg_r"), sw, 1e-5);
  EXPECT_NEAR(bone_x(*ma, "leg_l"), -sw, 1e-5);
  EXPECT_NEAR(bone_x(*ma, "arm_r"), -0.8 * sw, 1e-5);
  EXPECT_NEAR(bone_x(*ma, "arm_l"), 0.8 * sw, 1e-5);
  EXPECT_NEAR(ma->skel->bone_pose_position(0).y - root_rest.y, std::abs(std::sin(1.6)) * 0.04, 1e-6);

  // Outstretched arms: both raised forward by the given angle.
  Ent z;
  art::BoxModel* mz = z._set_model(make_model("zombie"));
  z.biped_pose(0.0, 0.1, 1.45);
  EXPECT_NEAR(bone_x(*mz, "arm_r"), -1.45, 1e-5);
  EXPECT_NEAR(bone_x(*mz, "arm_l"), -1.45, 1e-5);
}

TEST_F(EntTest, CyclesIgnoreBonesTheModelLacks) {
  // A two-legged model under the four-legged cycle: no bone moves.
  Ent biped;
  art::BoxModel* m = biped._set_model(make_model("zombie"));
  biped.quad_pose(1.0, 0.2);
  EXPECT_NEAR(biped.walk_phase, 0.2 * 11, 1e-12);
  for (const auto& [name, index] : m->bones) {
    SCOPED_TRACE(name);
    const glm::quat q = m->skel->bone_pose_rotation(index);
    EXPECT_NEAR(q.w, 1.0f, 1e-6);
  }
  // A four-legged model under the two-legged cycle: only the bones it has are posed.
  Ent quad;
  art::BoxModel* w = quad._set_model(make_model("wolf"));
  ASSERT_TRUE(w->has_bone("leg_fr"));
  quad.biped_pose(1.0, 0.1);
  quad.quad_pose(1.0, 0.1);
  const double sw = std::sin(1.0 + 1.1) * 0.7;
  EXPECT_NEAR(bone_x(*w, "leg_fr"), sw, 1e-5);
  EXPECT_NEAR(bone_x(*w, "leg_bl"), sw, 1e-5);
  EXPECT_NEAR(bone_x(*w, "leg_fl"), -sw, 1e-5);
  EXPECT_NEAR(bone_x(*w, "leg_br"), -sw, 1e-5);
  // Speed 0: the trot holds still.
  Ent still;
  art::BoxModel* s = still._set_model(make_model("wolf"));
  still.quad_pose(0.0, 0.3);
  EXPECT_DOUBLE_EQ(still.walk_phase, 0.0);
  EXPECT_NEAR(bone_x(*s, "leg_fr"), 0.0f, 1e-6);
  // No model at all: the phase still runs, nothing else happens.
  Ent bare;
  bare.biped_pose(1.0, 0.1);
  bare.quad_pose(1.0, 0.1);
  EXPECT_NEAR(bare.walk_phase, 1.0 + 1.1, 1e-12);
}

TEST_F(EntTest, BlobShadowIsOneSharedQuadAndTexture) {
  Ent a, b;
  a.add_blob_shadow(1.0f);
  b.add_blob_shadow(2.4f * 0.6f + 0.4f);
  ASSERT_NE(a.shadow_blob, nullptr);
  ASSERT_NE(b.shadow_blob, nullptr);
  EXPECT_EQ(a.shadow_blob->mesh(), b.shadow_blob->mesh());
  EXPECT_EQ(a.shadow_blob->material_override(), b.shadow_blob->material_override());
  EXPECT_FLOAT_EQ(a.shadow_blob->position().y, 0.04f);
  EXPECT_FLOAT_EQ(b.shadow_blob->scale().x, 1.84f);
  EXPECT_FLOAT_EQ(b.shadow_blob->scale().y, 1.0f);
  EXPECT_EQ(a.shadow_blob->cast_shadow(), engine::ShadowCasting::OFF);
  const auto& mat = *a.shadow_blob->material_override();
  EXPECT_TRUE(mat.transparent());
  EXPECT_FALSE(mat.depth_write);
  // The texture: black, alpha 0.45 at the centre falling to 0 at the rim.
  const engine::Image& img = entities::blob_shadow_parts().texture->image();
  ASSERT_EQ(img.width(), 32);
  ASSERT_EQ(img.height(), 32);
  EXPECT_EQ(img.get(0, 0).a, 0);
  EXPECT_EQ(img.get(16, 16).r, 0);
  EXPECT_NEAR(img.get(16, 16).a, std::lround((1.0 - std::hypot(0.5, 0.5) / 15.5) * 0.45 * 255), 1);
  EXPECT_EQ(img.get(31, 16).a, std::lround(std::clamp(1.0 - 15.5 / 15.5, 0.0, 1.0) * 0.45 * 255));
}
