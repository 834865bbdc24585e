// See sanitizer_env.h.
#include "soak/sanitizer_env.h"

namespace soak {

namespace {
// Whether a colon-separated option list sets `key`.
bool names(const std::string& options, const std::string& key) {
  // An entry counts only when the key starts it and "=" follows, so a longer name that merely ends
  // in the key does not match.
  std::size_t at = 0;
  while (at <= options.size()) {
    std::size_t end = options.find(':', at);
    if (end == std::string::npos) end = options.size();
    if (options.compare(at, key.size() + 1, key + "=") == 0) return true;
    at = end + 1;
  }
  // With empty options the loop still runs once, at position 0, and finds nothing.
  return false;
}
}  // namespace

std::string child_asan_options(const std::string& inherited) {
  if (names(inherited, "quarantine_size_mb")) return inherited;
  std::string out = inherited;
  // "a=1" becomes "a=1:quarantine_size_mb=8"; empty or colon-ended options get no extra colon.
  if (!out.empty() && out.back() != ':') out += ':';
  return out + "quarantine_size_mb=" + std::to_string(SOAK_QUARANTINE_MB);
}

std::string child_lsan_options(const std::string& inherited, const std::string& suppressions) {
  // Inherited options win whole: the suppressions file is not merged into them.
  if (!inherited.empty()) return inherited;
  if (suppressions.empty()) return "";
  return "suppressions=" + suppressions + ":print_suppressions=0";
}

}  // namespace soak
