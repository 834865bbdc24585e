// Shaded rectangles and 3D views inside the interface.
#include "engine/widgets/shader_rect.h"

#include "engine/draw2d/canvas.h"

namespace engine {

// Both widgets hand the canvas a single rectangle of their own size at their local origin,
// together with a material. Without a material, or for ViewRect without a texture, nothing is
// drawn.
void ShaderRect::draw(Canvas& canvas) {
  if (_material) canvas.shaded_rect({{0, 0}, size()}, _material.get());
}

const char* ViewRect::SOURCE = R"(
uniform sampler2D tex;
#ifdef VERTEX
out vec2 v_uv;
out vec4 v_color;
void main() {
  // Render targets keep their first row at the bottom: turn the picture upright.
  v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
  v_color = a_color;
  gl_Position = u_projection * vec4(a_position.xy, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
void main() {
  frag_color = v_color * texture(tex, v_uv);
}
#endif
)";

ViewRect::ViewRect() : _material(Material::from_source(SOURCE)) { set_mouse_filter(MouseFilter::IGNORE); }

// The texture reaches the material here rather than in draw(). Null leaves the material's tex as
// it was, and the test of _view in draw() keeps it off the screen.
void ViewRect::set_view(TexturePtr t) {
  _view = std::move(t);
  if (_view) _material->set_param("tex", _view);
}

void ViewRect::draw(Canvas& canvas) {
  if (_view) canvas.shaded_rect({{0, 0}, size()}, _material.get());
}

}  // namespace engine
