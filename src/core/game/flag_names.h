// Every developer flag the game reads, by name, and the check of a command line against them:
// a flag no part of the game reads, or one of the three that only count after the lone "--"
// written before it, would otherwise be ignored without a word.
//
//   core::game::say_unread_flags(command_line, profile.slot);  // once, after the profile starts
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace core::game {

// Whether `arg` is a flag some part of the game reads ("--bot", "--seed=12", "--quick-arena").
bool is_known_flag(std::string_view arg);

// Whether the flag only counts among the game's own arguments (after the separator).
bool is_own_only_flag(std::string_view arg);

// One "[flags]" line for each argument that nothing will read: an unknown flag (or, after the
// separator, any unknown argument), and --slot=, --crash-test or --genlog before the separator,
// naming what plays instead (`slot_in_use` is the slot the profile has loaded).
void say_unread_flags(const std::vector<std::string>& cmdline, int slot_in_use);

}  // namespace core::game
