// Crash detection, session marks, the trail and the report.
#include "core/crash/crash_guard.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <sstream>

#include "core/crash/session_line.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/text/utf8.h"

namespace core::crash {

namespace {

// Judges at start how the previous run ended, then keeps the files that let the next start do the
// same. start() reads the old session line and trail, moves the trail aside, weighs the line
// against the boot time and the system's newest exit record, and stores a report if the end looks
// abnormal. From then on mark() overwrites session.txt and log_line() appends to trail.txt. The
// order inside start() matters, because its later steps replace the files its first steps read.
long long wall_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The steady clock never runs backwards, so trail times keep their order when the wall clock is
// set anew.
long long mono_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string local_now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  return buf;
}

std::string trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return "";
  const auto e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

// Text without a line break gives one line, so "" gives one empty line, and text ending in a break
// gives a last empty line. start() trims the trail first and clears the single empty line itself.
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t nl = text.find('\n', start);
    std::string line(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// Reads an optional minus and the digits after it, and stops at the first other character: "12ab"
// gives 12, while "" and "-" give 0.
long long leading_int(std::string_view s) {
  long long v = 0;
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && s[i] == '-') neg = true, ++i;
  bool digits = false;
  // Digits past what a long long holds saturate (the files may hold anything).
  constexpr long long TOP = std::numeric_limits<long long>::max();
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    const int d = s[i] - '0';
    // The test comes before the multiplication, so v never overflows. Once v is TOP, further
    // digits keep it there.
    v = v > (TOP - d) / 10 ? TOP : v * 10 + d;
    digits = true;
  }
  if (!digits) return 0;
  return neg ? -v : v;
}

// Only ASCII letters change, so the bytes of UTF-8 text pass through.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, as an empty one matches everywhere.
std::string replace_all(std::string s, std::string_view from, std::string_view to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

}  // namespace

CrashGuard::CrashGuard(Options options, std::unique_ptr<DevicePlatform> platform)
    : _opt(std::move(options)), _platform(platform ? std::move(platform) : std::make_unique<DesktopPlatform>()) {
  // Calling an empty std::function throws, so unset clocks are filled here and the other methods
  // can call them unchecked.
  if (!_opt.unix_ms) _opt.unix_ms = wall_ms;
  if (!_opt.steady_ms) _opt.steady_ms = mono_ms;
  if (!_opt.local_datetime) _opt.local_datetime = local_now;
  _t0 = _opt.steady_ms();
}

std::string CrashGuard::_path(std::string_view name) const {
  const std::string dir = _opt.data_dir.empty() ? engine::files::data_dir() : _opt.data_dir;
  return dir + "/" + std::string(name);
}

std::string CrashGuard::_read(std::string_view name) const {
  // Far more than a trail of a long run; a larger file (or no regular file) reads as "".
  constexpr size_t LIMIT = size_t{4} << 20;
  return engine::files::read(_path(name), LIMIT).value_or("");
}

