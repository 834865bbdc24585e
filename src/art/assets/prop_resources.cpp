// The props' lit materials: a colour and an emission strength, shared across the run.
#include <array>
#include <cmath>

#include "art/assets/assets.h"

namespace art {

namespace {

// The standard lit shading with an added glow; the colour is given in sRGB like the tiles.
const char* LIT_SOURCE = R"(
uniform vec4 albedo; // = 1 1 1 1
uniform float emission;
#ifdef VERTEX
out vec3 v_world;
out vec3 v_normal;
void main() {
  v_world = engine_world_position();
  v_normal = engine_world_normal();
  gl_Position = engine_clip(v_world);
}
#endif
#ifdef FRAGMENT
in vec3 v_world;
in vec3 v_normal;
void main() {
  if (u_shadow_pass) { frag_color = vec4(1.0); return; }
  vec3 c = srgb_to_linear(max(albedo.rgb, vec3(0.0)));
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 rgb = engine_light(c, v_world, n) + c * max(emission, 0.0);
  frag_color = vec4(engine_fog(rgb, v_world), 1.0);
}
#endif
)";

}  // namespace

engine::MaterialRef make_lit_material(const engine::Color& color, float emission) {
  auto m = engine::Material::from_source(LIT_SOURCE);
  m->set_param("albedo", engine::Color(color.r, color.g, color.b, 1.0f));
  m->set_param("emission", double(emission > 0.0f ? emission : 0.0f));
  return m;
}

engine::MaterialRef Assets::lit_material(const engine::Color& color, float emission) {
  // Keyed to 1/1000: colours and strengths that look the same share one material.
  const auto q = [](float v) { return static_cast<int>(std::lround(v * 1000.0f)); };
  const std::array<int, 4> key{q(color.r), q(color.g), q(color.b), q(emission > 0.0f ? emission : 0.0f)};
  auto it = _lit_cache.find(key);
  if (it != _lit_cache.end()) return it->second;
  return _lit_cache.emplace(key, make_lit_material(color, emission)).first->second;
}

}  // namespace art
