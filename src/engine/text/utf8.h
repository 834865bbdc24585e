// UTF-8 text helpers: every string of the interface is UTF-8, and these walk it by code point.
// Used by the font, the text layout and the one-line text field. Malformed bytes never stop a
// walk: each one reads as U+FFFD, so a damaged name still shows (as a replacement mark).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

// Reads the code point at byte offset i and moves i past it. Returns false at the end.
bool next(std::string_view s, size_t& i, char32_t& cp);
std::vector<char32_t> decode(std::string_view s);
void append(std::string& out, char32_t cp);
std::string encode(const std::vector<char32_t>& cps);
// Number of code points.
size_t length(std::string_view s);
// The first n code points (never cuts a sequence in half).
std::string prefix(std::string_view s, size_t n);
// Byte offset of code point index n (s.size() when n is past the end).
size_t offset_of(std::string_view s, size_t n);

}  // namespace engine::utf8
