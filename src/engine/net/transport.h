// The packet carrier under Link: one endpoint (a server or a client) that sends byte packets to
// connected peers on a reliable or an unreliable-ordered channel and reports connections,
// disconnections and received packets one event at a time. Two backends: ENet over UDP
// (enet_transport.h) and an in-process network for tests (local_net.h). Peers are opaque
// handles that stay valid until their disconnection is reported; 0 is never a handle.
#pragma once
#include <cstdint>

#include "engine/net/value.h"

namespace engine::net {

enum class Channel : uint8_t { Reliable = 0, Unreliable = 1 };

struct TransportEvent {
  enum class Kind { None, Connect, Disconnect, Receive };
  Kind kind = Kind::None;
  uintptr_t peer = 0;
  Bytes data;
};

class Transport {
 public:
  virtual ~Transport() = default;
  // Queues a packet for a connected peer; false when it cannot be queued.
  virtual bool send(uintptr_t peer, const Bytes& packet, Channel channel) = 0;
  // The next event: 1 when `out` holds one, 0 when there is none, below 0 on a transport error.
  virtual int service(TransportEvent& out) = 0;
  // Puts queued packets on their way.
  virtual void flush() = 0;
  // How long the endpoint waits on a silent peer before it reports it gone.
  virtual void set_timeout(uintptr_t peer, uint32_t limit, uint32_t min_ms, uint32_t max_ms) = 0;
  // Tells every peer at once that this endpoint is leaving; no events fire here.
  virtual void disconnect_all() = 0;
};

}  // namespace engine::net
