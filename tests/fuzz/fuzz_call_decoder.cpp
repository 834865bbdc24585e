// Fuzz target: any packet a peer can send, through the call decoder and the whole receive path
// of a Net (checks, session call handlers, record validation). It must never crash, hang or
// allocate without bound, and whatever decodes must encode back to the same call.
#include <cstdint>
#include <cstdlib>

#include "core/net/net.h"
#include "engine/log.h"
#include "engine/net/call.h"
#include "engine/net/codec.h"

namespace {
core::net::Net& net() {
  static core::net::Net* n = [] {
    engine::set_log_sink([](std::string_view, void*) {}, nullptr);
    auto* made = new core::net::Net();
    made->start_solo();
    return made;
  }();
  return *n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine::net;
  std::string err;
  if (auto call = decode_call(data, size, &err)) {
    Bytes again = encode_call(call->name, call->args);
    auto twice = decode_call(again.data(), again.size());
    if (!twice || twice->name != call->name || !(twice->args == call->args)) std::abort();
  } else if (err.empty()) {
    std::abort();  // every refusal says why
  }
  decode_value(data, size);
  int sender = size ? 1 + data[size - 1] % 4 : 1;
  net().link().receive_packet(sender, data, size);
  if (net().players.size() > std::size_t(core::net::MAX_PLAYERS)) std::abort();
  return 0;
}
