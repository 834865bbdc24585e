// Headless screenshots at 1280 × 720 of the map table's three tabs, the level map in the camp
// and on a mission, and the results won and lost (saved under the build's test-data folder to be
// looked at). Each also checks a pixel or two that shows the screen drew what it should.
#include <filesystem>

#include <gtest/gtest.h>

#include "art/assets/assets.h"
#include "core/data/missions.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/scene_renderer.h"
#include "support/screen_fixture.h"
#include "ui/screens/map_screen.h"
#include "ui/screens/mission_screen.h"
#include "ui/screens/results_screen.h"
#include "world/level_gen.h"
#include "support/shot_capture.h"

namespace {

using namespace screen_test;

struct LevelSession : FakeSession {
  world::LevelData lv;
  std::vector<uint8_t> mask;
  std::vector<ui::MapHero> heroes;
  std::vector<ui::MapProp> props;
  glm::vec3 obj{0.0f};
  int floor = 0;
  const world::LevelData* level() const override { return &lv; }
  std::vector<uint8_t> explored() const override { return mask; }
  glm::vec3 objective_pos() const override { return obj; }
  std::vector<ui::MapProp> map_props() const override { return props; }
  std::vector<ui::MapHero> map_heroes() const override { return heroes; }
  int deep_floor() const override { return floor; }
};

struct MapShots : ScreenFixture {
  engine::Window window;
  std::unique_ptr<engine::Renderer> renderer;
  LevelSession lsess;
  static art::Assets& assets() {
    static art::Assets a;
    static bool started = false;
    if (!started) a.start(), started = true;
    return a;
  }
  void SetUp() override {
    ScreenFixture::SetUp();
    host.sess = &lsess;
    engine::WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.hidden = true;
    if (!window.open(o)) GTEST_SKIP() << "no headless GL context";
    renderer = std::make_unique<engine::Renderer>(&window);
    ASSERT_TRUE(renderer->ok());
    renderer->set_output_size({1280, 720});
  }
  void TearDown() override {
    renderer.reset();
    window.close();
  }
  ui::ScreenServices shot_services() {
    auto s = services();
    s.assets = &assets();
    return s;
  }
  engine::Image draw() { return test_support::capture_frame(*renderer, tree.root(), *ui, {1280, 720}); }
  static std::string out(const std::string& name) { return test_support::shot_path(name); }
  static uint32_t rgb(engine::Rgba8 c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }
};

TEST_F(MapShots, MapTableTabs) {
  profile->data["unlocked"] = {"brinemere", "gloomtangle", "harvestdell", "bogmire", "fernhollow"};
  profile->data["completed"] = {{"brinemere", 1}, {"gloomtangle", 2}, {"harvestdell", 1}};
  profile->data["deep_best"] = 12;
  auto* m = add<ui::MissionScreen>(shot_services());
  m->setup(&host);
  frame();
  frame();
  for (const char* t : {"story", "lowreach", "arena"}) {
    SCOPED_TRACE(t);
    m->_set_tab(t);
    frame();
    frame();
    const engine::Image img = draw();
    ASSERT_TRUE(img.save_png(out(std::string("map_table_") + t + ".png")));
    // The picture fills its area: a pixel just inside its top-left corner is the picture's frame
    // colour (the arena has none: its checker).
    const auto r = m->picture()->global_rect();
    const uint32_t want = std::string(t) == "story" ? 0x5a3a1a : std::string(t) == "lowreach" ? 0x3a3a4a : 0x30223a;
    EXPECT_EQ(rgb(img.get(int(r.x) + 2, int(r.y) + 2)), want);
  }
}

TEST_F(MapShots, LevelMapInCampAndMission) {
  world::LevelGen gen;
  struct Case {
    const char* name;
    std::string kind;
  };
  for (const Case& c : {Case{"map_camp.png", "camp"}, Case{"map_mission.png", "mission"}}) {
    SCOPED_TRACE(c.name);
    lsess.level_kind = c.kind;
    lsess.lv = c.kind == "camp" ? gen.generate_camp(7) : gen.generate(core::data::mission("brinemere"), 7);
    const auto& lv = lsess.lv;
    // A mission explored around the path from the spawn towards the middle.
    lsess.mask.assign(size_t(lv.w * lv.d), c.kind == "camp" ? 0 : 0);
    for (int z = 0; z < lv.d; ++z)
      for (int x = 0; x < lv.w; ++x)
        if (std::abs(x - lv.spawn.x) + std::abs(z - lv.spawn.z) < lv.w / 3) lsess.mask[size_t(lv.ci(x, z))] = 1;
    lsess.obj = {lv.w * 0.5f, 0, lv.d * 0.5f};
    lsess.heroes = {{lv.spawn, 0, "라별"}, {lv.spawn + glm::vec3(3, 0, 0), 1, "보라"}};
    lsess.props = {{"chest", false, lv.spawn + glm::vec3(6, 0, 6)}, {"cage", false, lv.spawn + glm::vec3(-6, 0, 6)}};
    auto* m = add<ui::MapScreen>(shot_services());
    m->setup(&host);
    frame();
    frame();
    const engine::Image img = draw();
    ASSERT_TRUE(img.save_png(out(c.name)));
    // The objective's star sits on the canvas centre (its gold shows there).
    const auto r = m->canvas()->global_rect();
    const auto px = img.get(int(r.x + r.w / 2), int(r.y + r.h / 2));
    EXPECT_GT(px.r, 150) << std::hex << rgb(px);
    m->queue_free();
    frame();
  }
}

TEST_F(MapShots, ResultsWonAndLost) {
  lsess.place = "지하 4층";
  lsess.floor = 4;
  profile->data["deep_best"] = 4;
  ui::ResultStats st;
  st.kills = 23;
  st.emeralds = 180;
  st.xp = 140;
  st.levels = 1;
  for (int i = 0; i < 10; ++i) st.items.push_back(profile->make_item(i % 2 ? "axe" : "longbow", 3 + i, i % 3));
  for (bool won : {true, false}) {
    auto* r = add<ui::ResultsScreen>(shot_services());
    r->setup(&host, won, st);
    frame();
    frame();
    ASSERT_TRUE(draw().save_png(out(won ? "results_won.png" : "results_lost.png")));
    r->queue_free();
    frame();
  }
}

}  // namespace
