// Packets a hostile peer sends to make its receiver work or allocate far beyond what it sent.
// Shared by the transport tests and tools/hostile_peer, so both send the same attack.
#pragma once
#include <string>

#include "engine/net/call.h"
#include "engine/net/codec.h"
#include "engine/net/link.h"

namespace test_support {

// A call packet of exactly Link::MAX_PACKET bytes: one argument that is a list holding a list ...
// as deep as the decoder allows, each claiming as many items as there are bytes after it, then
// nils to the end. A decoder that reserves what a count claims asks for about a gigabyte.
inline engine::net::Bytes nested_lists_packet(const std::string& name) {
  using namespace engine::net;
  const std::size_t total = Link::MAX_PACKET;
  Bytes out;
  out.reserve(total);
  out.push_back(PACKET_CALL);
  out.push_back(uint8_t(name.size()));
  for (char c : name) out.push_back(uint8_t(c));
  put_varint(out, 1);
  for (int d = 0; d < DecodeLimits{}.max_depth; ++d) {
    out.push_back(TAG_LIST);
    put_varint(out, total - out.size() - 3);  // a count near 1 MiB takes three bytes
  }
  out.resize(total, TAG_NIL);
  return out;
}

}  // namespace test_support
