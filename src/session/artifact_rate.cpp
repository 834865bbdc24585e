// The host's rate of a client's artifact requests, from the item table's cooldowns.
#include "session/artifact_rate.h"

#include <algorithm>

#include "core/data/enchantments.h"
#include "core/data/items.h"
#include "entities/hero/hero_stats.h"

namespace session {

namespace {

// Which artifact asks for what (entities/artifacts.cpp): the request kind, the `type` or `kind`
// that tells two artifacts of one request apart ("" for any), and the artifact row.
struct Source {
  std::string_view what, sub, artifact;
};
constexpr Source SOURCES[] = {
    {"area", "heal", "totem_regen"},      {"area", "shield", "totem_shield"},
    {"summon", "llama", "wonderful_wheat"}, {"summon", "wolf", "tasty_bone"},
    {"summon", "iron_golem", "golem_kit"}, {"wind", "", "wind_horn"},
    {"lightning", "", "lightning_rod"},   {"harvest", "", "harvester"},
    {"beam", "", "corrupted_beacon"},     {"soul_heal", "", "soul_healer"},
    {"stun_area", "", "shock_powder"},    {"charm", "", "love_medallion"},
    {"aura", "", "aura"},
};

}  // namespace

std::string_view ArtifactRate::source(const std::string& what, const entities::ArtifactData& d) {
  const std::string& sub = what == "area" ? d.type : d.kind;
  for (const Source& s : SOURCES)
    if (s.what == what && (s.sub.empty() || s.sub == sub)) return s.artifact;
  return {};
}

double ArtifactRate::min_interval(std::string_view source, const bounds::Gear& g) {
  if (source == "aura") return AURA_PERIOD;
  const core::data::ItemRow row = core::data::item(source);
  const double cd = row.has_column(core::data::COL_CD) ? row.cd : entities::DEFAULT_ART_CD;
  // A fair arena hides the parent's factor, so it counts as 1 there.
  const double parent = g.fair ? 1.0 : CD_MULT_MIN;
  const double gear = std::clamp(1.0 - g.perk("art_cd"), 0.0, 1.0) *
                      (1.0 - core::data::ench_value("cooldown", 3));
  return cd * parent * gear;
}

bool ArtifactRate::take(int peer, std::string_view source, double interval, double now) {
  auto it = _due.try_emplace({peer, std::string(source)}, now).first;
  if (now < it->second - JITTER) return false;
  it->second = std::max(it->second, now) + interval;
  return true;
}

}  // namespace session
