// The `Data` service: every constant content table of the game and its lookups, in one include.
// Nothing here changes after start and nothing fails: lookups fall back as each table says.
//   Data::item("sword"), Data::ITEMS, Data::mission("deep_dungeon:5"), Data::mob("zombie") ...
#pragma once
#include "core/data/creatures.h"
#include "core/data/difficulties.h"
#include "core/data/enchantments.h"
#include "core/data/formulas.h"
#include "core/data/items.h"
#include "core/data/launch_id.h"
#include "core/data/missions.h"

namespace core {
namespace Data = data;  // the service's name as the rest of the game spells it
}  // namespace core
