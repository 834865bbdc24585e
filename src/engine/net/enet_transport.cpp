// ENet hosts and peers behind the transport interface.
#include "engine/net/enet_transport.h"

#include <arpa/inet.h>
#include <enet/enet.h>

#include "engine/log.h"

namespace engine::net {
namespace {

// Puts an ENet host and its peers behind the Transport interface, for a listening server or a
// client with one peer. The two factory functions create the host, set its size limits and hand it
// to an EnetTransport, which owns and finally destroys it. Peers are known outside as integers
// that are really ENetPeer pointers, so a handle means something only while its transport lives.
// Only disconnect_all waits, for queued data and up to a time limit; the event polling returns at
// once.
constexpr std::size_t CHANNELS = 2;

// The static is set on the first call only, so a failed start is remembered and not tried again.
bool enet_ready() {
  // ENet's one-time library start; on Linux it holds no state, but the API asks for it.
  static const bool ok = enet_initialize() == 0;
  return ok;
}

ENetPeer* as_peer(uintptr_t h) { return reinterpret_cast<ENetPeer*>(h); }
uintptr_t handle(ENetPeer* p) { return reinterpret_cast<uintptr_t>(p); }

class EnetTransport final : public Transport {
 public:
  explicit EnetTransport(ENetHost* host) : _host(host) {}
  ~EnetTransport() override { enet_host_destroy(_host); }

  bool send(uintptr_t peer, const Bytes& packet, Channel channel) override {
    enet_uint32 flags = channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* p = enet_packet_create(packet.data(), packet.size(), flags);
    if (!p) return false;
    // ENet takes the packet over only when this succeeds; after a failure it is still ours and
    // would leak if not destroyed. The Channel value doubles as the ENet channel number, so it
    // must stay below CHANNELS.
    if (enet_peer_send(as_peer(peer), uint8_t(channel), p) != 0) {
      enet_packet_destroy(p);
      return false;
    }
    return true;
  }

  // Gives 1 with out filled, 0 when nothing waits, or a negative number on an error; in the last
  // two cases out is left as it was.
  int service(TransportEvent& out) override {
    ENetEvent ev;
    int r = enet_host_service(_host, &ev, 0);
    if (r <= 0) return r;
    out.peer = handle(ev.peer);
    out.data.clear();
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT: out.kind = TransportEvent::Kind::Connect; break;
      case ENET_EVENT_TYPE_DISCONNECT: out.kind = TransportEvent::Kind::Disconnect; break;
      case ENET_EVENT_TYPE_RECEIVE:
        out.kind = TransportEvent::Kind::Receive;
        out.data.assign(ev.packet->data, ev.packet->data + ev.packet->dataLength);
        // Channel and flag are set separately by the sender, so both must say reliable. Otherwise
        // the packet is reported as Unreliable, and Link::dispatch refuses it for a reliable call.
        out.channel = ev.channelID == uint8_t(Channel::Reliable) && (ev.packet->flags & ENET_PACKET_FLAG_RELIABLE)
                          ? Channel::Reliable
                          : Channel::Unreliable;
        // A received packet belongs to the receiver, so it is freed once its bytes are copied.
        enet_packet_destroy(ev.packet);
        break;
      case ENET_EVENT_TYPE_NONE: out.kind = TransportEvent::Kind::None; break;
    }
    return 1;
  }

  void flush() override { enet_host_flush(_host); }

  void set_timeout(uintptr_t peer, uint32_t limit, uint32_t min_ms, uint32_t max_ms) override {
    enet_peer_timeout(as_peer(peer), limit, min_ms, max_ms);
  }

  std::size_t backlog(uintptr_t peer) const override {
    const ENetPeer* p = as_peer(peer);
    std::size_t bytes = p->reliableDataInTransit;
    ENetList* queue = const_cast<ENetList*>(&p->outgoingCommands);
    // Adds what still waits in the queue to the bytes in flight. The const_cast only suits ENet's
    // list macros; nothing is changed.
    for (ENetListIterator it = enet_list_begin(queue); it != enet_list_end(queue); it = enet_list_next(it))
      bytes += reinterpret_cast<const ENetOutgoingCommand*>(it)->fragmentLength;
    return bytes;
  }

