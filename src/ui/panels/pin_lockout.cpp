// PinLockout: the growing delay after repeated wrong parent PINs.
#include "ui/panels/pin_lockout.h"

#include <algorithm>

namespace ui {

double PinLockout::delay_for(int n) {
  if (n < FREE_TRIES) return 0.0;
  double d = FIRST_DELAY;
  for (int i = FREE_TRIES; i < n && d < MAX_DELAY; ++i) d *= 2.0;
  return std::min(d, MAX_DELAY);
}

void PinLockout::wrong(double now) {
  ++_wrong;
  const double d = delay_for(_wrong);
  if (d > 0.0) _until = now + d;
}

void PinLockout::right() {
  _wrong = 0;
  _until = -1.0;
}

}  // namespace ui
