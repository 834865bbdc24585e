// Named remote calls: the packet that carries one call, and the table of calls a device accepts
// with their argument types, channel, host-only mark and whether the sender also runs them.
// Used by the transport (Link) to check every call on receipt before a handler sees it.
//
// Packet: PACKET_CALL, the name (one length byte, 1..MAX_NAME bytes of [a-z0-9_]), a varint
// argument count (at most MAX_ARGS), then each argument as a tagged value.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/codec.h"
#include "engine/net/transport.h"
#include "engine/net/value.h"

namespace engine::net {

inline constexpr uint8_t PACKET_CALL = 0xC1;
inline constexpr std::size_t MAX_NAME = 48;
inline constexpr std::size_t MAX_ARGS = 32;

struct Call {
  std::string name;
  List args;
};

bool valid_call_name(const std::string& name);
Bytes encode_call(const std::string& name, const List& args);
std::optional<Call> decode_call(const uint8_t* data, std::size_t size, std::string* error = nullptr,
                                DecodeLimits limits = {});

// What an argument must be. Number takes ints and floats; Map takes either kind of map.
enum class Arg : uint8_t { Any, Bool, Int, Number, Str, Vec2, Vec3, Bytes, List, IntMap, StrMap, Map };

struct CallSpec {
  std::string name;
  std::vector<Arg> args;       // the arguments, in order
  std::size_t min_args = 0;    // arguments from this index on may be left out; 0 = all required
  bool host_only = false;      // every receiver drops it unless peer 1 sent it
  bool call_local = false;     // a send to everyone (or to oneself) also runs it on the sender
  Channel channel = Channel::Reliable;
};

using CallHandler = std::function<void(int sender, const List& args)>;

// Calls known to one device. Lookup is by name; an unknown name is refused.
class CallTable {
 public:
  void add(CallSpec spec, CallHandler handler);
  void remove(const std::string& name);
  bool has(const std::string& name) const { return _calls.count(name) != 0; }
  const CallSpec* spec(const std::string& name) const;
  const CallHandler* handler(const std::string& name) const;

  // Empty when the arguments fit the declaration, else the reason.
  static std::string check_args(const CallSpec& spec, const List& args);

 private:
  struct Entry {
    CallSpec spec;
    CallHandler handler;
  };
  std::map<std::string, Entry> _calls;
};

}  // namespace engine::net
