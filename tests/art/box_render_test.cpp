// A posed hero drawn headless: its silhouette matches the posed boxes, and the skin's holes cut
// the empty overlay boxes away.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "art/box_model.h"
#include "art/models/box_pose.h"
#include "engine/scene/scene_renderer.h"
#include "art/skins/skins.h"
#include "support/render_fixture.h"

using namespace engine;
using namespace test_support;
using art::BoxModel;
using art::BoxPose;
using art::ModelDefs;

namespace {

constexpr int N = 64;
constexpr float VIEW = 2.4f;      // orthographic height in world units
constexpr float CENTRE_Y = 1.0f;  // camera looks at (0, CENTRE_Y, 0) from +z

glm::vec2 pixel_centre(int px, int py) {
  return {(px + 0.5f) / N * VIEW - VIEW / 2, CENTRE_Y + VIEW / 2 - (py + 0.5f) / N * VIEW};
}

bool in_triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  auto side = [](glm::vec2 p, glm::vec2 a, glm::vec2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
  const float d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// Which pixels the posed triangles of the chosen parts cover, seen along -z.
std::vector<bool> silhouette(const art::ModelMesh& mm, const std::vector<glm::vec3>& posed, int parts) {
  std::vector<bool> cov(N * N, false);
  const auto& idx = mm.mesh.surfaces[0].indices;
  for (size_t t = 0; t < size_t(parts) * 36 && t < idx.size(); t += 3) {
    const glm::vec2 a(posed[idx[t]]), b(posed[idx[t + 1]]), c(posed[idx[t + 2]]);
    for (int py = 0; py < N; ++py)
      for (int px = 0; px < N; ++px)
        if (!cov[size_t(py * N + px)] && in_triangle(pixel_centre(px, py), a, b, c)) cov[size_t(py * N + px)] = true;
  }
  return cov;
}

glm::ivec2 to_pixel(glm::vec2 w) {
  return {int((w.x + VIEW / 2) / VIEW * N), int((CENTRE_Y + VIEW / 2 - w.y) / VIEW * N)};
}

class BoxRender : public RenderTest {
 protected:
  Image draw_hero(const BoxPose& pose, const art::ModelMesh& mm, MaterialRef mat) {
    SceneFrame f;
    f.environment = plain_environment();
    f.camera = camera_at({0, CENTRE_Y, 10}, {0, CENTRE_Y, 0});
    f.camera.orthographic = true;
    f.camera.ortho_size = VIEW;
    DrawItem item;
    item.mesh = Mesh::make(mm.mesh);
    item.material_override = mat;
    item.bone_matrices = std::make_shared<std::vector<glm::mat4>>(pose.skin_matrices());
    item.cull = false;
    f.items = {item};
    return draw(f);
  }
};

}  // namespace

TEST_F(BoxRender, PosedHeroSilhouetteCoversTheExpectedPixels) {
  const auto mm = ModelDefs::build_mesh("hero");
  BoxPose pose(mm);
  // The right arm raised straight out to the side, the head turned a little.
  pose.pose(mm.bone_index("arm_r")).rot = art::euler_rotation({0, 0, -1.5708f});
  pose.pose(mm.bone_index("head")).rot = art::euler_rotation({0, 0.3f, 0});
  const auto posed = pose.skin_positions(mm.mesh.surfaces[0]);

  const Image img = draw_hero(pose, mm, unshaded());
  const auto want = silhouette(mm, posed, int(mm.def.parts.size()));
  int mismatches = 0, covered = 0;
  for (int py = 0; py < N; ++py)
    for (int px = 0; px < N; ++px) {
      const bool lit = luminance(img.get(px, py)) > 128;
      covered += want[size_t(py * N + px)];
      mismatches += lit != want[size_t(py * N + px)];
    }
  EXPECT_GT(covered, 400);
  EXPECT_LT(mismatches, covered / 20) << mismatches << " of " << covered;

  // The raised arm reaches out at shoulder height, and nothing hangs where it used to.
  constexpr float S = ModelDefs::S;
  const auto hand = to_pixel(glm::vec2(-15, 22) * S);
  const auto old_hand = to_pixel(glm::vec2(-6, 14) * S);
  const auto other_hand = to_pixel(glm::vec2(6, 14) * S);
  EXPECT_TRUE(color_near(img, hand.x, hand.y, {255, 255, 255, 255}));
  EXPECT_TRUE(color_near(img, old_hand.x, old_hand.y, {0, 0, 0, 255}));
  EXPECT_TRUE(color_near(img, other_hand.x, other_hand.y, {255, 255, 255, 255}));
}

TEST_F(BoxRender, SkinHolesCutAwayTheEmptyOverlays) {
  const auto mm = ModelDefs::build_mesh("hero");
  const BoxPose pose(mm);
  const auto posed = pose.skin_positions(mm.mesh.surfaces[0]);
  const auto body_only = silhouette(mm, posed, 6);
  const auto with_overlays = silhouette(mm, posed, int(mm.def.parts.size()));
  auto skin = Texture::from_image(art::Skins::paint("hero", art::Skins::hero_params(0)));
  // Pixels that only the inflated overlay boxes cover, and how many of them are drawn.
  auto overlay_pixels_lit = [&](bool skinned, int& total) {
    auto mat = Material::make();
    mat->set_param("unshaded", true);
    if (skinned) {
      mat->set_param("albedo_texture", ShaderParam(TexturePtr(skin)));
      mat->set_param("alpha_scissor", 0.5);
    }
    const Image img = draw_hero(pose, mm, mat);
    int lit = 0;
    total = 0;
    for (size_t i = 0; i < body_only.size(); ++i) {
      if (!with_overlays[i] || body_only[i]) continue;
      ++total;
      const auto c = img.get(int(i % N), int(i / N));
      lit += c.r + c.g + c.b > 0;
    }
    return lit;
  };
  int total = 0;
  // Without armour the overlay boxes are holes: cut away, they leave the rim around the body dark.
  const int cut = overlay_pixels_lit(true, total);
  EXPECT_GT(total, 10);
  EXPECT_LE(cut, total / 10) << cut << " of " << total;
  // Drawn plain white, the same rim shows: the skin's holes are what removed it.
  const int uncut = overlay_pixels_lit(false, total);
  EXPECT_GE(uncut, total * 9 / 10) << uncut << " of " << total;
}

TEST_F(BoxRender, BoxModelInTheSceneDrawsAsItsPose) {
  // The same pose through BoxModel and the scene walk gives the same picture as the CPU pose.
  art::LocalModelSource source;
  Node root("root");
  auto* model = root.add_child(BoxModel::create("hero", Texture::from_image(Image(64, 64)), source));
  model->rot("arm_r", {0, 0, -1.5708f});
  model->rot("leg_l", {0.6f, 0, 0});
  model->offset("root", {0, 0.1f, 0});
  model->mi->set_material_override(unshaded());

  SceneFrame f;
  collect_frame(root, f);
  ASSERT_EQ(f.items.size(), 1u);
  ASSERT_TRUE(f.items[0].bone_matrices);
  EXPECT_EQ(f.items[0].mesh, source.model_mesh("hero")->mesh);
  f.environment = plain_environment();
  f.camera = camera_at({0, CENTRE_Y, 10}, {0, CENTRE_Y, 0});
  f.camera.orthographic = true;
  f.camera.ortho_size = VIEW;
  const Image through_scene = draw(f);

  const auto mm = ModelDefs::build_mesh("hero");
  BoxPose pose(mm);
  pose.pose(mm.bone_index("arm_r")).rot = art::euler_rotation({0, 0, -1.5708f});
  pose.pose(mm.bone_index("leg_l")).rot = art::euler_rotation({0.6f, 0, 0});
  pose.pose(0).pos += glm::vec3(0, 0.1f, 0);
  const Image direct = draw_hero(pose, mm, unshaded());
  int differ = 0;
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) differ += !color_near(through_scene, x, y, direct.get(x, y), 8);
  EXPECT_LE(differ, 2);
  const auto hand = to_pixel(glm::vec2(-15, 22) * ModelDefs::S + glm::vec2(0, 0.1f));
  EXPECT_TRUE(color_near(through_scene, hand.x, hand.y, {255, 255, 255, 255}));
}

