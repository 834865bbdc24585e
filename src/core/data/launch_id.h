// The one parser of mission launch ids, used by every caller that needs to know what a load
// plays: Data's mission lookup, World (arena rules), the profile (floor progress), the screens.
// Three forms: a mission key ("brinemere"), a floor "deep_dungeon:%d", an arena match
// "arena:%s:%d" (mode fair or boost, wins needed). Parsing never fails: an unknown or empty id
// names the first mission, floors are clamped to 1..DEEP_FLOOR_MAX, wins to 1..5 (3 when the field is missing, 1 when
// it holds no number).
#pragma once
#include <string>
#include <string_view>

namespace core::data {

enum class LaunchKind { MISSION, DEEP, ARENA };

inline constexpr int ARENA_WINS_MIN = 1;
inline constexpr int ARENA_WINS_MAX = 5;
inline constexpr int ARENA_WINS_DEFAULT = 3;

struct LaunchId {
  LaunchKind kind = LaunchKind::MISSION;
  std::string mission;  // MISSION: a key listed in MISSIONS (the first one for an unknown id)
  int floor = 0;        // DEEP: 1..DEEP_FLOOR_MAX
  bool boost = false;   // ARENA: rule mode boost (else fair)
  int wins = ARENA_WINS_DEFAULT;  // ARENA: round wins that take the match, 1..5

  // The id in its canonical form: "brinemere", "deep_dungeon:12", "arena:fair:3".
  std::string text() const;
};

LaunchId parse_launch_id(std::string_view id);

// Clamps a floor number into 1..DEEP_FLOOR_MAX.
int clamp_floor(long long floor_n);

// Launch ids made by the screens.
std::string deep_launch_id(int floor_n);
std::string arena_launch_id(bool boost, int wins);

// Reads an optional sign and the digits that follow at the start of `text`, saturating at the
// int range; `fallback` when there are no digits.
int parse_whole(std::string_view text, int fallback);

}  // namespace core::data
