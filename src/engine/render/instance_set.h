// Instances of one mesh drawn in a single call, each with its own transform and colour: glow
// billboards, particles and flashes. The instance data is one flat array of floats, 16 per
// instance: the transform's three rows (x basis, y basis, z basis with the origin in the fourth
// column of each row, i.e. a row-major 3x4 matrix), then the colour r, g, b, a. Owners rewrite
// the array in place and hand it over in one piece per frame; the renderer re-uploads it only
// when the version moved.
#pragma once
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.h"
#include "engine/render/resource.h"

namespace engine {

class InstanceSet : public RenderResource {
 public:
  static constexpr int FLOATS_PER_INSTANCE = 16;

  InstanceSet() = default;
  InstanceSet(MeshRef mesh, int count) : _mesh(std::move(mesh)) { set_instance_count(count); }

  const MeshRef& mesh() const { return _mesh; }
  void set_mesh(MeshRef m) { _mesh = std::move(m); touch(); }

  int instance_count() const { return _count; }
  // Resizes the array; new instances have the identity transform and white colour.
  void set_instance_count(int n);
  // How many of the first instances are drawn; -1 draws all.
  int visible_count() const { return _visible < 0 ? _count : std::min(_visible, _count); }
  void set_visible_count(int n) { _visible = n; }

  void set_transform(int i, const glm::mat4& m);
  glm::mat4 transform(int i) const;
  void set_color(int i, const glm::vec4& c);
  glm::vec4 color(int i) const;

  const std::vector<float>& buffer() const { return _data; }
  // Replaces the whole array; a size that is not 16 floats per instance is padded or cut.
  void set_buffer(const std::vector<float>& data);

 private:
  MeshRef _mesh;
  int _count = 0;
  int _visible = -1;
  std::vector<float> _data;
};

}  // namespace engine
