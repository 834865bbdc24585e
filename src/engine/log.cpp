// Console diagnostics with an optional sink for tests.
#include "engine/log.h"

#include <cstdarg>
#include <string>

namespace engine {
namespace {
// The one piece of engine-wide state: where diagnostics go. Not game state.
struct SinkSlot {
  LogSink sink = nullptr;
  void* user = nullptr;
};
SinkSlot& slot() {
  static SinkSlot s;
  return s;
}
}  // namespace

void log_line(std::string_view tag, std::string_view message) {
  std::string line;
  line.reserve(tag.size() + message.size() + 3);
  line += '[';
  line += tag;
  line += "] ";
  line += message;
  if (slot().sink) {
    slot().sink(line, slot().user);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

void log_f(std::string_view tag, const char* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  log_line(tag, buf);
}

void set_log_sink(LogSink sink, void* user) {
  slot().sink = sink;
  slot().user = user;
}

}  // namespace engine
