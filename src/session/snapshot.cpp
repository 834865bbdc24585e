// Creature snapshot bytes.
#include "session/snapshot.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace session::snapshot {

namespace {
constexpr double TAU = 2.0 * std::numbers::pi;

// Shifting sends the low byte first whatever the machine's byte order: 0x01020304 leaves as 04 03
// 02 01, and get_u32 puts it back together.
void put_u32(engine::net::Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void put_f32(engine::net::Bytes& out, float f) { put_u32(out, std::bit_cast<uint32_t>(f)); }
uint32_t get_u32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
float get_f32(const uint8_t* p) { return std::bit_cast<float>(get_u32(p)); }
}  // namespace

uint8_t yaw_byte(float yaw) {
  if (!std::isfinite(yaw)) return 0;
  // fmod keeps the sign of its input, so −π/2 stays negative until the next line lifts it to 3π/2,
  // which packs as 0.75 × 255 = 191.
  double y = std::fmod(double(yaw), TAU);
  if (y < 0) y += TAU;
  if (y >= TAU) y = 0;  // a tiny negative yaw rounds up to 2π
  return uint8_t(std::clamp(int(y / TAU * 255.0), 0, 254));
}

uint8_t health_byte(float hp, float max_hp) {
  double r = double(hp) / std::max(double(max_hp), 0.01);
  // Catches −inf, which the 0.01 floor would turn into a full bar. NaN needs its own test below:
  // std::clamp passes it on, and converting it to a byte is undefined.
  if (!std::isfinite(max_hp)) r = 0;
  if (std::isnan(r)) r = 0;
  return uint8_t(std::clamp(r, 0.0, 1.0) * 255.0);
}

// The mask stops a stray 32 in status from posing as the ally flag: status 36 with ally false
// gives 4.
uint8_t flag_byte(uint8_t status, bool ally) { return uint8_t((status & STATUS_BITS) | (ally ? FLAG_ALLY : 0)); }

void write_into(engine::net::Bytes& out, const std::vector<Creature>& creatures) {
  // Cut to what the two count bytes can hold; 65536 creatures would otherwise announce 0.
  const std::size_t n = std::min<std::size_t>(creatures.size(), 0xFFFF);
  out.clear();
  out.reserve(HEADER + ENTRY * n);
  out.push_back(uint8_t(n));
  out.push_back(uint8_t(n >> 8));
  for (std::size_t i = 0; i < n; ++i) {
    const Creature& c = creatures[i];
    put_u32(out, c.id);
    put_f32(out, c.pos.x);
    put_f32(out, c.pos.y);
    put_f32(out, c.pos.z);
    out.push_back(yaw_byte(c.yaw));
    out.push_back(c.state);
    out.push_back(health_byte(c.hp, c.max_hp));
    out.push_back(flag_byte(c.status, c.ally));
  }
}

engine::net::Bytes write(const std::vector<Creature>& creatures) {
  engine::net::Bytes out;
  write_into(out, creatures);
  return out;
}

std::vector<Entry> read(const uint8_t* data, std::size_t size) {
  std::vector<Entry> out;
  if (!data || size < HEADER) return out;
  const std::size_t count = std::size_t(data[0]) | std::size_t(data[1]) << 8;
  // The division drops a cut-off last entry: a count of 3 in 45 bytes gives 43 / 20 = 2. The size
  // test above keeps the subtraction from wrapping.
  const std::size_t n = std::min(count, (size - HEADER) / ENTRY);
  out.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    const uint8_t* p = data + HEADER + ENTRY * k;
    Entry e;
    e.id = get_u32(p);
    e.pos = {get_f32(p + 4), get_f32(p + 8), get_f32(p + 12)};
    // p is computed from k, so a skipped entry does not shift the ones after it.
    if (!std::isfinite(e.pos.x) || !std::isfinite(e.pos.y) || !std::isfinite(e.pos.z)) continue;
    e.yaw = float(p[16] / 255.0 * TAU);
    e.state = p[17];
    e.health = float(p[18] / 255.0);
    e.flags = p[19];
    out.push_back(e);
  }
  return out;
}

}  // namespace session::snapshot
