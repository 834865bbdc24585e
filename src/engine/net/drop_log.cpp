// Rate-limited lines for dropped input.
#include "engine/net/drop_log.h"

#include <cstdarg>
#include <cstdio>

#include "engine/log.h"

namespace engine::net {

DropLog::~DropLog() { _write_count(); }

void DropLog::_write_count() {
  if (_suppressed > 0) log_f(_tag, "%d more %s not shown", _suppressed, _unshown);
  _suppressed = 0;
}

void DropLog::drop(std::string_view what, Clock::time_point now) {
  if (now - _window >= std::chrono::seconds(1)) {
    _write_count();
    _window = now;
    _lines = 0;
  }
  if (_lines >= BURST) {
    ++_suppressed;
    return;
  }
  ++_lines;
  log_line(_tag, what);
}

void DropLog::dropf(const char* fmt, ...) {
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  drop(buf);
}

void DropLog::tick(Clock::time_point now) {
  if (now - _window < std::chrono::seconds(1)) return;
  // The second is over: the next drop opens a new one, as it would have.
  _write_count();
  _window = {};
  _lines = 0;
}

}  // namespace engine::net
