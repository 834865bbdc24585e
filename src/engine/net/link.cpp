// ENet endpoints, peer numbering and checked delivery of named calls.
#include "engine/net/link.h"

#include <arpa/inet.h>
#include <enet/enet.h>

#include "engine/log.h"

namespace engine::net {
namespace {

constexpr uint8_t PACKET_WELCOME = 0xC0;  // host → client: [kind][u32 client id, little-endian]
constexpr std::size_t CHANNELS = 2;

bool enet_ready() {
  // ENet's one-time library start; on Linux it holds no state, but the API asks for it.
  static const bool ok = enet_initialize() == 0;
  return ok;
}

void* id_tag(int id) { return reinterpret_cast<void*>(static_cast<intptr_t>(id)); }
int tag_id(const ENetPeer* p) { return static_cast<int>(reinterpret_cast<intptr_t>(p->data)); }

}  // namespace

Link::Link() = default;
Link::~Link() { close(); }

bool Link::connected() const {
  if (_mode == Mode::Server) return true;
  if (_mode == Mode::Client) return _client_id != 0;
  return false;
}

std::vector<int> Link::peers() const {
  std::vector<int> ids;
  if (_mode == Mode::Server)
    for (const auto& [id, p] : _clients) ids.push_back(id);
  else if (_mode == Mode::Client && _client_id != 0)
    ids.push_back(HOST_ID);
  return ids;
}

void Link::reset_endpoint() {
  if (_host) enet_host_destroy(_host);
  _host = nullptr;
  _server = nullptr;
  _clients.clear();
  _client_id = 0;
  _mode = Mode::Offline;
  ++_generation;
}

bool Link::listen(uint16_t port, std::size_t max_clients) {
  close();
  if (!enet_ready()) {
    log_line("net", "ENet did not start");
    return false;
  }
  ENetAddress addr{};
  addr.host = ENET_HOST_ANY;
  addr.port = port;
  _host = enet_host_create(&addr, max_clients, CHANNELS, 0, 0);
  if (!_host) {
    log_f("net", "cannot open a room on port %u", unsigned(port));
    return false;
  }
  _host->maximumPacketSize = MAX_PACKET;
  _host->maximumWaitingData = 4 * MAX_PACKET;
  _mode = Mode::Server;
  _next_id = 2;
  ++_generation;
  return true;
}

bool Link::connect(const std::string& ipv4, uint16_t port) {
  close();
  in_addr parsed{};
  if (inet_pton(AF_INET, ipv4.c_str(), &parsed) != 1) {
    log_f("net", "not an IPv4 address: \"%.64s\"", ipv4.c_str());
    return false;
  }
  if (!enet_ready()) return false;
  _host = enet_host_create(nullptr, 1, CHANNELS, 0, 0);
  if (!_host) {
    log_line("net", "cannot make a client endpoint");
    return false;
  }
  _host->maximumPacketSize = MAX_PACKET;
  _host->maximumWaitingData = 4 * MAX_PACKET;
  ENetAddress addr{};
  addr.host = parsed.s_addr;  // both in network byte order
  addr.port = port;
  _server = enet_host_connect(_host, &addr, CHANNELS, 0);
  if (!_server) {
    log_line("net", "cannot start the connection");
    enet_host_destroy(_host);
    _host = nullptr;
    return false;
  }
  enet_peer_timeout(_server, _timeouts.limit, _timeouts.connect_min_ms, _timeouts.connect_max_ms);
  _mode = Mode::Client;
  _client_id = 0;
  ++_generation;
  enet_host_flush(_host);
  return true;
}

void Link::close() {
  if (!_host) {
    reset_endpoint();
    return;
  }
  // disconnect_now sends the notice at once, so peers learn of it without waiting for a timeout.
  for (std::size_t i = 0; i < _host->peerCount; ++i) {
    ENetPeer* p = &_host->peers[i];
    if (p->state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(p, 0);
  }
  enet_host_flush(_host);
  reset_endpoint();
}

bool Link::send_packet(ENetPeer* peer, const Bytes& packet, Channel channel) {
  enet_uint32 flags = channel == Channel::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
  ENetPacket* p = enet_packet_create(packet.data(), packet.size(), flags);
  if (!p) return false;
  if (enet_peer_send(peer, uint8_t(channel), p) != 0) {
    enet_packet_destroy(p);
    return false;
  }
  return true;
}

const CallSpec* Link::_checked_spec(const std::string& name, const List& args) const {
  const CallSpec* spec = _calls.spec(name);
  if (!spec) {
    log_f("net", "not sent: %s is not a known call", name.c_str());
    return nullptr;
  }
  std::string bad = CallTable::check_args(*spec, args);
  if (!bad.empty()) {
    log_f("net", "not sent: %s", bad.c_str());
    return nullptr;
  }
  return spec;
}

bool Link::send(int target, const std::string& name, const List& args) {
  const CallSpec* spec = _checked_spec(name, args);
  if (!spec) return false;
  const int self = unique_id();
  const bool to_all = target == EVERYONE;
  if (spec->call_local && (to_all || target == self)) {
    const uint64_t gen = _generation;
    CallHandler handler = *_calls.handler(name);
    if (handler) handler(self, args);
    // The handler may have closed or replaced the link; its remote copies then have nowhere to go.
    if (gen != _generation) return true;
    spec = _calls.spec(name);
    if (!spec) return true;
  }
  if (target == self) return true;
  if (!_host || !connected()) return to_all;
  Bytes packet = encode_call(name, args);
  if (_mode == Mode::Client) {
    if (!to_all && target != HOST_ID) {
      log_f("net", "not sent: %s to peer %d (a client reaches only the host)", name.c_str(), target);
      return false;
    }
    bool ok = send_packet(_server, packet, spec->channel);
    enet_host_flush(_host);
    return ok;
  }
  bool ok = true;
  if (to_all) {
    for (auto& [id, peer] : _clients) ok = send_packet(peer, packet, spec->channel) && ok;
  } else {
    auto it = _clients.find(target);
    if (it == _clients.end()) return false;
    ok = send_packet(it->second, packet, spec->channel);
  }
  enet_host_flush(_host);
  return ok;
}

bool Link::send_to(const std::vector<int>& targets, const std::string& name, const List& args) {
  const CallSpec* spec = _checked_spec(name, args);
  if (!spec) return false;
  if (!_host || !connected() || targets.empty()) return true;
  Bytes packet = encode_call(name, args);
  bool ok = true;
  for (int id : targets) {
    if (_mode == Mode::Client) {
      if (id == HOST_ID) ok = send_packet(_server, packet, spec->channel) && ok;
      continue;
    }
    auto it = _clients.find(id);
    if (it != _clients.end()) ok = send_packet(it->second, packet, spec->channel) && ok;
  }
  enet_host_flush(_host);
  return ok;
}

void Link::poll() {
  const uint64_t gen = _generation;
  ENetEvent ev;
  while (_host && gen == _generation) {
    int r = enet_host_service(_host, &ev, 0);
    if (r < 0) {
      log_line("net", "transport error while polling");
      break;
    }
    if (r == 0) break;
    handle_event(&ev);
  }
  if (_host) enet_host_flush(_host);
}

void Link::handle_event(void* event) {
  ENetEvent& ev = *static_cast<ENetEvent*>(event);
  switch (ev.type) {
    case ENET_EVENT_TYPE_CONNECT:
      if (_mode == Mode::Server) {
        int id = _next_id++;
        ev.peer->data = id_tag(id);
        enet_peer_timeout(ev.peer, _timeouts.limit, _timeouts.play_min_ms, _timeouts.play_max_ms);
        _clients[id] = ev.peer;
        Bytes welcome{PACKET_WELCOME, uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24)};
        send_packet(ev.peer, welcome, Channel::Reliable);
        enet_host_flush(_host);
        if (on_peer_connected) on_peer_connected(id);
      } else if (_mode == Mode::Client) {
        enet_peer_timeout(ev.peer, _timeouts.limit, _timeouts.play_min_ms, _timeouts.play_max_ms);
      }
      break;
    case ENET_EVENT_TYPE_DISCONNECT:
      if (_mode == Mode::Server) {
        int id = tag_id(ev.peer);
        ev.peer->data = nullptr;
        if (id != 0 && _clients.erase(id) && on_peer_disconnected) on_peer_disconnected(id);
      } else if (_mode == Mode::Client) {
        bool was_in = _client_id != 0;
        reset_endpoint();
        if (was_in) {
          if (on_server_disconnected) on_server_disconnected();
        } else if (on_connection_failed) {
          on_connection_failed();
        }
      }
      break;
    case ENET_EVENT_TYPE_RECEIVE: {
      Bytes data(ev.packet->data, ev.packet->data + ev.packet->dataLength);
      enet_packet_destroy(ev.packet);
      if (_mode == Mode::Client) {
        if (!data.empty() && data[0] == PACKET_WELCOME) {
          if (data.size() != 5 || _client_id != 0) {
            _drops.drop("dropped a malformed or repeated welcome from the host");
            break;
          }
          int id = int(uint32_t(data[1]) | uint32_t(data[2]) << 8 | uint32_t(data[3]) << 16 |
                       uint32_t(data[4] & 0x7F) << 24);
          if (id <= HOST_ID) {
            _drops.drop("dropped a welcome with a bad peer id");
            break;
          }
          _client_id = id;
          if (on_connected) on_connected();
          break;
        }
        if (_client_id == 0) {
          _drops.drop("dropped a call that came before the welcome");
          break;
        }
        receive_packet(HOST_ID, data.data(), data.size());
      } else if (_mode == Mode::Server) {
        int id = tag_id(ev.peer);
        if (id == 0) break;
        receive_packet(id, data.data(), data.size());
      }
      break;
    }
    case ENET_EVENT_TYPE_NONE: break;
  }
}

void Link::receive_packet(int sender, const uint8_t* data, std::size_t size) {
  std::string err;
  auto call = decode_call(data, size, &err);
  if (!call) {
    _drops.drop("dropped a packet of " + std::to_string(size) + " bytes from peer " +
                std::to_string(sender) + ": " + err);
    return;
  }
  dispatch(sender, *call);
}

void Link::dispatch(int sender, const Call& call) {
  const CallSpec* spec = _calls.spec(call.name);
  if (!spec) {
    _drops.drop("dropped unknown call " + call.name + " from peer " + std::to_string(sender));
    return;
  }
  if (spec->host_only && sender != HOST_ID) {
    _drops.drop("dropped host-only call " + call.name + " from peer " + std::to_string(sender));
    return;
  }
  std::string bad = CallTable::check_args(*spec, call.args);
  if (!bad.empty()) {
    _drops.drop("dropped call from peer " + std::to_string(sender) + ": " + bad);
    return;
  }
  // Copy the handler: it may unregister itself (a session being freed) while it runs.
  CallHandler handler = *_calls.handler(call.name);
  if (handler) handler(sender, call.args);
}

}  // namespace engine::net
