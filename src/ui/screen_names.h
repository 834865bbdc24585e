// The names a developer flag may give the interface: the in-play screens (--ui=) and the tabs of
// the mission screen (--mtab=). Header-only, so the flag reader needs none of the screens' code.
#pragma once
#include <algorithm>
#include <array>
#include <string_view>

namespace ui {

inline constexpr std::array<std::string_view, 6> SCREEN_NAMES = {"inventory", "shop_blacksmith", "shop_trader",
                                                                 "mission",   "pause",           "map"};
inline constexpr std::array<std::string_view, 3> MISSION_TABS = {"story", "lowreach", "arena"};

template <std::size_t N>
constexpr bool is_listed(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace ui
