// MapScreen: the map of the current level, opened by the overlay as "map". It shows the ground
// the local player has explored (the whole level in the camp), water and lava, turned by 45
// degrees like the play camera, with upright markers for the objective, the chests, cages and
// cauldrons not yet opened and every hero with their name in their player colour. It reads the
// session through the overlay and changes nothing.
//
// The level texture (one pixel per column) is made once at opening, so the revealed ground does
// not grow while the map stays open; the markers follow the session every frame.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/draw2d/texture.h"
#include "ui/screens/screen_base.h"

namespace world {
class LevelData;
}

namespace ui {

class MapScreen : public ScreenBase {
 public:
  static constexpr engine::Color SLOT_COLORS[3] = {{1.0f, 0.8f, 0.2f}, {0.25f, 0.9f, 0.85f}, {1.0f, 0.45f, 0.75f}};
  static constexpr engine::Color WATER{0.25f, 0.45f, 0.8f};
  static constexpr engine::Color LAVA{0.95f, 0.45f, 0.1f};

  explicit MapScreen(ScreenServices services);

  void setup(ScreenHost* h);

  // The level texture from a level, its kind and the explored mask: explored columns only outside
  // the camp (all of them when the mask has another size); sandy ground shaded by floor height,
  // water, lava; everything else transparent. An empty level gives an empty image.
  static engine::Image make_image(const world::LevelData& lv, const std::string& kind,
                                  const std::vector<uint8_t>& explored);
  // The ground shade for a floor height: clamp(0.55 + 0.06 (h − 8), 0.3, 0.95).
  static float ground_shade(float floor_h);
  static engine::Color ground_color(float floor_h);
  // A look slot as 0..2 (negative ones too).
  static int slot_index(int slot);

  // The map's geometry for a canvas size and a level of w × d: the scale and a level point's
  // place on the canvas.
  static float scale(glm::vec2 canvas, int w, int d);
  static glm::vec2 to_canvas(glm::vec2 canvas, int w, int d, float x, float z);

  void _make_tex();
  void _draw_map(engine::Canvas& c, glm::vec2 size);

  // What the last _draw_map drew on top of the ground, in order.
  struct Marker {
    std::string what;  // "star", "chest", "villager", "brew", "hero"
    glm::vec2 at{0.0f};
    engine::Color color{1, 1, 1, 1};
    std::string name;
  };
  const std::vector<Marker>& markers() const { return _markers; }
  const engine::TextureRef& texture() const { return _tex; }
  engine::DrawSurface* canvas() const { return _canvas; }

 private:
  engine::TextureRef _icon(const std::string& id) const;
  engine::DrawSurface* _canvas = nullptr;
  engine::TextureRef _tex;
  int _w = 0, _d = 0;
  std::vector<Marker> _markers;
};

}  // namespace ui
