// Rate-limited lines for dropped input.
#include "engine/net/drop_log.h"

#include "engine/log.h"

namespace engine::net {

void DropLog::drop(std::string_view what) {
  auto now = std::chrono::steady_clock::now();
  if (now - _window >= std::chrono::seconds(1)) {
    if (_suppressed > 0) log_f(_tag, "%d more %s not shown", _suppressed, _unshown);
    _window = now;
    _lines = 0;
    _suppressed = 0;
  }
  if (_lines >= BURST) {
    ++_suppressed;
    return;
  }
  ++_lines;
  log_line(_tag, what);
}

}  // namespace engine::net
