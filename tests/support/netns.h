// Network namespaces for tests that host, join, announce or scan, so that nothing they send
// leaves the machine: a private namespace with only loopback for the test process, and child
// processes in namespaces of their own wired to a bridge in it (a small LAN of test devices).
#pragma once
#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace test_support {

// Brings an interface of the current namespace up; empty on success, else why not.
inline std::string set_link_up(const char* name) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::string("socket: ") + std::strerror(errno);
  ifreq ifr{};
  std::strncpy(ifr.ifr_name, name, IFNAMSIZ - 1);
  std::string why;
  if (::ioctl(fd, SIOCGIFFLAGS, &ifr) != 0) {
    why = std::string("SIOCGIFFLAGS: ") + std::strerror(errno);
  } else {
    ifr.ifr_flags |= IFF_UP;
    if (::ioctl(fd, SIOCSIFFLAGS, &ifr) != 0) why = std::string("SIOCSIFFLAGS: ") + std::strerror(errno);
  }
  ::close(fd);
  return why;
}

// Moves this process into a fresh network namespace holding only loopback, which is brought up.
// Empty on success, else the reason (no privilege, no namespaces).
inline std::string enter_private_netns() {
  if (::unshare(CLONE_NEWNET) != 0) return std::string("unshare(CLONE_NEWNET): ") + std::strerror(errno);
  return set_link_up("lo");
}

// Runs a shell command quietly; empty on success, else the command.
inline std::string run_quiet(const std::string& cmd) {
  std::string full = cmd + " >/dev/null 2>&1";
  return std::system(full.c_str()) == 0 ? std::string() : "failed: " + cmd;
}

}  // namespace test_support

// Skips the test when no private namespace can be had; never falls back to the real network.
#define REQUIRE_PRIVATE_NETNS()                                                      \
  do {                                                                               \
    std::string why_ = test_support::enter_private_netns();                          \
    if (!why_.empty()) GTEST_SKIP() << "needs a private network namespace: " << why_; \
  } while (0)
