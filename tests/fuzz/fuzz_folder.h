// Shared by the fuzz targets that work on the data folder: one scratch folder per fuzzing
// process, emptied before each input and removed at exit, and no diagnostics on the console.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/files.h"
#include "engine/log.h"

namespace fuzz {

inline const std::string& folder() {
  static const std::string dir = [] {
    engine::set_log_sink([](std::string_view, void*) {}, nullptr);
    // In memory where there is such a folder: every save syncs, and the disk would set the pace.
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/boramoe-fuzz-XXXXXX"
                                                                    : "/tmp/boramoe-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern.data());
    if (!made) std::abort();
    std::string d = made;
    static const std::string removed_at_exit = d;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(removed_at_exit, ec);
    });
    return d;
  }();
  return dir;
}

// An empty data folder for the next input.
inline const std::string& fresh_folder() {
  const std::string& d = folder();
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(d, ec)) std::filesystem::remove_all(e.path(), ec);
  return d;
}

inline void put(const std::string& name, const std::string& text) {
  if (!engine::files::write(folder() + "/" + name, text)) std::abort();
}

// The input cut at every NUL byte into at most `n` parts (missing parts are empty).
inline std::vector<std::string> parts(const uint8_t* data, size_t size, size_t n) {
  std::vector<std::string> out(n);
  size_t k = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && k + 1 < n) ++k;
    else out[k].push_back(static_cast<char>(data[i]));
  }
  return out;
}

}  // namespace fuzz
