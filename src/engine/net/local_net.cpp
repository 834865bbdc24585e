// The in-process network: endpoints with inboxes, sequenced unreliable paths, seeded losses.
#include "engine/net/local_net.h"

#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "engine/rng.h"

namespace engine::net {

namespace {
// An endpoint's handle as its peers see it: its number + 1, so that 0 stays free.
uintptr_t handle_of(int endpoint) { return uintptr_t(endpoint) + 1; }
int endpoint_of(uintptr_t handle) { return int(handle) - 1; }

struct Item {
  TransportEvent event;
  Channel channel = Channel::Reliable;
  uint64_t seq = 0;  // unreliable packets: the sender's running number on this path
};
}  // namespace

// Held by shared_ptr from the LocalNet and from each LocalEndpoint, so it lives until the last of
// them goes. An endpoint's number is its index in `endpoints`, which only grows: a closed endpoint
// keeps its slot, and its number is not given out again.
struct LocalNet::State {
  struct Endpoint {
    bool open = true;
    bool server = false;
    std::size_t room = 0;
    // A connection that ends leaves its entry here as false instead of being erased, so code that
    // asks whether a peer is connected must read the value as well as look for the key.
    std::map<int, bool> peers;  // endpoint number → connected
    std::deque<Item> inbox;
    std::map<int, uint64_t> next_seq;   // unreliable, by receiver
    std::map<int, uint64_t> last_seq;   // unreliable, by sender: newest one taken
    std::map<int, Item> held;           // unreliable, by receiver: a packet held back
  };
  Options options;
  Rng rng;
  std::function<void(const Sent&)> tap;
  std::vector<Endpoint> endpoints;
  int server = -1;

  // Null for a closed endpoint and for a number out of range, such as server == -1. The pointer
  // goes into a vector, so adding an endpoint may leave it dangling: fetch it after any
  // emplace_back.
  Endpoint* at(int e) { return e >= 0 && e < int(endpoints.size()) && endpoints[std::size_t(e)].open ? &endpoints[std::size_t(e)] : nullptr; }

  void push(int to, Item item) {
    if (Endpoint* t = at(to)) t->inbox.push_back(std::move(item));
  }

  // False means there is no open connection between the two. A packet taken by the drop chance
  // still returns true, because a sender on an unreliable channel is not told of a loss.
  bool send(int from, int to, const Bytes& packet, Channel channel) {
    Endpoint* f = at(from);
    Endpoint* t = at(to);
    if (!f || !t || !f->peers.count(to) || !f->peers[to]) return false;
    Item item;
    item.event.kind = TransportEvent::Kind::Receive;
    item.event.peer = handle_of(from);
    item.event.data = packet;
    item.channel = channel;
    if (channel == Channel::Reliable) {
      if (tap) tap(Sent{from, to, channel, &packet, false});
      push(to, std::move(item));
      return true;
    }
    // Numbered in sending order before the packet can be lost or held, so the first on a path is 1
    // and a held packet keeps its lower number. That number is how service() knows it as stale.
    item.seq = ++f->next_seq[to];
    // With a chance of 0 no number is drawn, so turning drop or reorder on or off also changes
    // which draws the later packets get.
    const bool lost = options.drop > 0 && rng.F() < options.drop;
    if (tap) tap(Sent{from, to, channel, &packet, lost});
    if (lost) return true;
    // At most one packet is held per receiver, and the one that releases it is not itself
    // considered for holding. Example: 1 is held, 2 comes; the inbox gets 2, then 1, and service()
    // delivers 2 and discards 1. A held packet has no timer: it waits until a later unreliable
    // packet on this path survives the drop chance.
    auto held = f->held.find(to);
    if (held != f->held.end()) {  // the held packet goes after this newer one
      Item older = std::move(held->second);
      f->held.erase(held);
      push(to, std::move(item));
      push(to, std::move(older));
      return true;
    }
    if (options.reorder > 0 && rng.F() < options.reorder) {
      f->held[to] = std::move(item);
      return true;
    }
    push(to, std::move(item));
    return true;
  }

  // One connection ends: the other side is told; this side learns nothing more of it.
  void drop(int from, int to) {
    Endpoint* f = at(from);
    if (!f || !f->peers.count(to) || !f->peers[to]) return;
    f->peers[to] = false;
    f->held.erase(to);
    if (Endpoint* p = at(to)) {
      p->peers[from] = false;
      Item item;
      item.event.kind = TransportEvent::Kind::Disconnect;
      item.event.peer = handle_of(from);
      p->inbox.push_back(std::move(item));
    }
  }

  void disconnect(int from) {
    Endpoint* f = at(from);
    if (!f) return;
    std::vector<int> connected;
    for (const auto& [peer, on] : f->peers)
      if (on) connected.push_back(peer);
    for (int peer : connected) drop(from, peer);
    f->held.clear();
  }

  // What `from` sent to `to` that `to` has not taken yet.
  std::size_t backlog(int from, int to) const {
    // Counts payload bytes still in the receiver's inbox; a packet in `held` is not included.
    // Connect and Disconnect items carry no data and add nothing, and a closed endpoint's inbox is
    // empty, so it gives 0.
    if (to < 0 || to >= int(endpoints.size())) return 0;
    std::size_t bytes = 0;
    for (const Item& item : endpoints[std::size_t(to)].inbox)
      if (item.event.peer == handle_of(from)) bytes += item.event.data.size();
    return bytes;
  }

