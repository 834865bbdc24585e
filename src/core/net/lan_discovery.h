// LAN discovery: while hosting, answer probes and announce the room every second on port 24681;
// while the join view is open, probe the network (a broadcast every 1.5 s and a sweep of the
// local /24 networks every 4 s) from port 24682 and keep the rooms heard in the last 6 s.
// Owned by Net, which calls update() every frame with whether this device is hosting; the co-op
// panel reads `rooms` and listens to `rooms_updated`. Only fills the room list: joining is Net's.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/net/drop_log.h"
#include "engine/net/udp_socket.h"
#include "engine/signal.h"

namespace core::net {

class LanDiscovery {
 public:
  static constexpr uint16_t DISC_HOST = 24681;
  static constexpr uint16_t DISC_CLIENT = 24682;
  static constexpr double BCAST_EVERY = 1.0;
  static constexpr double PROBE_EVERY = 1.5;
  static constexpr double SWEEP_EVERY = 4.0;
  static constexpr double ROOM_TTL = 6.0;
  static constexpr double REBIND_EVERY = 1.0;
  static constexpr int MAX_PACKETS_PER_FRAME = 256;

  struct Room {
    std::string name;
    int n = 0;
    int max = 0;
    double t = 0;  // `_clock` when last heard
  };

  std::map<std::string, Room> rooms;  // by the sender's IPv4 address
  bool scanning = false;
  engine::Signal<> rooms_updated;

  // Where lan_ips() takes the device's addresses; tests give a fixed list.
  std::function<std::vector<std::string>()> address_source = engine::net::local_ipv4_addresses;
  // Where probes and announcements are broadcast.
  std::string broadcast_address = "255.255.255.255";

  // Opens the discovery socket on a port (closing any open one). A failed bind is reported and
  // retried every second by update(); meanwhile the socket works from a port of the system's
  // choosing: a scanner still probes and hears the answers, a host still announces.
  void open(uint16_t port);
  void close_socket();
  bool has_socket() const { return _udp.is_open(); }
  bool bound() const { return _udp.is_bound(); }

  void start_scan(bool hosting);
  void stop_scan(bool hosting);
  void close();  // scanning off and socket closed

  // One frame: dt seconds; `hosting` and the room's host name and player count when it is.
  void update(double dt, bool hosting, const std::string& host_name, int players, int max_players);

  std::vector<std::string> lan_ips() const;
  std::string local_ip() const;
  double clock() const { return _clock; }

  // Handles one received packet as update() would (used by update, tests and the fuzzer).
  void handle_packet(const engine::net::Datagram& d, bool hosting, const std::string& host_name, int players,
                     int max_players);

 private:
  void sweep();

  engine::net::UdpSocket _udp;
  uint16_t _want_port = 0;
  double _bcast_t = 0, _scan_t = 0, _sweep_t = 0, _rebind_t = 0;
  double _clock = 0;
  int _oversized_seen = 0;
  engine::net::DropLog _drops;
};

}  // namespace core::net
