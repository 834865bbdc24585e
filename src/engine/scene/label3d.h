// A line of text standing in the 3D scene and always facing the camera: the effect pool's damage
// numbers, later the heroes' name tags. The text is rasterised once per change into a small mask
// (letters and outline apart), so fading or recolouring it each frame touches only two colours.
// Size in the world: font pixels x pixel_size x the node's scale. Without a font (headless) the
// node keeps its settings and draws nothing.
#pragma once
#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/render/texture.h"
#include "engine/scene/mesh_instance.h"
#include "engine/text/font.h"

namespace engine {

class Label3D : public MeshInstance3D {
 public:
  explicit Label3D(std::string name = {});
  // The program every label draws with.
  static const char* shader_source();

  const FontRef& font() const { return _font; }
  void set_font(FontRef f);
  const std::string& text() const { return _text; }
  void set_text(std::string_view t);
  int font_size() const { return _size; }
  void set_font_size(int px);
  // Width of the outline grown around the letters, in font pixels; 0 for none.
  int outline_size() const { return _outline; }
  void set_outline_size(int px);
  // World units per font pixel.
  float pixel_size() const { return _pixel_size; }
  void set_pixel_size(float units);
  // Text, size and outline at once: one rasterisation instead of three.
  void set_content(std::string_view t, int size_px, int outline_px);

  // Colours of the letters and of the outline beneath them (alpha included).
  const Color& modulate() const { return _modulate; }
  void set_modulate(const Color& c);
  const Color& outline_modulate() const { return _outline_color; }
  void set_outline_modulate(const Color& c);

  // Drawn over the scene regardless of depth (on by default), or hidden behind walls.
  bool on_top() const { return _on_top; }
  void set_on_top(bool on);

  // The rasterised mask in pixels (0 x 0 without a font or text).
  int mask_width() const { return _mask_w; }
  int mask_height() const { return _mask_h; }

 private:
  void _rebuild();
  void _apply_extent();

  FontRef _font;
  std::string _text;
  int _size = 32;
  int _outline = 0;
  float _pixel_size = 0.01f;
  Color _modulate{1, 1, 1, 1};
  Color _outline_color{0, 0, 0, 1};
  bool _on_top = true;
  int _mask_w = 0, _mask_h = 0;
  MeshRef _quad;
  MaterialRef _material;
  TexturePtr _mask;
};

}  // namespace engine
