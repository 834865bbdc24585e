// Writing and reading session lines.
#include "core/crash/session_line.h"

namespace core::crash {

namespace {
// Turns the game's state into one line of text and back. Fields are escaped before they are joined
// with '|' and unescaped only after the split, so a bar inside a field cannot shift the fields
// behind it. The damage check runs the same parser and then tests what it gave.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::string escape_field(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (char c : field) {
    switch (c) {
      case '|': out += "%7C"; break;
      // '%' needs escaping too: a literal "%7C" is written as "%257C" and reads back as "%7C", not
      // as a bar.
      case '%': out += "%25"; break;
      case '\n': out += "%0A"; break;
      case '\r': out += "%0D"; break;
      default: out += c;
    }
  }
  return out;
}

std::string unescape_field(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    // Both digits must lie inside the field and be hex. For "%7C" the next line gives 7 * 16 + 12
    // = 124, which is '|'.
    if (field[i] == '%' && i + 2 < field.size() && hex_value(field[i + 1]) >= 0 && hex_value(field[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(field[i + 1]) * 16 + hex_value(field[i + 2]));
      i += 2;
    } else {
      out += field[i];  // a lone '%' (older lines) stays as it is
    }
  }
  return out;
}

// Nothing is escaped here; the caller passes kind_and_id with its parts already escaped and its
// own bar in place.
std::string session_line(std::string_view state, std::string_view kind_and_id, long long unix_s) {
  return std::string(state) + "|" + std::string(kind_and_id) + "|" + std::to_string(unix_s) + "\n";
}

std::vector<std::string> parse_session_line(std::string_view text) {
  const auto b = text.find_first_not_of(" \t\r\n");
  // Blank text still gives one empty field, so element 0 exists for every input.
  if (b == std::string_view::npos) return {""};
  const auto e = text.find_last_not_of(" \t\r\n");
  text = text.substr(b, e - b + 1);
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find('|', start);
    fields.push_back(unescape_field(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return fields;
}

std::string session_line_damage(std::string_view text) {
  // A missing or blank file is no damage, as on a first start.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "";
  const std::vector<std::string> f = parse_session_line(text);
  if (f.size() != 4) return "has " + std::to_string(f.size()) + " fields, not 4";
  if (f[0] != "run" && f[0] != "pause" && f[0] != "exit") return "names no state of a run";
  // Digits only, so a minus sign also counts as damage.
  if (f[3].empty() || f[3].find_first_not_of("0123456789") != std::string::npos) return "has no time";
  return "";
}

}  // namespace core::crash
