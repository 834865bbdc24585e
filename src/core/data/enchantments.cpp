// The enchantment table in pool order: 18 melee, 13 ranged, 15 armour.
#include "core/data/enchantments.h"

#include <algorithm>
#include <cmath>

namespace core::data {

namespace {
// Turns an enchantment key and a tier into the number that effects use, the line shown to the
// player and the price of the next tier. The value, text and cost lookups find their row through
// `ench`, and the first two read the tier's number through `tier_value`. They differ at tier 0:
// `ench_value` answers 0, while `ench_text` describes tier 1. The table is constant, so the
// lookups share no changing state and need no order of calls.
constexpr bool PCT = true;
constexpr bool PREMIUM = true;
}  // namespace

// `constinit` makes the compiler build the table, so code running before main can already read it.
// The array size is fixed: one row too many fails to compile, while one too few leaves a blank row
// with an empty key at the end, so ENCH_COUNT must change together with the rows.
constinit const std::array<Enchant, ENCH_COUNT> ENCH = {{
    // Melee.
    {"sharpness", "날카로움", "melee", {0.1, 0.21, 0.33}, "피해 +%d%%", PCT, false},
    {"smiting", "강타", "melee", {0.25, 0.35, 0.45}, "언데드에게 피해 +%d%%", PCT, false},
    {"crit", "치명타", "melee", {0.1, 0.15, 0.2}, "%d%% 확률로 3배 피해", PCT, PREMIUM},
    {"fire_aspect", "발화", "melee", {0.4, 0.6, 0.8}, "적을 3초간 불태움", false, false},
    {"freezing", "빙결", "melee", {0.3, 0.4, 0.5}, "적 이동 속도 -%d%%", PCT, false},
    {"chains", "사슬", "melee", {1, 1.5, 2}, "30%% 확률로 주변 적을 묶음", false, false},
    {"stunning", "기절", "melee", {0.05, 0.1, 0.15}, "%d%% 확률로 기절", PCT, false},
    {"leeching", "흡혈", "melee", {0.05, 0.07, 0.09}, "처치 시 체력 %d%% 회복", PCT, false},
    {"prospector", "탐광", "melee", {0.25, 0.5, 0.75}, "에메랄드 획득 +%d%%", PCT, false},
    {"echo", "메아리", "melee", {0.1, 0.15, 0.2}, "%d%% 확률로 한 번 더 공격", PCT, false},
    {"exploding", "폭발", "melee", {0.2, 0.4, 0.6}, "처치한 적이 폭발 (%d%%)", PCT, PREMIUM},
    {"swirling", "회오리", "melee", {0.3, 0.5, 0.7}, "마지막 타격 시 회전 공격", false, PREMIUM},
    {"shockwave", "충격파", "melee", {0.3, 0.5, 0.7}, "마지막 타격 시 충격파", false, PREMIUM},
    {"thundering", "천둥", "melee", {0.5, 1, 1.5}, "20%% 확률로 번개", false, false},
    {"radiance", "광휘", "melee", {0.04, 0.06, 0.08}, "20%% 확률로 치유의 빛", false, PREMIUM},
    {"weakening", "약화", "melee", {0.2, 0.3, 0.4}, "적의 공격력 -%d%%", PCT, false},
    {"poison_cloud", "독구름", "melee", {0.3, 0.5, 0.7}, "30%% 확률로 독구름", false, false},
    {"rampaging", "광란", "melee", {5, 10, 15}, "처치 시 가끔 공격 속도 증가", false, false},
    // Ranged.
    {"power", "힘", "ranged", {0.1, 0.21, 0.33}, "화살 피해 +%d%%", PCT, false},
    {"punch", "밀치기", "ranged", {1, 2, 3}, "화살이 적을 밀쳐냄", false, false},
    {"infinity", "무한", "ranged", {0.16, 0.32, 0.48}, "%d%% 확률로 화살 소모 없음", PCT, false},
    {"multishot", "다중 발사", "ranged", {0.2, 0.3, 0.4}, "%d%% 확률로 5발 발사", PCT, false},
    {"ricochet", "도탄", "ranged", {0.1, 0.16, 0.22}, "%d%% 확률로 튕김", PCT, false},
    {"piercing", "관통", "ranged", {1, 2, 3}, "적을 %d마리 꿰뚫음", false, false},
    {"chain_reaction", "연쇄 반응", "ranged", {0.1, 0.2, 0.3}, "%d%% 확률로 화살이 갈라짐", PCT, PREMIUM},
    {"supercharge", "과충전", "ranged", {0.2, 0.4, 0.6}, "충전 화살 피해 +%d%%", PCT, false},
    {"growing", "성장", "ranged", {0.5, 1, 1.5}, "멀리 갈수록 피해 증가", false, false},
    {"accelerate", "가속", "ranged", {0.1, 0.2, 0.3}, "발사 속도 +%d%%", PCT, false},
    {"poison_arrow", "독화살", "ranged", {0.3, 0.5, 0.7}, "맞은 곳에 독구름", false, false},
    {"freeze_arrow", "얼음화살", "ranged", {0.3, 0.4, 0.5}, "적을 얼림 -%d%%", PCT, false},
    {"explode_arrow", "폭발 화살", "ranged", {0.4, 0.6, 0.8}, "화살이 폭발함", false, false},
    // Armour.
    {"protection", "보호", "armor", {0.06, 0.11, 0.15}, "받는 피해 -%d%%", PCT, PREMIUM},
    {"cooldown", "재사용 감소", "armor", {0.18, 0.29, 0.38}, "유물 재사용 시간 -%d%%", PCT, false},
    {"swiftfooted", "날렵한 발", "armor", {1, 1.5, 2}, "구르기 후 빨라짐", false, false},
    {"explorer", "탐험가", "armor", {0.01, 0.02, 0.03}, "걸으면 체력 회복", false, false},
    {"snowball", "눈덩이", "armor", {5, 3, 1.5}, "주기적으로 눈덩이로 기절", false, false},
    {"burning", "불타는 오라", "armor", {4, 7, 10}, "주변 적에게 불 피해", false, false},
    {"thorns", "가시", "armor", {0.3, 0.6, 0.9}, "받은 피해를 %d%% 돌려줌", PCT, false},
    {"deflect", "튕겨내기", "armor", {0.2, 0.4, 0.6}, "%d%% 확률로 투사체 반사", PCT, false},
    {"health_synergy", "체력 시너지", "armor", {0.02, 0.03, 0.04}, "유물 사용 시 체력 회복", false, false},
    {"potion_barrier", "물약 방벽", "armor", {3, 4, 5}, "물약 후 %d초간 강한 방어", false, false},
    {"life_boost", "생명력", "armor", {0.1, 0.2, 0.3}, "최대 체력 +%d%%", PCT, false},
    {"acrobat", "곡예사", "armor", {0.15, 0.3, 0.45}, "구르기 재사용 -%d%%", PCT, false},
    {"frenzied", "광분", "armor", {0.1, 0.2, 0.3}, "체력이 낮으면 공격 속도 +%d%%", PCT, false},
    {"food_reserves", "식량 저장고", "armor", {1, 2, 3}, "물약 사용 시 음식 %d개", false, false},
    {"chilling", "냉기", "armor", {0.2, 0.3, 0.4}, "주변 적을 느리게", false, PREMIUM},
}};

// Scans from the top, so a repeated key would hide its later row. The pointer refers to the static
// table: it stays valid for the whole run and must not be deleted.
const Enchant* ench(std::string_view eid) {
  for (const Enchant& e : ENCH)
    if (e.key == eid) return &e;
  return nullptr;
}

namespace {
double tier_value(const Enchant& e, int tier) {
  // The subtraction and clamp happen in int before the cast; tier 0 becomes -1 and then index 0,
  // where an unclamped cast would give a huge index. Tier 5 becomes 4 and then index 2.
  return e.v[static_cast<std::size_t>(std::clamp(tier - 1, 0, 2))];
}
}  // namespace

double ench_value(std::string_view eid, int tier) {
  const Enchant* e = ench(eid);
  // This test must come before `tier_value`, whose clamp would otherwise give an enchantment at
  // tier 0 the strength of tier 1.
  if (!e || tier <= 0) return 0.0;
  return tier_value(*e, tier);
}

// The snap matters next to a half: 1.005 * 100 is stored just below 100.5 and would round to 100,
// but snapping restores 100.5 and the result is 101.
long long round_half_away(double x) {
  // `llround` has no defined result for NaN or infinity, so both become 0 here.
  if (!std::isfinite(x)) return 0;
  // Snap away binary noise first (a millionth is far below any step the tables use).
  const double snapped = std::round(x * 1e6) / 1e6;
  return std::llround(snapped);  // llround rounds halves away from zero
}

// For "crit" at tier 2 the value 0.15 becomes the number 15, and "%d%%" at the start of its format
// comes out as "15%".
std::string ench_text(std::string_view eid, int tier) {
  const Enchant* e = ench(eid);
  if (!e) return std::string(eid);
  const double v = tier_value(*e, tier);
  const std::string number = std::to_string(round_half_away(e->pct ? v * 100.0 : v));
  std::string out;
  out.reserve(e->fmt.size() + number.size());
  for (std::size_t i = 0; i < e->fmt.size(); ++i) {
    // Expanded by hand because a string_view need not end in a zero byte, as printf requires. The
    // length test keeps a '%' in last place from reading past the end; such a '%', or one before
    // another character, is copied as it stands.
    if (e->fmt[i] == '%' && i + 1 < e->fmt.size()) {
      const char next = e->fmt[i + 1];
      if (next == '%') {
        out += '%';
        // Skips the second character of the pair; the loop's own step skips the first.
        ++i;
        continue;
      }
      if (next == 'd') {
        out += number;
        ++i;
        continue;
      }
    }
    out += e->fmt[i];
  }
  return out;
}

// Raising "sharpness" from 0 to 3 costs 1 + 2 + 3 = 6 points, and premium "crit" costs 2 + 3 + 4 =
// 9. An unknown key is priced as not premium. Tier 3 still returns a price, so the caller has to
// stop at the top tier.
int ench_cost(std::string_view eid, int tier) {
  const Enchant* e = ench(eid);
  return tier + (e && e->p ? 2 : 1);
}

}  // namespace core::data
