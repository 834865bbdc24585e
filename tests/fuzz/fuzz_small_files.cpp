// Fuzz target: any bytes as slot.txt and parent_pin.txt (cut at the first NUL), through the
// start of a profile and PIN checks. Never a crash; the slot stays in range, and the default
// PIN opens the parent menu unless the PIN file names another PIN.
#include <cstdint>
#include <cstdlib>

#include "core/profile/profile.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& dir = fuzz::fresh_folder();
  std::vector<std::string> texts = fuzz::parts(data, size, 2);
  fuzz::put("slot.txt", texts[0]);
  fuzz::put("parent_pin.txt", texts[1]);

  core::ProfileConfig c;
  c.data_dir = dir;
  c.pin_cost = core::PinHashCost::minimum();
  c.seed = 1;
  core::Profile p(c);
  p.start({"--slot=" + texts[0]});
  if (p.slot < 0 || p.slot >= core::Profile::MAX_SLOTS) std::abort();
  bool opens_default = p.check_pin(core::DEFAULT_PARENT_PIN);
  (void)p.check_pin(texts[1]);
  // After start the file holds a hash or nothing usable; only a PIN it named can differ.
  auto pin = engine::files::read(dir + "/parent_pin.txt");
  if (!opens_default && (!pin || !core::is_pin_hash(*pin))) std::abort();
  return 0;
}
