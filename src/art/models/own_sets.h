// The shapes that have part lists of their own (internal to src/art/models; def() dispatches).
#pragma once
#include "art/models/model_def.h"

namespace art::own_sets {

ModelDef boomling();
ModelDef spider();
ModelDef slime();
ModelDef gaunter();
ModelDef wolf();
ModelDef llama();
ModelDef wispling();
ModelDef iron_golem();
ModelDef emberite_golem();
ModelDef hollowguard();
ModelDef cauldron();
ModelDef heart_of_gloam();

}  // namespace art::own_sets
