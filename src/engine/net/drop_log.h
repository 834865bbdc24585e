// Diagnostics for dropped network input: one line per dropped packet, but no more than a burst
// per second, so a peer that floods garbage cannot flood the console too. The lines held back are
// counted in one "N more ... not shown" line once their second is over: at the next drop, at the
// owner's next tick() (so the count of a flood that stopped is not kept waiting), or when the log
// goes. Used by the transport, LAN discovery, the session's call gate, the hero's received
// messages and (tagged "host") the host's request bounds; every line a peer's packet can cause
// goes through one of these.
#pragma once
#include <chrono>
#include <string_view>

namespace engine::net {

class DropLog {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int BURST = 20;  // lines per second before the rest are only counted

  // `tag` heads every line; `unshown` names what the "N more ... not shown" line counts.
  explicit DropLog(const char* tag = "net", const char* unshown = "dropped packets") : _tag(tag), _unshown(unshown) {}
  ~DropLog();
  DropLog(const DropLog&) = delete;
  DropLog& operator=(const DropLog&) = delete;

  void drop(std::string_view what) { drop(what, Clock::now()); }
  void drop(std::string_view what, Clock::time_point now);
  // printf-style form: dropf("ev_prop %d: no such prop, dropped", id).
#if defined(__GNUC__)
  __attribute__((format(printf, 2, 3)))
#endif
  void dropf(const char* fmt, ...);
  // Once a frame: writes the count of the lines held back when their second is over. With nothing
  // held back there is nothing to write (the next drop opens its own second), so the clock is
  // not asked: every hero and session ticks its logs each frame.
  void tick() {
    if (_suppressed > 0) tick(Clock::now());
  }
  void tick(Clock::time_point now);
  int suppressed() const { return _suppressed; }

 private:
  void _write_count();

  const char* _tag;
  const char* _unshown;
  Clock::time_point _window{};
  int _lines = 0;
  int _suppressed = 0;
};

}  // namespace engine::net
