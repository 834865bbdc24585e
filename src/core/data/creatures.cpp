// The 30 creature rows in table order.
#include "core/data/creatures.h"

namespace core::data {

namespace {

// Holds the creature table and looks rows up by key. Each row is built at compile time by row(),
// which unpacks these flag bits into separate fields and fills in defaults for columns given as 0
// or left out. Lookups scan the table from the top and compare keys exactly; mob() falls back to
// the first row, while has_mob() tells whether a key is really there.
enum Flag : unsigned {
  UNDEAD = 1u << 0,
  CHARGE = 1u << 1,
  FLY = 1u << 2,
  POWERFUL = 1u << 3,
  BOSS = 1u << 4,
  ALLY = 1u << 5,
};

// Optional columns a few rows set.
struct Extra {
  // Rows that pass no extra still get "arrow" and radius 3, so a projectile name on a row does not
  // mean that the creature shoots.
  std::string_view proj = "arrow";
  double radius = 3;
  double poison = 0;
  int size = 0;
};

// Columns the table leaves empty pass "" (skin), 0 (scale, keep) and take the reader's default.
constexpr MobRow row(std::string_view key, std::string_view name, std::string_view model, std::string_view skin,
                     double scale, double hp, double dmg, double spd, std::string_view ai, double range, double keep,
                     double cd, double windup, int xp, unsigned flags = 0, Extra extra = {}) {
  MobRow r;
  r.key = key;
  r.name = name;
  r.model = model;
  r.skin = skin;
  // Zero stands for an empty column: the zombie's 0 becomes 1.0, while the baby zombie's 0.6
  // stays.
  r.scale = scale > 0 ? scale : 1.0;
  r.hp = hp;
  r.dmg = dmg;
  r.spd = spd;
  r.ai = ai;
  r.range = range;
  // The melee rows pass 0 and therefore carry 6.0. A row cannot ask for a keep of exactly 0.
  r.keep = keep > 0 ? keep : 6.0;
  // Unlike scale and keep, cd is taken as given, so the boomling's 0 stays 0.
  r.cd = cd;
  r.windup = windup;
  r.xp = xp;
  // Each bit is tested by itself. UNDEAD | BOSS is 1 + 16 = 17, which sets undead and boss and
  // leaves the other four unset.
  r.undead = flags & UNDEAD;
  r.charge = flags & CHARGE;
  r.fly = flags & FLY;
  r.powerful = flags & POWERFUL;
  r.boss = flags & BOSS;
  r.ally = flags & ALLY;
  r.proj = extra.proj;
  r.radius = extra.radius;
  r.poison = extra.poison;
  r.size = extra.size;
  return r;
}

// The 3 and the zeros repeat Extra's own defaults, here and in size(). Change them together, or
// rows using these helpers will differ from rows without an extra.
constexpr Extra proj(std::string_view p) { return Extra{p, 3, 0, 0}; }
constexpr Extra size(int s) { return Extra{"arrow", 3, 0, s}; }

}  // namespace

// constinit makes the compiler reject a row that needs work at run time, so the table is ready
// before any dynamic initialiser runs. A row beyond MOB_COUNT does not compile, so the count must
// grow with the table. Keep the zombie first, because mob() returns that row for unknown keys.
// Several rows share a model and differ by skin, scale or size, so the key, not the model,
// identifies a creature.
constinit const std::array<MobRow, MOB_COUNT> MOBS = {{
    //  key, name, model, skin, scale, hp, dmg, spd, ai, range, keep, cd, windup, xp, flags, extra
    row("zombie", "좀비", "zombie", "", 0, 30, 8, 2.3, "melee", 1.5, 0, 1.5, 0.45, 10, UNDEAD),
    row("armored_zombie", "갑옷 좀비", "zombie", "armored_zombie", 0, 62, 10, 2.1, "melee", 1.6, 0, 1.6, 0.5, 18, UNDEAD),
    row("baby_zombie", "아기 좀비", "zombie", "", 0.6, 16, 5, 4.2, "melee", 1.2, 0, 1.1, 0.3, 8, UNDEAD),
    row("enchanter", "마법부여사", "hexcaller", "enchanter", 0, 40, 0, 2.3, "enchanter", 10, 7, 6, 0.8, 20),
    row("dunewight", "듄와이트", "dunewight", "", 0, 36, 9, 2.8, "melee", 1.5, 0, 1.4, 0.4, 12, UNDEAD),
    row("skeleton", "스켈레톤", "skeleton", "", 0, 26, 7, 2.4, "ranged", 11, 6, 2.4, 0.7, 12, UNDEAD, proj("arrow")),
    row("boomling", "붐링", "boomling", "", 0, 34, 30, 2.7, "boomling", 2.2, 0, 0, 1.5, 14, 0, Extra{"arrow", 3, 0, 0}),
    row("spider", "거미", "spider", "", 0, 32, 7, 3.6, "spider", 1.7, 0, 1.3, 0.35, 12),
    row("cave_spider", "동굴 거미", "cave_spider", "", 0, 18, 5, 4.2, "melee", 1.4, 0, 1.1, 0.3, 8, 0,
        Extra{"arrow", 3, 2, 0}),
    row("axeguard", "도끼병", "axeguard", "", 0, 48, 12, 3.3, "melee", 1.7, 0, 1.4, 0.5, 16, CHARGE),
    row("boltman", "약탈자", "boltman", "", 0, 34, 9, 2.6, "ranged", 12, 7, 2.6, 0.8, 14, 0, proj("bolt")),
    row("geomancer", "지오맨서", "geomancer", "", 0, 30, 18, 2.4, "geomancer", 9, 7, 4.5, 0.8, 16),
    row("witch", "마녀", "witch", "", 0, 46, 4, 2.4, "witch", 9, 6, 3.2, 0.7, 16),
    row("slime", "슬라임", "slime", "", 0, 50, 9, 2.6, "slime", 1.6, 0, 1.2, 0.3, 12, 0, size(3)),
    row("wispling", "위스플링", "wispling", "", 0, 12, 5, 5, "wispling", 1.3, 0, 1, 0.2, 4, FLY),
    row("gaunter", "곤터", "gaunter", "", 0, 220, 20, 3.4, "gaunter", 2, 0, 1.4, 0.45, 60, POWERFUL),
    row("necromancer", "네크로맨서", "necromancer", "", 0, 80, 10, 2.2, "necromancer", 11, 8, 3, 0.8, 30, UNDEAD),
    row("hexcaller", "소환사", "hexcaller", "", 0, 260, 14, 2.6, "hexcaller", 10, 7, 3.6, 1, 80, POWERFUL),
    row("emberite_golem", "엠버라이트 골렘", "emberite_golem", "", 1, 700, 22, 2.4, "boss_golem", 3.2, 0, 2.2, 0.9, 200,
        BOSS),
    row("blightpot", "역병솥", "cauldron", "", 0, 800, 14, 0, "boss_cauldron", 14, 0, 3, 1.2, 200, BOSS),
    row("tomblord_one", "무덤군주", "tomblord_one", "", 0, 850, 14, 2, "boss_tomblord", 14, 0, 2.6, 0.9, 250,
        UNDEAD | BOSS),
    row("arch_grimkin", "아치 그림킨", "arch_grimkin", "", 0, 700, 12, 2.6, "boss_arch", 14, 0, 2.2, 0.8, 300, BOSS),
    row("heart_of_gloam", "글롬의 심장", "heart_of_gloam", "", 0, 1000, 16, 1.4, "boss_heart", 16, 0, 2.6, 1, 400, BOSS),
    row("tidewight", "타이드와이트", "zombie", "tidewight", 0, 40, 9, 2.5, "melee", 1.5, 0, 1.4, 0.42, 13, UNDEAD),
    row("slime_king", "슬라임 왕", "slime", "", 1.3, 640, 16, 2.2, "slime", 2.6, 0, 1.6, 0.4, 250, BOSS, size(4)),
    row("hollowguard", "할로가드", "hollowguard", "", 0, 1000, 20, 2.3, "boss_hollowguard", 3.4, 0, 2.4, 0.9, 350, BOSS),
    row("champion", "결투장 챔피언", "axeguard", "champion", 0, 260, 13, 3.4, "melee", 1.8, 0, 1.2, 0.45, 0,
        CHARGE | POWERFUL),
    row("iron_golem", "철 골렘", "iron_golem", "", 0, 250, 26, 3, "melee", 2.4, 0, 1.5, 0.45, 0, ALLY),
    row("wolf", "늑대", "wolf", "", 0, 70, 9, 4.6, "melee", 1.4, 0, 1, 0.25, 0, ALLY),
    row("llama", "라마", "llama", "", 0, 80, 8, 3.6, "ranged", 9, 4, 1.8, 0.4, 0, ALLY, proj("spit")),
}};

// Sizes 1 and 2 get a part, and every other size, 0 and the slime king's 4 included, gets the
// whole. Applied to the slime row's 50 hp, size 2 gives 22.5 and size 1 gives 9.
double slime_hp_share(int size) {
  switch (size) {
    case 1:
      return 0.18;
    case 2:
      return 0.45;
    default:
      return 1.0;
  }
}

// Never fails: an unknown or empty key gives the zombie row. The reference points into the
// constant table and stays valid for the whole program.
const MobRow& mob(std::string_view key) {
  for (const MobRow& r : MOBS)
    if (r.key == key) return r;
  return MOBS[0];
}

// Ask this first where an unknown key must be noticed, since the row from mob() looks the same for
// "zombie" and for a misspelt key.
bool has_mob(std::string_view key) {
  for (const MobRow& r : MOBS)
    if (r.key == key) return true;
  return false;
}

}  // namespace core::data
