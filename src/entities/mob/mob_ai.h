// The behaviours a creature runs in step 10 of its host update, one per AI kind of the creature
// table. Each takes the creature, the frame time and the status speed factor. They are filled by
// the behaviour work; until then each does nothing.
#pragma once
#include <string_view>

namespace entities {

class Mob;

namespace ai {

using Behaviour = void (*)(Mob& m, double delta, double speed_factor);

void melee(Mob& m, double delta, double sf);
void ranged(Mob& m, double delta, double sf);
void boomling(Mob& m, double delta, double sf);
void spider(Mob& m, double delta, double sf);
void slime(Mob& m, double delta, double sf);
void witch(Mob& m, double delta, double sf);
void wispling(Mob& m, double delta, double sf);
void gaunter(Mob& m, double delta, double sf);
void necromancer(Mob& m, double delta, double sf);
void geomancer(Mob& m, double delta, double sf);
void hexcaller(Mob& m, double delta, double sf);
void enchanter(Mob& m, double delta, double sf);
// A row whose AI kind begins with "boss_": the boss pattern.
void boss(Mob& m, double delta, double sf);

// The behaviour of an AI kind; null for a kind without one.
Behaviour behaviour_of(std::string_view kind);

}  // namespace ai
}  // namespace entities
