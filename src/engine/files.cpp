#include "engine/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace engine::files {
namespace fs = std::filesystem;

std::string data_dir() {
  std::string dir;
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

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::optional<std::string> read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

namespace {
bool write_mode(const std::string& path, const std::string& content, std::ios::openmode mode) {
  std::ofstream out(path, std::ios::binary | mode);
  if (!out) return false;
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.flush();
  return static_cast<bool>(out);
}
}  // namespace

bool write(const std::string& path, const std::string& content) {
  return write_mode(path, content, std::ios::trunc);
}

bool append(const std::string& path, const std::string& content) {
  return write_mode(path, content, std::ios::app);
}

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
  auto s = fs::file_size(path, ec);
  return ec ? -1 : static_cast<long long>(s);
}

bool write_synced(const std::string& path, const std::string& content) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log_f("files", "cannot open %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  const char* p = content.data();
  size_t left = content.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok) log_f("files", "write of %s failed: %s", path.c_str(), std::strerror(errno));
  return ok;
}

bool write_atomic(const std::string& path, const std::string& content) {
  std::string tmp = path + ".tmp";
  bool ok = write_synced(tmp, content);
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    log_f("files", "atomic write of %s failed: %s", path.c_str(), std::strerror(errno));
    ok = false;
  }
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

Json parse_json(const std::string& text, bool* ok) {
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
  if (!ok) return std::nullopt;
  return j;
}

Json read_json(const std::string& path) {
  auto text = read(path);
  if (!text) return Json::object();
  bool ok = false;
  Json j = parse_json(*text, &ok);
  if (!ok) log_f("files", "damaged JSON in %s (%zu bytes); using an empty record", path.c_str(), text->size());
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
