// The autopilot's view of a World: the local hero, its nearest enemy, the interaction on offer,
// the objective, the chests, cages and cauldrons, and the mission director's boss.
#include "ui/controls/bot_view.h"


#include "entities/hero/hero.h"
#include "entities/prop/prop.h"
#include "entities/mob/mob.h"
#include "session/director/mission_director.h"
#include "session/world.h"

namespace ui {

bool sense_world(session::World& w, BotView& v) {
  const entities::Hero* h = w.local_hero;
  if (!h) return false;
  v.level = &w.lv;
  v.pos = h->position();
  v.downed = h->downed;
  v.hp = h->hp;
  v.max_hp = h->max_hp;
  v.potion_ready = h->potion_cd <= 0.0;
  v.has_arrows = h->arrows > 0;
  v.target.reset();
  if (const entities::Ent* e = w.nearest_enemy(v.pos, Autopilot::TARGET_RANGE, h->yaw, 360.0))
    v.target = e->position();
  v.can_interact = w.interact_target != 0;
  v.objective = w.objective.pos;
  v.objective_text = w.objective.text;
  v.props.clear();
  w.props.each([&](int, engine::Node3D* n) {
    const auto* p = static_cast<const entities::Prop*>(n);
    if (p->type == "chest" || p->type == "cage" || p->type == "brew")
      v.props.push_back(BotProp{p->id, p->type, p->opened, p->position()});
  });
  v.boss.reset();
  if (const session::Director* d = session::mission_director(w); d && d->boss != 0) {
    BotBoss b;
    if (const entities::Mob* m = d->boss_mob()) b = BotBoss{true, m->position(), m->state, m->hp, m->team};
    v.boss = b;
  }
  return true;
}

}  // namespace ui
