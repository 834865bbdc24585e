// The tuning and test flags that Game's boot applies, in command-line order, after the volumes
// and before the quick starts. They change only this run (Profile's overrides and debug metas,
// Game's debug fields, the autopilot switches); the test items and --fresh change the profile.
//
//   ui::tools::apply_tuning_flags(args, profile, {game.debug_ui, game.debug_seed, bot, bot_melee});
//
// Flag             what it sets
//   --ui=NAME        debug_ui: the screen opened once after the next finished load
//   --zoom=F         setting override zoom (above 0, at most 4)
//   --mtab=TAB       debug meta mission_tab
//   --nosafe         setting override safe = false
//   --perf-drop      debug meta perf_drop
//   --quality=N      setting override quality, clamped to 0..2 (a clamp is said)
//   --room=N         debug meta room_view
//   --seed=N         debug_seed (below 0: no seed, said in a line)
//   --weak           parent overrides hp_mult = 0.08, auto_revive = false
//   --test-arts=A,B  up to three new artifacts (power 3, common) worn as art1, art2, art3
//   --test-melee=ID  a new melee weapon (power 20, unique) worn as melee
//   --fx-test        debug meta fx_test, and bot_melee
//   --near-table     debug meta near_table
//   --boss-test      debug meta boss_test
//   --god            parent override god = true
//   --dmg=F          parent override dmg_mult (0 to 1000)
//   --fresh          the current slot starts over (settings kept), parent options back to their
//                    defaults (the PIN kept), saved
//   --bot            bot (the entry reads it too)
// A value that does not fit gives one "[flags]" line and the flag is ignored; so does a test
// item id that is no item of the right kind.
#pragma once
#include <string>
#include <vector>

namespace core {
class Profile;
}

namespace ui::tools {

// Where the flags that are not the profile's land.
struct DevTargets {
  std::string& debug_ui;
  int& debug_seed;
  bool& bot;
  bool& bot_melee;
};

void apply_tuning_flags(const std::vector<std::string>& args, core::Profile& profile, DevTargets t);

}  // namespace ui::tools
