// The level map: the level texture (shades, fluids, the explored mask and its camp exception),
// the turned geometry, and the markers a frame draws from the session.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "support/screen_fixture.h"
#include "ui/screens/map_screen.h"
#include "world/level_data.h"

namespace {

using namespace screen_test;
using ui::MapScreen;
using world::LevelData;

// A w × d level: every column walkable at floor 8 unless the test says otherwise.
LevelData level(int w, int d) {
  LevelData lv;
  lv.w = w;
  lv.d = d;
  lv.cflags.assign(size_t(w * d), LevelData::CF_WALK);
  lv.floor_h.assign(size_t(w * d), 8.0f);
  return lv;
}

struct MapSession : FakeSession {
  LevelData lv;
  std::vector<uint8_t> mask;
  glm::vec3 obj{0.0f};
  std::vector<ui::MapProp> props;
  std::vector<ui::MapHero> heroes;
  const LevelData* level() const override { return &lv; }
  std::vector<uint8_t> explored() const override { return mask; }
  glm::vec3 objective_pos() const override { return obj; }
  std::vector<ui::MapProp> map_props() const override { return props; }
  std::vector<ui::MapHero> map_heroes() const override { return heroes; }
};

struct MapTest : ScreenFixture {
  MapSession msess;
  void SetUp() override {
    ScreenFixture::SetUp();
    host.sess = &msess;
  }
  MapScreen* open() {
    auto* m = add<MapScreen>(services());
    m->setup(&host);
    frame();
    return m;
  }
  static std::vector<std::string> kinds(const MapScreen& m) {
    std::vector<std::string> out;
    for (const auto& k : m.markers()) out.push_back(k.what);
    return out;
  }
};

TEST(MapScreenTexture, GroundShadeByFloorHeight) {
  const std::pair<float, float> cases[] = {{8, 0.55f}, {15, 0.95f}, {3, 0.3f}, {40, 0.95f}, {-20, 0.3f}, {10, 0.67f}};
  for (auto [h, v] : cases) EXPECT_NEAR(MapScreen::ground_shade(h), v, 1e-5f) << h;
}

TEST(MapScreenTexture, ColumnsByFlagsAndTheExploredMask) {
  LevelData lv = level(3, 2);
  lv.cflags[size_t(lv.ci(1, 0))] = LevelData::CF_WATER;
  lv.cflags[size_t(lv.ci(2, 0))] = LevelData::CF_LAVA;
  lv.cflags[size_t(lv.ci(0, 1))] = 0;  // a wall
  lv.floor_h[size_t(lv.ci(1, 1))] = 15;
  const std::vector<uint8_t> mask = {1, 1, 0, 1, 0, 1};
  struct Case {
    const char* what;
    std::string kind;
    std::vector<uint8_t> mask;
    bool masked;
  };
  const std::vector<Case> cases = {
      {"camp shows everything", "camp", mask, false},
      {"mission masked", "mission", mask, true},
      {"mask of another size", "mission", {1, 0}, false},
      {"no mask", "mission", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Image img = MapScreen::make_image(lv, c.kind, c.mask);
    ASSERT_EQ(img.width(), 3);
    ASSERT_EQ(img.height(), 2);
    const engine::Color g8 = MapScreen::ground_color(8), g15 = MapScreen::ground_color(15);
    EXPECT_NEAR(img.get_color(0, 0).r, g8.r, 0.01f);
    EXPECT_NEAR(img.get_color(1, 0).b, MapScreen::WATER.b, 0.01f);
    EXPECT_EQ(img.get(0, 1).a, 0);  // walls stay transparent
    EXPECT_NEAR(img.get_color(1, 1).r, c.masked ? 0.0f : g15.r, 0.01f);
    EXPECT_EQ(img.get(1, 1).a, c.masked ? 0 : 255);
    EXPECT_EQ(img.get(2, 0).a, c.masked ? 0 : 255);  // the lava column, unexplored on the mission
    EXPECT_EQ(img.get(2, 1).a, 255);
  }
  EXPECT_TRUE(MapScreen::make_image(level(0, 5), "camp", {}).empty());
}

TEST(MapScreenGeometry, ScaleAndTurn) {
  EXPECT_NEAR(MapScreen::scale({1000, 600}, 76, 76), 600.0f / std::sqrt(2.0f * 76 * 76) * 1.05f, 1e-4f);
  EXPECT_NEAR(MapScreen::scale({1000, 600}, 76, 76), 5.86f, 0.01f);
  const glm::vec2 S{1000, 600};
  const glm::vec2 c = MapScreen::to_canvas(S, 76, 76, 38, 38);
  EXPECT_NEAR(c.x, 500, 1e-3f);
  EXPECT_NEAR(c.y, 300, 1e-3f);
  // +x runs to the lower right, +z to the lower left.
  const glm::vec2 px = MapScreen::to_canvas(S, 76, 76, 48, 38) - c, pz = MapScreen::to_canvas(S, 76, 76, 38, 48) - c;
  EXPECT_GT(px.x, 0);
  EXPECT_GT(px.y, 0);
  EXPECT_LT(pz.x, 0);
  EXPECT_GT(pz.y, 0);
  EXPECT_NEAR(glm::length(px), 10 * MapScreen::scale(S, 76, 76), 1e-3f);
  EXPECT_EQ(MapScreen::scale(S, 0, 76), 0);
}

TEST_F(MapTest, MarkersFollowTheSessionEveryFrame) {
  msess.lv = level(40, 30);
  msess.obj = {20, 0, 15};  // the level's centre
  msess.props = {{"chest", false, {5, 0, 5}},
                 {"cage", false, {6, 0, 5}},
                 {"brew", false, {7, 0, 5}},
                 {"chest", true, {8, 0, 5}},
                 {"barrel", false, {9, 0, 5}},
                 {"chest", false, {NAN, 0, 5}}};
  const float inf = std::numeric_limits<float>::infinity();
  msess.heroes = {{{1, 0, 1}, 0, "라별"}, {{2, 0, 1}, 1, ""}, {{3, 0, 1}, 2, "보라"}, {{4, 0, 1}, -1, "음수"},
                  {{inf, 0, 1}, 0, "멀리"}};
  auto* m = open();
  EXPECT_EQ(m->title_lbl->text(), "지도");
  EXPECT_EQ(kinds(*m), (std::vector<std::string>{"star", "chest", "villager", "brew", "hero", "hero", "hero", "hero"}));
  const glm::vec2 S = m->canvas()->size();
  EXPECT_NEAR(m->markers()[0].at.x, S.x / 2, 1e-3f);
  EXPECT_NEAR(m->markers()[0].at.y, S.y / 2, 1e-3f);
  const engine::Color want[4] = {MapScreen::SLOT_COLORS[0], MapScreen::SLOT_COLORS[1], MapScreen::SLOT_COLORS[2],
                                 MapScreen::SLOT_COLORS[2]};
  for (int i = 0; i < 4; ++i) {
    const auto& h = m->markers()[size_t(4 + i)];
    EXPECT_EQ(h.color, want[i]) << i;
  }
  EXPECT_EQ(m->markers()[4].name, "라별");
  EXPECT_EQ(m->markers()[5].name, "");

  // A chest opened and the objective gone while the map is open: gone on the next frame.
  msess.props[0].opened = true;
  msess.obj = {0, 0, 0};
  frame();
  EXPECT_EQ(kinds(*m), (std::vector<std::string>{"villager", "brew", "hero", "hero", "hero", "hero"}));
}

TEST_F(MapTest, TheGroundDoesNotGrowWhileOpen) {
  msess.lv = level(4, 4);
  msess.level_kind = "mission";
  msess.mask.assign(16, 0);
  msess.mask[0] = 1;
  auto* m = open();
  ASSERT_NE(m->texture(), nullptr);
  const engine::Image before = m->texture()->image();
  EXPECT_EQ(before.get(0, 0).a, 255);
  EXPECT_EQ(before.get(3, 3).a, 0);
  msess.mask.assign(16, 1);
  frame();
  frame();
  EXPECT_EQ(m->texture()->image(), before);
  // The camp shows the whole level at once.
  m->queue_free();
  frame();
  msess.level_kind = "camp";
  msess.mask.assign(16, 0);
  m = open();
  EXPECT_EQ(m->texture()->image().get(3, 3).a, 255);
}

TEST_F(MapTest, AnEmptyLevelDrawsNothing) {
  msess.lv = level(0, 0);
  msess.obj = {1, 0, 1};
  msess.heroes = {{{1, 0, 1}, 0, "라별"}};
  auto* m = open();
  EXPECT_EQ(m->texture(), nullptr);
  EXPECT_TRUE(m->markers().empty());
  host.sess = nullptr;  // the session gone under the screen
  frame();
  EXPECT_TRUE(m->markers().empty());
}

}  // namespace
