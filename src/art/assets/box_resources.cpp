// The asset registry's box materials for shots and ground hazards, shared across the run.
#include <array>
#include <cmath>

#include "art/assets/assets.h"

namespace art {

engine::MaterialRef make_box_material(const engine::Color& color, float glow) {
  auto m = engine::Material::make();
  if (glow > 0.0f) {
    m->set_param("albedo", engine::Color(color.r * glow, color.g * glow, color.b * glow, 1.0f));
    m->set_param("unshaded", engine::ShaderParam(true));
  } else {
    m->set_param("albedo", engine::Color(color.r, color.g, color.b, 1.0f));
  }
  return m;
}

engine::MaterialRef Assets::box_material(const engine::Color& color, float glow) {
  // Keyed to 1/1000: colours and strengths that look the same share one material.
  const auto q = [](float v) { return static_cast<int>(std::lround(v * 1000.0f)); };
  const float g = glow > 0.0f && std::isfinite(glow) ? glow : 0.0f;
  const std::array<int, 4> key{q(color.r), q(color.g), q(color.b), q(g)};
  auto it = _box_cache.find(key);
  if (it != _box_cache.end()) return it->second;
  return _box_cache.emplace(key, make_box_material(color, g)).first->second;
}

}  // namespace art
