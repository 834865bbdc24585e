// Profile: slots, loading with recovery, saving, starting over.
#include "core/profile/profile.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "core/data/data.h"
#include "core/profile/json_value.h"
#include "core/profile/profile_tree.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/text/utf8.h"

namespace core {

namespace files = engine::files;
namespace pf = profile_files;
using namespace core::pjson;

namespace {

// Every slot number passes through here before it names a file: -4 becomes 0 and 7 becomes 2.
int clamp_slot(long long n) { return static_cast<int>(std::clamp<long long>(n, 0, Profile::MAX_SLOTS - 1)); }

// Each draw gives 32 bits: one fills the upper half of the seed, the other is mixed into the lower
// half.
uint64_t entropy_seed() {
  std::random_device rd;
  return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

// Keeps a log line short: eight parts give the first six, separated by commas, then " and 2 more".
std::string join(const std::vector<std::string>& parts, size_t max_shown = 6) {
  std::string out;
  for (size_t i = 0; i < parts.size() && i < max_shown; ++i) out += (i ? ", " : "") + parts[i];
  if (parts.size() > max_shown) out += " and " + std::to_string(parts.size() - max_shown) + " more";
  return out;
}

}  // namespace

// The generators are set up from `_config`, not from the moved-from `config`. This relies on
// `_config` being declared before them in the class, since members initialise in declaration
// order.
Profile::Profile(ProfileConfig config)
    : _config(std::move(config)),
      _rng(_config.seed ? *_config.seed : entropy_seed()),
      _process_rng(_config.process_rng ? _config.process_rng : &engine::Rng::global()) {
  // commit() calls the writer without testing it, so it must not stay empty. An empty read_file
  // may stay, because read_profile() tests for it.
  if (!_config.write_file) _config.write_file = files::write_synced;
}

long long Profile::_now_ms() const {
  if (_config.clock_ms) return _config.clock_ms();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// ---- files and slots ----

std::string Profile::folder() const { return _config.data_dir.empty() ? files::data_dir() : _config.data_dir; }

std::string Profile::slot_file_name(int n) {
  // Slot 0 has no number in its file name; 5 is clamped and gives "profile_v1_s2.json".
  n = clamp_slot(n);
  return n == 0 ? "profile_v1.json" : "profile_v1_s" + std::to_string(n) + ".json";
}

// The empty path is the sign for "no data folder"; callers test for it before they add ".tmp" or
// ".bak".
std::string Profile::slot_path(int n) const {
  std::string dir = folder();
  return dir.empty() ? "" : dir + "/" + slot_file_name(n);
}

std::string Profile::save_path() const { return slot_path(slot); }

// Goes through all arguments without stopping at a match, so the last "--slot=" wins.
std::optional<int> Profile::slot_flag(const std::vector<std::string>& user_args) {
  std::optional<int> found;
  for (const auto& a : user_args) {
    if (!a.starts_with("--slot=")) continue;
    std::string value = trim(a.substr(7));
    int n = Data::parse_whole(value, 0);
    // The last test catches spellings such as "01", whose text differs from the plain number. Such
    // a value is logged, yet a slot is still chosen.
    if (!is_whole_number(value) || n != clamp_slot(n) || value != std::to_string(n))
      engine::log_f("profile", "--slot= wants a slot number 0..2, not \"%s\"; using %d", a.c_str() + 7, clamp_slot(n));
    found = clamp_slot(n);
  }
  return found;
}

// Settles `slot` first from the file, then from the argument, and loads last because
// load_profile() takes its paths from `slot`.
void Profile::start(const std::vector<std::string>& user_args) {
  std::string dir = folder();
  if (!dir.empty()) {
    files::ReadResult r = files::read_bounded(dir + "/" + SLOT_FILE, 64);
    std::string value = trim(r.text);
    if (r.status == files::ReadStatus::ok && (value.empty() || is_whole_number(value))) {
      slot = clamp_slot(Data::parse_whole(value, 0));
      // The file holds what switch_slot writes, the bare number; anything else still picks a
      // slot, and the line says which.
      if (r.text != std::to_string(slot)) {
        // Examples: "7" is reported as no slot 0..2 and slot 2 is used; "1" followed by a line
        // break trims to a good number, so only the white space is named.
        std::string why = value.empty()                            ? "is empty"
                          : value != std::to_string(slot)          ? "holds " + value + ", not a slot 0..2"
                                                                   : "holds white space around its number";
        engine::log_f("profile", "%s %s; slot %d is used", SLOT_FILE, why.c_str(), slot);
      }
    } else if (r.status != files::ReadStatus::missing) {
      // A missing file never gets here, so a first run logs nothing. `slot` keeps the value it
      // had, 0 in a new Profile.
      std::string why = r.status == files::ReadStatus::ok ? "holds no slot number" : r.why;
      engine::log_f("profile", "%s %s; slot %d is used", SLOT_FILE, why.c_str(), slot);
    }
  }
  if (auto n = slot_flag(user_args)) slot = *n;
  _migrate_pin_file();
  load_profile();
}

// Unlike switch_slot(), this does not save first: unsaved changes in `data` are replaced by the
// loaded slot.
void Profile::override_slot(int n) {
  slot = clamp_slot(n);
  load_profile();
}

void Profile::switch_slot(int n) {
  // Must come before `slot` changes: save() derives its path from `slot`, so saving later would
  // write the old hero over the new slot's file.
  save();
  slot = clamp_slot(n);
  std::string dir = folder();
  if (!dir.empty() && !files::write_atomic(dir + "/" + SLOT_FILE, std::to_string(slot)))
    engine::log_f("profile", "cannot write %s; slot %d holds for this run only", SLOT_FILE, slot);
  load_profile();
}

std::optional<SlotSummary> Profile::slot_summary(int n) const {
  std::string p = slot_path(n);
  if (p.empty()) return std::nullopt;
  // The same chain as loading, so a card shows what choosing the slot would load.
  pf::FileRead r = pf::read_profile(p, _config.read_file);
  if (r.state != pf::FileState::good) r = pf::read_profile(p + ".tmp", _config.read_file);
  if (r.state != pf::FileState::good) r = pf::read_profile(p + ".bak", _config.read_file);
  if (r.state != pf::FileState::good) return std::nullopt;
  SlotSummary s;
  // Cut as loading would; the card changes nothing on disk.
  s.name = engine::utf8::prefix(to_str(get(r.tree, "name"), "?"), profile_tree::MAX_NAME_CHARS);
  s.level = to_int(get(r.tree, "level"), 1);
  s.skin = to_int(get(r.tree, "skin"), 0);
  return s;
}

// ---- the tree ----

const std::string& Profile::_default_pin_hash() {
  // One hash of the default PIN per run: hashing is slow on purpose, and every load needs it.
  // The install's precomputed one stands in for the built-in PIN (not for a configured other).
  if (_default_hash.empty() && !_config.default_pin_hash_file.empty() && _config.default_pin == DEFAULT_PARENT_PIN) {
    if (auto text = files::read(_config.default_pin_hash_file); text && is_pin_hash(trim(*text))) _default_hash = trim(*text);
  }
  // A failed hash leaves the cache empty, so the caller gets "" and the next call tries again.
  if (_default_hash.empty()) _default_hash = hash_pin(_config.default_pin, _config.pin_cost).value_or("");
  return _default_hash;
}

Json Profile::defaults() { return profile_tree::defaults(_default_pin_hash()); }

// Runs on the merged tree and repairs it in place, adding to `issues` what the load's log line
// should name.
void Profile::_normalise(std::vector<std::string>& issues) {
  profile_tree::normalise(data, issues);
  _check_items(issues);
  // A PIN kept in the clear by an older save is replaced by its hash; a hash that is damaged
  // beyond reading would lock the parent out, so it gives way to the default PIN's.
  Json& parent = object_at(data, "parent");
  const Json& pin = get(parent, "pin");
  // A well-formed hash skips this block. The rest splits three ways: empty, a broken "$argon2"
  // text, or a plain PIN such as "2468".
  if (pin.is_string() && !is_pin_hash(pin.get<std::string>())) {
    std::string stored = pin.get<std::string>();
    if (stored.empty()) {
      // The usual case for a fresh slot, since load_profile() starts from defaults("") and no
      // stored PIN was merged over it.
      parent["pin"] = _default_pin_hash();
    } else if (stored.starts_with("$argon2")) {
      issues.push_back("parent.pin (a damaged hash)");
      parent["pin"] = _default_pin_hash();
    } else if (auto h = hash_pin(stored, _config.pin_cost)) {
      // If hashing fails, the plain PIN stays; pin_matches() still accepts it, and the next load
      // tries again.
      parent["pin"] = *h;
    }
  }
}

// Starts from defaults, merges the first readable file of main, ".tmp" and ".bak" over them,
// repairs the result and saves it. Whatever fails on disk, `data` ends up as a playable tree.
void Profile::load_profile() {
  // The default PIN's hash is slow to make and mostly overwritten by the stored one, so it is
  // filled in after merging, only when the slot has none (see _normalise).
  data = profile_tree::defaults("");
  const std::string p = save_path();
  const std::string file = slot_file_name(slot);
  std::string what;  // the one diagnostic line of this load, when something was amiss

  pf::FileRead loaded;
  if (p.empty()) {
    what = "no data folder; playing a fresh profile that cannot be kept";
  } else {
    pf::FileRead main = pf::read_profile(p, _config.read_file);
    loaded = main;
    if (main.state != pf::FileState::good) {
      std::string from;
      // ".tmp" is tried before ".bak" because it is newer: commit() completes it before moving the
      // old main to ".bak", so a save cut short there leaves the latest progress in ".tmp".
      pf::FileRead tmp = pf::read_profile(p + ".tmp", _config.read_file);
      if (tmp.state == pf::FileState::good) {
        loaded = tmp;
        from = ".tmp";
      } else {
        pf::FileRead bak = pf::read_profile(p + ".bak", _config.read_file);
        if (bak.state == pf::FileState::good) {
          loaded = bak;
          from = ".bak";
        }
      }
      std::string state = main.state == pf::FileState::missing ? "is missing" : main.reason;
      // A damaged main is set aside at once; one that merely would not open stays while a copy
      // is readable, since its trouble may pass.
      std::string aside;
      // With no readable copy, even an unopenable main is moved away, since the save() at the end
      // would otherwise put the fresh tree in its place.
      bool set_aside = main.state == pf::FileState::damaged ||
                       (main.state == pf::FileState::unopenable && from.empty());
      if (set_aside) {
        std::string note;
        bool moved = pf::set_aside_corrupt(p, &note);
        aside = moved ? "; it is kept as " + file + ".corrupt" : "";
        if (!note.empty()) aside += "; " + note;
      }
      if (!from.empty()) {
        // An empty main with a good backup reads: "profile_v1.json is empty; loaded
        // profile_v1.json.bak; it is kept as profile_v1.json.corrupt".
        what = file + " " + state + "; loaded " + file + from + aside;
      } else if (main.state == pf::FileState::missing) {
        // No main and no copies is simply an unused slot, so nothing is logged.
        if (files::exists(p + ".tmp") || files::exists(p + ".bak"))
          what = file + " is missing and its copies hold no profile; starting fresh";
      } else {
        what = file + " " + state + " and no copy is readable" + aside + "; starting fresh";
      }
    }
  }

  std::vector<std::string> issues;
  if (loaded.state == pf::FileState::good) profile_tree::merge(data, loaded.tree, issues);
  _normalise(issues);
  // Covers both a fresh slot and a stored tree whose item list is empty.
  if (array_at(data, "items").empty()) _give_starter();
  const Json& completed = get(data, "completed");
  if (completed.is_object() && completed.contains("nightspire")) {
    Json& unlocked = array_at(data, "unlocked");
    // The search keeps repeated loads from adding the entry again.
    if (std::find(unlocked.begin(), unlocked.end(), Json("fernhollow")) == unlocked.end())
      unlocked.push_back("fernhollow");
  }

  if (!issues.empty()) {
    std::string line = issues.size() == 1 ? "1 stored value was wrong and fell back: "
                                          : std::to_string(issues.size()) + " stored values were wrong and fell back: ";
    line += join(issues);
    what = what.empty() ? file + ": " + line : what + "; " + line;
  }
  if (!what.empty()) engine::log_f("profile", "slot %d: %s", slot, what.c_str());
  // Writes the recovered and repaired tree back, so the next load finds a good main file. It also
  // raises `changed` when it succeeds.
  save();
}

bool Profile::save() {
  // Puts the points cache far in the past so it counts as stale. This comes before the early
  // returns, so a failed save resets it too.
  _points_stamp = -100000;
  const std::string p = save_path();
  if (p.empty()) {
    engine::log_line("profile", "save failed: no data folder");
    return false;
  }
  std::string why;
  // encode() applies the same size and depth limits as loading, so a tree that could not be read
  // back is refused before any file is touched.
  std::optional<std::string> text = pf::encode(data, &why);
  if (!text) {
    engine::log_f("profile", "save of slot %d failed: %s; the previous files are kept", slot, why.c_str());
    return false;
  }
  if (!pf::commit(p, *text, _config.write_file, _config.read_file, &why)) {
    engine::log_f("profile", "save of slot %d failed: %s; the previous files are kept", slot, why.c_str());
    return false;
  }
  changed.emit();
  return true;
}

void Profile::reset_all() {
  // Both records are copied out before `data` is replaced. The parent's PIN lives in the first, so
  // it survives the reset; a value of the wrong type becomes an empty record.
  Json parent = get(data, "parent").is_object() ? data["parent"] : Json::object();
  Json settings = get(data, "settings").is_object() ? data["settings"] : Json::object();
  data = defaults();
  data["parent"] = std::move(parent);
  data["settings"] = std::move(settings);
  _give_starter();
  save();
}

// ---- plain reads ----

std::string Profile::name() const { return to_str(get(data, "name"), "라별"); }
// Other code writes `data` directly, so the range is enforced on reading: a stored 9 reads as 7,
// and the tree itself is not changed.
int Profile::skin() const { return std::clamp(to_int(get(data, "skin"), 0), 0, 7); }
int Profile::level() const { return std::max(1, to_int(get(data, "level"), 1)); }
int Profile::emeralds() const { return to_int(get(data, "emeralds"), 0); }
int Profile::difficulty() const { return std::clamp(to_int(get(data, "difficulty"), 1), 0, 3); }

// Checks the finished mission as well as the unlock list, because load_profile() adds "fernhollow"
// only at the next load.
bool Profile::lowreach_open() const {
  const Json& completed = get(data, "completed");
  if (completed.is_object() && completed.contains("nightspire")) return true;
  const Json& unlocked = get(data, "unlocked");
  return unlocked.is_array() && std::find(unlocked.begin(), unlocked.end(), Json("fernhollow")) != unlocked.end();
}

}  // namespace core
