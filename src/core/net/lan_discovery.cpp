// Probes, announcements, the room list and its expiry.
#include "core/net/lan_discovery.h"

#include "core/net/discovery_packets.h"
#include <algorithm>

#include "engine/log.h"

namespace core::net {

// Keeps the list of rooms on the local network over one UDP socket. update() drives it each frame:
// it advances the clock, retries a missed bind and passes waiting packets to handle_packet(). A
// host then broadcasts its announcement, while a scanner probes, expires old rooms and sweeps.
// Rooms are stamped with _clock, the same clock that expiry compares against.
void LanDiscovery::open(uint16_t port) {
  close_socket();
  // Must follow close_socket(), which zeroes it; in the other order update() would have no port to
  // retry.
  _want_port = port;
  _rebind_t = REBIND_EVERY;
  if (!_udp.open(port)) {
    if (_udp.is_open())
      engine::log_f("net", "UDP bind failed %d; carrying on from port %d, trying again every second", int(port),
                    int(_udp.local_port()));
    else
      engine::log_f("net", "UDP socket could not be made for port %d", int(port));
  }
}

void LanDiscovery::close_socket() {
  _udp.close();
  _oversized_seen = 0;
  _want_port = 0;
}

void LanDiscovery::start_scan(bool hosting) {
  rooms.clear();
  scanning = true;
  // A host already has its socket on DISC_HOST, and opening here would move it off the port that
  // probes are sent to.
  if (!hosting) open(DISC_CLIENT);
  // Zeroed timers make the next update() probe and sweep at once.
  _scan_t = 0;
  _sweep_t = 0;
}

void LanDiscovery::stop_scan(bool hosting) {
  scanning = false;
  if (!hosting) close_socket();
}

void LanDiscovery::close() {
  scanning = false;
  close_socket();
}

void LanDiscovery::update(double dt, bool hosting, const std::string& host_name, int players, int max_players) {
  _clock += dt;
  _drops.tick();
  if (!_udp.is_open()) return;
  // A socket whose port was taken keeps working on a spare port while the wanted one is
  // tried again every second.
  if (!_udp.is_bound() && _want_port) {
    _rebind_t -= dt;
    if (_rebind_t <= 0) {
      _rebind_t = REBIND_EVERY;
      if (_udp.bind(_want_port)) engine::log_f("net", "UDP bound %d after retrying", int(_want_port));
    }
  }
  // The cap bounds the work of one frame under a flood of packets.
  for (int i = 0; i < MAX_PACKETS_PER_FRAME; ++i) {
    auto d = _udp.receive();
    if (!d) break;
    handle_packet(*d, hosting, host_name, players, max_players);
  }
  if (_udp.oversized() != _oversized_seen) {
    _drops.drop("dropped " + std::to_string(_udp.oversized() - _oversized_seen) + " oversized discovery packets");
    _oversized_seen = _udp.oversized();
  }
  if (hosting) {
    _bcast_t -= dt;
    if (_bcast_t <= 0) {
      _bcast_t = BCAST_EVERY;
      _udp.send_to(broadcast_address, DISC_CLIENT, announcement_packet(host_name, players, max_players));
    }
  } else if (scanning) {
    _scan_t -= dt;
    if (_scan_t <= 0) {
      _scan_t = PROBE_EVERY;
      _udp.send_to(broadcast_address, DISC_HOST, probe_packet());
      // Expiry runs only on probe ticks, so a silent room can stay about 7.5 s: the 6 s limit plus
      // up to 1.5 s until the next tick.
      for (auto it = rooms.begin(); it != rooms.end();) {
        if (_clock - it->second.t > ROOM_TTL) {
          it = rooms.erase(it);
          rooms_updated.emit();
        } else {
          ++it;
        }
      }
    }
    _sweep_t -= dt;
    if (_sweep_t <= 0) {
      _sweep_t = SWEEP_EVERY;
      sweep();
    }
  }
}

void LanDiscovery::handle_packet(const engine::net::Datagram& d, bool hosting, const std::string& host_name,
                                 int players, int max_players) {
  if (hosting) {
    // The answer goes to the probe's own source port, so a scanner working from a spare port still
    // gets it.
    if (is_probe(d.data))
      _udp.send_to(d.ip, d.port, announcement_packet(host_name, players, max_players));
    else
      _drops.drop("dropped a discovery packet of " + std::to_string(d.data.size()) + " bytes from " + d.ip +
                  ": not a probe");
    return;
  }
  if (!scanning) return;
  std::string why;
  auto a = parse_announcement(d.data, &why);
  if (!a) {
    // Other scanners' probes are not meant for us; everything else is worth a line.
    if (!is_probe(d.data))
      _drops.drop("dropped a discovery packet of " + std::to_string(d.data.size()) + " bytes from " + d.ip + ": " +
                  why);
    return;
  }
  // Creates or refreshes the entry, so repeated announcements from one address never list a room
  // twice.
  Room& r = rooms[d.ip];
  r.name = a->name;
  r.n = a->n;
  r.max = a->max;
  r.t = _clock;
  rooms_updated.emit();
}

void LanDiscovery::sweep() {
  const std::string probe = probe_packet();
  for (const std::string& ip : lan_ips()) {
    auto last_dot = ip.rfind('.');
    if (last_dot == std::string::npos || std::count(ip.begin(), ip.end(), '.') != 3) continue;
    // Keeps the last dot: "a.b.c.7" gives "a.b.c.", to which 1 to 254 are appended.
    std::string prefix = ip.substr(0, last_dot + 1);
    for (int i = 1; i <= 254; ++i) _udp.send_to(prefix + std::to_string(i), DISC_HOST, probe);
  }
}

std::vector<std::string> LanDiscovery::lan_ips() const {
  return rank_lan_ips(address_source ? address_source() : std::vector<std::string>{});
}

std::string LanDiscovery::local_ip() const {
  auto ips = lan_ips();
  return ips.empty() ? "127.0.0.1" : ips.front();
}

}  // namespace core::net