  void close(int e) {
    // Must come before `open` is cleared: at() no longer finds a closed endpoint, so disconnect()
    // would return early and the peers would never be told.
    disconnect(e);
    if (Endpoint* f = at(e)) {
      f->open = false;
      f->inbox.clear();
    }
    // Frees the server place, so that listen() can open another one, under a new number.
    if (server == e) server = -1;
  }

  // Hands out at most one event per call. Discarded packets are passed over inside the loop, so 0
  // really means an empty inbox; -1 means this endpoint is closed.
  int service(int e, TransportEvent& out) {
    Endpoint* f = at(e);
    if (!f) return -1;
    while (!f->inbox.empty()) {
      Item item = std::move(f->inbox.front());
      f->inbox.pop_front();
      const int from = endpoint_of(item.event.peer);
      if (item.event.kind == TransportEvent::Kind::Receive) {
        if (!f->peers.count(from) || !f->peers[from]) continue;  // sent before a disconnection
        if (item.channel == Channel::Unreliable) {
          uint64_t& last = f->last_seq[from];
          // last_seq starts at 0 and numbers at 1, so the first packet passes. Gaps are accepted:
          // after 3, packet 5 is taken, and a late 4 is then dropped.
          if (item.seq <= last) continue;  // overtaken by a newer one: stale
          last = item.seq;
        }
      }
      out = std::move(item.event);
      // send() records the channel only on the Item, so it has to be copied into the event here.
      out.channel = item.channel;
      return 1;
    }
    return 0;
  }
};

namespace {

class LocalEndpoint final : public Transport {
 public:
  LocalEndpoint(std::shared_ptr<LocalNet::State> s, int self) : _s(std::move(s)), _self(self) {}
  // Destroying the endpoint is what closes it: its peers get their Disconnect and a server's place
  // becomes free.
  ~LocalEndpoint() override { _s->close(_self); }
  bool send(uintptr_t peer, const Bytes& packet, Channel channel) override {
    return _s->send(_self, endpoint_of(peer), packet, channel);
  }
  int service(TransportEvent& out) override { return _s->service(_self, out); }
  // send() puts packets straight into the receiver's inbox, so nothing waits here to be flushed.
  void flush() override {}
  void set_timeout(uintptr_t, uint32_t, uint32_t, uint32_t) override {}
  std::size_t backlog(uintptr_t peer) const override { return _s->backlog(_self, endpoint_of(peer)); }
  void drop(uintptr_t peer) override { _s->drop(_self, endpoint_of(peer)); }
  // Inboxes keep their order, so what was sent before the goodbye is read before it.
  void disconnect_all(uint32_t) override { _s->disconnect(_self); }

 private:
  std::shared_ptr<LocalNet::State> _s;
  int _self;
};

}  // namespace

LocalNet::LocalNet() : LocalNet(Options{}) {}
LocalNet::LocalNet(Options options) : _s(std::make_shared<State>()) {
  _s->options = options;
  _s->rng.seed(options.seed);
}
LocalNet::~LocalNet() = default;

void LocalNet::set_options(const Options& options) { _s->options = options; }
void LocalNet::set_tap(std::function<void(const Sent&)> tap) { _s->tap = std::move(tap); }

std::unique_ptr<Transport> LocalNet::listen(std::size_t max_clients) {
  if (_s->server >= 0) return nullptr;
  const int e = int(_s->endpoints.size());
  _s->endpoints.emplace_back();
  _s->endpoints.back().server = true;
  _s->endpoints.back().room = max_clients;
  _s->server = e;
  return std::make_unique<LocalEndpoint>(_s, e);
}

std::unique_ptr<Transport> LocalNet::connect(uintptr_t& server) {
  const int e = int(_s->endpoints.size());
  // Added before `host` is looked up below, since growing the vector may move the endpoints.
  _s->endpoints.emplace_back();
  const int srv = _s->server;
  // Without a server this is still a nonzero handle (0 + 1 = 1), and the Disconnect event queued
  // below carries the same one.
  server = handle_of(srv >= 0 ? srv : 0);
  State::Endpoint* host = _s->at(srv);
  std::size_t in_room = 0;
  // Counts only live connections, so a client that left gives its place back.
  if (host)
    for (const auto& [peer, on] : host->peers) in_room += on ? 1 : 0;
  Item mine;
  mine.event.peer = server;
  if (host && in_room < host->room) {
    // Both sides count as connected at once, before either has serviced its Connect. The host's
    // Connect is queued before the client can send, so it is read ahead of the client's first
    // packet.
    host->peers[e] = true;
    _s->endpoints[std::size_t(e)].peers[srv] = true;
    Item theirs;
    theirs.event.kind = TransportEvent::Kind::Connect;
    theirs.event.peer = handle_of(e);
    host->inbox.push_back(std::move(theirs));
    mine.event.kind = TransportEvent::Kind::Connect;
  } else {
    mine.event.kind = TransportEvent::Kind::Disconnect;  // nobody there, or no room
  }
  _s->endpoints[std::size_t(e)].inbox.push_back(std::move(mine));
  return std::make_unique<LocalEndpoint>(_s, e);
}

}  // namespace engine::net
