// Camera maths of a frame; see frame.h.
#include "engine/render/frame.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

// Derives a camera's projection matrix and world position from its plain settings; an aspect of
// zero or less counts as 1.
glm::mat4 CameraData::projection(float aspect) const {
  if (aspect <= 0) aspect = 1;
  if (orthographic) {
    float h = ortho_size * 0.5f, w = h * aspect;
    return glm::ortho(-w, w, -h, h, near_plane, far_plane);
  }
  return glm::perspective(glm::radians(fov_degrees), aspect, near_plane, far_plane);
}

// The view matrix maps world to camera, so the last column of its inverse is the camera's place in
// the world.
glm::vec3 CameraData::position() const { return glm::vec3(glm::inverse(view)[3]); }

}  // namespace engine
