// The parent PIN as a salted slow hash (libsodium's Argon2id string format): hashing a new PIN
// and checking an entered one. Used by Profile for "parent_pin.txt" and each slot's `pin`.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Cost of one hash. The interactive limits are the game's; tests pass the minimum to stay quick.
struct PinHashCost {
  unsigned long long ops = 0;  // 0: libsodium's interactive limit
  size_t mem = 0;              // 0: libsodium's interactive limit
  static PinHashCost minimum();
};

// A fresh salted hash of `pin`; nullopt when libsodium cannot run (out of memory).
std::optional<std::string> hash_pin(std::string_view pin, PinHashCost cost = {});
// Whether `stored` is a hash string made by hash_pin (as opposed to a PIN kept in the clear
// by an older save).
bool is_pin_hash(std::string_view stored);
// Whether `entered` is the PIN of `stored`. A plain legacy PIN is compared in constant time.
bool pin_matches(std::string_view stored, std::string_view entered);

}  // namespace core
