// Plain mesh data: what the art and the level meshers build and the renderer uploads.
// A mesh has surfaces; each surface has its own vertex arrays, 32-bit indices and an optional
// material slot. Colours are float RGBA and may go above 1 (emission rides on them).
// Triangles are wound clockwise as seen from their front.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Surface {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;    // empty or one per position
  std::vector<glm::vec4> colors;     // empty or one per position
  std::vector<glm::vec2> uvs;        // empty or one per position
  std::vector<std::array<uint16_t, 4>> bones;  // empty or one per position (skinned meshes)
  std::vector<glm::vec4> weights;              // empty or one per position
  std::vector<uint32_t> indices;     // triangles; empty means positions are a triangle list
  int material = -1;                 // index into the owner's material list, -1 for the default

  bool empty() const { return positions.empty(); }
  size_t triangle_count() const { return (indices.empty() ? positions.size() : indices.size()) / 3; }
};

struct MeshData {
  std::vector<Surface> surfaces;
  bool empty() const {
    for (const auto& s : surfaces)
      if (!s.empty()) return false;
    return true;
  }
  size_t triangle_count() const {
    size_t n = 0;
    for (const auto& s : surfaces) n += s.triangle_count();
    return n;
  }
};

}  // namespace engine
