// Diagnostics for dropped network input: one "[net]" line per dropped packet, but no more than
// a burst per second, so a peer that floods garbage cannot flood the console too. Used by the
// transport and LAN discovery.
#pragma once
#include <chrono>
#include <string_view>

namespace engine::net {

class DropLog {
 public:
  static constexpr int BURST = 20;  // lines per second before the rest are only counted

  void drop(std::string_view what);
  int suppressed() const { return _suppressed; }

 private:
  std::chrono::steady_clock::time_point _window{};
  int _lines = 0;
  int _suppressed = 0;
};

}  // namespace engine::net
