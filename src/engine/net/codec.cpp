// Encoder and validating decoder of the tagged call values.
#include "engine/net/codec.h"

#include <cmath>
#include <cstring>

#include "engine/net/utf8.h"

namespace engine::net {
namespace {

// Turns call values into tagged bytes and back. encode_value writes a tag and then the payload,
// calls itself for the items of lists and maps, and appends everything to one growing buffer.
// Decoding moves a single cursor: value_at reads a tag, takes the payload through the small
// readers and goes one level deeper for containers. The first failure stores its reason and
// position, and nullopt then passes up through the callers, so a half-read value never gets out.
void put_bytes(Bytes& out, const void* p, std::size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  out.insert(out.end(), b, b + n);
}

// The bits are copied with memcpy, since reading a float through an integer pointer is undefined
// behaviour, and shifted out lowest byte first, so the result does not depend on the machine's
// byte order. 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
void put_f32(Bytes& out, float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(u >> (8 * i)));
}

void put_f64(Bytes& out, double f) {
  uint64_t u;
  std::memcpy(&u, &f, 8);
  for (int i = 0; i < 8; ++i) out.push_back(uint8_t(u >> (8 * i)));
}

void put_text(Bytes& out, const std::string& s) {
  put_varint(out, s.size());
  put_bytes(out, s.data(), s.size());
}

}  // namespace

// Seven bits per byte, lowest group first; a set high bit means more follow. 300 (0x12C) becomes
// AC 02: the low seven bits 0x2C with the high bit set, then 2. Zero still takes one byte.
void put_varint(Bytes& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(uint8_t(v) | 0x80);
    v >>= 7;
  }
  out.push_back(uint8_t(v));
}

void encode_value(Bytes& out, const Value& v) {
  switch (v.type()) {
    case Type::Nil: out.push_back(TAG_NIL); break;
    case Type::Bool: out.push_back(v.as_bool() ? TAG_TRUE : TAG_FALSE); break;
    case Type::Int:
      out.push_back(TAG_INT);
      // Zigzag keeps small negative numbers short: -1 becomes 1 and 1 becomes 2, while -1 taken as
      // a plain 64-bit pattern would need ten bytes.
      put_varint(out, zigzag(v.as_int()));
      break;
    case Type::Float:
      out.push_back(TAG_FLOAT);
      put_f64(out, v.as_float());
      break;
    case Type::Str:
      out.push_back(TAG_STR);
      put_text(out, v.str());
      break;
    case Type::Vec2: {
      Vec2 p = v.as_vec2();
      out.push_back(TAG_VEC2);
      put_f32(out, p.x);
      put_f32(out, p.y);
      break;
    }
    case Type::Vec3: {
      Vec3 p = v.as_vec3();
      out.push_back(TAG_VEC3);
      put_f32(out, p.x);
      put_f32(out, p.y);
      put_f32(out, p.z);
      break;
    }
    case Type::Bytes:
      out.push_back(TAG_BYTES);
      put_varint(out, v.bytes().size());
      put_bytes(out, v.bytes().data(), v.bytes().size());
      break;
    case Type::List:
      out.push_back(TAG_LIST);
      put_varint(out, v.list().size());
      for (const Value& item : v.list()) encode_value(out, item);
      break;
    case Type::IntMap:
      out.push_back(TAG_INT_MAP);
      put_varint(out, v.int_map().size());
      // Keys carry no tag of their own, as the map's tag already fixes their kind; value_at reads
      // them back with varint() or text() to match.
      for (const auto& [k, item] : v.int_map()) {
        put_varint(out, zigzag(k));
        encode_value(out, item);
      }
      break;
    case Type::StrMap:
      out.push_back(TAG_STR_MAP);
      put_varint(out, v.str_map().size());
      for (const auto& [k, item] : v.str_map()) {
        put_text(out, k);
        encode_value(out, item);
      }
      break;
  }
}

Bytes encode_value(const Value& v) {
  Bytes out;
  encode_value(out, v);
  return out;
}

// Keeps the first reason only; later calls do not overwrite it. The position is where the cursor
// stands, so an unknown tag in the very first byte is reported at byte 1, already past it.
bool Decoder::fail(const std::string& why) {
  if (_error.empty()) _error = why + " at byte " + std::to_string(_pos);
  return false;
}

bool Decoder::u8(uint8_t& out) {
  if (_pos >= _n) return fail("unexpected end");
  out = _p[_pos++];
  return true;
}

// Works on the decoded number, not its spelling: 80 00 reads as 0 just as 00 does.
std::optional<uint64_t> Decoder::varint() {
  uint64_t v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    uint8_t b = 0;
    if (!u8(b)) return std::nullopt;
    // The tenth byte may only carry the top bit of a 64-bit value.
    if (shift == 63 && b > 1) {
      fail("varint too long");
      return std::nullopt;
    }
    v |= uint64_t(b & 0x7F) << shift;
    if (!(b & 0x80)) return v;
  }
  fail("varint too long");
  return std::nullopt;
}

// Since the result never exceeds the bytes left, text() and the byte string case can take that
// many bytes without a bounds check of their own.
std::optional<std::size_t> Decoder::count() {
  auto c = varint();
  if (!c) return std::nullopt;
  // Every item takes at least one byte, so a count beyond the bytes left is a lie.
  if (*c > remaining()) {
    fail("count " + std::to_string(*c) + " exceeds the data");
    return std::nullopt;
  }
  return std::size_t(*c);
}

