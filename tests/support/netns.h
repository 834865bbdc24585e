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

#include "support/private_netns.h"

namespace test_support {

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
