// Creature spawning: the host decides, scales, numbers and announces each creature; the spawn
// event makes the creature object on every device that receives it.
#include <cmath>
#include <memory>

#include "core/data/creatures.h"
#include "core/profile/profile.h"
#include "engine/log.h"
#include "entities/mob/mob.h"
#include "session/mob_wire.h"
#include "session/wire_records.h"
#include "session/world.h"

namespace session {

using engine::net::List;
using engine::net::Type;
using engine::net::Value;

entities::Mob* World::spawn_mob(const std::string& k, glm::vec3 p, const entities::MobSpawnOptions& opts) {
  if (!is_host()) return nullptr;
  // 1. an unknown kind has an empty row here: neither an ally nor a flyer
  entities::MobSpawnOptions o = opts;
  const bool known = core::data::has_mob(k);
  const core::data::MobRow* row = known ? &core::data::mob(k) : nullptr;
  auto factor = [](double f) { return std::isfinite(f) && f > 0 ? f : 1.0; };
  // 2. allies scale with the parent's health option; enemies with the party
  if ((row && row->ally) || o.owner != 0) {
    o.hpm = factor(o.hpm) * profile().par_float("hp_mult", 1.0) * 0.5 + 0.5;
  } else {
    o.hpm = factor(o.hpm) * hpm;
    o.dmm = factor(o.dmm) * dmm;
  }
  // 3-4. a new id; walkers stand on free ground
  const int id = new_id();
  if (!(row && row->fly)) p = lv.free_spot(p, 0.3f);
  // 5-6. the event makes it here at once
  List entries;
  entries.push_back(wire::spawn_entry(id, k, p, o));
  bcast("ev_spawn_mobs", wire::spawn_args(std::move(entries)));
  return mobs.get(id);
}

void World::ev_spawn_mobs(const Args& a) {
  if (a.empty() || !a[0].is(Type::List)) return;
  int skipped = 0;
  for (const Value& e : a[0].list()) {
    if (!e.is(Type::List) || e.list().size() < 4) {
      ++skipped;
      continue;
    }
    const List& f = e.list();
    const bool shaped = f[0].is(Type::Int) && f[1].is(Type::Str) && f[2].is(Type::Vec3) &&
                        (f[3].is(Type::StrMap) || f[3].is_nil());
    const int64_t id = shaped ? f[0].as_int() : 0;
    if (!shaped || id <= 0 || id > INT32_MAX) {
      ++skipped;
      continue;
    }
    const engine::net::Vec3 v = f[2].as_vec3();
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      ++skipped;
      continue;
    }
    // A repeated entry never makes a second creature.
    if (mobs.has(int(id))) continue;
    auto m = std::make_unique<entities::Mob>();
    m->setup(&api(), int(id), f[1].str(), {v.x, v.y, v.z}, wire::spawn_options_of(f[3]), is_host());
    entities::Mob* raw = ents->add_child(std::move(m));
    mobs.put(int(id), raw);
    // The overlay keeps the id and looks the creature up each frame; name and kind come now.
    if (hud && (raw->is_boss() || raw->is_powerful())) hud->set_boss(raw->id, std::string(raw->d->name), raw->is_boss());
  }
  if (skipped) net_log().dropf("ev_spawn_mobs: %d malformed entries skipped", skipped);
}

}  // namespace session
