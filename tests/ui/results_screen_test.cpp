// The results screen as a table of outcomes: who sees which buttons and lines, what the floor
// buttons start (keeping the session's difficulty), the picked items' grid and the best floor.
#include <gtest/gtest.h>

#include "support/screen_fixture.h"
#include "ui/screens/results_screen.h"

namespace {

using namespace screen_test;
using ui::ResultsScreen;

// A floor of 0 stands for a story mission and a positive one for the deep dungeon. Both values are
// read through the overrides, so a test may change them between two screens.
struct FloorSession : FakeSession {
  int floor = 0, diff_index = 1;
  int deep_floor() const override { return floor; }
  int difficulty() const override { return diff_index; }
};

struct ResultsTest : ScreenFixture {
  FloorSession fsess;
  std::vector<std::string> calls;

  void SetUp() override {
    ScreenFixture::SetUp();
    // Replaces the session the base fixture gave the host, so it has to follow
    // ScreenFixture::SetUp(). Tests here set fsess; changes to the fixture's own session would not
    // reach the screen.
    host.sess = &fsess;
    fsess.place = "짠물나루";
  }
  // Sounds, started missions and the way to the camp share one list, so a case checks the sound,
  // the action and their order in a single comparison.
  ResultsScreen* open(bool success, const ui::ResultStats& stats = {}) {
    auto s = services();
    s.sound = [this](std::string_view n) { calls.push_back(std::string(n)); };
    // Written as id, space, difficulty: floor 5 at difficulty 3 becomes "deep_dungeon:5 3".
    s.start_mission = [this](const std::string& id, int d) { calls.push_back(id + " " + std::to_string(d)); };
    s.go_camp = [this] { calls.push_back("camp"); };
    auto* r = add<ResultsScreen>(s);
    r->setup(&host, success, stats);
    frame();
    return r;
  }
  // The first control of that name, or null, so callers assert before using it.
  static engine::Control* named(const engine::Node* from, const std::string& name) {
    auto v = all<engine::Control>(from, [&](const engine::Control& c) { return c.name() == name; });
    return v.empty() ? nullptr : v.front();
  }
  static std::vector<std::string> texts(const std::vector<engine::Button*>& bs) {
    std::vector<std::string> out;
    for (auto* b : bs) out.push_back(b->text());
    return out;
  }
};

// Winning floor 4 offers floor 5, losing it offers floor 4 again, and both start with the
// session's difficulty. Clients get no buttons at all but the waiting line, whatever the outcome.
TEST_F(ResultsTest, ButtonsAndLinesByOutcomeAndRole) {
  struct Case {
    const char* what;
    int floor;
    bool success, is_host;
    std::vector<std::string> buttons;
    bool waiting, best;
    std::vector<std::string> started;  // after pressing the first button
  };
  const std::vector<Case> cases = {
      {"story failed, host", 0, false, true, {"캠프로 돌아가기"}, false, false, {"click", "camp"}},
      {"story won, host", 0, true, true, {"캠프로 돌아가기"}, false, false, {"click", "camp"}},
      {"story failed, client", 0, false, false, {}, true, false, {}},
      {"floor 4 won, host", 4, true, true, {"더 깊이! 지하 5층으로", "캠프로 돌아가기"}, false, true,
       {"start", "deep_dungeon:5 3"}},
      {"floor 4 lost, host", 4, false, true, {"지하 4층 다시 도전", "캠프로 돌아가기"}, false, true,
       {"start", "deep_dungeon:4 3"}},
      {"floor 4 won, client", 4, true, false, {}, true, true, {}},
  };
  // Set for the story cases too: they must still show no best floor, so the line depends on the
  // floor played and not on a record being there. 5 also differs from floor 4, so the line cannot
  // be the current floor.
  profile->data["deep_best"] = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fsess.floor = c.floor;
    fsess.host = c.is_host;
    // Not the default 1, so a start with a fixed or default difficulty would fail the comparison.
    fsess.diff_index = 3;
    calls.clear();
    auto* r = open(c.success);
    // There is no way to dismiss the results other than the buttons in the column.
    EXPECT_EQ(r->close_button(), nullptr);
    EXPECT_EQ(r->title_lbl->text(), c.success ? "미션 완료!" : "미션 실패...");
    EXPECT_EQ(r->title_lbl->theme_font_size(), 44);
    EXPECT_NE(label(r, "짠물나루"), nullptr);
    EXPECT_NE(label(r, c.success ? "정말 잘했어요!" : "괜찮아요, 다시 도전해 봐요!"), nullptr);
    const auto bs = buttons(r->column());
    EXPECT_EQ(texts(bs), c.buttons);
    for (auto* b : bs) EXPECT_GE(b->rect().h, 70);
    EXPECT_EQ(label(r, ResultsScreen::WAITING) != nullptr, c.waiting);
    EXPECT_EQ(label(r, "최고 기록: 지하 5층") != nullptr, c.best);
    // Clients have nothing to press; front() on their empty list would be undefined.
    if (!bs.empty()) {
      click(bs.front());
      EXPECT_EQ(calls, c.started);
    }
    r->queue_free();
    frame();
  }
}

