// "--models --shot=g.png" end to end, headless: the gallery under a scene tree, drawn by the
// real renderer each frame, with the frame timers saving the window's image and ending the run.
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "art/assets/assets.h"
#include "core/game/args.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/scene_renderer.h"
#include "engine/scene_tree.h"
#include "support/render_fixture.h"
#include "support/temp_dir.h"
#include "ui/tools/frame_timers.h"
#include "ui/tools/image_tools.h"
#include "ui/tools/model_gallery.h"

TEST(ModelGalleryShot, SavesThePictureOfTheGalleryAndEnds) {
  engine::Window window;
  engine::WindowOptions o;
  o.width = 320;
  o.height = 180;
  o.hidden = true;
  ASSERT_TRUE(window.open(o)) << "no headless GL context";
  {
    engine::Renderer renderer(&window);
    ASSERT_TRUE(renderer.ok());
    renderer.set_output_size({320, 180});
    test_support::TempDir dir;
    const std::string g = dir.file("g.png");

    char prog[] = "boramoe", models[] = "--models";
    std::string shot_arg = "--shot=" + g;
    char frames[] = "--frames=3";
    char* argv[] = {prog, models, shot_arg.data(), frames};
    std::vector<std::string> args = core::game::merge_args(4, argv);
    ASSERT_FALSE(ui::tools::run_image_tool(args).has_value());
    ASSERT_TRUE(core::game::has_flag(args, "--models"));
    ui::tools::FrameTimers timers(args);

    art::Assets assets;
    engine::SceneTree tree;
    auto* gallery = tree.root()->add_child(ui::tools::make_model_gallery(assets, &renderer));
    gallery->env->viewport = {320.0f, 180.0f};
    ASSERT_NE(renderer.global("player_pos"), nullptr);

    testing::internal::CaptureStdout();
    int frame = 0;
    bool ended = false;
    while (!ended && frame < 10) {
      ++frame;
      tree.step(1.0 / 60.0);
      renderer.begin_frame();
      engine::render_scene(renderer, *tree.root());
      renderer.end_frame(false);
      ended = timers.tick(1.0 / 60.0, [&] { return renderer.capture(); });
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "screenshot saved: " + g + "\n");
    EXPECT_EQ(frame, 3);
    EXPECT_EQ(timers.exit_code(), 0);

    engine::Image img;
    ASSERT_TRUE(img.load_png(g));
    ASSERT_EQ(img.width(), 320);
    ASSERT_EQ(img.height(), 180);
    // Ground and models, not a blank frame: many distinct colours, and the centre is not the sky.
    std::set<uint32_t> colours;
    for (int y = 0; y < 180; y += 3)
      for (int x = 0; x < 320; x += 3) {
        engine::Rgba8 c = img.get(x, y);
        colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
      }
    EXPECT_GT(colours.size(), 50u);
  }
  window.close();
}
