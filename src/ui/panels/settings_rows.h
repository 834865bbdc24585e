// The settings panel's rows, top to bottom: the text, the settings key and the control. What
// each row changes when it moves is the panel's (settings_panel.cpp).
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace ui {

struct SettingRow {
  enum class Kind { SLIDER, CHOICE, SWITCH };
  std::string_view text;
  std::string_view key;
  Kind kind;
  double min = 0, max = 1, step = 0.05;  // sliders only
};

inline constexpr std::array<SettingRow, 11> SETTING_ROWS = {{
    {"배경 음악", "music", SettingRow::Kind::SLIDER, 0.0, 1.0, 0.05},
    {"효과음", "sfx", SettingRow::Kind::SLIDER, 0.0, 1.0, 0.05},
    {"그래픽 품질 (다음 지역부터 적용)", "quality", SettingRow::Kind::CHOICE},
    {"글자/버튼 크기", "ui_scale", SettingRow::Kind::SLIDER, 0.8, 1.4, 0.05},
    {"카메라 거리", "zoom", SettingRow::Kind::SLIDER, 0.8, 1.3, 0.05},
    {"화면 흔들림", "shake", SettingRow::Kind::SWITCH},
    {"왼손 모드 (버튼을 왼쪽에)", "left_hand", SettingRow::Kind::SWITCH},
    {"진동", "vibrate", SettingRow::Kind::SWITCH},
    {"데미지 숫자 표시", "dmg_numbers", SettingRow::Kind::SWITCH},
    {"FPS(화면 속도) 표시", "show_fps", SettingRow::Kind::SWITCH},
    {"안전 모드 (자꾸 꺼질 때: 조명·안개 끄기)", "safe", SettingRow::Kind::SWITCH},
}};

inline constexpr std::array<std::string_view, 3> QUALITY_NAMES = {"낮음", "보통", "높음"};

// "%d%%" of the value times 100, rounded.
std::string percent_label(double v);

}  // namespace ui
