// Artifacts: the items of the three artifact slots. Using one either changes the hero on its
// own device (a buff, special arrows, invulnerability) or asks the host for an effect everybody
// sees (an area, an ally, damage, stuns), sent as an artifact request.
//   if (Artifacts::use(hero, item)) start the slot's cooldown;
// Contract: use() returns true only when the artifact took effect (after the sound "artifact"
// and the hero effect message "artifact"); an unknown id, or a lightning rod with nobody to
// strike, returns false with no sound, no message and nothing sent.
#pragma once
#include <array>
#include <string_view>

#include "core/profile/json_value.h"

namespace entities {

class Hero;

// Every kind of artifact request the hero side sends (the artifacts here, the consumables,
// auras and thorns of the hero's item work). The host acts on no other.
inline constexpr std::array<std::string_view, 13> ARTIFACT_REQUEST_KINDS = {
    "area", "summon", "wind", "lightning", "harvest", "beam", "soul_heal",
    "stun_area", "charm", "tnt", "aura", "thorns", "thorns_pvp"};
// The creatures an artifact may summon.
inline constexpr std::array<std::string_view, 3> SUMMON_KINDS = {"llama", "wolf", "iron_golem"};

bool is_artifact_request(std::string_view what);
bool is_summon_kind(std::string_view kind);

class Artifacts {
 public:
  static bool use(Hero& hero, const core::pjson::Json& item);
  // True for the id of an artifact this table knows.
  static bool known(std::string_view id);
};

}  // namespace entities
