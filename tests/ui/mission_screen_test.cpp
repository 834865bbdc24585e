// The map table on fixture profiles: the start tab and its selection, the nodes' looks, the
// side panels (mission, endless dungeon, arena, locked expansion), every start's order of
// calls and launch id, the difficulty kept in the profile, node places and damaged profiles.
#include <gtest/gtest.h>

#include "core/data/launch_id.h"
#include "core/data/missions.h"
#include "core/net/net.h"
#include "support/screen_fixture.h"
#include "ui/screens/mission_screen.h"

namespace {

using namespace screen_test;
using ui::MissionScreen;

struct MissionTest : ScreenFixture {
  core::net::Net net;
  ui::MapPictures pictures;
  std::vector<std::string> calls;  // sounds, saves, closes and Game's starts, in order

  void SetUp() override {
    ScreenFixture::SetUp();
    host.on_close = [this] { calls.push_back("close"); };
    profile->changed.connect([this] { calls.push_back("save"); });
  }
  ui::ScreenServices mission_services() {
    auto s = services();
    s.net = &net;
    s.pictures = &pictures;
    s.sound = [this](std::string_view n) {
      sounds.emplace_back(n);
      calls.push_back(std::string(n));
    };
    s.start_mission = [this](const std::string& id, int d) { calls.push_back("mission " + id + " " + std::to_string(d)); };
    s.start_arena = [this](const std::string& id) { calls.push_back("arena " + id); };
    return s;
  }
  MissionScreen* open() {
    auto* m = add<MissionScreen>(mission_services());
    m->setup(&host);
    frame();
    return m;
  }
  void close(MissionScreen* m) {
    m->queue_free();
    frame();
  }
  static std::vector<std::string> texts(const std::vector<engine::Button*>& bs) {
    std::vector<std::string> out;
    for (auto* b : bs) out.push_back(b->text());
    return out;
  }
  static engine::Color fill(engine::Button* b) { return b->theme_stylebox("normal")->bg; }
  static engine::Color edge(engine::Button* b) { return b->theme_stylebox("normal")->border_color; }
  static bool same(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
  }
  static engine::Control* named(const engine::Node* from, const std::string& name) {
    auto v = all<engine::Control>(from, [&](const engine::Control& c) { return c.name() == name; });
    return v.empty() ? nullptr : v.front();
  }
  std::vector<engine::Button*> floor_buttons(MissionScreen* m) {
    auto* row = named(m->side(), "Floors");
    return row ? buttons(row) : std::vector<engine::Button*>{};
  }
};

TEST_F(MissionTest, NewProfileOpensOnTheStoryWithTheFirstMission) {
  auto* m = open();
  EXPECT_EQ(m->tab, "story");
  EXPECT_EQ(m->sel, "brinemere");
  EXPECT_EQ(m->title_lbl->text(), "지도 탁자");
  EXPECT_EQ(texts(buttons(m->tab_bar())),
            (std::vector<std::string>{"모험", "지하 세계 (확장팩)  (잠김)", "결투장"}));
  EXPECT_TRUE(same(fill(button(m->tab_bar(), "모험")), {0.3f, 0.5f, 0.25f}));
  EXPECT_TRUE(same(fill(button(m->tab_bar(), "결투장")), MissionScreen::OFF_FILL));
  ASSERT_EQ(m->nodes().size(), 7u);
  for (const auto& [id, n] : m->nodes()) {
    SCOPED_TRACE(id);
    if (id == "brinemere") {
      EXPECT_EQ(n.icon, "star");
      EXPECT_TRUE(same(edge(n.button), MissionScreen::EDGE_OPEN));
    } else {
      EXPECT_EQ(n.icon, "lock");
      EXPECT_TRUE(same(edge(n.button), MissionScreen::EDGE_LOCKED));
    }
  }
  EXPECT_NE(label(m->side(), "짠물나루"), nullptr);
  EXPECT_NE(button(m->start_box(), "출발!"), nullptr);
  EXPECT_GE(button(m->start_box(), "출발!")->rect().h, 74);
}

TEST_F(MissionTest, NodeLooksFollowProgress) {
  profile->data["unlocked"] = {"brinemere", "gloomtangle", "harvestdell", "bogmire"};
  profile->data["completed"] = {{"brinemere", 1}, {"harvestdell", 2}};
  auto* m = open();
  struct Case {
    const char* id;
    const char* icon;
    engine::Color edge;
  };
  const Case cases[] = {
      {"brinemere", "star", MissionScreen::EDGE_DONE},     // done, no boss
      {"harvestdell", "star", MissionScreen::EDGE_DONE},   // done with a boss: still a green star
      {"bogmire", "crown", MissionScreen::EDGE_OPEN},      // open with a boss
      {"gloomtangle", "star", MissionScreen::EDGE_OPEN},   // open without a boss
      {"cinderdeep", "lock", MissionScreen::EDGE_LOCKED},  // locked with a boss
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const auto& n = m->nodes().at(c.id);
    EXPECT_EQ(n.icon, c.icon);
    EXPECT_TRUE(same(edge(n.button), c.edge));
    EXPECT_EQ(n.name->text(), std::string(core::data::mission(c.id).name.view()));
  }
  // The last unlocked story mission is selected; a locked one shows its details but cannot start.
  EXPECT_EQ(m->sel, "bogmire");
  click(m->nodes().at("cinderdeep").button);
  frame();
  EXPECT_EQ(m->sel, "cinderdeep");
  EXPECT_EQ(button(m->start_box(), "출발!"), nullptr);
  EXPECT_NE(label(m->start_box(), "이전 미션을 깨면 열려요"), nullptr);
  EXPECT_TRUE(calls.empty() || calls.back() == "click");
}

TEST_F(MissionTest, RecommendedPowerFollowsTheDifficulty) {
  profile->data["difficulty"] = 2;  // 보통
  auto* m = open();
  EXPECT_EQ(labels(m->side(), "추천 파워: ").at(0)->text(),
            "추천 파워: 3   (내 파워: " + std::to_string(profile->hero_power()) + ")");
  // Underground floor 6 on "어려움": 12 + 5.
  profile->data["unlocked"] = {"brinemere", "fernhollow"};
  profile->data["completed"] = {{"fernhollow", 1}, {"sunkenhush", 1}};
  profile->data["deep_best"] = 5;
  close(m);
  m = open();
  click(button(m->tab_bar(), "지하 세계 (확장팩)"));
  frame();
  EXPECT_EQ(m->sel, "deep_dungeon");
  click(button(m->side(), "어려움"));
  frame();
  click(button(m->side(), "6층"));
  frame();
  const auto lines = labels(m->side(), "지하 6층: ");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0]->text().find("추천 파워 17"), std::string::npos) << lines[0]->text();
}

