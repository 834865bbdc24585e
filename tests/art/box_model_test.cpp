// The box model node: skeleton from the bone list, rest positions, posing by bone name,
// followers and attachments, and per-model materials.
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "art/box_model.h"
#include "art/skins/skins.h"
#include "engine/scene_tree.h"

using art::BoxModel;
using art::LocalModelSource;
using art::ModelDefs;

namespace {

constexpr float S = ModelDefs::S;

// Each call builds a new texture, so the pointer comparisons on skins below can tell one skin from
// another.
engine::TexturePtr blank_skin() { return engine::Texture::from_image(engine::Image(64, 64)); }

// The model's mesh as its skeleton poses it, in the model's space.
std::vector<glm::vec3> posed_positions(const BoxModel& m) {
  // Skinning is redone here on the CPU: the inverse bind takes a vertex from model space into its
  // bone's space, and the bone's current pose brings it back out. Only the first bone of each
  // vertex is read and no weight is applied, so this holds just for meshes whose boxes each follow
  // one bone.
  const auto mats = m.skel->skin_matrices(m.mi->inverse_binds());
  const auto& s = m.mi->mesh()->data().surfaces[0];
  std::vector<glm::vec3> out;
  for (size_t i = 0; i < s.positions.size(); ++i)
    out.push_back(glm::vec3((*mats)[s.bones[i][0]] * glm::vec4(s.positions[i], 1.0f)));
  return out;
}

void expect_vec3(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class BoxModelTest : public ::testing::Test {
 protected:
  // The test framework constructs a new fixture for every test, so meshes are shared between the
  // models of one test and not across tests.
  LocalModelSource source;
};

}  // namespace

TEST_F(BoxModelTest, ZombieSkeletonAndRestPositions) {
  auto m = BoxModel::create("zombie", blank_skin(), source);
  EXPECT_EQ(m->kind, "zombie");
  ASSERT_EQ(m->skel->bone_count(), 7);
  // Positions are relative to the parent bone, and the row order is the expected bone index. For
  // arm_r, 0.5625 on top of the body's 0.675 gives 1.2375, which is the shoulder height 22 * S
  // used in the next test.
  const std::pair<const char*, glm::vec3> rows[] = {
      {"root", {0, 0, 0}},           {"body", {0, 0.675f, 0}},      {"head", {0, 0.675f, 0}},
      {"arm_r", {-0.3375f, 0.5625f, 0}}, {"arm_l", {0.3375f, 0.5625f, 0}},
      {"leg_r", {-0.1125f, 0.675f, 0}},  {"leg_l", {0.1125f, 0.675f, 0}}};
  int i = 0;
  for (const auto& [n, want] : rows) {
    SCOPED_TRACE(n);
    EXPECT_EQ(m->bones.at(n), i++);
    expect_vec3(m->rest.at(n), want);
    // Column 3 of the matrix is the translation. Reading it before any posing call shows that the
    // skeleton starts in its rest pose.
    expect_vec3(glm::vec3(m->skel->bone_pose(m->bones.at(n))[3]), want);
  }
  EXPECT_EQ(m->skel->bone_parent(m->bones.at("head")), m->bones.at("body"));
  EXPECT_EQ(m->skel->bone_parent(m->bones.at("leg_l")), 0);
  // At rest the mesh shows exactly as built.
  const auto posed = posed_positions(*m);
  const auto& built = m->mi->mesh()->data().surfaces[0].positions;
  for (size_t k = 0; k < posed.size(); ++k) ASSERT_LT(glm::length(posed[k] - built[k]), 1e-5f);
}

TEST_F(BoxModelTest, ArmSwungForwardPointsAlongPlusZAndCarriesItsItem) {
  auto m = BoxModel::create("zombie", blank_skin(), source);
  // The follower owns the node after the move. The raw pointer stays usable because the model
  // outlives it in this test.
  auto* item = m->attach("arm_r", std::make_unique<engine::Node3D>("sword"))->children().back().get();
  // A negative quarter turn about x takes -y to +z, so a hanging arm swings to the front.
  m->rot("arm_r", {-1.57f, 0, 0});
  const auto posed = posed_positions(*m);
  const auto& s = m->mi->mesh()->data().surfaces[0];
  const glm::vec3 shoulder = glm::vec3(-6, 22, 0) * S;
  int hand = 0;
  for (size_t k = 0; k < posed.size(); ++k) {
    // Keeps the vertices at the hand end, ten pixels below the shoulder pivot at y 22. After the
    // turn that drop becomes the forward reach, and the old z offset becomes height.
    if (s.bones[k][0] != m->bones.at("arm_r") || std::abs(s.positions[k].y - 12 * S) > 1e-5f) continue;
    ++hand;
    EXPECT_NEAR(posed[k].z, shoulder.z + 10 * S, 1e-3f);
    EXPECT_NEAR(posed[k].y, shoulder.y + s.positions[k].z, 1e-3f);
  }
  // Without this count the loop would pass even if the filter matched no vertex.
  EXPECT_GT(hand, 0);
  // The follower sits at the shoulder and turns with the arm.
  const glm::mat4 g = static_cast<engine::Node3D*>(item)->global_transform();
  expect_vec3(glm::vec3(g[3]), shoulder);
  // With w at 0 the translation drops out and only the turn is tested. The wider tolerance is
  // needed because 1.57 falls about 0.0008 short of a quarter turn.
  expect_vec3(glm::vec3(g * glm::vec4(0, -1, 0, 0)), {0, 0, 1}, 2e-3f);
}

TEST_F(BoxModelTest, PosingByNameIgnoresWhatIsNotABone) {
  auto m = BoxModel::create("hero", blank_skin(), source);
  EXPECT_FALSE(m->has_bone("hat"));
  EXPECT_TRUE(m->has_bone("head"));
  const auto before = posed_positions(*m);
  m->rot("hat", {1, 2, 3});
  m->offset("sleeve_r", {1, 1, 1});
  m->scale_bone("nothing", {2, 2, 2});
  // Compared exactly, without a tolerance, because an ignored name must leave every bone
  // untouched.
  EXPECT_EQ(posed_positions(*m), before);
  // The hat rides on the head.
  m->rot("head", {0, 3.14159265f, 0});
  const auto turned = posed_positions(*m);
  // A box has 24 vertices, so 6 * 24 = 144 is the first vertex of part 6, the hat. Half a turn
  // about the vertical axis negates its x and z.
  const size_t hat_front = 6 * 24;
  expect_vec3(turned[hat_front], {-before[hat_front].x, before[hat_front].y, -before[hat_front].z});
}

TEST_F(BoxModelTest, OffsetRotAndScaleAreIndependent) {
  auto m = BoxModel::create("hero", blank_skin(), source);
  const auto rest = posed_positions(*m);
  m->offset("root", {0, 0.04f, 0});
  auto lifted = posed_positions(*m);
  for (size_t k = 0; k < rest.size(); ++k) ASSERT_NEAR(lifted[k].y - rest[k].y, 0.04f, 1e-5f);
  // These three calls end at no turn and unit scale. The lift of 0.04 must survive them, so a
  // rotation or scale call may not rewrite the bone's position.
  m->rot("root", {0, 0.5f, 0});
  m->scale_bone("root", {1, 1, 1});
  m->rot("root", {0, 0, 0});
  lifted = posed_positions(*m);
  for (size_t k = 0; k < rest.size(); ++k) ASSERT_NEAR(lifted[k].y - rest[k].y, 0.04f, 1e-5f);
  // An offset counts from the rest position and replaces the previous one. If offsets added up,
  // the model would still be 0.04 too high here.
  m->offset("root", {0, 0, 0});
  const auto down = posed_positions(*m);
  for (size_t k = 0; k < rest.size(); ++k) ASSERT_LT(glm::length(down[k] - rest[k]), 1e-5f);
  // Scaling a leg to half height about its hip lifts its foot to y 6.
  m->scale_bone("leg_l", {1, 0.5f, 1});
  const auto scaled = posed_positions(*m);
  // Vertex 122 is a bottom corner of part 5, the left leg. With the hip at y 12 and the foot at 0,
  // the result is 12 + 0.5 * (0 - 12) = 6.
  EXPECT_NEAR(scaled[5 * 24 + 2].y, 6 * S, 1e-5f);
}

TEST_F(BoxModelTest, UnlistedKindIsAZombieThatKeepsItsName) {
  auto m = BoxModel::create("sea_dragon", blank_skin(), source);
  EXPECT_EQ(m->kind, "sea_dragon");
  EXPECT_EQ(m->skel->bone_count(), 7);
  // The same mesh pointer, not just an equal mesh: the unlisted kind must resolve to the zombie's
  // cached entry.
  EXPECT_EQ(m->mi->mesh(), source.model_mesh("zombie")->mesh);
}

TEST_F(BoxModelTest, EveryKindBuilds) {
  for (const auto& k : ModelDefs::kinds()) {
    auto m = BoxModel::create(k, blank_skin(), source);
    EXPECT_EQ(m->skel->bone_count(), int(ModelDefs::build_mesh(k).bones.size())) << k;
    EXPECT_EQ(m->rest.size(), m->bones.size()) << k;
  }
}

TEST_F(BoxModelTest, ModelsShareTheMeshButNotTheMaterial) {
  auto a = BoxModel::create("wolf", blank_skin(), source);
  auto b = BoxModel::create("wolf", blank_skin(), source);
  EXPECT_EQ(a->mi->mesh(), b->mi->mesh());
  EXPECT_NE(a->mat, b->mat);
  a->flash(engine::Color(1, 0, 0), 0.6f);
  // Fatal on failure, because the next line dereferences the pointer.
  ASSERT_NE(a->mat->param("flash"), nullptr);
  // The colour goes into xyz and the strength into w.
  EXPECT_EQ(std::get<glm::vec4>(*a->mat->param("flash")), glm::vec4(1, 0, 0, 0.6f));
  EXPECT_EQ(b->mat->param("flash"), nullptr);
  a->set_param("aura", 0.5);
  // The value is passed as a double but must be stored as a float, or std::get would throw.
  EXPECT_EQ(std::get<float>(*a->mat->param("aura")), 0.5f);
  auto tex = blank_skin();
  b->set_skin(tex);
  EXPECT_EQ(std::get<engine::TexturePtr>(*b->mat->param("skin")), tex);
  EXPECT_EQ(a->mi->cast_shadow(), engine::ShadowCasting::OFF);
  a->set_cast_shadow(true);
  EXPECT_EQ(a->mi->cast_shadow(), engine::ShadowCasting::ON);
  a->set_cast_shadow(false);
  EXPECT_EQ(a->mi->cast_shadow(), engine::ShadowCasting::OFF);
}

TEST_F(BoxModelTest, FollowersAreReusedAndClearingKeepsLaterAttachments) {
  engine::SceneTree tree;
  auto* m = tree.root()->add_child(BoxModel::create("hero", blank_skin(), source));
  auto* f1 = m->attach("arm_r", std::make_unique<engine::Node3D>("old"));
  // Passing null attaches nothing and just returns the bone's follower.
  auto* f2 = m->attach("arm_r", nullptr);
  EXPECT_EQ(f1, f2);
  EXPECT_EQ(f1->bone_name(), "arm_r");
  m->clear_attach("arm_r");
  // Attached after the clear but before the tree steps, so the clear may remove only the children
  // that were present when it was called.
  m->attach("arm_r", std::make_unique<engine::Node3D>("new"));
  m->clear_attach("no_follower_here");  // ignored
  tree.step(0.016);
  ASSERT_EQ(f1->child_count(), 1u);
  EXPECT_EQ(f1->child(0)->name(), "new");
  EXPECT_EQ(m->follower("arm_r"), f1);
}

TEST_F(BoxModelTest, AttachingToANameThatIsNoBoneFollowsTheRoot) {
  auto m = BoxModel::create("hero", blank_skin(), source);
  auto* f = m->attach("hat", std::make_unique<engine::Node3D>("feather"));
  EXPECT_EQ(f->bone_name(), "root");
  // Moving the root afterwards shows that the follower tracks the bone and did not merely start at
  // its place.
  m->offset("root", {0, 0.5f, 0});
  expect_vec3(glm::vec3(f->global_transform()[3]), {0, 0.5f, 0});
}

TEST(BoxModelAssets, TheRegistryServesTheMeshAndAFreshMaterial) {
  art::Assets assets;  // the caches work before start(); start() only adds the shared materials
  auto skin = assets.skin("hero", art::Skins::hero_params(1));
  auto a = BoxModel::create("hero", skin, assets);
  auto b = BoxModel::create("hero", skin, assets);
  EXPECT_EQ(a->mi->mesh(), assets.model_render_mesh("hero"));
  EXPECT_EQ(a->mi->mesh(), b->mi->mesh());
  EXPECT_NE(a->mat, b->mat);
  EXPECT_EQ(std::get<engine::TexturePtr>(*a->mat->param("skin")), skin);
  EXPECT_EQ(a->skel->bone_count(), 7);
  EXPECT_TRUE(a->has_bone("arm_l"));
}
