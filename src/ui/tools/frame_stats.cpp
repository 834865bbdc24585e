// The "[frames]" line of unattended runs.
#include "ui/tools/frame_stats.h"

#include <cmath>
#include <cstdio>

namespace ui::tools {

std::string FrameStats::frame(double seconds, double elapsed) {
  // A clock that went backwards or a broken reading counts as an instant frame.
  if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
  if (!std::isfinite(elapsed) || elapsed < seconds) elapsed = seconds;
  ++_n;
  ++_total;
  _sum += seconds;
  _window += elapsed;
  if (seconds > _worst) _worst = seconds;
  if (_window < INTERVAL) return "";
  char line[160];
  std::snprintf(line, sizeof line, "[frames] n=%d total=%lld mean=%.2fms worst=%.2fms", _n, _total,
                _sum / _n * 1000.0, _worst * 1000.0);
  _window = 0.0;
  _sum = 0.0;
  _worst = 0.0;
  _n = 0;
  return line;
}

}  // namespace ui::tools
