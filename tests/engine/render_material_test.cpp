// Materials: a shader file found by name under shaders/, parameters set on uniforms of the same
// name with source defaults, global parameters, and the fallback for a missing or unsafe name.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/scene/camera_light.h"
#include "engine/scene/mesh_instance.h"
#include "engine/scene/scene_renderer.h"
#include "support/render_fixture.h"
#include "support/temp_dir.h"

using namespace engine;
using namespace test_support;

namespace {

// One source serves both stages: the VERTEX and FRAGMENT guards leave a single main() in each.
// Neither engine_clip, engine_world_position nor frag_color is declared here, so the engine has to
// supply them. player_pos shows only when flag is true.
const char* TINT_SHADER = R"(
uniform vec4 color;
uniform vec3 player_pos;
uniform float gain; // = 0.5
uniform bool flag;
uniform sampler2D mask;
#ifdef VERTEX
void main() { gl_Position = engine_clip(engine_world_position()); }
#endif
#ifdef FRAGMENT
void main() {
  vec3 c = color.rgb * gain + (flag ? player_pos : vec3(0.0));
  frag_color = vec4(c * texture(mask, vec2(0.5)).rgb, 1.0);
}
#endif
)";

class MaterialTest : public RenderTest {
 protected:
  // The shader files and BORAMOE_ROOT are in place before the base SetUp runs, so everything it
  // starts already sees the temporary root.
  void SetUp() override {
    std::filesystem::create_directories(dir.file("shaders"));
    std::ofstream(dir.file("shaders/tint.glsl")) << TINT_SHADER;
    // The stray identifier without a semicolon cannot compile, so this file is found by name but
    // yields no usable shader.
    std::ofstream(dir.file("shaders/broken.glsl")) << "#ifdef VERTEX\nvoid main() { oops }\n#endif\n";
    const char* old = std::getenv("BORAMOE_ROOT");
    // The value is copied because a later setenv may invalidate the pointer from getenv, and a
    // null pointer must not reach std::string.
    saved_root = old ? old : "";
    ::setenv("BORAMOE_ROOT", dir.path().c_str(), 1);
    RenderTest::SetUp();
  }
  // Undone in reverse order: the base is torn down while the variable still names the temporary
  // root.
  void TearDown() override {
    RenderTest::TearDown();
    ::setenv("BORAMOE_ROOT", saved_root.c_str(), 1);
  }
  // Mesh, camera and frame are rebuilt on each call, so only the material and renderer state carry
  // over between draws. The quad spans -1 to 1 around the origin that the camera looks at, so the
  // image centre always lies on it.
  Image draw_with(MaterialRef m) {
    SceneFrame f;
    f.environment = plain_environment();
    f.camera = camera_at({0, 0, 3}, {0, 0, 0});
    DrawItem item;
    item.mesh = Mesh::make(quad_mesh({-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}));
    item.material_override = m;
    f.items.push_back(item);
    return draw(f);
  }
  TempDir dir;
  std::string saved_root;
};

}  // namespace

TEST_F(MaterialTest, ParametersReachUniformsOfTheSameName) {
  auto m = Material::make("tint");
  m->set_param("color", Color(1, 0, 0));
  // gain keeps its source default 0.5; an unset sampler reads white.
  EXPECT_TRUE(color_near(draw_with(m), 32, 32, {128, 0, 0, 255}));
  m->set_param("gain", 1.0);
  EXPECT_TRUE(color_near(draw_with(m), 32, 32, {255, 0, 0, 255}));
  // Grey 128 is about 0.5 and multiplies the full red down to 128. Decoded as sRGB the same texel
  // would be about 0.22 and give roughly 55, hence set_srgb(false).
  Image grey(1, 1, {128, 128, 128, 255});
  auto tex = Texture::from_image(grey);
  tex->set_srgb(false);
  m->set_param("mask", tex);
  EXPECT_TRUE(color_near(draw_with(m), 32, 32, {128, 0, 0, 255}));
}

TEST_F(MaterialTest, GlobalParametersReachEveryShaderThatDeclaresThem) {
  auto m = Material::make("tint");
  // Black removes the colour term, so the pixel is player_pos itself: (0, 1, 0.5) becomes (0, 255,
  // 128).
  m->set_param("color", Color(0, 0, 0));
  m->set_param("flag", true);
  renderer->set_global("player_pos", glm::vec3(0, 1, 0.5f));
  EXPECT_TRUE(color_near(draw_with(m), 32, 32, {0, 255, 128, 255}));
  // A material's own value wins over the global one.
  m->set_param("player_pos", glm::vec3(1, 0, 0));
  EXPECT_TRUE(color_near(draw_with(m), 32, 32, {255, 0, 0, 255}));
}

TEST_F(MaterialTest, SceneGlobalsWinOverTheRenderersAndReachShaders) {
  auto m = Material::make("tint");
  m->set_param("color", Color(0, 0, 0));
  m->set_param("flag", true);
  // Red on the renderer against blue on the scene node: the final pixel tells which value was
  // used.
  renderer->set_global("player_pos", glm::vec3(1, 0, 0));
  Node root;
  // No make_current() call: the only camera in the tree is picked up without it.
  auto* cam = root.make_child<Camera3D>("cam");
  cam->set_position({0, 0, 3});
  auto* g = root.make_child<ShaderGlobals>("globals");
  g->set("player_pos", glm::vec3(0, 0, 1));
  root.make_child<MeshInstance3D>(Mesh::make(quad_mesh({-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0})), "q")
      ->set_material_override(m);
  root.make_child<WorldEnvironment>("env")->environment = plain_environment();
  renderer->begin_frame();
  render_scene(*renderer, root);
  EXPECT_TRUE(color_near(renderer->capture(), 32, 32, {0, 0, 255, 255}));
}

TEST_F(MaterialTest, MissingBrokenOrUnsafeShaderNamesFallBackToTheStandardShader) {
  // The third name would lead back to the real tint file if it were joined to the folder
  // unchecked. tint has no albedo parameter, so green can only come from the standard shader.
  for (const char* name : {"nope", "broken", "../shaders/tint", "/etc/passwd"}) {
    auto m = Material::make(name);
    m->set_param("unshaded", true);
    m->set_param("albedo", Color(0, 1, 0));
    EXPECT_TRUE(color_near(draw_with(m), 32, 32, {0, 255, 0, 255})) << name;
  }
}

TEST_F(MaterialTest, DuplicatesAreIndependent) {
  auto a = Material::make("tint");
  a->set_param("color", Color(1, 0, 0));
  a->set_param("gain", 1.0);
  // The copy must carry gain = 1.0 along: with the source default 0.5 its blue would come out as
  // 128, not 255. a is drawn after b was changed, so shared parameters would show as blue.
  auto b = a->duplicate();
  b->set_param("color", Color(0, 0, 1));
  EXPECT_NE(a->resource_id(), b->resource_id());
  EXPECT_TRUE(color_near(draw_with(a), 32, 32, {255, 0, 0, 255}));
  EXPECT_TRUE(color_near(draw_with(b), 32, 32, {0, 0, 255, 255}));
}
