// The merge of the command line into the game's flag list, and lookups on it.
#include "core/game/args.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace core::game {

namespace {

constexpr std::string_view SEPARATOR = "--";

// substr stops at the end of s, so a text shorter than the prefix simply compares unequal.
bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

std::vector<std::string> command_line(int argc, char** argv) {
  std::vector<std::string> out;
  // Starting at 1 skips the program name, and a null argv gives an empty list.
  for (int i = 1; i < argc && argv != nullptr; ++i) {
    if (argv[i] != nullptr) out.emplace_back(argv[i]);
  }
  return out;
}

std::vector<std::string> own_args(const std::vector<std::string>& cmdline) {
  auto sep = std::find(cmdline.begin(), cmdline.end(), SEPARATOR);
  if (sep == cmdline.end()) return {};
  return {sep + 1, cmdline.end()};
}

std::vector<std::string> own_args(int argc, char** argv) { return own_args(command_line(argc, argv)); }

std::vector<std::string> merge_args(const std::vector<std::string>& cmdline) {
  // Own arguments go in first because flag_value takes the first match: "--seed=1 -- --seed=2"
  // merges to "--seed=2", "--seed=1", and 2 wins.
  std::vector<std::string> out = own_args(cmdline);
  auto sep = std::find(cmdline.begin(), cmdline.end(), SEPARATOR);
  for (auto it = cmdline.begin(); it != sep; ++it) {
    if (!starts_with(*it, "--") || *it == SEPARATOR) continue;
    // Only identical text counts as a duplicate, so the same flag with another value is kept.
    if (std::find(out.begin(), out.end(), *it) == out.end()) out.push_back(*it);
  }
  return out;
}

std::vector<std::string> merge_args(int argc, char** argv) { return merge_args(command_line(argc, argv)); }

bool has_flag(const std::vector<std::string>& args, std::string_view flag) {
  return std::find(args.begin(), args.end(), flag) != args.end();
}

// A flag that ends at its prefix gives an empty string, while nullopt means that it is absent.
std::optional<std::string> flag_value(const std::vector<std::string>& args, std::string_view prefix) {
  for (const std::string& a : args) {
    if (starts_with(a, prefix)) return a.substr(prefix.size());
  }
  return std::nullopt;
}

namespace {

std::string trimmed(std::string_view text) {
  size_t a = text.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  size_t b = text.find_last_not_of(" \t");
  return std::string(text.substr(a, b - a + 1));
}

}  // namespace

std::optional<int> parse_int(std::string_view text) {
  std::string t = trimmed(text);
  if (t.empty()) return std::nullopt;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would
  // otherwise reject a good number.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(t.c_str(), &end, 10);
  // The end check rejects trailing text: "12x" stops at the x, short of the end.
  if (errno != 0 || end != t.c_str() + t.size()) return std::nullopt;
  // Needed as well because long long holds values such as 3000000000 that int cannot.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

std::optional<double> parse_float(std::string_view text) {
  std::string t = trimmed(text);
  if (t.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  // strtod reads "inf" and "nan" as valid numbers, so the finite check has to refuse them.
  if (errno != 0 || end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::vector<std::string> split_fields(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t a = 0;
  while (true) {
    size_t b = s.find(sep, a);
    // After a trailing separator a equals the size of s; substr allows that and yields the empty
    // last field.
    out.push_back(s.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) break;
    a = b + 1;
  }
  return out;
}

}  // namespace core::game
