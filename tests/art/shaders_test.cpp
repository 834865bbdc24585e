// The game's shaders: each compiles on the desktop context and as GLSL ES 3.00, and a few tiny
// headless scenes check what the registry's materials draw (atlas, reveal, flash, hex fill).
#include <gtest/gtest.h>

#include <string>

#include "art/assets/assets.h"
#include "engine/files.h"
#include "engine/render/shader_program.h"
#include "support/render_fixture.h"

using namespace engine;
using namespace test_support;

namespace {

const char* const SHADERS[] = {"terrain", "foliage", "water", "lava", "glow", "particle", "character", "hex", "slash"};

class ShaderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    assets.set_theme_builder([](const FontRef&, const FontRef&) { return engine::ThemeRef(); });
    assets.start();
  }
  // An unlit white-ish scene with the camera on +z looking at the origin.
  Image draw_quad(MaterialRef m, glm::vec3 eye = {0, 0, 3}) {
    SceneFrame f;
    f.environment = plain_environment();
    f.environment.ambient_color = {1, 1, 1};
    f.environment.ambient_energy = 1;
    f.camera = camera_at(eye, {0, 0, 0});
    DrawItem item;
    item.mesh = Mesh::make(quad_mesh({-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}));
    item.material_override = m;
    item.shadow = ShadowCasting::OFF;
    f.items.push_back(item);
    return draw(f);
  }
  art::Assets assets;
};

}  // namespace

TEST_F(ShaderTest, EveryShaderCompilesForDesktopAndGles) {
  for (const char* name : SHADERS) {
    auto text = files::read(files::root_path(std::string("shaders/") + name + ".glsl"));
    ASSERT_TRUE(text) << name;
    ShaderProgram desktop;
    EXPECT_TRUE(desktop.build(*text, name, false)) << name << ": " << desktop.error();
    ShaderProgram gles;
    EXPECT_TRUE(gles.build(*text, name, true)) << name << " (GLSL ES): " << gles.error();
  }
}

TEST_F(ShaderTest, TheGlesCheckIsReal) {
  // Implicit int to float conversion is desktop GLSL only: the ES build must refuse it, or the
  // test above proves nothing about GLSL ES.
  const std::string desktop_only =
      "#ifdef VERTEX\nvoid main() { float x = 1; gl_Position = vec4(x); }\n#endif\n"
      "#ifdef FRAGMENT\nvoid main() { frag_color = vec4(1.0); }\n#endif\n";
  ShaderProgram desktop, gles;
  EXPECT_TRUE(desktop.build(desktop_only, "desktop_only", false)) << desktop.error();
  EXPECT_FALSE(gles.build(desktop_only, "desktop_only", true));
}

TEST_F(ShaderTest, DeclaredParametersAreLiveUniforms) {
  // A parameter the code sets but the shader never reads would silently do nothing.
  const std::vector<std::pair<const char*, std::vector<const char*>>> uses = {
      {"terrain", {"atlas", "reveal", "player_pos", "abyss_color"}},
      {"foliage", {"atlas", "tint_mul", "abyss_color", "player_pos"}},
      {"water", {"deep", "light"}},
      {"glow", {"flicker", "boost", "intensity"}},
      {"character", {"skin", "flash", "aura", "aura_color"}},
      {"hex", {"color", "fill", "pulse", "progress"}},
      {"slash", {"color", "fade"}},
  };
  for (const auto& [name, params] : uses) {
    auto text = files::read(files::root_path(std::string("shaders/") + name + ".glsl"));
    ASSERT_TRUE(text) << name;
    ShaderProgram p;
    ASSERT_TRUE(p.build(*text, name, false)) << p.error();
    for (const char* param : params) EXPECT_TRUE(p.has(param)) << name << " drops " << param;
  }
}

TEST_F(ShaderTest, TerrainShowsTheAtlasRevealsTheHeroAndSinksIntoTheAbyss) {
  // A quad at floor height samples the middle of the white wool tile; the hero stands behind it.
  const int t = assets.tile("wool_white");
  const float u = ((t % 16) + 0.5f) / 16.0f, v = ((t / 16) + 0.5f) / 16.0f;
  auto frame = [&](MaterialRef m, float y) {
    MeshData md = quad_mesh({-1, y + 1, 0}, {1, y + 1, 0}, {1, y - 1, 0}, {-1, y - 1, 0});
    for (auto& uv : md.surfaces[0].uvs) uv = {u, v};
    SceneFrame f;
    f.environment = plain_environment();
    f.environment.ambient_color = {1, 1, 1};
    f.environment.ambient_energy = 1;
    f.camera = camera_at({0, y, 4}, {0, y, 0});
    DrawItem item;
    item.mesh = Mesh::make(md);
    item.material_override = m;
    item.shadow = ShadowCasting::OFF;
    f.items.push_back(item);
    return draw(f);
  };
  renderer->set_global("player_pos", glm::vec3(0, 6.8f, -2));
  EXPECT_GT(luminance(frame(assets.mat_terrain, 8).get(32, 32)), 150) << "wool white, lit by full ambient";
  // Reveal on: the camera looks at the hero through the quad, so the middle is cut away.
  assets.set_reveal(true);
  EXPECT_LT(luminance(frame(assets.mat_terrain, 8).get(32, 32)), 10);
  EXPECT_GT(luminance(frame(assets.mat_terrain_plain, 8).get(32, 32)), 150) << "props never reveal";
  // Far below the floors everything takes the theme's abyss colour.
  world::ThemeEnv env;
  env.abyss = Color(1, 0, 0);
  assets.set_theme_colors(env);
  EXPECT_TRUE(color_near(frame(assets.mat_terrain_plain, -4), 32, 32, {255, 0, 0, 255}, 4));
}

TEST_F(ShaderTest, CharacterFlashAndHexFill) {
  Image skin_img(4, 4, {20, 20, 200, 255});
  auto skin = Texture::from_image(skin_img);
  auto m = assets.make_char_material(skin);
  Image normal = draw_quad(m);
  EXPECT_GT(normal.get(32, 32).b, normal.get(32, 32).r + 40);
  m->set_param("flash", Color(1, 0, 0, 1));
  EXPECT_TRUE(color_near(draw_quad(m), 32, 32, {255, 0, 0, 255}, 8));

  auto hex = assets.make_hex_material(Color(0, 1, 0, 1), 0.5);
  Image h = draw_quad(hex);
  // Inside: half-transparent green over black; the ring near the edge: full green.
  EXPECT_NEAR(h.get(32, 32).g, 128, 24);
  EXPECT_LT(h.get(32, 32).r, 10);
}
