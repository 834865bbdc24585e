// The option tables and value labels of the settings and parent panels.
#include <cmath>
#include <cstdio>

#include "ui/panels/parent_options.h"
#include "ui/panels/settings_rows.h"

namespace ui {

// Holds the parent menu's option table, words the numbers shown on buttons and finds which button
// matches a stored number.
std::string percent_label(double v) {
  char buf[32];
  // Rounded, not cut: 0.29 * 100 comes out just under 29 in binary and would otherwise read 28%.
  std::snprintf(buf, sizeof buf, "%d%%", int(std::lround(v * 100.0)));
  return buf;
}

// Built on the first call and shared from then on, so references to its rows stay valid. A row
// without values becomes a switch.
const std::vector<ParentRow>& parent_rows() {
  static const std::vector<ParentRow> rows = {
      {1, "무적 모드 (체력이 줄지 않아요)", "god", {}},
      {1, "공격력", "dmg_mult", {1.0, 1.5, 2.0, 3.0, 5.0, 10.0}},
      {1, "최대 체력", "hp_mult", {1.0, 1.5, 2.0, 3.0, 5.0, 10.0}},
      {1, "이동 속도", "speed_mult", {1.0, 1.15, 1.3, 1.5}},
      {1, "유물 재사용 시간", "cd_mult", {1.0, 0.7, 0.5, 0.3, 0.1}},
      {1, "물약 재사용 시간", "potion_cd_mult", {1.0, 0.6, 0.35, 0.15}},
      {1, "무한 화살", "inf_arrows", {}},
      {1, "한 방에 쓰러뜨리기", "one_hit", {}},
      {1, "에메랄드 자석 (멀리서도 끌려와요)", "magnet", {}},
      {2, "적의 수", "enemy_mult", {0.4, 0.6, 0.8, 1.0, 1.3}},
      {2, "목숨 수", "lives", {3, 5, 10, 20}},
      {2, "쓰러져도 10초 뒤 자동으로 일어나기", "auto_revive", {}},
      {2, "길 안내 (반짝이는 길)", "guide", {}},
      {2, "경험치", "xp_mult", {1.0, 2.0, 3.0, 5.0}},
      {2, "에메랄드", "emerald_mult", {1.0, 2.0, 3.0, 5.0}},
  };
  return rows;
}

std::string step_label(std::string_view key, double v) {
  char buf[32];
  if (key == "lives") {
    std::snprintf(buf, sizeof buf, "%d개", int(std::lround(v)));
  } else if (key == "enemy_mult") {
    std::snprintf(buf, sizeof buf, "%d%%", int(std::lround(v * 100.0)));
  } else {
    // The shortest decimal that reads back as the value, with at least one digit after the point.
    std::snprintf(buf, sizeof buf, "%g", v);
    std::string s = buf;
    // %g drops trailing zeros, so 1.0 prints as "1" and gets its ".0" back, while 0.35 stays as it
    // is. A number in exponent form is left alone.
    if (s.find('.') == std::string::npos && s.find('e') == std::string::npos) s += ".0";
    return "x" + s;
  }
  return buf;
}

int step_mark(const std::vector<double>& values, double current) {
  for (size_t i = 0; i < values.size(); ++i)
    if (std::fabs(values[i] - current) <= 0.001) return int(i);
  return -1;
}

}  // namespace ui
