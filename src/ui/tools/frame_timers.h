// FrameTimers: the entry's frame-timed developer flags. The entry makes one from the merged
// argument list at start and calls tick() once in every frame, after the frame is drawn, from
// the first frame on (also during the model gallery and the game); when tick() returns true the
// program must end, with exit_code().
//
//   --shot=PATH       save the window's image after 150 frames, then end
//   --frames=N        the frame count for --shot= (the later of the two wins); alone it only ends
//   --seq=P|I|N       save "P_00.png", "P_01.png"... every I seconds (3.0), end after N images (5)
//   --bot             the autopilot plays the local hero (read here, handed on by the entry)
//   --quit-after=S    end after S seconds of frame time
//
// Within one frame the sequence runs first, then the shot count, then the quit timer. The image
// comes from the capture function (the window's current frame); an empty image or a file that
// cannot be written is reported with the path, and the run then ends with a non-zero code.
// Wrong values give a "[flags]" line and are ignored.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/image.h"

namespace ui::tools {

class FrameTimers {
 public:
  static constexpr int SHOT_FRAMES = 150;
  static constexpr double SEQ_INTERVAL = 3.0;
  static constexpr int SEQ_COUNT = 5;

  FrameTimers() = default;
  explicit FrameTimers(const std::vector<std::string>& args) { read(args); }

  // Reads the timed flags in list order; later flags overwrite earlier ones.
  void read(const std::vector<std::string>& args);

  // One frame of dt seconds. Returns true when the program must end now.
  bool tick(double dt, const std::function<engine::Image()>& capture);

  // Whether any timer runs, so the entry knows whether it must keep a capturable frame.
  bool active() const { return _shot_frames >= 0 || !_seq_prefix.empty() || _quit_after >= 0.0; }
  // 0, or 1 once an image could not be taken or saved.
  int exit_code() const { return _failed ? 1 : 0; }
  bool bot() const { return _bot; }

  // The state the flags set, as named in the game's design (read by tests and the entry).
  const std::string& shot_path() const { return _shot_path; }
  int shot_frames() const { return _shot_frames; }
  const std::string& seq_prefix() const { return _seq_prefix; }
  double seq_interval() const { return _seq_int; }
  int seq_count() const { return _seq_n; }
  int seq_index() const { return _seq_i; }
  double quit_after() const { return _quit_after; }
  // Frames ticked so far; every saved image also notes it in a "[shot] frame N: PATH" line.
  int frame() const { return _frame; }

  // The file name of sequence image i: "%s_%02d.png".
  static std::string seq_file(const std::string& prefix, int i);

 private:
  void _read_seq(const std::string& value);
  // Captures and saves; prints `ok_line` on success, a diagnostic on failure.
  void _save(const std::function<engine::Image()>& capture, const std::string& path, const std::string& ok_line);

  std::string _shot_path;
  int _shot_frames = -1;
  std::string _seq_prefix;
  double _seq_int = SEQ_INTERVAL;
  int _seq_n = 0;
  double _seq_t = 0.0;
  int _seq_i = 0;
  double _quit_after = -1.0;
  bool _bot = false;
  bool _failed = false;
  int _frame = 0;
};

}  // namespace ui::tools
