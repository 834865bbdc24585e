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

FileRead read_profile(const std::string& path, const ReadFn& read) {
  FileRead r;
  // The file's kind and size come first, whoever reads its bytes: a FIFO, a device or a folder
  // in a profile's place is damage, never something to wait on or read without end.
  files::ReadResult got = files::read_bounded(path, static_cast<size_t>(MAX_PROFILE_BYTES));
  if (got.status == files::ReadStatus::failed) got = files::read_bounded(path, static_cast<size_t>(MAX_PROFILE_BYTES));
  switch (got.status) {
    case files::ReadStatus::missing:
      return r;
    case files::ReadStatus::not_regular:
    case files::ReadStatus::too_large:
      r.state = FileState::damaged;
      r.reason = got.why;
      return r;
    case files::ReadStatus::failed:
      r.state = FileState::unopenable;
      r.reason = "cannot be opened";
      return r;
    case files::ReadStatus::ok:
      break;
  }
  std::optional<std::string> text = std::move(got.text);
  if (read) {
    text = read(path);
    if (!text) text = read(path);  // a passing failure gets a second chance
  }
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
  if (text->size() > static_cast<size_t>(MAX_PROFILE_BYTES)) {
    r.reason = "is too large (" + std::to_string(text->size()) + " bytes)";
    return r;
  }
  // Checked on the text, before the parser or anything recursive sees the tree.
  if (files::json_depth(*text, MAX_PROFILE_DEPTH) > MAX_PROFILE_DEPTH) {
    r.reason = "is nested deeper than " + std::to_string(MAX_PROFILE_DEPTH) + " levels";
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

std::optional<std::string> encode(const Json& tree, std::string* why) {
  std::string text;
  try {
    // Broken UTF-8 in a typed name is replaced rather than allowed to stop the save. One tab a
    // level keeps the file readable; the depth is bounded by loading, so is the indentation.
    text = tree.dump(1, '\t', false, Json::error_handler_t::replace);
    if (text.size() > static_cast<size_t>(MAX_PROFILE_BYTES)) text = tree.dump(-1, ' ', false, Json::error_handler_t::replace);
  } catch (const std::exception& e) {
    if (why) *why = std::string("cannot encode the tree (") + e.what() + ")";
    return std::nullopt;
  }
  // Never write what loading would refuse: that file would be set aside at the next start.
  if (text.size() > static_cast<size_t>(MAX_PROFILE_BYTES)) {
    if (why) *why = "the tree is too large (" + std::to_string(text.size()) + " bytes)";
    return std::nullopt;
  }
  if (files::json_depth(text, MAX_PROFILE_DEPTH) > MAX_PROFILE_DEPTH) {
    if (why) *why = "the tree is nested deeper than " + std::to_string(MAX_PROFILE_DEPTH) + " levels";
    return std::nullopt;
  }
  return text;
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
  auto back = files::read(part, text.size() + 1);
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
    files::sync_dir(path);
    return false;
  }
  // The renames reach the disk only with the folder: a power cut must not undo them.
  files::sync_dir(path);
  return true;
}

}  // namespace core::profile_files
