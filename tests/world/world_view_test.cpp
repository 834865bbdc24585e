// WorldEnv (camera framing, shake, fog set-up) and LevelView (what gets built, the light pool),
// all headless: nodes hold plain data, nothing here needs a GL context.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene_tree.h"
#include "world/blocks.h"
#include "world/view/level_view.h"
#include "world/view/world_env.h"

using world::LevelView;
using world::WorldEnv;

TEST(WorldEnv, FramingFromTheFixedDirection) {
  WorldEnv env;
  glm::vec3 o = env.cam_offset();
  EXPECT_NEAR(o.x, 11.57f, 0.01f);
  EXPECT_NEAR(o.y, 17.55f, 0.01f);
  EXPECT_NEAR(o.z, 11.57f, 0.01f);
  struct Case {
    glm::vec2 viewport;
    float fov;
  };
  for (Case c : {Case{{1600, 900}, 34.0f}, Case{{4000, 900}, 34.0f}, Case{{1024, 768}, 42.59f}, Case{{800, 800}, 54.93f},
                 Case{{768, 1024}, 69.44f}}) {
    EXPECT_NEAR(WorldEnv::fov_for(c.viewport), c.fov, 0.01f) << c.viewport.x << "x" << c.viewport.y;
  }
  EXPECT_TRUE(std::isfinite(WorldEnv::fov_for({100, 0})));  // a 0-pixel-high view counts as 1 high
  EXPECT_FLOAT_EQ(WorldEnv::device_zoom(true, {1080, 1920}, 400), 0.88f);
  EXPECT_FLOAT_EQ(WorldEnv::device_zoom(true, {2560, 1600}, 200), 1.0f);  // a 15-inch tablet
  EXPECT_FLOAT_EQ(WorldEnv::device_zoom(true, {1080, 1920}, 0), 1.0f);
  EXPECT_FLOAT_EQ(WorldEnv::device_zoom(false, {1080, 1920}, 400), 1.0f);
}

TEST(WorldEnv, SetUpFromTheTheme) {
  world::ThemeEnv t;
  t.fog_amt = 0.5;
  WorldEnv env;
  env.setup(t, 2, false);
  env.cam_dist = 20.0f;  // the title's distance after set-up: fog keeps the set-up distances
  const auto& e = env.environment()->environment;
  EXPECT_TRUE(e.fog_enabled);
  EXPECT_FLOAT_EQ(e.fog_begin, 17.28f);
  EXPECT_FLOAT_EQ(e.fog_end, 46.8f);
  EXPECT_TRUE(e.adjustments);
  EXPECT_TRUE(env.sun()->shadows);
  EXPECT_EQ(env.sun()->cascades, 2);
  EXPECT_TRUE(env.camera()->is_current());
  EXPECT_FLOAT_EQ(env.camera()->near_plane, 2.0f);

  WorldEnv safe;
  safe.setup(t, 0, true);
  EXPECT_FALSE(safe.environment()->environment.fog_enabled);
  EXPECT_FALSE(safe.environment()->environment.adjustments);
  EXPECT_FALSE(safe.sun()->shadows);
  t.fog_amt = 0;
  WorldEnv clear;
  clear.setup(t, 1, false);
  EXPECT_FALSE(clear.environment()->environment.fog_enabled);
  EXPECT_EQ(clear.sun()->cascades, 1);

  // A record with neither fog nor background colour: dark background, grey-blue fog.
  WorldEnv bare;
  bare.setup(world::ThemeEnv{}, 1, false);
  EXPECT_EQ(bare.environment()->environment.background, glm::vec3(0.05f, 0.05f, 0.08f));
  EXPECT_EQ(bare.environment()->environment.fog_color, glm::vec3(0.5f, 0.6f, 0.7f));
}

TEST(WorldEnv, FollowingAndShake) {
  WorldEnv env;
  env.process(1.0);  // before set-up nothing moves
  EXPECT_EQ(env.smoothed(), glm::vec3(0));
  env.setup(world::ThemeEnv{}, 1, false);
  env.target = {10, 2, 5};
  env.lead = {0.5f, 0, 0};
  env.process(0.05);
  EXPECT_GT(env.smoothed().x, 0.0f);
  EXPECT_LT(env.smoothed().x, 10.5f);
  env.process(1.0 / 6.0);
  EXPECT_EQ(env.smoothed(), glm::vec3(10.5f, 2, 5));
  glm::vec3 cam = env.camera()->position();
  EXPECT_NEAR(glm::length(cam - env.smoothed() - env.cam_offset()), 0.0f, 1e-4f);

  env.add_shake(1.0f);
  env.add_shake(1.0f);
  EXPECT_FLOAT_EQ(env.shake, 1.5f);
  env.process(0.0);
  glm::vec3 off = env.camera()->position() - env.smoothed() - env.cam_offset();
  for (int a = 0; a < 3; ++a) EXPECT_LE(std::fabs(off[a]), 0.375f + 1e-5f);
  for (int i = 0; i < 6; ++i) env.process(0.1);
  EXPECT_EQ(env.shake, 0.0f);  // a full shake is gone after 0.6 s
  bool setting = false;  // switched off: new shakes are ignored; switched on again, they act at once
  env.shake_setting = [&] { return setting; };
  env.add_shake(1.0f);
  EXPECT_EQ(env.shake, 0.0f);
  setting = true;
  env.add_shake(0.5f);
  EXPECT_FLOAT_EQ(env.shake, 0.5f);
  setting = false;
  env.process(0.1);
  EXPECT_FLOAT_EQ(env.shake, 0.25f) << "a shake already running still decays";
  env.shake = 0.0f;
  env.snap_to({-3, 0, -3});
  EXPECT_EQ(env.smoothed(), glm::vec3(-3, 0, -3));
}

