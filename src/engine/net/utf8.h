// UTF-8 checks for texts that arrive from the network: strict validation and cutting to a
// number of characters without splitting one. Used by the call decoder and LAN discovery.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::net {

// True for well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool valid_utf8(std::string_view s);
// The first `max_chars` characters of a valid UTF-8 text.
std::string utf8_cut(std::string_view s, std::size_t max_chars);
// Number of characters of a valid UTF-8 text.
std::size_t utf8_length(std::string_view s);

}  // namespace engine::net
