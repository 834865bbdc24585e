// The mission, endless-floor, arena and pickup tables, and the lookups that turn launch ids
// into mission records.
#include "core/data/missions.h"

#include <cstdio>

#include "core/data/launch_id.h"

namespace core::data {

namespace {

using Mobs = std::span<const MobWeight>;
using Drops = std::span<const std::string_view>;

// Spawn lists, in the order the director walks them.
constexpr MobWeight MOBS_BRINEMERE[] = {{"zombie", 5}, {"skeleton", 3}, {"boomling", 1}, {"armored_zombie", 0.7}};
// Weights are relative shares, not percentages. They add up to 14 here, so a boomling comes up 4
// times in 14. Adding an entry lowers the share of all the others.
constexpr MobWeight MOBS_GLOOMTANGLE[] = {{"boomling", 4}, {"zombie", 3},   {"spider", 3},
                                          {"skeleton", 2}, {"axeguard", 1}, {"baby_zombie", 1}};
constexpr MobWeight MOBS_HARVESTDELL[] = {{"zombie", 3},    {"skeleton", 3},    {"boltman", 3},       {"axeguard", 3},
                                          {"geomancer", 1}, {"enchanter", 0.6}, {"armored_zombie", 1}};
constexpr MobWeight MOBS_BOGMIRE[] = {{"witch", 2},    {"slime", 3},       {"zombie", 3},
                                      {"skeleton", 2}, {"cave_spider", 1}, {"baby_zombie", 1}};
constexpr MobWeight MOBS_CINDERDEEP[] = {{"skeleton", 3},    {"zombie", 2},   {"armored_zombie", 2},
                                         {"cave_spider", 3}, {"axeguard", 2}, {"boltman", 2}};
// This list adds up to 10, so a dunewight has half of the picks. Reordering entries keeps these
// shares but changes which creature a given r selects in pick_mob.
constexpr MobWeight MOBS_SUNVAULT[] = {{"dunewight", 5}, {"skeleton", 3}, {"necromancer", 1}, {"boomling", 1}};
constexpr MobWeight MOBS_NIGHTSPIRE[] = {{"axeguard", 3}, {"boltman", 3},   {"skeleton", 2},
                                         {"gaunter", 0.4}, {"geomancer", 1}, {"enchanter", 1}};
constexpr MobWeight MOBS_FERNHOLLOW[] = {{"tidewight", 3},   {"zombie", 2}, {"skeleton", 2},
                                         {"cave_spider", 2}, {"slime", 2},  {"witch", 0.6}};
constexpr MobWeight MOBS_SUNKENHUSH[] = {{"skeleton", 3},    {"zombie", 2},        {"armored_zombie", 2},
                                         {"cave_spider", 2}, {"wispling", 1.5},    {"necromancer", 0.7},
                                         {"gaunter", 0.3}};

// Loot lists.
constexpr std::string_view DROPS_BRINEMERE[] = {"sword",         "axe",        "daggers",     "bow",
                                                "crossbow",      "hunters_armor", "scale_mail", "totem_regen",
                                                "iron_hide",     "fireworks_arrow", "boots_swift"};
constexpr std::string_view DROPS_GLOOMTANGLE[] = {"sword",      "katana",         "spear",     "bow",
                                                  "shortbow",   "hunters_armor",  "evocation_robe", "tasty_bone",
                                                  "death_cap",  "wind_horn",      "fangs_of_frost", "firebrand"};
constexpr std::string_view DROPS_HARVESTDELL[] = {"axe",          "glaive",          "mace",         "longbow",
                                                  "crossbow",     "wolf_armor",      "champions_armor", "wonderful_wheat",
                                                  "totem_shield", "harvester",       "highland_axe", "harp_crossbow"};
constexpr std::string_view DROPS_BOGMIRE[] = {"daggers",      "scythe",       "double_axe",   "twin_bow",   "power_bow",
                                              "soul_robe",    "mercenary_armor", "soul_healer", "shock_powder",
                                              "lightning_rod", "venom_glaive", "green_menace", "moon_daggers"};
constexpr std::string_view DROPS_CINDERDEEP[] = {"pickaxe",          "hammer",         "claymore",   "heavy_crossbow",
                                                 "rapid_crossbow",   "reinforced_mail", "plate_armor", "golem_kit",
                                                 "corrupted_beacon", "ghost_cloak",    "thunderfall", "firebolt_thrower",
                                                 "diamond_sword"};
constexpr std::string_view DROPS_SUNVAULT[] = {"katana",         "cutlass",          "gauntlets",   "longbow",
                                               "scatter_crossbow", "ocelot_armor",   "champions_armor", "flaming_quiver",
                                               "love_medallion", "dark_katana",      "whispering_spear", "winters_touch",
                                               "hero_armor"};
constexpr std::string_view DROPS_NIGHTSPIRE[] = {"claymore",       "hammer",          "glaive",    "power_bow",
                                                 "heavy_crossbow", "plate_armor",     "titans_shroud", "ember_robe",
                                                 "golem_kit",      "corrupted_beacon", "lifereaver", "cursed_axe",
                                                 "whirlwind",      "elite_power_bow", "masters_katana", "skytalon"};
constexpr std::string_view DROPS_FERNHOLLOW[] = {"sword",        "katana",       "glaive",          "longbow",
                                                 "twin_bow",     "ocelot_armor", "champions_armor", "totem_regen",
                                                 "wonderful_wheat", "soul_healer", "amethyst_blade", "vine_bow"};
constexpr std::string_view DROPS_SUNKENHUSH[] = {"scythe",      "claymore",    "hammer",    "power_bow",
                                                 "heavy_crossbow", "plate_armor", "soul_robe", "lightning_rod",
                                                 "harvester",   "ghost_cloak", "murkweed_scythe", "hollowguard_armor"};

// Builds one table row at compile time. The record copies only id and name; its other texts, the
// spawn list and the loot list are views, so what is passed in must live as long as the program,
// as the arrays above do. The deep field keeps its 0, which is how is_floor() tells these records
// from floors.
constexpr Mission story(std::string_view id, std::string_view name, std::string_view sub, int power, int rooms,
                        int branches, std::string_view pack, std::string_view goal, int goal_n, std::string_view boss,
                        MapPos map, Mobs mobs, Drops drops, std::string_view desc) {
  Mission m;
  m.id = id;
  m.name = name;
  m.sub = sub;
  m.desc = desc;
  m.theme = id;  // every mission is played in the theme of its own name
  m.power = power;
  m.rooms = rooms;
  m.branches = branches;
  m.pack = pack;
  m.mobs = mobs;
  m.goal = goal;
  m.goal_n = goal_n;
  m.boss = boss;
  m.drops = drops;
  m.map = map;
  return m;
}

// Floors have spawn lists of their own, even where they share a theme with a story mission:
// cinderdeep has boltmen in its mission but none on its floors.
constexpr MobWeight DEEP_MOBS_MINE[] = {
    {"skeleton", 3}, {"zombie", 2}, {"cave_spider", 3}, {"axeguard", 1}, {"armored_zombie", 1}};
constexpr MobWeight DEEP_MOBS_MOSS[] = {
    {"tidewight", 3}, {"zombie", 2}, {"slime", 2}, {"cave_spider", 2}, {"skeleton", 1}};
constexpr MobWeight DEEP_MOBS_TOMB[] = {{"dunewight", 4}, {"skeleton", 3}, {"necromancer", 0.6}, {"boomling", 1}};
constexpr MobWeight DEEP_MOBS_SWAMP[] = {
    {"slime", 3}, {"witch", 1.5}, {"zombie", 2}, {"tidewight", 2}, {"cave_spider", 1}};
constexpr MobWeight DEEP_MOBS_MURK[] = {
    {"skeleton", 3}, {"armored_zombie", 2}, {"wispling", 1.5}, {"cave_spider", 2}, {"gaunter", 0.3}};
constexpr MobWeight DEEP_MOBS_PRISON[] = {
    {"axeguard", 3}, {"boltman", 2}, {"enchanter", 1}, {"geomancer", 1}, {"skeleton", 2}};

constexpr std::string_view DEEP_DESC =
    "끝없이 이어지는 지하 던전. 내려갈수록 적이 강해지고 보물도 좋아져요. 5층마다 보스가 기다립니다!";

// The goal "arena" is what makes is_arena() true; the id plays no part in that test. Spawn and
// loot lists stay empty, so pick_mob would answer "zombie" for this record and mission_drops gives
// DEFAULT_DROPS.
constexpr Mission make_arena() {
  Mission m;
  m.id = "arena";
  m.name = "결투장";
  m.sub = "1대1 대결";
  m.theme = "arena";
  m.power = 1;
  m.goal = "arena";
  return m;
}

}  // namespace

// Row 0 doubles as the answer for ids that are not listed, so moving another mission to the front
// changes what every unknown id plays. Keep the row count equal to MISSION_COUNT: one row too many
// fails to compile, but a missing one compiles and leaves a default record with an empty id at the
// end. constinit has the table ready before any run-time initialiser can read it.
constinit const std::array<Mission, MISSION_COUNT> MISSIONS = {{
    story("brinemere", "짠물나루", "모험의 시작", 1, 8, 2, "", "explore", 0, "", {0.18, 0.72}, MOBS_BRINEMERE,
          DROPS_BRINEMERE, "마을이 그림킨들의 공격을 받았어요! 해안을 따라 안전한 곳을 찾아가요."),
    story("gloomtangle", "어스름덤불", "어둠 속의 숲", 3, 9, 2, "", "rescue", 3, "", {0.34, 0.5}, MOBS_GLOOMTANGLE,
          DROPS_GLOOMTANGLE, "빛나는 버섯이 자라는 어두운 숲. 잡혀간 마을 사람들을 구해 주세요!"),
    story("harvestdell", "가을들녘", "불타는 마을", 5, 9, 2, "", "explore", 0, "hexcaller", {0.55, 0.62},
          MOBS_HARVESTDELL, DROPS_HARVESTDELL, "가을빛 목초지의 마을을 지키고, 그림킨의 소환사를 물리치세요."),
    story("bogmire", "갈대수렁", "마녀들의 늪", 7, 9, 2, "", "brew", 3, "blightpot", {0.42, 0.3}, MOBS_BOGMIRE,
          DROPS_BOGMIRE, "안개 낀 늪. 마녀의 물약 솥을 부수고 역병솥을 물리치세요!"),
    story("cinderdeep", "불씨갱도", "갇힌 마을 사람들", 9, 9, 2, "", "rescue", 3, "emberite_golem", {0.72, 0.38},
          MOBS_CINDERDEEP, DROPS_CINDERDEEP, "붉게 빛나는 광산에 갇힌 사람들을 구하고 엠버라이트 골렘을 쓰러뜨리세요."),
    story("sunvault", "햇살신전", "무덤군주의 무덤", 11, 9, 2, "", "explore", 0, "tomblord_one", {0.82, 0.7},
          MOBS_SUNVAULT, DROPS_SUNVAULT, "모래 속에 잠든 사원. 언데드의 왕, 무덤군주가 기다립니다."),
    // Particle mended: 그림킨 ends in a consonant, so it takes 과.
    story("nightspire", "검은봉우리", "마지막 결전", 13, 9, 1, "", "explore", 0, "arch_grimkin", {0.62, 0.14},
          MOBS_NIGHTSPIRE, DROPS_NIGHTSPIRE, "구름 위의 흑요석 요새. 아치 그림킨과 글롬의 심장을 물리쳐 세상을 구하세요!"),
    story("fernhollow", "고사리굴", "빛나는 열매의 동굴", 15, 9, 2, "lowreach", "rescue", 3, "slime_king", {0.3, 0.62},
          MOBS_FERNHOLLOW, DROPS_FERNHOLLOW,
          "땅 밑 깊은 곳, 이끼와 빛나는 열매로 가득한 동굴. 길 잃은 광부들을 구하고 슬라임 왕을 물리치세요!"),
    // Particle mended: 할로가드 ends in a vowel, so it takes 가.
    story("sunkenhush", "잠긴고요", "할로가드의 잠자리", 18, 9, 2, "lowreach", "explore", 0, "hollowguard", {0.7, 0.42},
          MOBS_SUNKENHUSH, DROPS_SUNKENHUSH,
          "머크위드가 뒤덮은 고대 도시. 소리에 민감한 할로가드가 잠에서 깨어났어요. 조심해서 나아가세요!"),
}};

// The row order decides which floors get which theme. The lookup in deep_floor_mission uses a
// literal 6, so a changed row count needs that modulo changed with it: extra rows would never be
// reached, and fewer would be indexed past the end.
constinit const std::array<DeepTheme, 6> DEEP_THEMES = {{
    {"cinderdeep", "버려진 광산", DEEP_MOBS_MINE},
    {"fernhollow", "이끼 동굴", DEEP_MOBS_MOSS},
    {"sunvault", "모래 무덤", DEEP_MOBS_TOMB},
    {"bogmire", "지하 늪", DEEP_MOBS_SWAMP},
    {"sunkenhush", "머크위드 굴", DEEP_MOBS_MURK},
    {"nightspire", "흑요석 감옥", DEEP_MOBS_PRISON},
}};

// One row per boss floor, not per theme: floor 5 takes row 0, floor 30 row 5, and floor 35 starts
// over. Floor 5 therefore pairs the sunkenhush theme with the emberite_golem.
constinit const std::array<std::string_view, 6> DEEP_BOSSES = {
    "emberite_golem", "slime_king", "tomblord_one", "blightpot", "hollowguard", "hexcaller"};

// All floors share this one list whatever their depth. Records hold a span onto it, so copying a
// record does not copy the loot.
constinit const std::array<std::string_view, 30> DEEP_DROPS = {
    "sword",          "axe",          "katana",           "glaive",          "claymore",      "hammer",
    "scythe",         "bow",          "longbow",          "power_bow",       "crossbow",      "heavy_crossbow",
    "champions_armor", "plate_armor", "reinforced_mail",  "soul_robe",       "totem_regen",   "golem_kit",
    "lightning_rod",  "harvester",    "corrupted_beacon", "ghost_cloak",     "amethyst_blade", "murkweed_scythe",
    "vine_bow",       "hollowguard_armor", "diamond_sword", "lifereaver",    "elite_power_bow", "titans_shroud"};

constinit const Mission ARENA = make_arena();

constinit const std::array<std::string_view, 2> DEFAULT_DROPS = {"sword", "bow"};

// pickup() hands out pointers into this constant table, so they stay valid for the whole run.
constinit const std::array<Pickup, 8> PICKUPS = {{
    {"emerald", "에메랄드", "emerald", 0},
    {"arrows", "화살 꾸러미", "arrow_bundle", 0},
    {"apple", "사과", "apple", 0.25},
    {"bread", "빵", "bread", 0.35},
    {"pork", "구운 돼지고기", "pork", 0.5},
    {"tnt", "TNT", "tnt", 0},
    {"strength", "힘의 물약", "potion_strength", 0},
    {"swiftness", "신속의 물약", "potion_swift", 0},
}};

const Pickup* pickup(std::string_view kind) {
  for (const Pickup& p : PICKUPS)
    if (p.kind == kind) return &p;
  return nullptr;
}

Mission deep_floor_mission(int floor_n) {
  // Clamping comes first because the row arithmetic below needs f to be at least 1: a negative
  // remainder cast to size_t would index far outside the tables.
  const int f = clamp_floor(floor_n);
  // Themes change on every floor and repeat after six: floor 1 takes row 0, floor 6 row 5, floor 7
  // row 0 again, and floor 8 row 1.
  const DeepTheme& t = DEEP_THEMES[static_cast<std::size_t>((f - 1) % 6)];
  const bool boss_floor = f % 5 == 0;
  Mission m;
  // One buffer serves both texts because id and name copy the bytes into the record. The longest
  // id, "deep_dungeon:99999", has 18 characters, so it fits both here and in ShortText's 39 bytes.
  char buf[40];
  std::snprintf(buf, sizeof buf, "deep_dungeon:%d", f);
  m.id = buf;
  std::snprintf(buf, sizeof buf, "지하 %d층", f);
  m.name = buf;
  m.sub = t.name;
  m.desc = DEEP_DESC;
  m.theme = t.theme;
  // Floor 1 has power 7, the same as bogmire, and floor 12 reaches the 18 of sunkenhush. The limit
  // on f keeps the sum at 100005 or less.
  m.power = 6 + f;
  // Both counts stay at 6 or below, the range for which the small macro grid is picked.
  m.rooms = boss_floor ? 6 : 5;
  m.branches = 1;
  m.mobs = t.mobs;
  m.goal = "explore";
  // On a boss floor f / 5 is at least 1, so the subtraction cannot go below 0. Floor 35 gives 7 -
  // 1 = 6, and 6 % 6 = 0, the emberite_golem again. Other floors get the empty key, meaning no
  // boss.
  m.boss = boss_floor ? DEEP_BOSSES[static_cast<std::size_t>((f / 5 - 1) % 6)] : std::string_view{};
  m.drops = DEEP_DROPS;
  // Stores the clamped number, which also makes is_floor() true.
  m.deep = f;
  return m;
}

// The result can index MISSIONS without a check, because a miss gives 0. That is also the position
// of the first mission, so a caller who must tell an unknown id from "brinemere" has to compare
// the ids as well.
int mission_index(std::string_view id) {
  for (std::size_t i = 0; i < MISSIONS.size(); ++i)
    if (MISSIONS[i].id == id) return static_cast<int>(i);
  return 0;
}

Mission mission(std::string_view id) {
  // All the leniency towards odd ids sits in the parser, so past this point the floor is in range
  // and the mission key is a listed one.
  const LaunchId launch = parse_launch_id(id);
  switch (launch.kind) {
    case LaunchKind::DEEP:
      return deep_floor_mission(launch.floor);
    case LaunchKind::ARENA:
      // Returns a copy of the shared record. The boost and wins of the launch id are not carried
      // in it, so code that needs the match rules must parse the id itself.
      return ARENA;
    case LaunchKind::MISSION:
      break;
  }
  return MISSIONS[static_cast<std::size_t>(mission_index(launch.mission))];
}

std::span<const std::string_view> mission_drops(const Mission& m) {
  // The arena record takes this path.
  if (m.drops.empty()) return DEFAULT_DROPS;
  return m.drops;
}

std::string_view pick_mob(std::span<const MobWeight> mobs, double r) {
  if (mobs.empty()) return "zombie";
  double total = 0;
  for (const MobWeight& e : mobs) total += e.weight;
  // With the sunvault list the total is 10, so r = 0.6 starts at 6: dunewight leaves 1, skeleton
  // takes it to -2 and is picked. Weights need not add up to any fixed sum.
  double rest = r * total;
  for (const MobWeight& e : mobs) {
    rest -= e.weight;
    // Equality counts as a hit, so r = 0.5 on that same list lands exactly on 0 and still gives
    // dunewight.
    if (rest <= 0) return e.key;
  }
  // Reached when rounding in the subtractions leaves a tiny positive rest after the last entry, or
  // when r is above 1.
  return mobs.front().key;
}

}  // namespace core::data
