// The one-line record of what the game was doing ("session.txt"): state|kind|launch id|seconds.
// Read back at the next start to tell a crash from a clean end. Kinds and launch ids may hold
// any text (a launch id comes from a command-line flag), so '|', '%' and line ends inside a field
// are written as %7C, %25, %0A and %0D and read back unchanged.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace core::crash {

std::string escape_field(std::string_view field);
std::string unescape_field(std::string_view field);

// "%s|%s|%d\n" of the state, the kind-and-launch-id text (already "kind|launch id", each part
// escaped) and the Unix seconds.
std::string session_line(std::string_view state, std::string_view kind_and_id, long long unix_s);

// The fields of a stored line, trimmed, split at '|' and unescaped.
std::vector<std::string> parse_session_line(std::string_view text);

// What is wrong with a stored session file's text, or "" when it is a line as mark writes it
// (state run, pause or exit, then kind, launch id and whole seconds) or there is none.
std::string session_line_damage(std::string_view text);

}  // namespace core::crash
