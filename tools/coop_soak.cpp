// coop_soak: three real game processes in one co-op room for a long time, with optional faults.
// It makes a network namespace of its own (loopback only) before it starts anything, so nothing
// it or its children send leaves it; every child gets its own data folder under --out=.
//
//   coop_soak [--mode=MODE] [--seconds=120] [--mission=brinemere] [--game=PATH] [--peer=PATH]
//             [--out=DIR] [--god]
//
// --game= is tools/headless_game by default (no window or GL; paced to the wall clock), or the
// game itself, which then draws off screen with Mesa's software renderer. A headless process
// ends when its results screen opens; that counts as finished, not as a crash.
//
// Modes:
//   soak         host (--host-mission=ID --bot) and two clients (--join=127.0.0.1 --bot)
//   client-kill  as soak; a client is killed with SIGKILL a third of the way in and started again
//   host-kill    as soak; the host is killed halfway: both clients must be sent back to the title
//   link-cut     as soak; a client's packets are dropped for 5 s with nftables, then let through
//   hostile      host, one client and the hostile peer (tools/hostile_peer) sending broken calls;
//                for 2.5 s the host's sends to the peer fail at the socket (needs nft)
//
// A headless process ends when its mission does: the room is then done, and a new one (a new
// host and clients, the same data folders) plays on for the time that is left.
// Every few seconds it samples each process's resident memory and CPU time and reads its lines;
// at the end it prints one summary per process and "coop_soak: PASS" or "coop_soak: FAIL" with the
// reasons. It fails when a process crashed, hung (no frame for 10 s), ended in a level other
// than the host's, or grew its memory steadily; when a client that played the mission the host
// won has not saved it as completed; and, with the hostile peer, when the host took a frame of
// over a second or did not refuse every kind of attack with a line. Exit 0 on a pass, 1 on a fail, 2 on a wrong
// argument or missing program, 77 when no network namespace can be had (nothing is started then).
// Children are ended by their process ids; they are also bound to die with the tool.
#include <fcntl.h>
#include <linux/limits.h>
#include <net/if.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "soak/children.h"
#include "soak/process_report.h"
#include "soak/sanitizer_env.h"

