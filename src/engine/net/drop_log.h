// Diagnostics for dropped network input: one line per dropped packet, but no more than a burst
// per second, so a peer that floods garbage cannot flood the console too. Used by the transport,
// LAN discovery, the session's call gate and (tagged "host") the host's request bounds.
#pragma once
#include <chrono>
#include <string_view>

namespace engine::net {

class DropLog {
 public:
  static constexpr int BURST = 20;  // lines per second before the rest are only counted

  // `tag` heads every line; `unshown` names what the "N more ... not shown" line counts.
  explicit DropLog(const char* tag = "net", const char* unshown = "dropped packets") : _tag(tag), _unshown(unshown) {}

  void drop(std::string_view what);
  int suppressed() const { return _suppressed; }

 private:
  const char* _tag;
  const char* _unshown;
  std::chrono::steady_clock::time_point _window{};
  int _lines = 0;
  int _suppressed = 0;
};

}  // namespace engine::net
