// Fuzz target: any command line (arguments cut at newlines) through the merge, the flag
// lookups, the number reads, the frame timers, the sheet fields and the tuning flags applied to
// a profile. Never a crash; the merge keeps its promises and the timers only read.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/game/args.h"
#include "core/profile/profile.h"
#include "fuzz_folder.h"
#include "ui/tools/frame_timers.h"
#include "ui/tools/sheet_request.h"
#include "ui/tools/tuning_flags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = fuzz::fresh_folder();
  std::vector<std::string> cmdline;
  std::string cur;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      cmdline.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(static_cast<char>(data[i]));
    }
  }
  cmdline.push_back(cur);

  namespace g = core::game;
  std::vector<std::string> own = g::own_args(cmdline);
  std::vector<std::string> args = g::merge_args(cmdline);
  // Own arguments come first, and nothing is listed twice from before the separator.
  if (args.size() < own.size() || !std::equal(own.begin(), own.end(), args.begin())) std::abort();
  for (const std::string& a : args) {
    (void)g::parse_int(a);
    if (auto f = g::parse_float(a); f && !(*f == *f)) std::abort();
    if (g::split_fields(a, '|').empty()) std::abort();
    std::string why;
    if (auto r = ui::tools::parse_sheet(a, &why); r && r->columns < 1) std::abort();
  }
  (void)g::flag_value(args, "--seed=");

  ui::tools::FrameTimers timers(args);  // read only: ticking would write the images it names
  (void)timers.active();

  core::ProfileConfig c;
  c.data_dir = dir;
  c.pin_cost = core::PinHashCost::minimum();
  c.seed = 1;
  core::Profile p(c);
  p.start(own);
  std::string ui;
  int seed = -1;
  bool bot = false, bot_melee = false;
  ui::tools::apply_tuning_flags(args, p, {ui, seed, bot, bot_melee});
  double zoom = p.setting_float("zoom", 1.0);
  if (!(zoom > 0.0 && zoom <= 4.0)) std::abort();
  int quality = p.setting_int("quality", 1);
  if (quality < 0 || quality > 2) std::abort();
  return 0;
}
