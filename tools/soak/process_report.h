// What the co-op soak tool learns about one game process (one role: host, client 1, client 2, or
// the hostile peer): the console lines it printed and the memory and CPU samples taken of it,
// folded into the figures of its summary, and the rules that fail a run. Plain data and text, no
// processes: the tool (tools/coop_soak.cpp) feeds it, the tests feed it by hand.
//
// Lines read: "[frames] n=N total=T mean=Mms worst=Wms" (frame times; a window every 2 s),
// "[load] KIND ID WxD ..." (a level loaded), "[bot] results success=..." (a mission ended),
// "[headless] ... results=true ..." (the headless run ended on its results screen), "[perf]" and
// other "[bot]" lines (counted), "[net] back at the title: ..." (host lost), and any line that
// reads like an error.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace soak {

struct Sample {
  double t = 0;       // seconds since the run began
  double rss_mb = 0;  // resident memory
  double cpu_s = 0;   // user + system time of the process so far
};

struct Exit {
  bool ended = false;      // the process is gone and was waited for
  int code = 0;            // exit code when it exited
  int signal = 0;          // the signal that ended it, 0 when it exited
  bool by_us = false;      // the tool sent that signal (a fault or the end of the run)
  bool finished = false;   // it ended after its results screen opened
};

class ProcessReport {
 public:
  explicit ProcessReport(std::string role = "") : role(std::move(role)) {}

  // A new instance of this role starts (the first, or a restart after a kill).
  void started(double t);
  // One console line of the current instance, read at time t.
  void line(double t, const std::string& text);
  void sample(const Sample& s) { samples.push_back(s); }
  void ended(const Exit& e) { exits.push_back(e); }

  std::string role;
  int instances = 0;
  long long frames = 0;          // frames over every instance
  double frame_ms_sum = 0;       // for the mean
  double worst_frame_ms = 0;
  double first_frame_t = -1;     // time of the first "[frames]" line of the current instance
  double last_frame_t = -1;      // time of the last one
  double instance_start_t = 0;
  double longest_gap_s = 0;      // longest wait between two "[frames]" lines of one instance
  std::vector<std::string> levels;  // "KIND ID WxD" of every "[load]" line, in order
  int missions_ended = 0;
  bool finished = false;         // the current instance reached a results screen
  std::vector<std::string> results;  // the text after "[bot] results "
  int perf_lines = 0, bot_lines = 0, net_lines = 0, host_lines = 0;
  bool back_at_title = false;
  // From the autopilot's "[bot] pos=(x, y, z) ... obj=TEXT" lines of the current instance.
  int bot_pos_lines = 0;
  double bot_pos[3] = {0, 0, 0};
  std::string bot_objective;
  std::string title_message;
  std::vector<std::string> errors;  // up to MAX_ERRORS of them
  int error_count = 0;
  std::vector<std::string> tagged;  // "[net]" and "[host]" lines, up to MAX_TAGGED
  // Texts the tool watches for, each with the number of lines that held it (every line counts,
  // however many there are).
  std::vector<std::pair<std::string, int>> watched;
  void watch(const std::string& text) { watched.emplace_back(text, 0); }
  int seen(const std::string& text) const;
  std::vector<Sample> samples;
  std::vector<Exit> exits;

  static constexpr std::size_t MAX_ERRORS = 20;
  static constexpr std::size_t MAX_TAGGED = 2000;

  double mean_frame_ms() const { return frames > 0 ? frame_ms_sum / double(frames) : 0.0; }
  double peak_rss_mb() const;
  // CPU seconds over every instance (each new process starts its count again).
  double cpu_s() const;
  double final_rss_mb() const { return samples.empty() ? 0.0 : samples.back().rss_mb; }
  // The level the process was in at the end ("" when it loaded none).
  std::string last_level() const { return levels.empty() ? "" : levels.back(); }
  // Least-squares growth of resident memory in MB a minute over the samples from `from_t` on;
  // 0 with fewer than 4 samples there.
  double rss_growth_mb_per_min(double from_t) const;

  // The summary block, several lines each beginning with the role.
  std::string summary() const;
};

struct Rules {
  double hang_s = 10.0;            // no frame for this long is a hang
  double start_grace_s = 60.0;     // the first frame may take this long after a start
  double mem_warmup_s = 30.0;      // memory is judged from this long after the last start
  double mem_growth_mb_min = 3.0;  // steady growth above this fails...
  double mem_growth_min_mb = 12.0; // ...when the memory also grew by this much over the window
};

// Why a process failed the run (empty when it did not), judged at time `now` for a process that
// should still be running (`alive_expected`) or should have ended already.
std::vector<std::string> failures(const ProcessReport& p, const Rules& rules, double now, bool alive_expected);
// Why a process still running at `now` counts as hung, or "" (the tool asks this of every process
// it is about to stop, since a stopped one is no longer judged as running).
std::string hung_at(const ProcessReport& p, const Rules& rules, double now);
// A client that ended in a different level from the host.
std::string level_mismatch(const ProcessReport& host, const ProcessReport& client);

// Whether a console line reads like an error.
bool is_error_line(const std::string& text);

}  // namespace soak
