// The soak tool's child processes: started with their output on a pipe (and copied to a log
// file), sampled through /proc, ended by their process ids only. Every child is also told by the
// kernel to die with the tool (PR_SET_PDEATHSIG), so none outlives it even if the tool is killed.
#pragma once
#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "soak/process_report.h"

namespace soak {

class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { stop(0.0); }

  // Starts argv[0] with argv and the extra environment entries; output goes to the pipe and is
  // appended to log_path. Empty on success, else why not.
  std::string start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                    const std::string& log_path);

  pid_t pid() const { return _pid; }
  bool running() const { return _pid > 0; }

  // Reads what is waiting on the pipe; calls `line` for every whole line.
  void read_lines(const std::function<void(const std::string&)>& line);
  // Resident memory and CPU time from /proc; false when the process is gone.
  bool sample(double t, Sample& out) const;
  // Whether it has ended (without blocking); fills `exit` when it has.
  bool reap(Exit& exit);
  // Sends the signal to this child's pid.
  void signal(int sig) const;
  // SIGTERM, then SIGKILL once `grace_s` has passed; waits for it. The exit, or none when there
  // was no process.
  Exit stop(double grace_s);
  // Sends SIGKILL now and waits for it.
  Exit kill_now();

  int out_fd() const { return _fd; }

 private:
  void _close();
  pid_t _pid = -1;
  int _fd = -1;
  std::FILE* _log = nullptr;
  std::string _buf;
};

// The UDP ports a process has open, from its own view of its namespace.
std::vector<int> udp_ports(pid_t pid);

}  // namespace soak
