// A plain non-blocking IPv4 UDP socket with broadcast sending enabled, for LAN discovery; and
// the device's own IPv4 addresses. Used by LanDiscovery.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::net {

struct Datagram {
  std::string data;
  std::string ip;     // dotted IPv4 of the sender
  uint16_t port = 0;
};

class UdpSocket {
 public:
  static constexpr std::size_t MAX_DATAGRAM = 1024;  // longer datagrams are dropped, not read

  UdpSocket() = default;
  ~UdpSocket() { close(); }
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;

  // Creates the socket (broadcast on, non-blocking) when there is none, then binds it to the port
  // on every address. False when the bind fails (the port is taken): the socket then stays open
  // on a free port the system picks, so it still sends and hears the answers to what it sent.
  bool open(uint16_t port);
  // Tries the wanted port again on an open socket that is not bound to it: a fresh socket takes
  // the port and replaces the spare socket, which keeps working when the port is still taken.
  bool bind(uint16_t port);
  void close();

  bool is_open() const { return _fd >= 0; }
  bool is_bound() const { return _bound; }  // bound to the wanted port
  uint16_t port() const { return _port; }    // the wanted port
  uint16_t local_port() const;               // the port it holds now (a spare port too); 0 none

  // False without a socket, for a bad address or when the system refuses the datagram.
  bool send_to(const std::string& ipv4, uint16_t port, const std::string& data);
  // The next waiting datagram, or none. Oversized datagrams are skipped and counted.
  std::optional<Datagram> receive();
  int oversized() const { return _oversized; }

 private:
  int _fd = -1;
  bool _bound = false;
  uint16_t _port = 0;
  int _oversized = 0;
};

// Every IPv4 address of the device's interfaces, loopback included, in the system's order.
std::vector<std::string> local_ipv4_addresses();

}  // namespace engine::net
