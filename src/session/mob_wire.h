// The wire form of the mob spawn options (a text-keyed map) and back. Reading never fails: a
// missing or mistyped key keeps its default, a size outside 1..4 is clamped, and a health or
// damage factor that is not a positive number becomes 1.
#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/net/value.h"
#include "entities/records/spawn_records.h"

namespace session::wire {

engine::net::Value to_value(const entities::MobSpawnOptions& o);
entities::MobSpawnOptions spawn_options_of(const engine::net::Value& v);

// One entry of the spawn event: [id, kind, position, options].
engine::net::Value spawn_entry(int id, const std::string& kind, glm::vec3 p, const entities::MobSpawnOptions& o);
// The spawn event's arguments: the one list of entries. (Built by hand: a braced list holding a
// single list would copy it rather than nest it.)
engine::net::List spawn_args(engine::net::List entries);

}  // namespace session::wire
