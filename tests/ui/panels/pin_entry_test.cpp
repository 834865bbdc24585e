// The PIN pad's rules: login at the fourth digit, wrong PINs and their display, the new PIN
// typed twice, a failed write, and the run's growing lock after repeated wrong PINs.
#include "ui/panels/pin_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ui::PinEntry;
using ui::PinLockout;
using Out = PinEntry::Outcome;

namespace {

struct Pad {
  std::string pin = "7391";
  bool set_ok = true;
  std::vector<std::string> checked;
  double now = 100.0;
  PinLockout lock;
  PinEntry entry{{[this](std::string_view p) {
                    checked.emplace_back(p);
                    return p == pin;
                  },
                  [this](std::string_view p) {
                    if (set_ok) pin = std::string(p);
                    return set_ok;
                  }},
                 &lock, [this] { return now; }};
  // Presses each key in turn; the outcome of the last one.
  Out keys(const std::vector<std::string>& ks) {
    Out last = Out::NONE;
    for (const auto& k : ks) last = entry.key(k);
    return last;
  }
  Out type(const std::string& digits) {
    Out last = Out::NONE;
    for (char c : digits) last = entry.key(std::string(1, c));
    return last;
  }
};

}  // namespace

TEST(PinEntry, LoginOpensAtTheFourthDigitAndAWrongPinTurnsTheDisplayRed) {
  struct Case {
    std::vector<std::string> keys;
    Out last;
    std::string display;
    bool red;
    PinEntry::Mode mode;
  };
  const std::vector<Case> cases = {
      {{"7", "3", "9", "1"}, Out::OPENED, "_ _ _ _", false, PinEntry::Mode::MAIN},
      {{"7", "3"}, Out::NONE, "● ● _ _", false, PinEntry::Mode::LOGIN},
      {{"7", "3", "9", "2"}, Out::WRONG, "틀렸어요", true, PinEntry::Mode::LOGIN},
      // the next digit after a wrong PIN: one dot, still red
      {{"1", "1", "1", "1", "5"}, Out::NONE, "● _ _ _", true, PinEntry::Mode::LOGIN},
      // "확인" with three digits is a wrong PIN in login
      {{"7", "3", "9", "확인"}, Out::WRONG, "틀렸어요", true, PinEntry::Mode::LOGIN},
      {{"7", "3", "지움", "지움", "지움"}, Out::NONE, "_ _ _ _", false, PinEntry::Mode::LOGIN},
      {{"7", "지움", "3", "9", "1"}, Out::NONE, "● ● ● _", false, PinEntry::Mode::LOGIN},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Pad p;
    p.entry.start(PinEntry::Mode::LOGIN);
    EXPECT_EQ(p.keys(cases[i].keys), cases[i].last) << i;
    EXPECT_EQ(p.entry.display(), cases[i].display) << i;
    EXPECT_EQ(p.entry.red(), cases[i].red) << i;
    EXPECT_EQ(p.entry.mode(), cases[i].mode) << i;
  }
}

TEST(PinEntry, ANewPinIsTypedTwiceAndOnlyStoredWhenBothMatch) {
  Pad p;
  p.entry.start(PinEntry::Mode::NEWPIN);
  EXPECT_STREQ(p.entry.prompt(), PinEntry::PROMPT_NEWPIN);
  EXPECT_EQ(p.type("1234"), Out::NONE);  // newpin waits for "확인"
  EXPECT_EQ(p.type("5"), Out::NONE);     // a fifth digit is not taken
  EXPECT_EQ(p.entry.typed(), 4);
  EXPECT_EQ(p.entry.key("확인"), Out::AGAIN);
  EXPECT_STREQ(p.entry.prompt(), PinEntry::PROMPT_AGAIN);
  EXPECT_EQ(p.entry.display(), "_ _ _ _");
  p.type("1235");
  EXPECT_EQ(p.entry.key("확인"), Out::MISMATCH);
  EXPECT_EQ(p.entry.display(), "틀렸어요");
  EXPECT_STREQ(p.entry.prompt(), PinEntry::PROMPT_NEWPIN);  // start over
  EXPECT_EQ(p.pin, "7391");

  p.type("12");
  EXPECT_EQ(p.entry.key("확인"), Out::NONE);  // fewer than four: nothing happens in newpin
  p.type("34");
  EXPECT_EQ(p.entry.key("확인"), Out::AGAIN);
  p.type("1234");
  EXPECT_EQ(p.entry.key("확인"), Out::CHANGED);
  EXPECT_EQ(p.pin, "1234");
  EXPECT_EQ(p.entry.mode(), PinEntry::Mode::MAIN);
  EXPECT_TRUE(p.checked.empty());  // a new PIN is never checked against the old
}

TEST(PinEntry, AFailedWriteKeepsTheOldPin) {
  Pad p;
  p.set_ok = false;
  p.entry.start(PinEntry::Mode::NEWPIN);
  p.keys({"4", "4", "4", "4", "확인", "4", "4", "4", "4", "확인"});
  EXPECT_EQ(p.entry.mode(), PinEntry::Mode::MAIN);
  p.set_ok = true;
  p.entry.start(PinEntry::Mode::NEWPIN);
  EXPECT_EQ(p.keys({"4", "4", "4", "4", "확인", "4", "4", "4", "4", "확인"}), Out::CHANGED);
  Pad q;
  q.set_ok = false;
  q.entry.start(PinEntry::Mode::NEWPIN);
  EXPECT_EQ(q.keys({"4", "4", "4", "4", "확인", "4", "4", "4", "4", "확인"}), Out::CHANGE_FAILED);
  EXPECT_EQ(q.pin, "7391");
}

TEST(PinLockout, FiveWrongPinsLockTheKeysForAGrowingDelay) {
  EXPECT_EQ(PinLockout::delay_for(4), 0.0);
  EXPECT_EQ(PinLockout::delay_for(5), 5.0);
  EXPECT_EQ(PinLockout::delay_for(6), 10.0);
  EXPECT_EQ(PinLockout::delay_for(8), 40.0);
  EXPECT_EQ(PinLockout::delay_for(9), 60.0);
  EXPECT_EQ(PinLockout::delay_for(50), 60.0);

  Pad p;
  p.entry.start(PinEntry::Mode::LOGIN);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.type("0000"), Out::WRONG);
  EXPECT_FALSE(p.entry.locked());
  EXPECT_EQ(p.type("0000"), Out::WRONG);
  EXPECT_TRUE(p.entry.locked());
  const size_t checks = p.checked.size();
  EXPECT_EQ(p.type("7391"), Out::LOCKED);  // even the right PIN waits
  EXPECT_EQ(p.checked.size(), checks);
  p.now += 4.9;
  EXPECT_TRUE(p.entry.locked());
  p.now += 0.2;
  EXPECT_FALSE(p.entry.locked());
  // A new pad (the panel opened again) shares the run's count.
  PinEntry again({[](std::string_view) { return false; }, {}}, &p.lock, [&] { return p.now; });
  again.start(PinEntry::Mode::LOGIN);
  for (char c : std::string("0000")) again.key(std::string(1, c));
  EXPECT_DOUBLE_EQ(p.lock.remaining(p.now), 10.0);
  p.now += 10.0;
  EXPECT_EQ(p.type("7391"), Out::OPENED);
  EXPECT_EQ(p.lock.wrong_in_a_row(), 0);
}
