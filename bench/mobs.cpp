// Creature speed on the host: one frame of 60 creatures on a generated mission, each running its
// host update (statuses, thinking with targeting, separation) and steered toward the nearest of
// three heroes (walk lines, path searches, waypoints); and separation alone for 200 creatures
// packed in one room. Goal: under 1 ms per frame for the 60 on one core.
#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include "engine/log.h"
#include "engine/rng.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "session/world.h"

namespace {

constexpr double DT = 1.0 / 60.0;

struct Field {
  session::World w{session::WorldContext{}};
  std::vector<entities::Mob*> mobs;
  std::vector<entities::Hero*> heroes;

  Field(int n, bool packed) {
    engine::set_log_sink([](std::string_view, void*) {}, nullptr);
    w.build({"mission", "deep_dungeon:3", 41, 1});
    w.add_hero(2);
    w.add_hero(3);
    const auto& rooms = w.lv.rooms;
    int i = 0;
    for (int pid : w.hero_peers()) {
      entities::Hero* h = w.heroes.get(pid);
      const world::Room& r = rooms[std::size_t(i++ % int(rooms.size()))];
      h->set_position(r.center);
      heroes.push_back(h);
    }
    engine::Rng rng(5);
    entities::MobSpawnOptions o;
    o.rise = false;
    for (int k = 0; k < n; ++k) {
      const world::Room& r = packed ? rooms[0] : rooms[std::size_t(k % int(rooms.size()))];
      const glm::vec3 at = w.lv.random_walkable_near(rng, r.center, packed ? 3.0f : 6.0f);
      if (entities::Mob* m = w.spawn_mob("zombie", at, o)) {
        if (packed) m->set_position(at);  // keep them overlapping
        mobs.push_back(m);
      }
    }
  }
  ~Field() { engine::set_log_sink(nullptr, nullptr); }

  entities::Hero* nearest_hero(const entities::Mob& m) const {
    entities::Hero* best = nullptr;
    double bd = 1e9;
    for (entities::Hero* h : heroes)
      if (const double d = m.flat_dist(h->position()); d < bd) {
        bd = d;
        best = h;
      }
    return best;
  }
};

void BM_HostUpdate60(benchmark::State& state) {
  Field f(60, false);
  for (auto _ : state) {
    ++f.w.frames;
    for (entities::Mob* m : f.mobs) {
      m->process(DT);
      m->move_towards(f.nearest_hero(*m)->position(), m->spd, DT);
    }
  }
  state.counters["mobs"] = double(f.mobs.size());
}
BENCHMARK(BM_HostUpdate60)->Unit(benchmark::kMicrosecond);

void BM_Separate200(benchmark::State& state) {
  Field f(200, true);
  for (auto _ : state) {
    for (entities::Mob* m : f.mobs) m->_separate(DT * 3.0);
  }
  state.counters["mobs"] = double(f.mobs.size());
}
BENCHMARK(BM_Separate200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
