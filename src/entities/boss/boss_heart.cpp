// The heart of gloam: rotating beams, wisplings, and void strikes under every living hero with
// more scattered near each.
#include "core/data/creatures.h"
#include "engine/rng.h"
#include "entities/boss/boss_ai.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/session.h"

namespace entities {

// A cast is timed out before the target is looked up, so it ends after 1.0 s even if the target
// has gone. The beams, wisplings and strikes do not return, so when their cooldowns run out
// together all three start in one frame; the cast state they leave then holds the boss still from
// the next frame.
void BossAI::_heart(Mob& m, double delta, double sf) {
  Session& w = *m.world;
  const bool en = enraged(m);
  // 1.
  if (m.state == Mob::S_CAST) {
    m._stop();
    if (m.st_t >= 1.0) m._set_state(Mob::S_IDLE);
    return;
  }
  // 2.
  Ent* t = m.target_ent();
  if (!t) return;
  // 3. rotating beams
  if (m.special_cd <= 0) {
    m.special_cd = en ? 7.5 : 10.0;
    m._set_state(Mob::S_CAST);
    w.mob_action(m, "roar");
    HazardParams hp;
    hp.dmg = 0.6 * m.dmg;
    hp.t = 1.0;
    hp.r = 11.0;
    hp.dur = 4.5;
    hp.n = en ? 3 : 2;
    hp.speed = 0.7;
    w.spawn_hazard("rot_beam", m.position(), hp);
  }
  // 4. wisplings, not rising; the state stays
  if (m.special2_cd <= 0) {
    m.special2_cd = 14.0;
    const int n = _summon_room(m, 3);
    if (n > 0) {
      w.mob_action(m, "summon");
      engine::Rng& r = w.rng();
      for (int i = 0; i < n; ++i) {
        // The two draws are separate statements because C++ does not fix the order in which
        // arguments are evaluated; this keeps x drawn before z.
        const double ox = r.R(-2.0, 2.0);
        const double oz = r.R(-2.0, 2.0);
        MobSpawnOptions o;
        o.rise = false;
        if (Mob* s = w.spawn_mob("wispling", m.position() + glm::vec3(float(ox), 1.0f, float(oz)), o))
          m.summons.push_back(s->id);
      }
    }
  }
  // 5. void strikes
  if (m.atk_cd <= 0) {
    m.atk_cd = m.d->cd;
    m._set_state(Mob::S_CAST);
    w.mob_action(m, "cast");
    engine::Rng& r = w.rng();
    for (Hero* h : w.living_heroes()) {
      HazardParams hp;
      hp.dmg = m.dmg;
      hp.t = 1.4;
      hp.r = 1.7;
      w.spawn_hazard("void_slug", h->position(), hp);
      for (int i = 0; i < (en ? 2 : 1); ++i) {
        HazardParams more = hp;
        // The copy keeps damage and radius, but t falls between 1.4 and 1.8, never below that of
        // the strike under the hero. Two living heroes give four strikes, or six when enraged.
        more.t = 1.4 + r.R(0.0, 0.4);
        w.spawn_hazard("void_slug", w.room_point(m, h->position(), 4.0), more);
      }
    }
  }
  // 6.
  if (m._tdist() > 4.0) m._walk(t->position(), m.spd * sf, delta);
  else m._stop();
}

}  // namespace entities
