// The text packets of LAN discovery and the ranking of local addresses. A probe is the magic
// followed by "?"; an announcement is "magic|host name|players|room size". A "|" inside the
// host's name is written as the full-width bar "｜", so it can never shift the fields, and the
// parser reads the two numbers from the end, so even an older peer's unescaped name parses.
// Used by LanDiscovery and the announcement fuzzer.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::net {

inline constexpr std::string_view MAGIC = "QVRT1";

std::string probe_packet();
bool is_probe(std::string_view packet);
std::string announcement_packet(const std::string& host_name, int players, int max_players);

struct Announcement {
  std::string name;
  int n = 0;
  int max = 0;
};
// An announcement, or none (with the reason) for anything else. Numbers that do not parse
// count as 0; counts are kept within 0..99.
std::optional<Announcement> parse_announcement(std::string_view packet, std::string* why = nullptr);

// 0 "192.168.", 1 "10.", 2 "172.", 3 others; -1 for addresses never shown (IPv6, loopback,
// link-local, "0.").
int address_rank(const std::string& ip);
// The usable addresses, best first; equal ranks keep their order.
std::vector<std::string> rank_lan_ips(const std::vector<std::string>& all);

}  // namespace core::net
