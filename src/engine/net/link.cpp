// Endpoints, peer numbering and checked delivery of named calls.
#include "engine/net/link.h"

#include "engine/log.h"
#include "engine/net/enet_transport.h"
#include "engine/net/local_net.h"

namespace engine::net {
namespace {

// Runs one endpoint, either a server with numbered clients or a client of one host, and moves
// named calls across it. Outgoing calls are looked up in the call table, encoded and given to the
// transport; poll() takes events back, and a received call must pass decoding and the checks in
// dispatch before its handler runs. A client counts as connected only once the welcome packet has
// given it an id. Handlers and callbacks may close or reopen the link in the middle of this work,
// so opening and resetting change _generation, and code that goes on afterwards compares it first.
constexpr uint8_t PACKET_WELCOME = 0xC0;  // host → client: [kind][u32 client id, little-endian]
// ENet ends a whole service pass when one send fails, before it reads anything; the failed
// peer's packets are gone by then, so servicing again reaches the others. At most this often
// in one poll, for a socket that fails for everyone.
constexpr int SERVICE_RETRIES = 8;

}  // namespace

Link::Link() = default;
Link::~Link() { close(); }

// A server is connected as soon as it listens, even without clients. For a client the transport's
// Connect event is not enough, as it has no id yet.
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

// Drops the endpoint without a goodbye, which is close()'s part, and runs no callbacks. The maps
// are cleared with the host because their peer handles mean nothing without it.
void Link::reset_endpoint() {
  _host.reset();
  _server = 0;
  _clients.clear();
  _ids.clear();
  _client_id = 0;
  _mode = Mode::Offline;
  ++_generation;
}

void Link::_opened_server() {
  _mode = Mode::Server;
  // Peer 1 is the host, so clients start at 2. The number only counts up while the server is open,
  // so a late reference to a departed peer cannot hit a newcomer.
  _next_id = 2;
  ++_generation;
}

void Link::_opened_client() {
  // The attempt to connect has its own time limits; the Connect event replaces them with those for
  // play.
  _host->set_timeout(_server, _timeouts.limit, _timeouts.connect_min_ms, _timeouts.connect_max_ms);
  _host->flush();
  _mode = Mode::Client;
  _client_id = 0;
  ++_generation;
}

// The old link is closed first, so a failure leaves this one offline, not on its former endpoint.
bool Link::listen(uint16_t port, std::size_t max_clients) {
  close();
  _host = enet_listen(port, max_clients, MAX_PACKET);
  if (!_host) return false;
  _opened_server();
  return true;
}

bool Link::connect(const std::string& ipv4, uint16_t port) {
  close();
  _host = enet_connect(ipv4, port, MAX_PACKET, _server);
  if (!_host) return false;
  _opened_client();
  return true;
}

bool Link::listen_local(LocalNet& network, std::size_t max_clients) {
  close();
  _host = network.listen(max_clients);
  if (!_host) {
    log_line("net", "the in-process network already has a room");
    return false;
  }
  _opened_server();
  return true;
}

bool Link::connect_local(LocalNet& network) {
  close();
  _host = network.connect(_server);
  _opened_client();
  return true;
}

void Link::close() {
  // May wait up to linger_ms for queued data. No on_peer_disconnected follows for the clients, so
  // whoever closes the link does that cleanup.
  if (_host) _host->disconnect_all(_timeouts.linger_ms);
  reset_endpoint();
}

void Link::drop_peer(int id, const std::string& why) {
  if (_mode != Mode::Server) return;
  auto it = _clients.find(id);
  if (it == _clients.end()) return;
  log_f("net", "dropped peer %d: %s", id, why.c_str());
  // The handle is copied before its entry goes, and both maps are updated before the callback,
  // which therefore sees the peer gone. Should a Disconnect event still come for it, handle_event
  // finds no id and ignores it.
  const uintptr_t peer = it->second;
  _clients.erase(it);
  _ids.erase(peer);
  _host->drop(peer);
  if (on_peer_disconnected) on_peer_disconnected(id);
}

void Link::_drop_laggards() {
  if (_mode != Mode::Server) return;
  // A copy, because drop_peer erases from _clients and would invalidate an iterator over it.
  std::vector<std::pair<int, uintptr_t>> clients(_clients.begin(), _clients.end());
  const uint64_t gen = _generation;
  for (const auto& [id, peer] : clients) {
    if (gen != _generation) return;  // a handler closed the link
    const std::size_t behind = _host->backlog(peer);
    if (behind > MAX_BACKLOG)
      drop_peer(id, std::to_string(behind / 1024) + " KB sent to it are still unacknowledged");
  }
}

// Needs an open _host. Traffic counts only packets the transport accepted, by their own size,
// without its headers or repeats.
bool Link::send_packet(uintptr_t peer, const Bytes& packet, Channel channel) {
  if (!_host->send(peer, packet, channel)) return false;
  _traffic.bytes_out += packet.size();
  ++_traffic.packets_out;
  return true;
}

void Link::flush() {
  if (_host) _host->flush();
}

// Stops a bad call at the sender, with a reason in the log, where the receiver's dispatch would
// drop it. The returned pointer belongs to the call table and must not be kept once the call may
// have been removed.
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
    // Looked up again because the handler may have removed or replaced the call, which leaves the
    // earlier pointer stale. If it is gone, the local run still counts as success.
    spec = _calls.spec(name);
    if (!spec) return true;
  }
  if (target == self) return true;
  // Offline, a call to everyone succeeds because there is nobody to reach, while one to a
  // particular peer fails.
  if (!_host || !connected()) return to_all;
  Bytes packet = encode_call(name, args);
  if (_mode == Mode::Client) {
    if (!to_all && target != HOST_ID) {
      log_f("net", "not sent: %s to peer %d (a client reaches only the host)", name.c_str(), target);
      return false;
    }
    return send_packet(_server, packet, spec->channel);
  }
  bool ok = true;
  if (to_all) {
    // send_packet stands to the left of && so that it runs for every client; the other way round,
    // one failure would skip all the clients after it.
    for (auto& [id, peer] : _clients) ok = send_packet(peer, packet, spec->channel) && ok;
  } else {
    auto it = _clients.find(target);
    if (it == _clients.end()) return false;
    ok = send_packet(it->second, packet, spec->channel);
  }
  return ok;
}

