// Every console line while it lives, for tests that check what was said.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace test_support {

struct LogLines {
  std::vector<std::string> lines;
  LogLines() {
    engine::set_log_sink([](std::string_view l, void* u) { static_cast<LogLines*>(u)->lines.emplace_back(l); }, this);
  }
  ~LogLines() { engine::set_log_sink(nullptr, nullptr); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  // Lines holding `part` anywhere.
  int count(std::string_view part) const {
    int n = 0;
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
};

}  // namespace test_support
