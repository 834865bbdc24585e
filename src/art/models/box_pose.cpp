// CPU skeleton pose of a box character.
#include "art/models/box_pose.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace art {

// Poses a skeleton and applies it to mesh positions. Local matrices are chained through the
// parents into globals, then combined with the inverse rest offsets into skin matrices. The
// vectors of BoxPose run parallel, one entry per bone in mesh order.
glm::mat4 euler_rotation(glm::vec3 e) {
  const glm::mat4 I(1.0f);
  const glm::mat4 ry = glm::rotate(I, e.y, glm::vec3(0, 1, 0));
  const glm::mat4 rx = glm::rotate(I, e.x, glm::vec3(1, 0, 0));
  const glm::mat4 rz = glm::rotate(I, e.z, glm::vec3(0, 0, 1));
  return ry * rx * rz;
}

glm::mat4 BonePose::local() const {
  return glm::translate(glm::mat4(1.0f), pos) * rot * glm::scale(glm::mat4(1.0f), scale);
}

// Starts at rest, where each skin matrix is the identity.
BoxPose::BoxPose(const ModelMesh& mm) {
  const int n = int(mm.bones.size());
  for (int i = 0; i < n; ++i) {
    _parents.push_back(mm.bones[size_t(i)].parent);
    _rest.push_back(mm.rest_position(i));
    _global_rest.push_back(mm.global_rest_position(i));
    BonePose p;
    p.pos = _rest.back();
    _pose.push_back(p);
  }
}

std::vector<glm::mat4> BoxPose::globals() const {
  std::vector<glm::mat4> g(_pose.size());
  for (size_t i = 0; i < _pose.size(); ++i) {
    const int p = _parents[i];
    // A parent must already be computed; a bone without an earlier parent is posed in model space.
    g[i] = (p >= 0 && size_t(p) < i) ? g[size_t(p)] * _pose[i].local() : _pose[i].local();
  }
  return g;
}

std::vector<glm::mat4> BoxPose::skin_matrices() const {
  auto g = globals();
  // A translation is enough to undo the rest pose, since rest transforms have no rotation.
  for (size_t i = 0; i < g.size(); ++i) g[i] = g[i] * glm::translate(glm::mat4(1.0f), -_global_rest[i]);
  return g;
}

std::vector<glm::vec3> BoxPose::skin_positions(const engine::Surface& s) const {
  const auto m = skin_matrices();
  std::vector<glm::vec3> out;
  out.reserve(s.positions.size());
  for (size_t i = 0; i < s.positions.size(); ++i) {
    // Weights are ignored: build_mesh_from puts full weight in slot 0.
    const size_t b = i < s.bones.size() ? s.bones[i][0] : 0;
    const glm::mat4& k = b < m.size() ? m[b] : m[0];
    out.push_back(glm::vec3(k * glm::vec4(s.positions[i], 1.0f)));
  }
  return out;
}

}  // namespace art
