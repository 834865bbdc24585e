// How long the parent menu's PIN check takes at the game's own hash cost: it runs on the main
// thread when the fourth digit is typed, so the pad must answer within a blink (goal: under
// 250 ms). The check goes through the PIN pad's rules, as a key press does.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/profile/profile.h"
#include "engine/files.h"
#include "ui/panels/pin_entry.h"

namespace {

void BM_ParentPinCheck(benchmark::State& state) {
  std::string dir = engine::files::data_dir() + "/pin_check_bench";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  core::ProfileConfig c;
  c.data_dir = dir;  // the default PinHashCost: the game's
  core::Profile p(c);
  p.start();
  ui::PinLockout lock;
  ui::PinEntry pad({[&p](std::string_view pin) { return p.check_pin(pin); }, {}}, &lock, [] { return 0.0; });
  for (auto _ : state) {
    pad.start(ui::PinEntry::Mode::LOGIN);
    for (const char* k : {"7", "3", "9"}) pad.key(k);
    if (pad.key("1") != ui::PinEntry::Outcome::OPENED) state.SkipWithError("the first PIN did not open");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ParentPinCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