void CrashGuard::start() {
  // Trail times count from here; the value set in the constructor serves lines logged earlier.
  _t0 = _opt.steady_ms();
  const std::string session_text = _read("session.txt");
  const std::vector<std::string> session = parse_session_line(session_text);
  // The line is written afresh below; a damaged one is judged as it stands, and said.
  if (const std::string damage = session_line_damage(session_text); !damage.empty())
    engine::log_f("crashguard", "session.txt %s; the last run counts as %s, and the file is written afresh", damage.c_str(),
                  session.size() >= 2 && session[0] == "run" ? "one that did not end" : "ended");

  std::vector<std::string> kept = split_lines(trim(_read("trail.txt")));
  if (kept.size() == 1 && kept[0].empty()) kept.clear();
  // Keeps the newest lines: of 20, the first 6 go.
  if (kept.size() > TRAIL_KEEP) kept.erase(kept.begin(), kept.end() - TRAIL_KEEP);

  // The lines for the report are already in `kept`, so the full trail can move to trail_prev.txt
  // and a new one begin.
  if (engine::files::exists(_path("trail.txt"))) engine::files::rename(_path("trail.txt"), _path("trail_prev.txt"));
  char header_version[64];
  std::snprintf(header_version, sizeof header_version, " v%s ", _opt.version.c_str());
  engine::files::write(_path("trail.txt"), _opt.local_datetime() + header_version + device_line() + "\n");

  // "run" left in the file means that neither a pause nor an exit was marked before the process
  // ended. An empty or missing file gives one field and counts as a normal end.
  bool abnormal = session.size() >= 2 && session[0] == "run";

  // A run that was still going when the device restarted is not the game's fault.
  const double uptime = _platform->uptime_s();
  if (abnormal && uptime > 0 && session.size() == 4) {
    // Example: at 10000 s with an uptime of 600 s the boot was at 9400 s. A last mark at 9000 s
    // lies before 9395, so the restart ended that run; one at 9398 s falls within the 5 seconds of
    // slack and stays abnormal. An unknown uptime of -1 skips this.
    const double boot_s = static_cast<double>(_opt.unix_ms()) / 1000.0 - uptime;
    const long long seen_s = leading_int(session[3]);
    if (seen_s > 0 && static_cast<double>(seen_s) < boot_s - 5.0) abnormal = false;
  }

  const std::optional<ExitRecord> exit = _platform->newest_exit();
  const long long seen = leading_int(trim(_read("exit_seen.txt")));
  std::optional<ExitRecord> fresh;
  // Strictly newer, so a record handled at an earlier start is not reported again. A missing
  // exit_seen.txt reads as 0.
  if (exit && exit->time > seen) fresh = exit;
  bool bad_exit = false;
  if (fresh) {
    engine::files::write(_path("exit_seen.txt"), std::to_string(fresh->time));
    const int r = fresh->reason;
    // Ended by the user, or by a change or update of the app: this overrules a session line still
    // at "run".
    if (r == 10 || r == 11 || r == 15 || r == 16) abnormal = false;
    // These reasons call for a report even when the session line says "pause" or "exit". A signal
    // (2) counts only at importance 200 or below, since lower numbers are nearer the foreground on
    // Android; the default of 1000 does not qualify.
    bad_exit = r == 3 || r == 4 || r == 5 || r == 6 || r == 9 || (r == 2 && fresh->imp <= 200);
  }

  if ((abnormal || bad_exit) && (mobile() || _opt.crash_test)) {
    CrashReport rep;
    rep.where = session.size() >= 2 ? session[1] : "?";
    rep.mission = session.size() >= 3 ? session[2] : "";
    // Takes `fresh`, not `exit`: an already seen record would describe an earlier end.
    rep.exit = fresh;
    rep.trail = kept;
    // Must be stored before the next line, because report_text() reads _report.
    _report = std::move(rep);
    const std::string text = report_text();
    engine::files::write(_path("last_crash.txt"), text);
    // Line breaks become " / " so the report takes a single line of the new trail.
    log_line("이전 실행 비정상 종료: " + replace_all(text, "\n", " / "));
  }

  // Comes last, as it overwrites the old session line. From here on, an end without a pause or
  // exit mark looks abnormal to the next start.
  mark("run", "title");
}

// Without a kind the last one stays, so a pause keeps the place. A kind given without a launch id
// clears the old id. Example: "run", "mission", "a|b" writes run|mission|a%7Cb| and the seconds.
// The first mark needs a kind, or the line has three fields instead of four; start() provides it
// with "title".
void CrashGuard::mark(std::string_view state, std::string_view kind, std::string_view launch_id) {
  if (!kind.empty()) _kind = escape_field(kind) + "|" + escape_field(launch_id);
  _state = std::string(state);
  engine::files::write(_path("session.txt"), session_line(_state, _kind, _opt.unix_ms() / 1000));
}

// Acts only from "run", so a pause arriving after "exit" leaves that mark alone.
void CrashGuard::paused() {
  if (_state == "run") mark("pause");
}

// Only a pause is undone. Turning "exit" back into "run" would make a normal end look like a
// crash.
void CrashGuard::resumed() {
  if (_state == "pause") mark("run");
}

void CrashGuard::log_line(std::string_view message) {
  char stamp[32];
  // 12345 ms after _t0 gives "[ 12.3s] ".
  std::snprintf(stamp, sizeof stamp, "[%5.1fs] ", static_cast<double>(_opt.steady_ms() - _t0) / 1000.0);
  engine::files::append(_path("trail.txt"), stamp + std::string(message) + "\n");
}