// Encodes once for all targets. Unlike send(), it never runs the call on this device, even with
// call_local set.
bool Link::send_to(const std::vector<int>& targets, const std::string& name, const List& args) {
  if (!_checked_spec(name, args)) return false;
  if (!_host || !connected() || targets.empty()) return true;
  return send_encoded_to(targets, name, encode_call(name, args));
}

// The packet must have been encoded for this same name, which here only selects the channel; the
// arguments are not checked again. Targets that are not connected are skipped without changing the
// result.
bool Link::send_encoded_to(const std::vector<int>& targets, const std::string& name, const Bytes& packet) {
  const CallSpec* spec = _calls.spec(name);
  if (!spec) {
    log_f("net", "not sent: %s is not a known call", name.c_str());
    return false;
  }
  if (!_host || !connected() || targets.empty()) return true;
  bool ok = true;
  for (int id : targets) {
    if (_mode == Mode::Client) {
      if (id == HOST_ID) ok = send_packet(_server, packet, spec->channel) && ok;
      continue;
    }
    auto it = _clients.find(id);
    if (it != _clients.end()) ok = send_packet(it->second, packet, spec->channel) && ok;
  }
  return ok;
}

void Link::poll() {
  _drops.tick();
  const uint64_t gen = _generation;
  TransportEvent ev;
  int errors = 0;
  // An event's callback may close the link or open another. Either ends the loop, and a new
  // endpoint gets its events at the next poll.
  while (_host && gen == _generation) {
    int r = _host->service(ev);
    if (r < 0) {
      _drops.drop("a send failed at the socket; the other peers are served on");
      // Errors add up over the whole poll, not just in a row: with 8 retries the ninth one ends
      // the loop.
      if (++errors > SERVICE_RETRIES) break;
      continue;
    }
    if (r == 0) break;
    handle_event(ev);
  }
  if (_host && gen == _generation) _drop_laggards();
  // Sends what the handlers queued during this poll now, not at the next one.
  if (_host) _host->flush();
}

