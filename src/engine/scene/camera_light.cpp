// Cameras and lights; see camera_light.h.
#include "engine/scene/camera_light.h"

#include <functional>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/scene/sub_view.h"

namespace engine {

void Camera3D::make_current() {
  // Clear the other cameras of the same scene: up to the nearest view or the top of the tree.
  Node* top = this;
  while (top->parent() && !dynamic_cast<SubView3D*>(top)) top = top->parent();
  std::function<void(Node*)> clear = [&](Node* n) {
    if (auto* c = dynamic_cast<Camera3D*>(n)) c->_current = false;
    for (const auto& ch : n->children())
      if (!dynamic_cast<SubView3D*>(ch.get())) clear(ch.get());
  };
  clear(top);
  _current = true;
}

CameraData Camera3D::data() const {
  CameraData c;
  c.view = glm::inverse(global_transform());
  c.fov_degrees = fov;
  c.near_plane = near_plane;
  c.far_plane = far_plane;
  c.orthographic = orthographic;
  c.ortho_size = ortho_size;
  return c;
}

SunData DirectionalLight3D::data() const {
  SunData s;
  s.enabled = true;
  glm::mat4 g = global_transform();
  glm::vec3 z = glm::vec3(g[2]);
  s.direction = glm::length(z) > 0 ? -glm::normalize(z) : glm::vec3(0, -1, 0);
  s.color = color;
  s.energy = energy;
  s.shadows = shadows;
  s.cascades = cascades;
  s.shadow_distance = shadow_distance;
  s.bias = shadow_bias;
  s.normal_bias = shadow_normal_bias;
  s.blur = shadow_blur;
  s.opacity = shadow_opacity;
  return s;
}

}  // namespace engine
