// Parsing and making mission launch ids.
#include "core/data/launch_id.h"

#include <algorithm>
#include <climits>

#include "core/data/missions.h"

namespace core::data {

namespace {

// The colon belongs to this prefix, so a bare "deep_dungeon" is looked up as a mission key, while
// a bare "arena" already parses as a match with the default fields.
constexpr std::string_view DEEP_PREFIX = "deep_dungeon:";
constexpr std::string_view ARENA_PREFIX = "arena";

// The colon-separated field number `index` of `id` (0 is the text before the first colon),
// and whether it exists.
bool field(std::string_view id, int index, std::string_view& out) {
  std::size_t start = 0;
  // Each round moves start past one more colon. For "arena:fair:3" and index 2 the colons sit at 5
  // and 10, so start ends at 11 and the field is "3".
  for (int i = 0; i < index; ++i) {
    const std::size_t colon = id.find(':', start);
    if (colon == std::string_view::npos) return false;
    start = colon + 1;
  }
  const std::size_t end = id.find(':', start);
  out = id.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  return true;
}

}  // namespace

int parse_whole(std::string_view text, int fallback) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    digits = true;
    // Capping at every digit keeps value * 10 inside long long however long the text is. The cap
    // is one above INT_MAX so that "-2147483648" still comes out exact; the last clamp brings a
    // positive value back to INT_MAX.
    value = std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
  }
  if (!digits) return fallback;
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int clamp_floor(long long floor_n) { return static_cast<int>(std::clamp<long long>(floor_n, 1, DEEP_FLOOR_MAX)); }

LaunchId parse_launch_id(std::string_view id) {
  LaunchId out;
  if (id.starts_with(DEEP_PREFIX)) {
    std::string_view number;
    // The result can be ignored: the prefix holds a colon, so field 1 exists, though it may be
    // empty.
    field(id, 1, number);
    out.kind = LaunchKind::DEEP;
    out.floor = clamp_floor(parse_whole(number, 0));  // text without a number reads as 0
    return out;
  }
  if (id.starts_with(ARENA_PREFIX)) {
    out.kind = LaunchKind::ARENA;
    std::string_view mode, wins;
    if (field(id, 1, mode)) out.boost = mode == "boost";
    // A third field without a number counts as 0, which the clamp lifts to one win.
    if (field(id, 2, wins)) out.wins = std::clamp(parse_whole(wins, 0), ARENA_WINS_MIN, ARENA_WINS_MAX);
    return out;
  }
  out.kind = LaunchKind::MISSION;
  // Storing the table's own key instead of the given text means text() names a listed mission even
  // after an unknown id.
  out.mission = std::string(MISSIONS[static_cast<std::size_t>(mission_index(id))].id.view());
  return out;
}

std::string deep_launch_id(int floor_n) { return std::string(DEEP_PREFIX) + std::to_string(clamp_floor(floor_n)); }

std::string arena_launch_id(bool boost, int wins) {
  return std::string(ARENA_PREFIX) + (boost ? ":boost:" : ":fair:") +
         std::to_string(std::clamp(wins, ARENA_WINS_MIN, ARENA_WINS_MAX));
}

std::string LaunchId::text() const {
  switch (kind) {
    case LaunchKind::DEEP:
      return deep_launch_id(floor);
    case LaunchKind::ARENA:
      return arena_launch_id(boost, wins);
    case LaunchKind::MISSION:
      break;
  }
  return mission;
}

}  // namespace core::data
