// The local source of box model pieces: one shared record per kind, a fresh material per model.
#include <gtest/gtest.h>

#include "art/models/model_source.h"

using art::LocalModelSource;

// These checks compare pointers, not contents: asking again for a kind must return the very same
// record.
TEST(ModelSource, RecordsAreSharedPerKindAndUnlistedKindsShareTheZombie) {
  LocalModelSource src;
  const auto hero = src.model_mesh("hero");
  EXPECT_EQ(hero, src.model_mesh("hero"));
  EXPECT_EQ(hero->data.bones.size(), 7u);
  ASSERT_TRUE(hero->mesh);
  // Twelve parts with six faces of four vertices each make 288.
  EXPECT_EQ(hero->mesh->data().surfaces[0].positions.size(), 288u);
  EXPECT_EQ(src.model_mesh("dragon"), src.model_mesh("zombie"));
  EXPECT_NE(src.model_mesh("wolf"), src.model_mesh("zombie"));
}

// A parameter set on one model's material must not show on another model, so even two calls with
// the same texture give separate materials.
TEST(ModelSource, EveryModelGetsItsOwnCharacterMaterial) {
  LocalModelSource src;
  auto tex = engine::Texture::from_image(engine::Image(4, 4));
  auto a = src.make_char_material(tex), b = src.make_char_material(tex);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->shader_name(), "character");
  const auto* skin = a->param("skin");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(std::get<engine::TexturePtr>(*skin), tex);
}
