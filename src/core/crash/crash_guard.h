// CrashGuard: notices that the previous run ended abnormally, builds a short Korean report of
// where it ended, and keeps the trail, a line log of the current run, in the data folder.
// Owned by Game, which calls start() first thing in boot and marks every change of place;
// every subsystem may add trail lines with log_line (never secrets: the trail is plain text).
// Files: session.txt, trail.txt, trail_prev.txt, last_crash.txt, exit_seen.txt.
// Nothing here ever stops the game: unreadable files read as "", unwritable ones are skipped.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/crash/device_platform.h"

namespace core::crash {

struct CrashReport {
  std::string where;    // kind of the last session line; "?" when it had fewer than two fields
  std::string mission;  // its launch id, "" when missing
  std::optional<ExitRecord> exit;
  std::vector<std::string> trail;  // the last 14 lines of the previous trail
};

class CrashGuard {
 public:
  static constexpr int TRAIL_KEEP = 14;
  static constexpr int REPORT_TRAIL_LINES = 8;

  struct Options {
    std::string data_dir;        // "" = the app's data folder
    std::string version = "1";   // the app's configured version, for the trail header
    bool crash_test = false;     // --crash-test: report abnormal ends on desktop too
    std::string meminfo_path = "/proc/meminfo";
    std::function<long long()> unix_ms;            // wall clock
    std::function<long long()> steady_ms;          // monotonic, for trail times
    std::function<std::string()> local_datetime;   // "YYYY-MM-DDTHH:MM:SS"
  };

  CrashGuard(Options options, std::unique_ptr<DevicePlatform> platform);

  // Detection and the new trail. Call once, before anything else of the flow.
  void start();

  // Remembers the state (and the kind with its launch id when a kind is given) and overwrites
  // session.txt. States: "run", "pause", "exit"; kinds: title, loading, camp, mission, arena.
  void mark(std::string_view state, std::string_view kind = {}, std::string_view launch_id = {});
  void paused();   // "pause" when running
  void resumed();  // "run" when paused

  // One trail line "[%5.1fs] message".
  void log_line(std::string_view message);

  const std::optional<CrashReport>& report() const { return _report; }
  bool report_shown = false;  // set by the title screen once it has shown the report

  std::string report_text() const;
  std::string last_report() const;

  std::string device_line() const;
  double ram_gb() const;
  int avail_mb() const;
  int mem_class() const { return _platform->mem_class(); }
  bool low_ram() const { return _platform->low_ram(); }
  double uptime_s() const { return _platform->uptime_s(); }
  bool is_low_end() const;
  // Whether this is a phone or tablet: the report, the low-end check and the safety step ask this.
  bool mobile() const { return _platform->mobile(); }

  const std::string& state() const { return _state; }
  DevicePlatform& platform() { return *_platform; }

  // The place label of a recorded kind in the report.
  static std::string place_label(std::string_view where);

 private:
  std::string _path(std::string_view name) const;
  std::string _read(std::string_view name) const;

  Options _opt;
  std::unique_ptr<DevicePlatform> _platform;
  std::optional<CrashReport> _report;
  long long _t0 = 0;
  std::string _state;
  std::string _kind;  // escaped kind and launch id joined by '|'
};

}  // namespace core::crash
