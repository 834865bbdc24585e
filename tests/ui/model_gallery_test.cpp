// The model gallery, built headless: thirty models of the right kinds at their places and
// turns, the spiders' spread legs, and the camera over the centre.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "art/assets/assets.h"
#include "art/skins/skins.h"
#include "ui/tools/model_gallery.h"
#include "world/level_gen.h"

using ui::tools::ModelGallery;

namespace {

class Gallery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets = new art::Assets();
    gallery = ui::tools::make_model_gallery(*assets).release();
  }
  static void TearDownTestSuite() {
    delete gallery;
    delete assets;
  }
  static art::Assets* assets;
  static ModelGallery* gallery;
};
art::Assets* Gallery::assets = nullptr;
ModelGallery* Gallery::gallery = nullptr;

}  // namespace

TEST_F(Gallery, ThirtyModelsInFourRowsOfNineTurnedAlike) {
  ASSERT_EQ(gallery->models.size(), 30u);
  const glm::vec3 c(36.5f, 8.0f, 40.5f);
  for (int i = 0; i < 30; ++i) {
    const art::BoxModel* m = gallery->models[size_t(i)];
    EXPECT_EQ(m->kind, ModelGallery::MODELS[size_t(i)].first) << i;
    EXPECT_EQ(m->parent(), gallery);
    const glm::vec3 want = c + glm::vec3(-12 + 3 * (i % 9), 0, -3 + 4 * (i / 9));
    EXPECT_EQ(m->position(), want) << i;
    EXPECT_EQ(m->rotation(), glm::vec3(0.0f, 0.6f, 0.0f)) << i;
  }
  // Row ends: the first row runs x 24.5..48.5 at z 37.5; the last holds three at z 49.5.
  EXPECT_EQ(gallery->models[8]->position(), glm::vec3(48.5f, 8.0f, 37.5f));
  EXPECT_EQ(gallery->models[29]->position(), glm::vec3(30.5f, 8.0f, 49.5f));
  EXPECT_EQ(ModelGallery::MODELS[28], (std::pair<std::string_view, std::string_view>{"zombie", "tidewight"}));
  EXPECT_EQ(ModelGallery::MODELS[29], (std::pair<std::string_view, std::string_view>{"axeguard", "champion"}));
}

TEST_F(Gallery, EveryModelWearsItsOwnSkinAndTheHeroItsArmour) {
  for (size_t i = 0; i < 30; ++i) {
    auto [kind, key] = ModelGallery::MODELS[i];
    nlohmann::json params = kind == "hero" ? art::Skins::hero_params(0, "champions_armor") : nlohmann::json::object();
    // The registry hands back the cached texture, so equal pointers mean this skin was asked for.
    const engine::ShaderParam* skin = gallery->models[i]->mat->param("skin");
    ASSERT_NE(skin, nullptr) << key;
    ASSERT_TRUE(std::holds_alternative<engine::TexturePtr>(*skin)) << key;
    EXPECT_EQ(std::get<engine::TexturePtr>(*skin), assets->skin(std::string(key), params)) << key;
  }
}

TEST_F(Gallery, SpidersSpreadTheirLegsAndOthersStandAtRest) {
  for (size_t i : {size_t(5), size_t(20)}) {
    const art::BoxModel* m = gallery->models[i];
    ASSERT_TRUE(m->kind == "spider" || m->kind == "cave_spider");
    for (int j = 0; j < 4; ++j) {
      const float fan = (j - 1.5f) * 0.35f;
      for (auto [side, e] : {std::pair{std::string("leg_r"), glm::vec3(0, fan, -0.5f)},
                             std::pair{std::string("leg_l"), glm::vec3(0, -fan, 0.5f)}}) {
        std::string bone = side + std::to_string(j);
        ASSERT_TRUE(m->has_bone(bone)) << bone;
        glm::quat want = glm::angleAxis(e.y, glm::vec3(0, 1, 0)) * glm::angleAxis(e.z, glm::vec3(0, 0, 1));
        glm::quat got = m->skel->bone_pose_rotation(m->bones.at(bone));
        EXPECT_NEAR(std::abs(glm::dot(got, want)), 1.0f, 1e-5f) << m->kind << " " << bone;
      }
    }
  }
  const art::BoxModel* zombie = gallery->models[1];
  for (const auto& [name, index] : zombie->bones)
    EXPECT_NEAR(std::abs(zombie->skel->bone_pose_rotation(index).w), 1.0f, 1e-6f) << name;
}

TEST_F(Gallery, CameraAndViewLookAtTheCentreOverTheCampGround) {
  const glm::vec3 c(36.5f, 8.0f, 40.5f);
  ASSERT_NE(gallery->env, nullptr);
  ASSERT_NE(gallery->view, nullptr);
  EXPECT_EQ(gallery->env->cam_dist, 22.0f);
  EXPECT_EQ(gallery->env->target, c + glm::vec3(0, 0, 1));
  EXPECT_EQ(gallery->env->smoothed(), c + glm::vec3(0, 0, 1));
  EXPECT_EQ(gallery->view->focus, c);
  EXPECT_NE(gallery->env->camera(), nullptr);
  EXPECT_FALSE(gallery->view->meshes().empty());
  // The ground is the camp of seed 1.
  EXPECT_EQ(gallery->level.theme.id, "camp");
  EXPECT_EQ(gallery->level.vox, world::LevelGen().generate_camp(1).vox);
}
