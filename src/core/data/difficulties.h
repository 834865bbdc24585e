// The four difficulties: the button label and colour on the mission screen, the power added to a
// mission's own, and the multipliers on creature health, damage and count.
// Read by the mission screen, World (creature scaling) and the mission director.
#pragma once
#include <algorithm>
#include <array>
#include <string_view>

namespace core::data {

struct Difficulty {
  std::string_view name;
  double hp;     // creature health factor
  double dmg;    // creature damage factor
  double count;  // factor on the number of creatures the director spawns
  int power;     // added to the mission's power
  std::string_view color;  // "#rrggbb"
};

inline constexpr std::array<Difficulty, 4> DIFFS = {{
    {"아주 쉬움", 0.45, 0.3, 0.7, -1, "#7ad87a"},
    {"쉬움", 0.7, 0.55, 0.85, 0, "#5ab0ff"},
    {"보통", 1.0, 1.0, 1.0, 2, "#ff9ad0"},
    {"어려움", 1.6, 1.6, 1.2, 5, "#ff5050"},
}};

// The camp and the arena always play at this difficulty.
inline constexpr int DEFAULT_DIFFICULTY = 1;

constexpr int clamp_difficulty(int index) { return std::clamp(index, 0, static_cast<int>(DIFFS.size()) - 1); }
// The row of a difficulty index, clamped into 0..3.
constexpr const Difficulty& difficulty(int index) { return DIFFS[static_cast<std::size_t>(clamp_difficulty(index))]; }

// The level's power: the mission's power plus the difficulty's (which may lower it by 1).
constexpr int level_power(int mission_power, int diff_index) { return mission_power + difficulty(diff_index).power; }

}  // namespace core::data
