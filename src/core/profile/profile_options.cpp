// Profile: settings, parent options with the arena's masks, and the parent PIN.
#include <algorithm>

#include "core/profile/json_value.h"
#include "core/profile/profile.h"
#include "engine/files.h"
#include "engine/log.h"

namespace core {

namespace files = engine::files;
using namespace core::pjson;

// ---- settings ----

Json Profile::get_setting(std::string_view k, const Json& def) const {
  const Json& o = get(setting_overrides, k);
  if (!o.is_null()) return o;
  const Json& v = get(get(data, "settings"), k);
  return v.is_null() ? def : v;
}

double Profile::setting_float(std::string_view k, double def) const { return to_float(get_setting(k), def); }
int Profile::setting_int(std::string_view k, int def) const { return to_int(get_setting(k), def); }
bool Profile::setting_bool(std::string_view k, bool def) const { return to_bool(get_setting(k), def); }
std::string Profile::setting_str(std::string_view k, const std::string& def) const {
  return to_str(get_setting(k), def);
}

bool Profile::set_setting(std::string_view k, const Json& v) {
  object_at(data, "settings")[std::string(k)] = v;
  return save();
}

// ---- parent options ----

Json Profile::par(std::string_view k, const Json& def) const {
  if (!pvp_mode.empty()) {
    bool masked = std::find(PVP_OFF_ALWAYS.begin(), PVP_OFF_ALWAYS.end(), k) != PVP_OFF_ALWAYS.end();
    if (pvp_mode == "fair") masked = masked || std::find(PVP_OFF_FAIR.begin(), PVP_OFF_FAIR.end(), k) != PVP_OFF_FAIR.end();
    if (masked) return def;  // a developer override never beats the arena
  }
  const Json& o = get(overrides, k);
  if (!o.is_null()) return o;
  const Json& v = get(get(data, "parent"), k);
  return v.is_null() ? def : v;
}

double Profile::par_float(std::string_view k, double def) const { return to_float(par(k, def), def); }
int Profile::par_int(std::string_view k, int def) const { return to_int(par(k, def), def); }
bool Profile::par_bool(std::string_view k, bool def) const { return to_bool(par(k, def), def); }

bool Profile::set_par(std::string_view k, const Json& v) {
  object_at(data, "parent")[std::string(k)] = v;
  return save();
}

// ---- parent PIN ----
// The PIN file serves every slot. It holds a hash; a file from an older version may still hold
// the four characters in the clear, which still count and are replaced by their hash at start.

namespace {
// What the PIN file names: a hash, a legacy PIN of four digits in the clear, or nothing usable
// (missing, or damaged: `damage` then says why, and the slot's own hash decides).
std::optional<std::string> read_pin_file(const std::string& path, std::string* damage = nullptr) {
  files::ReadResult r = files::read_bounded(path, 4096);
  if (r.status == files::ReadStatus::missing) return std::nullopt;
  if (r.status != files::ReadStatus::ok) {
    if (damage) *damage = r.why;
    return std::nullopt;
  }
  std::string t = trim(r.text);
  // Only digits can be typed on the pad: anything else in the clear could never be entered.
  if (is_pin_hash(t) || (t.size() == 4 && t.find_first_not_of("0123456789") == std::string::npos)) return t;
  if (damage) *damage = "holds neither a PIN hash nor four digits";
  return std::nullopt;
}
}  // namespace

void Profile::_migrate_pin_file() {
  std::string dir = folder();
  if (dir.empty()) return;
  std::string path = dir + "/" + PIN_FILE;
  std::string damage;
  auto stored = read_pin_file(path, &damage);
  if (!damage.empty())
    engine::log_f("profile", "%s %s; it is ignored and the slot's own PIN decides", PIN_FILE, damage.c_str());
  if (!stored || is_pin_hash(*stored)) return;
  auto h = hash_pin(*stored, _config.pin_cost);
  if (!h || !files::write_atomic(path, *h))
    engine::log_f("profile", "cannot replace the clear PIN in %s by its hash; it still opens the menu", PIN_FILE);
  else
    engine::log_f("profile", "%s held the PIN in the clear; it now holds its hash (the same PIN opens the menu)", PIN_FILE);
}

bool Profile::check_pin(std::string_view entered) {
  std::string dir = folder();
  if (!dir.empty()) {
    if (auto stored = read_pin_file(dir + "/" + PIN_FILE)) return pin_matches(*stored, entered);
  }
  const Json& pin = get(get(data, "parent"), "pin");
  if (pin.is_string() && !pin.get<std::string>().empty()) return pin_matches(pin.get<std::string>(), entered);
  const std::string& def = _default_pin_hash();
  return def.empty() ? pin_matches(_config.default_pin, entered) : pin_matches(def, entered);
}

bool Profile::set_pin(std::string_view pin) {
  if (pin.empty()) {
    engine::log_line("profile", "an empty parent PIN is refused");
    return false;
  }
  auto h = hash_pin(pin, _config.pin_cost);
  if (!h) return false;
  std::string dir = folder();
  if (dir.empty() || !files::write_atomic(dir + "/" + PIN_FILE, *h)) {
    engine::log_f("profile", "cannot write %s; the parent PIN is unchanged", PIN_FILE);
    return false;
  }
  set_par("pin", *h);
  return true;
}

}  // namespace core
