// The ENet backend of the transport: a UDP server endpoint on a port, or a client endpoint
// connecting to a dotted IPv4 address. Used by Link.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/net/transport.h"

namespace engine::net {

// Null when ENet does not start or the port cannot be opened.
std::unique_ptr<Transport> enet_listen(uint16_t port, std::size_t max_clients, std::size_t max_packet);
// Null when the address does not parse or no client endpoint can be made. `server` receives the
// handle of the host, which the Connect or Disconnect event later names.
std::unique_ptr<Transport> enet_connect(const std::string& ipv4, uint16_t port, std::size_t max_packet,
                                        uintptr_t& server);

}  // namespace engine::net
