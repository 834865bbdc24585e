// Headless pictures of the overlay in play (a bare hero on a fake session, no 3D behind it) at
// 1280 × 720 and at 2400 × 1080 with a 110-pixel left notch, saved under the build's test-data
// folder for a look, with a few pixel facts: the pause button starts at 16 plus the capped inset,
// the attack button's face is dark between its icon and its rim, the heart is red at the plate.
#include <filesystem>

#include <gtest/gtest.h>

#include "art/assets/assets.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/scene_renderer.h"
#include "support/hud_fixture.h"
#include "support/shot_capture.h"

namespace {

struct HudShot : hud_test::HudFixture {
  engine::Window window;
  std::unique_ptr<engine::Renderer> renderer;
  glm::ivec2 size{1280, 720};
  static art::Assets& assets() {
    static art::Assets a;
    a.start();
    return a;
  }
  void open(glm::ivec2 s, const engine::Rect2& safe) {
    size = s;
    engine::WindowOptions o;
    o.width = s.x;
    o.height = s.y;
    o.hidden = true;
    if (!window.open(o)) GTEST_SKIP() << "no headless GL context";
    renderer = std::make_unique<engine::Renderer>(&window);
    ASSERT_TRUE(renderer->ok());
    renderer->set_output_size(s);
    ui->set_window_size(s);
    ui->set_display(s, 400, safe, true);
    hero->hp = 70;
    hero->arrows = 12;
    hero->buffs = {{"swift", 5}, {"barrier", 1}};
    auto w = std::make_unique<hud_test::FakeWorld>();
    w->hero = hero.get();
    w->mission = "gloomtangle";
    w->mobs[5] = {300, 500, false};
    world = w.get();
    auto sv = services();
    sv.assets = &assets();
    hud = tree.root()->make_child<ui::Hud>(nullptr, sv);
    hud->setup(std::move(w));
    hud->set_objective("보물 상자를 찾아요", "숲 속 어딘가에", "0 / 3", true);
    hud->set_boss(5, "대왕 거미", true);
    hud->toast("친구가 들어왔어요!");
  }
  void TearDown() override {
    renderer.reset();
    window.close();
  }
  engine::Image draw() {
    frame(0.016);
    frame(0.016);
    return test_support::capture_frame(*renderer, nullptr, *ui, size);
  }
  static std::string out(const std::string& name) { return test_support::shot_path(name); }
  void facts(const engine::Image& img) {
    const glm::vec2 ac = hud->layout().centre_of("attack");
    const auto face = img.get(int(ac.x), int(ac.y - 62));
    EXPECT_LT(int(face.r) + face.g + face.b, 3 * 110) << "attack face dark between icon and rim";
    const glm::vec2 c = hud->status_plate()->global_rect().pos() + glm::vec2(280, 84);
    const auto heart = img.get(int(c.x), int(c.y));
    EXPECT_GT(heart.r, 150);
    EXPECT_LT(heart.g, 110);
  }
};

TEST_F(HudShot, MissionAt1280x720) {
  open({1280, 720}, {});
  const engine::Image img = draw();
  ASSERT_TRUE(img.save_png(out("hud_1280x720.png")));
  EXPECT_FLOAT_EQ(hud->top_button("pause")->global_rect().x, 16);
  facts(img);
}

TEST_F(HudShot, WideScreenWithALeftNotch) {
  open({2400, 1080}, engine::Rect2(110, 0, 2290, 1080));
  const engine::Image img = draw();
  ASSERT_TRUE(img.save_png(out("hud_2400x1080_notch.png")));
  EXPECT_FLOAT_EQ(hud->layout().safe.left, 80) << "110 device pixels, capped";
  EXPECT_FLOAT_EQ(hud->top_button("pause")->global_rect().x, 16 + 80);
  // The pause button's box starts at its corner: lighter just inside than just left of it.
  const auto before = img.get(16 + 80 - 3, 14 + 34);
  const auto inside = img.get(16 + 80 + 4, 14 + 34);
  EXPECT_GT(int(inside.r) + inside.g + inside.b, int(before.r) + before.g + before.b + 20);
  facts(img);
}

}  // namespace
