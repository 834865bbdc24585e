// The frame-timed developer flags: screenshot, shot sequence and quit timer.
#include "ui/tools/frame_timers.h"

#include <cstdio>

#include "core/game/args.h"
#include "engine/log.h"

namespace ui::tools {

using core::game::parse_float;
using core::game::parse_int;

namespace {

bool starts_with(const std::string& s, std::string_view p) { return s.compare(0, p.size(), p) == 0; }


}  // namespace

void FrameTimers::read(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (starts_with(a, "--shot=")) {
      std::string path = a.substr(7);
      if (path.empty()) {
        engine::log_line("flags", "--shot= needs a file path; ignored");
        continue;
      }
      _shot_path = path;
      _shot_frames = SHOT_FRAMES;
    } else if (starts_with(a, "--frames=")) {
      auto n = parse_int(a.substr(9));
      if (!n) {
        engine::log_f("flags", "--frames= needs a whole number, not \"%s\"; ignored", a.substr(9).c_str());
        continue;
      }
      // A count below one would never run out; it means "at the first frame".
      if (*n < 1) engine::log_f("flags", "--frames=%d is taken as 1", *n);
      _shot_frames = *n < 1 ? 1 : *n;
    } else if (starts_with(a, "--seq=")) {
      _read_seq(a.substr(6));
    } else if (a == "--bot") {
      _bot = true;
    } else if (starts_with(a, "--quit-after=")) {
      auto s = parse_float(a.substr(13));
      if (!s) {
        engine::log_f("flags", "--quit-after= needs a number of seconds, not \"%s\"; ignored", a.substr(13).c_str());
        continue;
      }
      // A time already past ends the run at the first frame.
      if (*s < 0.0) engine::log_f("flags", "--quit-after=%s is below 0; taken as 0", a.substr(13).c_str());
      _quit_after = *s < 0.0 ? 0.0 : *s;
    }
  }
}

void FrameTimers::_read_seq(const std::string& value) {
  std::vector<std::string> f = core::game::split_fields(value, '|');
  if (f[0].empty()) {
    engine::log_line("flags", "--seq= needs a file prefix; ignored");
    return;
  }
  double interval = SEQ_INTERVAL;
  int count = SEQ_COUNT;
  if (f.size() > 1 && !f[1].empty()) {
    if (auto v = parse_float(f[1])) {
      interval = *v;
    } else {
      engine::log_f("flags", "--seq= interval \"%s\" is no number; %.1f s is used", f[1].c_str(), SEQ_INTERVAL);
    }
  }
  if (f.size() > 2 && !f[2].empty()) {
    if (auto v = parse_int(f[2])) {
      count = *v;
    } else {
      engine::log_f("flags", "--seq= count \"%s\" is no whole number; %d is used", f[2].c_str(), SEQ_COUNT);
    }
  }
  // A count of 0 or less would never end the run: it takes one image. An interval of 0 or less
  // needs nothing special: the countdown then runs out in every frame.
  if (count < 1) {
    engine::log_f("flags", "--seq= count %d is taken as 1", count);
    count = 1;
  }
  _seq_prefix = f[0];
  _seq_int = interval;
  _seq_n = count;
  _seq_t = interval;
  _seq_i = 0;
}

std::string FrameTimers::seq_file(const std::string& prefix, int i) {
  char num[16];
  std::snprintf(num, sizeof num, "%02d", i);
  return prefix + "_" + num + ".png";
}

void FrameTimers::_save(const std::function<engine::Image()>& capture, const std::string& path,
                        const std::string& ok_line) {
  engine::Image img = capture ? capture() : engine::Image();
  if (img.empty()) {
    engine::log_f("shot", "no image of the window to save as %s", path.c_str());
    _failed = true;
    return;
  }
  if (!img.save_png(path)) {
    engine::log_f("shot", "cannot write the PNG file %s", path.c_str());
    _failed = true;
    return;
  }
  std::printf("%s\n", ok_line.c_str());
  std::fflush(stdout);
  engine::log_f("shot", "frame %d: %s", _frame, path.c_str());
}

bool FrameTimers::tick(double dt, const std::function<engine::Image()>& capture) {
  ++_frame;
  if (!_seq_prefix.empty()) {
    _seq_t -= dt;
    if (_seq_t <= 0.0) {
      _seq_t = _seq_int;
      _save(capture, seq_file(_seq_prefix, _seq_i), "seq shot " + std::to_string(_seq_i));
      ++_seq_i;
      if (_seq_i >= _seq_n) return true;
    }
  }
  if (_shot_frames >= 0) {
    --_shot_frames;
    if (_shot_frames <= 0) {
      _shot_frames = -1;
      if (_shot_path.empty()) return true;  // --frames= alone only ends the run
      _save(capture, _shot_path, "screenshot saved: " + _shot_path);
      return true;
    }
  }
  if (_quit_after >= 0.0) {
    _quit_after -= dt;
    // A fixed step that sums to the limit in rounded steps still ends on that frame.
    if (_quit_after <= 1e-9) return true;
  }
  return false;
}

}  // namespace ui::tools
