// ActionButton drawing and state.
#include "ui/controls/action_button.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/draw2d/canvas.h"
#include "engine/text/text_layout.h"

namespace ui {

namespace {

// Paints a button from its public fields and counts the changes that alter its look. on_press,
// on_release and set_state store new values and raise `redraws` through _redraw; ui_process does
// the same while a pulse fades. draw changes no state and paints back to front: shadow, face and
// border, pulse ring, icon, cooldown shade, texts.
constexpr float PI = std::numbers::pi_v<float>;

engine::Color lightened(engine::Color c, float t) {
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

}  // namespace

ActionButton::ActionButton(std::string name) : engine::Control(std::move(name)) {
  set_mouse_filter(engine::MouseFilter::IGNORE);
}

void ActionButton::on_press() {
  pressed_vis = true;
  _redraw();
}

void ActionButton::on_release() {
  pressed_vis = false;
  _redraw();
}

void ActionButton::set_state(float cd_frac, const std::string& text, const std::string& count) {
  // A skipped change leaves `cd` as it was, so small steps add up against the last stored value: a
  // 10 s cooldown at 60 frames a second moves 0.00167 a frame and passes the threshold on the
  // third.
  if (std::abs(cd_frac - cd) <= 0.004f && text == cd_text && count == count_text) return;
  cd = cd_frac;
  cd_text = text;
  count_text = count;
  _redraw();
}

void ActionButton::ui_process(double dt) {
  if (pulse > 0) {
    // Fades at 2 per second, so a pulse set to 1 lasts half a second; the clamp ends it at exactly
    // 0, which stops the redraws.
    pulse = std::max(0.0f, pulse - float(2.0 * dt));
    _redraw();
  }
}

void ActionButton::draw(engine::Canvas& cv) {
  const glm::vec2 sz = size();
  const float w = sz.x, h = sz.y;
  const float m = std::min(w, h);
  const glm::vec2 c = sz * 0.5f;
  const glm::vec2 off = pressed_vis ? glm::vec2(0, 3) : glm::vec2(0, 0);
  const engine::Color face{0.07f, 0.065f, 0.09f, 0.82f};
  const engine::Color shadow{0, 0, 0, 0.35f};
  if (round_shape) {
    cv.disc(c + glm::vec2(0, 4), m / 2, shadow);
    cv.disc(c + off, m / 2, face);
    cv.ring(c + off, m / 2 - 2, 4, lightened(accent, 0.25f), 48);
    cv.arc(c + off, m / 2 - 7, 0.9f * PI, 1.9f * PI, engine::Color(1, 1, 1, 0.12f), 3, 24);
  } else {
    cv.rect(engine::Rect2({0, 4}, sz), shadow);
    cv.rect(engine::Rect2(off, sz), face);
    cv.rect_outline(engine::Rect2(off, sz), accent, 3);
    cv.line(glm::vec2(3, 3) + off, glm::vec2(w - 3, 3) + off, engine::Color(1, 1, 1, 0.14f), 2);
  }
  if (pulse > 0)
    cv.ring(c, m / 2 * (1 + (1 - pulse) * 0.3f), 4, engine::Color(1, 0.95f, 0.5f, pulse), 40);
  if (icon) {
    const float side = m * icon_scale;
    const engine::Color tint = (disabled || cd > 0) ? engine::Color(1, 1, 1, 0.45f) : engine::Color(1, 1, 1, 1);
    cv.textured_rect(engine::Rect2(c + off - glm::vec2(side / 2), glm::vec2(side)), icon.get(), tint);
  }
  if (cd > 0) {
    if (round_shape) {
      // From 12 o'clock, clockwise on screen (y points down) over the fraction left.
      cv.pie(c, m / 2 - 4, -PI / 2, -PI / 2 + 2 * PI * std::min(cd, 1.0f), engine::Color(0, 0, 0, 0.55f), 32);
    } else {
      cv.rect(engine::Rect2({3, 3}, {w - 6, (h - 6) * std::min(cd, 1.0f)}), engine::Color(0, 0, 0, 0.6f));
    }
  }
  if (!font) return;
  // Draws the string twice, the dark copy first and 2 px down and right, so the text stays
  // readable over the icon and the shade.
  const auto text = [&](const std::string& t, int size, glm::vec2 baseline, engine::Color col) {
    engine::TextStyle shade;
    shade.color = engine::Color(0, 0, 0, 0.85f);
    cv.text(*font, size, baseline + glm::vec2(2, 2), t, shade);
    engine::TextStyle style;
    style.color = col;
    cv.text(*font, size, baseline, t, style);
  };
  if (!cd_text.empty()) {
    // Sizes follow the shorter side: at 80 px the countdown is int(27.2) = 27, with its baseline
    // 0.35 * 27 = 9.45 px below the centre.
    const int size = int(m * 0.34f);
    const float tw = float(engine::measure_text(*font, size, cd_text).width);
    text(cd_text, size, {c.x - tw / 2, c.y + 0.35f * size}, engine::Color(1, 1, 1));
  }
  if (!count_text.empty()) {
    const int size = int(m * 0.26f);
    const float tw = float(engine::measure_text(*font, size, count_text).width);
    text(count_text, size, {w - 6 - tw, h - 6}, engine::Color(1, 1, 0.85f));
  }
  if (!key_text.empty()) text(key_text, 16, {6, 20}, engine::Color(0.8f, 0.8f, 0.85f));
}

}  // namespace ui