TEST_F(BoxRender, CharacterShaderShowsTheSkinAndTheFlash) {
  // The game's own character shader: the painted zombie face shows green skin, holes are cut,
  // and a full red flash washes the model.
  art::LocalModelSource source;
  Node root("root");
  auto* model = root.add_child(
      BoxModel::create("zombie", Texture::from_image(art::Skins::paint("zombie")), source));
  auto frame = [&] {
    SceneFrame f;
    collect_frame(root, f);
    f.environment = plain_environment();
    f.environment.ambient_color = {1, 1, 1};
    f.environment.ambient_energy = 1;
    f.camera = camera_at({0, CENTRE_Y, 10}, {0, CENTRE_Y, 0});
    f.camera.orthographic = true;
    f.camera.ortho_size = VIEW;
    return f;
  };
  const auto cheek = to_pixel(glm::vec2(-3, 25) * ModelDefs::S);  // skin below the eye socket
  const Image painted = draw(frame());
  const auto c = painted.get(cheek.x, cheek.y);
  EXPECT_GT(c.g, c.r);
  EXPECT_GT(c.g, c.b);
  EXPECT_GT(c.g, 20);
  const auto beside = to_pixel(glm::vec2(-12, 28) * ModelDefs::S);
  EXPECT_TRUE(color_near(painted, beside.x, beside.y, {0, 0, 0, 255}));

  model->flash(engine::Color(1, 0, 0), 1.0f);
  const Image flashed = draw(frame());
  EXPECT_TRUE(color_near(flashed, cheek.x, cheek.y, {255, 0, 0, 255}, 8));
}
