// Discovery packet texts, their parser and the address ranking.
#include "core/net/discovery_packets.h"

#include <algorithm>
#include <charconv>

#include "core/net/player_info.h"
#include "engine/net/utf8.h"

namespace core::net {
namespace {

// Builds and parses the text packets of LAN discovery and, separately, orders local addresses.
// Names pass through the same cleaning and bar escaping on the way out and on the way in, so a
// parsed name is in the form this side would send. The parser refuses a packet on its prefix,
// encoding or field count before it reads any value.
const std::string FULL_WIDTH_BAR = "\xEF\xBD\x9C";  // U+FF5C

// Going byte by byte is sound in UTF-8, where the byte of "|" never occurs inside a longer
// character.
std::string escape_bars(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '|')
      out += FULL_WIDTH_BAR;
    else
      out += c;
  }
  return out;
}

// Leading optional sign and digits, as the original parser read them; anything else gives 0.
int parse_count(std::string_view s) {
  long long v = 0;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  if (b != e && *b == '+') ++b;
  auto r = std::from_chars(b, e, v);
  // "12x" gives 12 and "250" is clamped to 99, but a number too big for long long gives 0, not 99.
  if (r.ec != std::errc()) return 0;
  return int(std::clamp<long long>(v, 0, 99));
}

}  // namespace

std::string probe_packet() { return std::string(MAGIC) + "?"; }

bool is_probe(std::string_view packet) { return packet == probe_packet(); }

std::string announcement_packet(const std::string& host_name, int players, int max_players) {
  return std::string(MAGIC) + "|" + escape_bars(clean_name(host_name)) + "|" + std::to_string(players) + "|" +
         std::to_string(max_players);
}

std::optional<Announcement> parse_announcement(std::string_view packet, std::string* why) {
  auto refuse = [&](const char* reason) -> std::optional<Announcement> {
    if (why) *why = reason;
    return std::nullopt;
  };
  // The size test comes first so that indexing the byte after the magic stays in range.
  if (packet.size() < MAGIC.size() + 1 || packet.substr(0, MAGIC.size()) != MAGIC || packet[MAGIC.size()] != '|')
    return refuse("not an announcement");
  if (!engine::net::valid_utf8(packet)) return refuse("announcement is not UTF-8");
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = packet.find('|', start);
    pieces.push_back(packet.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  if (pieces.size() < 4) return refuse("announcement with too few fields");
  // The counts are the last two fields; whatever lies between the magic and them is the name.
  std::string name;
  // "QVRT1|a|b|2|4" splits into five pieces; 1 and 2 are rejoined as "a|b", leaving 2 and 4 as the
  // counts.
  for (std::size_t i = 1; i + 2 < pieces.size(); ++i) {
    if (i > 1) name += '|';
    name += pieces[i];
  }
  Announcement a;
  a.name = escape_bars(clean_name(name));
  a.n = parse_count(pieces[pieces.size() - 2]);
  a.max = parse_count(pieces.back());
  return a;
}

int address_rank(const std::string& ip) {
  auto starts = [&](const char* p) { return ip.rfind(p, 0) == 0; };
  if (ip.empty() || ip.find(':') != std::string::npos || starts("127.") || starts("169.254.") || starts("0."))
    return -1;
  if (starts("192.168.")) return 0;
  if (starts("10.")) return 1;
  if (starts("172.")) return 2;
  return 3;
}

std::vector<std::string> rank_lan_ips(const std::vector<std::string>& all) {
  std::vector<std::string> out;
  for (const auto& ip : all)
    if (address_rank(ip) >= 0) out.push_back(ip);
  // The sort must be stable to keep equal ranks in input order.
  std::stable_sort(out.begin(), out.end(),
                   [](const std::string& a, const std::string& b) { return address_rank(a) < address_rank(b); });
  return out;
}

}  // namespace core::net
