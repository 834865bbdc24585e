// The one place where the play session admits a call, whether it came over the link or from a
// direct local call: it checks the call against its declaration (known name, arity, types,
// finite numbers, sizes), then the receipt rules, then runs the handler. Anything else is dropped
// with one rate-limited "[net]" line naming the call and the sender.
//
// Receipt rules:
//  - nothing is handled while the session is not built;
//  - a request does nothing on a device that is not the host;
//  - the host acts on a request only when the peer it names is its sender, and, for a remote
//    sender, only while that peer is ready (a request still in flight from the last level must
//    not act on this one, whose prop ids start over at 1);
//  - a hero message is accepted by the host only from the hero's own peer, by a client only from
//    the host;
//  - host events are accepted only from the host.
// A call whose handler has not been written yet is dropped with a line, too.
//
// Owned by World; needs nothing of it but the role flags, so tests and the fuzzer run it alone.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/net/drop_log.h"
#include "engine/net/value.h"
#include "session/calls.h"

namespace session {

class CallGate {
 public:
  static constexpr std::size_t MAX_TEXT = 1024;   // bytes in one text or key
  static constexpr std::size_t MAX_ITEMS = 4096;  // entries in one list or map

  struct Role {
    bool built = false;
    bool is_host = true;
    int my_id = 1;
    std::function<bool(int peer)> is_ready;  // host: whether a client has loaded this level
  };

  using Handler = std::function<void(int sender, const engine::net::List& args)>;

  std::function<Role()> role;

  void on(std::string_view name, Handler handler);
  bool handles(std::string_view name) const { return _handlers.count(std::string(name)) != 0; }

  // Checks and runs one call from `sender`; false when it was dropped.
  bool deliver(std::string_view name, int sender, const engine::net::List& args);

  // Empty when the call may run on this device, else why not.
  std::string refusal(const SessionCall& call, int sender, const engine::net::List& args, const Role& r) const;

  // Empty when every number in the value is finite and every text, list and map is in bounds.
  static std::string unsound(const engine::net::Value& v, int depth = 0);

  int dropped() const { return _dropped; }
  engine::net::DropLog& drops() { return _drops; }

 private:
  std::map<std::string, Handler, std::less<>> _handlers;
  engine::net::DropLog _drops;
  int _dropped = 0;
};

}  // namespace session
