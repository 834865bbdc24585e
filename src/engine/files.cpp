/*
 * Reads and writes whole files through POSIX descriptors and std::filesystem, with JSON layered on
 * top. Reading passes through read_bounded, which read wraps for the JSON loaders; writing passes
 * through open_for_write and write_all, whether it truncates, appends or syncs. write_atomic runs
 * write_synced, rename and sync_dir in that order, so the content is flushed before it takes over
 * the final name. Nothing is cached between calls: the folder functions consult the environment
 * each time.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/log.h"

namespace engine::files {
namespace fs = std::filesystem;

std::string data_dir() {
  std::string dir;
  // A variable that is set but empty counts as unset, here and for the two fallbacks.
  if (const char* d = std::getenv("BORAMOE_DATA_DIR"); d && *d) {
    dir = d;
  } else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
    dir = std::string(x) + "/boramoe";
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    dir = std::string(h) + "/.local/share/boramoe";
  } else {
    return "";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec && !fs::is_directory(dir)) {
    log_f("files", "cannot create data folder %s: %s", dir.c_str(), ec.message().c_str());
    return "";
  }
  return dir;
}

std::string data_path(const std::string& name) {
  // With no data folder the bare name comes back, which then resolves against the working
  // directory.
  std::string d = data_dir();
  return d.empty() ? name : d + "/" + name;
}

std::string root_dir() {
  if (const char* r = std::getenv("BORAMOE_ROOT"); r && *r) return r;
#ifdef BORAMOE_SOURCE_DIR
  return BORAMOE_SOURCE_DIR;
#else
  return ".";
#endif
}

std::string root_path(const std::string& relative) { return root_dir() + "/" + relative; }

// An error while looking counts as absent.
bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

namespace {
const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  if (S_ISSOCK(mode)) return "is a socket";
  return "is not a regular file";
}
}  // namespace

// Opens first and then inspects the descriptor, so the type that is checked belongs to the very
// file that is read, even if the path is replaced meanwhile.
ReadResult read_bounded(const std::string& path, size_t max_bytes) {
  ReadResult r;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // Returns with the default status, missing; ENOTDIR means that a parent in the path is not a
    // folder.
    if (errno == ENOENT || errno == ENOTDIR) return r;
    // Opening a socket file fails with ENXIO, so it never reaches the fstat check below.
    r.status = errno == ENXIO ? ReadStatus::not_regular : ReadStatus::failed;
    r.why = errno == ENXIO ? "is not a regular file" : std::string("cannot be opened: ") + std::strerror(errno);
    return r;
  }
  // Zeroed so that a failed fstat still gives kind_of a defined mode, for which it answers "is not
  // a regular file".
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    r.status = ReadStatus::not_regular;
    r.why = kind_of(st.st_mode);
    ::close(fd);
    return r;
  }
  // The size is only a hint: files in /proc report 0, and a file may grow while it is read.
  if (st.st_size > 0) r.text.reserve(std::min<size_t>(static_cast<size_t>(st.st_size), max_bytes) + 1);
  char buf[16384];
  r.status = ReadStatus::ok;
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) {
      r.status = ReadStatus::failed;
      r.why = std::string("cannot be read: ") + std::strerror(errno);
      break;
    }
    if (n == 0) break;
    // Tested before appending, so text never outgrows the limit, while a file of exactly max_bytes
    // passes. With a limit of 20000, reads of 16384 and 3616 bytes are accepted; one byte more
    // makes 20001 and is refused.
    if (r.text.size() + static_cast<size_t>(n) > max_bytes) {
      r.status = ReadStatus::too_large;
      r.why = "is larger than " + std::to_string(max_bytes) + " bytes";
      break;
    }
    r.text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  // A partly read file is never handed out.
  if (r.status != ReadStatus::ok) r.text.clear();
  return r;
}

std::optional<std::string> read(const std::string& path, size_t max_bytes) {
  ReadResult r = read_bounded(path, max_bytes);
  if (r.status == ReadStatus::ok) return std::move(r.text);
  // A missing file, or one that fails to open or read, gives nullopt without a log line.
  if (r.status == ReadStatus::not_regular || r.status == ReadStatus::too_large)
    log_f("files", "%s %s; it is not read", path.c_str(), r.why.c_str());
  return std::nullopt;
}

namespace {
// Opens a file to write without blocking: a FIFO in its place, with or without a reader, is
// refused rather than waited on or fed. -1 on failure.
int open_for_write(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | flags, 0644);
  if (fd < 0) return -1;
  struct stat st {};
  // A FIFO without a reader already fails in open; one with a reader opens and is caught here.
  if (::fstat(fd, &st) != 0 || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
    ::close(fd);
    // Set after close, which may change errno itself; write_synced logs this value.
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// write may take fewer bytes than asked: if 4 of 10 are accepted, the next round offers the
// remaining 6. A result of 0 counts as failure, so the loop cannot spin; empty content succeeds at
// once.
bool write_all(int fd, const std::string& content) {
  const char* p = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool write_mode(const std::string& path, const std::string& content, int flags) {
  int fd = open_for_write(path, flags);
  if (fd < 0) return false;
  bool ok = write_all(fd, content);
  // Some file systems report a delayed write error only at close.
  if (::close(fd) != 0) ok = false;
  return ok;
}
}  // namespace

// Truncates in place, so a failure midway loses the old content; write_atomic keeps it.
bool write(const std::string& path, const std::string& content) { return write_mode(path, content, O_TRUNC); }

bool append(const std::string& path, const std::string& content) { return write_mode(path, content, O_APPEND); }

bool copy(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  return !ec;
}

bool rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

bool remove(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  return !exists(path);
}

long long size(const std::string& path) {
  std::error_code ec;
  // Any error gives -1, not just a missing file.
  auto s = fs::file_size(path, ec);
  return ec ? -1 : static_cast<long long>(s);
}

bool write_synced(const std::string& path, const std::string& content) {
  int fd = open_for_write(path, O_TRUNC);
  if (fd < 0) {
    log_f("files", "cannot open %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = write_all(fd, content);
  // fsync needs the descriptor still open, and is skipped when the content is already incomplete.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok) log_f("files", "write of %s failed: %s", path.c_str(), std::strerror(errno));
  return ok;
}

bool sync_dir(const std::string& path) {
  std::string dir = fs::path(path).parent_path().string();
  // A bare file name has an empty parent, which stands for the working directory.
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool write_atomic(const std::string& path, const std::string& content) {
  // A sibling name keeps both files in one folder, as rename cannot cross file systems.
  std::string tmp = path + ".tmp";
  bool ok = write_synced(tmp, content);
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    log_f("files", "atomic write of %s failed: %s", path.c_str(), std::strerror(errno));
    ok = false;
  }
  if (!ok) ::unlink(tmp.c_str());
  else sync_dir(path);
  // Once the rename is done the result is true, whatever the folder flush returned.
  return ok;
}

// Counts brackets without matching their kinds, which is left to the parser. The text
// {"a":[1,"]"]} gives 2, since the quoted bracket is skipped.
size_t json_depth(std::string_view text, size_t stop_after) {
  size_t depth = 0, deepest = 0;
  bool in_string = false, escaped = false;
  for (char c : text) {
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // Stops one past the limit, so a result above stop_after means too deep, not the true depth.
      if (deepest > stop_after) break;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

// Failure gives an empty object, so only ok tells it from a text that really is {}.
Json parse_json(const std::string& text, bool* ok) {
  if (json_depth(text) > JSON_MAX_DEPTH) {
    if (ok) *ok = false;
    return Json::object();
  }
  Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  bool good = !j.is_discarded();
  if (ok) *ok = good;
  return good ? j : Json::object();
}

std::optional<Json> try_read_json(const std::string& path) {
  auto text = read(path);
  if (!text) return std::nullopt;
  bool ok = false;
  Json j = parse_json(*text, &ok);
  // Unlike read_json, damaged text is not logged here.
  if (!ok) return std::nullopt;
  return j;
}

Json read_json(const std::string& path) {
  auto text = read(path);
  if (!text) return Json::object();
  bool ok = false;
  Json j = parse_json(*text, &ok);
  if (!ok) log_f("files", "damaged JSON in %s (%zu bytes); using an empty record", path.c_str(), text->size());
  // After a failed parse j is already the empty object.
  return j;
}

bool write_json(const std::string& path, const Json& value, bool atomic) {
  std::string text;
  try {
    // Invalid UTF-8 in a string is replaced rather than thrown about.
    text = value.dump(1, '\t', false, Json::error_handler_t::replace);
  } catch (...) {
    log_f("files", "cannot encode JSON for %s", path.c_str());
    return false;
  }
  return atomic ? write_atomic(path, text) : write(path, text);
}

}  // namespace engine::files
