// UTF-8 decoding and encoding for the interface's text.
#include "engine/text/utf8.h"

namespace engine::utf8 {

// Converts between UTF-8 bytes and code points, with malformed input becoming REPLACEMENT rather
// than an error. Decoding, counting and offsets all step through next(), so they agree on what
// counts as one character. Each call that returns true moves i forward by at least one byte, which
// is what ends their loops; false means only that the end was reached.
bool next(std::string_view s, size_t& i, char32_t& cp) {
  if (i >= s.size()) return false;
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    i += 1;
    return true;
  }
  int extra = 0;
  char32_t value = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, value = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, value = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, value = b0 & 0x07, min = 0x10000;
  } else {
    cp = REPLACEMENT;  // stray continuation byte or invalid lead
    i += 1;
    return true;
  }
  if (i + static_cast<size_t>(extra) >= s.size()) {
    cp = REPLACEMENT;  // truncated sequence: consume the lead only
    i += 1;
    return true;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      cp = REPLACEMENT;
      i += k;  // resume at the byte that broke the sequence
      return true;
    }
    // Each continuation byte adds six bits: E2 9C 95 goes 0x2, 0x9C, 0x2715.
    value = (value << 6) | (b & 0x3F);
  }
  // Advancing before the range check makes a rejected sequence one REPLACEMENT: C0 80 consumes
  // both bytes.
  i += 1 + extra;
  // Overlong forms, surrogates and values past the Unicode range are not text.
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = REPLACEMENT;
  cp = value;
  return true;
}

std::vector<char32_t> decode(std::string_view s) {
  std::vector<char32_t> out;
  // A code point takes at least one byte, so this is always enough.
  out.reserve(s.size());
  size_t i = 0;
  char32_t cp;
  while (next(s, i, cp)) out.push_back(cp);
  return out;
}

void append(std::string& out, char32_t cp) {
  // Same limits as next(), so whatever is written here decodes again.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string encode(const std::vector<char32_t>& cps) {
  std::string out;
  out.reserve(cps.size() * 3);
  for (char32_t cp : cps) append(out, cp);
  return out;
}

size_t length(std::string_view s) {
  size_t n = 0, i = 0;
  char32_t cp;
  while (next(s, i, cp)) ++n;
  return n;
}

// Byte offset after n code points, or the text's size when it has fewer.
size_t offset_of(std::string_view s, size_t n) {
  size_t i = 0;
  char32_t cp;
  for (size_t k = 0; k < n; ++k)
    if (!next(s, i, cp)) return s.size();
  return i;
}

// The cut falls between decoded characters, never inside a valid sequence.
std::string prefix(std::string_view s, size_t n) { return std::string(s.substr(0, offset_of(s, n))); }

}  // namespace engine::utf8
