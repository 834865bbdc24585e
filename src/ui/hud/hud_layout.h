// Where the overlay's widgets go for a visible size, the display's safe insets and the hand
// setting. Pure arithmetic, so the whole placement is checked without a window.
// The action buttons fan out from the attack button in the lower right (mirrored for the left
// hand); insets are capped so a deep notch never pushes the play widgets far inward.
#pragma once
#include <array>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/color.h"
#include "engine/draw2d/rect2.h"

namespace ui {

struct SafeInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
};

// One action button: name, icon, size, shape, accent, icon scale, key label.
struct ButtonSpec {
  std::string_view name, icon;
  float size;
  bool round;
  engine::Color accent;
  float icon_scale;
  std::string_view key;
};

inline constexpr engine::Color DEFAULT_ACCENT{0.32f, 0.3f, 0.38f};
// Creation order, which is also the hit-test order of the controls.
inline constexpr std::array<ButtonSpec, 9> BUTTONS = {{
    {"attack", "sword", 150, true, {0.85f, 0.75f, 0.4f}, 0.55f, ""},
    {"bow", "bow", 100, true, {0.55f, 0.75f, 0.5f}, 0.62f, ""},
    {"roll", "roll", 94, true, {0.4f, 0.6f, 1.0f}, 0.62f, ""},
    {"potion", "potion_health", 90, true, {0.9f, 0.35f, 0.4f}, 0.62f, ""},
    {"art1", "", 86, false, DEFAULT_ACCENT, 0.62f, "1"},
    {"art2", "", 86, false, DEFAULT_ACCENT, 0.62f, "2"},
    {"art3", "", 86, false, DEFAULT_ACCENT, 0.62f, "3"},
    {"consumable", "tnt", 78, false, DEFAULT_ACCENT, 0.62f, ""},
    {"interact", "hand", 110, true, {1.0f, 0.9f, 0.4f}, 0.62f, ""},
}};

// A button's place around the attack button: degrees from the right, clockwise on screen.
struct FanSpot {
  std::string_view name;
  float angle, radius;
};
inline constexpr std::array<FanSpot, 7> FAN = {{
    {"roll", 192, 152},
    {"bow", 228, 158},
    {"potion", 266, 156},
    {"art1", 198, 268},
    {"art2", 226, 272},
    {"art3", 254, 276},
    {"consumable", 283, 262},
}};

inline constexpr SafeInsets INSET_CAP{80, 60, 80, 40};

// Insets in interface pixels from the safe area (device pixels) of a screen; all 0 without a
// safe area or a screen width; never negative, each capped by INSET_CAP.
SafeInsets safe_insets(glm::vec2 vs, glm::ivec2 screen_px, const engine::Rect2& safe_area);

struct HudLayout {
  glm::vec2 vs{0.0f};
  SafeInsets safe;
  std::array<glm::vec2, BUTTONS.size()> centre{};  // by BUTTONS index
  glm::vec2 interact_lbl{0.0f};                    // corner, 230 × 30
  glm::vec2 status{0.0f};                          // corner, 560 × 150
  glm::vec2 top_btns{0.0f}, buff_row{0.0f};
  std::array<glm::vec2, 3> obj{};                  // corners, 560 × 32 each
  glm::vec2 boss{0.0f}, toasts{0.0f}, host{0.0f};
  engine::Rect2 joy_zone;
  float joy_radius = 64;
  glm::vec2 joy_home{0.0f};

  glm::vec2 centre_of(std::string_view name) const;
};

int button_index(std::string_view name);
HudLayout compute_layout(glm::vec2 vs, const SafeInsets& safe, bool left_hand);

}  // namespace ui