namespace {

world::LevelData lit_level(std::vector<float> light_x) {
  world::LevelData lv;
  lv.setup(40, 4, 8);
  for (float x : light_x) {
    world::LightRec l;
    l.pos = {x, 1, 0};
    l.energy = 2.0f;
    l.range = 6;
    l.kind = "torch";
    lv.lights.push_back(l);
  }
  return lv;
}

int lit(const LevelView& v) {
  int n = 0;
  for (auto* l : v.pool()) n += l->visible();
  return n;
}

}  // namespace

TEST(LevelView, PoolLightsTakeTheNearestSources) {
  // Ten sources along x; the focus at the origin corner: the eight nearest under 22 are lit.
  world::LevelData lv = lit_level({1, 3, 5, 7, 9, 11, 13, 15, 17, 30});
  LevelView view;
  view.build(lv, {}, 1, false);
  ASSERT_EQ(view.pool().size(), 8u);
  EXPECT_EQ(lit(view), 0);  // hidden until the first update
  view.process(0.016);
  EXPECT_EQ(lit(view), 8);
  for (auto* l : view.pool()) EXPECT_LT(l->position().x, 16.0f);

  // Far away: nothing within 22 units is lit.
  view.focus = {100, 0, 0};
  view.process(0.3);
  EXPECT_EQ(lit(view), 0);

  // Fade: full up to 15 units, none at 21.
  world::LevelData one = lit_level({18});
  LevelView v2;
  v2.build(one, {}, 1, false);
  v2.process(0.25);
  ASSERT_EQ(lit(v2), 1);
  EXPECT_NEAR(v2.pool()[0]->energy, 2.0f * 0.5f, 0.2f);  // 18 units: half faded, give or take flicker
  v2.focus = {-3.5f, 1, 0};  // 21.5 units: still a candidate, fully faded
  v2.process(0.25);
  EXPECT_NEAR(v2.pool()[0]->energy, 0.0f, 1e-6f);
}

TEST(LevelView, QualitySafeModeAndWhatIsBuilt) {
  world::LevelData lv = lit_level({2});
  LevelView low, safe, dark;
  low.build(lv, {}, 0, false);
  EXPECT_EQ(low.pool().size(), 4u);
  safe.build(lv, {}, 1, true);
  EXPECT_EQ(safe.pool().size(), 0u);
  EXPECT_NE(safe.billboards(), nullptr);  // glows remain in safe mode
  EXPECT_EQ(safe.billboards()->instances()->instance_count(), 1);

  world::LevelData empty = lit_level({});
  dark.build(empty, {}, 1, false);
  EXPECT_EQ(dark.billboards(), nullptr);
  EXPECT_TRUE(dark.meshes().empty());  // no blocks, sprites, fluids, sea or models
  dark.process(0.3);
  EXPECT_EQ(lit(dark), 0);

  world::LevelData sea = lit_level({});
  sea.theme.ocean = 4.6;
  LevelView with_sea;
  with_sea.build(sea, {}, 1, false);
  ASSERT_EQ(with_sea.meshes().size(), 1u);
  EXPECT_FLOAT_EQ(with_sea.meshes()[0]->mesh()->data().surfaces[0].positions[0].y, 4.6f);
}

TEST(LevelView, GlowOnlySourcesAndFlatSprites) {
  world::LevelData lv = lit_level({});
  for (int i = 0; i < 200; ++i) {
    world::SpriteRec s;
    s.pos = {float(i % 40), 1, 2};
    s.tile = "glow_fungus";
    s.glow = true;
    lv.sprites.push_back(s);
  }
  LevelView view;
  view.build(lv, {}, 1, false);
  EXPECT_GT(view.sources().size(), 30u);  // about 35 % of 200 glowing plants get a halo
  EXPECT_LT(view.sources().size(), 110u);
  for (const auto& s : view.sources()) EXPECT_EQ(s.kind, "glow_only");
  view.process(0.3);
  EXPECT_EQ(lit(view), 0);  // glow-only sources never take a pool light

  world::TileMap tiles{{"lily_pad", 5}};
  world::SpriteRec pad;
  pad.tile = "lily_pad";
  pad.flat = true;
  pad.pos = {3, 0.52f, 3};
  auto flat = LevelView::sprite_mesh({pad}, tiles);
  ASSERT_TRUE(flat);
  ASSERT_EQ(flat->surfaces.size(), 1u);
  EXPECT_EQ(flat->surfaces[0].positions.size(), 4u);
  EXPECT_FLOAT_EQ(flat->surfaces[0].uvs[0].x, 5.0f / 16.0f);
  world::SpriteRec plant;
  plant.tile = "lily_pad";
  auto both = LevelView::sprite_mesh({pad, plant}, tiles);
  EXPECT_EQ(both->surfaces.size(), 2u);
}
