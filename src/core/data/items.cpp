// The 77 item rows in table order, and the item lookups.
#include "core/data/items.h"

#include <algorithm>

namespace core::data {

namespace {

// Builds the equipment table at compile time and answers lookups on it. Small builder functions,
// one or more per slot, fill a row and record in `has` which columns they set. `item_row` finds a
// stored row, and `item` completes a unique one by copying its base and letting `overlay` write
// the columns flagged in `has` over the copy. Value and flag must therefore be set together: a
// column without its flag is lost in that merge. The rows never change after compilation, so
// lookups can be made in any order.
constexpr uint32_t COMMON_COLS = COL_SLOT | COL_NAME | COL_ICON | COL_DESC;

// Fills a complete melee row that needs no base. The last parameter is optional: "daggers" and
// "gauntlets" pass an icon key of their own, and the other rows reuse their id as the icon.
constexpr ItemRow melee(std::string_view id, std::string_view name, double dmg, double spd, double reach,
                        int arc, int combo, double kb, std::string_view anim, bool dual, Builtins builtin,
                        Perks perk, std::string_view desc, std::string_view icon = {}) {
  ItemRow r;
  r.id = id;
  r.slot = "melee";
  r.name = name;
  r.icon = icon.empty() ? id : icon;
  r.desc = desc;
  r.dmg = dmg;
  r.spd = spd;
  r.reach = reach;
  r.arc = arc;
  r.combo = combo;
  r.kb = kb;
  r.anim = anim;
  r.dual = dual;
  r.builtin = builtin;
  r.perk = perk;
  r.has = COMMON_COLS | COL_DMG | COL_SPD | COL_REACH | COL_ARC | COL_COMBO | COL_KB | COL_ANIM;
  // Dual, builtin and perk are flagged only when the row really has them, so `has_column` can tell
  // an absent column from a set one.
  if (dual) r.has |= COL_DUAL;
  if (!builtin.empty()) r.has |= COL_BUILTIN;
  if (!perk.empty()) r.has |= COL_PERK;
  return r;
}

// A unique weapon brings its own name, damage, built-in enchantment and description.
constexpr ItemRow weapon_unique(std::string_view slot, std::string_view id, std::string_view base,
                                std::string_view name, double dmg, Builtins builtin, std::string_view desc) {
  // Speed, reach, arc and the other handling columns stay at their defaults and unflagged, which
  // is what makes them inherited. Read straight from ITEMS, "amethyst_blade" has `spd` 0; through
  // `item` it has the sword's 0.36.
  ItemRow r;
  r.id = id;
  r.slot = slot;
  r.base = base;
  r.unique = true;
  r.name = name;
  r.icon = id;
  r.desc = desc;
  r.dmg = dmg;
  r.builtin = builtin;
  // Damage and builtin are flagged unconditionally, so a unique weapon never takes these two from
  // its base. COMMON_COLS covers slot, name, icon and description, which it also brings itself.
  r.has = COMMON_COLS | COL_BASE | COL_UNIQUE | COL_DMG | COL_BUILTIN;
  return r;
}

constexpr ItemRow melee_unique(std::string_view id, std::string_view base, std::string_view name, double dmg,
                               Builtins builtin, std::string_view desc) {
  // The slot given here overwrites the base's during the merge, so `base` has to name a melee row;
  // a bow as base would yield a melee item with bow columns.
  return weapon_unique("melee", id, base, name, dmg, builtin, desc);
}

constexpr ItemRow ranged_unique(std::string_view id, std::string_view base, std::string_view name, double dmg,
                                Builtins builtin, std::string_view desc) {
  // Kind, charge or reload, arrow speed and quiver size come from the base: "winters_touch" sets
  // damage 22 and takes the 0.9 charge and 45 arrows of "longbow".
  return weapon_unique("ranged", id, base, name, dmg, builtin, desc);
}

// Columns the table leaves empty ("-") are passed as 0 / false and left unset.
constexpr ItemRow ranged(std::string_view id, std::string_view name, std::string_view kind, double dmg,
                         double charge, double reload, double speed, int arrows, int multi, bool homing, int pierce,
                         std::string_view desc) {
  ItemRow r;
  r.id = id;
  r.slot = "ranged";
  r.name = name;
  r.icon = id;
  r.desc = desc;
  r.kind = kind;
  r.dmg = dmg;
  r.speed = speed;
  r.arrows = arrows;
  r.has = COMMON_COLS | COL_KIND | COL_DMG | COL_SPEED | COL_ARROWS;
  // The comma puts the value and its flag under the same `if`. Written as two statements without
  // braces, the flag would be set even for a zero. Bows in the table pass a charge and no reload,
  // crossbows the reverse.
  if (charge > 0) r.charge = charge, r.has |= COL_CHARGE;
  if (reload > 0) r.reload = reload, r.has |= COL_RELOAD;
  // A 0 here means the column is absent, not that no arrow is fired: `multi` keeps its default of
  // 1. "twin_bow" passes 2 and "scatter_crossbow" 3.
  if (multi > 0) r.multi = multi, r.has |= COL_MULTI;
  if (homing) r.homing = true, r.has |= COL_HOMING;
  if (pierce > 0) r.pierce = pierce, r.has |= COL_PIERCE;
  return r;
}

constexpr ItemRow armor(std::string_view id, std::string_view name, double prot, Perks perk, ArmorLook look,
                        std::string_view desc) {
  ItemRow r;
  r.id = id;
  r.slot = "armor";
  r.name = name;
  r.icon = id;
  r.desc = desc;
  r.prot = prot;
  r.perk = perk;
  r.look = look;
  // The perk flag is set without looking at the perks, so a unique armour built on this function
  // always replaces the perks of its base.
  r.has = COMMON_COLS | COL_PROT | COL_PERK | COL_LOOK;
  return r;
}

constexpr ItemRow armor_unique(std::string_view id, std::string_view base, std::string_view name, double prot,
                               Perks perk, ArmorLook look, Builtins builtin, std::string_view desc) {
  // Starting from `armor` means protection, perks and look are all the row's own. Besides its
  // base's name, a unique armour leaves just the builtin open to inheritance.
  ItemRow r = armor(id, name, prot, perk, look, desc);
  r.base = base;
  r.unique = true;
  r.has |= COL_BASE | COL_UNIQUE;
  // An empty builtin stays unflagged, so the base's would show through. "hero_armor" passes none
  // and its base "champions_armor" has none, so the merged item has no built-in enchantment.
  if (!builtin.empty()) r.builtin = builtin, r.has |= COL_BUILTIN;
  return r;
}

// The cooldown is the one number an artifact row carries; what the artifact does is not described
// by any column here. No artifact in the table is unique, so `item` returns these rows as stored.
constexpr ItemRow artifact(std::string_view id, std::string_view name, double cd, std::string_view desc) {
  ItemRow r;
  r.id = id;
  r.slot = "artifact";
  r.name = name;
  r.icon = id;
  r.desc = desc;
  r.cd = cd;
  r.has = COMMON_COLS | COL_CD;
  return r;
}

constexpr bool D = true;  // dual
constexpr bool H = true;  // homing

}  // namespace

// Row order is visible outside: `items_for_slot` returns keys in this order. Ids must be unique,
// since lookups stop at the first match, and each unique row's base must be listed here and have
// no base itself, because `item` resolves a single level. ITEM_COUNT has to follow the number of
// rows, as too few would leave blank ones at the end.
constinit const std::array<ItemRow, ITEM_COUNT> ITEMS = {{
    // Melee, base rows.
    melee("sword", "검", 10, 0.36, 2.9, 120, 3, 1, "slash", false, {}, {}, "베기-베기-찌르기로 이어지는 균형 잡힌 무기."),
    melee("axe", "도끼", 15, 0.55, 2.9, 130, 3, 1.6, "chop", false, {}, {}, "느리지만 묵직하게 내려찍는 도끼."),
    melee("daggers", "쌍단검", 5.5, 0.19, 2.3, 90, 6, 0.4, "stab", D, {}, {}, "양손으로 빠르게 찌르는 단검.", "dagger"),
    melee("double_axe", "양날 도끼", 17, 0.72, 3.1, 360, 2, 2, "spin", false, {}, {}, "몸을 회전하며 주변을 모두 벤다."),
    melee("katana", "카타나", 11, 0.31, 3.1, 110, 3, 0.8, "slash", false, {}, {}, "빠르고 강한 동쪽 나라의 칼."),
    melee("glaive", "글레이브", 14, 0.6, 4, 100, 3, 1.4, "sweep", false, {}, {}, "긴 자루로 멀리 있는 적까지 벤다."),
    melee("spear", "창", 10, 0.4, 4.2, 40, 3, 1, "thrust", false, {}, {}, "앞으로 길게 찌르는 창."),
    melee("mace", "철퇴", 15, 0.56, 2.7, 130, 3, 1.8, "chop", false, {{"stunning", 1}}, {}, "적을 기절시키는 묵직한 철퇴."),
    melee("claymore", "클레이모어", 22, 0.82, 3.5, 150, 3, 2.6, "slash", false, {}, {}, "커다란 양손검. 적을 멀리 밀쳐낸다."),
    melee("hammer", "대형 망치", 28, 1, 3.2, 360, 1, 3, "slam", false, {}, {}, "땅을 내려찍어 주변 적 모두에게 피해."),
    melee("gauntlets", "건틀릿", 4.5, 0.16, 2.1, 80, 7, 0.5, "punch", D, {}, {}, "쉴 새 없이 주먹을 날린다.", "gauntlet"),
    melee("scythe", "영혼 낫", 13, 0.58, 3.3, 200, 2, 1.2, "sweep", false, {}, {{"art_cd", 0.1}}, "넓게 휘두르는 낫. 유물 재사용이 빨라진다."),
    melee("pickaxe", "곡괭이", 11, 0.5, 2.8, 110, 2, 1.2, "chop", false, {{"prospector", 1}}, {}, "광부의 곡괭이. 에메랄드를 더 잘 찾는다."),
    melee("cutlass", "커틀러스", 12, 0.4, 2.8, 120, 2, 1, "slash", false, {}, {}, "해적들이 쓰던 굽은 칼."),
    // Melee, unique rows.
    melee_unique("amethyst_blade", "sword", "자수정 검", 14, {{"radiance", 2}}, "빛나는 자수정이 가끔 주변 동료를 치유한다."),
    melee_unique("murkweed_scythe", "scythe", "머크위드 낫", 17, {{"echo", 3}}, "잠긴고요의 메아리. 자주 한 번 더 벤다."),
    melee_unique("diamond_sword", "sword", "다이아몬드 검", 13, {{"sharpness", 2}}, "전설의 다이아몬드로 벼린 검."),
    melee_unique("skytalon", "sword", "매의 검", 12, {{"crit", 2}}, "급소를 노리는 날카로운 검."),
    melee_unique("firebrand", "axe", "화염의 도끼", 17, {{"fire_aspect", 2}}, "베인 적을 불태운다."),
    melee_unique("highland_axe", "axe", "고원의 도끼", 17, {{"stunning", 2}}, "적을 기절시키는 고원 전사의 도끼."),
    melee_unique("cursed_axe", "double_axe", "저주받은 도끼", 19, {{"exploding", 2}}, "쓰러진 적이 폭발한다."),
    melee_unique("whirlwind", "double_axe", "회오리 도끼", 19, {{"shockwave", 2}}, "마지막 공격에 충격파가 퍼진다."),
    melee_unique("fangs_of_frost", "daggers", "서리 송곳니", 6.5, {{"freezing", 2}}, "적을 얼려 느리게 만든다."),
    melee_unique("moon_daggers", "daggers", "달빛 단검", 6.5, {{"leeching", 2}}, "적을 쓰러뜨리면 체력이 회복된다."),
    melee_unique("dark_katana", "katana", "어둠의 카타나", 13, {{"smiting", 3}}, "언데드에게 특히 강하다."),
    melee_unique("masters_katana", "katana", "달인의 카타나", 13, {{"crit", 2}}, "달인이 쓰던 카타나."),
    melee_unique("venom_glaive", "glaive", "독 글레이브", 16, {{"poison_cloud", 2}}, "독구름을 퍼뜨린다."),
    melee_unique("whispering_spear", "spear", "속삭이는 창", 12, {{"echo", 2}}, "한 번 더 찌르는 메아리."),
    melee_unique("lifereaver", "claymore", "심장 강탈자", 25, {{"leeching", 3}}, "적의 생명력을 빼앗는 거대한 검."),
    melee_unique("thunderfall", "hammer", "폭풍의 망치", 32, {{"thundering", 2}}, "번개를 부르는 망치."),
    // Ranged, base rows: key, name, kind, dmg, charge, reload, speed, arrows, multi, homing, pierce.
    ranged("bow", "활", "bow", 14, 0.65, 0, 26, 60, 0, false, 0, "당겼다 놓으면 화살을 쏜다."),
    ranged("longbow", "장궁", "bow", 20, 0.9, 0, 32, 45, 0, false, 0, "멀리, 강하게 쏘는 긴 활."),
    ranged("power_bow", "파워 보우", "bow", 30, 1.2, 0, 30, 30, 0, false, 0, "충전은 느리지만 아주 강력하다."),
    ranged("shortbow", "단궁", "bow", 8, 0.32, 0, 24, 100, 0, false, 0, "빠르게 연사하는 작은 활."),
    ranged("twin_bow", "쌍둥이 활", "bow", 10, 0.6, 0, 22, 60, 2, H, 0, "적을 따라가는 화살 2발을 쏜다."),
    ranged("crossbow", "석궁", "crossbow", 18, 0, 0.85, 34, 45, 0, false, 0, "누르고 있으면 계속 발사한다."),
    ranged("rapid_crossbow", "연발 석궁", "crossbow", 9, 0, 0.38, 34, 90, 0, false, 0, "아주 빠르게 쏘는 석궁."),
    ranged("heavy_crossbow", "대형 석궁", "crossbow", 34, 0, 1.5, 36, 22, 0, false, 2, "적을 꿰뚫는 무거운 화살."),
    ranged("scatter_crossbow", "산탄 석궁", "crossbow", 9, 0, 1, 28, 40, 3, false, 0, "화살 3발을 부채꼴로 쏜다."),
    // Ranged, unique rows.
    ranged_unique("elite_power_bow", "power_bow", "정예 파워 보우", 34, {{"power", 2}}, "정예 궁수의 강력한 활."),
    ranged_unique("vine_bow", "bow", "덩굴 활", 17, {{"chain_reaction", 2}}, "화살이 맞으면 가끔 네 갈래로 갈라진다."),
    ranged_unique("green_menace", "bow", "초록 위협", 16, {{"poison_arrow", 2}}, "맞은 곳에 독구름이 생긴다."),
    ranged_unique("winters_touch", "longbow", "겨울의 손길", 22, {{"freeze_arrow", 2}}, "적을 얼리는 차가운 장궁."),
    ranged_unique("firebolt_thrower", "crossbow", "화염탄 발사기", 20, {{"explode_arrow", 2}}, "화살이 맞으면 폭발한다."),
    ranged_unique("harp_crossbow", "crossbow", "하프 석궁", 18, {{"multishot", 3}}, "여러 발을 한꺼번에 쏜다."),
    // Armour, base rows.
    armor("hunters_armor", "사냥꾼 갑옷", 0.15, {{"ranged_dmg", 0.3}, {"arrow_bonus", 10}}, {"#6a8a3a", "#7a5a34", "none"},
          "원거리 피해 +30%, 화살 꾸러미 +10"),
    armor("scale_mail", "비늘 갑옷", 0.3, {{"melee_dmg", 0.3}}, {"#8a8a92", "#5a5a62", "cap"}, "받는 피해 -30%, 근접 피해 +30%"),
    armor("reinforced_mail", "강화 사슬 갑옷", 0.35, {{"negate", 0.2}, {"roll_cd", 0.5}}, {"#a8a8b0", "#6a6a72", "helm"},
          "받는 피해 -35%, 20% 확률로 피해 무시"),
    armor("evocation_robe", "소환사 로브", 0.1, {{"art_cd", 0.4}, {"speed", 0.15}}, {"#3a3a8a", "#e8c040", "none"},
          "유물 재사용 시간 -40%, 이동 속도 +15%"),
    armor("soul_robe", "영혼 로브", 0.1, {{"art_dmg", 0.5}}, {"#2a3a4a", "#40e0ff", "hood"}, "유물 피해 +50%"),
    armor("wolf_armor", "늑대 갑옷", 0.2, {{"all_dmg", 0.2}, {"potion_team", 1}}, {"#c8c8c8", "#6a5a4a", "wolf"},
          "피해 +20%, 물약이 주변 동료도 회복"),
    armor("champions_armor", "챔피언 갑옷", 0.3, {{"potion_cd", 0.4}}, {"#c8a040", "#8a2a2a", "helm"},
          "받는 피해 -30%, 물약 재사용 -40%"),
    armor("mercenary_armor", "용병 갑옷", 0.3, {{"all_dmg", 0.2}}, {"#8a2a2a", "#d8d8d8", "cap"}, "받는 피해 -30%, 피해 +20%"),
    armor("ocelot_armor", "오셀롯 갑옷", 0.25, {{"roll_cd", -0.5}}, {"#d8b040", "#5a4020", "cat"},
          "받는 피해 -25%, 구르기 재사용 -50%"),
    armor("plate_armor", "판금 갑옷", 0.4, {{"hp", 0.2}}, {"#b8b8c0", "#787880", "helm"}, "받는 피해 -40%, 최대 체력 +20%"),
    // Armour, unique rows.
    armor_unique("hollowguard_armor", "plate_armor", "할로가드 갑옷", 0.42, {{"hp", 0.3}}, {"#123a44", "#3ce8e0", "helm"},
                 {{"thorns", 2}}, "받는 피해 -42%, 최대 체력 +30%, 공격한 적에게 피해를 돌려줌"),
    armor_unique("hero_armor", "champions_armor", "영웅의 갑옷", 0.35, {{"potion_cd", 0.4}, {"potion_team", 1}},
                 {"#e8c040", "#3060c0", "helm"}, {}, "물약 재사용 -40%, 동료도 함께 회복"),
    armor_unique("titans_shroud", "mercenary_armor", "거인의 수의", 0.35, {{"all_dmg", 0.3}}, {"#5a2a6a", "#e8c040", "cap"},
                 {{"burning", 1}}, "받는 피해 -35%, 피해 +30%"),
    armor_unique("ember_robe", "evocation_robe", "불씨 로브", 0.12, {{"art_cd", 0.4}, {"speed", 0.15}},
                 {"#a8401a", "#ffb030", "none"}, {{"burning", 2}}, "유물 재사용 -40%, 주변 적을 불태움"),
    // Artifacts.
    artifact("fireworks_arrow", "폭죽 화살", 16, "다음 화살이 폭발한다."),
    artifact("flaming_quiver", "불타는 화살통", 20, "다음 화살 7발이 적을 불태운다."),
    artifact("totem_regen", "재생의 토템", 22, "주변 동료를 치유하는 토템을 세운다."),
    artifact("totem_shield", "보호의 토템", 18, "적의 투사체를 막는 방어막을 세운다."),
    artifact("iron_hide", "철갑 부적", 22, "잠시 동안 받는 피해가 절반이 된다."),
    artifact("death_cap", "죽음의 버섯", 25, "잠시 동안 공격·이동 속도가 크게 오른다."),
    artifact("boots_swift", "신속의 장화", 5, "잠깐 동안 아주 빠르게 달린다."),
    artifact("wonderful_wheat", "신기한 밀", 30, "함께 싸우는 라마를 부른다."),
    artifact("tasty_bone", "맛있는 뼈", 30, "함께 싸우는 늑대를 부른다."),
    artifact("golem_kit", "골렘 키트", 32, "든든한 철 골렘을 부른다."),
    artifact("wind_horn", "바람의 뿔", 10, "주변 적을 멀리 날려 보낸다."),
    artifact("lightning_rod", "번개 막대", 6, "가까운 적에게 번개를 떨어뜨린다."),
    artifact("harvester", "영혼 수확기", 9, "주변에 영혼 폭발을 일으킨다."),
    artifact("corrupted_beacon", "오염된 신호기", 12, "앞으로 강력한 광선을 쏜다."),
    artifact("soul_healer", "영혼 치유사", 10, "가장 다친 동료를 치유한다."),
    artifact("shock_powder", "충격 가루", 14, "주변 적을 기절시킨다."),
    artifact("ghost_cloak", "유령 망토", 7, "잠깐 유령이 되어 무적 + 빠르게 이동."),
    artifact("love_medallion", "사랑의 메달", 30, "주변 적 3마리를 잠시 친구로 만든다."),
}};

// Rarity -1 reads the name of 0 and rarity 7 the name of 2, so a number out of range never indexes
// outside the three names.
std::string_view rarity_name(int rarity) { return RARITY_NAME[std::clamp(rarity, 0, 2)]; }

std::string_view slot_name(std::string_view slot) {
  for (const SlotName& s : SLOT_NAME)
    if (s.slot == slot) return s.name;
  // This view has a null data pointer, so test it with `empty()` before handing it to code that
  // expects a C string.
  return {};
}

// Returns the row as stored, so for a unique weapon the inherited columns still hold their
// defaults; use `item` for values in play. The pointer refers to the static table and needs no
// release.
const ItemRow* item_row(std::string_view id) {
  // An empty id is the mark of the empty row, so it must never count as a match, even if the table
  // ended in a blank row.
  if (id.empty()) return nullptr;
  for (const ItemRow& r : ITEMS)
    if (r.id == id) return &r;
  return nullptr;
}

namespace {

// Writes every column that `over` sets onto `into`, one top-level column at a time: nested maps
// (builtin, perk, look) replace the base's whole, never merge.
void overlay(ItemRow& into, const ItemRow& over) {
  // The id has no column flag and is written every time; otherwise the merged item would carry the
  // key of its base.
  into.id = over.id;
  // The flag decides, not the value, so a row can also override its base with 0 or false. A new
  // column needs a flag, a builder that sets it and a line below; without the line, merged items
  // would silently keep the base's value.
  const uint32_t h = over.has;
  if (h & COL_SLOT) into.slot = over.slot;
  if (h & COL_NAME) into.name = over.name;
  if (h & COL_ICON) into.icon = over.icon;
  if (h & COL_DESC) into.desc = over.desc;
  if (h & COL_BASE) into.base = over.base;
  if (h & COL_UNIQUE) into.unique = over.unique;
  // Replacing whole means a unique based on "mace" with a builtin of its own would lose the mace's
  // "stunning".
  if (h & COL_BUILTIN) into.builtin = over.builtin;
  if (h & COL_DMG) into.dmg = over.dmg;
  if (h & COL_SPD) into.spd = over.spd;
  if (h & COL_REACH) into.reach = over.reach;
  if (h & COL_ARC) into.arc = over.arc;
  if (h & COL_COMBO) into.combo = over.combo;
  if (h & COL_KB) into.kb = over.kb;
  if (h & COL_ANIM) into.anim = over.anim;
  // "fangs_of_frost" leaves this unflagged and so stays a dual weapon like "daggers"; copying its
  // stored false would take that away.
  if (h & COL_DUAL) into.dual = over.dual;
  // Unique weapons never flag perks, so "murkweed_scythe" keeps the scythe's art_cd of 0.1. Unique
  // armour does: "hollowguard_armor" ends with hp 0.3, not 0.2 + 0.3.
  if (h & COL_PERK) into.perk = over.perk;
  if (h & COL_KIND) into.kind = over.kind;
  if (h & COL_CHARGE) into.charge = over.charge;
  if (h & COL_RELOAD) into.reload = over.reload;
  if (h & COL_SPEED) into.speed = over.speed;
  if (h & COL_ARROWS) into.arrows = over.arrows;
  if (h & COL_MULTI) into.multi = over.multi;
  if (h & COL_HOMING) into.homing = over.homing;
  if (h & COL_PIERCE) into.pierce = over.pierce;
  if (h & COL_PROT) into.prot = over.prot;
  if (h & COL_LOOK) into.look = over.look;
  if (h & COL_CD) into.cd = over.cd;
  // The flags are joined last, so `has_column` on the merged row is true for inherited and own
  // columns alike.
  into.has |= h;
}

}  // namespace

// For "skytalon" the copy of "sword" starts with damage 10 and swing time 0.36; the overlay writes
// damage 12 and crit 2, and the swing time, reach 2.9 and arc 120 remain.
ItemRow item(std::string_view id) {
  const ItemRow* row = item_row(id);
  // The empty row still has `combo` and `multi` at 1, so callers should recognise it by `empty()`
  // and not by its numbers.
  if (!row) return ItemRow{};
  if (row->base.empty()) return *row;
  const ItemRow* base = item_row(row->base);
  // With a base that is not listed, the row is returned unmerged, its inherited columns at their
  // defaults.
  if (!base) return *row;
  // The base has to be copied first and overwritten second. Working on a copy also leaves the
  // shared table untouched, and the caller owns the result.
  ItemRow merged = *base;
  overlay(merged, *row);
  return merged;
}

// "ranged" gives 15 keys, or 9 without the unique rows; an unknown slot gives an empty list. The
// keys are copied into strings that the caller owns.
std::vector<std::string> items_for_slot(std::string_view slot, bool include_unique) {
  std::vector<std::string> keys;
  for (const ItemRow& r : ITEMS)
    if (r.slot == slot && (include_unique || !r.unique)) keys.emplace_back(r.id);
  return keys;
}

}  // namespace core::data
