// The parent menu: the PIN pad through its keys, the option rows and their saving, gifts,
// management (PIN change, reset, crash record) and that typed digits go nowhere but the PIN hash.
#include "ui/panels/parent_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/crash/crash_guard.h"
#include "core/data/data.h"
#include "core/crash/device_platform.h"
#include "engine/log.h"
#include "engine/widgets/dialog.h"
#include "panel_fixture.h"

using ui::ParentPanel;
using ui::PinEntry;

namespace {

// Adds a capture of the engine's log to the panel fixture, so a test can search what was written
// while the panel ran.
class ParentPanelTest : public panel_test::PanelFixture {
 public:
  std::vector<std::string> log;
  // The log takes a plain function and a context pointer, so this is static and gets the fixture
  // back through self. The line is copied because a string_view does not own its text.
  static void sink(std::string_view line, void* self) { static_cast<ParentPanelTest*>(self)->log.emplace_back(line); }
  void SetUp() override {
    PanelFixture::SetUp();
    engine::set_log_sink(&ParentPanelTest::sink, this);
  }
  void TearDown() override {
    // Unhooked before the nodes are freed: the sink holds a raw pointer to this fixture, which
    // must not be called once the test object is gone.
    engine::set_log_sink(nullptr, nullptr);
    PanelFixture::TearDown();
  }

  // Presses one key per character, looking the button up anew each time because the fourth login
  // digit can replace the pad with the menu. Only single-byte labels work here, so "확인" and "지움"
  // are clicked separately.
  void keys(ParentPanel* p, const std::string& seq) {
    for (char c : seq) {
      click(button(p, std::string(1, c)));
      frame();
    }
  }
  // Logs in with the first PIN, so it suits only tests that have not changed it. The mode check
  // makes a failed login show up here and not as a missing button later.
  ParentPanel* opened() {
    auto* p = open<ParentPanel>();
    keys(p, "7391");
    EXPECT_EQ(p->mode(), PinEntry::Mode::MAIN);
    return p;
  }
  static engine::Color normal_bg(engine::Button* b) { return b->theme_stylebox("normal")->bg; }
  // Tells a marked step button by its background's green channel. The 0.4 threshold separates
  // marked from unmarked without fixing the exact theme colour.
  static bool green(engine::Button* b) { return normal_bg(b).g > 0.4f; }
};

}  // namespace

TEST_F(ParentPanelTest, ThePadOpensWithTheFirstPinAndShowsWrongOnesInRed) {
  auto* p = open<ParentPanel>();
  EXPECT_EQ(p->title_lbl->text(), "부모님 메뉴");
  EXPECT_EQ(p->pin_prompt()->text(), "비밀번호 4자리를 입력하세요 (처음 비밀번호: 7391)");
  EXPECT_EQ(p->pin_keys().size(), 12u);
  EXPECT_EQ(p->pin_display()->text(), "_ _ _ _");
  keys(p, "739");
  EXPECT_EQ(p->pin_display()->text(), "● ● ● _");
  click(button(p, "확인"));  // three digits: a wrong PIN in login
  frame();
  EXPECT_EQ(p->pin_display()->text(), "틀렸어요");
  EXPECT_EQ(p->pin_display()->theme_color("font_color"), ParentPanel::WRONG_COLOR);
  // The first digit after a wrong PIN starts a new entry, so these four are judged by themselves
  // and not added to the three typed before.
  keys(p, "7392");
  EXPECT_EQ(p->pin_display()->text(), "틀렸어요");
  keys(p, "1");
  EXPECT_EQ(p->pin_display()->text(), "● _ _ _");
  EXPECT_EQ(p->pin_display()->theme_color("font_color"), ParentPanel::WRONG_COLOR);
  // The leftover "1" must go first. Otherwise the pad would judge "1739" at the third key below
  // and the login would fail.
  click(button(p, "지움"));
  frame();
  keys(p, "7391");  // no "확인" needed
  EXPECT_EQ(p->mode(), PinEntry::Mode::MAIN);
  // The pad's widgets leave with the login, so pin_display() is null from here on.
  EXPECT_EQ(p->pin_display(), nullptr);
  EXPECT_NE(label(p, "캐릭터 강하게"), nullptr);
  EXPECT_NE(label(p, "게임 난이도 도우미"), nullptr);
}