TEST_F(MissionTest, StartFloorsForTheBestRecord) {
  profile->data["unlocked"] = {"brinemere", "fernhollow"};
  struct Case {
    int best;
    std::vector<std::string> floors;
    const char* record;
  };
  const std::vector<Case> cases = {
      {0, {"1층"}, "최고 기록: 아직 없음"},
      {5, {"1층", "6층"}, "최고 기록: 지하 5층"},
      {12, {"1층", "6층", "11층"}, "최고 기록: 지하 12층"},
      {31, {"1층", "16층", "21층", "26층", "31층"}, "최고 기록: 지하 31층"},
      {-7, {"1층"}, "최고 기록: 아직 없음"},  // damaged: counts as none
      {2000000000, {"1층", "99981층", "99986층", "99991층", "99996층"}, "최고 기록: 지하 99999층"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.best);
    profile->data["deep_best"] = c.best;
    auto* m = open();
    m->_set_tab("lowreach");
    frame();
    click(m->nodes().at("deep_dungeon").button);
    frame();
    EXPECT_EQ(texts(floor_buttons(m)), c.floors);
    EXPECT_NE(label(m->side(), c.record), nullptr);
    close(m);
  }
  EXPECT_EQ(MissionScreen::deep_floors(31), (std::vector<int>{1, 16, 21, 26, 31}));
}

