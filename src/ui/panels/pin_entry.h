// PinEntry: what the parent menu's PIN pad does with its keys, without the widgets. Modes:
// LOGIN (the fourth digit submits at once; "확인" with fewer counts as a wrong PIN), NEWPIN
// (a new PIN typed twice, each time with "확인", so a typo cannot lock the parent out) and MAIN
// (the options are shown; the pad is gone). The entered PIN goes only to the check and set
// hooks (Profile's check_pin and set_pin); the digits live in this object while typed and are
// wiped as soon as they were used. Wrong PINs count in the run's PinLockout.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "ui/panels/pin_lockout.h"

namespace ui {

class PinEntry {
 public:
  enum class Mode { LOGIN, NEWPIN, MAIN };
  enum class Outcome {
    NONE,           // a digit, "지움", or nothing to do
    OPENED,         // the right PIN: show the options
    WRONG,          // a wrong PIN: the display reads "틀렸어요"
    AGAIN,          // the first entry of a new PIN: type it once more
    MISMATCH,       // the second entry differed: start over
    CHANGED,        // the new PIN is stored
    CHANGE_FAILED,  // the new PIN could not be stored; the old one holds
    LOCKED,         // the keys are locked for now
  };

  static constexpr const char* PROMPT_LOGIN = "비밀번호 4자리를 입력하세요 (처음 비밀번호: 7391)";
  static constexpr const char* PROMPT_NEWPIN = "새 비밀번호 4자리를 입력하고 [확인]을 누르세요";
  static constexpr const char* PROMPT_AGAIN = "한 번 더 입력하세요";
  static constexpr const char* WRONG_TEXT = "틀렸어요";
  static constexpr const char* KEY_ERASE = "지움";
  static constexpr const char* KEY_OK = "확인";

  struct Hooks {
    std::function<bool(std::string_view)> check;  // is this the PIN?
    std::function<bool(std::string_view)> set;    // store a new PIN; false when it failed
  };

  PinEntry(Hooks hooks, PinLockout* lockout, std::function<double()> clock);
  ~PinEntry();

  // A fresh pad in a mode: no digits, white display, the mode's prompt.
  void start(Mode m);
  // One key of the pad: "0".."9", "지움" or "확인".
  Outcome key(std::string_view k);

  Mode mode() const { return _mode; }
  int typed() const { return int(_digits.size()); }
  // "● ● _ _", or "틀렸어요" right after a wrong PIN or a mismatch.
  std::string display() const;
  // Red once a wrong PIN was shown on this pad, until a fresh pad is built.
  bool red() const { return _red; }
  const char* prompt() const;
  bool locked() const;

 private:
  Outcome _submit();
  void _wipe(std::string& s);

  Hooks _hooks;
  PinLockout* _lock;
  std::function<double()> _clock;
  Mode _mode = Mode::LOGIN;
  std::string _digits, _first;
  bool _confirming = false, _show_wrong = false, _red = false;
};

}  // namespace ui
