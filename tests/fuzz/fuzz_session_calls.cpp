// Fuzz target: any packet a peer can send to the play session, through the link's checks and the
// session's call gate (declarations, finite numbers, sizes, receipt rules) into handlers that
// read every argument the way the session's handlers do. The first byte picks this device's
// role and the sender. Nothing may crash, hang or allocate without bound, and no handler may see
// a call that breaks its declaration or the receipt rules.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/log.h"
#include "engine/net/link.h"
#include "session/call_gate.h"
#include "session/calls.h"
#include "session/snapshot.h"

namespace {

struct Rig {
  engine::net::Link link;
  session::CallGate gate;
  session::CallGate::Role role;
  Rig() {
    engine::set_log_sink([](std::string_view, void*) {}, nullptr);
    gate.role = [this] { return role; };
    for (const session::SessionCall& c : session::session_calls()) {
      const std::string name = c.spec.name;
      link.register_call(c.spec, [this, name](int sender, const engine::net::List& args) {
        gate.deliver(name, sender, args);
      });
      gate.on(name, [this, &c](int sender, const engine::net::List& args) { check(c, sender, args); });
    }
  }
  void check(const session::SessionCall& c, int sender, const engine::net::List& args) {
    if (!engine::net::CallTable::check_args(c.spec, args).empty()) std::abort();
    if (!role.built) std::abort();
    if (c.group == session::CallGroup::Event && sender != 1) std::abort();
    if (c.group == session::CallGroup::Request && !role.is_host) std::abort();
    for (const auto& a : args) {
      if (!session::CallGate::unsound(a).empty()) std::abort();
      if (a.is(engine::net::Type::Float) && !std::isfinite(a.as_float())) std::abort();
    }
    if (c.spec.name == "ev_snap") session::snapshot::read(args[0].bytes());
  }
};

Rig& rig() {
  static Rig* r = new Rig();
  return *r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Rig& r = rig();
  const uint8_t mode = data[0];
  r.role.built = (mode & 1) != 0;
  r.role.is_host = (mode & 2) != 0;
  r.role.my_id = r.role.is_host ? 1 : 2 + ((mode >> 2) & 1);
  const bool ready = (mode & 8) != 0;
  r.role.is_ready = [ready](int) { return ready; };
  const int sender = 1 + ((mode >> 4) & 3);
  r.link.receive_packet(sender, data + 1, size - 1);
  return 0;
}
