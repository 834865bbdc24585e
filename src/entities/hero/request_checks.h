// What the hero may put in a request to the host: finite numbers, unit directions, at most
// MAX_SHOTS shots per trigger, only the request kinds of the catalogue and only the creatures an
// artifact summons. A request that fails is not sent at all (the host's own bounds stay the
// host's). Each check returns "" when the request is well formed, else why it is not.
#pragma once
#include <string>
#include <vector>

#include "entities/records/artifact_request.h"
#include "entities/records/attack_records.h"

namespace entities {

std::string melee_fault(const MeleePacket& p);
std::string shots_fault(const std::vector<ShotRecord>& shots);
std::string artifact_fault(const std::string& what, const ArtifactData& d);

}  // namespace entities