// The tally runs over the whole decoder, not per container, so many small nested lists share one
// budget. Map keys are not counted, only their items.
bool Decoder::take_item() {
  if (++_items > _limits.max_items) return fail("too many values");
  return true;
}

std::optional<std::string> Decoder::text(std::size_t max_bytes) {
  auto len = count();
  if (!len) return std::nullopt;
  // Tested before the string is built, so an over-long text costs no copy.
  if (*len > max_bytes) {
    fail("text too long");
    return std::nullopt;
  }
  std::string s(reinterpret_cast<const char*>(_p + _pos), *len);
  _pos += *len;
  if (!valid_utf8(s)) {
    fail("text is not UTF-8");
    return std::nullopt;
  }
  return s;
}

std::optional<Value> Decoder::value() { return value_at(0); }

std::optional<Value> Decoder::value_at(int depth) {
  if (!take_item()) return std::nullopt;
  uint8_t tag = 0;
  if (!u8(tag)) return std::nullopt;
  auto read_f32 = [&](float& f) {
    if (remaining() < 4) return fail("unexpected end");
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t(_p[_pos + i]) << (8 * i);
    _pos += 4;
    std::memcpy(&f, &u, 4);
    if (!std::isfinite(f)) return fail("float is not finite");
    return true;
  };
  switch (tag) {
    case TAG_NIL: return Value();
    case TAG_FALSE: return Value(false);
    case TAG_TRUE: return Value(true);
    case TAG_INT: {
      auto v = varint();
      if (!v) return std::nullopt;
      return Value(static_cast<long long>(unzigzag(*v)));
    }
    case TAG_FLOAT: {
      if (remaining() < 8) {
        fail("unexpected end");
        return std::nullopt;
      }
      uint64_t u = 0;
      for (int i = 0; i < 8; ++i) u |= uint64_t(_p[_pos + i]) << (8 * i);
      _pos += 8;
      double f;
      std::memcpy(&f, &u, 8);
      if (!std::isfinite(f)) {
        fail("float is not finite");
        return std::nullopt;
      }
      return Value(f);
    }
    case TAG_STR: {
      auto s = text(_limits.max_text);
      if (!s) return std::nullopt;
      return Value(std::move(*s));
    }
    case TAG_VEC2: {
      Vec2 v;
      if (!read_f32(v.x) || !read_f32(v.y)) return std::nullopt;
      return Value(v);
    }
    case TAG_VEC3: {
      Vec3 v;
      if (!read_f32(v.x) || !read_f32(v.y) || !read_f32(v.z)) return std::nullopt;
      return Value(v);
    }
    case TAG_BYTES: {
      auto len = count();
      if (!len) return std::nullopt;
      // max_text does not apply here; the length is bounded only by the bytes left.
      Bytes b(_p + _pos, _p + _pos + *len);
      _pos += *len;
      return Value(std::move(b));
    }
    case TAG_LIST:
    case TAG_INT_MAP:
    case TAG_STR_MAP: {
      // The outermost value has depth 0, so with max_depth 16 containers at depths 0 to 15 are
      // read and one at depth 16 is refused. Plain values at depth 16 still pass.
      if (depth >= _limits.max_depth) {
        fail("nested too deep");
        return std::nullopt;
      }
      auto n = count();
      if (!n) return std::nullopt;
      if (tag == TAG_LIST) {
        // No reservation from the count: nested lists could each claim the whole input and
        // multiply it. The list grows with the items actually read.
        List list;
        for (std::size_t i = 0; i < *n; ++i) {
          auto item = value_at(depth + 1);
          if (!item) return std::nullopt;
          list.push_back(std::move(*item));
        }
        return Value(std::move(list));
      }
      if (tag == TAG_INT_MAP) {
        IntMap map;
        for (std::size_t i = 0; i < *n; ++i) {
          auto key = varint();
          if (!key) return std::nullopt;
          auto item = value_at(depth + 1);
          if (!item) return std::nullopt;
          // emplace reports false when the key exists. Keys are compared after decoding, so two
          // spellings of one number also count as repeated.
          if (!map.emplace(unzigzag(*key), std::move(*item)).second) {
            fail("repeated map key");
            return std::nullopt;
          }
        }
        return Value(std::move(map));
      }
      StrMap map;
      for (std::size_t i = 0; i < *n; ++i) {
        auto key = text(_limits.max_text);
        if (!key) return std::nullopt;
        auto item = value_at(depth + 1);
        if (!item) return std::nullopt;
        if (!map.emplace(std::move(*key), std::move(*item)).second) {
          fail("repeated map key");
          return std::nullopt;
        }
      }
      return Value(std::move(map));
    }
    default:
      fail("unknown tag " + std::to_string(tag));
      return std::nullopt;
  }
}

std::optional<Value> decode_value(const uint8_t* data, std::size_t size, std::string* error,
                                  DecodeLimits limits) {
  Decoder d(data, size, limits);
  auto v = d.value();
  // One value must fill the input: 00 00 is a nil with a byte left over, and fails.
  if (v && !d.at_end()) {
    d.fail("trailing bytes");
    v.reset();
  }
  // The caller's string is written only on failure; on success it keeps its old content.
  if (!v && error) *error = d.error();
  return v;
}

}  // namespace engine::net
