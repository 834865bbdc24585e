// Hud: drawing the status plate, the boss bar and the joystick from the values the frame update
// set. Nothing here reads the session, so drawing never touches a freed entity.
#include <cmath>
#include <string>

#include "engine/draw2d/canvas.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "ui/hud/hud.h"

namespace ui {

namespace {

// Paints the plate, the bar and the stick in the local coordinates of their draw surfaces, which
// call these methods through the callbacks set in _build. Within a method, later calls cover
// earlier ones, so the order runs from background to outline and text. Text and icons pass through
// two helpers that skip a missing font or texture, so an absent asset leaves a gap and the rest is
// still drawn.
constexpr engine::Color SHADOW{0, 0, 0, 0.85f};

// Centring shifts the start left by half the measured width: a text 100 wide at x 280 starts at
// 230.
void text_at(engine::Canvas& cv, engine::Font* f, int size, glm::vec2 base, const std::string& s,
             const engine::Color& col, bool centred = false) {
  if (!f || s.empty()) return;
  if (centred) base.x -= float(engine::measure_text(*f, size, s).width) * 0.5f;
  engine::TextStyle st;
  st.color = col;
  st.shadow_color = SHADOW;
  st.shadow_offset = {2, 2};
  cv.text(*f, size, base, s, st);
}

void icon_at(engine::Canvas& cv, const engine::TextureRef& t, glm::vec2 pos, float side,
             const engine::Color& tint = {1, 1, 1, 1}) {
  if (t) cv.textured_rect(engine::Rect2(pos, glm::vec2(side)), t.get(), tint);
}

}  // namespace

void Hud::_draw_status(engine::Canvas& cv) const {
  if (!_view.hero) return;
  // Anchor for the whole plate; the other positions are offsets from it. The bar, for instance,
  // spans x 50 to 510 and y 58 to 110.
  const glm::vec2 c(280, 84);
  engine::Font* f = _bold().get();
  cv.rect(engine::Rect2(c - glm::vec2(230, 26), {460, 52}), {0.07f, 0.065f, 0.09f, 0.78f});
  cv.rect_outline(engine::Rect2(c - glm::vec2(230, 26), {460, 52}), {0.3f, 0.28f, 0.35f}, 3);
  glm::vec2 hex[6];
  for (int k = 0; k < 6; ++k) {
    // Starting at 30 degrees puts corners straight above and below the centre (k = 4 and k = 1)
    // and leaves the left and right sides upright.
    const float a = float((30 + 60 * k) * M_PI / 180.0);
    hex[k] = c + 60.0f * glm::vec2(std::cos(a), std::sin(a));
  }
  cv.polygon(hex, {0.07f, 0.06f, 0.09f, 0.95f});
  cv.polyline(hex, {0.45f, 0.42f, 0.5f}, 4, true);
  const engine::TextureRef heart = _icon("heart");
  // The dark heart is always drawn, as the backdrop for the skull or the live heart. Its middle is
  // 2 above the centre, and the live heart's offset keeps the same middle at any size, so it beats
  // in place.
  icon_at(cv, heart, c - glm::vec2(42, 44), 84, {0.25f, 0.1f, 0.12f, 0.9f});
  if (_view.downed) {
    icon_at(cv, _icon("skull"), c - glm::vec2(30, 32), 60);
  } else if (_view.heart > 0) {
    icon_at(cv, heart, c - glm::vec2(_view.heart / 2, _view.heart / 2 + 2), _view.heart);
  }
  text_at(cv, f, 18, {c.x, c.y + 52}, std::to_string(_view.hp), {1, 0.85f, 0.85f, 1}, true);
  icon_at(cv, _icon("person"), {c.x - 220, c.y - 20}, 40);
  text_at(cv, f, 24, {c.x - 176, c.y + 10}, "x" + std::to_string(_view.lives), {1, 1, 1, 1});
  // A bump of 1 enlarges the icon from 40 to 52. The y offset scales along to keep it level with
  // the number, while the left edge stays put.
  const float e = 1 + 0.3f * emerald_bump;
  icon_at(cv, _icon("emerald"), {c.x - 128, c.y - 20 * e}, 40 * e);
  text_at(cv, f, 24, {c.x - 84, c.y + 10}, std::to_string(_view.emeralds), {0.6f, 1, 0.65f, 1});
  text_at(cv, f, 24, {c.x + 72, c.y - 2}, "Lv." + std::to_string(_view.level), {1, 1, 1, 1});
  const engine::Rect2 xp(c.x + 72, c.y + 8, 150, 10);
  cv.rect(xp, {0.12f, 0.1f, 0.16f, 1});
  // The fraction isn't clamped here, so it has to arrive within 0 to 1 for the fill to stay in its
  // frame; 0.5 fills 75 of 150.
  cv.rect(engine::Rect2(xp.x, xp.y, 150 * _view.xp_frac, 10), {0.7f, 0.4f, 1.0f, 1});
  cv.rect_outline(xp, {0.35f, 0.3f, 0.45f, 1}, 2);
  if (_view.points > 0) {
    icon_at(cv, _icon("enchant"), {c.x + 168, c.y - 26}, 30);
    text_at(cv, f, 20, {c.x + 198, c.y - 4}, std::to_string(_view.points), {0.85f, 0.6f, 1.0f, 1});
  }
  // Negative means no revive is going on; 0 already shows the empty ring. The centre lies at y
  // -36, above the plate's own top edge.
  if (revive_val >= 0) {
    const glm::vec2 rc(c.x, c.y - 120);
    cv.ring(rc, 30, 8, {0, 0, 0, 0.5f});
    const float top = -float(M_PI) / 2;
    // The arc starts at twelve o'clock and runs clockwise, as y points down: 0.25 ends at three
    // o'clock.
    cv.arc(rc, 30, top, top + float(2 * M_PI) * revive_val, {1, 0.9f, 0.4f, 1}, 8, 32);
    text_at(cv, f, 18, {rc.x, rc.y - 40}, "살리는 중...", {1, 1, 0.8f, 1}, true);
  }
}

void Hud::_draw_boss(engine::Canvas& cv) const {
  // Id 0 stands for no creature.
  if (!_boss.id) return;
  engine::Font* f = _bold().get();
  text_at(cv, f, 24, {280, 24}, _boss.name, {1, 0.9f, 0.8f, 1}, true);
  cv.rect(engine::Rect2(10, 34, 540, 22), {0.06f, 0.05f, 0.07f, 0.9f});
  const engine::Color fill = _boss.boss ? engine::Color{0.85f, 0.15f, 0.2f, 1} : engine::Color{0.7f, 0.35f, 1.0f, 1};
  // 534 is the 540 frame less 3 on each side for the outline; a ratio of 0.5 gives 267.
  const float w = 534 * float(_boss.ratio);
  cv.rect(engine::Rect2(13, 37, w, 16), fill);
  // The top strip is the fill moved 30% towards white: a channel of 0.15 becomes 0.405.
  cv.rect(engine::Rect2(13, 37, w, 4), {fill.r + (1 - fill.r) * 0.3f, fill.g + (1 - fill.g) * 0.3f,
                                        fill.b + (1 - fill.b) * 0.3f, 1});
  cv.rect_outline(engine::Rect2(10, 34, 540, 22), {0.5f, 0.45f, 0.55f, 1}, 3);
  icon_at(cv, _icon(_boss.boss ? "crown" : "skull"), {-26, 26}, 36);
}

void Hud::_draw_joystick(engine::Canvas& cv) const {
  const float r = _controls->joy_radius;
  // A held stick is drawn where the touch began, with the knob offset by the move vector. A move
  // of length 1 puts the knob's centre at the full radius.
  if (_controls->joy_index >= 0) {
    const glm::vec2 o = _controls->joy_origin;
    cv.disc(o, r + 8, {0, 0, 0, 0.25f});
    cv.ring(o, r + 6, 4, {1, 1, 1, 0.35f});
    const glm::vec2 k = o + _controls->move * r;
    cv.disc(k, 0.45f * r, {0.9f, 0.9f, 0.95f, 0.55f});
    cv.ring(k, 0.45f * r, 3, {1, 1, 1, 0.8f});
  } else if (_world) {
    // At rest a fainter stick marks the home spot, but only with a world, as there is nothing to
    // steer otherwise.
    const glm::vec2 o = _lay.joy_home;
    cv.disc(o, r + 8, {0, 0, 0, 0.16f});
    cv.ring(o, r + 6, 3, {1, 1, 1, 0.18f});
    cv.disc(o, 0.4f * r, {1, 1, 1, 0.16f});
  }
}

}  // namespace ui
