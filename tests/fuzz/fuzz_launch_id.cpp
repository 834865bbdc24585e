// Fuzz target: any text as a mission launch id. Never a crash; the parse is in range and its
// canonical text reads back as itself.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/data/launch_id.h"
#include "core/data/missions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string id(reinterpret_cast<const char*>(data), size);
  core::data::LaunchId l = core::data::parse_launch_id(id);
  using core::data::LaunchKind;
  if (l.kind == LaunchKind::ARENA && (l.wins < core::data::ARENA_WINS_MIN || l.wins > core::data::ARENA_WINS_MAX))
    std::abort();
  if (l.kind == LaunchKind::DEEP && (l.floor < 1 || l.floor > core::data::DEEP_FLOOR_MAX)) std::abort();
  if (l.kind == LaunchKind::MISSION && core::data::mission_index(l.mission) < 0) std::abort();
  const std::string text = l.text();
  if (core::data::parse_launch_id(text).text() != text) std::abort();
  return 0;
}
