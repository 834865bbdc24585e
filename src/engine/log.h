// Console diagnostics: one line each, starting with a bracketed tag such as "[load]" or "[gen]".
// Used by every layer; the player never sees these lines.
#pragma once
#include <cstdio>
#include <string_view>

namespace engine {

// Prints "[tag] message" on stderr. Thread-safe enough for our single-threaded game.
void log_line(std::string_view tag, std::string_view message);

// printf-style form: log_f("gen", "seed %d failed", seed).
#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void log_f(std::string_view tag, const char* fmt, ...);

// Tests capture diagnostics by installing a sink; nullptr restores stderr.
using LogSink = void (*)(std::string_view line, void* user);
void set_log_sink(LogSink sink, void* user);

}  // namespace engine
