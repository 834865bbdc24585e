// The co-op panel's address and room rules.
#include "ui/panels/coop_rules.h"

#include <arpa/inet.h>

#include <cstdio>
#include <vector>

namespace ui::coop {
namespace {

// Checks typed addresses, suggests the first text for the address field and words the room list,
// all without state; split_dots serves both the four-part check and the prefix, and keeps empty
// parts, so "1..2" gives three.
std::vector<std::string> split_dots(const std::string& s) {
  std::vector<std::string> parts(1);
  for (char c : s) {
    if (c == '.') parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

}  // namespace

std::string trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

bool four_parts(const std::string& text) { return split_dots(text).size() == 4; }

// inet_pton accepts no spaces around the address, so the caller trims first. A host name makes it
// return 0.
bool numeric_ipv4(const std::string& text) {
  in_addr parsed{};
  return inet_pton(AF_INET, text.c_str(), &parsed) == 1;
}

std::string address_prefill(const std::string& last_ip, const std::string& local_ip) {
  if (!last_ip.empty()) return last_ip;
  const std::vector<std::string> p = split_dots(local_ip);
  if (p.size() != 4) return {};
  // The closing dot lets the player type the last part straight away.
  return p[0] + "." + p[1] + "." + p[2] + ".";
}

std::string room_label(const core::net::LanDiscovery::Room& room) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "   (%d/%d명)", room.n, room.max);
  return room.name + " 의 방" + buf;
}

bool room_open(const core::net::LanDiscovery::Room& room) { return room.max > 0 && room.n < room.max; }

}  // namespace ui::coop
