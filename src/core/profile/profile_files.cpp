// Reading, rotating and setting aside the profile's files.
#include "core/profile/profile_files.h"

#include <filesystem>

#include "engine/files.h"
#include "engine/log.h"

namespace core::profile_files {

namespace files = engine::files;

namespace {
std::string base_name(const std::string& path) { return std::filesystem::path(path).filename().string(); }
}  // namespace

FileRead read_profile(const std::string& path, const ReadFn& read_fn) {
  const ReadFn& read = read_fn ? read_fn : ReadFn(files::read);
  FileRead r;
  if (!files::exists(path)) return r;
  long long sz = files::size(path);
  if (sz > MAX_PROFILE_BYTES) {
    r.state = FileState::damaged;
    r.reason = "is too large (" + std::to_string(sz) + " bytes)";
    return r;
  }
  auto text = read(path);
  if (!text) text = read(path);  // a passing failure gets a second chance
  if (!text) {
    r.state = FileState::unopenable;
    r.reason = "cannot be opened";
    return r;
  }
  r.state = FileState::damaged;
  if (text->empty()) {
    r.reason = "is empty";
    return r;
  }
  bool ok = false;
  Json j = files::parse_json(*text, &ok);
  if (!ok) {
    r.reason = "does not parse";
    return r;
  }
  if (!j.is_object()) {
    r.reason = std::string("holds a ") + j.type_name() + ", not a record";
    return r;
  }
  if (j.empty()) {
    r.reason = "holds an empty record";
    return r;
  }
  r.state = FileState::good;
  r.tree = std::move(j);
  return r;
}

bool set_aside_corrupt(const std::string& path, std::string* note) {
  std::string dest = path + ".corrupt";
  bool had = files::exists(dest);
  if (!files::rename(path, dest)) {
    if (note) *note = "it could not be moved to " + base_name(dest);
    return false;
  }
  if (note) *note = had ? "it replaces an earlier " + base_name(dest) + " (the newest is kept)" : "";
  return true;
}

bool commit(const std::string& path, const std::string& text, const WriteFn& write, const ReadFn& read,
            std::string* why) {
  const std::string part = path + ".part", tmp = path + ".tmp", bak = path + ".bak";
  auto fail = [&](const std::string& what) {
    files::remove(part);
    if (why) *why = what;
    return false;
  };
  if (!write(part, text)) return fail("cannot write " + base_name(part));
  auto back = files::read(part);
  if (!back || *back != text) return fail(base_name(part) + " did not read back whole");
  if (!files::rename(part, tmp)) return fail("cannot rename " + base_name(part) + " to " + base_name(tmp));

  // From here a whole copy of the new tree exists in ".tmp", which loading tries second.
  FileRead old = read_profile(path, read);
  switch (old.state) {
    case FileState::good:
      if (!files::rename(path, bak))
        engine::log_f("profile", "cannot keep %s as %s; the older backup stays", base_name(path).c_str(),
                      base_name(bak).c_str());
      break;
    case FileState::damaged:
    {
      // A damaged main must never take the place of a good backup.
      std::string note;
      set_aside_corrupt(path, &note);
      engine::log_f("profile", "%s %s; it goes to .corrupt and %s is kept%s%s", base_name(path).c_str(),
                    old.reason.c_str(), base_name(bak).c_str(), note.empty() ? "" : "; ", note.c_str());
      break;
    }
    case FileState::unopenable:
      engine::log_f("profile", "%s %s; it is replaced and %s is kept", base_name(path).c_str(), old.reason.c_str(),
                    base_name(bak).c_str());
      break;
    case FileState::missing:
      break;
  }
  if (!files::rename(tmp, path)) {
    if (why) *why = "cannot rename " + base_name(tmp) + " to " + base_name(path) + " (the new tree waits in it)";
    return false;
  }
  return true;
}

}  // namespace core::profile_files