void Link::handle_event(TransportEvent& ev) {
  using Kind = TransportEvent::Kind;
  switch (ev.kind) {
    case Kind::Connect:
      if (_mode == Mode::Server) {
        int id = _next_id++;
        _ids[ev.peer] = id;
        _host->set_timeout(ev.peer, _timeouts.limit, _timeouts.play_min_ms, _timeouts.play_max_ms);
        _clients[id] = ev.peer;
        // Id 300 (0x12C) goes out as C0 2C 01 00 00. It is queued before the callback runs, so
        // reliable calls sent from there arrive after it; a client drops calls that come before
        // its welcome.
        Bytes welcome{PACKET_WELCOME, uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24)};
        send_packet(ev.peer, welcome, Channel::Reliable);
        if (on_peer_connected) on_peer_connected(id);
      } else if (_mode == Mode::Client) {
        _host->set_timeout(ev.peer, _timeouts.limit, _timeouts.play_min_ms, _timeouts.play_max_ms);
      }
      break;
    case Kind::Disconnect:
      if (_mode == Mode::Server) {
        auto it = _ids.find(ev.peer);
        if (it == _ids.end()) break;
        int id = it->second;
        _ids.erase(it);
        if (_clients.erase(id) && on_peer_disconnected) on_peer_disconnected(id);
      } else if (_mode == Mode::Client) {
        // Read before the reset clears it, to tell a lost session from an attempt that never
        // completed. The reset precedes the callbacks, so they find the link offline and may
        // connect again.
        bool was_in = _client_id != 0;
        reset_endpoint();
        if (was_in) {
          if (on_server_disconnected) on_server_disconnected();
        } else if (on_connection_failed) {
          on_connection_failed();
        }
      }
      break;
    case Kind::Receive: {
      Bytes& data = ev.data;
      _traffic.bytes_in += data.size();
      ++_traffic.packets_in;
      if (_mode == Mode::Client) {
        if (!data.empty() && data[0] == PACKET_WELCOME) {
          // A second welcome is refused so that the id stays fixed for the session.
          if (data.size() != 5 || _client_id != 0) {
            _drops.drop("dropped a malformed or repeated welcome from the host");
            break;
          }
          int id = int(uint32_t(data[1]) | uint32_t(data[2]) << 8 | uint32_t(data[3]) << 16 |
                       uint32_t(data[4] & 0x7F) << 24);
          // The mask on the last byte keeps the id from turning negative, and this test refuses 0,
          // which stands for not connected, and 1, the host's own id.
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
        receive_packet(HOST_ID, data.data(), data.size(), ev.channel);
      } else if (_mode == Mode::Server) {
        auto it = _ids.find(ev.peer);
        if (it == _ids.end()) break;
        if (data.size() > MAX_PACKET) {
          _drops.drop("dropped an oversized packet from peer " + std::to_string(it->second));
          break;
        }
        receive_packet(it->second, data.data(), data.size(), ev.channel);
      }
      break;
    }
    case Kind::None: break;
  }
}

// A packet that does not decode costs only itself; its sender stays connected.
void Link::receive_packet(int sender, const uint8_t* data, std::size_t size, Channel channel) {
  std::string err;
  auto call = decode_call(data, size, &err);
  if (!call) {
    _drops.drop("dropped a packet of " + std::to_string(size) + " bytes from peer " +
                std::to_string(sender) + ": " + err);
    return;
  }
  dispatch(sender, *call, channel);
}

// The sender's number comes from the connection, not from the packet. Handlers get the argument
// list as it is, so check_args has to pass before one runs.
void Link::dispatch(int sender, const Call& call, Channel channel) {
  const CallSpec* spec = _calls.spec(call.name);
  if (!spec) {
    _drops.drop("dropped unknown call " + call.name + " from peer " + std::to_string(sender));
    return;
  }
  // A reliable call relies on arriving once and in order with the sender's other calls.
  if (spec->channel == Channel::Reliable && channel != Channel::Reliable) {
    _drops.drop("dropped " + call.name + " from peer " + std::to_string(sender) +
                ": a reliable call that came on the unreliable channel");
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
  // A call may be registered with an empty handler; it then passes the checks and nothing runs.
  if (handler) handler(sender, call.args);
}

}  // namespace engine::net
