// Argon2id PIN hashes through libsodium.
#include "core/profile/pin_hash.h"

#include <sodium.h>

#include "engine/log.h"

namespace core {

namespace {
bool sodium_ready() {
  // sodium_init is idempotent and returns 1 when already initialised.
  if (sodium_init() < 0) {
    engine::log_line("profile", "libsodium failed to start; PINs cannot be hashed");
    return false;
  }
  return true;
}
}  // namespace

PinHashCost PinHashCost::minimum() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

std::optional<std::string> hash_pin(std::string_view pin, PinHashCost cost) {
  if (!sodium_ready()) return std::nullopt;
  unsigned long long ops = cost.ops ? cost.ops : crypto_pwhash_OPSLIMIT_INTERACTIVE;
  size_t mem = cost.mem ? cost.mem : crypto_pwhash_MEMLIMIT_INTERACTIVE;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, pin.data(), pin.size(), ops, mem) != 0) {
    engine::log_line("profile", "hashing the parent PIN failed (out of memory)");
    return std::nullopt;
  }
  return std::string(out);
}

bool is_pin_hash(std::string_view stored) {
  if (!stored.starts_with("$argon2") || stored.size() >= crypto_pwhash_STRBYTES || !sodium_ready()) return false;
  char buf[crypto_pwhash_STRBYTES] = {};
  stored.copy(buf, stored.size());
  // -1 means the text is no well-formed hash string (a damaged file, say).
  return crypto_pwhash_str_needs_rehash(buf, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != -1;
}

bool pin_matches(std::string_view stored, std::string_view entered) {
  if (is_pin_hash(stored)) {
    if (!sodium_ready()) return false;
    char buf[crypto_pwhash_STRBYTES] = {};  // is_pin_hash checked that it fits with its terminator
    stored.copy(buf, stored.size());
    return crypto_pwhash_str_verify(buf, entered.data(), entered.size()) == 0;
  }
  if (stored.empty() || stored.size() != entered.size()) return false;
  return sodium_memcmp(stored.data(), entered.data(), stored.size()) == 0;
}

}  // namespace core
