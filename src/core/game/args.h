// The game's command line as one list of flags, and small lookups on it. The entry merges the
// arguments once at start; Game's boot, Profile's slot override and the crash guard read it.
//
//   auto args = core::game::merge_args(argc, argv);  // every flag, own ones first
//   auto own  = core::game::own_args(argc, argv);    // only those after a lone "--"
//
// "Own" arguments are the ones after the first lone "--" on the command line. The merged list
// holds them first, then every argument before the separator that begins with "--" and is not
// listed yet, in command-line order, so a flag works on either side of the separator. The three
// flags that must follow the separator (--slot=, --crash-test, --genlog) are looked up in the
// own list only. The program name and the separator itself are never part of either list.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::game {

// The arguments of argv without the program name.
std::vector<std::string> command_line(int argc, char** argv);

// The merge, on a command line without the program name (the form the tests use).
std::vector<std::string> merge_args(const std::vector<std::string>& cmdline);
std::vector<std::string> merge_args(int argc, char** argv);

// The arguments after the first lone "--" (empty when there is none).
std::vector<std::string> own_args(const std::vector<std::string>& cmdline);
std::vector<std::string> own_args(int argc, char** argv);

// Whether the list holds exactly this flag ("--bot").
bool has_flag(const std::vector<std::string>& args, std::string_view flag);
// The text after the prefix ("--seed=") of the first argument that begins with it.
std::optional<std::string> flag_value(const std::vector<std::string>& args, std::string_view prefix);

// A flag's value cut at every `sep` ("a|b|" gives "a", "b", ""); never empty.
std::vector<std::string> split_fields(const std::string& text, char sep);

// Strict number reads of a flag's value: the whole text must be the number (surrounding spaces
// allowed), and a float must be finite. Anything else gives nullopt.
std::optional<int> parse_int(std::string_view text);
std::optional<double> parse_float(std::string_view text);

}  // namespace core::game
