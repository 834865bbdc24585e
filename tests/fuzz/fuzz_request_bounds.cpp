// Fuzz target: any value a client can put in a melee, shot, team heal or artifact request, read
// the way the host reads it and bounded by request_bounds. Nothing may crash, and whatever the
// bounds keep must be finite and within the sender's gear.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <glm/geometric.hpp>

#include "core/data/items.h"
#include "engine/log.h"
#include "engine/net/codec.h"
#include "session/request_bounds.h"
#include "session/wire_records.h"

namespace {

// A NaN or infinity in a single component is enough to fail the whole vector.
bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Picked by (mode >> 2) % 14, so that 14 must change with the number of names here.
const char* const KINDS[] = {"area", "summon", "wind", "lightning", "harvest", "beam", "soul_heal",
                             "stun_area", "charm", "tnt", "aura", "thorns", "thorns_pvp", "meteor"};
// Four names, so the two low bits of pick index it directly; the empty and the unknown name go
// through the item lookup too.
const char* const MELEE[] = {"", "sword", "hammer", "no_such_item"};
const char* const RANGED[] = {"", "bow", "crossbow"};
const char* const ARMOR[] = {"", "wolf_armor", "scale_mail"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The static initialiser runs on the first input only, so the log sink is set once per process.
  static bool quiet = [] {
    engine::set_log_sink([](std::string_view, void*) {}, nullptr);
    return true;
  }();
  (void)quiet;
  // Two control bytes come first; the encoded value starts at the third.
  if (size < 2) return 0;
  const uint8_t mode = data[0], pick = data[1];
  auto v = engine::net::decode_value(data + 2, size - 2);
  if (!v) return 0;
  session::bounds::Gear g;
  // The fields of pick overlap: 86 gives the hammer (86 & 3 = 2), no ranged name (21 % 3 = 0),
  // scale_mail (5 % 3 = 2), arena on and fair off.
  g.melee = core::data::item(MELEE[pick & 3]);
  g.ranged = core::data::item(RANGED[(pick >> 2) % 3]);
  g.armor = core::data::item(ARMOR[(pick >> 4) % 3]);
  g.arena = (pick & 64) != 0;
  g.fair = (pick & 128) != 0;
  // The low two bits choose the request and the rest the artifact kind: mode 23 is an artifact (23
  // % 4 = 3) of kind 5, "beam".
  switch (mode % 4) {
    case 0: {
      entities::MeleePacket pk = session::wire::melee_of(*v);
      const auto r = session::bounds::melee(pk, *v, g);
      // Limits bind kept requests only; a refused one may hold anything.
      if (r.keep && (!std::isfinite(pk.dmg) || pk.dmg < 0 || pk.reach > g.melee.reach + 1e-9 || !finite(pk.pos)))
        std::abort();
      break;
    }
    case 1: {
      auto shots = session::wire::shots_of(*v);
      const auto r = session::bounds::shots(shots, *v, g);
      if (r.keep && shots.size() > std::size_t(session::bounds::MAX_SHOTS)) std::abort();
      for (const auto& s : shots)
        if (r.keep && (!std::isfinite(s.dmg) || s.dmg < 0 || std::abs(double(glm::length(s.dir)) - 1.0) > 1e-3))
          std::abort();
      break;
    }
    case 2: {
      glm::vec3 pos = session::wire::vec_of((*v)["pos"]);
      double amount = (*v)["amount"].as_float();
      const auto r = session::bounds::team_heal(pos, amount, g);
      // Negating the range test makes a NaN amount abort too, since both comparisons are false for
      // it.
      if (r.keep && !(amount >= 0 && amount <= session::bounds::TEAM_HEAL_MAX)) std::abort();
      break;
    }
    default: {
      entities::ArtifactData d = session::wire::artifact_of(*v);
      const auto r = session::bounds::artifact(KINDS[(mode >> 2) % 14], d, *v, g);
      if (r.keep && (!std::isfinite(d.dmg) || d.dmg < 0 || d.power < 1 || !finite(d.pos))) std::abort();
      break;
    }
  }
  return 0;
}