  // ENet raises no Disconnect event here for this kind of disconnection, so the caller has to do
  // its own bookkeeping, as Link::drop_peer does.
  void drop(uintptr_t peer) override { enet_peer_disconnect_now(as_peer(peer), 0); }

  void disconnect_all(uint32_t linger_ms) override {
    // A disconnection "later" goes out once everything queued for the peer was acknowledged; a
    // disconnection at once would throw the queue away, and with it the last events of a game.
    for (std::size_t i = 0; i < _host->peerCount; ++i) {
      ENetPeer* p = &_host->peers[i];
      // Peers still in the middle of connecting are left for the last loop, which cuts them off.
      if (p->state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect_later(p, 0);
    }
    const enet_uint32 start = enet_time_get();
    // Unsigned subtraction survives a wrap of the clock: from 0xFFFFFFF0 to 0x10 is 32 ms.
    while (enet_time_get() - start < linger_ms && leaving()) {
      ENetEvent ev;
      // Servicing is what moves the queued data and its acknowledgements along. Packets that still
      // arrive are discarded, but must be freed.
      if (enet_host_service(_host, &ev, 1) > 0 && ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    }
    // The goodbyes of those who took everything leave now; whoever did not is told at once.
    enet_host_flush(_host);
    for (std::size_t i = 0; i < _host->peerCount; ++i) {
      ENetPeer* p = &_host->peers[i];
      if (p->state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(p, 0);
    }
    enet_host_flush(_host);
  }

 private:
  // Some peer still has data on its way (its goodbye waits behind it).
  bool leaving() const {
    for (std::size_t i = 0; i < _host->peerCount; ++i)
      if (_host->peers[i].state == ENET_PEER_STATE_DISCONNECT_LATER) return true;
    return false;
  }

  ENetHost* _host;
};

void limit(ENetHost* host, std::size_t max_packet) {
  host->maximumPacketSize = max_packet;
  host->maximumWaitingData = 4 * max_packet;
}

}  // namespace

std::unique_ptr<Transport> enet_listen(uint16_t port, std::size_t max_clients, std::size_t max_packet) {
  if (!enet_ready()) {
    log_line("net", "ENet did not start");
    return nullptr;
  }
  ENetAddress addr{};
  addr.host = ENET_HOST_ANY;
  addr.port = port;
  ENetHost* host = enet_host_create(&addr, max_clients, CHANNELS, 0, 0);
  if (!host) {
    log_f("net", "cannot open a room on port %u", unsigned(port));
    return nullptr;
  }
  limit(host, max_packet);
  return std::make_unique<EnetTransport>(host);
}

std::unique_ptr<Transport> enet_connect(const std::string& ipv4, uint16_t port, std::size_t max_packet,
                                        uintptr_t& server) {
  in_addr parsed{};
  if (inet_pton(AF_INET, ipv4.c_str(), &parsed) != 1) {
    log_f("net", "not an IPv4 address: \"%.64s\"", ipv4.c_str());
    return nullptr;
  }
  if (!enet_ready()) return nullptr;
  ENetHost* host = enet_host_create(nullptr, 1, CHANNELS, 0, 0);
  if (!host) {
    log_line("net", "cannot make a client endpoint");
    return nullptr;
  }
  limit(host, max_packet);
  ENetAddress addr{};
  addr.host = parsed.s_addr;  // both in network byte order
  addr.port = port;
  ENetPeer* peer = enet_host_connect(host, &addr, CHANNELS, 0);
  if (!peer) {
    log_line("net", "cannot start the connection");
    // No EnetTransport owns the host yet, so this path has to destroy it itself.
    enet_host_destroy(host);
    return nullptr;
  }
  server = handle(peer);
  auto t = std::make_unique<EnetTransport>(host);
  // The connection request is only queued until now; the result of the attempt comes later as an
  // event.
  t->flush();
  return t;
}

}  // namespace engine::net
