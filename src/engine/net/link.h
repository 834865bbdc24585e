// The co-op transport: a server or client endpoint, or none at all (the offline link,
// in which this device is peer 1 and the host). Peers are numbered: the host is 1, each client
// gets its own id from the host when it connects (2, 3, ... never reused within one room).
// Clients talk only to the host; the host talks to any client or to all of them.
//
// Calls are named and declared in the link's CallTable with their argument types. On receipt
// every packet is decoded and checked (known name, arguments of the declared types, host-only
// calls only from peer 1, reliable calls only from the reliable channel) before its handler sees it with the sender's id, which comes from the
// connection, never from the packet. Anything else is dropped with one "[net]" line.
//
// The endpoint is ENet over UDP (listen, connect) or, for tests, an in-process LocalNet
// (listen_local, connect_local); both carry the same bytes and behave the same above it.
//
// Everything is delivered from poll(), which the owner calls once per frame on the main thread;
// there are no threads. Handlers may close or reopen the link from inside poll() or send().
// Used by Net (session calls) and by the play session (requests, events, snapshots).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/call.h"
#include "engine/net/drop_log.h"
#include "engine/net/transport.h"
#include "engine/net/value.h"

namespace engine::net {

class Link {
 public:
  enum class Mode { Offline, Server, Client };

  static constexpr int HOST_ID = 1;
  static constexpr int EVERYONE = 0;
  static constexpr std::size_t MAX_PACKET = 1 << 20;  // bytes in one received packet
  // A server lets go of a client that has this much sent to it and not acknowledged: serving a
  // peer that takes nothing would cost every other player the host's frame.
  static constexpr std::size_t MAX_BACKLOG = 1 << 20;

  // ENet gives up on a peer after these (milliseconds). The connection attempt gets short ones so
  // that a full or absent room is reported within a few seconds, not ENet's default 30.
  struct Timeouts {
    uint32_t limit = 32;
    uint32_t connect_min_ms = 1500, connect_max_ms = 3000;
    uint32_t play_min_ms = 5000, play_max_ms = 15000;
    uint32_t linger_ms = 1000;  // close(): the longest wait for queued packets to arrive
  };

  Link();
  ~Link();
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  // Opens a server on the port with room for max_clients; false (still offline) when it cannot.
  bool listen(uint16_t port, std::size_t max_clients);
  // Starts connecting to a dotted IPv4 address; false (still offline) when the address does not
  // parse or no client can be made. The outcome comes later as on_connected or
  // on_connection_failed.
  bool connect(const std::string& ipv4, uint16_t port);
  // The same over an in-process network (tests); the network must outlive the endpoint.
  bool listen_local(class LocalNet& network, std::size_t max_clients);
  bool connect_local(class LocalNet& network);
  // Sends what is queued (waiting up to the linger time for it to arrive), tells every peer and
  // drops the endpoint; back to the offline link. No events fire.
  void close();
  // Server: lets one client go now, with a "[net]" line giving why; raises on_peer_disconnected.
  void drop_peer(int id, const std::string& why);

  Mode mode() const { return _mode; }
  bool is_offline() const { return _mode == Mode::Offline; }
  bool is_server() const { return _mode != Mode::Client; }  // the offline link counts as host
  int unique_id() const { return _mode == Mode::Client ? _client_id : HOST_ID; }
  // Server: true. Client: true once the host has welcomed it. Offline: false.
  bool connected() const;
  // Server: the connected clients' ids, ascending. Client: {1} once connected.
  std::vector<int> peers() const;

  void set_timeouts(const Timeouts& t) { _timeouts = t; }

  CallTable& calls() { return _calls; }
  void register_call(CallSpec spec, CallHandler handler) { _calls.add(std::move(spec), std::move(handler)); }
  void unregister_call(const std::string& name) { _calls.remove(name); }

  // Sends queue their packets; poll() and flush() put them on the wire, once a frame.
  // Sends a declared call to one peer, or to every peer with EVERYONE. A call declared
  // call_local also runs here, first, when it goes to everyone or to this device itself.
  // False when the call is unknown, its arguments do not fit, or the target cannot be reached.
  bool send(int target, const std::string& name, const List& args);
  // Sends to each listed peer; never runs locally. Ids that are not connected are skipped.
  bool send_to(const std::vector<int>& targets, const std::string& name, const List& args);
  // The same with the packet that encode_call made earlier (a sender that runs the call on
  // itself first encodes before, so that its own handler cannot change what the others get).
  bool send_encoded_to(const std::vector<int>& targets, const std::string& name, const Bytes& packet);

  // Transport events, all raised from poll().
  std::function<void(int id)> on_peer_connected;     // server: a client arrived
  std::function<void(int id)> on_peer_disconnected;  // server: a client left or timed out
  std::function<void()> on_connected;                // client: welcomed by the host
  std::function<void()> on_connection_failed;        // client: never got in
  std::function<void()> on_server_disconnected;      // client: the host is gone

  // Delivers every waiting event and call, lets go of clients past MAX_BACKLOG, then sends
  // what is queued. A failed send to one peer does not stop the others being served.
  void poll();
  // Puts what was queued since the last poll on its way (the frame loop calls it once a frame).
  void flush();

  // Payload bytes and packets this endpoint has taken from and given to the transport.
  struct Traffic {
    uint64_t bytes_in = 0, bytes_out = 0, packets_in = 0, packets_out = 0;
  };
  const Traffic& traffic() const { return _traffic; }

  // Runs a received packet through the same checks and handlers as poll() does, as if `sender`
  // had sent it on `channel`. For tests and fuzzing of the receive path.
  void receive_packet(int sender, const uint8_t* data, std::size_t size, Channel channel = Channel::Reliable);

  DropLog& drops() { return _drops; }

 private:
  // The call's spec when the name is declared and the arguments fit it; else null, with a line.
  const CallSpec* _checked_spec(const std::string& name, const List& args) const;
  void handle_event(TransportEvent& event);
  void _drop_laggards();
  void dispatch(int sender, const Call& call, Channel channel);
  bool send_packet(uintptr_t peer, const Bytes& packet, Channel channel);
  void reset_endpoint();
  void _opened_server();
  void _opened_client();

  Mode _mode = Mode::Offline;
  std::unique_ptr<Transport> _host;
  uintptr_t _server = 0;                     // client mode: the host
  std::map<int, uintptr_t> _clients;         // server mode: welcomed clients by id
  std::map<uintptr_t, int> _ids;             // server mode: client id by handle
  int _client_id = 0;                        // client mode: our id, 0 until welcomed
  int _next_id = 2;
  uint64_t _generation = 0;                  // bumped on every open and close
  Timeouts _timeouts;
  CallTable _calls;
  DropLog _drops;
  Traffic _traffic;
};

}  // namespace engine::net
