// The vignette's shading (see vignette.h); uniforms hurt, low and t are set each frame.
#include "ui/hud/vignette.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Shades the rim by distance from the centre, once as GLSL for the screen and once on the CPU in
// vignette_pixel. Both must change together, constants included, or their results drift apart.
const char* const VIGNETTE_SOURCE = R"(
#ifdef VERTEX
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_projection * vec4(a_position.xy, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
uniform float hurt;
uniform float low;
uniform float t;
void main() {
  vec2 u = v_uv - vec2(0.5);
  float d = length(vec2(u.x, 0.85 * u.y));
  float v = smoothstep(0.3, 0.78, d);
  float red = clamp(0.9 * hurt + low * (0.35 + 0.25 * sin(6.0 * t)), 0.0, 1.0) * v;
  float base = 0.32 * v;
  vec3 col = vec3(0.75, 0.0, 0.0) * red / max(red + base, 0.001);
  frag_color = v_color * vec4(col, max(base, red));
}
#endif
)";

engine::Color vignette_pixel(glm::vec2 u, float hurt, float low, float t) {
  const float d = std::sqrt(u.x * u.x + 0.85f * u.y * 0.85f * u.y);
  const float k = std::clamp((d - 0.3f) / (0.78f - 0.3f), 0.0f, 1.0f);
  // The same curve as GLSL's smoothstep, written out.
  const float v = k * k * (3 - 2 * k);
  const float red = std::clamp(0.9f * hurt + low * (0.35f + 0.25f * std::sin(6 * t)), 0.0f, 1.0f) * v;
  const float base = 0.32f * v;
  // The 0.001 avoids 0 / 0 in the middle, where v is 0. At the rim with hurt 1 and low 0, red is
  // 0.9 and base 0.32, so r = 0.675 / 1.22, about 0.55.
  const float r = 0.75f * red / std::max(red + base, 0.001f);
  return {r, 0, 0, std::max(base, red)};
}

}  // namespace ui
