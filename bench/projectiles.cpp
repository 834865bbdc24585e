// Projectile and hazard cost on the host: one frame's hit tests of 40 shots among 60 creatures,
// 3 heroes, 8 hazards and at least 60 props on a generated mission, and the 8 hazards' steps. The
// shots fly above the creatures' and heroes' reach and clear of the props, so every frame scans
// everything. Goal: under 0.25 ms for
// both together on one core.
#include <benchmark/benchmark.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/log.h"
#include "engine/rng.h"
#include "entities/hazard/hazard.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/proj/proj.h"
#include "session/world.h"

namespace {

constexpr double DT = 1.0 / 60.0;

struct Field {
  session::World w{session::WorldContext{}};
  std::vector<int> shots;  // ids: a shot that ends is freed
  std::vector<entities::Hazard*> hazards;

  Field() {
    engine::set_log_sink([](std::string_view, void*) {}, nullptr);
    w.build({"mission", "deep_dungeon:3", 41, 1});
    w.add_hero(2);
    w.add_hero(3);
    const auto& rooms = w.lv.rooms;
    engine::Rng rng(5);
    int i = 0;
    for (int pid : w.hero_peers()) w.heroes.get(pid)->set_position(rooms[std::size_t(i++ % int(rooms.size()))].center);
    entities::MobSpawnOptions o;
    o.rise = false;
    for (int k = 0; k < 60; ++k)
      w.spawn_mob("zombie", w.lv.random_walkable_near(rng, rooms[std::size_t(k % int(rooms.size()))].center, 6.0f), o);
    const char* types[] = {"poison_cloud", "rot_beam", "fire_ring", "area_shield",
                           "area_heal",    "mine",     "fang",      "area_shield"};
    for (int k = 0; k < 8; ++k) {
      entities::HazardParams p;
      p.r = 4;
      p.t = k < 3 ? 0.5 : 300;  // the cloud, beams and ring are running
      p.dur = 300;
      p.dmg = 2;
      p.n = 3;
      const int id = w.spawn_hazard(types[k], rooms[std::size_t(k % int(rooms.size()))].center, p);
      if (entities::Hazard* h = w.hazard_of(id)) hazards.push_back(h);
    }
    // Breakables up to 60 props, kept clear of the room centres where the shots hang.
    for (int k = 0; int(w.props.size()) < 60 && k < 600; ++k) {
      const glm::vec3 c = rooms[std::size_t(k % int(rooms.size()))].center;
      const glm::vec3 at = w.lv.random_walkable_near(rng, c, 6.0f);
      if (std::hypot(at.x - c.x, at.z - c.z) < 2.0f) continue;
      w.ev_add_prop(w.new_id(), "breakable", at, engine::net::Value());
    }
    for (int k = 0; k < 40; ++k) {
      entities::ProjOptions po;
      po.owner = 1;
      po.hero = k % 2 == 0;
      const glm::vec3 at = rooms[std::size_t(k % int(rooms.size()))].center + glm::vec3(0, 3, 0);
      const int id = w.spawn_proj("arrow", at, {0.5f, 0, 0.2f}, k % 2 ? 1 : 0, po);
      if (w.proj_of(id)) shots.push_back(id);
    }
  }
  ~Field() { engine::set_log_sink(nullptr, nullptr); }
};

void BM_ProjChecksAndHazards(benchmark::State& state) {
  Field f;
  for (auto _ : state) {
    for (int id : f.shots)
      if (entities::Proj* p = f.w.proj_of(id)) f.w.proj_check(*p, p->vel * float(DT));
    for (entities::Hazard* h : f.hazards) {
      h->process(DT);
      h->t = 1.0;  // stays before its strike and its end
    }
  }
  state.counters["shots"] = double(f.w.projs.size());
  state.counters["mobs"] = double(f.w.mobs.size());
  state.counters["hazards"] = double(f.hazards.size());
  state.counters["props"] = double(f.w.props.size());
}
BENCHMARK(BM_ProjChecksAndHazards)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
