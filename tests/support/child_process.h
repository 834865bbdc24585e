// Test devices as real processes: a forked child that runs a function, talking to the test over
// two pipes by lines. A child may get a network namespace of its own, wired by a veth pair to a
// bridge in the test's (private) namespace, with an address on that little LAN.
#pragma once
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "support/netns.h"

namespace test_support {

// One side of a line pipe pair.
class LineIo {
 public:
  LineIo() = default;
  LineIo(int in, int out) : _in(in), _out(out) {}
  void write_line(const std::string& line) {
    std::string s = line + "\n";
    std::size_t off = 0;
    while (off < s.size()) {
      ssize_t n = ::write(_out, s.data() + off, s.size() - off);
      if (n <= 0) return;
      off += std::size_t(n);
    }
  }
  // The next whole line, waiting at most timeout_ms (0: only what is there already).
  std::optional<std::string> read_line(int timeout_ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      auto nl = _buf.find('\n');
      if (nl != std::string::npos) {
        std::string line = _buf.substr(0, nl);
        _buf.erase(0, nl + 1);
        return line;
      }
      int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                         deadline - std::chrono::steady_clock::now())
                         .count());
      pollfd p{_in, POLLIN, 0};
      int r = ::poll(&p, 1, left > 0 ? left : 0);
      if (r <= 0) return std::nullopt;
      char tmp[4096];
      ssize_t n = ::read(_in, tmp, sizeof tmp);
      if (n <= 0) return std::nullopt;
      _buf.append(tmp, std::size_t(n));
    }
  }
  void close_fds() {
    if (_in >= 0) ::close(_in);
    if (_out >= 0) ::close(_out);
    _in = _out = -1;
  }

 private:
  int _in = -1, _out = -1;
  std::string _buf;
};

struct ChildOptions {
  bool own_netns = false;   // a namespace of its own, wired to `bridge`
  std::string bridge;       // bridge in the test's namespace
  std::string ip_cidr;      // the child's address, e.g. "192.168.77.2/24"
  std::string veth;         // name of the bridge-side end of the veth pair
};

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { kill_now(); }

  // Starts the child; body gets its end of the pipes and returns the exit code.
  // Empty on success, else why the child could not be set up.
  std::string start(std::function<int(LineIo&)> body, ChildOptions opt = {}) {
    int down[2], up[2];
    if (::pipe2(down, O_CLOEXEC) != 0 || ::pipe2(up, O_CLOEXEC) != 0) return "pipe failed";
    pid_t parent = ::getpid();
    _pid = ::fork();
    if (_pid < 0) return "fork failed";
    if (_pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(99);
      ::close(down[1]);
      ::close(up[0]);
      LineIo io(down[0], up[1]);
      if (opt.own_netns) {
        if (::unshare(CLONE_NEWNET) != 0) {
          io.write_line("setup-failed unshare");
          ::_exit(98);
        }
        io.write_line("netns-ready");
        auto go = io.read_line(10000);
        if (!go || *go != "wired") ::_exit(97);
        std::string err = run_quiet("ip addr add " + opt.ip_cidr + " dev eth0");
        if (err.empty()) err = run_quiet("ip link set eth0 up");
        if (err.empty()) err = set_link_up("lo");
        if (err.empty()) err = run_quiet("ip route add default dev eth0");
        io.write_line(err.empty() ? "setup-ok" : "setup-failed " + err);
        if (!err.empty()) ::_exit(96);
      }
      int code = body(io);
      ::_exit(code);
    }
    ::close(down[0]);
    ::close(up[1]);
    _io = LineIo(up[0], down[1]);
    if (opt.own_netns) {
      auto ready = _io.read_line(10000);
      if (!ready || *ready != "netns-ready") return "child did not make its namespace";
      std::string err = run_quiet("ip link add " + opt.veth + " type veth peer name eth0 netns " +
                                  std::to_string(_pid));
      if (err.empty()) err = run_quiet("ip link set " + opt.veth + " master " + opt.bridge + " up");
      if (!err.empty()) return err;
      _io.write_line("wired");
      auto ok = _io.read_line(10000);
      if (!ok || *ok != "setup-ok") return "child setup: " + ok.value_or("no answer");
    }
    return "";
  }

  LineIo& io() { return _io; }

  // Waits for the child's exit code; kills it after timeout_ms. -1 when it was killed.
  int wait(int timeout_ms) {
    if (_pid <= 0) return -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      int status = 0;
      pid_t r = ::waitpid(_pid, &status, WNOHANG);
      if (r == _pid) {
        _pid = -1;
        _io.close_fds();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        kill_now();
        return -1;
      }
      ::usleep(2000);
    }
  }

  void kill_now() {
    if (_pid > 0) {
      ::kill(_pid, SIGKILL);
      int status;
      ::waitpid(_pid, &status, 0);
      _pid = -1;
    }
    _io.close_fds();
  }

 private:
  pid_t _pid = -1;
  LineIo _io;
};

}  // namespace test_support
