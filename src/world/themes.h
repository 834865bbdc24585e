// The ten level themes. Every mission and underground floor names one; the camp has its own and
// the arena derives its theme from the camp's. Used by the level generators and the developer tools.
#pragma once
#include <array>
#include <string_view>

#include "world/theme.h"

namespace world {

inline constexpr std::array<std::string_view, 10> THEME_IDS{
    "camp",      "brinemere",  "gloomtangle", "harvestdell", "bogmire",
    "cinderdeep", "sunvault",  "nightspire",  "fernhollow",  "sunkenhush"};

// A fresh record of the theme named id (the caller may change it); an unknown id gives "brinemere".
Theme get_theme(std::string_view id);

}  // namespace world
