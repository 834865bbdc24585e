// Folding one game process's lines and samples into its summary, and the failure rules.
#include "soak/process_report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace soak {
namespace {

// rfind from position 0 can match only at the start, so a long line is not searched through.
bool starts_with(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The number after "key=" in s, or `fallback`.
double field(const std::string& s, const char* key, double fallback) {
  // The leading blank makes the key match as a whole word, so "n" is not found inside another key
  // that ends in n.
  const std::string k = std::string(" ") + key + "=";
  auto at = s.find(k);
  if (at == std::string::npos) return fallback;
  const char* p = s.c_str() + at + k.size();
  char* end = nullptr;
  double v = std::strtod(p, &end);
  return end == p ? fallback : v;
}

std::string lower(std::string s) {
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes;
  // hence the cast.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The format may use up to three doubles and nothing else; unused ones are ignored, and text past
// 199 characters is cut.
std::string fmt(const char* f, double a, double b = 0, double c = 0) {
  char buf[200];
  std::snprintf(buf, sizeof buf, f, a, b, c);
  return buf;
}

}  // namespace

// Matches anywhere in the line and in any case, so "Assertion failed" counts through "assert".
bool is_error_line(const std::string& text) {
  const std::string l = lower(text);
  for (const char* w : {"error", "fatal", "abort", "assert", "sanitizer", "segmentation", "terminate called",
                        "exception"})
    if (l.find(w) != std::string::npos) return true;
  return false;
}

// Resets only what belongs to one run; frames, levels, results and errors go on adding up over
// restarts. Clearing last_frame_t keeps the pause between two runs out of longest_gap_s.
void ProcessReport::started(double t) {
  ++instances;
  instance_start_t = t;
  finished = false;
  back_at_title = false;
  bot_pos_lines = 0;
  bot_objective.clear();
  first_frame_t = -1;
  last_frame_t = -1;
}

// The first chain picks one kind by prefix, so "[bot] results " and "[bot] pos=(" must be tested
// before the plain "[bot] ". The checks below it run for every line, whatever its kind.
void ProcessReport::line(double t, const std::string& text) {
  if (starts_with(text, "[frames] ")) {
    const double n = field(text, "n", 0), mean = field(text, "mean", 0), worst = field(text, "worst", 0);
    if (n > 0) {
      frames += (long long)n;
      // Weighted by the frame count so that the overall mean is right: 120 frames at 16.5 ms add
      // 1980 ms.
      frame_ms_sum += n * mean;
    }
    worst_frame_ms = std::max(worst_frame_ms, worst);
    if (last_frame_t >= 0) longest_gap_s = std::max(longest_gap_s, t - last_frame_t);
    if (first_frame_t < 0) first_frame_t = t;
    last_frame_t = t;
  } else if (starts_with(text, "[load] ")) {
    // "[load] KIND ID WxD gen=..."; the camp has an empty id, so KIND is followed by two blanks.
    std::string rest = text.substr(7);
    // The part from gen= on is cut off, leaving only kind, id and size as the level's text.
    auto gen = rest.find(" gen=");
    if (gen != std::string::npos) rest = rest.substr(0, gen);
    levels.push_back(rest);
  } else if (starts_with(text, "[bot] results ")) {
    ++missions_ended;
    finished = true;
    results.push_back(text.substr(14));
    ++bot_lines;
  } else if (starts_with(text, "[headless] ")) {
    // The headless run's last line; its results count only when the autopilot's line was missing.
    if (text.find(" results=true") != std::string::npos && !finished) {
      ++missions_ended;
      finished = true;
      results.push_back(text.substr(11));
    }
  } else if (starts_with(text, "[bot] pos=(")) {
    ++bot_lines;
    double x = 0, y = 0, z = 0;
    if (std::sscanf(text.c_str() + 11, "%lf, %lf, %lf", &x, &y, &z) == 3) {
      ++bot_pos_lines;
      bot_pos[0] = x, bot_pos[1] = y, bot_pos[2] = z;
    }
    auto obj = text.find(" obj=");
    bot_objective = obj == std::string::npos ? "" : text.substr(obj + 5);
  } else if (starts_with(text, "[bot] ")) {
    ++bot_lines;
  } else if (starts_with(text, "[perf] ")) {
    ++perf_lines;
  }
  const bool net = starts_with(text, "[net] "), host = starts_with(text, "[host] ");
  if (net) ++net_lines;
  if (host) ++host_lines;
  // Only the stored texts are capped; the counters go on past the limit, as they do for errors
  // below.
  if ((net || host) && tagged.size() < MAX_TAGGED) tagged.push_back(text);
  for (auto& [w, n] : watched)
    if (text.find(w) != std::string::npos) ++n;
  if (starts_with(text, "[net] back at the title: ")) {
    back_at_title = true;
    title_message = text.substr(25);
  }
  if (is_error_line(text)) {
    ++error_count;
    if (errors.size() < MAX_ERRORS) errors.push_back(text);
  }
}

int ProcessReport::seen(const std::string& text) const {
  for (const auto& [w, n] : watched)
    if (w == text) return n;
  return 0;
}

double ProcessReport::peak_rss_mb() const {
  double m = 0;
  for (const Sample& s : samples) m = std::max(m, s.rss_mb);
  return m;
}

// CPU time starts again from zero in a restarted process, so a falling value is taken as a new
// count: samples 1, 3, 0.5, 2 give 1 + 2 + 0.5 + 1.5 = 5 s.
double ProcessReport::cpu_s() const {
  double total = 0, prev = 0;
  for (const Sample& s : samples) {
    total += s.cpu_s >= prev ? s.cpu_s - prev : s.cpu_s;
    prev = s.cpu_s;
  }
  return total;
}

// Slope of the least-squares line through the samples from from_t on, turned from seconds to
// minutes. Samples at 0, 10, 20 and 30 s with 100, 101, 102 and 103 MB give 200 / 2000 * 60 = 6
// MB/min.
double ProcessReport::rss_growth_mb_per_min(double from_t) const {
  double n = 0, st = 0, sm = 0, stt = 0, stm = 0;
  for (const Sample& s : samples) {
    if (s.t < from_t) continue;
    n += 1;
    st += s.t;
    sm += s.rss_mb;
    stt += s.t * s.t;
    stm += s.t * s.rss_mb;
  }
  if (n < 4) return 0.0;
  const double den = n * stt - st * st;
  // Zero when all samples share one time, where a slope has no meaning and the division would
  // fail.
  if (den <= 0) return 0.0;
  return (n * stm - st * sm) / den * 60.0;
}

// Each line begins with the role. The growth figure covers the latest run only and uses the
// default warm-up from Rules, not the rules handed to failures().
std::string ProcessReport::summary() const {
  std::string out;
  auto add = [&](const std::string& s) { out += role + ": " + s + "\n"; };
  std::string status;
  for (const Exit& e : exits) {
    if (!status.empty()) status += ", ";
    if (!e.ended)
      status += "still running";
    else if (e.signal)
      status += std::string("signal ") + std::to_string(e.signal) + (e.by_us ? " (sent by the soak)" : "");
    else
      status += "exit " + std::to_string(e.code) + (e.finished ? " (finished)" : "");
  }
  add("runs=" + std::to_string(instances) + " status=" + (status.empty() ? "none" : status));
  add(fmt("memory peak=%.1fMB final=%.1fMB growth=%.2fMB/min", peak_rss_mb(), final_rss_mb(),
          rss_growth_mb_per_min(instance_start_t + Rules{}.mem_warmup_s)) +
      fmt(" cpu=%.1fs", cpu_s()));
  add("frames=" + std::to_string(frames) + fmt(" mean=%.2fms worst=%.2fms longest_gap=%.1fs", mean_frame_ms(),
                                                worst_frame_ms, longest_gap_s));
  std::string lv;
  for (const std::string& l : levels) lv += (lv.empty() ? "" : " | ") + l;
  add("levels=" + std::to_string(levels.size()) + (lv.empty() ? "" : " (" + lv + ")"));
  std::string rs;
  for (const std::string& r : results) rs += (rs.empty() ? "" : " | ") + r;
  add("missions_ended=" + std::to_string(missions_ended) + (rs.empty() ? "" : " (" + rs + ")"));
  add("lines perf=" + std::to_string(perf_lines) + " bot=" + std::to_string(bot_lines) +
      " net=" + std::to_string(net_lines) + " host=" + std::to_string(host_lines) +
      (back_at_title ? " back_at_title=\"" + title_message + "\"" : ""));
  add("errors=" + std::to_string(error_count));
  for (const std::string& e : errors) add("  " + e);
  return out;
}

// Returns one text per broken rule, and an empty list when none is. An exit with code 0 counts
// against the process only if it was expected to stay alive and had not finished.
std::vector<std::string> failures(const ProcessReport& p, const Rules& rules, double now, bool alive_expected) {
  std::vector<std::string> why;
  for (const Exit& e : p.exits) {
    if (!e.ended || e.by_us) continue;
    if (e.signal) why.push_back("crashed with signal " + std::to_string(e.signal));
    else if (e.code != 0) why.push_back("exited with code " + std::to_string(e.code));
    else if (alive_expected && !e.finished) why.push_back("ended before the run did");
  }
  // Only a process still running can hang; one that ended is judged by its exit above.
  const bool running = !p.exits.empty() ? !p.exits.back().ended : p.instances > 0;
  if (running)
    if (std::string h = hung_at(p, rules, now); !h.empty()) why.push_back(h);
  // hung_at sees only a silence that still lasts; this catches one that ended when frames came
  // back.
  if (p.longest_gap_s > rules.hang_s + 2.0) why.push_back(fmt("hung: %.1f s between frames", p.longest_gap_s));
  if (p.worst_frame_ms > rules.hang_s * 1000.0) why.push_back(fmt("hung: one frame took %.1f s", p.worst_frame_ms / 1000));
  const double from = p.instance_start_t + rules.mem_warmup_s;
  const double slope = p.rss_growth_mb_per_min(from);
  // -1 marks that no sample after the warm-up has been seen yet.
  double first = -1, last = 0;
  for (const Sample& s : p.samples)
    if (s.t >= from) {
      if (first < 0) first = s.rss_mb;
      last = s.rss_mb;
    }
  // Both limits must be passed: a steep slope over a short stretch may amount to little memory,
  // and a large total may come from slow growth over a long run.
  if (first >= 0 && slope > rules.mem_growth_mb_min && last - first > rules.mem_growth_min_mb)
    why.push_back(fmt("memory grew steadily: %.1f MB/min, %.1f MB over the run", slope, last - first));
  return why;
}

// Empty means not hung. Before the first frame line the start grace applies instead of the hang
// limit. With hang_s at 10, a silence of 12 s still passes and 12.5 s is reported.
std::string hung_at(const ProcessReport& p, const Rules& rules, double now) {
  // The frame lines come every 2 s; a little more than the limit allows for that.
  if (p.last_frame_t < 0)
    return now - p.instance_start_t > rules.start_grace_s
               ? fmt("no frame in the %.0f s after its start", now - p.instance_start_t)
               : "";
  return now - p.last_frame_t > rules.hang_s + 2.0 ? fmt("hung: no frame for %.1f s", now - p.last_frame_t) : "";
}

// The empty case comes first, so two processes that both loaded nothing do not pass as equal.
std::string level_mismatch(const ProcessReport& host, const ProcessReport& client) {
  const std::string h = host.last_level(), c = client.last_level();
  if (c.empty()) return client.role + " loaded no level";
  if (c != h) return client.role + " ended in \"" + c + "\", the host in \"" + h + "\"";
  return "";
}

}  // namespace soak
