// The camera-facing text node: its mask holds letters and outline apart, settings without a font
// are kept and draw nothing, and drawn on top it shows through what stands in front of it.
#include "engine/scene/label3d.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene/camera_light.h"
#include "engine/scene/scene_renderer.h"
#include "support/render_fixture.h"

using namespace engine;
using namespace test_support;

namespace {

FontRef bold() { return Font::load(files::root_path("assets/fonts/Galmuri11-Bold.ttf")); }

struct MaskCount {
  int letters = 0, outline_only = 0;
};
MaskCount count_mask(const Label3D& l) {
  MaskCount c;
  const auto* p = l.material_override()->param("text_mask");
  if (!p || !std::holds_alternative<TexturePtr>(*p)) return c;
  const Image& img = std::get<TexturePtr>(*p)->image();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const Rgba8 px = img.get(x, y);
      if (px.r) ++c.letters;
      else if (px.g) ++c.outline_only;
    }
  return c;
}

}  // namespace

TEST(Label3D, MaskHoldsLettersAndTheOutlineAroundThem) {
  Label3D l;
  l.set_font(bold());
  l.set_content("30!", 24, 0);
  const int w0 = l.mask_width(), h0 = l.mask_height();
  EXPECT_EQ(w0, bold()->line_width("30!", 24));
  const MaskCount plain = count_mask(l);
  EXPECT_GT(plain.letters, 20);
  EXPECT_EQ(plain.outline_only, 0);
  l.set_outline_size(3);
  EXPECT_EQ(l.mask_width(), w0 + 6);
  EXPECT_EQ(l.mask_height(), h0 + 6);
  const MaskCount outlined = count_mask(l);
  EXPECT_EQ(outlined.letters, plain.letters) << "the letters are the same pixels";
  EXPECT_GT(outlined.outline_only, plain.letters / 2);
  // Korean too.
  l.set_text("라별이");
  EXPECT_GT(count_mask(l).letters, 30);
  EXPECT_NE(l.mesh(), nullptr);
}

TEST(Label3D, WithoutAFontOrTextItKeepsItsSettingsAndDrawsNothing) {
  Label3D l;
  l.set_content("12", 68, 14);
  l.set_pixel_size(0.0105f);
  l.set_modulate({1, 0, 0, 0.5f});
  EXPECT_EQ(l.text(), "12");
  EXPECT_EQ(l.font_size(), 68);
  EXPECT_EQ(l.outline_size(), 14);
  EXPECT_EQ(l.mesh(), nullptr);
  EXPECT_EQ(l.mask_width(), 0);
  l.set_font(bold());
  EXPECT_NE(l.mesh(), nullptr);
  l.set_text("");
  EXPECT_EQ(l.mesh(), nullptr);
  // Nonsense sizes are clamped, never a crash.
  l.set_font_size(-5);
  l.set_outline_size(1000);
  l.set_pixel_size(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(l.font_size(), 1);
  EXPECT_EQ(l.outline_size(), 64);
  EXPECT_EQ(l.pixel_size(), 0.0f);
}

// A text whose picture the renderer could never hold (a name of millions of letters) is refused
// with one line before any image is made; a shorter text afterwards shows again.
TEST(Label3D, ATextPastTheTextureLimitShowsNothingAndSaysSo) {
  std::vector<std::string> lines;
  engine::set_log_sink([](std::string_view l, void* to) { static_cast<std::vector<std::string>*>(to)->emplace_back(l); },
                       &lines);
  Label3D l("NameTag");
  l.set_font(bold());
  l.set_content("라별", 42, 10);
  ASSERT_NE(l.mesh(), nullptr);
  const int tag_h = l.mask_height();
  for (const std::string& text : {std::string(3'000'000, 'W'), std::string(Texture::MAX_SIZE / 4, 'W')}) {
    lines.clear();
    l.set_text(text);
    EXPECT_EQ(l.mesh(), nullptr);
    EXPECT_EQ(l.mask_width(), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[render] label \"NameTag\" of " + std::to_string(text.size()) + " characters"),
              std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("past the 4096 limit"), std::string::npos) << lines[0];
  }
  lines.clear();
  l.set_content("12", 512, 64);  // the largest size and outline still fit
  EXPECT_NE(l.mesh(), nullptr);
  EXPECT_LE(l.mask_width(), Texture::MAX_SIZE);
  l.set_content("라별", 42, 10);
  EXPECT_EQ(l.mask_height(), tag_h);
  EXPECT_TRUE(lines.empty());
  engine::set_log_sink(nullptr, nullptr);
  EXPECT_EQ(bold()->line_width(std::string(20'000'000, 'W'), 512), INT_MAX) << "the width stops at its top";
}

class Label3DRender : public RenderTest {};

TEST_F(Label3DRender, FacesTheCameraAndDrawsOverTheScene) {
  Node3D root;
  auto* cam = root.make_child<Camera3D>();
  cam->set_position({0, 0, 4});
  cam->make_current();
  // A wall between the camera and the label.
  auto* wall = root.make_child<MeshInstance3D>(Mesh::make(quad_mesh({-3, 3, 1}, {3, 3, 1}, {3, -3, 1}, {-3, -3, 1})));
  wall->set_material_override(unshaded());
  wall->set_cast_shadow(ShadowCasting::OFF);
  auto* label = root.make_child<Label3D>();
  label->set_font(bold());
  label->set_content("■", 32, 0);
  label->set_pixel_size(0.12f);
  label->set_modulate({1, 0, 0, 1});
  // Turned away from the camera: a billboard still faces it.
  label->set_rotation({0, 2.0f, 0});
  auto shot = [&] {
    SceneFrame f;
    collect_frame(root, f);
    f.environment = plain_environment();
    f.environment.ambient_color = {1, 1, 1};
    f.environment.ambient_energy = 1;
    return draw(f);
  };
  Image on_top = shot();
  int red = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) red += on_top.get(x, y).r > 200 && on_top.get(x, y).g < 60 ? 1 : 0;
  EXPECT_GT(red, 20) << "over the wall";
  label->set_on_top(false);
  Image behind = shot();
  int red_behind = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) red_behind += behind.get(x, y).r > 200 && behind.get(x, y).g < 60 ? 1 : 0;
  EXPECT_EQ(red_behind, 0) << "hidden by the wall when it is not on top";
}
