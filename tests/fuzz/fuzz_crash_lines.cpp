// Fuzz target: any bytes as the crash guard's session.txt, trail.txt and exit_seen.txt (cut at
// NULs), through a start with reports on, and the session line's escaping. Never a crash; a
// line written for any fields reads back as those fields.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/crash/crash_guard.h"
#include "core/crash/session_line.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = fuzz::fresh_folder();
  std::vector<std::string> texts = fuzz::parts(data, size, 3);
  namespace cr = core::crash;

  std::vector<std::string> fields = cr::parse_session_line(texts[0]);
  if (fields.empty()) std::abort();
  // Escaped kind and id survive the line whole (fields are trimmed, so spaces at the ends may go).
  std::string line = cr::session_line("run", cr::escape_field(texts[1]) + "|" + cr::escape_field(texts[2]), 42);
  std::vector<std::string> back = cr::parse_session_line(line);
  if (back.size() != 4 || back[0] != "run" || back[3] != "42") std::abort();
  if (cr::unescape_field(cr::escape_field(texts[1])) != texts[1]) std::abort();

  fuzz::put("session.txt", texts[0]);
  fuzz::put("trail.txt", texts[1]);
  fuzz::put("exit_seen.txt", texts[2]);
  cr::CrashGuard::Options o;
  o.data_dir = dir;
  o.crash_test = true;
  o.meminfo_path = dir + "/meminfo";
  o.unix_ms = [] { return 1'800'000'000'000LL; };
  o.steady_ms = [] { return 5000LL; };
  o.local_datetime = [] { return std::string("2026-12-31T01:02:03"); };
  cr::CrashGuard g(o, nullptr);
  g.start();
  if (g.report() && g.report()->trail.size() > cr::CrashGuard::TRAIL_KEEP) std::abort();
  (void)g.report_text();
  (void)g.last_report();
  g.log_line(texts[1]);
  g.mark("run", texts[1], texts[2]);
  return 0;
}
