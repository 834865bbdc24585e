// The names of the game's sounds: the 47 effects every part of the game plays through Sfx, the
// music keys, and the file each one lives in. Shared by Sfx and the build's synthesiser tool.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace core::audio {

inline constexpr std::array<std::string_view, 47> SFX_NAMES = {
    "click",   "swing",     "hit",       "crit",      "hurt",     "mob_die",       "roll",     "bow",
    "crossbow", "bow_draw", "potion",    "emerald",   "pickup",   "item",          "eat",      "levelup",
    "chest",   "explode",   "fuse",      "grunt",     "magic",    "artifact",      "enchant",  "roar",
    "teleport", "thunder",  "beam",      "splash",    "gate",     "equip",         "horn",     "objective",
    "buy",     "start",     "victory",   "victory_short", "defeat", "down",        "revive",   "pet",
    "break",   "groan",     "rattle",    "spider",    "grimkin",  "step",          "heartbeat"};

// Music keys in use: the title's and those the level themes name.
inline constexpr std::array<std::string_view, 8> MUSIC_KEYS = {"title", "camp",  "adventure", "forest",
                                                               "swamp", "cave", "desert",    "boss"};
// The track that stands in for a key without a file.
inline constexpr std::string_view MUSIC_FALLBACK = "adventure";

constexpr bool is_sfx_name(std::string_view name) {
  for (std::string_view n : SFX_NAMES)
    if (n == name) return true;
  return false;
}

// File names inside the audio folder (assets/audio).
inline std::string sfx_file(std::string_view name) { return "sfx_" + std::string(name) + ".wav"; }
inline std::string music_file(std::string_view key) { return "music_" + std::string(key) + ".wav"; }

}  // namespace core::audio
