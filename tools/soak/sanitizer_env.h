// What the soak adds to its children's environment for a sanitizer build of the game. With its
// default options AddressSanitizer holds every freed block in a 256 MB quarantine, which reads as
// steady memory growth until it is full; a small quarantine fills in the warm-up and then stays
// flat, so the growth rule judges the game's own memory. Options already set by whoever runs the
// soak are kept. For a game built without sanitizers the variables are never read.
#pragma once
#include <string>

namespace soak {

inline constexpr int SOAK_QUARANTINE_MB = 8;

// ASAN_OPTIONS for a child: `inherited` (the soak's own, may be empty) plus a small quarantine
// unless it already names one.
std::string child_asan_options(const std::string& inherited);

// LSAN_OPTIONS for a child: `inherited` when set, else the suppressions file of the source tree
// (Mesa's drivers keep a few bytes to the end) when `suppressions` names one, else "".
std::string child_lsan_options(const std::string& inherited, const std::string& suppressions);

}  // namespace soak
