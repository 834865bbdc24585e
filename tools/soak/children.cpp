// Child processes of the soak tool.
#include "soak/children.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace soak {

// The parent keeps the read end of one pipe and the child writes both stdout and stderr into it,
// so read_lines sees a single stream. running() is true once the fork succeeds, even if the exec
// then fails; that failure arrives as a line on the pipe and exit code 127.
std::string Child::start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                         const std::string& log_path) {
  if (argv.empty()) return "nothing to start";
  // Checked before the fork so that a bad path comes back as the returned text instead of a child
  // that dies at once.
  if (::access(argv[0].c_str(), X_OK) != 0) return argv[0] + ": " + std::strerror(errno);
  int p[2];
  // O_CLOEXEC keeps both ends out of the new program and of children started later; the dup2
  // copies on 1 and 2 do not carry the flag, so they stay open across the exec.
  if (::pipe2(p, O_CLOEXEC) != 0) return std::string("pipe: ") + std::strerror(errno);
  _log = std::fopen(log_path.c_str(), "a");
  const pid_t parent = ::getpid();
  _pid = ::fork();
  if (_pid < 0) {
    ::close(p[0]);
    ::close(p[1]);
    return std::string("fork: ") + std::strerror(errno);
  }
  if (_pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal covers only a parent that dies after the prctl. One that died between the
    // fork and the prctl shows up here as a changed parent pid.
    if (::getppid() != parent) ::_exit(127);
    ::dup2(p[1], 1);
    ::dup2(p[1], 2);
    for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    std::fprintf(stderr, "exec %s: %s\n", args[0], std::strerror(errno));
    ::_exit(127);
  }
  ::close(p[1]);
  _fd = p[0];
  ::fcntl(_fd, F_SETFL, ::fcntl(_fd, F_GETFL) | O_NONBLOCK);
  return "";
}

void Child::read_lines(const std::function<void(const std::string&)>& line) {
  if (_fd < 0) return;
  char tmp[8192];
  for (;;) {
    // The read end is non-blocking, so an empty pipe gives -1 and a closed one gives 0; both end
    // the loop.
    ssize_t n = ::read(_fd, tmp, sizeof tmp);
    if (n <= 0) break;
    _buf.append(tmp, std::size_t(n));
    if (_log) std::fwrite(tmp, 1, std::size_t(n), _log);
  }
  if (_log) std::fflush(_log);
  std::size_t at;
  // An unfinished tail stays in _buf for the next call: "[fra" now and "mes] n=1\n" later come out
  // as one line.
  while ((at = _buf.find('\n')) != std::string::npos) {
    std::string l = _buf.substr(0, at);
    _buf.erase(0, at + 1);
    line(l);
  }
  // A line that never ends must not grow without bound.
  if (_buf.size() > (1u << 20)) {
    line(_buf);
    _buf.clear();
  }
}

bool Child::sample(double t, Sample& out) const {
  if (_pid <= 0) return false;
  std::ifstream status("/proc/" + std::to_string(_pid) + "/status");
  if (!status) return false;
  out = Sample{};
  out.t = t;
  std::string key;
  bool rss = false;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      out.rss_mb = kb / 1024.0;
      rss = true;
      break;
    }
    std::string rest;
    std::getline(status, rest);
  }
  if (!rss) return false;  // a process that has ended but not been waited for has no memory left
  std::ifstream stat("/proc/" + std::to_string(_pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  auto close_paren = all.rfind(')');
  if (close_paren != std::string::npos) {
    // The name may itself hold blanks and parentheses, so counting starts after the last ')'. The
    // 2 skips that and the blank behind it, which makes the state the first word read.
    std::istringstream rest(all.substr(close_paren + 2));
    std::string f;
    unsigned long long utime = 0, stime = 0;
    // Fields after the name: state(3) ... utime(14) stime(15).
    for (int i = 3; i <= 15 && rest >> f; ++i) {
      if (i == 14) utime = std::strtoull(f.c_str(), nullptr, 10);
      if (i == 15) stime = std::strtoull(f.c_str(), nullptr, 10);
    }
    // The kernel counts in clock ticks: 250 user and 50 system ticks at 100 per second give 3 s.
    out.cpu_s = double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
  }
  return true;
}

// Closes the pipe once the child has ended, so output still waiting there is lost unless
// read_lines runs first. Clearing _pid keeps later calls from signalling a number the system may
// have given to another process.
bool Child::reap(Exit& exit) {
  if (_pid <= 0) return false;
  int status = 0;
  pid_t r = ::waitpid(_pid, &status, WNOHANG);
  if (r != _pid) return false;
  exit.ended = true;
  exit.code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
  exit.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  _pid = -1;
  _close();
  return true;
}

void Child::signal(int sig) const {
  if (_pid > 0) ::kill(_pid, sig);
}

Exit Child::stop(double grace_s) {
  Exit e;
  if (_pid <= 0) return e;
  if (grace_s > 0) {
    ::kill(_pid, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(grace_s);
    while (std::chrono::steady_clock::now() < end) {
      if (reap(e)) return e;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  return kill_now();
}

// The wait blocks, but a process cannot catch or ignore SIGKILL. by_us makes failures() pass over
// this exit.
Exit Child::kill_now() {
  Exit e;
  if (_pid <= 0) return e;
  ::kill(_pid, SIGKILL);
  int status = 0;
  ::waitpid(_pid, &status, 0);
  e.ended = true;
  e.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  e.code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
  e.by_us = true;
  _pid = -1;
  _close();
  return e;
}

void Child::_close() {
  if (_fd >= 0) ::close(_fd);
  _fd = -1;
  if (_log) std::fclose(_log);
  _log = nullptr;
}

std::vector<int> udp_ports(pid_t pid) {
  // The socket inodes the process holds, then those inodes' local ports in its namespace's table.
  std::set<std::string> inodes;
  const std::string fd_dir = "/proc/" + std::to_string(pid) + "/fd";
  if (DIR* d = ::opendir(fd_dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      char target[128];
      const std::string path = fd_dir + "/" + e->d_name;
      ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
      if (n <= 0) continue;
      target[n] = 0;
      // The link reads "socket:[12345]", 14 characters; taking off the 8 of the prefix and the
      // closing bracket leaves the 5 of the inode.
      if (std::strncmp(target, "socket:[", 8) == 0) inodes.insert(std::string(target + 8, std::size_t(n) - 9));
    }
    ::closedir(d);
  }
  std::vector<int> ports;
  std::ifstream udp("/proc/" + std::to_string(pid) + "/net/udp");
  std::string line;
  std::getline(udp, line);  // header
  while (std::getline(udp, line)) {
    std::istringstream in(line);
    std::string sl, local, remote, st, queues, tr, retr, uid, timeout, inode;
    in >> sl >> local >> remote >> st >> queues >> tr >> retr >> uid >> timeout >> inode;
    if (!inodes.count(inode)) continue;
    auto colon = local.find(':');
    // The local address is "ADDRESS:PORT" in hex, so "0100007F:1F90" gives port 8080.
    if (colon != std::string::npos) ports.push_back(int(std::strtol(local.c_str() + colon + 1, nullptr, 16)));
  }
  return ports;
}

}  // namespace soak