TEST_F(ResultsTest, StatsGridAndPickedItems) {
  ui::ResultStats st;
  st.kills = 12;
  st.emeralds = 340;
  st.xp = 95;
  st.levels = 1;
  auto* r = open(true, st);
  // The grid's labels alternate between caption and value, so reading them in order gives four
  // pairs.
  auto* grid = named(r->column(), "Stats");
  ASSERT_NE(grid, nullptr);
  std::vector<std::string> cells;
  for (auto* l : all<engine::Label>(grid)) cells.push_back(l->text());
  EXPECT_EQ(cells, (std::vector<std::string>{"처치한 적", "12", "얻은 에메랄드", "340", "얻은 경험치", "95", "올린 레벨", "1"}));
  EXPECT_EQ(label(r, "얻은 아이템"), nullptr);  // nothing picked up: no heading, no grid
  EXPECT_EQ(r->items_grid(), nullptr);
  // The first screen is freed before r is reused for the second one.
  r->queue_free();
  frame();

  // Nine items (and records that are no items, skipped) wrap into a second row of slots.
  for (int i = 0; i < 9; ++i) st.items.push_back({{"uid", i + 1}, {"id", "sword"}, {"power", 3}, {"rarity", i % 3}});
  // Three records that are no items: a string in the middle, an object whose id is a number, and
  // an array. Of the 12 records 9 remain, and the string must not end the list early.
  st.items.insert(st.items.begin() + 2, Json("junk"));
  st.items.push_back(Json{{"id", 7}});
  st.items.push_back(Json::array());
  r = open(true, st);
  EXPECT_NE(label(r, "얻은 아이템"), nullptr);
  ASSERT_NE(r->items_grid(), nullptr);
  const auto slots = all<engine::Button>(r->items_grid());
  ASSERT_EQ(slots.size(), 9u);
  for (auto* s : slots) {
    // The slots only show what was found; they cannot be pressed.
    EXPECT_TRUE(s->disabled());
    EXPECT_EQ(s->rect().w, 60);
  }
  // Eight slots fit in a row: index 7 still shares the first row's y, while index 8 starts the
  // second row, lower down and back at the x of index 0.
  EXPECT_EQ(slots[7]->rect().y, slots[0]->rect().y);
  EXPECT_GT(slots[8]->rect().y, slots[0]->rect().y);
  EXPECT_EQ(slots[8]->rect().x, slots[0]->rect().x);
}

TEST_F(ResultsTest, NoBestFloorIsWordedLikeTheMapTable) {
  // Any positive floor will do; at 0 the line would not be shown at all.
  fsess.floor = 1;
  profile->data["deep_best"] = 0;
  auto* r = open(false);
  EXPECT_NE(label(r, "최고 기록: 아직 없음"), nullptr);
  EXPECT_EQ(ResultsScreen::best_line(7), "최고 기록: 지하 7층");
}

}  // namespace
