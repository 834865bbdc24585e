// The table of flag names and the check of a command line; see flag_names.h.
#include "core/game/flag_names.h"

#include <algorithm>

#include "engine/log.h"

namespace core::game {

namespace {

// Flags without a value, and the prefixes of those with one (ending in '='). --quick-arena and
// --host-arena take an optional value, so they are in both lists.
// The headless tool's own two are read before the game sees its flags, but may pass through.
constexpr std::string_view SWITCHES[] = {
    "--bot",       "--models",  "--nosafe",   "--perf-drop",   "--weak",       "--fx-test",    "--near-table",
    "--boss-test", "--god",     "--fresh",    "--quick-arena", "--host-arena", "--quick-camp", "--host",
    "--slots",     "--parent",  "--settings", "--crash-test",  "--genlog",     "--headless-paced", "--",
};
constexpr std::string_view VALUED[] = {
    "--shot=",       "--frames=",     "--seq=",         "--quit-after=", "--sheet=",   "--make-icon=",
    "--icons=",      "--ui=",         "--zoom=",        "--mtab=",       "--quality=", "--room=",
    "--seed=",       "--test-arts=",  "--test-melee=",  "--dmg=",        "--quick-mission=",
    "--quick-arena=", "--host-arena=", "--host-mission=", "--join=",     "--slot=",    "--headless-step=",
};

constexpr std::string_view SEPARATOR = "--";

}  // namespace

bool is_known_flag(std::string_view arg) {
  for (std::string_view s : SWITCHES)
    if (arg == s) return true;
  for (std::string_view p : VALUED)
    if (arg.starts_with(p)) return true;
  return false;
}

bool is_own_only_flag(std::string_view arg) {
  return arg.starts_with("--slot=") || arg == "--crash-test" || arg == "--genlog";
}

void say_unread_flags(const std::vector<std::string>& cmdline, int slot_in_use) {
  auto sep = std::find(cmdline.begin(), cmdline.end(), SEPARATOR);
  for (auto it = cmdline.begin(); it != cmdline.end(); ++it) {
    const std::string& a = *it;
    const bool own = sep != cmdline.end() && it > sep;
    if (it == sep) continue;
    // Before the separator only flags are read; other words there belong to whoever starts us.
    if (!own && !a.starts_with("--")) continue;
    const std::string shown = a.size() > 80 ? a.substr(0, 80) + "..." : a;
    if (!is_known_flag(a)) {
      engine::log_f("flags", "%s is no flag of this game; ignored", shown.c_str());
    } else if (!own && is_own_only_flag(a)) {
      const std::string plays = a.starts_with("--slot=") ? "slot " + std::to_string(slot_in_use) + " plays"
                                                         : "it is off";
      engine::log_f("flags", "%s counts only after a lone --, and it stands before one; %s", shown.c_str(),
                    plays.c_str());
    }
  }
}

}  // namespace core::game
