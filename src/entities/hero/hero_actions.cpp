// The local hero's attacks, item uses and armour effects, and its calls into the effect pool.
// The control loop already calls the attack and item steps at their place in the frame; their
// bodies come with the hero's attack and item work.
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/session.h"
#include "entities/hero_input.h"

namespace entities {

void Hero::_swing(double) {}

void Hero::_update_ranged(double, HeroInput*, double) {
  if (!st.has_ranged()) aiming = false;
}

void Hero::_drink() {}
void Hero::_use_artifact(int) {}
void Hero::_use_consumable() {}
void Hero::_armor_effects(double) {}
void Hero::_swing_fx(const std::string&, bool, double, double, engine::Color) {}

void Hero::_fx_poison() {
  if (FX* fx = world ? world->fx() : nullptr) fx->poison(position());
}
void Hero::_fx_heal() {
  if (FX* fx = world ? world->fx() : nullptr) fx->heal(position());
}
void Hero::_fx_sparkle(int n, engine::Color col) {
  if (FX* fx = world ? world->fx() : nullptr) fx->sparkle(position(), col, n);
}

}  // namespace entities
