// InventoryScreen's detail column: header, stat lines, comparison, description, built-in and
// chosen enchantments, and the equip, remove and salvage actions.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/assets/assets.h"
#include "core/data/data.h"
#include "core/profile/json_value.h"
#include "core/profile/profile.h"
#include "ui/screens/inventory_screen.h"
#include "ui/ui_theme.h"

namespace ui {

using Json = nlohmann::json;
namespace pj = core::pjson;
namespace Data = core::data;

namespace {

// Fills the column for the selected item. _fill_detail clears it, looks the item up by sel_uid,
// writes the texts and hands the item to _fill_enchants and _fill_actions. The buttons change the
// profile and then call _refresh, which builds the column anew, so no widget here has to be kept
// up to date. The static helpers turn item fields and table rows into words and numbers.
std::string fmt(const char* f, auto... v) {
  char buf[512];
  std::snprintf(buf, sizeof buf, f, v...);
  return buf;
}

engine::Label* wrapped(engine::Control* parent, const std::string& text, int size, const engine::Color& col) {
  auto* l = parent->add_child(UiTheme::label(text, size, col));
  l->set_autowrap(true);
  return l;
}

constexpr engine::Color STAT_COLOR{0.92f, 0.92f, 0.95f};

}  // namespace

// A smaller spd is quicker. Each bound belongs to the slower word, so 0.42 already reads "보통".
std::string InventoryScreen::speed_word(double spd) {
  if (spd < 0.25) return "아주 빠름";
  if (spd < 0.42) return "빠름";
  if (spd < 0.65) return "보통";
  return "느림";
}

// As with speed, a bound belongs to the next word: 2.5 is "보통" and 3.4 is "김".
std::string InventoryScreen::reach_word(double reach) {
  if (reach < 2.5) return "짧음";
  if (reach < 3.4) return "보통";
  return "김";
}

// The clamp keeps the index inside the table: tier 0 gives no text, and 5 would read III.
std::string InventoryScreen::roman(int tier) {
  static constexpr const char* R[4] = {"", "I", "II", "III"};
  return R[std::clamp(tier, 0, 3)];
}

// Power 10 at rarity 1 gives (6 + 20) * 2 = 52. M is indexed directly, so rarity_of must stay
// within 0 to 2.
int InventoryScreen::salvage_value(const Json& it) {
  static constexpr int M[3] = {1, 2, 5};
  return (6 + 2 * power_of(it)) * M[rarity_of(it)];
}

std::vector<std::string> InventoryScreen::stat_lines(const Json& it) {
  const auto row = Data::item(pj::to_str(pj::get(it, "id"), ""));
  const double pm = Data::power_mult(power_of(it));
  // Rounds before the cast, since a cast alone cuts off: 0.29 * 100 is a little under 29 in binary
  // and would show as 28.
  const auto whole = [](double x) { return static_cast<int>(Data::round_half_away(x)); };
  if (row.slot == "melee")
    return {fmt("피해량: %d", whole(row.dmg * pm)), "공격 속도: " + speed_word(row.spd),
            fmt("사거리: %s   연속 공격: %d", reach_word(row.reach).c_str(), row.combo)};
  if (row.slot == "ranged")
    return {fmt("피해량: %d", whole(row.dmg * pm)), fmt("화살: %d개", row.arrows),
            row.has_column(Data::COL_CHARGE) ? fmt("충전 시간: %.1f초", row.charge)
                                             : fmt("장전 시간: %.1f초", row.reload)};
  if (row.slot == "armor")
    return {fmt("받는 피해 감소: %d%%", whole(row.prot * 100)), fmt("체력 보너스: +%d%%", whole((pm - 1) * 55))};
  if (row.slot == "artifact") return {fmt("재사용 시간: %d초", static_cast<int>(row.cd))};
  return {};
}

void InventoryScreen::_fill_detail() {
  _clear(_detail);
  // Uid 0 means nothing is selected. No profile, no selection and an item that is not found all
  // end at the placeholder below, so the code after it, _fill_enchants and _fill_actions may use
  // _s.profile without a check.
  const Json it = _s.profile && sel_uid != 0 ? _s.profile->find_item(sel_uid) : Json::object();
  if (!it.is_object() || it.empty()) {
    _detail->add_child(UiTheme::label(NO_ITEM_TEXT, 22, UiTheme::DIM));
    return;
  }
  const std::string id = pj::to_str(pj::get(it, "id"), "");
  const auto row = Data::item(id);
  const int r = rarity_of(it);
  const int power = power_of(it);

  auto* head = _detail->make_child<engine::HBoxContainer>();
  head->set_separation(10);
  head->add_child(icon_rect(_s.assets, icon_of(it), 76));
  auto* names = head->make_child<engine::VBoxContainer>();
  names->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  // An item whose id has no table row shows the bare id as its name.
  wrapped(names, row.empty() ? id : std::string(row.name), 28, UiTheme::rarity(r))->set_name("Name");
  names->add_child(UiTheme::label(fmt("%s · %s · 파워 %d", std::string(Data::rarity_name(r)).c_str(),
                                      std::string(Data::slot_name(row.slot)).c_str(), power),
                                  18, UiTheme::DIM));

  for (const auto& line : stat_lines(it)) _detail->add_child(UiTheme::label(line, 20, STAT_COLOR));

  const std::string worn = _s.profile->is_equipped(sel_uid);
  // Only an unworn item is compared, against the one worn in its slot. Artifacts have three places
  // and so no single counterpart.
  if (worn.empty() && !row.empty() && row.slot != "artifact") {
    const Json cur = _s.profile->equipped(row.slot);
    if (cur.is_object() && !cur.empty()) {
      // Power 12 against 9 shows +3. Equal power adds no line, and a negative difference brings
      // its own minus sign.
      const int d = power - power_of(cur);
      if (d > 0)
        _detail->add_child(UiTheme::label(fmt("▲ 지금 장비보다 파워 +%d (더 강해요!)", d), 20, {0.45f, 1, 0.45f}));
      else if (d < 0)
        _detail->add_child(UiTheme::label(fmt("▼ 지금 장비보다 파워 %d", d), 20, {1, 0.55f, 0.5f}));
    }
  }

  wrapped(_detail, std::string(row.desc), 19, {0.8f, 0.85f, 1.0f})->set_name("Desc");
  for (const auto& b : row.builtin) {
    const auto* e = Data::ench(b.key);
    const std::string name = e ? std::string(e->name) : std::string(b.key);
    wrapped(_detail,
            fmt("★ %s %s: %s", name.c_str(), roman(b.value).c_str(), Data::ench_text(b.key, b.value).c_str()), 19,
            {1, 0.75f, 0.35f});
  }
  _fill_enchants(it);
  _fill_actions(it);
}

void InventoryScreen::_fill_enchants(const Json& it) {
  const Json& slots = pj::get(it, "slots");
  if (!slots.is_array() || slots.empty()) return;
  const int uid = sel_uid;
  // Read once for the whole fill. Spending points ends in _refresh, which reads the number again.
  const int free = _s.profile->points_free();
  _detail->add_child(UiTheme::label(fmt("마법 부여  (포인트 %d)", free), 22, {0.8f, 0.6f, 1.0f}))->set_name("EnchHead");
  for (size_t si = 0; si < slots.size(); ++si) {
    const Json& slot = slots[si];
    const Json& opts = pj::get(slot, "opts");
    auto* group = _detail->make_child<engine::VBoxContainer>();
    group->set_name("EnchSlot" + std::to_string(si));
    group->set_separation(4);
    const int n = opts.is_array() ? static_cast<int>(opts.size()) : 0;
    int pick = pj::to_int(pj::get(slot, "pick"), -1);
    if (pick < 0 || pick >= n) pick = -1;  // a pick that names no option counts as none
    const int tier = std::clamp(pj::to_int(pj::get(slot, "tier"), 0), 0, 3);
    for (int oi = 0; oi < n; ++oi) {
      const std::string eid = pj::to_str(opts[static_cast<size_t>(oi)], "");
      const auto* e = Data::ench(eid);
      // Skipping leaves oi untouched, so the index given to enchant() still counts places in the
      // stored list.
      if (!e) continue;  // an option the table does not know is left out
      // The slot's tier belongs to the picked option only. The others are shown and priced as tier
      // 0.
      const int t = oi == pick ? tier : 0;
      const int cost = Data::ench_cost(eid, t);
      std::string text = fmt("%s %s", std::string(e->name).c_str(), roman(t).c_str());
      if (t < 3) text += fmt("   (+%d포인트)", cost);
      auto* b = group->add_child(UiTheme::button(text, 18, oi == pick ? engine::Color{0.3f, 0.2f, 0.45f}
                                                                       : engine::Color{0.22f, 0.2f, 0.27f}));
      b->set_text_align(engine::HAlign::LEFT);
      // At tier 0 the hint describes tier 1, which is what the first purchase would give.
      const std::string hint = Data::ench_text(eid, std::max(t, 1));
      b->set_tooltip_text(hint);
      // One slot takes one option: with option 0 picked, option 1 stays locked, while option 0 can
      // be raised until tier 3 as long as the points suffice.
      b->set_disabled(!((pick == -1 || pick == oi) && t < 3 && free >= cost));
      auto* line = wrapped(group, "   " + hint, 16, UiTheme::DIM);
      if (pick != -1 && pick != oi) {
        b->set_modulate({1, 1, 1, FADED});
        line->set_modulate({1, 1, 1, FADED});
      }
      const int slot_idx = static_cast<int>(si);
      b->pressed.connect(b, [this, uid, slot_idx, oi] {
        // A refusal leaves sound and screen alone. _refresh comes last because it rebuilds the
        // column this button sits in.
        if (!_s.profile->enchant(uid, slot_idx, oi)) return;
        _play("enchant");
        _refresh();
      });
    }
    auto* sep = _detail->make_child<engine::ColorRect>(UiTheme::EDGE);
    sep->set_custom_minimum_size({0, 2});
    sep->set_mouse_filter(engine::MouseFilter::IGNORE);
  }
}

void InventoryScreen::_fill_actions(const Json& it) {
  auto* row = _detail->make_child<engine::HBoxContainer>();
  row->set_name("Actions");
  row->set_separation(10);
  const int uid = sel_uid;
  const std::string worn = _s.profile->is_equipped(uid);
  // Salvage is offered only for an unworn item; a worn one gets the label and perhaps the remove
  // button.
  if (worn.empty()) {
    auto* eq = row->add_child(UiTheme::button("장착하기", 24, {0.25f, 0.55f, 0.25f}));
    // Items of a row the table does not know cannot be worn: Profile would refuse.
    eq->set_disabled(Data::item(pj::to_str(pj::get(it, "id"), "")).empty());
    eq->pressed.connect(eq, [this, uid] {
      if (!_s.profile->equip(uid)) return;
      _play("equip");
      // The figure wears armour and holds the melee weapon, so equipping has to rebuild it as well
      // as the lists.
      _rebuild_preview();
      _refresh();
    });
    const int value = salvage_value(it);
    auto* sv = row->add_child(UiTheme::button(fmt("분해 (+%d)", value), 22, {0.5f, 0.3f, 0.2f}));
    if (_s.assets) sv->set_icon(_s.assets->icon("emerald"));
    sv->pressed.connect(sv, [this, uid, value] { _confirm_salvage(uid, value); });
    return;
  }
  row->add_child(UiTheme::label("✔ 장착 중", 22, {0.5f, 1, 0.5f}));
  // Only the artifact places can be emptied. Melee, ranged and armour get no remove button and are
  // changed by equipping another item. The preview shows no artifacts, so removing one needs no
  // rebuild.
  if (worn == "art1" || worn == "art2" || worn == "art3") {
    auto* off = row->add_child(UiTheme::button("빼기", 22));
    off->pressed.connect(off, [this, worn] {
      _s.profile->unequip(worn);
      _refresh();
    });
  }
}

void InventoryScreen::_confirm_salvage(int uid, int value) {
  // The dialog hangs on the screen, not on the detail column, so clearing that column leaves it
  // alone. The value serves only the text; salvage() works from the uid.
  auto* d = add_child(std::make_unique<engine::Dialog>(
      fmt("이 아이템을 분해할까요?\n에메랄드 %d개를 받아요.", value), "분해", "취소"));
  d->set_name("SalvageDialog");
  d->confirmed.connect(this, [this, uid] {
    if (_s.profile->salvage(uid) > 0) {
      _play("emerald");
      // The salvaged item is gone, so the selection moves to the worn melee weapon, or to 0 and
      // the placeholder text. The refresh runs after a refusal too.
      sel_uid = _equipped_melee_uid();
    }
    _refresh();
  });
}

}  // namespace ui