std::string CrashGuard::place_label(std::string_view where) {
  if (where == "mission") return "미션 중";
  if (where == "camp") return "캠프";
  if (where == "loading") return "불러오는 중";
  if (where == "arena") return "결투장";
  return "처음 화면";  // "title", "?" and anything unknown
}

std::string CrashGuard::report_text() const {
  if (!_report) return "";
  std::vector<std::string> lines;
  lines.push_back("꺼진 곳: " + place_label(_report->where) + " " + _report->mission);
  if (_report->exit) {
    const ExitRecord& e = *_report->exit;
    // pss is in kilobytes and the division drops the remainder: 307200 gives 300MB.
    std::string line = "시스템 기록: " + exit_reason_text(e.reason) + "  메모리 " + std::to_string(e.pss / 1024) + "MB";
    if (!e.desc.empty() && e.desc != "<null>") line += "  " + engine::utf8::prefix(e.desc, 160);
    lines.push_back(line);
  }
  lines.push_back("기기: " + device_line());
  if (!_report->trail.empty()) {
    lines.push_back("마지막 기록:");
    // With the full 14 lines kept, this starts at index 6 and shows the last 8.
    const std::size_t from = _report->trail.size() > REPORT_TRAIL_LINES ? _report->trail.size() - REPORT_TRAIL_LINES : 0;
    for (std::size_t i = from; i < _report->trail.size(); ++i)
      lines.push_back("  " + engine::utf8::prefix(_report->trail[i], 150));
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += "\n";
    out += lines[i];
  }
  return out;
}

// Reads the file, so a report from an earlier start is still returned when this one made none.
std::string CrashGuard::last_report() const { return _read("last_crash.txt"); }

// The platform's own figure wins over meminfo. Both are scaled to 1024-based gigabytes, so 4194304
// kB gives 4.0; 0 means unknown.
double CrashGuard::ram_gb() const {
  const double bytes = _platform->ram_bytes();
  if (bytes > 0) return bytes / 1073741824.0;
  const MemInfo m = read_meminfo(_opt.meminfo_path);
  if (m.total_kb > 0) return static_cast<double>(m.total_kb) / 1048576.0;
  return 0.0;
}

int CrashGuard::avail_mb() const {
  const long long bytes = _platform->avail_bytes();
  // Zero is a real answer here, so only a negative value falls through to meminfo, and -1 means
  // that neither source knew.
  if (bytes >= 0) return static_cast<int>(bytes / 1048576);
  const MemInfo m = read_meminfo(_opt.meminfo_path);
  if (m.avail_kb >= 0) return static_cast<int>(m.avail_kb / 1024);
  return -1;
}

std::string CrashGuard::device_line() const {
  char mem[64];
  // When the RAM size is unknown, the memory class and low-RAM flag stand in for it.
  const double gb = ram_gb();
  if (gb > 0)
    std::snprintf(mem, sizeof mem, "RAM %.1fGB", gb);
  else
    std::snprintf(mem, sizeof mem, "메모리 등급 %dMB%s", mem_class(), low_ram() ? " (저사양)" : "");
  const DevicePlatform& p = *_platform;
  return p.model() + " / " + p.os_name() + " " + p.os_version() + " / " + mem + " / " + p.gpu_vendor() + " " +
         p.gpu_name() + " / 코어 " + std::to_string(p.cores());
}

// One sign of weakness is enough, and a desktop never counts. Unknown RAM (0) and an unknown
// memory class (0) are passed over instead of being taken as small.
bool CrashGuard::is_low_end() const {
  if (!mobile()) return false;
  const double gb = ram_gb();
  if (gb > 0 && gb < 3.3) return true;
  if (low_ram()) return true;
  if (mem_class() > 0 && mem_class() < 192) return true;
  const std::string gpu = lower(_platform->gpu_name());
  // Matched as parts of the lowered name, so the entries must be lower case. "adreno (tm) 50"
  // catches "Adreno (TM) 506" but not "Adreno (TM) 530". A name still at "?" matches nothing.
  static constexpr const char* WEAK[] = {"powervr",  "mali-t",        "mali-4",        "mali-g31",       "mali-g51",
                                         "mali-g52", "adreno (tm) 3", "adreno (tm) 4", "adreno (tm) 50", "adreno (tm) 51"};
  for (const char* w : WEAK)
    if (gpu.find(w) != std::string::npos) return true;
  return false;
}

}  // namespace core::crash
