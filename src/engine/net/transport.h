// The packet carrier under Link: one endpoint (a server or a client) that sends byte packets to
// connected peers on a reliable or an unreliable-ordered channel and reports connections,
// disconnections and received packets one event at a time. Two backends: ENet over UDP
// (enet_transport.h) and an in-process network for tests (local_net.h). Peers are opaque
// handles that stay valid until their disconnection is reported; 0 is never a handle.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/net/value.h"

namespace engine::net {

enum class Channel : uint8_t { Reliable = 0, Unreliable = 1 };

struct TransportEvent {
  enum class Kind { None, Connect, Disconnect, Receive };
  Kind kind = Kind::None;
  uintptr_t peer = 0;
  Bytes data;
  // Receive: Reliable only for a packet that came reliably, in order, on the reliable channel.
  Channel channel = Channel::Reliable;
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
  // Bytes sent to a peer that it has not acknowledged yet, or that wait to be sent.
  virtual std::size_t backlog(uintptr_t peer) const = 0;
  // Lets one peer go now, telling it so; no event fires here, and the handle is dead after it.
  virtual void drop(uintptr_t peer) = 0;
  // Tells every peer that this endpoint is leaving, after what is queued for it has arrived:
  // waits up to `linger_ms` for that, then lets go of the rest. No events fire here.
  virtual void disconnect_all(uint32_t linger_ms) = 0;
};

}  // namespace engine::net
