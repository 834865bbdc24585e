// Declaration checks and receipt rules for every session call.
#include "session/call_gate.h"

#include <cmath>

namespace session {

using engine::net::List;
using engine::net::Type;
using engine::net::Value;

namespace {
// An argument itself has depth 0, so a number inside 16 nested lists still passes and one inside
// 17 is refused. The limit also bounds the recursion of unsound().
constexpr int MAX_DEPTH = 16;
bool finite(float f) { return std::isfinite(f); }
}  // namespace

void CallGate::on(std::string_view name, Handler handler) { _handlers[std::string(name)] = std::move(handler); }

// Walks the value depth first and returns the first reason found. Each size is tested before the
// entries are visited, so an oversized list or map is refused without a walk through it.
std::string CallGate::unsound(const Value& v, int depth) {
  if (depth > MAX_DEPTH) return "nested too deep";
  switch (v.type()) {
    case Type::Float:
      return std::isfinite(v.as_float()) ? "" : "a number that is not finite";
    case Type::Vec2: {
      auto p = v.as_vec2();
      return finite(p.x) && finite(p.y) ? "" : "a vector that is not finite";
    }
    case Type::Vec3: {
      auto p = v.as_vec3();
      return finite(p.x) && finite(p.y) && finite(p.z) ? "" : "a vector that is not finite";
    }
    case Type::Str:
      return v.str().size() <= MAX_TEXT ? "" : "a text too long";
    case Type::List: {
      if (v.list().size() > MAX_ITEMS) return "a list too long";
      for (const Value& e : v.list())
        if (auto why = unsound(e, depth + 1); !why.empty()) return why;
      return "";
    }
    case Type::IntMap: {
      if (v.int_map().size() > MAX_ITEMS) return "a map too long";
      for (const auto& [k, e] : v.int_map())
        if (auto why = unsound(e, depth + 1); !why.empty()) return why;
      return "";
    }
    case Type::StrMap: {
      if (v.str_map().size() > MAX_ITEMS) return "a map too long";
      for (const auto& [k, e] : v.str_map()) {
        // Text keys share the byte limit of texts; integer keys have no length to check.
        if (k.size() > MAX_TEXT) return "a key too long";
        if (auto why = unsound(e, depth + 1); !why.empty()) return why;
      }
      return "";
    }
    default:
      return "";
  }
}

// Arity and types are checked before anything below indexes args, and the first reason found is
// the one reported.
std::string CallGate::refusal(const SessionCall& call, int sender, const List& args, const Role& r) const {
  std::string bad = engine::net::CallTable::check_args(call.spec, args);
  if (!bad.empty()) return bad;
  for (const Value& a : args)
    if (auto why = unsound(a); !why.empty()) return why;
  if (!r.built) return "the session is not built";
  const int host = 1;
  switch (call.group) {
    case CallGroup::Request: {
      if (!r.is_host) return "a request reached a client";
      const Value& at = args[std::size_t(call.peer_arg)];
      // rq_shoot has the pid itself as argument 0, while rq_melee has a record there whose "peer"
      // entry is read. Anything but an Int is refused like a wrong peer.
      const Value& named = call.peer_key.empty() ? at : at[std::string(call.peer_key)];
      if (!named.is(Type::Int) || named.as_int() != sender) return "the request names another peer";
      // The host's own requests skip the ready test. Without an is_ready function a remote sender
      // counts as not ready.
      if (sender != r.my_id && !(r.is_ready && r.is_ready(sender))) return "the sender has not loaded this level";
      return "";
    }
    case CallGroup::HeroMessage:
      if (r.is_host) return args[0].as_int() == sender ? "" : "a hero message from another peer";
      return sender == host ? "" : "a hero message not from the host";
    case CallGroup::Event:
      return sender == host ? "" : "an event not from the host";
  }
  return "";
}

bool CallGate::deliver(std::string_view name, int sender, const List& args) {
  // Counts and logs the drop, and returns false so that deliver() can return it directly. The name
  // is cut to 48 bytes because an unknown one may have any length.
  auto drop = [&](const std::string& why) {
    ++_dropped;
    _drops.drop("dropped " + std::string(name.substr(0, 48)) + " from peer " + std::to_string(sender) + ": " + why);
    return false;
  };
  const SessionCall* call = session_call(name);
  if (!call) return drop("not a session call");
  // The role is asked again for each call. Without a role function the default has built = false,
  // so refusal() lets no call through.
  const Role r = role ? role() : Role{};
  if (auto why = refusal(*call, sender, args, r); !why.empty()) return drop(why);
  auto it = _handlers.find(name);
  if (it == _handlers.end() || !it->second) return drop("not handled yet");
  Handler h = it->second;  // the handler may replace itself while it runs
  h(sender, args);
  return true;
}

}  // namespace session
