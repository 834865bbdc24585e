// The wire form of the mob spawn options (a text-keyed map) and back. Reading never fails: a
// missing or mistyped key keeps its default, a size outside 1..4 is clamped, and a health or
// damage factor that is not a positive number becomes 1.
#pragma once
#include "engine/net/value.h"
#include "entities/records/spawn_records.h"

namespace session::wire {

engine::net::Value to_value(const entities::MobSpawnOptions& o);
entities::MobSpawnOptions spawn_options_of(const engine::net::Value& v);

}  // namespace session::wire