TEST_F(ParentPanelTest, FiveWrongPinsDisableTheKeysUntilTheDelayEnds) {
  auto* p = open<ParentPanel>();
  // Each "0000" is judged at its fourth digit, so no "확인" is pressed. The fifth wrong PIN in a row
  // starts the first delay, 5 s.
  for (int i = 0; i < 5; ++i) keys(p, "0000");
  for (engine::Button* b : p->pin_keys()) EXPECT_TRUE(b->disabled());
  // Opened again, the lock still holds: it lasts the run.
  click(p->close_button());
  frame();
  auto* q = open<ParentPanel>();
  // The second panel gets the same PinLockout through panel_services(), so closing and reopening
  // does not clear the delay.
  EXPECT_TRUE(q->pin_keys()[0]->disabled());
  for (int i = 0; i < 50; ++i) frame(0.1);  // 5 s of interface time
  // Fifty steps of 0.1 may land just short of 5 s through rounding. One more frame passes the end
  // for certain and lets the panel enable its keys.
  frame(0.1);
  EXPECT_FALSE(q->pin_keys()[0]->disabled());
  keys(q, "7391");
  EXPECT_EQ(q->mode(), PinEntry::Mode::MAIN);
  // A correct login sets the count back to zero, so later slips start from the beginning again.
  EXPECT_EQ(lock.wrong_in_a_row(), 0);
}

