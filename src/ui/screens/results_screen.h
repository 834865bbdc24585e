// ResultsScreen: the end of a mission or an underground floor. The overlay shows it with the
// outcome and this device's mission stats when the session's mission end arrives. It says how it
// went and what was gained and, on the host or for a lone player, offers the next step (the next
// or the same floor, or the camp); a co-op client waits for the host's choice. No close button,
// and it writes nothing: the mission end has already saved the profile.
#pragma once
#include <vector>

#include "ui/screens/screen_base.h"

namespace ui {

// What this device gained in the level, as the screen shows it. Items are item records in
// pick-up order; anything that is no item record is skipped.
struct ResultStats {
  int kills = 0, emeralds = 0, xp = 0, levels = 0;
  std::vector<nlohmann::json> items;
};

class ResultsScreen : public ScreenBase {
 public:
  static constexpr engine::Color WIN_COLOR{1.0f, 0.9f, 0.4f};
  static constexpr engine::Color LOSE_COLOR{1.0f, 0.5f, 0.5f};
  static constexpr engine::Color LOSE_EDGE{0.6f, 0.25f, 0.25f};
  static constexpr const char* WAITING = "방장이 캠프로 돌아가기를 기다리는 중...";
  static constexpr int ITEM_COLUMNS = 8;
  static constexpr float ITEM_SIZE = 60;

  explicit ResultsScreen(ScreenServices services);

  void setup(ScreenHost* h, bool success, const ResultStats& stats);

  // The line of the best floor: "최고 기록: 지하 %d층", or "최고 기록: 아직 없음" without one.
  static std::string best_line(int deep_best);

  engine::VBoxContainer* column() const { return _col; }
  engine::GridContainer* items_grid() const { return _items; }

 private:
  engine::VBoxContainer* _col = nullptr;
  engine::GridContainer* _items = nullptr;
};

}  // namespace ui
