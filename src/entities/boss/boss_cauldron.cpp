// The blightpot: a cauldron that never moves. It rings itself with fire and raises slimes
// whether or not anyone is near, and throws a potion at every living hero while it has a target.
#include "core/data/creatures.h"
#include "engine/rng.h"
#include "entities/boss/boss_ai.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/session.h"

namespace entities {

void BossAI::_cauldron(Mob& m, double /*delta*/) {
  Session& w = *m.world;
  const bool en = enraged(m);
  // 1.
  m._stop();
  if (m.state == Mob::S_CAST && m.st_t > 1.0) m._set_state(Mob::S_IDLE);
  // 2. fire ring
  if (m.special_cd <= 0) {
    m.special_cd = en ? 4.0 : 6.0;
    m._set_state(Mob::S_CAST);
    w.mob_action(m, "cast");
    HazardParams hp;
    hp.dmg = m.dmg;
    hp.t = 1.0;
    hp.r = 13.0;
    hp.speed = 3.2;
    w.spawn_hazard("fire_ring", m.position(), hp);
    return;
  }
  // 3. slimes: the first of size 2, the others of size 1. The frame ends here even at the cap,
  // where only the cooldown is spent: no potions follow a summon that was due.
  if (m.special2_cd <= 0) {
    m.special2_cd = 11.0;
    const int n = _summon_room(m, en ? 3 : 2);
    if (n > 0) {
      m._set_state(Mob::S_CAST);
      w.mob_action(m, "summon");
      for (int i = 0; i < n; ++i) {
        MobSpawnOptions o;
        o.size = i == 0 ? 2 : 1;
        o.rise = true;
        if (Mob* s = w.spawn_mob("slime", w.room_point(m, m.position(), 5.0), o)) m.summons.push_back(s->id);
      }
    }
    return;
  }
  // 4. potions, one at each living hero
  if (m.atk_cd <= 0 && m.target_ent()) {
    m.atk_cd = m.d->cd;
    m._set_state(Mob::S_CAST);
    engine::Rng& r = w.rng();
    for (Hero* h : w.living_heroes()) {
      const double ox = r.R(-1.0, 1.0);
      const double oz = r.R(-1.0, 1.0);
      w.mob_throw(m, h->position() + glm::vec3(float(ox), 0.0f, float(oz)), "poison_potion");
    }
  }
}

}  // namespace entities
