// Hud: the message column (toasts and item messages) and the arena's banners, all timed on the
// overlay's own clock so they run on while the game is paused.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/data/items.h"
#include "engine/log.h"
#include "ui/hud/hud.h"
#include "ui/ui_theme.h"

namespace ui {

namespace {

// Puts toasts, item messages and arena banners on the overlay and ages them by the frame's dt. New
// messages join the back of _msgs with age 0 and a hold time; _update_messages fades them and
// takes out the finished ones. Banners share the single _banner slot, while a round's countdown
// waits in _pending until _clock reaches its due time and then goes through arena_banner.
// Hud::process advances _clock before it calls _update_messages, so due times are compared with
// the current frame's time.
constexpr double BANNER_POP = 0.2, BANNER_FADE = 0.3, MSG_FADE = 0.5;
constexpr double MAX_BANNER_HOLD = 10.0;

// Back-out easing: rises past 1 a little, then settles.
double back_out(double x) {
  // Gives 0 at x = 0 and 1 at x = 1, with a peak of about 1.1 near x = 0.58.
  const double c1 = 1.70158, c3 = c1 + 1;
  return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2);
}

// NaN has to be caught here because std::clamp would pass it through unchanged.
double finite_or(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

void Hud::toast(const std::string& text, const engine::Color& colour, bool big) {
  auto panel = UiTheme::panel({0.07f, 0.065f, 0.09f, 0.85f}, {0.35f, 0.32f, 0.4f}, 3, 10);
  panel->set_mouse_filter(engine::MouseFilter::IGNORE);
  auto* l = panel->add_child(UiTheme::label(text, big ? 26 : 22, colour, engine::HAlign::CENTER));
  l->set_mouse_filter(engine::MouseFilter::IGNORE);
  _msgs.push_back({_toasts->add_child(std::move(panel)), 0.0, big ? 3.2 : 2.4});
  // Trims from the front, so the oldest message goes first, be it a toast or an item message.
  while (_msgs.size() > size_t(MAX_TOASTS)) {
    _toasts->remove_child(_msgs.front().node);
    _msgs.erase(_msgs.begin());
  }
}

void Hud::item_toast(const nlohmann::json& item) {
  // The type is tested before get, which throws on a mismatch; a malformed item ends up with an
  // empty id, rarity -1 or power 1.
  const std::string id = item.contains("id") && item["id"].is_string() ? item["id"].get<std::string>() : "";
  int r = item.contains("rarity") && item["rarity"].is_number_integer() ? item["rarity"].get<int>() : -1;
  const double power = item.contains("power") && item["power"].is_number() ? item["power"].get<double>() : 1.0;
  const core::data::ItemRow row = core::data::item(id);
  std::string name(row.name), icon(row.icon);
  if (row.empty() || r < 0 || r > 2) {
    engine::log_f("hud", "item message for unknown item '%s' (rarity %d)", id.c_str(), r);
    // An unknown item still gets its message, under its raw id; a known item with a bad rarity
    // keeps its name and icon and is shown as rarity 0.
    if (row.empty()) name = id, icon = "star";
    if (r < 0 || r > 2) r = 0;
  }
  const engine::Color rc = UiTheme::rarity(r);
  auto panel = UiTheme::panel({0.07f, 0.065f, 0.09f, 0.9f}, rc, 3, 10);
  panel->set_mouse_filter(engine::MouseFilter::IGNORE);
  auto* row_box = panel->make_child<engine::HBoxContainer>();
  row_box->set_separation(12);
  row_box->set_mouse_filter(engine::MouseFilter::IGNORE);
  auto* pic = row_box->make_child<engine::TextureRect>(_icon(icon));
  pic->set_expand(true);
  pic->set_custom_minimum_size({52, 52});
  pic->set_mouse_filter(engine::MouseFilter::IGNORE);
  auto* lines = row_box->make_child<engine::VBoxContainer>();
  lines->set_mouse_filter(engine::MouseFilter::IGNORE);
  lines->add_child(UiTheme::label(r == 2 ? "고유 아이템 발견!" : "새 아이템!", 18, {0.85f, 0.85f, 0.9f, 1}))
      ->set_mouse_filter(engine::MouseFilter::IGNORE);
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s  (파워 %d)", name.c_str(), int(std::lround(finite_or(power, 1))));
  lines->add_child(UiTheme::label(buf, 24, rc))->set_mouse_filter(engine::MouseFilter::IGNORE);
  // Item messages never trim the column themselves: the next toast does.
  _msgs.push_back({_toasts->add_child(std::move(panel)), 0.0, 3.5});
}

void Hud::arena_banner(const std::string& text, const engine::Color& col, double dur) {
  // The old node must go before _banner.node is overwritten, or it would stay on screen with
  // nothing left to age it.
  if (_banner.node) _root->remove_child(_banner.node);
  auto l = UiTheme::label(text, 88, col, engine::HAlign::CENTER);
  l->add_constant_override("outline_size", 18);
  l->add_color_override("font_outline_color", {0.08f, 0.05f, 0.1f, 1});
  l->set_mouse_filter(engine::MouseFilter::IGNORE);
  l->set_anchor(engine::SIDE_LEFT, 0);
  l->set_anchor(engine::SIDE_RIGHT, 1);
  l->set_anchor(engine::SIDE_TOP, 0.3f);
  l->set_anchor(engine::SIDE_BOTTOM, 0.3f);
  l->set_offset(engine::SIDE_LEFT, 0);
  l->set_offset(engine::SIDE_RIGHT, 0);
  l->set_offset(engine::SIDE_TOP, 0);
  l->set_offset(engine::SIDE_BOTTOM, 130);
  // Same scale as the first moment of the pop in _update_messages, where back_out(0) = 0 gives
  // 1.7.
  l->set_scale({1.7f, 1.7f});
  _banner.node = _root->add_child(std::move(l));
  _banner.age = 0;
  _banner.hold = std::clamp(finite_or(dur, 0.1), 0.1, MAX_BANNER_HOLD);
}

void Hud::arena_round(int n, double intro, double t) {
  // Host values: a round number of at least 1, times within 0..10, so no flood of banners.
  n = std::max(n, 1);
  intro = std::clamp(finite_or(intro, 0.0), 0.0, 10.0);
  t = std::clamp(finite_or(t, 0.0), 0.0, 10.0);
  _pending.clear();
  // The 0.5 s taken off is the pop plus the fade: with intro 1.2 the hold is 0.7, and 0.2 + 0.7 +
  // 0.3 ends the banner at 1.2 s, when the first number is due.
  arena_banner("라운드 " + std::to_string(n), {1, 1, 1, 1}, std::max(intro - 0.5, 0.1));
  const int m = int(std::lround(t));
  // With intro 1.2 and t = 3, "3", "2" and "1" fall due after 1.2, 2.2 and 3.2 s. Due times must
  // rise, since _update_messages looks at the front entry alone.
  for (int k = 0; k < m; ++k)
    _pending.push_back({_clock + intro + k, std::to_string(m - k), {1, 0.8f, 0.3f, 1}, 0.5, true});
}

void Hud::_update_messages(double dt) {
  // Messages hold, then fade over half a second.
  for (auto& m : _msgs) {
    m.age += dt;
    // Above 1 during the hold, hence the clamp; a toast with hold 2.4 is at 0.5 when its age is
    // 2.65 and is removed at 2.9.
    const float a = float(std::clamp(1.0 - (m.age - m.hold) / MSG_FADE, 0.0, 1.0));
    m.node->set_modulate({1, 1, 1, a});
  }
  for (size_t i = 0; i < _msgs.size();) {
    if (_msgs[i].age >= _msgs[i].hold + MSG_FADE) {
      _toasts->remove_child(_msgs[i].node);
      _msgs.erase(_msgs.begin() + long(i));
    } else {
      ++i;
    }
  }
  // Countdown banners come due on the overlay clock (a tiny slack keeps 1.2 s from slipping a frame).
  while (!_pending.empty() && _pending.front().at <= _clock + 1e-6) {
    // Copied, because the erase below destroys the entry. After a long frame several may be due,
    // and the last one replaces the others.
    const PendingBanner p = _pending.front();
    _pending.erase(_pending.begin());
    arena_banner(p.text, p.col, p.dur);
    if (p.click) _sound("click");
  }
  if (_banner.node) {
    Banner& b = _banner;
    b.age += dt;
    const glm::vec2 size = b.node->size();
    b.node->set_pivot_offset(size * 0.5f);
    // Shrinks from 1.7 to 1 over 0.2 s; the easing's overshoot takes it down to about 0.93 on the
    // way.
    const double s = b.age < BANNER_POP ? 1.7 + (1.0 - 1.7) * back_out(b.age / BANNER_POP) : 1.0;
    b.node->set_scale({float(s), float(s)});
    const double fade_at = BANNER_POP + b.hold;
    b.node->set_modulate({1, 1, 1, float(std::clamp(1.0 - (b.age - fade_at) / BANNER_FADE, 0.0, 1.0))});
    if (b.age >= fade_at + BANNER_FADE) {
      _root->remove_child(b.node);
      // A null node marks the slot as free, so the next arena_banner does not remove this one
      // again.
      b.node = nullptr;
    }
  }
}

}  // namespace ui
