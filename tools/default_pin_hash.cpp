// Build-time tool: writes this install's hash of the built-in parent PIN, which a fresh profile
// stores as its PIN. The hash is slow on purpose; made here, the game's first start need not
// spend it before the title. A file that already holds a hash of that PIN is left alone, so the
// salt stays the same from build to build.
//   default_pin_hash <file>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/profile/pin_hash.h"
#include "core/profile/profile.h"
#include "engine/files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file>\n", argv[0]);
    return 2;
  }
  const std::string path = argv[1];
  if (auto old = engine::files::read(path)) {
    std::string t = *old;
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' ')) t.pop_back();
    if (core::is_pin_hash(t) && core::pin_matches(t, core::DEFAULT_PARENT_PIN)) return 0;
  }
  const auto hash = core::hash_pin(core::DEFAULT_PARENT_PIN);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (!hash || !engine::files::write_atomic(path, *hash + "\n")) {
    std::fprintf(stderr, "[pin] cannot write the default PIN's hash to %s\n", path.c_str());
    return 1;
  }
  return 0;
}
