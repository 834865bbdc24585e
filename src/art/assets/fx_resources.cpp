// The asset registry's run-wide effect resources: the unit cube and the lightning and beam
// materials. The effect pool of every session shares them, so a new level makes none of them again.
#include <cmath>

#include "art/assets/assets.h"

namespace art {

engine::MeshData unit_cube_data() {
  engine::Surface s;
  // Per face: outward normal n and two edge directions u, v with u x v = n. The corners run
  // a(-u-v) c(+u+v) b(+u-v) and a d(-u+v) c, clockwise seen from outside: the game's front faces.
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  };
  for (const auto& f : faces) {
    const glm::vec3 n = f[0], u = f[1] * 0.5f, v = f[2] * 0.5f, c = n * 0.5f;
    const glm::vec3 a = c - u - v, b = c + u - v, cc = c + u + v, d = c - u + v;
    const auto base = static_cast<uint32_t>(s.positions.size());
    for (const glm::vec3& p : {a, b, cc, d}) {
      s.positions.push_back(p);
      s.normals.push_back(n);
      s.colors.emplace_back(1.0f);
    }
    for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) s.indices.push_back(base + i);
  }
  engine::MeshData m;
  m.surfaces.push_back(std::move(s));
  return m;
}

engine::MaterialRef make_lightning_material() {
  auto m = engine::Material::make();
  m->set_param("albedo", engine::Color(0.85f, 0.92f, 1.0f));
  m->set_param("unshaded", engine::ShaderParam(true));
  return m;
}

engine::MaterialRef make_beam_material(const engine::Color& color) {
  auto m = engine::Material::make();
  m->set_param("albedo", color);
  m->set_param("unshaded", engine::ShaderParam(true));
  if (color.a < 1.0f) {
    m->blend = engine::BlendMode::MIX;
    m->depth_write = false;
  }
  return m;
}

const engine::MeshRef& Assets::unit_cube() {
  if (!_unit_cube) _unit_cube = engine::Mesh::make(unit_cube_data());
  return _unit_cube;
}

const engine::MaterialRef& Assets::lightning_material() {
  if (!_lightning) _lightning = make_lightning_material();
  return _lightning;
}

engine::MaterialRef Assets::beam_material(const engine::Color& color) {
  // Keyed to 1/1000 of a channel: colours that look the same share one material.
  const auto q = [](float v) { return static_cast<int>(std::lround(v * 1000.0f)); };
  const std::array<int, 4> key{q(color.r), q(color.g), q(color.b), q(color.a)};
  auto it = _beam_cache.find(key);
  if (it != _beam_cache.end()) return it->second;
  return _beam_cache.emplace(key, make_beam_material(color)).first->second;
}

}  // namespace art
