// headless_game: the game's own boot path with no window, GL, sound or platform events, the scene
// tree on a fixed step and no real-time waiting; for tests, soak runs and scripted co-op sessions.
//
//   headless_game [--headless-step=S] [--headless-paced] GAME-FLAGS...
//
// GAME-FLAGS are the game's command line as it stands (for example
// `--quick-mission=sunken_steps --bot --god --seed=7 --quit-after=600`). The run ends when the
// results screen opens or after --quit-after= (or --frames=) game seconds; without either it
// runs until the game quits. --headless-step= sets the frame time (default 1/60 s);
// --headless-paced waits out each frame on the wall clock, for processes linked over the network
// (run those inside a network namespace). On exit one line
// "[headless] frames=%llu time=%.1f results=%s success=%s kills=%d" and the game's exit code.
#include <optional>
#include <cstdio>
#include <string>
#include <vector>

#include "core/game/args.h"
#include "ui/app/app.h"

int main(int argc, char** argv) {
  ui::app::RunOptions options;
  options.headless = true;
  ui::app::RunReport report;
  options.report = &report;
  std::vector<std::string> game_args;
  for (const std::string& a : core::game::command_line(argc, argv)) {
    if (a == "--headless-paced") {
      options.paced = true;
    } else if (a.rfind("--headless-step=", 0) == 0) {
      const std::optional<double> s = core::game::parse_float(a.substr(16));
      if (s && *s > 0.0 && *s <= 0.25) {
        options.step = *s;
      } else {
        std::fprintf(stderr, "[headless] %s: the step must be above 0 and at most 0.25 s\n", a.c_str());
        return 2;
      }
    } else {
      game_args.push_back(a);
    }
  }
  const int code = ui::app::run(game_args, options);
  std::printf("[headless] frames=%llu time=%.1f results=%s success=%s kills=%d\n",
              static_cast<unsigned long long>(report.frames), report.game_time, report.results ? "true" : "false",
              report.success ? "true" : "false", report.kills);
  return code;
}
