// The overlay's placement arithmetic.
#include "ui/hud/hud_layout.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Computes where the overlay's widgets go, in two steps that _layout chains: safe_insets turns the
// display's safe area into capped margins, and compute_layout derives the positions from them.
// Action buttons are stored as centres in BUTTONS order, most other widgets as top left corners.
// Lookups by name go through button_index, which gives -1 for an unknown name.
SafeInsets safe_insets(glm::vec2 vs, glm::ivec2 screen_px, const engine::Rect2& sa) {
  SafeInsets s;
  if (screen_px.x <= 0 || screen_px.y <= 0 || sa.w <= 0 || sa.h <= 0 || !(vs.x > 0)) return s;
  // The width ratio serves both axes: 1280 interface pixels on a 2560 screen give 0.5, so a notch
  // of 100 becomes 50.
  const float k = vs.x / float(screen_px.x);
  // A safe area reaching past the screen would give negative insets: those count as none.
  auto fit = [](float v, float cap) { return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, cap); };
  s.left = fit(sa.x * k, INSET_CAP.left);
  s.top = fit(sa.y * k, INSET_CAP.top);
  s.right = fit((float(screen_px.x) - (sa.x + sa.w)) * k, INSET_CAP.right);
  s.bottom = fit((float(screen_px.y) - (sa.y + sa.h)) * k, INSET_CAP.bottom);
  return s;
}

int button_index(std::string_view name) {
  for (size_t i = 0; i < BUTTONS.size(); ++i)
    if (BUTTONS[i].name == name) return int(i);
  return -1;
}

// An unknown name yields the origin, which can't be told apart from a real centre there.
glm::vec2 HudLayout::centre_of(std::string_view name) const {
  const int i = button_index(name);
  return i < 0 ? glm::vec2(0.0f) : centre[size_t(i)];
}

HudLayout compute_layout(glm::vec2 vs, const SafeInsets& s, bool left) {
  HudLayout l;
  l.vs = vs;
  l.safe = s;
  const glm::vec2 ac(vs.x - 125 - s.right, vs.y - 125 - s.bottom);
  l.centre[size_t(button_index("attack"))] = ac;
  for (const FanSpot& f : FAN) {
    const float a = f.angle * float(M_PI) / 180.0f;
    // With y pointing down, angles from 180 to 270 lead up and left: roll, at 192 degrees and 152
    // away, lands about 149 left of and 32 above attack. Each FAN name must exist in BUTTONS,
    // since -1 would index outside the array.
    l.centre[size_t(button_index(f.name))] = ac + f.radius * glm::vec2(std::cos(a), std::sin(a));
  }
  l.centre[size_t(button_index("interact"))] = glm::vec2(vs.x / 2 + 40, vs.y - 250);
  if (left)
    for (glm::vec2& c : l.centre) c.x = vs.x - c.x;
  // Taken after the mirroring, so the label follows its button. The 230-wide label starts 115 left
  // of the button's centre, and 2 below its lower edge.
  const glm::vec2 ib = l.centre_of("interact") - glm::vec2(BUTTONS[size_t(button_index("interact"))].size / 2);
  l.interact_lbl = ib + glm::vec2(-60, 112);
  l.status = glm::vec2(vs.x / 2 - 280, vs.y - 150 - 6 - s.bottom / 2);
  l.top_btns = glm::vec2(16 + s.left, 14 + s.top);
  l.buff_row = glm::vec2(18 + s.left, 96 + s.top);
  const float ox = vs.x - 560 - 22 - s.right;
  l.obj = {glm::vec2(ox, 16 + s.top), glm::vec2(ox, 48 + s.top), glm::vec2(ox, 76 + s.top)};
  l.boss = glm::vec2(vs.x / 2 - 280, 14 + s.top);
  l.toasts = glm::vec2(vs.x / 2 - 260, 120 + s.top);
  l.host = glm::vec2(20 + s.left, vs.y - 30);
  l.joy_zone = left ? engine::Rect2(0.55f * vs.x, 0.3f * vs.y, 0.45f * vs.x, 0.7f * vs.y)
                    : engine::Rect2(0, 0.3f * vs.y, 0.45f * vs.x, 0.7f * vs.y);
  // A height of 720 gives 79.2; the limits take over below about 582 and above 1000.
  l.joy_radius = std::clamp(0.11f * vs.y, 64.0f, 110.0f);
  l.joy_home = left ? glm::vec2(vs.x - 170 - s.right, vs.y - 170) : glm::vec2(170 + s.left, vs.y - 170);
  return l;
}

}  // namespace ui
