// BossAI: the patterns of the six bosses that have one, run on the host in step 10 of the
// creature update for rows whose AI kind begins with "boss_". It keeps no state of its own:
// whatever a pattern remembers (phase, cooldowns, state, wcast, wdir, summons) lives on the Mob.
// Bosses act on others only through the session (entities::Session).
#pragma once
#include <glm/vec3.hpp>

#include "engine/color.h"

namespace entities {

class Ent;
class Mob;

class BossAI {
 public:
  static constexpr double BOOM_LEN = 16.0;  // length of the hollowguard's boom line
  // Living summons a boss keeps at most; a summon due at the cap spends its cooldown only.
  static constexpr int SUMMON_CAP = 8;

  // Enrage (one "roar" the first time the boss falls below half), then the row's pattern.
  static void update(Mob& m, double delta, double sf);
  static bool enraged(const Mob& m);

  static void _golem(Mob& m, double delta, double sf);
  static void _cauldron(Mob& m, double delta);
  static void _tomblord(Mob& m, double delta, double sf);
  static void _arch(Mob& m, double delta, double sf);
  static void _heart(Mob& m, double delta, double sf);
  static void _hollowguard(Mob& m, double delta, double sf);

  // ---- shared by the patterns ----
  // A warning circle of radius r filling over t seconds, on every device.
  static void _telegraph(Mob& m, glm::vec3 at, double r, double t, engine::Color c);
  // The committed melee swing of the golem-built bosses, while it winds (state S_WINDUP): the
  // boss stands and faces its target, and as the windup ends the blow lands (knock-back kb) on a
  // target `t` `dist` away within range + radius + 1.0, with a ring growing from 0.3 to ring_r
  // `ahead` units in front, on every device. False in any other state.
  static bool _committed_swing(Mob& m, Ent* t, double dist, double delta, double kb, engine::Color ring, double ring_r,
                               float ahead);
  // How many of `want` summons fit under the cap (the boss's living summons counted by id).
  static int _summon_room(Mob& m, int want);
  // Flat unit vector from the boss to its target, or its facing when they stand together.
  static glm::vec3 _to_target(const Mob& m);
  static glm::vec3 _facing(const Mob& m);
  // A flat vector turned about the vertical axis by a radians (toward +x for positive a).
  static glm::vec3 _turned(glm::vec3 v, double a);
};

}  // namespace entities
