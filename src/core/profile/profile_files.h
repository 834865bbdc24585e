// The profile's files on disk: reading one with a verdict on its state, setting a damaged one
// aside, and the save that never leaves a slot without a whole copy of its tree.
// Used only by Profile.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace core::profile_files {

using Json = nlohmann::json;
// Writes a whole file and syncs it; tests swap it for one that fails or writes short.
using WriteFn = std::function<bool(const std::string& path, const std::string& text)>;
// Reads a whole file, nullopt when it will not open; tests swap it for one that fails.
using ReadFn = std::function<std::optional<std::string>(const std::string& path)>;

// Anything larger than a profile could ever be is not read into memory.
constexpr long long MAX_PROFILE_BYTES = 8LL << 20;
// The profile's own shape is about 6 levels deep; a deeper file is damage.
constexpr size_t MAX_PROFILE_DEPTH = 64;

enum class FileState {
  missing,     // no such file
  unopenable,  // exists but would not open or read, even on a second try (may be passing)
  damaged,     // holds no profile: empty, "{}", not JSON, not a record, too big or too deep,
               // or no regular file at all (a folder, a FIFO, a device)
  good,        // a non-empty string-keyed record
};

struct FileRead {
  FileState state = FileState::missing;
  Json tree = Json::object();
  std::string reason;  // for diagnostics: "does not parse", "is empty"...
};

FileRead read_profile(const std::string& path, const ReadFn& read = {});

// The text a save writes for `tree`; nullopt (and `why`) when it cannot be encoded or when
// loading would refuse it (too large, too deep).
std::optional<std::string> encode(const Json& tree, std::string* why);

// Moves a really unreadable file to path + ".corrupt". An earlier ".corrupt" is replaced by the
// newer one; `note` then says so, for the caller's diagnostic line.
bool set_aside_corrupt(const std::string& path, std::string* note);

// Saves `text` as the profile file `path`:
//  1. writes path + ".part" and reads it back; any short or failed write stops here;
//  2. renames it to path + ".tmp" (so ".tmp" only ever holds a whole, verified tree);
//  3. a good main file becomes ".bak"; a damaged one goes to ".corrupt" and the old ".bak" stays;
//  4. ".tmp" becomes the main file.
// On failure the main file and ".bak" are as they were before (or the new tree waits whole in
// ".tmp"), `why` says what went wrong, and false comes back.
bool commit(const std::string& path, const std::string& text, const WriteFn& write, const ReadFn& read,
            std::string* why);

}  // namespace core::profile_files
