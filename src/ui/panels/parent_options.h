// The parent menu's option rows in their two columns: switches and rows of value buttons, with
// the labels the buttons carry.
#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct ParentRow {
  int column;  // 1 "캐릭터 강하게", 2 "게임 난이도 도우미"
  std::string_view text;
  std::string_view key;
  std::vector<double> values;  // empty: a switch
  bool is_switch() const { return values.empty(); }
};

inline constexpr std::array<std::string_view, 2> PARENT_HEADINGS = {"캐릭터 강하게", "게임 난이도 도우미"};
inline constexpr const char* PARENT_NOTE = "※ 같이 할 때 적의 수·목숨·자동 부활은 방장 기기 설정을 따라요.";

const std::vector<ParentRow>& parent_rows();

// A value button's label: "%d개" for lives, "%d%%" for the enemy count, else "x" and the value
// with at least one decimal ("x1.0", "x1.15").
std::string step_label(std::string_view key, double v);
// The index of the value within 0.001 of `current`, or -1 when none is.
int step_mark(const std::vector<double>& values, double current);

}  // namespace ui
