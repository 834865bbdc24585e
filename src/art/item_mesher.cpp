// ItemMesher::extrude: front and back for every solid pixel, sides only at the shape's edges.
#include "art/item_mesher.h"

#include <array>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace art {
namespace {

// Appends one quad, keeping every triangle clockwise as seen from the normal's side.
void quad(engine::Surface& s, std::array<glm::vec3, 4> c, glm::vec3 normal, glm::vec4 colour) {
  if (glm::dot(glm::cross(c[1] - c[0], c[2] - c[0]), normal) > 0.0f) std::swap(c[1], c[3]);
  const uint32_t base = static_cast<uint32_t>(s.positions.size());
  for (const glm::vec3& p : c) {
    s.positions.push_back(p);
    s.normals.push_back(normal);
    s.colors.push_back(colour);
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) s.indices.push_back(base + i);
}

}  // namespace

engine::MaterialRef ItemMesher::material() {
  // The standard lit material reading vertex colours as sRGB. Its Lambert lighting has no
  // specular term, which is exactly "no highlight, roughness 1".
  static const engine::MaterialRef shared = [] {
    engine::MaterialRef m = engine::Material::make();
    m->set_param("vertex_color_srgb", true);
    return m;
  }();
  return shared;
}

engine::MeshData ItemMesher::extrude(const engine::Image& img, glm::vec2 grip) {
  const int w = img.width(), h = img.height();
  auto solid = [&](int x, int y) { return img.in_bounds(x, y) && img.get_color(x, y).a >= 0.5f; };
  engine::Surface s;
  const float hz = PX / 2.0f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!solid(x, y)) continue;
      const engine::Color px = img.get_color(x, y);
      const float x0 = (x - grip.x) * PX, x1 = (x + 1 - grip.x) * PX;
      const float y0 = (grip.y - y - 1) * PX, y1 = (grip.y - y) * PX;
      auto shade = [&](float f) { return glm::vec4(px.r * f, px.g * f, px.b * f, 1.0f); };
      quad(s, {{{x0, y1, hz}, {x1, y1, hz}, {x1, y0, hz}, {x0, y0, hz}}}, {0, 0, 1}, shade(1.0f));
      quad(s, {{{x1, y1, -hz}, {x0, y1, -hz}, {x0, y0, -hz}, {x1, y0, -hz}}}, {0, 0, -1}, shade(0.8f));
      if (x == 0 || !solid(x - 1, y))
        quad(s, {{{x0, y1, -hz}, {x0, y1, hz}, {x0, y0, hz}, {x0, y0, -hz}}}, {-1, 0, 0}, shade(0.7f));
      if (x == w - 1 || !solid(x + 1, y))
        quad(s, {{{x1, y1, hz}, {x1, y1, -hz}, {x1, y0, -hz}, {x1, y0, hz}}}, {1, 0, 0}, shade(0.7f));
      if (y == 0 || !solid(x, y - 1))
        quad(s, {{{x0, y1, -hz}, {x1, y1, -hz}, {x1, y1, hz}, {x0, y1, hz}}}, {0, 1, 0}, shade(0.9f));
      if (y == h - 1 || !solid(x, y + 1))
        quad(s, {{{x0, y0, hz}, {x1, y0, hz}, {x1, y0, -hz}, {x0, y0, -hz}}}, {0, -1, 0}, shade(0.6f));
    }
  engine::MeshData mesh;
  if (!s.positions.empty()) mesh.surfaces.push_back(std::move(s));
  return mesh;
}

}  // namespace art
