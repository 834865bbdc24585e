// Play aids speed on the largest mission: one frame of every aid for the local hero (target ring,
// explored mask, far-ally check, combat zoom, ambient particles, guide trail with its path search
// every 1.6 s, performance check), and the guide's path search alone, hero to the farthest room.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/data/missions.h"
#include "engine/log.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/records/spawn_records.h"
#include "session/world.h"

namespace {

// Outside a scene tree the guide's sparkles are made at once instead of waiting, so nothing piles
// up between iterations that are never stepped.
struct Largest {
  std::unique_ptr<session::World> w;
  glm::vec3 far{0.0f};

  Largest() {
    engine::set_log_sink([](std::string_view, void*) {}, nullptr);
    std::string best;
    int best_cells = -1;
    for (const core::data::Mission& m : core::data::MISSIONS) {
      session::World probe{session::WorldContext{}};
      probe.build({"mission", std::string(m.id.view()), 4242, 1});
      if (probe.lv.w * probe.lv.d > best_cells) {
        best_cells = probe.lv.w * probe.lv.d;
        best = std::string(m.id.view());
      }
    }
    w = std::make_unique<session::World>(session::WorldContext{});
    w->build({"mission", best, 4242, 1});
    // a busy level: creatures standing in every room for the combat count and the ring
    entities::MobSpawnOptions opts;
    opts.rise = false;
    for (const world::Room& r : w->lv.rooms)
      for (int k = 0; k < 4; ++k)
        if (entities::Mob* m = w->spawn_mob("zombie", w->lv.nearest_walkable({r.c.x + k, 0.0f, r.c.y}), opts))
          m->think_t = 1e9;
    // one close to the hero, so the ring has a target
    if (entities::Mob* m = w->spawn_mob("zombie", w->local_hero->position() + glm::vec3(0, 0, 2), opts)) m->think_t = 1e9;
    // the objective at the room whose path from the hero is longest
    const glm::vec3 at = w->local_hero->position();
    std::size_t longest = 0;
    for (const world::Room& r : w->lv.rooms) {
      const glm::vec3 p(r.cell.x + 0.5f, w->lv.floor_at(r.cell.x, r.cell.y), r.cell.y + 0.5f);
      const std::size_t n = w->lv.find_path(at, p).size();
      if (n > longest) {
        longest = n;
        far = p;
      }
    }
    w->objective.pos = far;
    engine::set_log_sink(nullptr, nullptr);
  }
};

Largest& largest() {
  static Largest l;
  return l;
}

void BM_PlayAidsFrameLargestMission(benchmark::State& state) {
  Largest& l = largest();
  session::World& w = *l.w;
  engine::set_log_sink([](std::string_view, void*) {}, nullptr);
  const double dt = 1.0 / 60.0;
  for (auto _ : state) {
    const glm::vec3 at = w.local_hero->position();
    w._guide(dt);
    w._update_target_ring();
    w._explore(dt);
    w._ambient(dt, at);
    w._perf_check(dt);
    w._combat_camera(dt, at);
    benchmark::DoNotOptimize(w.far_ally());
  }
  state.counters["mobs"] = double(w.mobs.size());
  state.counters["cells"] = double(w.lv.w * w.lv.d);
  engine::set_log_sink(nullptr, nullptr);
}
BENCHMARK(BM_PlayAidsFrameLargestMission)->Unit(benchmark::kMicrosecond);

void BM_GuidePathSearch(benchmark::State& state) {
  Largest& l = largest();
  const session::World& w = *l.w;
  const glm::vec3 at = w.local_hero->position();
  std::size_t n = 0;
  for (auto _ : state) {
    n = w.lv.find_path(at, l.far).size();
    benchmark::DoNotOptimize(n);
  }
  state.counters["w"] = double(w.lv.w);
  state.counters["d"] = double(w.lv.d);
  state.counters["path"] = double(n);
}
BENCHMARK(BM_GuidePathSearch)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
