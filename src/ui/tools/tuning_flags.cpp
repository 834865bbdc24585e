// Applies the tuning and test flags to the profile's run-time switches and the given targets.
#include "ui/tools/tuning_flags.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string_view>

#include "core/data/items.h"
#include "core/game/args.h"
#include "core/profile/profile.h"
#include "engine/log.h"
#include "ui/screen_names.h"

namespace ui::tools {

namespace {

using core::Json;
using core::game::parse_float;
using core::game::parse_int;

// Beyond these the camera leaves the level and damage overflows the health sums.
constexpr double MAX_ZOOM = 4.0;
constexpr double MAX_DMG = 1000.0;

// A string_view need not end in a NUL, so each part is printed through %.*s with its length, cast
// to int because printf takes the precision as an int.
void wrong(std::string_view flag, std::string_view value, std::string_view want) {
  engine::log_f("flags", "%.*s%.*s ignored: %.*s", int(flag.size()), flag.data(), int(value.size()), value.data(),
                int(want.size()), want.data());
}

// A new test item of a given slot kind added to the hero's items; its uid, or 0 when the id is
// not an item of that kind.
int add_test_item(core::Profile& p, std::string_view flag, const std::string& id, std::string_view slot, int power,
                  int rarity) {
  core::data::ItemRow row = core::data::item(id);
  // An unknown id comes back as an empty row. The slot comparison then keeps, say, a melee id from
  // being worn as an artifact.
  if (row.empty() || row.slot != slot) {
    engine::log_f("flags", "%.*s: \"%s\" is no %.*s item; ignored", int(flag.size()), flag.data(), id.c_str(),
                  int(slot.size()), slot.data());
    return 0;
  }
  // The uid is read from what add_item returns, not from the item handed to it. A result that is
  // no object, or has no uid, gives 0, which the callers take as nothing to wear.
  Json stored = p.add_item(p.make_item(id, power, rarity));
  return stored.is_object() ? stored.value("uid", 0) : 0;
}

// Wears an item in a place by writing the tree; the next save (a camp load saves) keeps it.
void wear(core::Profile& p, const char* place, int uid) {
  // Both levels must be objects before they are indexed by a key, since that fails on a list or a
  // string. A value of another kind is replaced, while the other places of an existing equip
  // object stay.
  if (!p.data.is_object()) p.data = Json::object();
  if (!p.data["equip"].is_object()) p.data["equip"] = Json::object();
  p.data["equip"][place] = uid;
}

// Splits at each comma and keeps empty pieces, so places go by position: if the second of three
// ids is refused, art1 and art3 are still worn and art2 keeps what it had.
void test_arts(core::Profile& p, const std::string& value) {
  static constexpr std::array<const char*, 3> PLACES = {"art1", "art2", "art3"};
  std::vector<std::string> ids;
  size_t a = 0;
  while (true) {
    size_t b = value.find(',', a);
    ids.push_back(value.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) break;
    a = b + 1;
  }
  if (ids.size() > PLACES.size())
    engine::log_f("flags", "--test-arts= takes three artifacts; %zu more ignored", ids.size() - PLACES.size());
  for (size_t i = 0; i < ids.size() && i < PLACES.size(); ++i) {
    if (int uid = add_test_item(p, "--test-arts=", ids[i], "artifact", 3, 0)) wear(p, PLACES[i], uid);
  }
}

// The order matters: the reset comes first, then the parent options are rewritten in the data it
// leaves, and the save comes last so that both reach the disk together.
void fresh(core::Profile& p) {
  p.reset_all();
  // Every parent option back to its default; the PIN is the parent's own and stays.
  Json defaults = p.defaults()["parent"];
  Json& parent = p.data["parent"];
  // Copied out before the next assignment, because parent refers into p.data and the defaults
  // overwrite its pin. Without a stored pin the default one is used.
  Json pin = parent.is_object() && parent.contains("pin") ? parent["pin"] : defaults["pin"];
  parent = defaults;
  parent["pin"] = pin;
  p.save();
}

// %g drops trailing zeros and keeps six significant digits: 2.0 is shown as "2" and 1.25 as
// "1.25".
std::string shown(double f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", f);
  return buf;
}

// A number with spaces around it is still read, and the line says as what.
void spaced(std::string_view flag, const std::string& value, const std::string& read_as) {
  // The empty check comes first because front() and back() need at least one character.
  if (!value.empty() && (value.front() == ' ' || value.front() == '\t' || value.back() == ' ' || value.back() == '\t'))
    engine::log_f("flags", "%.*s\"%s\" has spaces around its value; read as %s", int(flag.size()), flag.data(),
                  value.c_str(), read_as.c_str());
}

}  // namespace

// Goes through the arguments once, in order, so when a flag is repeated the last accepted value
// stands. An argument that matches no branch is passed over without a line, as other code may read
// it. The targets arrive in a struct passed by value, but its members are references, so writes
// reach the caller's variables.
void apply_tuning_flags(const std::vector<std::string>& args, core::Profile& profile, DevTargets t) {
  auto value = [](const std::string& a, std::string_view prefix) -> std::optional<std::string> {
    if (a.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    // An empty rest is still a value: "--ui=" gives "" rather than nullopt, so the flag's own
    // branch is entered and can report it.
    return a.substr(prefix.size());
  };
  for (const std::string& a : args) {
    if (auto v = value(a, "--ui=")) {
      if (v->empty()) wrong("--ui=", *v, "a screen name is needed");
      else if (!ui::is_listed(ui::SCREEN_NAMES, *v))
        wrong("--ui=", *v, "no such screen (inventory, shop_blacksmith, shop_trader, mission, pause, map); none opens");
      else t.debug_ui = *v;
    } else if (auto v = value(a, "--zoom=")) {
      auto f = parse_float(*v);
      if (!f || *f <= 0.0 || *f > MAX_ZOOM) {
        wrong("--zoom=", *v, "a number above 0 and up to 4 is needed");
      } else {
        spaced("--zoom=", *v, shown(*f));
        profile.setting_overrides["zoom"] = *f;
      }
    } else if (auto v = value(a, "--mtab=")) {
      if (v->empty()) wrong("--mtab=", *v, "a tab id is needed");
      else if (!ui::is_listed(ui::MISSION_TABS, *v))
        wrong("--mtab=", *v, "no such tab (story, lowreach, arena); the mission screen opens on story");
      else profile.debug_meta["mission_tab"] = *v;
    } else if (a == "--nosafe") {
      profile.setting_overrides["safe"] = false;
    } else if (a == "--perf-drop") {
      profile.debug_meta["perf_drop"] = true;
    } else if (auto v = value(a, "--quality=")) {
      auto n = parse_int(*v);
      if (!n) {
        wrong("--quality=", *v, "a whole number 0..2 is needed");
      } else {
        // The clamp line already quotes the raw text, so the note about spaces is given only for
        // values in range. For example, 5 is reported and stored as 2, while " 1" is stored as 1
        // with the note.
        if (*n != std::clamp(*n, 0, 2))
          engine::log_f("flags", "--quality=%s is out of 0..2; %d is used", v->c_str(), std::clamp(*n, 0, 2));
        else
          spaced("--quality=", *v, std::to_string(*n));
        profile.setting_overrides["quality"] = std::clamp(*n, 0, 2);
      }
    } else if (auto v = value(a, "--room=")) {
      auto n = parse_int(*v);
      if (!n) {
        wrong("--room=", *v, "a room number is needed");
      } else if (*n < 0) {
        wrong("--room=", *v, "rooms are numbered from 0; the hero starts at the level's start");
      } else {
        // Whether the level has that room is known once it is built (the session says so then).
        spaced("--room=", *v, std::to_string(*n));
        profile.debug_meta["room_view"] = *n;
      }
    } else if (auto v = value(a, "--seed=")) {
      auto n = parse_int(*v);
      if (!n) wrong("--seed=", *v, "a whole number is needed; levels get random seeds");
      else if (*n < 0) engine::log_f("flags", "--seed=%s is below 0, which means no seed; levels get random seeds", v->c_str());
      else spaced("--seed=", *v, std::to_string(*n));
      // A number below 0 is stored too and so replaces a seed given earlier: --seed=7 followed by
      // --seed=-1 ends at -1. Text that is no whole number leaves the target as it was.
      t.debug_seed = n ? *n : t.debug_seed;
    } else if (a == "--weak") {
      profile.overrides["hp_mult"] = 0.08;
      profile.overrides["auto_revive"] = false;
    } else if (auto v = value(a, "--test-arts=")) {
      test_arts(profile, *v);
    } else if (auto v = value(a, "--test-melee=")) {
      if (int uid = add_test_item(profile, "--test-melee=", *v, "melee", 20, 2)) wear(profile, "melee", uid);
    } else if (a == "--fx-test") {
      profile.debug_meta["fx_test"] = true;
      t.bot_melee = true;
    } else if (a == "--near-table") {
      profile.debug_meta["near_table"] = true;
    } else if (a == "--boss-test") {
      profile.debug_meta["boss_test"] = true;
    } else if (a == "--god") {
      profile.overrides["god"] = true;
    } else if (auto v = value(a, "--dmg=")) {
      auto f = parse_float(*v);
      // Unlike the zoom, 0 is accepted here.
      if (!f || *f < 0.0 || *f > MAX_DMG) {
        wrong("--dmg=", *v, "a number from 0 to 1000 is needed");
      } else {
        spaced("--dmg=", *v, shown(*f));
        profile.overrides["dmg_mult"] = *f;
      }
    } else if (a == "--fresh") {
      // Runs at its place in the command line: test items named before it go through the reset,
      // while those named after it are added to the slot it leaves.
      fresh(profile);
    } else if (a == "--bot") {
      t.bot = true;
    }
  }
}

}  // namespace ui::tools
