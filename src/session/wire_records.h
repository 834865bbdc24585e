// The wire form of the records entities hand to the session: melee packets, shot records,
// artifact requests, hero effect data and hero looks, as call values (text-keyed maps) and back.
// Reading never fails: a missing or mistyped field keeps the record's default, so a handler can
// read a peer's value safely once the call gate has passed it.
#pragma once
#include <optional>
#include <vector>

#include "core/net/player_info.h"
#include "engine/net/value.h"
#include "entities/records/artifact_request.h"
#include "entities/records/attack_records.h"
#include "entities/records/hero_look.h"
#include "entities/records/hero_messages.h"

namespace session::wire {

// One field of a text-keyed map (null when the value is no map or lacks the key), and its value
// as a finite number or a whole number (nullopt when absent, mistyped or not finite).
const engine::net::Value* field_of(const engine::net::Value& m, const char* key);
std::optional<double> real_of(const engine::net::Value& m, const char* key);
std::optional<int> int_of(const engine::net::Value& m, const char* key);

engine::net::Value vec(glm::vec3 v);
glm::vec3 vec_of(const engine::net::Value& v, glm::vec3 fallback = glm::vec3(0.0f));

engine::net::Value to_value(const entities::HitFx& fx);
entities::HitFx hit_fx_of(const engine::net::Value& v);

engine::net::Value to_value(const entities::MeleePacket& p);
entities::MeleePacket melee_of(const engine::net::Value& v);

engine::net::Value to_value(const entities::ShotRecord& s);
engine::net::List to_value(const std::vector<entities::ShotRecord>& shots);
std::vector<entities::ShotRecord> shots_of(const engine::net::Value& v);

engine::net::Value to_value(const entities::ArtifactData& d);
entities::ArtifactData artifact_of(const engine::net::Value& v);

// Only the fields of `what` travel: "swing" k, d, fin, a, r, c; "artifact" id; else nothing.
engine::net::Value to_value(const std::string& what, const entities::HeroFx& fx);
entities::HeroFx hero_fx_of(const engine::net::Value& v);

core::net::HeroLook net_look(const entities::HeroLook& lk);
entities::HeroLook hero_look(const core::net::HeroLook& lk);

}  // namespace session::wire
