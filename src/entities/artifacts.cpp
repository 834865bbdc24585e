// The eighteen artifacts as one table: id and effect. Base cooldowns live in the item table
// (its `cd` column); the slot's cooldown is started by the caller when use() returns true.
#include "entities/artifacts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/data/formulas.h"
#include "engine/color.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/session.h"

namespace entities {

namespace {

using core::pjson::get;
using core::pjson::to_int;
using core::pjson::to_str;
using engine::Color;

// Everything one activation needs, built on the stack by Artifacts::use(). It holds references to
// the hero and session, so an effect must not keep it after returning. Local changes go straight
// through h; whatever the host must carry out goes through ask().
struct Use {
  Hero& h;
  Session& w;
  FX* fx;  // null headless
  glm::vec3 pos;
  glm::vec3 facing;
  int power;
  double dm;  // artifact damage factor: power, the art_dmg perk, the parent damage factor

  // Starts a request with only the position set. Each effect then fills in the fields its kind
  // needs, and the rest keep the defaults of ArtifactData.
  ArtifactData at(glm::vec3 p) const {
    ArtifactData d;
    d.pos = p;
    return d;
  }
  // `what` has to be one of ARTIFACT_REQUEST_KINDS, so a new kind used here needs an entry there
  // too.
  void ask(const char* what, const ArtifactData& d) const { h._send_artifact(what, d); }
};

using Effect = bool (*)(const Use&);

// Places a zone of fixed radius 4.0, `ahead` units along the hero's facing. The caller works out
// any scaling by power: totem_regen at power 10 passes 7.0 + 0.1 * 10 = 8.0 as dur.
bool area(const Use& u, const char* type, float ahead, double dur, double amount) {
  ArtifactData d = u.at(u.pos + u.facing * ahead);
  d.type = type;
  d.r = 4.0;
  d.dur = dur;
  d.amount = amount;
  u.ask("area", d);
  return true;
}

// Sends the raw power rather than the damage factor dm. `kind` has to be listed in SUMMON_KINDS.
bool summon(const Use& u, const char* kind, float ahead) {
  ArtifactData d = u.at(u.pos + u.facing * ahead);
  d.kind = kind;
  d.power = u.power;
  u.ask("summon", d);
  return true;
}

// Centred on the hero. dmg is sent as given, so callers multiply by dm first.
bool around(const Use& u, const char* what, double r, double dmg) {
  ArtifactData d = u.at(u.pos);
  d.r = r;
  d.dmg = dmg;
  u.ask(what, d);
  return true;
}

// effect is a plain function pointer, so the lambdas in the table cannot capture; all they work
// with arrives through Use.
struct Row {
  std::string_view id;
  Effect effect;
};

constexpr Row ARTIFACTS[] = {
    {"fireworks_arrow",
     [](const Use& u) {
       // Adds to the count, so uses stack, unlike the buffs below, which are overwritten.
       ++u.h.special_arrows["firework"];
       if (u.fx) u.fx->magic(u.pos, Color(1.0f, 0.4f, 0.3f));
       return true;
     }},
    {"flaming_quiver",
     [](const Use& u) {
       u.h.special_arrows["flame"] += 7;
       if (u.fx) u.fx->fire(u.pos, 10);
       return true;
     }},
    {"totem_regen", [](const Use& u) { return area(u, "heal", 1.0f, 7.0 + 0.1 * u.power, 0.07); }},
    {"totem_shield", [](const Use& u) { return area(u, "shield", 0.5f, 7.0, 0.0); }},
    {"iron_hide",
     [](const Use& u) {
       // Assigned, not added: a second use replaces what is left. At power 5 the value is 9.0 +
       // 0.2 * 5 = 10.0.
       u.h.buffs["iron_hide"] = 9.0 + 0.2 * u.power;
       if (u.fx) u.fx->sparkle(u.pos, Color(0.8f, 0.8f, 0.85f), 14);
       return true;
     }},
    {"death_cap",
     [](const Use& u) {
       u.h.buffs["death_cap"] = 9.0;
       if (u.fx) u.fx->magic(u.pos, Color(0.8f, 0.3f, 1.0f), 16);
       return true;
     }},
    {"boots_swift",
     [](const Use& u) {
       u.h.buffs["swift"] = 2.8;
       if (u.fx) u.fx->burst(u.pos + glm::vec3(0, 0.3f, 0), Color(0.6f, 0.9f, 1.0f), 10, 2.0f, 0.1f, 0.4f, 2.0f);
       return true;
     }},
    {"wonderful_wheat", [](const Use& u) { return summon(u, "llama", 1.5f); }},
    {"tasty_bone", [](const Use& u) { return summon(u, "wolf", 1.5f); }},
    {"golem_kit", [](const Use& u) { return summon(u, "iron_golem", 1.8f); }},
    {"wind_horn",
     [](const Use& u) {
       // The radius 6.0 is repeated in the ring drawn below; change both together.
       around(u, "wind", 6.0, 4.0 * u.dm);
       if (u.fx) u.fx->ring(u.pos, Color(0.85f, 0.95f, 1.0f, 0.8f), 0.5f, 6.0f, 0.4f);
       return true;
     }},
    {"lightning_rod",
     [](const Use& u) {
       Ent* t = u.w.nearest_enemy(u.pos, 14, u.h.yaw, 360);
       if (!t) {
         u.w.toast("주변에 적이 없어요", Color(1.0f, 0.8f, 0.6f));
         // Leaving before ask() makes use() return false as well, so the caller starts no
         // cooldown.
         return false;
       }
       // The request carries the target's position at this moment, not the target itself.
       ArtifactData d = u.at(t->position());
       d.dmg = 40.0 * u.dm;
       u.ask("lightning", d);
       return true;
     }},
    {"harvester", [](const Use& u) { return around(u, "harvest", 4.5, 32.0 * u.dm); }},
    {"corrupted_beacon",
     [](const Use& u) {
       ArtifactData d = u.at(u.pos + glm::vec3(0, 1.1f, 0));
       d.dir = u.facing;
       d.dmg = 14.0 * u.dm;
       d.dur = 2.0;
       u.ask("beam", d);
       return true;
     }},
    {"soul_healer",
     [](const Use& u) {
       ArtifactData d = u.at(u.pos);
       d.amount = 0.4;
       u.ask("soul_heal", d);
       return true;
     }},
    {"shock_powder",
     [](const Use& u) {
       ArtifactData d = u.at(u.pos);
       d.r = 4.5;
       d.t = 3.0;
       u.ask("stun_area", d);
       if (u.fx) u.fx->burst(u.pos + glm::vec3(0, 0.5f, 0), Color(1.0f, 0.95f, 0.4f), 30, 5.0f, 0.1f, 0.5f, 2.0f);
       return true;
     }},
    {"ghost_cloak",
     [](const Use& u) {
       u.h.buffs["ghost"] = 2.2;
       u.h.invuln = std::max(u.h.invuln, 2.2);  // never cuts a longer invulnerability short
       if (u.fx) u.fx->sparkle(u.pos, Color(0.7f, 0.95f, 1.0f), 16);
       return true;
     }},
    {"love_medallion",
     [](const Use& u) {
       ArtifactData d = u.at(u.pos);
       d.r = 6.0;
       d.n = 3;
       d.t = 10.0;
       u.ask("charm", d);
       if (u.fx) u.fx->sparkle(u.pos, Color(1.0f, 0.5f, 0.8f), 18);
       return true;
     }},
};
// Catches a row added or lost by accident, but not a duplicate id, where row_of() would find only
// the first.
static_assert(std::size(ARTIFACTS) == 18);

// Exact match by linear scan. The pointer refers to the static table, so it stays valid.
const Row* row_of(std::string_view id) {
  for (const Row& r : ARTIFACTS)
    if (r.id == id) return &r;
  return nullptr;
}

}  // namespace

bool is_artifact_request(std::string_view what) {
  return std::find(ARTIFACT_REQUEST_KINDS.begin(), ARTIFACT_REQUEST_KINDS.end(), what) != ARTIFACT_REQUEST_KINDS.end();
}

bool is_summon_kind(std::string_view kind) {
  return std::find(SUMMON_KINDS.begin(), SUMMON_KINDS.end(), kind) != SUMMON_KINDS.end();
}

bool Artifacts::known(std::string_view id) { return row_of(id) != nullptr; }

bool Artifacts::use(Hero& hero, const core::pjson::Json& item) {
  if (!hero.world) return false;
  // A missing id becomes an empty string, which matches no row and ends in false below.
  const std::string id = to_str(get(item, "id"), "");
  const Row* row = row_of(id);
  if (!row) return false;
  // 1. Power and the damage factor.
  const int power = std::max(1, to_int(get(item, "power"), 1));
  // The three factors multiply: 1.5 * 1.2 * 1.0 gives 1.8, and the lightning rod then asks for 40
  // * 1.8 = 72 damage.
  const double dm = core::data::power_mult(power) * hero.st.art_dmg * hero.st.dmg_mult;
  const Use u{hero, *hero.world, hero.world->fx(), hero.position(), hero._facing(), power, dm};
  // 2.
  if (!row->effect(u)) return false;
  // 3.
  hero.world->play_sound("artifact", hero.position(), 0);
  HeroFx m;
  m.id = id;
  hero.world->send_hero_fx(hero.peer_id, "artifact", m);
  return true;
}

}  // namespace entities
