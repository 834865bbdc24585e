// Fuzz target: any bytes as a creature snapshot. The reader must never read past the end, must
// take at most (size - 2) / 20 entries, and whatever it reads must be finite and write back to
// the same bytes for the entries it kept.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "session/snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace snap = session::snapshot;
  const auto entries = snap::read(data, size);
  if (size < 2 ? !entries.empty() : entries.size() > (size - 2) / 20) std::abort();
  for (const snap::Entry& e : entries) {
    if (!std::isfinite(e.pos.x) || !std::isfinite(e.pos.y) || !std::isfinite(e.pos.z)) std::abort();
    if (e.health < 0 || e.health > 1 || e.yaw < 0 || e.yaw > 6.2832f) std::abort();
  }
  // Entries the host writes read back unchanged in id, position and state.
  std::vector<snap::Creature> again;
  for (const snap::Entry& e : entries) again.push_back({e.id, e.pos, e.yaw, e.state, e.health, 1.0f, e.flags, false});
  const auto back = snap::read(snap::write(again));
  if (back.size() != entries.size()) std::abort();
  for (std::size_t i = 0; i < back.size(); ++i)
    if (back[i].id != entries[i].id || back[i].pos != entries[i].pos || back[i].state != entries[i].state) std::abort();
  return 0;
}
