// levelhash: prints "kind id seed hash" for generated levels, one line each, so that builds on
// different devices, compilers and optimisation levels can be compared line by line.
//   levelhash                          the built-in list: every mission, floors 1 to 10, the camp and
//                                      the arena, three seeds each
//   levelhash mission <id> <seed>...   one mission launch id ("brinemere", "deep_dungeon:7") and seeds
//   levelhash camp - <seed>...         the camp; levelhash arena - <seed>... the arena
//   levelhash pictures                 the map table's two noise pictures (also in the built-in list)
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/data/missions.h"
#include "ui/screens/map_pictures.h"
#include "world/level_gen.h"
#include "world/level_hash.h"

namespace {

constexpr int BUILTIN_SEEDS[3] = {1, 12345, 987654};

bool parse_int(const char* s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (end == s || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

void print_mission(const std::string& id, int seed) {
  world::LevelGen gen;
  world::LevelData lv = gen.generate(core::data::mission(id), seed);
  std::printf("mission %s %d %016" PRIx64 "\n", id.c_str(), seed, world::level_hash(lv));
}

void print_fixed(const std::string& kind, int seed) {
  world::LevelGen gen;
  world::LevelData lv = kind == "camp" ? gen.generate_camp(seed) : gen.generate_arena(seed);
  std::printf("%s - %d %016" PRIx64 "\n", kind.c_str(), seed, world::level_hash(lv));
}

// The map table's noise pictures are the same on every device, like the levels.
void print_pictures() {
  std::printf("picture story - %016" PRIx64 "\n", ui::MapPictures::hash(ui::MapPictures::build_story()));
  std::printf("picture underground - %016" PRIx64 "\n", ui::MapPictures::hash(ui::MapPictures::build_underground()));
}

int usage() {
  std::fprintf(stderr, "usage: levelhash [mission <id> <seed>... | camp - <seed>... | arena - <seed>... | pictures]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {
    std::vector<std::string> ids;
    for (const auto& m : core::data::MISSIONS) ids.emplace_back(m.id.view());
    for (int f = 1; f <= 10; ++f) ids.push_back("deep_dungeon:" + std::to_string(f));
    for (const std::string& id : ids)
      for (int seed : BUILTIN_SEEDS) print_mission(id, seed);
    for (const char* kind : {"camp", "arena"})
      for (int seed : BUILTIN_SEEDS) print_fixed(kind, seed);
    print_pictures();
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "pictures") {
    print_pictures();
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
      print_mission(id, seed);
    else
      print_fixed(kind, seed);
  }
  return 0;
}
