// Every painter of Skins, one function per family; paint() dispatches to them.
// Internal to src/art/skins.
#pragma once
#include <string_view>

#include "art/skins/skins.h"

namespace art::painters {

engine::Image hero(const SkinParams& params);

engine::Image zombie(bool desert, bool armoured);
engine::Image tidewight();
engine::Image skeleton();
engine::Image necro(bool king);
engine::Image grimkin(std::string_view key);
engine::Image champion();
engine::Image villager(std::string_view key);
engine::Image witch();

engine::Image boomling();
engine::Image spider(bool cave);
engine::Image slime();
engine::Image gaunter();
engine::Image wolf(bool pet);
engine::Image llama();
engine::Image wispling();
engine::Image iron_golem();
engine::Image emberite_golem();
engine::Image hollowguard();
engine::Image cauldron();
engine::Image heart();

}  // namespace art::painters
