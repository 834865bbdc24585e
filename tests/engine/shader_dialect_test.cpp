// Every shader compiles as GLSL 3.30 core and as GLSL ES 3.00 (Mesa accepts ES sources in a
// desktop context): the built-in ones and each file in the repository's shaders/ folder.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/render/shader_library.h"
#include "engine/render/shader_program.h"
#include "support/render_fixture.h"

using namespace engine;
using namespace test_support;

// Gathers name and source pairs first, then builds each pair once per dialect in a fresh
// ShaderProgram, so no build inherits state from the one before. EXPECT keeps the loops going
// after a failure, so one run reports each shader and dialect that does not compile.
TEST_F(RenderTest, EveryShaderCompilesInBothDialects) {
  std::vector<std::pair<std::string, std::string>> sources = {{"standard", standard_shader_source()}};
  std::filesystem::path dir = files::root_path("shaders");
  std::error_code ec;
  // This overload reports failure through ec instead of throwing; a path that is not a directory
  // leaves just the standard source in the list.
  if (std::filesystem::is_directory(dir, ec))
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
      if (entry.path().extension() == ".glsl")
        if (auto text = files::read(entry.path().string())) sources.emplace_back(entry.path().filename().string(), *text);
  for (const auto& [name, text] : sources)
    for (bool gles : {false, true}) {
      ShaderProgram p;
      EXPECT_TRUE(p.build(text, name, gles)) << name << (gles ? " as GLSL ES 3.00: " : " as GLSL 3.30: ") << p.error();
    }
}

TEST(RenderGles, AnEsContextDrawsTheSameFrame) {
  Window window;
  WindowOptions o;
  o.width = 32;
  o.height = 32;
  o.hidden = true;
  o.gles = true;
  if (!window.open(o)) GTEST_SKIP() << "no OpenGL ES 3.0 context here";
  keep_gl_driver_loaded();
  ASSERT_TRUE(window.gles());
  Renderer r(&window);
  ASSERT_TRUE(r.ok());
  r.set_output_size({32, 32});
  SceneFrame f;
  f.environment = plain_environment();
  f.camera = camera_at({0, 0, 3}, {0, 0, 0});
  DrawItem item;
  item.mesh = Mesh::make(quad_mesh({-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {1, 0.5f, 0, 1}));
  item.material_override = unshaded();
  f.items.push_back(item);
  r.begin_frame();
  r.render_3d(f);
  // The camera looks straight at the quad's centre, so the middle of the 32 × 32 frame lies on it.
  // Green 0.5 is 127.5 of 255 and is expected as 128.
  EXPECT_TRUE(color_near(r.capture(), 16, 16, {255, 128, 0, 255}));
}
