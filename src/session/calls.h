// The catalogue of the play session's remote calls: every call of World, declared once with its
// argument types, minimum arity, channel, whether only the host may send it and whether a sender
// may also run it on itself. World registers these on the link; the call gate (call_gate.h)
// checks every received or direct call against them before a handler runs.
//
// Three groups: requests (rq_*, any peer to the host, each naming the peer that sends it), host
// events (ev_* and the full-state rpc_*), and the hero messages (rpc_hero_*, which every device
// sends about its own hero and the host relays).
#pragma once
#include <string_view>
#include <vector>

#include "engine/net/call.h"

namespace session {

enum class CallGroup { HeroMessage, Request, Event };

struct SessionCall {
  engine::net::CallSpec spec;
  CallGroup group = CallGroup::Event;
  // Requests: where the named peer is: the argument at `peer_arg`, or, when `peer_key` is set,
  // that key of the record at `peer_arg`. Hero messages: their pid is argument 0.
  int peer_arg = 0;
  std::string_view peer_key;
};

// All 37 calls, in catalogue order.
const std::vector<SessionCall>& session_calls();
// The call of that name, or null.
const SessionCall* session_call(std::string_view name);

}  // namespace session
