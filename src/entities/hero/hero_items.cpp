// The local hero's item uses (the potion, the artifact slots, the carried consumables), the
// armour enchantments that act on their own (aura, snowball), the requests it sends to the host
// and its calls into the effect pool.
#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/data/formulas.h"
#include "core/profile/profile.h"
#include "engine/log.h"
#include "engine/rng.h"
#include "entities/artifacts.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/hero/request_checks.h"
#include "entities/hero_input.h"
#include "entities/session.h"

namespace entities {

namespace {

constexpr std::array<std::string_view, 3> CONSUMABLE_KINDS = {"tnt", "strength", "swiftness"};
constexpr std::array<const char*, 3> FOOD_KINDS = {"apple", "bread", "pork"};
// Lines about refused requests per hero; the rest are only counted.
constexpr int REFUSED_LINES = 20;

bool has_id(const Json& item) { return item.is_object() && !core::pjson::to_str(core::pjson::get(item, "id"), "").empty(); }

}  // namespace

// ---- potion ----

void Hero::_drink() {
  if (!world) return;
  // 1. Three quarters of the maximum, paid out over the next frames.
  potion_cd = potion_cd_max;
  heal_left += 0.75 * max_hp;
  drink_t = 0;
  _fx_heal();
  _sound("potion");
  // 2.
  const double barrier = st.armor_ench("potion_barrier");
  if (barrier > 0) buffs["barrier"] = barrier;
  // 3.
  if (st.perk_of("potion_team") > 0) world->req_team_heal(peer_id, position(), 0.35);
  // 4. Food, on this device only.
  const int food = int(st.armor_ench("food_reserves"));
  engine::Rng& rng = world->cosmetic_rng();
  for (int i = 0; i < food; ++i) {
    const char* kind = FOOD_KINDS[rng.pick(3)];
    const float x = float(rng.R(-1, 1));
    const float z = float(rng.R(-1, 1));
    world->spawn_local_pickup(kind, position() + glm::vec3(x, 0, z), PickupData{});
  }
}

// ---- artifacts ----

void Hero::_use_artifact(int i) {
  if (i < 0 || i >= 3 || art_cd[size_t(i)] > 0) return;
  const Json& item = st.arts[size_t(i)];
  if (!has_id(item)) return;
  if (!Artifacts::use(*this, item)) return;  // no effect: no cooldown
  art_cd[size_t(i)] = art_cd_max[size_t(i)];
  const double synergy = st.armor_ench("health_synergy");
  if (synergy > 0) heal(synergy);
}

// ---- consumables ----

int Hero::consumable_count(std::string_view kind) const {
  for (const auto& [k, n] : consumables)
    if (k == kind) return n;
  return 0;
}

void Hero::add_consumable(const std::string& kind) {
  if (std::find(CONSUMABLE_KINDS.begin(), CONSUMABLE_KINDS.end(), kind) == CONSUMABLE_KINDS.end()) return;
  auto it = std::find_if(consumables.begin(), consumables.end(), [&](const auto& e) { return e.first == kind; });
  if (it == consumables.end())
    consumables.emplace_back(kind, 1);
  else if (it->second < 9999)
    ++it->second;
  cur_cons = kind;
}

void Hero::_use_consumable() {
  if (!world) return;
  // 1.
  auto it = std::find_if(consumables.begin(), consumables.end(), [&](const auto& e) { return e.first == cur_cons; });
  if (cur_cons.empty() || it == consumables.end() || it->second <= 0) return;
  // 2.
  --it->second;
  const glm::vec3 pos = position();
  FX* fx = world->fx();
  if (cur_cons == "tnt") {
    Ent* t = world->nearest_enemy(pos, 10, yaw, 360);
    ArtifactData d;
    d.pos = pos;
    d.target_pos = t ? t->position() : pos + _facing() * 6.0f;
    d.power = world->profile().hero_power();
    _send_artifact("tnt", d);
  } else if (cur_cons == "strength") {
    buffs["strength"] = 20.0;
    if (fx) fx->magic(pos, engine::Color(1.0f, 0.4f, 0.2f));
  } else if (cur_cons == "swiftness") {
    buffs["swiftness"] = 20.0;
    if (fx) fx->magic(pos, engine::Color(0.5f, 0.9f, 1.0f));
  }
  // 3.
  _sound("potion");
  // 4. The last one used: the first kind left in the order they came is selected.
  if (it->second <= 0) {
    consumables.erase(it);
    cur_cons = consumables.empty() ? std::string() : consumables.front().first;
  }
}

// ---- armour enchantments that act on their own ----

void Hero::_armor_effects(double delta) {
  if (!world) return;
  // 1. Aura: burn and slow the creatures close by, once a second.
  const double burning = st.armor_ench("burning"), chilling = st.armor_ench("chilling");
  if (burning > 0 || chilling > 0) {
    aura_t -= delta;
    if (aura_t <= 0) {
      aura_t = 1.0;
      ArtifactData d;
      d.pos = position();
      d.burn = burning > 0 ? burning * core::data::power_mult(st.armor_power) : 0.0;
      d.chill = chilling;
      _send_artifact("aura", d);
      if (burning > 0)
        if (FX* fx = world->fx()) fx->fire(position(), 4);
    }
  }
  // 2. Snowball: a stunning throw at the nearest enemy, each period.
  const double snowball = st.armor_ench("snowball");
  if (snowball > 0) {
    snowball_t -= delta;
    if (snowball_t <= 0) {
      snowball_t = snowball;
      if (Ent* t = world->nearest_enemy(position(), 9, yaw, 360)) {
        const glm::vec3 to = t->position() - position();
        ShotRecord s;
        s.pos = position() + glm::vec3(0, 1.4f, 0);
        s.dir = glm::length(to) > 1e-4f ? glm::normalize(to) : _facing();
        s.speed = 18;
        s.dmg = 1;
        s.pierce = 0;
        s.homing = false;
        s.kind = "snowball";
        _send_shots({s});
      }
    }
  }
}

// ---- requests ----

void Hero::_refuse(const std::string& what) {
  ++refused_requests;
  if (refused_requests <= REFUSED_LINES) engine::log_line("hero", "request not sent: " + what);
}

void Hero::_bad_event(const std::string& what) { _drops.drop("hero " + std::to_string(peer_id) + ": " + what); }

bool Hero::_send_melee(const MeleePacket& p) {
  if (!world) return false;
  if (const std::string why = melee_fault(p); !why.empty()) {
    _refuse("rq_melee: " + why);
    return false;
  }
  world->req_melee(p);
  return true;
}

bool Hero::_send_shots(const std::vector<ShotRecord>& shots) {
  if (!world) return false;
  if (const std::string why = shots_fault(shots); !why.empty()) {
    _refuse("rq_shoot: " + why);
    return false;
  }
  world->req_shoot(peer_id, shots);
  return true;
}

bool Hero::_send_artifact(const std::string& what, const ArtifactData& d) {
  if (!world) return false;
  if (const std::string why = artifact_fault(what, d); !why.empty()) {
    _refuse("rq_artifact: " + why);
    return false;
  }
  world->req_artifact(peer_id, what, d);
  return true;
}

// ---- effect pool ----

void Hero::_fx_poison() {
  if (FX* fx = world ? world->fx() : nullptr) fx->poison(position());
}
void Hero::_fx_heal() {
  if (FX* fx = world ? world->fx() : nullptr) fx->heal(position());
}
void Hero::_fx_sparkle(int n, engine::Color col) {
  if (FX* fx = world ? world->fx() : nullptr) fx->sparkle(position(), col, n);
}

}  // namespace entities
