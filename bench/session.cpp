// Play session speed: the creature snapshot of 60 creatures written and read, one frame of a
// session with three heroes and no creatures, one hub round in which every session call crosses
// the in-process link once, and one hub round in which a client repeats its loading report and
// registration 50 times each (both inside a network namespace of their own).
#include <benchmark/benchmark.h>

#include "../tests/support/private_netns.h"
#include "../tests/support/session_call_examples.h"
#include "../tests/support/session_hub.h"
#include "engine/log.h"
#include "engine/rng.h"
#include "session/snapshot.h"

namespace {

void BM_Snapshot60(benchmark::State& state) {
  namespace snap = session::snapshot;
  engine::Rng rng(3);
  std::vector<snap::Creature> mobs;
  for (int i = 0; i < 60; ++i)
    mobs.push_back({uint32_t(10001 + i), {float(rng.R(0, 100)), 1, float(rng.R(0, 100))}, float(rng.R(-3, 3)),
                    uint8_t(i % 10), float(rng.R(0, 50)), 50, uint8_t(i), i % 5 == 0});
  engine::net::Bytes out;
  std::size_t read = 0;
  for (auto _ : state) {
    snap::write_into(out, mobs);
    read += snap::read(out).size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = double(out.size());
  benchmark::DoNotOptimize(read);
}
BENCHMARK(BM_Snapshot60)->Unit(benchmark::kMicrosecond);

void BM_SessionFrameThreeHeroes(benchmark::State& state) {
  engine::set_log_sink([](std::string_view, void*) {}, nullptr);
  core::net::Net net;
  net.start_solo();
  net.players[2] = {};
  net.players[3] = {};
  session::WorldContext ctx;
  ctx.net = &net;
  engine::SceneTree tree;
  auto* w = tree.root()->make_child<session::World>(ctx);
  w->build({"mission", "gloomtangle", 5, 1});
  for (auto _ : state) tree.step(1.0 / 60.0);
  state.counters["heroes"] = double(w->heroes.size());
}
BENCHMARK(BM_SessionFrameThreeHeroes)->Unit(benchmark::kMicrosecond);

// Enters a network namespace of its own and opens the hub's room; false (the benchmark skipped
// with the reason) when either fails.
bool hub_started(benchmark::State& state, test_support::SessionHub& hub) {
  if (!test_support::enter_private_netns().empty()) {
    state.SkipWithError("needs a private network namespace (run as root)");
    return false;
  }
  engine::set_log_sink([](std::string_view, void*) {}, nullptr);
  if (!hub.start()) {
    state.SkipWithError("the hub did not start");
    return false;
  }
  return true;
}

void BM_HubRoundOfEveryCall(benchmark::State& state) {
  test_support::SessionHub::Options o;
  o.players = 2;
  test_support::SessionHub hub(o);
  if (!hub_started(state, hub)) return;
  const auto examples = test_support::session_call_examples();
  for (auto _ : state) {
    for (const auto& ex : examples) hub.net(ex.from_host ? 0 : 1).link().send_to({ex.from_host ? 2 : 1}, ex.name, ex.args);
    hub.step();
  }
  state.counters["calls"] = double(examples.size());
}
BENCHMARK(BM_HubRoundOfEveryCall)->Unit(benchmark::kMicrosecond);

// What one peer repeating itself costs the host's frame (the round steps both devices). The
// counter `out_per_in` is the bytes the host sent for each byte it received meanwhile.
void BM_HubRoundOfRepeatedReports(benchmark::State& state) {
  test_support::SessionHub::Options o;
  o.players = 2;
  o.level = {"mission", "brinemere", 7, 1};
  test_support::SessionHub hub(o);
  if (!hub_started(state, hub)) return;
  session::World& host = hub.world(0);
  for (int i = 0; i < 12; ++i) host.spawn_mob("zombie", host.lv.spawn + glm::vec3(6.0f + float(i % 4), 0, float(i / 4)), {});
  hub.step(10);
  core::net::Net& client = hub.net(1);
  const engine::net::List loaded{hub.net(0).cur_level->number};
  const engine::net::List reg{core::net::to_value(client.my_info(0))};
  const auto before = hub.net(0).link().traffic();
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      client.link().send(1, "rpc_loaded", loaded);
      client.link().send(1, "rpc_register", reg);
    }
    hub.step();
  }
  const auto after = hub.net(0).link().traffic();
  const double in = double(after.bytes_in - before.bytes_in);
  state.counters["out_per_in"] = in > 0 ? double(after.bytes_out - before.bytes_out) / in : 0.0;
}
BENCHMARK(BM_HubRoundOfRepeatedReports)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
