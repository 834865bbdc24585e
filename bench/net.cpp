// Co-op transport speed: encoding and decoding of call values, and the round trip of a named
// call between two ENet endpoints over loopback (inside a network namespace of its own).
#include <benchmark/benchmark.h>

#include "../tests/support/private_netns.h"
#include "engine/net/call.h"
#include "engine/net/codec.h"
#include "engine/net/link.h"

using namespace engine::net;

namespace {

// Three players keyed 1 to 3, with slots 0 to 2. Each holds a second string map under "look", so
// decoding this value has to go through maps nested three deep, with integer keys outside and
// string keys inside.
Value registry() {
  IntMap players;
  for (int id = 1; id <= 3; ++id) {
    StrMap look{{"name", "라별이"}, {"skin", id}, {"melee", "sword"}, {"ranged", "bow"}, {"armor", "leather"}};
    players[id] = StrMap{{"name", "라별이"}, {"slot", id - 1}, {"look", look}};
  }
  return players;
}

// A list of spawned creatures as the session sends them after a join: id, kind, position, options.
Value spawn_list(int n) {
  List mobs;
  // Every seventh creature is elite, starting with the first: for n = 50 those are i = 0, 7, ...
  // 49, so 8 of them.
  for (int i = 0; i < n; ++i)
    mobs.push_back(List{10000 + i, "zombie", Vec3{float(i), 1.f, float(-i)}, StrMap{{"elite", i % 7 == 0}, {"hp", 40.5}}});
  return mobs;
}

void BM_EncodeCall(benchmark::State& state) {
  // Built once before the loop, so the timing covers encoding alone and not the making of the
  // list.
  List args{spawn_list(int(state.range(0)))};
  std::size_t bytes = 0;
  for (auto _ : state) {
    Bytes b = encode_call("ev_spawn_mobs", args);
    bytes += b.size();
    benchmark::DoNotOptimize(b);
  }
  state.SetBytesProcessed(int64_t(bytes));
}
BENCHMARK(BM_EncodeCall)->Arg(1)->Arg(50)->Arg(200);

void BM_DecodeCall(benchmark::State& state) {
  Bytes b = encode_call("ev_spawn_mobs", {spawn_list(int(state.range(0)))});
  for (auto _ : state) {
    auto call = decode_call(b.data(), b.size());
    benchmark::DoNotOptimize(call);
  }
  // Each pass decodes the same buffer, so its size times the iteration count is the exact total.
  state.SetBytesProcessed(int64_t(b.size() * state.iterations()));
}
BENCHMARK(BM_DecodeCall)->Arg(1)->Arg(50)->Arg(200);

void BM_DecodeRegistry(benchmark::State& state) {
  Bytes b = encode_call("rpc_players", {registry()});
  for (auto _ : state) {
    auto call = decode_call(b.data(), b.size());
    benchmark::DoNotOptimize(call);
  }
  state.SetBytesProcessed(int64_t(b.size() * state.iterations()));
}
BENCHMARK(BM_DecodeRegistry);

void BM_LoopbackRoundTrip(benchmark::State& state) {
  // A non-empty result means failure. This has to come before the links open, because a socket
  // stays in the namespace it was created in.
  if (!test_support::enter_private_netns().empty()) {
    state.SkipWithError("needs a private network namespace (run as root)");
    return;
  }
  Link host, client;
  int pongs = 0;
  host.register_call({"ping", {Arg::Int}}, [&](int sender, const List& a) { host.send(sender, "pong", a); });
  client.register_call({"pong", {Arg::Int}}, [&](int, const List&) { ++pongs; });
  // Pings only go to the host and pongs only to the client, so these two handlers do nothing; they
  // give both ends the same pair of registered calls.
  host.register_call({"pong", {Arg::Int}}, [](int, const List&) {});
  client.register_call({"ping", {Arg::Int}}, [](int, const List&) {});
  if (!host.listen(24680, 2) || !client.connect("127.0.0.1", 24680)) {
    state.SkipWithError("cannot open the loopback link");
    return;
  }
  // Both ends share this thread, so each must be polled in turn for the handshake to advance. The
  // bound turns a failed connection into a skip instead of a hang.
  for (int i = 0; i < 200000 && !client.connected(); ++i) {
    host.poll();
    client.poll();
  }
  if (!client.connected()) {
    state.SkipWithError("the client never connected");
    return;
  }
  int n = 0;
  for (auto _ : state) {
    // One call is in flight at a time: with 4 pongs counted, want is 5, and the loop ends once a
    // client poll runs the handler that counts the fifth. The result is latency, not throughput.
    int want = pongs + 1;
    client.send(Link::HOST_ID, "ping", {++n});
    while (pongs < want) {
      host.poll();
      client.poll();
    }
  }
}
BENCHMARK(BM_LoopbackRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
