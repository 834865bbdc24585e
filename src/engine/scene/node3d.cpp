// Spatial nodes; see node3d.h.
#include "engine/scene/node3d.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

// Composes local matrices and chains them through the parents into world space. A stored whole
// matrix takes precedence over position, rotation and scale until one of their setters clears it.
// look_at computes in world space and leaves its result as that stored matrix.
glm::mat4 euler_rotation(const glm::vec3& e) {
  glm::mat4 ry = glm::rotate(glm::mat4(1.0f), e.y, glm::vec3(0, 1, 0));
  glm::mat4 rx = glm::rotate(glm::mat4(1.0f), e.x, glm::vec3(1, 0, 0));
  glm::mat4 rz = glm::rotate(glm::mat4(1.0f), e.z, glm::vec3(0, 0, 1));
  return ry * rx * rz;
}

void Node3D::set_rotation_degrees(const glm::vec3& deg) { set_rotation(glm::radians(deg)); }

glm::mat4 Node3D::transform() const {
  if (_matrix) return *_matrix;
  glm::mat4 m = glm::translate(glm::mat4(1.0f), _position) * euler_rotation(_rotation);
  return glm::scale(m, _scale);
}

glm::mat4 Node3D::global_transform() const {
  glm::mat4 m = transform();
  for (const Node* p = parent(); p; p = p->parent()) {
    const auto* s = dynamic_cast<const Node3D*>(p);
    if (!s) break;
    m = s->transform() * m;
  }
  return m;
}

void Node3D::look_at(const glm::vec3& target, const glm::vec3& up) {
  glm::mat4 parent_global(1.0f);
  if (const auto* s = dynamic_cast<const Node3D*>(parent())) parent_global = s->global_transform();
  glm::vec3 eye = glm::vec3(parent_global * glm::vec4(_position, 1.0f));
  // A target at the node's own position gives no direction to normalise, so the node stays as it
  // was.
  if (glm::length(target - eye) < 1e-6f) return;
  glm::vec3 u = up;
  glm::vec3 fwd = glm::normalize(target - eye);
  // Within about 2.6 degrees of the up axis the cross products in lookAt nearly vanish, so z
  // replaces it.
  if (std::abs(glm::dot(fwd, glm::normalize(u))) > 0.999f) u = glm::vec3(0, 0, 1);
  glm::mat4 world = glm::inverse(glm::lookAt(eye, target, u));
  // Removing the parent's transform makes the stored matrix local.
  _matrix = glm::inverse(parent_global) * world;
}

bool Node3D::is_visible_in_tree() const {
  for (const Node* n = this; n; n = n->parent()) {
    const auto* s = dynamic_cast<const Node3D*>(n);
    if (!s) break;
    if (!s->visible()) return false;
  }
  return true;
}

}  // namespace engine
