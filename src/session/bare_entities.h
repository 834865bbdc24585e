// The team numbers under the session's own names (the creature itself is entities::Mob).
#pragma once
#include "entities/ent.h"

namespace session {

inline constexpr int TEAM_HERO = entities::Ent::TEAM_HERO, TEAM_ENEMY = entities::Ent::TEAM_ENEMY,
                     TEAM_ALLY = entities::Ent::TEAM_ALLY;

}  // namespace session
