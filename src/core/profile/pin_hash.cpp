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

bool is_pin_hash(std::string_view stored) { return stored.starts_with("$argon2"); }

bool pin_matches(std::string_view stored, std::string_view entered) {
  if (is_pin_hash(stored)) {
    if (!sodium_ready()) return false;
    std::string s(stored);  // crypto_pwhash_str_verify wants a terminated string
    return crypto_pwhash_str_verify(s.c_str(), entered.data(), entered.size()) == 0;
  }
  if (stored.empty() || stored.size() != entered.size()) return false;
  return sodium_memcmp(stored.data(), entered.data(), stored.size()) == 0;
}

}  // namespace core
