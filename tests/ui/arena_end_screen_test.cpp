// The arena end screen as a table of outcomes (own win or loss, host or lone player or co-op
// client): title, crown, lines, the rows in numeric id order with their marks and colours, the
// buttons or the waiting line, what the buttons start, and the name lookup.
#include <gtest/gtest.h>

#include "support/screen_fixture.h"
#include "ui/screens/arena_end_screen.h"

namespace {

using namespace screen_test;
using ui::ArenaEndScreen;
using ui::ArenaNames;

// The session the screens ask for the player's id and launch id. Both are plain fields, so a test
// can change player or match between screens without a new session.
struct ArenaSession : FakeSession {
  int me = 1;
  std::string launch = "arena:boost:4";
  int my_id() const override { return me; }
  std::string mission_id() const override { return launch; }
};

// Colours match to within float rounding; alpha is not compared.
bool same(const engine::Color& a, const engine::Color& b) {
  return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f && std::abs(a.b - b.b) < 1e-6f;
}

struct ArenaEndTest : ScreenFixture {
  ArenaSession asess;
  std::vector<std::string> calls;

  void SetUp() override {
    ScreenFixture::SetUp();
    host.sess = &asess;
  }
  ArenaEndScreen* open(int winner, const std::string& name, const std::map<int, int>& score, const ArenaNames& names) {
    auto s = services();
    // Sounds and actions go into the same list, so a test can check that the sound comes before
    // the action it goes with.
    s.sound = [this](std::string_view n) { calls.push_back(std::string(n)); };
    s.start_arena = [this](const std::string& id) { calls.push_back("arena " + id); };
    s.go_camp = [this] { calls.push_back("camp"); };
    auto* a = add<ArenaEndScreen>(s);
    a->setup(&host, winner, name, score, names);
    // A frame passes before the caller reads anything, because the tests check laid-out sizes such
    // as the button heights.
    frame();
    return a;
  }
  struct Row {
    std::string name, wins;
    bool gold;
    bool operator==(const Row&) const = default;
    friend void PrintTo(const Row& r, std::ostream* os) { *os << r.name << " / " << r.wins << (r.gold ? " gold" : ""); }
  };
  static std::vector<Row> rows(const ArenaEndScreen* a) {
    std::vector<Row> out;
    for (auto* row : all<engine::HBoxContainer>(a->rows())) {
      auto ls = all<engine::Label>(row);
      // ASSERT cannot be used in a function that returns a value, so the count is only expected
      // here and the next line skips a row without two labels before ls[1] is read.
      EXPECT_EQ(ls.size(), 2u);
      if (ls.size() != 2) continue;
      const engine::Color c = ls[1]->theme_color("font_color");
      // The winner's row has this colour, whoever is looking: a lone player who loses to the
      // champion sees the champion's row in it. The other rows must be dim, so a third colour
      // fails.
      if (!same(c, ArenaEndScreen::MINE_COLOR)) {
        EXPECT_TRUE(same(c, UiTheme::DIM)) << ls[1]->text();
      }
      out.push_back({ls[0]->text(), ls[1]->text(), same(c, ArenaEndScreen::MINE_COLOR)});
    }
    return out;
  }
  static std::vector<std::string> texts(const std::vector<engine::Button*>& bs) {
    std::vector<std::string> out;
    for (auto* b : bs) out.push_back(b->text());
    return out;
  }
};

TEST_F(ArenaEndTest, OutcomesByWinnerAndRole) {
  const ArenaNames duo{{{1, "라별"}, {2, "둘"}, {-1, "챔피언"}}, {}};
  struct Case {
    const char* what;
    int me;
    bool is_host;
    int winner;
    std::string name;
    std::map<int, int> score;
    std::string title, line;
    bool gold_title;
    std::vector<Row> rows;
  };
  // Rows run from the highest id to the lowest, not by score: in the last case client 2 with no
  // wins stands above host 1 with three. The champion's id is -1, which puts it last.
  const std::vector<Case> cases = {
      {"lone player beat the champion 3 to 1", 1, true, 1, "라별", {{1, 3}, {-1, 1}}, "우승!", "멋진 대결이었어요!", true,
       {{"라별  (나)", "3승", true}, {"챔피언", "1승", false}}},
      {"lone player lost to the champion", 1, true, -1, "챔피언", {{1, 2}, {-1, 3}}, "챔피언 우승!",
       "다음엔 꼭 이겨 봐요!", false, {{"라별  (나)", "2승", false}, {"챔피언", "3승", true}}},
      {"co-op client won", 2, false, 2, "둘", {{1, 1}, {2, 3}}, "우승!", "멋진 대결이었어요!", true,
       {{"둘  (나)", "3승", true}, {"라별", "1승", false}}},
      {"co-op client lost to the host", 2, false, 1, "라별", {{1, 3}, {2, 0}}, "라별 우승!", "다음엔 꼭 이겨 봐요!",
       false, {{"둘  (나)", "0승", false}, {"라별", "3승", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    asess.me = c.me;
    asess.host = c.is_host;
    auto* a = open(c.winner, c.name, c.score, duo);
    EXPECT_EQ(a->close_button(), nullptr);
    EXPECT_EQ(a->title_lbl->text(), c.title);
    EXPECT_EQ(a->title_lbl->theme_font_size(), 44);
    EXPECT_TRUE(same(a->title_lbl->theme_color("font_color"),
                     c.gold_title ? engine::Color{1, 0.9f, 0.4f} : engine::Color{1, 0.75f, 0.6f}));
    auto crown = all<engine::TextureRect>(a, [](const engine::TextureRect& t) { return t.name() == "Crown"; });
    ASSERT_EQ(crown.size(), 1u);
    EXPECT_GE(crown[0]->custom_minimum_size().x, 96);
    EXPECT_NE(label(a, c.name), nullptr) << "the winner's name under the crown";
    EXPECT_NE(label(a, c.line), nullptr);
    EXPECT_EQ(rows(a), c.rows);
    const auto bs = buttons(a);
    if (c.is_host) {
      EXPECT_EQ(texts(bs), (std::vector<std::string>{"한 번 더 대결!", "캠프로 돌아가기"}));
      // The text check above lets the test go on, so this one stops it before bs[0] and bs[1] are
      // read.
      ASSERT_EQ(bs.size(), 2u);
      EXPECT_GE(bs[0]->rect().h, 70);
      EXPECT_GE(bs[1]->rect().h, 60);
      EXPECT_EQ(label(a, ArenaEndScreen::WAITING), nullptr);
    } else {
      EXPECT_TRUE(bs.empty());
      EXPECT_NE(label(a, ArenaEndScreen::WAITING), nullptr);
    }
    // The old screen is let go, with a frame to carry that out, before the next case opens its
    // own.
    a->queue_free();
    frame();
  }
}

TEST_F(ArenaEndTest, RowsGoByNumericIdAndNamesAreFoundByIdOrItsText) {
  // 10 sorts before 2 as text; as numbers it comes first. Names keyed by text are found, an
  // unknown id is "?".
  const ArenaNames names{{{1, "라별"}}, {{"10", "열"}, {"2", "둘"}, {"x", "엑스"}}};
  // The ids come out as 10, 7, 2, 1. Player 7 is in neither name map and still gets a row, and the
  // key x, which is no number, does no harm.
  auto* a = open(10, "열", {{1, 0}, {2, 1}, {10, 2}, {7, 0}}, names);
  EXPECT_EQ(rows(a), (std::vector<Row>{{"열", "2승", true}, {"?", "0승", false}, {"둘", "1승", false},
                                        {"라별  (나)", "0승", false}}));
  EXPECT_EQ(a->title_lbl->text(), "열 우승!");
  // The integer key wins over the text key of the same id.
  EXPECT_EQ((ArenaNames{{{2, "정수"}}, {{"2", "글자"}}}.of(2)), "정수");
  EXPECT_EQ(ArenaNames{}.of(-1), "?");
  // A winner without a name shows "?".
  a->queue_free();
  frame();
  a = open(2, "", {{2, 1}}, {});
  EXPECT_EQ(a->title_lbl->text(), "? 우승!");
}

TEST_F(ArenaEndTest, RematchKeepsTheLaunchIdAndCampGoesHome) {
  asess.launch = "arena:boost:4";
  auto* a = open(1, "라별", {{1, 4}, {-1, 2}}, {});
  click(button(a, "한 번 더 대결!"));
  // The id goes through just as the session gave it, and the sound comes first.
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "arena arena:boost:4"}));
  // Cleared so that the second check sees just its own click; the rematch is only recorded, which
  // leaves the screen open for it.
  calls.clear();
  click(button(a, "캠프로 돌아가기"));
  EXPECT_EQ(calls, (std::vector<std::string>{"click", "camp"}));
}

}  // namespace
