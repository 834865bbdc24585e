// InventoryScreen: the three panels, the equipment rows, the stats line and the sorted grid.
// The detail column is in inventory_detail.cpp.
#include "ui/screens/inventory_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/data/items.h"
#include "core/profile/json_value.h"
#include "core/profile/profile.h"
#include "ui/screens/hero_preview.h"
#include "ui/ui_theme.h"

namespace ui {

using Json = nlohmann::json;
namespace pj = core::pjson;
namespace Data = core::data;

// Builds three panels once and refills their contents from the profile. After setup has chosen a
// first selection, a click changes sel_uid, the tab or the profile and ends in _refresh, which
// redraws equipment, stats, grid and detail together. The profile stays the one source of the
// items. The slot maps point at the buttons of the latest fill, so they are cleared along with
// their containers.
InventoryScreen::InventoryScreen(ScreenServices services) : ScreenBase(std::move(services), "InventoryScreen") {}

float InventoryScreen::side_width(float w) { return std::clamp(0.26f * w, 290.0f, 400.0f); }
float InventoryScreen::left_width(float w) { return std::clamp(0.23f * w, 270.0f, 330.0f); }
// A column is an 84-pixel slot plus the 8-pixel gap. At width 1280 the sides take 294.4 and 332.8,
// which leaves 552.8 and so 6 columns. At 800 both sides sit at their minimum and 140 is left,
// room for one column, which the clamp raises to 2.
int InventoryScreen::grid_columns(float w) {
  const float free = w - left_width(w) - side_width(w) - 100.0f;
  return std::clamp(static_cast<int>(std::floor(free / 92.0f)), 2, 10);
}

void InventoryScreen::setup(ScreenHost* h) {
  hud = h;
  // Comes first because _build hangs its panels in body.
  _base("인벤토리");
  _build();
  // Set before the first refresh, so the grid marks this item and the detail column shows it at
  // once.
  sel_uid = _equipped_melee_uid();
  if (_s.profile) _s.profile->data["new_items"] = 0;  // the badge's count; reaches the file with the next save
  _rebuild_preview();
  _refresh();
  resized.connect(this, [this] { _on_resize(); });
  // The signal covers later changes only; this call gives the panels and the grid their first
  // widths.
  _on_resize();
}

// Gives 0 without a profile or a worn melee weapon, the same value that stands for no selection.
int InventoryScreen::_equipped_melee_uid() const {
  if (!_s.profile) return 0;
  return pj::to_int(pj::get(_s.profile->equipped("melee"), "uid"), 0);
}

void InventoryScreen::_build() {
  auto* row = body->make_child<engine::HBoxContainer>();
  row->set_name("Panels");
  row->set_separation(14);
  row->set_v_size_flags(engine::SIZE_EXPAND_FILL);

  _left = row->add_child(UiTheme::panel());
  _left->set_name("Left");
  auto* lcol = _left->make_child<engine::VBoxContainer>();
  lcol->set_separation(8);
  _preview = lcol->add_child(std::make_unique<HeroPreview>(_s.assets));
  _preview->set_custom_minimum_size({0, static_cast<float>(HeroPreview::VIEW_H)});
  _equip = lcol->make_child<engine::VBoxContainer>();
  _equip->set_name("Equipment");
  _equip->set_separation(8);
  _stats = lcol->add_child(UiTheme::label("", 19, {0.9f, 0.9f, 0.95f}));
  _stats->set_name("Stats");

  _mid = row->add_child(UiTheme::panel());
  _mid->set_name("Middle");
  _mid->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _mid->set_custom_minimum_size({200, 0});
  auto* mcol = _mid->make_child<engine::VBoxContainer>();
  mcol->set_separation(8);
  auto* tabs = mcol->make_child<engine::FlowContainer>();
  tabs->set_name("Tabs");
  tabs->set_separation(6, 6);
  for (int k = 0; k < 5; ++k) {
    const std::string id = TABS[k];
    auto* b = tabs->add_child(UiTheme::button(TAB_TEXT[k], 20));
    // The id is captured by value because the loop's string is gone by the time of a press.
    b->pressed.connect(b, [this, id] { _set_tab(id); });
    _tabs[id] = b;
  }
  auto* best = tabs->add_child(UiTheme::button("가장 좋은 장비 끼기", 20, {0.25f, 0.45f, 0.25f}));
  best->pressed.connect(best, [this] {
    // The count of changed places only picks the sound. Preview and lists are redrawn even when it
    // is 0.
    const int changed = _s.profile ? _s.profile->equip_best() : 0;
    _play(changed > 0 ? "equip" : "click");
    _rebuild_preview();
    _refresh();
  });
  auto* scroll = mcol->make_child<engine::ScrollContainer>();
  scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _grid = scroll->make_child<engine::GridContainer>();
  _grid->set_name("Grid");
  _grid->set_separation(8, 8);

  _right = row->add_child(UiTheme::panel());
  _right->set_name("Right");
  auto* dscroll = _right->make_child<engine::ScrollContainer>();
  _detail = dscroll->make_child<engine::VBoxContainer>();
  _detail->set_name("Detail");
  _detail->set_separation(8);
}

void InventoryScreen::_on_resize() {
  // Before the first layout the screen may have no width yet, so the interface's visible width
  // stands in, and 1280 without an interface.
  const float w = size().x > 0 ? size().x : (ui() ? ui()->visible_size().x : 1280.0f);
  const float side = side_width(w), left = left_width(w);
  _left->set_custom_minimum_size({left, 0});
  _right->set_custom_minimum_size({side, 0});
  _detail->set_custom_minimum_size({side - 34, 0});
  _grid->set_columns(grid_columns(w));
}

engine::Button* InventoryScreen::tab_button(const std::string& t) const {
  auto it = _tabs.find(t);
  return it == _tabs.end() ? nullptr : it->second;
}
// Null also for an owned item that the current tab leaves out, since only slots on show are
// entered.
engine::Button* InventoryScreen::grid_slot(int uid) const {
  auto it = _grid_slots.find(uid);
  return it == _grid_slots.end() ? nullptr : it->second;
}
engine::Button* InventoryScreen::equip_slot(const std::string& place) const {
  auto it = _equip_slots.find(place);
  return it == _equip_slots.end() ? nullptr : it->second;
}

void InventoryScreen::_rebuild_preview() {
  if (_preview && _s.profile) _preview->rebuild(*_s.profile);
}

void InventoryScreen::_select(int uid) {
  // An empty equipment place carries uid 0, so a click on it keeps the selection and makes no
  // sound.
  if (uid == 0) return;
  _play("click");
  sel_uid = uid;
  _refresh();
}

void InventoryScreen::_set_tab(const std::string& t) {
  tab = t;
  _play("click");
  _refresh();
}

void InventoryScreen::_refresh() {
  _fill_equipment();
  _fill_stats();
  _fill_grid();
  // The tab buttons outlive a refresh, so the plain colour has to be written back as well as the
  // highlight.
  for (const auto& [id, b] : _tabs) b->set_modulate(id == tab ? engine::Color{1, 1, 0.6f, 1} : engine::Color{1, 1, 1, 1});
  _fill_detail();
}

void InventoryScreen::_fill_equipment() {
  _clear(_equip);
  // These pointers belong to the slots just cleared and must not be handed out by equip_slot().
  _equip_slots.clear();
  struct Place {
    const char* name;
    float size;
    const char* placeholder;
  };
  static constexpr Place ROWS[2][3] = {{{"melee", 86, "sword"}, {"armor", 86, "shield"}, {"ranged", 86, "arrow"}},
                                       {{"art1", 78, "star"}, {"art2", 78, "star"}, {"art3", 78, "star"}}};
  for (const auto& places : ROWS) {
    auto* line = _equip->make_child<engine::HBoxContainer>();
    line->set_separation(8);
    line->set_alignment(engine::BoxAlign::CENTER);
    for (const Place& p : places) {
      const Json it = _s.profile ? _s.profile->equipped(p.name) : Json::object();
      auto* slot = line->add_child(item_slot(_s.assets, it, p.size, p.placeholder));
      slot->set_name(std::string("Equip_") + p.name);
      const int uid = pj::to_int(pj::get(it, "uid"), 0);
      slot->pressed.connect(slot, [this, uid] { _select(uid); });
      _equip_slots[p.name] = slot;
    }
  }
}

void InventoryScreen::_fill_stats() {
  // Stays at 100 when there is no host, no session, or the session has no value for the local
  // hero.
  double max_hp = 100;
  if (hud)
    if (ScreenSession* s = hud->session())
      if (auto hp = s->local_max_hp()) max_hp = *hp;
  core::Profile* p = _s.profile;
  char buf[256];
  std::snprintf(buf, sizeof buf, "레벨 %d   파워 %d\n최대 체력 %d\n에메랄드 %d\n마법 부여 포인트 %d / %d",
                p ? p->level() : 1, p ? p->hero_power() : 1, static_cast<int>(std::lround(max_hp)),
                p ? p->emeralds() : 0, p ? p->points_free() : 0, p ? p->points_total() : 0);
  _stats->set_text(buf);
}

// Works on copies, so the profile keeps its own order. Entries that are not objects are dropped,
// and anything but an array gives an empty list.
std::vector<Json> InventoryScreen::sorted_items(const Json& items) {
  std::vector<Json> out;
  if (!items.is_array()) return out;
  for (const Json& it : items)
    if (it.is_object()) out.push_back(it);
  auto slot_rank = [](const Json& it) {
    const auto slot = Data::item(pj::to_str(pj::get(it, "id"), "")).slot;
    static constexpr std::string_view ORDER[4] = {"melee", "ranged", "armor", "artifact"};
    for (int k = 0; k < 4; ++k)
      if (slot == ORDER[k]) return k;
    // Items whose slot is not in ORDER, such as those without a table row, go to the end.
    return 4;
  };
  // Slot counts first, then higher rarity, then higher power, then lower uid. A melee item of
  // rarity 2 and power 5 comes before one of rarity 1 and power 20, and both before any ranged
  // item. Items equal in all four keep their stored order, because the sort is stable.
  std::stable_sort(out.begin(), out.end(), [&](const Json& a, const Json& b) {
    const int sa = slot_rank(a), sb = slot_rank(b);
    if (sa != sb) return sa < sb;
    const int ra = rarity_of(a), rb = rarity_of(b);
    if (ra != rb) return ra > rb;
    const int pa = power_of(a), pb = power_of(b);
    if (pa != pb) return pa > pb;
    return pj::to_int(pj::get(a, "uid"), 0) < pj::to_int(pj::get(b, "uid"), 0);
  });
  return out;
}

void InventoryScreen::_fill_grid() {
  _clear(_grid);
  _grid_slots.clear();
  // Placed after the clearing, so without a profile the grid ends up empty and keeps no old slots.
  if (!_s.profile) return;
  const auto items = sorted_items(pj::get(_s.profile->data, "items"));
  for (const Json& it : items) {
    // The tab id is compared directly with the table's slot name, so both must be spelled alike.
    // "all" skips the test.
    if (tab != "all" && Data::item(pj::to_str(pj::get(it, "id"), "")).slot != tab) continue;
    const int uid = pj::to_int(pj::get(it, "uid"), 0);
    auto* slot = _grid->add_child(item_slot(_s.assets, it, 84));
    if (!_s.profile->is_equipped(uid).empty()) {
      auto* e = slot->add_child(UiTheme::label("E", 18, {0.5f, 1, 0.5f}));
      e->set_name("Equipped");
      e->set_position({64, 2});
      // Lets a press on the badge reach the slot beneath it.
      e->set_mouse_filter(engine::MouseFilter::IGNORE);
    }
    // The test for 0 keeps items without a uid from being marked when nothing is selected.
    if (uid != 0 && uid == sel_uid)
      slot->add_stylebox_override("normal", UiTheme::box({0.25f, 0.24f, 0.12f}, {1, 1, 0.6f}, 4, 4));
    slot->pressed.connect(slot, [this, uid] { _select(uid); });
    // Items without a uid would all share the key 0, so they are drawn but not entered.
    if (uid != 0) _grid_slots[uid] = slot;
  }
}

}  // namespace ui
