// InventoryScreen: where the player looks after their gear. The turning hero with the equipped
// weapon, the six equipment slots and the stats line on the left; the sorted item grid with its
// tabs in the middle; the selected item's details on the right, where it is enchanted, equipped,
// taken off (artifacts) or salvaged. Opened by the overlay as "inventory". Every action goes
// through Profile (which saves) and rebuilds the screen from the profile; the screen keeps only
// the selection, the tab and the preview.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "ui/screens/screen_base.h"

namespace ui {

class HeroPreview;

class InventoryScreen : public ScreenBase {
 public:
  static constexpr const char* TABS[5] = {"all", "melee", "ranged", "armor", "artifact"};
  static constexpr const char* TAB_TEXT[5] = {"전체", "근접", "원거리", "방어구", "유물"};
  static constexpr const char* NO_ITEM_TEXT = "아이템을 골라 주세요";
  static constexpr float FADED = 0.35f;

  explicit InventoryScreen(ScreenServices services);

  void setup(ScreenHost* h);

  // ---- state ----
  int sel_uid = 0;
  std::string tab = "all";

  void _refresh();
  void _select(int uid);
  void _set_tab(const std::string& t);
  void _rebuild_preview();
  void _confirm_salvage(int uid, int value);
  // Lays the three panels out for the screen's width.
  void _on_resize();

  // ---- layout figures for a screen width ----
  static float side_width(float w);  // the right panel's minimum
  static float left_width(float w);  // the left panel's
  static int grid_columns(float w);

  // ---- pure helpers of the detail column ----
  // Every item of the list, sorted by slot (melee, ranged, armor, artifact, unknown last), then
  // rarity and power, higher first; equal ones by uid.
  static std::vector<nlohmann::json> sorted_items(const nlohmann::json& items);
  static std::string speed_word(double spd);
  static std::string reach_word(double reach);
  // "I", "II", "III"; 0 and below read as nothing, above 3 as "III".
  static std::string roman(int tier);
  // What salvage pays: (6 + 2 × power) × 1, 2 or 5 by rarity.
  static int salvage_value(const nlohmann::json& it);
  // The stat lines of an item by its slot.
  static std::vector<std::string> stat_lines(const nlohmann::json& it);

  // ---- built widgets (for the overlay's tests and tools) ----
  engine::PanelContainer* left_panel() const { return _left; }
  engine::PanelContainer* middle_panel() const { return _mid; }
  engine::PanelContainer* right_panel() const { return _right; }
  engine::GridContainer* grid() const { return _grid; }
  engine::VBoxContainer* detail() const { return _detail; }
  engine::Label* stats_line() const { return _stats; }
  engine::Control* equipment() const { return _equip; }
  engine::Button* tab_button(const std::string& t) const;
  HeroPreview* preview() const { return _preview; }
  // The grid's button of an item uid, or null.
  engine::Button* grid_slot(int uid) const;
  engine::Button* equip_slot(const std::string& place) const;

 private:
  void _build();
  void _fill_equipment();
  void _fill_stats();
  void _fill_grid();
  void _fill_detail();
  void _fill_enchants(const nlohmann::json& it);
  void _fill_actions(const nlohmann::json& it);
  int _equipped_melee_uid() const;

  engine::PanelContainer *_left = nullptr, *_mid = nullptr, *_right = nullptr;
  HeroPreview* _preview = nullptr;
  engine::VBoxContainer* _equip = nullptr;
  engine::Label* _stats = nullptr;
  engine::GridContainer* _grid = nullptr;
  engine::VBoxContainer* _detail = nullptr;
  std::map<std::string, engine::Button*> _tabs;
  std::map<int, engine::Button*> _grid_slots;
  std::map<std::string, engine::Button*> _equip_slots;
};

}  // namespace ui
