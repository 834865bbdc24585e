// Files in the app's data folder, and JSON through nlohmann-json.
// The data folder is BORAMOE_DATA_DIR when set (tests), else $XDG_DATA_HOME/boramoe,
// else ~/.local/share/boramoe. Nothing here throws: failures come back as false or nullopt.
#pragma once
#include <optional>
#include <string>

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
std::optional<std::string> read(const std::string& path);
bool write(const std::string& path, const std::string& content);
bool append(const std::string& path, const std::string& content);
bool copy(const std::string& from, const std::string& to);
bool rename(const std::string& from, const std::string& to);  // replaces `to`
bool remove(const std::string& path);                         // true when gone afterwards
long long size(const std::string& path);                      // -1 when missing

// Writes `content` to `path` itself (truncating) and fsyncs it; false on any short write or
// sync failure. Callers that rotate their own siblings (the profile) build on this.
bool write_synced(const std::string& path, const std::string& content);

// Writes `content` to path + ".tmp" with flush and fsync, then renames it over `path`.
// On failure the old file at `path` is untouched and the temporary is removed.
bool write_atomic(const std::string& path, const std::string& content);

// A damaged or missing file gives an empty object and, when damaged, one "[files]" line.
Json read_json(const std::string& path);
// As read_json, but tells a missing or damaged file apart from an empty object.
std::optional<Json> try_read_json(const std::string& path);
Json parse_json(const std::string& text, bool* ok = nullptr);
bool write_json(const std::string& path, const Json& value, bool atomic = true);

}  // namespace engine::files
