// FrameStats: the entry's frame-time line for unattended runs. With the autopilot on, the entry
// reports every frame's real duration (wall clock, not the clamped step the tree is given; a
// paced headless run's wait for the wall clock left out) and, every INTERVAL seconds of wall
// clock, one line
//   "[frames] n=%d total=%lld mean=%.2fms worst=%.2fms"
// (frames in the window, frames since start, mean and worst frame of the window). The co-op soak
// tool reads these to count frames, spot hangs and report frame times per process.
#pragma once
#include <cstdint>
#include <string>

namespace ui::tools {

class FrameStats {
 public:
  static constexpr double INTERVAL = 2.0;

  // One frame that took `seconds` of work within `elapsed` seconds of wall clock since the last
  // (the same, or more when the loop waited). Returns the line when a window closed with it.
  std::string frame(double seconds, double elapsed);
  std::string frame(double seconds) { return frame(seconds, seconds); }

  long long total() const { return _total; }

 private:
  double _window = 0.0;
  double _sum = 0.0;
  double _worst = 0.0;
  int _n = 0;
  long long _total = 0;
};

}  // namespace ui::tools
