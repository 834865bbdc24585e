// MapScreen: the level texture made at opening and the turned map drawn every frame.
#include "ui/screens/map_screen.h"

#include <algorithm>
#include <cmath>

#include "art/assets/assets.h"
#include "engine/draw2d/canvas.h"
#include "engine/text/font.h"
#include "world/level_data.h"

namespace ui {

using engine::Color;

namespace {

constexpr float COS45 = 0.70710678f;

// Guards the markers: a NaN or infinite coordinate would pass through to_canvas unchanged in kind
// and leave no usable place on the canvas.
bool finite(glm::vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

MapScreen::MapScreen(ScreenServices services) : ScreenBase(std::move(services), "MapScreen") {}

// Height 8 gives the middle shade 0.55 and height 12 gives 0.79. The clamp takes over below about
// 3.8 and above about 14.7, so deep floors never go black and high ones never pass 0.95.
float MapScreen::ground_shade(float floor_h) { return std::clamp(0.55f + 0.06f * (floor_h - 8.0f), 0.3f, 0.95f); }

Color MapScreen::ground_color(float floor_h) {
  const float v = ground_shade(floor_h);
  return {0.78f * v, 0.7f * v, 0.5f * v, 1};
}

// The remainder in C++ keeps the sign, so one % is not enough for an array index: slot -1 gives
// -1, then 2 after adding 3, while slot 4 gives 1 and the second % takes the extra 3 off again.
int MapScreen::slot_index(int slot) { return ((slot % 3) + 3) % 3; }

engine::Image MapScreen::make_image(const world::LevelData& lv, const std::string& kind,
                                    const std::vector<uint8_t>& explored) {
  // Negative sizes are raised to 0 before the cast, because a negative int turned into size_t
  // would become a huge count.
  const size_t n = size_t(std::max(lv.w, 0)) * size_t(std::max(lv.d, 0));
  if (n == 0 || lv.cflags.size() < n || lv.floor_h.size() < n) return {};
  engine::Image img(lv.w, lv.d);  // fully transparent
  // The mask is used only when it has one entry per column, so the lookup below cannot run past
  // its end.
  const bool masked = kind != "camp" && explored.size() == n;
  for (int z = 0; z < lv.d; ++z) {
    for (int x = 0; x < lv.w; ++x) {
      const int i = lv.ci(x, z);
      if (masked && explored[size_t(i)] == 0) continue;
      const uint8_t f = lv.cflags[size_t(i)];
      // The first matching flag wins: a column marked both walkable and water is painted as
      // ground.
      if (f & world::LevelData::CF_WALK) img.set_color(x, z, ground_color(lv.floor_h[size_t(i)]));
      else if (f & world::LevelData::CF_WATER) img.set_color(x, z, WATER);
      else if (f & world::LevelData::CF_LAVA) img.set_color(x, z, LAVA);
    }
  }
  return img;
}

float MapScreen::scale(glm::vec2 canvas, int w, int d) {
  if (w <= 0 || d <= 0) return 0;
  // Fits the level's diagonal to the shorter canvas side, plus 5 percent. A 100 × 100 level on an
  // 800 × 600 canvas gets 600 / 141.4 × 1.05, about 4.45 pixels per column, so its turned corners
  // reach about 15 pixels past the top and bottom.
  return std::min(canvas.x, canvas.y) / std::sqrt(float(w) * w + float(d) * d) * 1.05f;
}

glm::vec2 MapScreen::to_canvas(glm::vec2 canvas, int w, int d, float x, float z) {
  const float k = scale(canvas, w, d);
  // Measured from the level's middle, so the turn leaves that point at the canvas centre. Column
  // corner (0, 0) of a square level ends up straight above it.
  const float a = x - w * 0.5f, b = z - d * 0.5f;
  // Turned by 45 degrees with the canvas's y pointing down: +x to the lower right, +z lower left.
  return canvas * 0.5f + k * glm::vec2(a * COS45 - b * COS45, a * COS45 + b * COS45);
}

void MapScreen::setup(ScreenHost* h) {
  hud = h;
  _base("지도");
  _canvas = body->make_child<engine::DrawSurface>();
  _canvas->set_name("Canvas");
  _canvas->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _canvas->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  _canvas->set_draw([this](engine::Canvas& c, glm::vec2 size) { _draw_map(c, size); });
  _make_tex();
}

void MapScreen::_make_tex() {
  ScreenSession* s = hud ? hud->session() : nullptr;
  const world::LevelData* lv = s ? s->level() : nullptr;
  // Texture and sizes are reset before the checks, so each early return leaves _w and _d at 0,
  // which _draw_map takes as nothing to draw.
  _tex.reset();
  _w = _d = 0;
  if (!lv || lv->w <= 0 || lv->d <= 0) return;
  engine::Image img = make_image(*lv, s->kind(), s->explored());
  if (img.empty()) return;
  _w = lv->w;
  _d = lv->d;
  _tex = engine::Texture2D::make(std::move(img), true);
}

engine::TextureRef MapScreen::_icon(const std::string& id) const { return _s.assets ? _s.assets->icon(id) : nullptr; }

void MapScreen::_draw_map(engine::Canvas& c, glm::vec2 S) {
  // Cleared ahead of the early return, so markers() does not report an older frame when nothing is
  // drawn.
  _markers.clear();
  ScreenSession* s = hud ? hud->session() : nullptr;
  if (!s || _w <= 0 || _d <= 0 || S.x <= 0 || S.y <= 0) return;  // nothing to draw, nothing to divide by
  auto at = [&](float x, float z) { return to_canvas(S, _w, _d, x, z); };

  const glm::vec2 quad[4] = {at(0, 0), at(float(_w), 0), at(float(_w), float(_d)), at(0, float(_d))};
  // Same corner order as quad, counted in pixels of the texture, which has one per column.
  const glm::vec2 uvs[4] = {{0, 0}, {float(_w), 0}, {float(_w), float(_d)}, {0, float(_d)}};
  c.textured_quad(quad, uvs, _tex.get(), {1, 1, 1, 1});

  auto icon = [&](const std::string& id, glm::vec2 p, float sz) {
    // Recorded even when the icon cannot be found, so markers() does not depend on loaded assets.
    _markers.push_back({id, p, {1, 1, 1, 1}, ""});
    if (auto t = _icon(id)) c.textured_rect(engine::Rect2(p.x - sz / 2, p.y - sz / 2, sz, sz), t.get());
  };
  const glm::vec3 obj = s->objective_pos();
  // A position of exactly zero counts as having no objective.
  if (finite(obj) && obj != glm::vec3(0.0f)) icon("star", at(obj.x, obj.z), 32);
  for (const auto& p : s->map_props()) {
    if (p.opened || !finite(p.pos)) continue;
    const std::string id = p.type == "chest" ? "chest" : p.type == "cage" ? "villager" : p.type == "brew" ? "brew" : "";
    if (!id.empty()) icon(id, at(p.pos.x, p.pos.z), 24);
  }
  const engine::FontRef font = _s.assets && _s.assets->font_bold ? _s.assets->font_bold : theme_font();
  for (const auto& h : s->map_heroes()) {
    if (!finite(h.pos)) continue;
    const glm::vec2 p = at(h.pos.x, h.pos.z);
    const Color col = SLOT_COLORS[slot_index(h.slot)];
    _markers.push_back({"hero", p, col, h.name});
    // The black disc is three pixels wider than the coloured one and shows as its rim. Heroes come
    // last and so cover the icons.
    c.disc(p, 10, {0, 0, 0, 1});
    c.disc(p, 7, col);
    if (!h.name.empty() && font) c.text(*font, 18, p + glm::vec2(12, 6), h.name, engine::TextStyle{});
  }
}

}  // namespace ui
