// Experience and loot, on each device by itself: loot and experience never cross the network,
// every device gains the full experience of every kill it sees and rolls its own loot as local
// pickups. The loot draws come from the session generator in a fixed order.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/data/missions.h"
#include "core/profile/profile.h"
#include "entities/fx/fx.h"
#include "entities/hero/hero.h"
#include "entities/mob/mob.h"
#include "entities/session.h"
#include "session/world.h"

namespace session {

namespace {
constexpr std::string_view DEFAULT_DROPS[] = {"sword", "bow"};
constexpr const char* FOODS[] = {"apple", "bread", "pork"};
constexpr const char* CONSUMABLES[] = {"tnt", "strength", "swiftness"};
}  // namespace

void World::_gain_xp(int amount) {
  last_xp_levels = 0;
  if (amount <= 0) return;
  core::Profile& prof = profile();
  const int levels = prof.add_xp(amount);
  stats.xp += amount;
  last_xp_levels = levels;
  if (levels <= 0) return;
  stats.levels += levels;
  if (local_hero) {
    // A downed hero gets its new stats but stays down at 0.
    local_hero->compute_stats();
    if (!local_hero->downed) local_hero->hp = local_hero->max_hp;
    if (fx) fx->level_up(local_hero->position());
  }
  api().play_sound("levelup", std::nullopt, 0.0);
  vibrate(120);
  char text[96];
  std::snprintf(text, sizeof text, "레벨 업!  Lv.%d  (마법 부여 포인트 +%d)", prof.level(), levels);
  if (hud) hud->toast(text, engine::Color(0.6f, 1.0f, 0.5f), true);
  prof.save();
}

void World::_roll_loot(entities::Mob& m, bool my_kill) {
  entities::Hero* h = local_hero;
  if (!h) return;
  const glm::vec3 at = m.position();
  const bool boss = m.is_boss(), powerful = m.is_powerful(), ench = m.enchanted;
  // 2. emeralds
  const double prospector = my_kill && h->has_stats ? h->st.melee_ench("prospector") : 0.0;
  const double e_chance = (ench || powerful) ? 1.0 : 0.38 + 0.4 * prospector;
  if (rng.F() < e_chance) {
    int n = rng.N(1, 2);
    if (ench) n += rng.N(2, 4);
    if (boss) n = 20;
    const double mult = profile().par_float("emerald_mult", 1.0);
    const double scaled = std::ceil(n * (std::isfinite(mult) ? std::max(mult, 0.0) : 1.0) - 1e-9);
    n = int(std::clamp(scaled, 0.0, 1e6));
    if (n > 0) {
      const int k_n = std::min(n, 12);
      for (int k = 0; k < k_n; ++k) {
        entities::PickupData d;
        d.amount = n / k_n + (k < n % k_n ? 1 : 0);
        spawn_local_pickup("emerald", at, d);
      }
    }
  }
  // 3. arrows
  const int amax = h->has_stats ? h->st.arrows_max : entities::BASE_ARROWS;
  if (rng.F() < (h->arrows < 0.3 * amax ? 0.22 : 0.07)) spawn_local_pickup("arrows", at, {});
  // 4. food
  if (rng.F() < (h->hp < h->max_hp * 0.5 ? 0.12 : 0.04)) spawn_local_pickup(FOODS[rng.pick(3)], at, {});
  // 5. consumable
  if (rng.F() < 0.025) spawn_local_pickup(CONSUMABLES[rng.pick(3)], at, {});
  // 6. items; the later rule wins
  double chance = 0.035;
  if (ench) chance = 0.35;
  if (powerful) chance = 1.0;
  if (boss) chance = 2.0;
  while (chance > 0) {
    if (rng.F() < chance) _drop_item(at, boss ? 0.15 : 0.0);
    chance -= 1.0;
  }
}

void World::_drop_item(glm::vec3 pos, double rarity_bonus) {
  std::span<const std::string_view> drops = mission ? core::data::mission_drops(*mission)
                                                    : std::span<const std::string_view>();
  if (drops.empty()) drops = DEFAULT_DROPS;
  entities::PickupData d;
  d.item = profile().roll_item(drops, power, rarity_bonus);
  spawn_local_pickup("item", pos, d);
}

}  // namespace session
