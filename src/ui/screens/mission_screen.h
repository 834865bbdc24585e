// MissionScreen: the camp's map table, where the party's next outing is chosen and started. Three
// tabs: "모험" (the story missions), "지하 세계 (확장팩)" (the two expansion missions and the endless
// dungeon) and "결투장" (the arena). The story and expansion tabs show their map picture with one
// node per mission; a side panel shows what is selected with the choices and the start button.
// The overlay opens it as "mission"; a start closes it and asks Game for the level. Every launch
// id it starts comes from the launch-id parser's makers, so it parses back to itself.
//
// Reads the profile's unlocked, completed, difficulty and deep_best, and writes only the chosen
// difficulty (saved with the next save) and the save before a mission or floor starts. Damaged
// values are read safely: unknown ids count for nothing, numbers are clamped.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/screens/map_pictures.h"
#include "ui/screens/screen_base.h"

namespace ui {

class MissionScreen : public ScreenBase {
 public:
  static constexpr const char* DEEP_ID = "deep_dungeon";
  static constexpr const char* DEEP_NAME = "끝없는 지하 던전";
  static constexpr const char* NO_RECORD = "아직 없음";
  static constexpr float NODE = 64;
  static constexpr engine::Color OFF_FILL{0.2f, 0.19f, 0.24f};
  static constexpr engine::Color EDGE_OPEN{0.85f, 0.65f, 0.2f};
  static constexpr engine::Color EDGE_LOCKED{0.3f, 0.3f, 0.3f};
  static constexpr engine::Color EDGE_DONE{0.3f, 0.75f, 0.35f};
  static constexpr engine::Color EDGE_DEEP{0.45f, 0.6f, 1.0f};

  explicit MissionScreen(ScreenServices services);

  void setup(ScreenHost* h);

  // ---- state while open ----
  std::string tab;  // "story", "lowreach", "arena" (or an unknown tag from the developer flag)
  std::string sel;  // selected mission id, DEEP_ID, or empty on the arena tab
  int diff = 1;
  int deep_start = 1;
  std::string arena_mode = "fair";
  int arena_need = 3;

  // One node on the picture per entry of the tab.
  struct Entry {
    std::string id, name;
    bool boss = false;
    double fx = 0, fy = 0;
  };
  struct Node {
    Entry entry;
    bool unlocked = false, done = false;
    engine::Button* button = nullptr;
    std::string icon;
    engine::Color edge;
    engine::Label* name = nullptr;
  };
  const std::map<std::string, Node>& nodes() const { return _nodes; }

  void _set_tab(const std::string& t);
  void _build_tabs();
  void _build_nodes();
  void _place_nodes();
  void _show_side();
  void _side_mission();
  void _side_deep();
  void _side_arena();
  void _diff_row();
  void _start();

  // The start floors offered for a best record: 1, then 5k + 1 for k = 1..best/5; floor 1 and
  // the last four when that makes more than five.
  static std::vector<int> deep_floors(int best);
  // The profile's values, read safely.
  bool is_unlocked(const std::string& id) const;
  bool is_done(const std::string& id) const;
  bool lowreach_open() const;
  int deep_best() const;
  int hero_power() const;
  // The entries of a tab in table order (the endless dungeon last on the expansion tab).
  static std::vector<Entry> tab_entries(const std::string& t);

  MapPictures& pictures();
  engine::HBoxContainer* tab_bar() const { return _tabs; }
  engine::TextureRect* picture() const { return _picture; }
  engine::VBoxContainer* side() const { return _side; }
  engine::VBoxContainer* start_box() const { return _start_box; }

 private:
  engine::Button* _choice(engine::Control* parent, const std::string& text, int size, bool chosen,
                          const engine::Color& on);
  engine::Label* _text(const std::string& text, int size, const engine::Color& col, bool wrap = false);
  engine::Button* _start_button(const std::string& text, const engine::Color& col);
  void _launch(const std::string& id, bool arena);

  std::unique_ptr<MapPictures> _own_pictures;
  std::map<std::string, Node> _nodes;
  engine::HBoxContainer* _tabs = nullptr;
  engine::TextureRect* _picture = nullptr;
  engine::VBoxContainer* _side = nullptr;
  engine::VBoxContainer* _start_box = nullptr;
};

}  // namespace ui
