// The tagged binary encoding of call values. Every value starts with a one-byte tag; integers
// are zigzag varints, floats little-endian IEEE (doubles; vectors as 32-bit floats), texts and
// byte strings a varint length and their bytes, lists and maps a varint count and their items.
// The decoder checks every tag, length, count, nesting depth and text (strict UTF-8) against
// the bytes at hand and its limits, so no input can make it read past the end, recurse without
// bound or allocate more than the input justifies. Used by the call packets and the benchmarks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/value.h"

namespace engine::net {

enum Tag : uint8_t {
  TAG_NIL = 0x00,
  TAG_FALSE = 0x01,
  TAG_TRUE = 0x02,
  TAG_INT = 0x03,
  TAG_FLOAT = 0x04,
  TAG_STR = 0x05,
  TAG_VEC2 = 0x06,
  TAG_VEC3 = 0x07,
  TAG_BYTES = 0x08,
  TAG_LIST = 0x09,
  TAG_INT_MAP = 0x0A,
  TAG_STR_MAP = 0x0B,
};

struct DecodeLimits {
  int max_depth = 16;              // lists and maps inside one another
  std::size_t max_items = 1 << 16;  // values in the whole input, all levels counted
  std::size_t max_text = 1 << 16;   // bytes in one text or map key
};

// Appends the encoding of v to out.
void encode_value(Bytes& out, const Value& v);
Bytes encode_value(const Value& v);

// Reads values from a byte range; each read either succeeds or leaves a reason in error().
class Decoder {
 public:
  Decoder(const uint8_t* data, std::size_t size, DecodeLimits limits = {})
      : _p(data), _n(size), _limits(limits) {}

  std::optional<Value> value();
  std::optional<uint64_t> varint();
  std::optional<std::string> text(std::size_t max_bytes);  // varint length + UTF-8 bytes
  bool u8(uint8_t& out);

  std::size_t remaining() const { return _n - _pos; }
  bool at_end() const { return _pos == _n; }
  const std::string& error() const { return _error; }
  bool fail(const std::string& why);

 private:
  std::optional<Value> value_at(int depth);
  std::optional<std::size_t> count();  // a varint that must not exceed the bytes left
  bool take_item();

  const uint8_t* _p;
  std::size_t _n;
  std::size_t _pos = 0;
  std::size_t _items = 0;
  DecodeLimits _limits;
  std::string _error;
};

// A whole input that holds exactly one value; anything left over is an error.
std::optional<Value> decode_value(const uint8_t* data, std::size_t size, std::string* error = nullptr,
                                  DecodeLimits limits = {});

void put_varint(Bytes& out, uint64_t v);
inline uint64_t zigzag(int64_t v) { return (uint64_t(v) << 1) ^ uint64_t(v >> 63); }
inline int64_t unzigzag(uint64_t v) { return int64_t(v >> 1) ^ -int64_t(v & 1); }

}  // namespace engine::net
