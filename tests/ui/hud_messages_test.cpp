// Messages, banners and screens of the overlay: the column's limit, item messages, banners on the
// overlay clock (also while paused), screens hiding the game widgets and pausing only offline,
// the end screens that never pause.
#include <gtest/gtest.h>

#include "support/hud_fixture.h"
#include "core/net/net.h"
#include "session/world.h"
#include "support/screen_fixture.h"
#include "ui/screens/arena_end_screen.h"
#include "ui/screens/results_screen.h"

namespace {

struct Messages : hud_test::HudFixture {
  void SetUp() override {
    HudFixture::SetUp();
    make([](hud_test::FakeWorld& w) { w.mission = "other"; });
    frame();
  }
  // The column's texts from the oldest message to the newest.
  std::vector<std::string> column_texts() {
    std::vector<std::string> out;
    for (engine::Label* l : labels(hud->toast_column(), "")) out.push_back(l->text());
    return out;
  }
};

TEST_F(Messages, SixToastsLeaveTheFourNewest) {
  for (int i = 1; i <= 6; ++i) hud->toast("메시지 " + std::to_string(i));
  // Read without running a frame: the limit is applied inside toast() itself, and the oldest
  // messages go at once.
  EXPECT_EQ(hud->toast_count(), 4u);
  EXPECT_EQ(column_texts(), (std::vector<std::string>{"메시지 3", "메시지 4", "메시지 5", "메시지 6"}));
  // The extra 0.05 s leaves room for the frame step.
  run(2.4 + 0.5 + 0.05);
  EXPECT_EQ(hud->toast_count(), 0u) << "held 2.4 s, faded over 0.5 s";
}

TEST_F(Messages, ItemMessagesTrimOnlyOnTheNextToast) {
  // The rarities run 0, 1, 2, 0, 1, so just the third item gets the heading for a unique one and
  // the other four share the plain heading.
  for (int i = 0; i < 5; ++i) hud->item_toast({{"uid", i + 1}, {"id", "sword"}, {"power", 3.4}, {"rarity", i % 3}});
  EXPECT_EQ(hud->toast_count(), 5u);
  EXPECT_NE(label(hud->toast_column(), "고유 아이템 발견!"), nullptr);
  EXPECT_EQ(labels(hud->toast_column(), "새 아이템!").size(), 4u);
  // Item messages may pile up past the limit, but an ordinary one trims the whole column: five and
  // one make six, and the oldest two go.
  hud->toast("끝");
  EXPECT_EQ(hud->toast_count(), 4u);
  EXPECT_EQ(column_texts().back(), "끝");
}

TEST_F(Messages, AnUnknownItemShowsItsIdAsCommon) {
  // Two faults in one record: the id is in no table, so it is shown as the name, and rarity 9 is
  // out of range, so the plain heading is used.
  hud->item_toast({{"id", "no_such_item"}, {"power", 7}, {"rarity", 9}});
  hud->item_toast(nlohmann::json::array());  // not even a record
  ASSERT_EQ(hud->toast_count(), 2u);
  EXPECT_NE(label(hud->toast_column(), "no_such_item  (파워 7)"), nullptr);
  EXPECT_NE(label(hud->toast_column(), "새 아이템!"), nullptr);
}

TEST_F(Messages, RoundCountdownOnTheOverlayClockAlsoPaused) {
  // Paused before the countdown starts, so the whole of it has to run on the overlay's own clock.
  tree.set_paused(true);
  // Round 2, 1.2 s until the first number, then three numbers one second apart: 1.2, 2.2 and 3.2
  // s.
  hud->arena_round(2, 1.2, 3);
  ASSERT_NE(hud->banner(), nullptr);
  EXPECT_EQ(hud->banner()->text(), "라운드 2");
  std::vector<std::pair<double, std::string>> seen;
  std::string last = "라운드 2";
  // 450 frames of 0.01 s make 4.5 s, enough for the number that comes at 3.2 s to hold and fade
  // out.
  for (int f = 1; f <= 450; ++f) {
    frame(0.01);
    const std::string now = hud->banner() ? hud->banner()->text() : "";
    // Notes the frame in which a text first appears; a blank between two banners is not counted.
    if (now != last && !now.empty()) seen.emplace_back(f * 0.01, now);
    last = now;
  }
  ASSERT_EQ(seen.size(), 3u);
  const char* want[] = {"3", "2", "1"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(seen[size_t(i)].second, want[i]);
    // A number can show up one frame of 0.01 s late; the rest of the tolerance is for rounding.
    EXPECT_NEAR(seen[size_t(i)].first, 1.2 + i, 0.011);
  }
  // One click for each number and none for the round's own banner.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "click"), 3);
  EXPECT_EQ(hud->banner(), nullptr) << "the last number held 0.5 s and faded";
}

TEST_F(Messages, BannerValuesAreHeld) {
  hud->arena_banner("싸워라!", {1, 1, 1, 1}, 0);
  // 0.2 s to appear, 0.1 s held and 0.3 s to fade make 0.6 s; 0.03 s is three frames to spare.
  run(0.2 + 0.1 + 0.3 + 0.03, 0.01);
  EXPECT_EQ(hud->banner(), nullptr) << "dur 0 still holds 0.1 s";
  hud->arena_banner("!", {1, 1, 1, 1}, std::nan(""));
  // Comparisons with NaN are false, so a plain time check might never end the banner. It has to be
  // gone about as soon as the shortest one.
  run(0.65, 0.01);
  EXPECT_EQ(hud->banner(), nullptr);
  hud->arena_round(-5, INFINITY, 1e9);  // a forged round: number 1, ten numbers at most
  EXPECT_EQ(hud->banner()->text(), "라운드 1");
  int banners = 0;
  std::string last;
  // 25 s of overlay time, so the infinite wait must have been cut to something that lets the
  // numbers run out within it.
  for (int f = 0; f < 2500; ++f) {
    frame(0.01);
    const std::string now = hud->banner() ? hud->banner()->text() : "";
    if (now != last && !now.empty()) ++banners;
    last = now;
  }
  EXPECT_EQ(banners, 10);
}

TEST_F(Messages, ScreensHideTheGameWidgetsAndPauseOffline) {
  // Set before the screen opens, so the label has something to show and its hiding and return
  // below mean something.
  hud->set_interact("열기", 0);
  hud->open_screen("map");
  EXPECT_TRUE(tree.paused());
  EXPECT_FALSE(hud->controls()->enabled);
  for (engine::Control* c : {hud->status_plate(), hud->top_row(), hud->joy_vis(), hud->buff_row(),
                             static_cast<engine::Control*>(hud->obj_title()), static_cast<engine::Control*>(hud->interact_lbl())})
    EXPECT_FALSE(c->visible()) << c->name();
  EXPECT_TRUE(hud->btn("interact")->visible()) << "buttons go transparent, not hidden";
  EXPECT_FLOAT_EQ(hud->btn("interact")->modulate().a, 0);
  // The vignette is no game widget and stays on under a screen.
  EXPECT_TRUE(hud->vignette()->visible());
  // A name outside the table closes and opens nothing.
  hud->open_screen("nonsense");
  EXPECT_FALSE(hud->screen_open());
  EXPECT_FALSE(tree.paused());
  EXPECT_TRUE(hud->controls()->enabled);
  EXPECT_TRUE(hud->status_plate()->visible());
  EXPECT_TRUE(hud->interact_lbl()->visible());
  EXPECT_FLOAT_EQ(hud->btn("attack")->modulate().a, 1);
}

TEST_F(Messages, ResultsNeverPauseAndClosingBringsThePlayBack) {
  session::MissionStats st;
  st.kills = 7;
  hud->show_results(true, st);
  EXPECT_EQ(hud->screen_name(), "results");
  // Unlike the map, an end screen leaves the tree running offline too; it still switches the
  // controls off.
  EXPECT_FALSE(tree.paused());
  EXPECT_FALSE(hud->controls()->enabled);
  // The real results screen, with the session's numbers turned into its grid.
  EXPECT_NE(dynamic_cast<ui::ResultsScreen*>(hud->screen()), nullptr);
  EXPECT_NE(label(hud->screen(), "처치한 적"), nullptr);
  EXPECT_NE(label(hud->screen(), "7"), nullptr);
  EXPECT_FALSE(hud->status_plate()->visible());
  hud->close_screen();
  EXPECT_TRUE(hud->status_plate()->visible());
  // The winner's id, its name, then wins and names by player id. Id 2 has 3 wins, which is the row
  // looked for below.
  hud->show_arena_end(2, "친구", {{1, 1}, {2, 3}}, {{1, "나"}, {2, "친구"}});
  EXPECT_EQ(hud->screen_name(), "arena_end");
  EXPECT_FALSE(tree.paused());
  // The real arena end screen, with the winner and its wins.
  auto* end = dynamic_cast<ui::ArenaEndScreen*>(hud->screen());
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->title_lbl->text(), "친구 우승!");
  EXPECT_NE(label(end->rows(), "3승"), nullptr);
  EXPECT_FALSE(hud->controls()->enabled);
}

TEST_F(Messages, OnlineNothingPauses) {
  // Marked online by hand, with no connection behind it; the flag alone decides whether screens
  // pause.
  core::net::Net net;
  net.online = true;
  auto* online = tree.root()->make_child<ui::Hud>(&net, services());
  online->open_screen("map");
  EXPECT_FALSE(tree.paused());
  EXPECT_FALSE(online->controls()->enabled);
  online->close_screen();
  // The tree belongs to the fixture and outlives this test's local net, whose address the overlay
  // was given, so the overlay is taken out first.
  tree.root()->remove_child(online);
}

}  // namespace
