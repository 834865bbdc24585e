// Every program the game builds, through the reference GLSL compiler (glslangValidator, from
// Debian's glslang-tools) as GLSL 3.30 core and as GLSL ES 3.00, both stages: the files in
// shaders/ and the ones written in the sources. Mesa alone accepts things a tablet's stricter
// driver may refuse; this holds the shaders to the languages' own rules. No GL context needed.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "art/assets/assets.h"
#include "engine/files.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_library.h"
#include "engine/scene/label3d.h"
#include "engine/widgets/shader_rect.h"
#include "entities/mob/mob.h"
#include "support/temp_dir.h"
#include "ui/hud/vignette.h"
#include "ui/title/title_screen.h"

namespace fs = std::filesystem;

namespace {

struct Program {
  std::string label;
  std::string source;
  std::string file;  // the source file under src/ that holds it ("" for shaders/)
};

// The programs written in the sources, with the file each lives in.
std::vector<Program> in_source_programs() {
  return {
      {"standard", engine::standard_shader_source(), "engine/render/shader_library.cpp"},
      {"post", engine::post_shader_source(), "engine/render/renderer.cpp"},
      {"canvas", engine::canvas_shader_source(), "engine/render/renderer.cpp"},
      {"label3d", engine::Label3D::shader_source(), "engine/scene/label3d.cpp"},
      {"view_rect", engine::ViewRect::SOURCE, "engine/widgets/shader_rect.cpp"},
      {"prop_lit", art::make_lit_material(engine::Color(1, 1, 1), 0.0f)->source(), "art/assets/prop_resources.cpp"},
      {"head_bar", entities::head_bar_shader(), "entities/mob/mob_setup.cpp"},
      {"vignette", ui::VIGNETTE_SOURCE, "ui/hud/vignette.cpp"},
      {"title_shade", ui::title_shade_source(), "ui/title/title_screen.cpp"},
  };
}

std::vector<Program> shader_files() {
  std::vector<Program> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(engine::files::root_path("shaders"), ec))
    if (e.path().extension() == ".glsl")
      if (auto text = engine::files::read(e.path().string())) out.push_back({e.path().filename().string(), *text, ""});
  return out;
}

struct Checked {
  int rc = -1;
  std::string out;
};

Checked validate(const std::string& path) {
  Checked r;
  FILE* p = ::popen(("glslangValidator " + path + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = ::pclose(p);
  r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

bool have_validator() { return std::system("glslangValidator --version >/dev/null 2>&1") == 0; }

}  // namespace

TEST(ShaderReference, EveryProgramPassesTheReferenceCompilerInBothDialects) {
  ASSERT_TRUE(have_validator()) << "glslangValidator is missing: scripts/setup.sh installs glslang-tools";
  std::vector<Program> programs = shader_files();
  EXPECT_EQ(programs.size(), 9u);  // terrain, foliage, water, lava, glow, particle, character, hex, slash
  for (Program& p : in_source_programs()) programs.push_back(std::move(p));
  test_support::TempDir dir;
  int checked = 0;
  for (const Program& p : programs)
    for (bool gles : {false, true})
      for (auto stage : {engine::ShaderStage::VERTEX, engine::ShaderStage::FRAGMENT}) {
        // The file name's extension tells the compiler the stage.
        const std::string path = dir.file(p.label + (gles ? "_es" : "_330") +
                                          (stage == engine::ShaderStage::VERTEX ? ".vert" : ".frag"));
        std::ofstream(path) << engine::shader_prelude(stage, gles) << p.source;
        const Checked r = validate(path);
        EXPECT_EQ(r.rc, 0) << p.label << (gles ? " as GLSL ES 3.00 " : " as GLSL 3.30 core ")
                           << (stage == engine::ShaderStage::VERTEX ? "(vertex)" : "(fragment)") << ":\n"
                           << r.out;
        ++checked;
      }
  EXPECT_EQ(checked, int(programs.size()) * 4);
}

TEST(ShaderReference, TheCompilerRefusesWhatGlslEsForbids) {
  // Implicit int to float conversion is desktop GLSL only: were the ES run not strict, the test
  // above would prove nothing about tablets.
  ASSERT_TRUE(have_validator()) << "glslangValidator is missing: scripts/setup.sh installs glslang-tools";
  test_support::TempDir dir;
  const std::string body = "#ifdef VERTEX\nvoid main() { float x = 1; gl_Position = vec4(x); }\n#endif\n";
  for (bool gles : {false, true}) {
    const std::string path = dir.file(gles ? "loose_es.vert" : "loose_330.vert");
    std::ofstream(path) << engine::shader_prelude(engine::ShaderStage::VERTEX, gles) << body;
    EXPECT_EQ(validate(path).rc == 0, !gles) << (gles ? "GLSL ES" : "GLSL 3.30");
  }
}

TEST(ShaderReference, TheListHoldsEveryProgramWrittenInTheSources) {
  // A new program in a source file must join the list above: count the vertex stages per file.
  std::map<std::string, int> listed, found;
  for (const Program& p : in_source_programs()) ++listed[p.file];
  const fs::path src = engine::files::root_path("src");
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(src, ec)) {
    if (e.path().extension() != ".cpp") continue;
    const std::string text = engine::files::read(e.path().string()).value_or("");
    int n = 0;
    for (size_t at = text.find("\n#ifdef VERTEX"); at != std::string::npos; at = text.find("\n#ifdef VERTEX", at + 1)) ++n;
    if (n > 0) found[fs::relative(e.path(), src).string()] = n;
  }
  EXPECT_FALSE(found.empty()) << "no sources under " << src;
  EXPECT_EQ(found, listed);
}
