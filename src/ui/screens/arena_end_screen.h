// ArenaEndScreen: the close of an arena match. The overlay shows it when the match result arrives
// (on every device, a late joiner's included). It crowns the winner, lists every contestant's
// wins and, on the host or for a lone player, offers a rematch under the same rules (the same
// launch id, so mode and wins needed stay, with a new seed) or the way back to the camp; a co-op
// client waits for the host's choice, which reaches it as a new level load. No close button.
#pragma once
#include <map>
#include <string>

#include "ui/screens/screen_base.h"

namespace ui {

// Display names of the contestants: by id, and by the id's decimal text for senders that key
// their names so. The champion is -1.
struct ArenaNames {
  std::map<int, std::string> by_id;
  std::map<std::string, std::string> by_text;
  // By id, else by its decimal text, else "?".
  std::string of(int id) const;
};

class ArenaEndScreen : public ScreenBase {
 public:
  static constexpr engine::Color MINE_COLOR{1.0f, 0.9f, 0.4f};   // gold
  static constexpr engine::Color OTHER_COLOR{1.0f, 0.75f, 0.6f};  // pale orange
  static constexpr const char* WAITING = "방장이 다음 대결을 고르는 중...";
  static constexpr const char* REMATCH = "한 번 더 대결!";
  static constexpr const char* CAMP = "캠프로 돌아가기";
  static constexpr const char* ME_MARK = "  (나)";

  explicit ArenaEndScreen(ScreenServices services);

  // winner: the winning key (a peer id, or -1 for the champion); name: its display name;
  // score: key -> wins, one entry per contestant.
  void setup(ScreenHost* h, int winner, const std::string& name, const std::map<int, int>& score,
             const ArenaNames& names);

  // One row per contestant, highest id first (the champion's -1 last).
  engine::VBoxContainer* rows() const { return _rows; }

 private:
  engine::VBoxContainer* _rows = nullptr;
};

}  // namespace ui
