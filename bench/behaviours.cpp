// Creature behaviours on the host: one frame of 60 creatures of mixed kinds (fighters,
// shooters, casters and one boss) fighting three heroes on a generated mission, with the
// session's services as they stand. Goal: under 2 ms per frame on one core.
// The shares of path search and targeting come from counting how often each runs per frame
// (a path search resets `path_t` upward, a retarget `think_t`) times the cost of one call,
// measured on the same level by the two smaller benchmarks.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/log.h"
#include "engine/rng.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "session/world.h"

namespace {

constexpr double DT = 1.0 / 60.0;

// 59 creatures in this mix, plus the boss.
constexpr std::array<std::pair<const char*, int>, 15> MIX{{
    {"zombie", 10}, {"armored_zombie", 4}, {"axeguard", 4}, {"spider", 4}, {"boomling", 3},
    {"slime", 4}, {"wispling", 3}, {"gaunter", 1}, {"skeleton", 8}, {"boltman", 5},
    {"witch", 4}, {"necromancer", 2}, {"geomancer", 3}, {"enchanter", 2}, {"hexcaller", 2},
}};

struct Fight {
  session::World w{session::WorldContext{}};
  std::vector<int> mob_ids;

  Fight() {
    engine::set_log_sink([](std::string_view, void*) {}, nullptr);
    w.build({"mission", "deep_dungeon:3", 41, 1});
    w.add_hero(2);
    w.add_hero(3);
    const auto& rooms = w.lv.rooms;
    int i = 0;
    for (int pid : w.hero_peers()) w.heroes.get(pid)->set_position(rooms[std::size_t(i++ % int(rooms.size()))].center);
    engine::Rng rng(5);
    entities::MobSpawnOptions o;
    o.rise = false;
    int k = 0;
    for (const auto& [kind, n] : MIX)
      for (int j = 0; j < n; ++j, ++k) {
        const world::Room& r = rooms[std::size_t(k % int(rooms.size()))];
        if (entities::Mob* m = w.spawn_mob(kind, w.lv.random_walkable_near(rng, r.center, 6.0f), o))
          mob_ids.push_back(m->id);
      }
    if (entities::Mob* b = w.spawn_mob("hollowguard", rooms[0].center, o)) mob_ids.push_back(b->id);
  }
  ~Fight() { engine::set_log_sink(nullptr, nullptr); }

  // One host frame of every creature; counts the path searches and retargets it made.
  void frame(long long& searches, long long& thinks) {
    ++w.frames;
    for (int id : w.mobs.ids()) {
      entities::Mob* m = w.mobs.get(id);
      if (!m || m->dead) continue;
      const double pt = m->path_t, tt = m->think_t;
      m->process(DT);
      searches += m->path_t > pt;
      thinks += m->think_t > tt;
    }
  }
};

void BM_Behaviours60(benchmark::State& state) {
  Fight f;
  long long searches = 0, thinks = 0, frames = 0;
  // The first two seconds: the creatures that noticed a hero close in (the path searches).
  for (int i = 0; i < 120; ++i) f.frame(searches, thinks);
  state.counters["approach_searches_per_frame"] = double(searches) / 120.0;
  state.counters["approach_targetings_per_frame"] = double(thinks) / 120.0;
  searches = thinks = 0;
  for (auto _ : state) {
    f.frame(searches, thinks);
    ++frames;
  }
  state.counters["mobs"] = double(f.w.mobs.ids().size());
  state.counters["searches_per_frame"] = double(searches) / double(std::max(1LL, frames));
  state.counters["targetings_per_frame"] = double(thinks) / double(std::max(1LL, frames));
}
BENCHMARK(BM_Behaviours60)->Unit(benchmark::kMicrosecond);

void BM_OnePathSearch(benchmark::State& state) {
  Fight f;
  const auto& rooms = f.w.lv.rooms;
  std::size_t i = 0;
  for (auto _ : state) {
    const glm::vec3 a = rooms[i % rooms.size()].center, b = rooms[(i + 1) % rooms.size()].center;
    benchmark::DoNotOptimize(f.w.lv.find_path(a, b));
    ++i;
  }
}
BENCHMARK(BM_OnePathSearch)->Unit(benchmark::kMicrosecond);

void BM_OneTargeting(benchmark::State& state) {
  Fight f;
  std::size_t i = 0;
  for (auto _ : state) {
    entities::Mob* m = f.w.mobs.get(f.mob_ids[i++ % f.mob_ids.size()]);
    benchmark::DoNotOptimize(f.w.find_target(*m, m->target_ent()));
  }
}
BENCHMARK(BM_OneTargeting)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