TEST_F(MissionTest, ExpansionSelectionAndLockedText) {
  struct Case {
    const char* what;
    Json unlocked, completed;
    std::string sel;
    bool locked;
  };
  const std::vector<Case> cases = {
      {"locked", Json::array({"brinemere"}), Json::object(), "deep_dungeon", true},
      {"first open", Json::array({"brinemere", "fernhollow"}), Json::object(), "fernhollow", false},
      {"first done, second open", Json::array({"fernhollow", "sunkenhush"}), Json{{"fernhollow", 0}}, "sunkenhush",
       false},
      {"both done", Json::array({"fernhollow", "sunkenhush"}), Json{{"fernhollow", 0}, {"sunkenhush", 3}},
       "deep_dungeon", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    profile->data["unlocked"] = c.unlocked;
    profile->data["completed"] = c.completed;
    auto* m = open();
    click(button(m->tab_bar(), c.locked ? "지하 세계 (확장팩)  (잠김)" : "지하 세계 (확장팩)"));
    frame();
    EXPECT_EQ(m->tab, "lowreach");
    EXPECT_EQ(m->sel, c.sel);
    EXPECT_EQ(m->nodes().size(), 3u);
    EXPECT_EQ(m->nodes().at("deep_dungeon").icon, c.locked ? "lock" : "skull");
    auto* text = label(m->side(), "본편 마지막 미션 '검은봉우리'를 깨면 열려요.\n(부모님 메뉴의 '모든 미션 열기'로도 열 수 있어요)");
    EXPECT_EQ(text != nullptr, c.locked);
    if (c.locked) {
      // No difficulty row and no start, whichever node is chosen.
      click(m->nodes().at("fernhollow").button);
      frame();
      EXPECT_TRUE(buttons(m->start_box()).empty());
      EXPECT_EQ(button(m->side(), "보통"), nullptr);
    } else {
      EXPECT_EQ(buttons(m->start_box()).size(), 1u);
    }
    close(m);
  }
}

TEST_F(MissionTest, ArenaPanelAloneAndWithFriends) {
  auto* m = open();
  click(button(m->tab_bar(), "결투장"));
  frame();
  EXPECT_TRUE(m->sel.empty());
  EXPECT_TRUE(m->nodes().empty());
  EXPECT_EQ(labels(m->side(), "지금은 혼자예요.").size(), 1u);
  close(m);
  net.players[1] = {"라별", 0, {}};
  net.players[2] = {"", 1, {}};
  m = open();
  m->_set_tab("arena");
  frame();
  EXPECT_TRUE(labels(m->side(), "지금은 혼자예요.").empty());
  EXPECT_NE(label(m->side(), "참가: 라별, ?\n마지막까지 서 있는 사람이 한 판을 이겨요."), nullptr);
}

TEST_F(MissionTest, StartsGoThroughTheLaunchIdsInOrder) {
  profile->data["unlocked"] = {"brinemere", "fernhollow"};
  profile->data["deep_best"] = 6;
  struct Case {
    const char* what;
    std::function<void(MissionScreen*)> choose;
    std::vector<std::string> expect;
  };
  auto press = [this](MissionScreen* m, const char* text) {
    click(button(m, text));
    frame();
  };
  const std::vector<Case> cases = {
      {"story", [](MissionScreen*) {}, {"start", "save", "close", "mission brinemere 1"}},
      {"arena defaults",
       [&](MissionScreen* m) { press(m, "결투장"); },
       {"start", "close", "arena arena:fair:3"}},
      {"arena chosen",
       [&](MissionScreen* m) {
         press(m, "결투장");
         press(m, "7판 4승");
         press(m, "부모님 강화 적용");
       },
       {"start", "close", "arena arena:boost:4"}},
      {"floor 6",
       [&](MissionScreen* m) {
         press(m, "지하 세계 (확장팩)");
         click(m->nodes().at("deep_dungeon").button);
         frame();
         press(m, "6층");
       },
       {"start", "save", "close", "mission deep_dungeon:6 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* m = open();
    c.choose(m);
    calls.clear();
    click(buttons(m->start_box()).at(0));
    EXPECT_EQ(calls, c.expect);
    // The id started parses back to itself.
    const std::string started = calls.back().substr(calls.back().find(' ') + 1);
    const std::string id = started.substr(0, started.find(' '));
    EXPECT_EQ(core::data::parse_launch_id(id).text(), id);
    close(m);
  }
}

TEST_F(MissionTest, ChosenDifficultySurvivesClosing) {
  auto* m = open();
  EXPECT_EQ(m->diff, 1);
  click(button(m->side(), "어려움"));
  frame();
  EXPECT_EQ(m->diff, 3);
  EXPECT_EQ(sounds.back(), "click");
  EXPECT_TRUE(same(fill(button(m->side(), "어려움")), UiTheme::darkened(engine::Color::hex("#ff5050"), 0.45f)));
  click(m->close_button());
  EXPECT_EQ(host.closes, 1);
  close(m);
  m = open();
  EXPECT_EQ(m->diff, 3);
  profile->save();
  EXPECT_EQ(on_disk()["difficulty"], 3);
}

TEST_F(MissionTest, NodesFollowThePictureAreaSize) {
  for (glm::ivec2 win : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080)}) {
    SCOPED_TRACE(win.x);
    ui->set_window_size(win);
    auto* m = open();
    frame();
    const glm::vec2 sz = m->picture()->size();
    ASSERT_GT(sz.x, 100);
    for (const auto& [id, n] : m->nodes()) {
      const auto pos = core::data::mission(id).map;
      EXPECT_NEAR(n.button->position().x, float(pos.x) * sz.x - 32, 0.01f) << id;
      EXPECT_NEAR(n.button->position().y, float(pos.y) * sz.y - 40, 0.01f) << id;
    }
    close(m);
  }
}

TEST_F(MissionTest, DamagedProfileValuesAreReadSafely) {
  struct Case {
    const char* what;
    Json difficulty;
    int diff;
  };
  const std::vector<Case> cases = {
      {"text", "hard", 1}, {"too high", 9, 3}, {"negative", -4, 0}, {"missing", nullptr, 1}, {"fraction", 2.7, 2}};
  profile->data["unlocked"] = {"nowhere", 5, "brinemere", nullptr};
  profile->data["completed"] = "everything";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.difficulty.is_null()) profile->data.erase("difficulty");
    else profile->data["difficulty"] = c.difficulty;
    auto* m = open();
    EXPECT_EQ(m->diff, c.diff);
    EXPECT_EQ(m->sel, "brinemere");
    EXPECT_EQ(m->nodes().at("brinemere").icon, "star");
    close(m);
  }
}

