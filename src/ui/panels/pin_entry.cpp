// PinEntry: the PIN pad's rules.
#include "ui/panels/pin_entry.h"

namespace ui {

PinEntry::PinEntry(Hooks hooks, PinLockout* lockout, std::function<double()> clock)
    : _hooks(std::move(hooks)), _lock(lockout), _clock(std::move(clock)) {}

PinEntry::~PinEntry() {
  _wipe(_digits);
  _wipe(_first);
}

void PinEntry::_wipe(std::string& s) {
  for (char& c : s) c = '\0';
  s.clear();
}

void PinEntry::start(Mode m) {
  _mode = m;
  _wipe(_digits);
  _wipe(_first);
  _confirming = false;
  _show_wrong = false;
  _red = false;
}

// The lock applies only in LOGIN, so a new PIN can still be typed while a delay runs. With no
// PinLockout the pad never locks.
bool PinEntry::locked() const { return _lock && _mode == Mode::LOGIN && _lock->locked(_clock ? _clock() : 0.0); }

const char* PinEntry::prompt() const {
  if (_mode == Mode::NEWPIN) return _confirming ? PROMPT_AGAIN : PROMPT_NEWPIN;
  return PROMPT_LOGIN;
}

// Two typed digits give "● ● _ _". The wrong text wins over the digits until the next digit or
// erase key clears _show_wrong, or a fresh start does.
std::string PinEntry::display() const {
  if (_show_wrong) return WRONG_TEXT;
  std::string s;
  for (int i = 0; i < 4; ++i) {
    if (i) s += ' ';
    s += i < int(_digits.size()) ? "●" : "_";
  }
  return s;
}

PinEntry::Outcome PinEntry::key(std::string_view k) {
  if (_mode == Mode::MAIN) return Outcome::NONE;
  if (locked()) return Outcome::LOCKED;
  if (k == KEY_OK) return _submit();
  if (k == KEY_ERASE) {
    if (!_digits.empty()) _digits.pop_back();
    _show_wrong = false;
    return Outcome::NONE;
  }
  if (k.size() != 1 || k[0] < '0' || k[0] > '9') return Outcome::NONE;
  // A fifth digit is dropped. That matters in NEWPIN, where the fourth digit does not submit and
  // the pad waits for the OK key.
  if (_digits.size() < 4) _digits += k[0];
  _show_wrong = false;
  if (_mode == Mode::LOGIN && _digits.size() == 4) return _submit();
  return Outcome::NONE;
}

PinEntry::Outcome PinEntry::_submit() {
  if (_mode == Mode::NEWPIN) {
    if (_digits.size() < 4) return Outcome::NONE;
    if (!_confirming) {
      _first = _digits;
      _wipe(_digits);
      _confirming = true;
      return Outcome::AGAIN;
    }
    const bool same = _digits == _first;
    // The comparison and the store both need the digits, so their results are kept in locals
    // before the wipes below. The set hook runs only when the two entries match, and a missing
    // hook counts as a failed store.
    const bool stored = same && _hooks.set && _hooks.set(_digits);
    _wipe(_digits);
    _wipe(_first);
    _confirming = false;
    if (!same) {
      _show_wrong = _red = true;
      return Outcome::MISMATCH;
    }
    // A failed store also ends in MAIN; only the outcome tells the caller that the old PIN still
    // holds.
    _mode = Mode::MAIN;
    return stored ? Outcome::CHANGED : Outcome::CHANGE_FAILED;
  }
  // Fewer than four digits or a missing check hook fails without any call to the hook, and still
  // counts as a wrong PIN below.
  const bool ok = _digits.size() == 4 && _hooks.check && _hooks.check(_digits);
  _wipe(_digits);
  if (ok) {
    if (_lock) _lock->right();
    _mode = Mode::MAIN;
    return Outcome::OPENED;
  }
  // The fifth wrong PIN in a row at time 100 locks until 105. The sixth adds 10 s, and from the
  // ninth on the delay stays at 60 s.
  if (_lock) _lock->wrong(_clock ? _clock() : 0.0);
  _show_wrong = _red = true;
  return Outcome::WRONG;
}

}  // namespace ui
