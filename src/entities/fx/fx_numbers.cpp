// Floating damage numbers: a pool of 28 camera-facing texts. Quick hits on one key (a creature's
// id) add up in one number; numbers that arrive together stack upward; each pops, rises, falls
// back and fades.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "art/assets/assets.h"
#include "entities/fx/fx.h"

namespace entities {

namespace {
constexpr Color GOLD{1, 0.88f, 0.25f};
constexpr Color OUTLINE{0.08f, 0.05f, 0.1f, 0.9f};
constexpr float MERGE_AGE = 0.4f;
constexpr float STACK_AGE = 0.35f;
constexpr float UNITS_PER_PIXEL = 0.0105f;
// Sums beyond this would not fit the text's integer.
constexpr double MAX_SUM = 1e9;

int font_px(bool crit) { return crit ? 96 : 68; }
float start_scale(bool crit) { return crit ? 1.8f : 1.4f; }
float life_of(bool crit) { return crit ? 1.0f : 0.8f; }
}  // namespace

std::string FX::number_text(double sum, bool crit) {
  // Half away from zero: 0.5 shows "1" and 2.5 "3" ("%.0f" would round 2.5 to even, "2").
  const long v = std::lround(std::clamp(sum, -MAX_SUM, MAX_SUM));
  char buf[32];
  std::snprintf(buf, sizeof buf, crit ? "%ld!" : "%ld", v);
  return buf;
}

void FX::dmg_number(glm::vec3 pos, float amount, bool crit, Color col, int key) {
  if (!_check("dmg_number", {pos.x, pos.y, pos.z, amount, col.r, col.g, col.b, col.a})) return;
  if (amount < 0.5f) return;
  if (_numbers_on && !_numbers_on()) return;

  if (key >= 0)
    for (Number& n : _numbers) {
      if (n.key != key || n.age >= MERGE_AGE) continue;
      n.sum = std::min(n.sum + double(amount), MAX_SUM);
      n.crit = n.crit || crit;
      // It pops and fades anew where it is; the outline width stays.
      n.text->set_content(number_text(n.sum, n.crit), font_px(n.crit), n.text->outline_size());
      if (n.crit) n.text->set_modulate(GOLD);
      n.age = 0;
      return;
    }

  engine::Label3D* text = nullptr;
  for (engine::Label3D* t : _number_pool)
    if (!t->visible()) {
      text = t;
      break;
    }
  if (!text) {
    if (int(_number_pool.size()) >= MAX_NUMBERS) return;
    text = make_child<engine::Label3D>("number");
    if (_assets) text->set_font(_assets->font_bold);
    text->set_on_top(true);
    text->set_outline_modulate(OUTLINE);
    _number_pool.push_back(text);
  }
  text->set_visible(true);
  text->set_content(number_text(amount, crit), font_px(crit), crit ? 18 : 14);
  text->set_pixel_size(UNITS_PER_PIXEL);
  const Color c = crit ? GOLD : col;
  text->set_modulate(c);
  text->set_outline_modulate(OUTLINE);

  glm::vec3 at = pos + glm::vec3(_pm(0.3f), 0.2f, _pm(0.3f));
  for (const Number& n : _numbers) {
    if (n.age >= STACK_AGE) continue;
    const glm::vec3 p = n.text->position();
    const float flat = glm::length(glm::vec2(p.x - at.x, p.z - at.z));
    if (flat < 0.9f && std::abs(p.y - at.y) < 0.55f) at.y = p.y + 0.55f;
  }
  text->set_position(at);
  text->set_scale(glm::vec3(start_scale(crit)));

  Number n;
  n.text = text;
  n.vel = {_pm(0.6f), 3.2f, _pm(0.6f)};
  n.crit = crit;
  n.key = key;
  n.sum = amount;
  _numbers.push_back(n);
}

void FX::_update_numbers(float dt) {
  size_t w = 0;
  for (size_t i = 0; i < _numbers.size(); ++i) {
    Number& n = _numbers[i];
    n.age += dt;
    const float life = life_of(n.crit);
    if (n.age >= life) {
      n.text->set_visible(false);  // back to the pool
      continue;
    }
    n.vel.y -= 7.0f * dt;
    n.text->set_position(n.text->position() + n.vel * dt);
    const float pop = std::clamp(n.age / 0.12f, 0.0f, 1.0f);
    const float s0 = start_scale(n.crit);
    n.text->set_scale(glm::vec3(s0 + (1.0f - s0) * pop));
    const float alpha = std::clamp((life - n.age) / 0.3f, 0.0f, 1.0f);
    Color c = n.text->modulate();
    c.a = alpha;
    n.text->set_modulate(c);
    n.text->set_outline_modulate({OUTLINE.r, OUTLINE.g, OUTLINE.b, 0.9f * alpha});
    if (w != i) _numbers[w] = n;
    ++w;
  }
  _numbers.resize(w);
}

}  // namespace entities
