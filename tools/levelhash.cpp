// levelhash: prints "kind id seed hash" for generated levels, one line each, so that builds on
// different devices, compilers and optimisation levels can be compared line by line.
//   levelhash                          the built-in list: every mission, floors 1 to 10, the camp and
//                                      the arena, three seeds each
//   levelhash mission <id> <seed>...   one mission launch id ("brinemere", "deep_dungeon:7") and seeds
//   levelhash camp - <seed>...         the camp; levelhash arena - <seed>... the arena
//   levelhash float                    one line that shows whether this build fuses or reorders
//                                      float arithmetic; a build that keeps levels equal prints
//                                      "float fused 0x0p+0 reordered 0x0p+0 fast-math 0"
//   levelhash --props ...              any of the level lists above, each line followed by
//                                      "props <hash>": the hash of the props every device plans there
//   levelhash --workers=N ...          builds the levels over a pool of N workers (1 to 8; by
//                                      default as many as the hardware reports, at most 8); the
//                                      lines are the same for every N
// Both options come before the rest, in either order.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/data/missions.h"
#include "engine/worker_pool.h"
#include "world/level_gen.h"
#include "world/level_hash.h"
#include "world/prop_plan.h"

namespace {

constexpr int BUILTIN_SEEDS[3] = {1, 12345, 987654};
bool g_props = false;

// " props <hash>" when asked for; planning blocks cells, so it runs after the level's own hash.
void print_props(world::LevelData& lv, const std::string& kind, const core::data::Mission* m, int seed) {
  if (!g_props) {
    std::printf("\n");
    return;
  }
  world::CellBlocks blocks;
  world::PropPlanInput in;
  in.kind = kind;
  in.mission = m;
  in.seed = seed;
  in.gift_ready = true;
  std::printf(" props %016" PRIx64 "\n", world::props_hash(world::plan_props(lv, blocks, in)));
}

bool parse_int(const char* s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (end == s || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

void print_mission(const std::string& id, int seed, engine::WorkerPool& workers) {
  world::LevelGen gen;
  gen.workers = &workers;
  const core::data::Mission m = core::data::mission(id);
  world::LevelData lv = gen.generate(m, seed);
  std::printf("mission %s %d %016" PRIx64, id.c_str(), seed, world::level_hash(lv));
  print_props(lv, "mission", &m, seed);
}

void print_fixed(const std::string& kind, int seed, engine::WorkerPool& workers) {
  world::LevelGen gen;
  gen.workers = &workers;
  world::LevelData lv = kind == "camp" ? gen.generate_camp(seed) : gen.generate_arena(seed);
  std::printf("%s - %d %016" PRIx64, kind.c_str(), seed, world::level_hash(lv));
  print_props(lv, kind, nullptr, seed);
}

// Two sums whose exact results are 0 but whose results differ when the compiler is allowed to
// contract a * b + c into one fused multiply-add, or to reassociate: the generators' float
// decisions are only the same on every device when neither happens. The inputs pass through
// volatiles so that the compiler cannot work the sums out itself.
void print_float_probe() {
  volatile double va = 1.0 + 0x1p-30, vb = 1.0 - 0x1p-30, vc = -1.0, vbig = 0x1p53, vone = 1.0;
  const double a = va, b = vb, c = vc, big = vbig, one = vone;
  const double fused = a * b + c;             // a * b = 1 - 2^-60 rounds to 1; fused: -2^-60
  const double reordered = (big + one) - big;  // 2^53 + 1 rounds to 2^53; reassociated: 1
#ifdef __FAST_MATH__
  const int fast_math = 1;
#else
  const int fast_math = 0;
#endif
  std::printf("float fused %a reordered %a fast-math %d\n", fused, reordered, fast_math);
}

int usage() {
  std::fprintf(stderr,
               "usage: levelhash [--props] [--workers=N] [mission <id> <seed>... | camp - <seed>... | arena - <seed>...] | float\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int n_workers = engine::WorkerPool::hardware_workers();
  for (; argc > 1; --argc, ++argv) {
    const std::string a = argv[1];
    if (a == "--props") {
      g_props = true;
    } else if (a.rfind("--workers=", 0) == 0) {
      if (!parse_int(a.c_str() + 10, n_workers) || n_workers < 1 || n_workers > engine::WorkerPool::MAX_WORKERS)
        return usage();
    } else {
      break;
    }
  }
  engine::WorkerPool workers(n_workers);
  if (argc == 1) {
    std::vector<std::string> ids;
    for (const auto& m : core::data::MISSIONS) ids.emplace_back(m.id.view());
    for (int f = 1; f <= 10; ++f) ids.push_back("deep_dungeon:" + std::to_string(f));
    for (const std::string& id : ids)
      for (int seed : BUILTIN_SEEDS) print_mission(id, seed, workers);
    for (const char* kind : {"camp", "arena"})
      for (int seed : BUILTIN_SEEDS) print_fixed(kind, seed, workers);
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "float") {
    print_float_probe();
    return 0;
  }
  if (argc < 4) return usage();
  const std::string kind = argv[1], id = argv[2];
  if (kind != "mission" && kind != "camp" && kind != "arena") return usage();
  for (int i = 3; i < argc; ++i) {
    int seed = 0;
    if (!parse_int(argv[i], seed)) {
      std::fprintf(stderr, "levelhash: not a seed: %s\n", argv[i]);
      return 2;
    }
    if (kind == "mission")
      print_mission(id, seed, workers);
    else
      print_fixed(kind, seed, workers);
  }
  return 0;
}
