// PinLockout: the run's count of wrong parent PINs in a row. After FREE_TRIES wrong ones the PIN
// keys are disabled for a delay that starts at 5 s and doubles with each further wrong PIN, up to
// 60 s; a right PIN clears it. One object lives for the whole run (the entry owns it and hands it
// to every parent panel, from the title and from the pause screen); it is never saved, so a
// restart is the parent's way out. Times are seconds of the interface clock.
#pragma once

namespace ui {

class PinLockout {
 public:
  static constexpr int FREE_TRIES = 5;
  static constexpr double FIRST_DELAY = 5.0, MAX_DELAY = 60.0;

  // A wrong PIN at `now`; from the fifth in a row on, the keys lock.
  void wrong(double now);
  // The right PIN: the count starts over.
  void right();
  bool locked(double now) const { return now < _until; }
  double remaining(double now) const { return locked(now) ? _until - now : 0.0; }
  int wrong_in_a_row() const { return _wrong; }
  // The lock that the n-th wrong PIN in a row sets (0 below FREE_TRIES).
  static double delay_for(int n);

 private:
  int _wrong = 0;
  double _until = -1.0;
};

}  // namespace ui