TEST_F(ParentPanelTest, ANewPinIsAskedTwiceAndHoldsInEverySlot) {
  auto* p = opened();
  click(button(p, "비밀번호 바꾸기"));
  frame();
  EXPECT_EQ(p->pin_prompt()->text(), "새 비밀번호 4자리를 입력하고 [확인]을 누르세요");
  keys(p, "25");
  click(button(p, "확인"));  // fewer than four: nothing
  frame();
  EXPECT_EQ(p->pin_prompt()->text(), "새 비밀번호 4자리를 입력하고 [확인]을 누르세요");
  // The refused "25" stayed in the entry, so two more digits complete 2580.
  keys(p, "80");
  click(button(p, "확인"));
  frame();
  EXPECT_EQ(p->pin_prompt()->text(), "한 번 더 입력하세요");
  keys(p, "2581");
  click(button(p, "확인"));
  frame();
  EXPECT_EQ(p->pin_display()->text(), "틀렸어요");  // a typo starts over
  // The mismatch dropped both entries, so the new PIN has to be typed twice again from here.
  keys(p, "2580");
  click(button(p, "확인"));
  frame();
  keys(p, "2580");
  click(button(p, "확인"));
  frame();
  EXPECT_EQ(p->mode(), PinEntry::Mode::MAIN);
  EXPECT_EQ(p->toast()->text(), "비밀번호를 바꿨어요");
  click(p->close_button());
  frame();

  for (int slot : {0, 1, 2}) {
    profile->switch_slot(slot);
    auto* q = open<ParentPanel>();
    // The old PIN is tried first in each slot and must fail. The correct login after it clears the
    // wrong count, so the three failures never add up to the five that lock the keys.
    keys(q, "7391");
    EXPECT_EQ(q->mode(), PinEntry::Mode::LOGIN) << slot;
    keys(q, "2580");
    EXPECT_EQ(q->mode(), PinEntry::Mode::MAIN) << slot;
    click(q->close_button());
    frame();
  }

  // The digits typed reached no file and no output line (a hash may hold them only inside a
  // longer run of hex digits).
  const std::regex typed("(^|[^0-9a-fA-F])258[01]($|[^0-9a-fA-F])");
  // Searches each regular file below the test's own folder, read as raw bytes. Text like
  // "pin=2580" would match, while "9c2580e1" would not, since hex digits surround it.
  for (const auto& f : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (!f.is_regular_file()) continue;
    std::ifstream in(f.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_FALSE(std::regex_search(ss.str(), typed)) << f.path();
  }
  for (const auto& l : log) EXPECT_FALSE(std::regex_search(l, typed)) << l;
}

TEST_F(ParentPanelTest, AFailedPinWriteKeepsTheOldPinAndSaysSo) {
  ui::PanelServices s = panel_services();
  auto* p = open<ParentPanel>(s);
  keys(p, "7391");
  // The PIN file cannot be written: a folder stands where it goes.
  std::filesystem::create_directories(std::filesystem::path(dir.path()) / core::Profile::PIN_FILE / "x");
  // The inner "x" keeps the folder from being empty, so the PIN file can neither be opened for
  // writing nor put in place by a rename. It is made after the login, so only the change meets it.
  click(button(p, "비밀번호 바꾸기"));
  frame();
  keys(p, "1111");
  click(button(p, "확인"));
  frame();
  keys(p, "1111");
  click(button(p, "확인"));
  frame();
  EXPECT_EQ(p->toast()->text(), "비밀번호를 바꾸지 못했어요");
  EXPECT_TRUE(profile->check_pin("7391"));
  EXPECT_FALSE(profile->check_pin("1111"));
}

TEST_F(ParentPanelTest, OptionsShowTheStoredValueAndSaveEveryChangeAtOnce) {
  profile->set_par("lives", 5);
  profile->set_par("dmg_mult", "lots");  // a damaged value marks nothing
  auto* p = opened();
  // The reference is kept across the click below, so the same buttons must change colour in place.
  const auto& lives = p->step_buttons("lives");
  ASSERT_EQ(lives.size(), 4u);
  EXPECT_EQ(lives[2]->text(), "10개");
  // The steps are 3, 5, 10 and 20, so the stored 5 marks index 1 and the click on index 2 stores
  // 10.
  EXPECT_TRUE(green(lives[1]));
  EXPECT_FALSE(green(lives[2]));
  for (engine::Button* b : p->step_buttons("dmg_mult")) EXPECT_FALSE(green(b)) << b->text();
  click(lives[2]);
  frame();
  EXPECT_TRUE(green(lives[2]));
  EXPECT_FALSE(green(lives[1]));
  // The test never calls save(), so finding the value on disk shows that the press itself wrote
  // it.
  EXPECT_EQ(on_disk()["parent"]["lives"], 10);

  engine::CheckBox* god = p->switch_box("god");
  ASSERT_NE(god, nullptr);
  EXPECT_FALSE(god->is_pressed());
  click(god);
  frame();
  EXPECT_EQ(on_disk()["parent"]["god"], true);
  EXPECT_EQ(p->step_buttons("enemy_mult")[0]->text(), "40%");
  EXPECT_EQ(p->step_buttons("speed_mult")[1]->text(), "x1.15");
}

TEST_F(ParentPanelTest, DuringAFairArenaMatchTheSwitchedOffOptionsMarkTheirFirstValue) {
  // Stored boosts that the match switches off; the rows show what play uses, the first value.
  profile->set_par("dmg_mult", 3.0);
  // Each stored value differs from its row's first step, so a mark on index 0 can only come from
  // the match and not from storage.
  profile->set_par("hp_mult", 5.0);
  profile->set_par("speed_mult", 1.5);
  profile->set_par("cd_mult", 0.3);
  profile->set_par("potion_cd_mult", 0.15);
  profile->set_par("lives", 10);
  profile->set_par("god", true);
  struct Case {
    const char* mode;
    int dmg, hp, speed, cd, potion;  // the marked button of each row
    bool god;
  };
  // "fair" puts the five multiplier rows on index 0, while "boost" and no match show the stored
  // steps. God mode shows as on only outside a match, although it is stored as true throughout.
  // Lives stay on index 2, their stored 10, in all three cases.
  for (const Case& c : {Case{"fair", 0, 0, 0, 0, 0, false}, Case{"boost", 3, 4, 3, 3, 3, false},
                        Case{"", 3, 4, 3, 3, 3, true}}) {
    SCOPED_TRACE(c.mode);
    profile->pvp_mode = c.mode;
    auto* p = opened();
    const std::pair<const char*, int> rows[] = {
        {"dmg_mult", c.dmg}, {"hp_mult", c.hp}, {"speed_mult", c.speed}, {"cd_mult", c.cd}, {"potion_cd_mult", c.potion},
        {"lives", 2}};
    for (auto [key, mark] : rows) {
      const auto& bs = p->step_buttons(key);
      ASSERT_FALSE(bs.empty()) << key;
      // Checks every button of the row, so a second mark left behind would fail as well as a
      // missing one.
      for (int i = 0; i < int(bs.size()); ++i) EXPECT_EQ(green(bs[size_t(i)]), i == mark) << key << " " << i;
    }
    EXPECT_EQ(p->switch_box("god")->is_pressed(), c.god);
    click(p->close_button());
    frame();
  }
  // Pressing a switched-off row still stores its value.
  profile->pvp_mode = "fair";
  auto* p = opened();
  click(p->step_buttons("dmg_mult")[2]);
  frame();
  // The mark follows the press even during the fair match, and the value written is the pressed
  // step, 2.0.
  EXPECT_TRUE(green(p->step_buttons("dmg_mult")[2]));
  EXPECT_EQ(on_disk()["parent"]["dmg_mult"], 2.0);
}

TEST_F(ParentPanelTest, GiftsAreSavedWithTheirToasts) {
  auto* p = opened();
  // Starting values are read first so that the checks below compare differences and do not depend
  // on what a new profile holds.
  const int emeralds = profile->emeralds(), level = profile->level();
  const size_t items = profile->data["items"].size();
  click(button(p, "에메랄드 +500"));
  frame();
  EXPECT_EQ(on_disk()["emeralds"], emeralds + 500);
  EXPECT_EQ(p->toast()->text(), "에메랄드 500개를 선물했어요!");
  click(button(p, "레벨 +5"));
  frame();
  EXPECT_EQ(on_disk()["level"], level + 5);
  EXPECT_EQ(p->toast()->text(), "레벨을 5 올렸어요! (마법 부여 포인트 +5)");
  click(button(p, "고유 장비 상자"));
  frame();
  const core::Json stored = on_disk()["items"];
  ASSERT_EQ(stored.size(), items + 1);
  EXPECT_EQ(stored.back()["rarity"], 2);
  EXPECT_EQ(stored.back()["power"], 1);  // no mission completed yet
  // rfind with position 0 is a starts-with test; the item's name after the prefix is left open.
  EXPECT_EQ(p->toast()->text().rfind("[고유] ", 0), 0u) << p->toast()->text();
  click(button(p, "모든 미션 열기"));
  frame();
  EXPECT_EQ(on_disk()["unlocked"].size(), core::data::MISSIONS.size());
  // Counts back from the end, so the clicks of the login are ignored and just the four gift
  // presses are compared, in order.
  EXPECT_EQ((std::vector<std::string>{"click", "emerald", "levelup", "item"}),
            std::vector<std::string>(sounds.end() - 4, sounds.end()));

  // The toast holds 2 s, fades over 0.5 s and goes.
  for (int i = 0; i < 19; ++i) frame(0.1);
  ASSERT_NE(p->toast(), nullptr);
  EXPECT_FLOAT_EQ(p->toast()->modulate().a, 1.0f);
  for (int i = 0; i < 7; ++i) frame(0.1);
  EXPECT_EQ(p->toast(), nullptr);

  // With a mission completed, the gift's power follows that mission's power plus 2 instead of the
  // 1 seen above.
  profile->data["completed"]["brinemere"] = 1;
  EXPECT_EQ(ParentPanel::gift_power(*profile), core::data::mission("brinemere").power + 2);
}

TEST_F(ParentPanelTest, ResetKeepsOptionsSettingsAndPinAndCancelKeepsEverything) {
  auto* p = opened();
  // Lives are set through the panel and music through the profile, so both kinds of kept values
  // differ from what a reset might write by itself.
  click(p->step_buttons("lives")[3]);
  profile->set_setting("music", 0.25);
  profile->add_emeralds(900);
  profile->save();
  click(button(p, "처음부터 다시"));
  frame();
  ASSERT_NE(p->dialog(), nullptr);
  click(p->dialog()->cancel_button());
  frame();
  // Cancelling leaves memory and disk equal and the 900 added emeralds in place. The same dialog
  // is then opened again and confirmed.
  EXPECT_EQ(on_disk()["emeralds"], profile->emeralds());
  EXPECT_GE(profile->emeralds(), 900);
  click(button(p, "처음부터 다시"));
  frame();
  EXPECT_NE(p->dialog()->text_label()->text().find("(부모님 설정과 비밀번호는 그대로예요)"), std::string::npos);
  click(p->dialog()->confirm_button());
  frame();
  EXPECT_EQ(p->toast()->text(), "새로 시작했어요");
  // The balance held at least 900 before, so a lower one shows that progress really was cleared
  // while options, settings and PIN stayed.
  EXPECT_LT(profile->emeralds(), 900);
  EXPECT_EQ(on_disk()["parent"]["lives"], 20);
  EXPECT_EQ(on_disk()["settings"]["music"], 0.25);
  EXPECT_TRUE(profile->check_pin("7391"));
}

TEST_F(ParentPanelTest, ClosingOnThePadSavesAndCallsBack) {
  auto* p = open<ParentPanel>();
  // Bypasses save(), so this number can reach the disk only if closing the panel saves. Nobody has
  // logged in: closing from the pad must save too.
  profile->data["emeralds"] = 4321;  // changed in memory only
  click(p->close_button());
  frame();
  EXPECT_EQ(on_disk()["emeralds"], 4321);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(sounds.back(), "click");
}

TEST_F(ParentPanelTest, TheCrashRecordShowsTheLastReportAndTheDevice) {
  core::crash::CrashGuard::Options o;
  // Points at the test's own folder, which holds no crash report, so the dialog shows its "no
  // record" text followed by the device line.
  o.data_dir = dir.path();
  core::crash::CrashGuard crash(o, std::make_unique<core::crash::DesktopPlatform>());
  ui::PanelServices s = panel_services();
  // panel_services() leaves crash unset, so the test supplies its own guard before the panel is
  // opened.
  s.crash = &crash;
  auto* p = open<ParentPanel>(s);
  keys(p, "7391");
  click(button(p, "꺼짐 기록 보기"));
  frame();
  ASSERT_NE(p->dialog(), nullptr);
  EXPECT_EQ(p->dialog()->title_label()->text(), "꺼짐 기록");
  EXPECT_EQ(p->dialog()->text_label()->text(), "갑자기 꺼진 기록이 없어요.\n\n기기: " + crash.device_line());
  EXPECT_EQ(p->dialog()->confirm_button()->text(), "닫기");
}

TEST_F(ParentPanelTest, TheColumnsStandSideBySideWhereTheyFitAndTheCloseButtonStaysInView) {
  auto* p = opened();
  // Extra frames let the layout settle before positions and sizes are read.
  frame();
  frame();
  EXPECT_EQ(p->columns()->columns(), 2);
  const engine::Rect2 close = p->close_button()->global_rect();
  // A right edge is position plus width; it may touch the visible width but not pass it.
  EXPECT_LE(close.pos().x + close.size().x, ui->visible_size().x);
  for (engine::Button* b : p->step_buttons("dmg_mult")) {
    // The exact width shows that two columns fit without squeezing the step buttons.
    EXPECT_FLOAT_EQ(b->size().x, 66) << b->text();
    EXPECT_LE(b->global_rect().pos().x + b->size().x, ui->visible_size().x) << b->text();
  }
  ui->set_ui_scale(1.4f);  // a narrower interface: one column above the other
  frame();
  frame();
  EXPECT_EQ(p->columns()->columns(), 1);
  // The rectangle is read afresh, since the copy taken above still holds the position from the
  // wider layout.
  EXPECT_LE(p->close_button()->global_rect().pos().x + p->close_button()->size().x, ui->visible_size().x);
}