TEST_F(MissionTest, UnknownStartTabShowsNothingToStart) {
  profile->debug_meta["mission_tab"] = "moon";
  auto* m = open();
  for (auto* b : buttons(m->tab_bar())) EXPECT_TRUE(same(fill(b), MissionScreen::OFF_FILL)) << b->text();
  EXPECT_EQ(m->picture()->texture(), nullptr);
  EXPECT_TRUE(m->nodes().empty());
  EXPECT_NE(label(m->side(), "짠물나루"), nullptr);
  EXPECT_TRUE(buttons(m->start_box()).empty());
  // A known tag opens its tab.
  close(m);
  profile->debug_meta["mission_tab"] = "arena";
  m = open();
  EXPECT_EQ(m->tab, "arena");
}

TEST_F(MissionTest, PicturesAreBuiltOnceAndTheArenaOnlyForItsTab) {
  auto* m = open();
  close(m);
  m = open();
  EXPECT_EQ(pictures.story_builds(), 1);
  EXPECT_EQ(pictures.arena_builds(), 0);
  click(button(m->tab_bar(), "결투장"));
  frame();
  click(button(m->tab_bar(), "모험"));
  frame();
  click(button(m->tab_bar(), "결투장"));
  frame();
  EXPECT_EQ(pictures.story_builds(), 1);
  EXPECT_EQ(pictures.arena_builds(), 1);
  EXPECT_EQ(m->picture()->texture(), pictures.arena_texture());
}

}  // namespace
