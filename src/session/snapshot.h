// The creature snapshot: the binary message in which the host sends, twenty times a second, the
// position, facing, state, health and visible statuses of every living creature to the clients.
// Little-endian: an unsigned 16-bit count n, then n entries of 20 bytes:
//   u32 id, f32 x, f32 y, f32 z, u8 yaw, u8 state, u8 health, u8 flags
// yaw byte: the yaw brought into [0, 2π), / 2π × 255, truncated (0..254).
// health byte: hp / max(max hp, 0.01), clamped to [0, 1], × 255, truncated.
// flags: 1 burn, 2 slow, 4 stun, 16 charmed, 64 empowered from the creature's statuses, 32 when
// it is on the ally team as it is sent; 8 and 128 are always 0.
// Written by World::_send_snapshot on the host, read by World::apply_snap on the clients.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/net/value.h"

namespace session::snapshot {

inline constexpr std::size_t HEADER = 2;
inline constexpr std::size_t ENTRY = 20;
inline constexpr uint8_t FLAG_BURN = 1, FLAG_SLOW = 2, FLAG_STUN = 4, FLAG_CHARMED = 16, FLAG_ALLY = 32,
                         FLAG_BUFF = 64;
// The status bits a creature's own mask may carry into the flag byte.
inline constexpr uint8_t STATUS_BITS = FLAG_BURN | FLAG_SLOW | FLAG_STUN | FLAG_CHARMED | FLAG_BUFF;

// One creature as the host sees it.
struct Creature {
  uint32_t id = 0;
  glm::vec3 pos{0.0f};
  float yaw = 0.0f;
  uint8_t state = 0;
  float hp = 0.0f, max_hp = 0.0f;
  uint8_t status = 0;  // the creature's status mask (bits of STATUS_BITS; others are ignored)
  bool ally = false;   // on the ally team now
};

// One entry as a client reads it.
struct Entry {
  uint32_t id = 0;
  glm::vec3 pos{0.0f};
  float yaw = 0.0f;     // radians, byte / 255 × 2π
  uint8_t state = 0;
  float health = 0.0f;  // ratio, byte / 255
  uint8_t flags = 0;
  bool operator==(const Entry&) const = default;
};

uint8_t yaw_byte(float yaw);
uint8_t health_byte(float hp, float max_hp);
uint8_t flag_byte(uint8_t status, bool ally);

// At most 65535 creatures travel; any more are left out.
engine::net::Bytes write(const std::vector<Creature>& creatures);
void write_into(engine::net::Bytes& out, const std::vector<Creature>& creatures);

// Reads at most (size − 2) / 20 entries whatever the count says, and skips entries whose
// position is not finite. Never reads past the end.
std::vector<Entry> read(const uint8_t* data, std::size_t size);
inline std::vector<Entry> read(const engine::net::Bytes& b) { return read(b.data(), b.size()); }

}  // namespace session::snapshot
