// The install's precomputed hash of the built-in parent PIN: a fresh profile stores it as its
// PIN instead of hashing at start, and falls back to hashing when the file is of no use.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/profile/pin_hash.h"
#include "profile_fixture.h"

using profile_test::ProfileFixture;

TEST_F(ProfileFixture, AFreshProfileTakesTheInstallsDefaultPinHash) {
  const std::string good = *core::hash_pin("7391", core::PinHashCost::minimum());
  struct Case {
    const char* what;
    std::optional<std::string> file;  // nullopt: no file
    std::string default_pin;
    bool taken;  // the fresh slot stores the file's hash as it is
  } cases[] = {
      {"a hash of the built-in PIN", good + "\n", "7391", true},
      {"no file", std::nullopt, "7391", false},
      {"a damaged hash", "$argon2id$v=19$m=8,t=1,p=1$broken", "7391", false},
      {"a clear PIN", "7391", "7391", false},
      {"another default PIN configured", good, "5555", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path("profile_v1.json"));
    std::filesystem::remove(path("install_pin.txt"));
    if (c.file) put("install_pin.txt", *c.file);
    auto cfg = config();
    cfg.default_pin = c.default_pin;
    cfg.default_pin_hash_file = path("install_pin.txt");
    auto p = make(cfg);
    p->start();
    const std::string stored = p->data["parent"]["pin"];
    EXPECT_TRUE(core::is_pin_hash(stored)) << stored;
    EXPECT_EQ(stored == good, c.taken);
    EXPECT_EQ(tree("profile_v1.json")["parent"]["pin"], stored);
    EXPECT_TRUE(p->check_pin(c.default_pin));
    EXPECT_FALSE(p->check_pin(c.default_pin == "7391" ? "5555" : "7391"));
    EXPECT_FALSE(p->check_pin(""));
  }
}
