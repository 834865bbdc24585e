// Files in the app's data folder, and JSON through nlohmann-json.
// The data folder is BORAMOE_DATA_DIR when set (tests), else $XDG_DATA_HOME/boramoe,
// else ~/.local/share/boramoe. Nothing here throws: failures come back as false or nullopt.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::files {

using Json = nlohmann::json;

// The data folder, created on first use; "" when no folder can be had.
std::string data_dir();
// data_dir() joined with a file name.
std::string data_path(const std::string& name);
// The source tree's root for shaders/ and assets/: BORAMOE_ROOT when set, else the build's.
std::string root_dir();
std::string root_path(const std::string& relative);

bool exists(const std::string& path);

// Reads of files the game does not control (the data folder can hold anything): only a regular
// file is opened, never blocking on a FIFO, and never more than `max_bytes` are read.
enum class ReadStatus { ok, missing, not_regular, too_large, failed };
struct ReadResult {
  ReadStatus status = ReadStatus::missing;
  std::string text;  // the whole file when ok
  std::string why;   // for diagnostics: "is a FIFO", "is larger than 64 bytes"...
};
ReadResult read_bounded(const std::string& path, size_t max_bytes);

// Anything larger than any file the game reads is refused.
constexpr size_t DEFAULT_READ_LIMIT = size_t{64} << 20;
// read_bounded as an optional; a file that is there but refused gives one "[files]" line.
std::optional<std::string> read(const std::string& path, size_t max_bytes = DEFAULT_READ_LIMIT);
bool write(const std::string& path, const std::string& content);
bool append(const std::string& path, const std::string& content);
bool copy(const std::string& from, const std::string& to);
bool rename(const std::string& from, const std::string& to);  // replaces `to`
bool remove(const std::string& path);                         // true when gone afterwards
long long size(const std::string& path);                      // -1 when missing

// Writes `content` to `path` itself (truncating) and fsyncs it; false on any short write or
// sync failure. Callers that rotate their own siblings (the profile) build on this.
bool write_synced(const std::string& path, const std::string& content);

// Flushes the folder holding `path`, so renames in it survive a power cut.
bool sync_dir(const std::string& path);

// Writes `content` to path + ".tmp" with flush and fsync, then renames it over `path` and
// flushes the folder.
// On failure the old file at `path` is untouched and the temporary is removed.
bool write_atomic(const std::string& path, const std::string& content);

// A damaged or missing file gives an empty object and, when damaged, one "[files]" line.
Json read_json(const std::string& path);
// As read_json, but tells a missing or damaged file apart from an empty object.
std::optional<Json> try_read_json(const std::string& path);
// Nesting deeper than this is refused before any parser or writer sees it: both recurse.
constexpr size_t JSON_MAX_DEPTH = 64;
// The deepest nesting of records and lists in a JSON text (strings skipped); it stops counting
// past `stop_after`.
size_t json_depth(std::string_view text, size_t stop_after = JSON_MAX_DEPTH);
// A text nested deeper than JSON_MAX_DEPTH does not parse.
Json parse_json(const std::string& text, bool* ok = nullptr);
bool write_json(const std::string& path, const Json& value, bool atomic = true);

}  // namespace engine::files
