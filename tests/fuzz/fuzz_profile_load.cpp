// Fuzz target: any bytes as a slot's main file, its .tmp and its .bak, through loading with
// recovery, the slot card and a save. Never a crash; what was loaded is always saved in a form
// that loads again to the same tree.
#include <cstdint>
#include <cstdlib>

#include "core/profile/profile.h"
#include "core/profile/profile_files.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string& dir = fuzz::fresh_folder();
  // The first byte says which of the three files hold the rest, so damage can meet good copies.
  const uint8_t which = data[0];
  std::vector<std::string> texts = fuzz::parts(data + 1, size - 1, 3);
  const char* names[] = {"profile_v1.json", "profile_v1.json.tmp", "profile_v1.json.bak"};
  for (int i = 0; i < 3; ++i)
    if (which & (1 << i)) fuzz::put(names[i], texts[static_cast<size_t>(i)]);

  core::ProfileConfig c;
  c.data_dir = dir;
  c.pin_cost = core::PinHashCost::minimum();
  c.seed = 1;
  core::Profile p(c);
  p.start();
  (void)p.slot_summary(0);
  (void)p.points_free();
  (void)p.hero_power();
  // The start saved the loaded tree; loading that file again must give the same tree.
  auto saved = core::profile_files::read_profile(dir + "/profile_v1.json");
  if (saved.state != core::profile_files::FileState::good) std::abort();
  core::Profile again(c);
  again.start();
  // Compared as written: a save replaces broken UTF-8, which the first tree may still hold.
  auto written = [](const core::Json& j) { return j.dump(-1, ' ', false, core::Json::error_handler_t::replace); };
  if (written(again.data) != written(p.data)) std::abort();
  return 0;
}