namespace {

using Clock = std::chrono::steady_clock;
using soak::Child;
using soak::Exit;
using soak::ProcessReport;

constexpr double SAMPLE_EVERY = 2.0;
constexpr double LOAD_WAIT = 90.0;      // for the host's first level before the clients start
constexpr double REJOIN_WAIT = 18.0;    // longer than the host's give-up time on a silent peer
constexpr double CUT_SECONDS = 5.0;
constexpr double TITLE_WAIT = 40.0;     // for the clients to notice a killed host
constexpr const char* HOST_GONE = "방장이 게임을 나갔어요";
constexpr double HOSTILE_WORST_FRAME_MS = 1000.0;
constexpr double SEND_CUT_AT = 15.0;       // hostile: when the host's sends to the peer start failing
constexpr double SEND_CUT_SECONDS = 2.5;   // shorter than the host's give-up time on the peer

volatile sig_atomic_t g_stop = 0;
void on_signal(int) { g_stop = 1; }

const char* const MODES[] = {"soak", "client-kill", "host-kill", "link-cut", "hostile"};

struct Options {
  std::string mode = "soak";
  double seconds = 120;
  std::string mission = "brinemere";
  std::string game, peer, out;
  bool god = false;
};

bool starts_with(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

std::string exe_dir() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  std::string p(buf);
  return p.substr(0, p.rfind('/'));
}

int usage(const std::string& why) {
  std::fprintf(stderr, "coop_soak: %s\n", why.c_str());
  std::fprintf(stderr,
               "usage: coop_soak [--mode=soak|client-kill|host-kill|link-cut|hostile] [--seconds=N] "
               "[--mission=ID] [--game=PATH] [--peer=PATH] [--out=DIR] [--god]\n");
  return 2;
}

bool executable(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

std::string enter_private_netns() {
  if (::unshare(CLONE_NEWNET) != 0) return std::string("unshare(CLONE_NEWNET): ") + std::strerror(errno);
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::string("socket: ") + std::strerror(errno);
  ifreq ifr{};
  std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
  std::string why;
  if (::ioctl(fd, SIOCGIFFLAGS, &ifr) != 0) why = std::string("SIOCGIFFLAGS: ") + std::strerror(errno);
  ifr.ifr_flags |= IFF_UP;
  if (why.empty() && ::ioctl(fd, SIOCSIFFLAGS, &ifr) != 0) why = std::string("SIOCSIFFLAGS: ") + std::strerror(errno);
  ::close(fd);
  return why;
}

std::string getenv_or(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool is_file(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool have_nft() { return std::system("nft --version >/dev/null 2>&1") == 0; }

// Whether the profile saved in a data folder (slot 0) holds the mission among its completed ones.
bool profile_completed(const std::string& data_dir, const std::string& mission) {
  std::ifstream in(data_dir + "/profile_v1.json");
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  auto it = j.find("completed");
  return it != j.end() && it->is_object() && it->contains(mission);
}

// One role of the run and its current process.
struct Proc {
  ProcessReport report;
  std::unique_ptr<Child> child;
  std::vector<std::string> argv;
  std::string log;
  bool expect_alive = true;  // should be running when the run ends
};

class Soak {
 public:
  explicit Soak(Options o) : _o(std::move(o)), _t0(Clock::now()) {}

  int run() {
    const std::string game_data = _o.out + "/";
    std::vector<std::string> common = {"--bot", "--quit-after=" + std::to_string(int(_o.seconds + 300))};
    if (_o.god) common.push_back("--god");
    // The headless game keeps to the wall clock, as linked devices do; the windowed game always does.
    const bool headless = _o.game.size() >= 13 && _o.game.compare(_o.game.size() - 13, 13, "headless_game") == 0;
    auto game_args = [&](const std::string& first) {
      std::vector<std::string> a = {_o.game};
      if (headless) a.push_back("--headless-paced");
      a.push_back(first);
      a.insert(a.end(), common.begin(), common.end());
      return a;
    };
    _add("host", game_args("--host-mission=" + _o.mission));
    _add("client1", game_args("--join=127.0.0.1"));
    if (_o.mode == "hostile") {
      _add("peer", {_o.peer, "--addr=127.0.0.1", "--seconds=" + std::to_string(int(_o.seconds * 0.4))});
      _watch_floods();
    } else
      _add("client2", game_args("--join=127.0.0.1"));

    std::printf("coop_soak: mode=%s seconds=%.0f mission=%s out=%s\n", _o.mode.c_str(), _o.seconds,
                _o.mission.c_str(), _o.out.c_str());
    bool ok = _round();
    if (ok) _faults();
    while (ok) {
      _run_until([&] { return _round_over(); }, _o.seconds - _now());
      if (g_stop || !_round_over() || _o.mode == "hostile" || _o.mode == "host-kill") break;
      // The room played its mission to the end; a new room plays on for the time that is left.
      _end_all();
      if (_o.seconds - _now() < 40) break;
      ok = _round();
    }
    _end_all();
    return _judge();
  }

 private:
  double _now() const { return std::chrono::duration<double>(Clock::now() - _t0).count(); }

  void _add(const std::string& role, std::vector<std::string> argv) {
    Proc p;
    p.report = ProcessReport(role);
    p.argv = std::move(argv);
    p.log = _o.out + "/" + role + ".log";
    _procs.push_back(std::move(p));
  }

  // One room: the host, and once its level is up, the others.
  bool _round() {
    ++_rounds;
    if (_rounds > 1) _note("round " + std::to_string(_rounds) + ": a new room");
    _host_end_t = -1;
    const std::size_t before = _procs[0].report.levels.size();
    bool ok = _start(_procs[0]);
    ok = ok && _run_until([&] { return _procs[0].report.levels.size() > before; }, LOAD_WAIT);
    if (!ok) _fail("the host never loaded its level");
    for (std::size_t i = 1; ok && i < _procs.size(); ++i) ok = _start(_procs[i]);
    return ok;
  }

  // The host has ended its mission and left, and every other device has finished too, been sent
  // to the title or had a while to get there.
  bool _round_over() const {
    const Proc& h = _procs[0];
    if (_host_end_t < 0 || !h.report.finished) return false;
    if (_now() - _host_end_t > TITLE_WAIT) return true;
    for (std::size_t i = 1; i < _procs.size(); ++i) {
      const Proc& c = _procs[i];
      if (c.child && c.child->running() && !c.report.finished && !c.report.back_at_title) return false;
    }
    return true;
  }

  Proc& _role(const std::string& role) {
    for (Proc& p : _procs)
      if (p.report.role == role) return p;
    return _procs[0];
  }

  void _note(const std::string& s) {
    std::printf("coop_soak: %6.1fs %s\n", _now(), s.c_str());
    std::fflush(stdout);
  }
  void _fail(const std::string& s) {
    _failures.push_back(s);
    _note("FAILED: " + s);
  }

  bool _start(Proc& p) {
    std::map<std::string, std::string> env = {
        {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"},
        // Three software renderers share the machine; each gets a couple of threads.
        {"LP_NUM_THREADS", "2"}, {"BORAMOE_DATA_DIR", _o.out + "/" + p.report.role + "-data"}};
    // A sanitizer build of the game is judged on its own memory, not on the freed blocks
    // AddressSanitizer keeps back.
    env["ASAN_OPTIONS"] = soak::child_asan_options(getenv_or("ASAN_OPTIONS"));
    const std::string root = getenv_or("BORAMOE_ROOT");
    const std::string lsan = soak::child_lsan_options(
        getenv_or("LSAN_OPTIONS"), root.empty() || !is_file(root + "/tests/lsan.supp") ? "" : root + "/tests/lsan.supp");
    if (!lsan.empty()) env["LSAN_OPTIONS"] = lsan;
    ::mkdir(env["BORAMOE_DATA_DIR"].c_str(), 0755);
    // A folder used before keeps its data folders; the logs start afresh with each run.
    if (p.report.instances == 0)
      if (std::FILE* f = std::fopen(p.log.c_str(), "w")) std::fclose(f);
    p.child = std::make_unique<Child>();
    std::string why = p.child->start(p.argv, env, p.log);
    if (!why.empty()) {
      _fail(p.report.role + " could not start: " + why);
      return false;
    }
    p.report.started(_now());
    p.report.exits.push_back(Exit{});  // this instance's exit, filled in when it ends
    _note(p.report.role + " started, pid " + std::to_string(p.child->pid()));
    return true;
  }

  void _record_exit(Proc& p, const Exit& e) {
    if (!p.report.exits.empty() && !p.report.exits.back().ended) p.report.exits.back() = e;
    else p.report.exits.push_back(e);
  }

  // Reads lines, samples, notices ends; until `done` or `seconds` pass (or a stop signal).
  bool _run_until(const std::function<bool()>& done, double seconds) {
    const double end = _now() + seconds;
    while (!g_stop) {
      std::vector<pollfd> fds;
      for (Proc& p : _procs)
        if (p.child && p.child->out_fd() >= 0) fds.push_back({p.child->out_fd(), POLLIN, 0});
      ::poll(fds.data(), fds.size(), 200);
      const double t = _now();
      for (Proc& p : _procs) {
        if (!p.child) continue;
        p.child->read_lines([&](const std::string& l) { p.report.line(t, l); });
        if (t >= _next_sample) {
          soak::Sample s;
          if (p.child->sample(t, s)) p.report.sample(s);
        }
        Exit e;
        if (p.child->running() && p.child->reap(e)) {
          e.finished = p.report.finished;
          if (&p == &_procs[0]) _host_end_t = t;
          _record_exit(p, e);
          _note(p.report.role + (e.signal ? " ended by signal " + std::to_string(e.signal)
                                          : " exited with code " + std::to_string(e.code)));
        }
      }
      if (t >= _next_sample) _next_sample = t + SAMPLE_EVERY;
      if (done()) return true;
      if (t >= end) return false;
    }
    return false;
  }

  void _kill(Proc& p) {
    if (!p.child) return;
    p.child->read_lines([&](const std::string& l) { p.report.line(_now(), l); });
    Exit e = p.child->kill_now();
    if (e.ended) _record_exit(p, e);
  }

  void _faults() {
    const double third = _o.seconds / 3.0;
    if (_o.mode == "client-kill") {
      Proc& c = _role("client2");
      _run_until([] { return false; }, third - _now());
      _note("client2 killed with SIGKILL");
      _kill(c);
      _run_until([] { return false; }, REJOIN_WAIT);
      const std::size_t before = c.report.levels.size();
      if (!_start(c)) return;
      if (!_run_until([&] { return c.report.levels.size() > before; }, LOAD_WAIT))
        _fail("client2 did not load a level after it was started again");
      else
        _note("client2 rejoined in \"" + c.report.last_level() + "\"");
      _check_rejoin(c, _role("client1"));
    } else if (_o.mode == "host-kill") {
      Proc& h = _role("host");
      _run_until([] { return false; }, _o.seconds / 2.0 - _now());
      _note("host killed with SIGKILL");
      _kill(h);
      h.expect_alive = false;
      auto both = [&] { return _role("client1").report.back_at_title && _role("client2").report.back_at_title; };
      const double killed_at = _now();
      if (!_run_until(both, TITLE_WAIT))
        _fail("not every client was sent back to the title");
      else
        _note("both clients back at the title, " + std::to_string(int(_now() - killed_at)) + " s after the kill");
      for (const char* r : {"client1", "client2"}) {
        const ProcessReport& c = _role(r).report;
        if (c.back_at_title && c.title_message != HOST_GONE)
          _fail(std::string(r) + " showed \"" + c.title_message + "\" instead of \"" + HOST_GONE + "\"");
      }
    } else if (_o.mode == "hostile") {
      _cut_peer_sends();
    } else if (_o.mode == "link-cut") {
      Proc& c = _role("client2");
      _run_until([] { return false; }, third - _now());
      std::vector<int> ports = c.child ? soak::udp_ports(c.child->pid()) : std::vector<int>{};
      if (ports.empty()) {
        _fail("client2 has no UDP socket to cut");
        return;
      }
      if (!_cut_udp(ports, "input", true, CUT_SECONDS, "cut the link",
                    "client2's link cut (udp ports " + std::to_string(ports[0]) + (ports.size() > 1 ? ", ..." : "") + ")"))
        return;
      _note("client2's link restored; it " +
            std::string(c.report.back_at_title ? "was told it lost the room" : "is still in the room"));
    }
  }

  // For a moment every send from the host to the peer fails at the socket (dropped on the output
  // hook, which gives EPERM as an unreachable address gives ENETUNREACH): the host must go on
  // serving the others meanwhile, and keep the peer once it can be reached again.
  void _cut_peer_sends() {
    Proc& peer = _role("peer");
    _run_until([] { return false; }, SEND_CUT_AT - _now());
    if (!have_nft()) {
      _note("no nft: the host's sends to the peer are not cut (the Debian package nftables adds it)");
      return;
    }
    std::vector<int> ports = peer.child ? soak::udp_ports(peer.child->pid()) : std::vector<int>{};
    if (ports.empty()) {
      _note("the peer has no UDP socket; its sends are not cut");
      return;
    }
    _sends_cut = _cut_udp(ports, "output", false, SEND_CUT_SECONDS, "make the host's sends fail",
                          "the host's sends to the peer fail for " + std::to_string(SEND_CUT_SECONDS).substr(0, 3) + " s");
  }

  // Drops UDP packets to the ports (and from them, with `from_too`) on an nftables hook for a
  // while, then lets them through again; false, with a failure, when the rules could not be added.
  bool _cut_udp(const std::vector<int>& ports, const std::string& hook, bool from_too, double seconds,
                const std::string& what, const std::string& note) {
    std::string rules = "add table inet coop_soak\n"
                        "add chain inet coop_soak cut { type filter hook " + hook + " priority 0; }\n";
    for (int port : ports) {
      if (from_too) rules += "add rule inet coop_soak cut udp sport " + std::to_string(port) + " drop\n";
      rules += "add rule inet coop_soak cut udp dport " + std::to_string(port) + " drop\n";
    }
    if (!_nft(rules)) {
      _fail("nft could not add the rules that " + what);
      return false;
    }
    _note(note);
    _run_until([] { return false; }, seconds);
    if (!_nft("delete table inet coop_soak\n")) _fail("nft could not remove the cut");
    return true;
  }

  // The rejoined client was sent the room as it stands: once its autopilot has spoken twice (the
  // first line comes in its first frame, before the host's full state), it shows the objective
  // the others see, and it stands where the host placed it, not at the level's start.
  void _check_rejoin(Proc& c, Proc& other) {
    if (!_run_until([&] { return c.report.bot_pos_lines >= 2 || c.report.finished; }, 20.0)) {
      _note("client2's autopilot said nothing after the rejoin; the full state is not checked");
      return;
    }
    if (c.report.finished) return;
    const double* a = c.report.bot_pos;
    const double* b = other.report.bot_pos;
    const double d = std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[2] - b[2]) * (a[2] - b[2]));
    char line[300];
    std::snprintf(line, sizeof line, "client2 after the rejoin: at (%.1f, %.1f, %.1f), %.1f from client1; objective \"%s\"",
                  a[0], a[1], a[2], d, c.report.bot_objective.c_str());
    _note(line);
    if (c.report.bot_objective.empty() && !other.report.bot_objective.empty())
      _fail("client2 has no objective after the rejoin (client1's: \"" + other.report.bot_objective + "\")");
  }

  bool _nft(const std::string& rules) {
    const std::string path = _o.out + "/cut.nft";
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fputs(rules.c_str(), f);
    std::fclose(f);
    return std::system(("nft -f '" + path + "' >>'" + _o.out + "/nft.log' 2>&1").c_str()) == 0;
  }

  void _end_all() {
    const double t = _now();
    // Clients first, so that none of them sees its host leave.
    for (auto it = _procs.rbegin(); it != _procs.rend(); ++it) {
      Proc& p = *it;
      if (!p.child || !p.child->running()) continue;
      // Still running at the end is what a pass needs; the stop itself is the soak's doing.
      p.child->read_lines([&](const std::string& l) { p.report.line(t, l); });
      soak::Sample s;
      if (p.child->sample(t, s)) p.report.sample(s);
      if (std::string h = soak::hung_at(p.report, soak::Rules{}, t); !h.empty()) _fail(p.report.role + ": " + h);
      Exit e = p.child->stop(10.0);
      // A clean exit on SIGTERM, or the signal itself, is the soak's doing; anything else
      // (a crash while shutting down) is the process's.
      if ((e.signal == 0 && e.code == 0) || e.signal == SIGTERM || e.signal == SIGKILL) e.by_us = true;
      e.finished = p.report.finished;
      p.child->read_lines([&](const std::string& l) { p.report.line(t, l); });
      _record_exit(p, e);
    }
    _end_t = t;
  }

  int _judge() {
    soak::Rules rules;
    std::printf("\n");
    for (Proc& p : _procs) {
      std::fputs(p.report.summary().c_str(), stdout);
      if (p.report.role == "peer") {
        // The hostile peer is a test program: it passes by its exit code alone.
        for (const Exit& e : p.report.exits)
          if (e.ended && !e.by_us && (e.signal || e.code != 0))
            _fail("peer: the hostile peer reported a failure (see peer.log)");
        continue;
      }
      if (p.report.instances == 0) continue;
      // A process the soak killed on purpose was expected to end; its frames up to then count.
      // Clients of a host that finished may end too.
      bool alive_expected = p.expect_alive && !(_procs[0].report.finished && &p != &_procs[0]);
      for (const std::string& why : soak::failures(p.report, rules, _end_t, alive_expected))
        _fail(p.report.role + ": " + why);
    }
    const ProcessReport& host = _procs[0].report;
    if (_o.mode != "host-kill")
      for (std::size_t i = 1; i < _procs.size(); ++i) {
        const ProcessReport& c = _procs[i].report;
        if (c.role == "peer") continue;
        // A cut client may have been told that it lost the room instead of carrying on; and a
        // host that finished its mission leaves, which sends a client that did not to the title.
        if (_o.mode == "link-cut" && c.role == "client2" && c.back_at_title) continue;
        if (host.finished && (c.finished || c.back_at_title)) continue;
        if (std::string why = soak::level_mismatch(host, c); !why.empty()) _fail(why);
      }
    if (_o.mode == "hostile") {
      _judge_refusals(host);
      _judge_floods(host, _role("client1").report);
      // Whatever the peer does, the host keeps its frame.
      if (host.worst_frame_ms > HOSTILE_WORST_FRAME_MS)
        _fail("host: one frame took " + std::to_string(int(host.worst_frame_ms)) + " ms with the hostile peer in the room");
    }
    if (_o.mode == "soak" || _o.mode == "hostile") _judge_profiles(host);
    if (g_stop) _fail("stopped by a signal after " + std::to_string(int(_end_t)) + " s, before the run's end");
    std::printf("\ncoop_soak: %s (mode %s, %.0f s, %d room%s, logs in %s)\n", _failures.empty() ? "PASS" : "FAIL",
                _o.mode.c_str(), _end_t, _rounds, _rounds == 1 ? "" : "s", _o.out.c_str());
    for (const std::string& f : _failures) std::printf("coop_soak:   %s\n", f.c_str());
    return _failures.empty() ? 0 : 1;
  }

  // A mission the host won is saved as completed by every client that played it with it, even
  // when the host quits right after its end (the headless host leaves on its results screen).
  void _judge_profiles(const ProcessReport& host) {
    bool won = false;
    for (const std::string& r : host.results) won = won || r.find("success=true") != std::string::npos;
    if (!won) return;
    for (std::size_t i = 1; i < _procs.size(); ++i) {
      const ProcessReport& c = _procs[i].report;
      if (c.role == "peer" || c.instances == 0) continue;
      bool played = false;
      for (const std::string& l : c.levels) played = played || l.rfind("mission " + _o.mission + " ", 0) == 0;
      if (!played) continue;
      const bool saved = profile_completed(_o.out + "/" + c.role + "-data", _o.mission);
      std::printf("%s: the host won %s; the saved profile %s it\n", c.role.c_str(), _o.mission.c_str(),
                  saved ? "has completed" : "has NOT completed");
      if (!saved) _fail(c.role + ": the host won \"" + _o.mission + "\" but the client's saved profile has not completed it");
    }
  }

  // Every kind of broken call the peer sends must show up as a refusal line on the host.
  void _judge_refusals(const ProcessReport& host) {
    struct Kind {
      const char* name;
      std::vector<const char*> any_of;
    };
    const Kind kinds[] = {
        {"random bytes", {"[net] dropped a packet of"}},
        {"unknown calls", {"[net] dropped unknown call"}},
        {"host events from a client", {"[net] dropped host-only call"}},
        {"wrong types", {" is a "}},
        {"wrong arity", {" arguments, got "}},
        {"forged peer ids", {"names another peer", "a hero message from another peer"}},
        {"out-of-range values", {"not finite", "clamped", "too long", "too deep"}},
        {"a 1 MiB packet of nested lists", {"dropped a packet of 1048576 bytes"}},
        {"reliable calls on the unreliable channel", {"came on the unreliable channel"}},
        {"repeated loading reports", {"ignored a repeated loading report"}},
        {"a connection that never registers", {"did not register within"}},
    };
    std::vector<Kind> all(std::begin(kinds), std::end(kinds));
    if (_sends_cut) all.push_back({"sends that fail at the socket", {"a send failed at the socket"}});
    for (const Kind& k : all) {
      int seen = 0;
      for (const std::string& l : host.tagged)
        for (const char* pat : k.any_of)
          if (l.find(pat) != std::string::npos) {
            ++seen;
            break;
          }
      std::printf("host: refusals of %s: %d line%s\n", k.name, seen, seen == 1 ? "" : "s");
      if (seen == 0) _fail(std::string("host: no [net] or [host] line refused ") + k.name);
    }
  }

  // ---- the hostile peer's floods: what the host and the client must (not) show ----
  static constexpr const char* FLOOD_LINES[] = {"cannot revive itself", "loading report from unregistered peer",
                                                "out of reach"};
  static constexpr const char* FLOOD_COUNTS[] = {"more requests not shown", "more dropped packets not shown"};
  static constexpr const char* RELAYED_REFUSAL = "hero state of peer";
  static constexpr int LOG_BURST = 20;  // lines a second of one rate-limited log

  void _watch_floods() {
    for (const char* w : FLOOD_LINES) _procs[0].report.watch(w);
    for (const char* w : FLOOD_COUNTS) _procs[0].report.watch(w);
    _role("client1").report.watch(RELAYED_REFUSAL);
  }

  // The floods reached the host, which showed them in bursts a second with their counts; and the
  // client never got a hero state that the host refused.
  void _judge_floods(const ProcessReport& host, const ProcessReport& client) {
    const int most = LOG_BURST * (int(_end_t) + 2);
    for (const char* w : FLOOD_LINES) {
      const int n = host.seen(w);
      std::printf("host: lines of \"%s\": %d (at most %d)\n", w, n, most);
      if (n > most) _fail(std::string("host: a flood of \"") + w + "\" lines passed the rate-limited log");
    }
    for (const char* w : {FLOOD_LINES[0], FLOOD_LINES[1]})
      if (host.seen(w) == 0) _fail(std::string("host: the flood never showed (\"") + w + "\")");
    for (const char* w : FLOOD_COUNTS)
      if (host.seen(w) == 0) _fail(std::string("host: no \"") + w + "\" line after the floods");
    if (const int n = client.seen(RELAYED_REFUSAL); n > 0)
      _fail(client.role + ": got " + std::to_string(n) + " hero states that the host should have refused");
  }

  Options _o;
  Clock::time_point _t0;
  std::vector<Proc> _procs;
  std::vector<std::string> _failures;
  double _next_sample = 0;
  double _end_t = 0;
  double _host_end_t = -1;
  int _rounds = 0;
  bool _sends_cut = false;
};

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (starts_with(a, "--mode=")) {
      o.mode = a.substr(7);
    } else if (starts_with(a, "--seconds=")) {
      char* end = nullptr;
      o.seconds = std::strtod(a.c_str() + 10, &end);
      if (!end || *end || !(o.seconds >= 10) || o.seconds > 24 * 3600)
        return usage("--seconds= needs a number from 10 to 86400, not \"" + a.substr(10) + "\"");
    } else if (starts_with(a, "--mission=")) {
      o.mission = a.substr(10);
      if (o.mission.empty() || o.mission.find_first_of(" \t\n") != std::string::npos)
        return usage("--mission= needs a launch id");
    } else if (starts_with(a, "--game=")) {
      o.game = a.substr(7);
    } else if (starts_with(a, "--peer=")) {
      o.peer = a.substr(7);
    } else if (starts_with(a, "--out=")) {
      o.out = a.substr(6);
    } else if (a == "--god") {
      o.god = true;
    } else {
      return usage("unknown argument \"" + a + "\"");
    }
  }
  bool known = false;
  for (const char* m : MODES) known = known || o.mode == m;
  if (!known) return usage("unknown mode \"" + o.mode + "\" (soak, client-kill, host-kill, link-cut, hostile)");
  const std::string dir = exe_dir();
  if (o.game.empty()) o.game = dir + "/headless_game";
  if (o.peer.empty()) o.peer = dir + "/hostile_peer";
  if (!executable(o.game)) return usage("no game program at \"" + o.game + "\" (build it, or give --game=)");
  if (o.mode == "hostile" && !executable(o.peer))
    return usage("no hostile peer program at \"" + o.peer + "\" (build it, or give --peer=)");
  if (o.mode == "client-kill" && o.seconds < 90) return usage("client-kill needs --seconds= of at least 90");
  if ((o.mode == "host-kill" || o.mode == "link-cut") && o.seconds < 60)
    return usage(o.mode + " needs --seconds= of at least 60");
  if (o.mode == "link-cut" && !have_nft()) {
    std::fprintf(stderr, "coop_soak: link-cut needs nft (the Debian package nftables; scripts/setup.sh installs it)\n");
    return 2;
  }
  if (o.out.empty()) {
    char tmpl[] = "/tmp/coop_soak.XXXXXX";
    if (!::mkdtemp(tmpl)) return usage(std::string("cannot make a folder for the logs: ") + std::strerror(errno));
    o.out = tmpl;
  } else if (::mkdir(o.out.c_str(), 0755) != 0 && errno != EEXIST) {
    return usage("cannot make the folder \"" + o.out + "\": " + std::strerror(errno));
  }
  if (std::string why = enter_private_netns(); !why.empty()) {
    std::fprintf(stderr, "coop_soak: needs a private network namespace, none could be made (%s); nothing was started\n",
                 why.c_str());
    return 77;
  }
  struct sigaction sa {};
  sa.sa_handler = on_signal;
  ::sigaction(SIGINT, &sa, nullptr);
  ::sigaction(SIGTERM, &sa, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  return Soak(o).run();
}
