// bot_playthrough: the autopilot plays every story mission and floors 1 and 5 of the endless
// dungeon, one after another, each on the headless fixed-step run with "--bot --god", a fixed
// seed and a fresh profile in a scratch folder, and reports how each went:
//
//   bot_playthrough [--limit=SECONDS] [--only=LAUNCH_ID] [--seed=N]
//
//   brinemere        finished=true  time=312.4 kills=41
//   ...
//   finished 11/11
//
// --limit= is the game time a level may take (900 s); --only= plays one launch id; --seed= moves
// every level's seed (level i plays seed N + i; N is 1000). Exit code 0 when every level played
// reached a successful results screen, else 1. Nothing is drawn and nothing waits on the clock.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/data/missions.h"
#include "core/game/args.h"
#include "ui/app/app.h"

namespace {

std::vector<std::string> levels() {
  std::vector<std::string> out;
  for (const core::data::Mission& m : core::data::MISSIONS) out.emplace_back(m.id.view());
  out.emplace_back("deep_dungeon:1");
  out.emplace_back("deep_dungeon:5");
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = core::game::command_line(argc, argv);
  double limit = 900.0;
  int seed = 1000;
  std::string only;
  for (const std::string& a : args) {
    if (a.rfind("--limit=", 0) == 0) {
      const std::optional<double> v = core::game::parse_float(a.substr(8));
      if (!v || *v <= 0.0) {
        std::fprintf(stderr, "[playthrough] %s: the limit must be a number of seconds above 0\n", a.c_str());
        return 2;
      }
      limit = *v;
    } else if (a.rfind("--seed=", 0) == 0) {
      const std::optional<int> v = core::game::parse_int(a.substr(7));
      if (!v || *v < 0 || *v > 900000) {
        std::fprintf(stderr, "[playthrough] %s: the seed must be a whole number from 0 to 900000\n", a.c_str());
        return 2;
      }
      seed = *v;
    } else if (a.rfind("--only=", 0) == 0) {
      only = a.substr(7);
    } else {
      std::fprintf(stderr, "[playthrough] %s: unknown option\n", a.c_str());
      return 2;
    }
  }

  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("boramoe-playthrough-" + std::to_string(::getpid()));
  const std::vector<std::string> list = levels();
  int played = 0, finished = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!only.empty() && list[i] != only) continue;
    // A fresh profile for every level, so one level's gear never decides the next.
    const std::filesystem::path data = scratch / std::to_string(i);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    ::setenv("BORAMOE_DATA_DIR", data.c_str(), 1);
    char quit[48];
    std::snprintf(quit, sizeof quit, "--quit-after=%g", limit);
    ui::app::RunOptions o;
    o.headless = true;
    ui::app::RunReport r;
    o.report = &r;
    const int code = ui::app::run({"--quick-mission=" + list[i], "--bot", "--god",
                                   "--seed=" + std::to_string(seed + int(i)), quit},
                                  o);
    const bool ok = code == 0 && r.results && r.success;
    ++played;
    finished += ok ? 1 : 0;
    std::printf("%-16s finished=%-5s time=%.1f kills=%d\n", list[i].c_str(), ok ? "true" : "false", r.game_time,
                r.kills);
    std::fflush(stdout);
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  if (played == 0) {
    std::fprintf(stderr, "[playthrough] --only=%s names no listed level\n", only.c_str());
    return 2;
  }
  std::printf("finished %d/%d\n", finished, played);
  return finished == played ? 0 : 1;
}
