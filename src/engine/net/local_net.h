// An in-process network: the second backend of the transport, beside ENet. One server endpoint
// and its clients live in the same process and exchange the very bytes Link would put on the
// wire. Reliable packets arrive once and in order. Unreliable packets may be lost (a seeded
// drop chance) or overtaken by the next one on the same path (a seeded reorder chance); like
// ENet's sequenced channel, a receiver then drops the older packet when it arrives late.
// Nothing is delivered until the receiving endpoint is serviced, so devices stepped one after
// another in one thread see each other's packets in a fixed, repeatable order.
//
// Used by tests and benchmarks (the session hub) through Link::listen_local/connect_local.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/net/transport.h"

namespace engine::net {

class LocalNet {
 public:
  struct Options {
    uint64_t seed = 1;
    double drop = 0.0;     // chance that an unreliable packet is lost
    double reorder = 0.0;  // chance that an unreliable packet is held back behind the next one
  };

  // One packet put on the wire: endpoints are numbered in the order they were opened (the
  // server first, at 0); `lost` when the drop chance took it.
  struct Sent {
    int from = 0, to = 0;
    Channel channel = Channel::Reliable;
    const Bytes* data = nullptr;
    bool lost = false;
  };

  LocalNet();
  explicit LocalNet(Options options);
  ~LocalNet();
  LocalNet(const LocalNet&) = delete;
  LocalNet& operator=(const LocalNet&) = delete;

  // Changes the chances from now on (the generator keeps its place).
  void set_options(const Options& options);

  // Sees every packet sent, for tests that check what crossed the link.
  void set_tap(std::function<void(const Sent&)> tap);

  // A server endpoint; null while another one is open on this network.
  std::unique_ptr<Transport> listen(std::size_t max_clients);
  // A client endpoint. Its Connect event (or, with no server or no room, its Disconnect)
  // comes from its first service(). `server` receives the host's handle.
  std::unique_ptr<Transport> connect(uintptr_t& server);

  struct State;

 private:
  std::shared_ptr<State> _s;
};

}  // namespace engine::net
