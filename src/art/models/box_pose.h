// The pose of a box character's skeleton, on the CPU: per-bone position, rotation and scale
// relative to the parent, global poses, and skinning of the model mesh. BoxModel keeps one and
// hands its matrices to the renderer's skeleton; tests and headless tools read it directly.
#pragma once
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "art/models/model_defs.h"

namespace art {

// Ry(y) * Rx(x) * Rz(z): the turn about z acts first, then x, then y, in the parent's frame.
glm::mat4 euler_rotation(glm::vec3 e);

struct BonePose {
  glm::vec3 pos{0.0f};    // world units, relative to the parent bone
  glm::mat4 rot{1.0f};    // rotation only
  glm::vec3 scale{1.0f};
  glm::mat4 local() const;  // translate * rotate * scale
};

class BoxPose {
 public:
  BoxPose() = default;
  explicit BoxPose(const ModelMesh& mm);

  int bone_count() const { return int(_parents.size()); }
  int parent(int i) const { return _parents[size_t(i)]; }
  const glm::vec3& rest(int i) const { return _rest[size_t(i)]; }
  BonePose& pose(int i) { return _pose[size_t(i)]; }
  const BonePose& pose(int i) const { return _pose[size_t(i)]; }

  // Global pose of every bone (parents come before children in the list).
  std::vector<glm::mat4> globals() const;
  // Global pose times the inverse global rest: what moves a bound vertex from rest to posed.
  std::vector<glm::mat4> skin_matrices() const;
  // The mesh's positions as posed (one surface, rigid binding).
  std::vector<glm::vec3> skin_positions(const engine::Surface& s) const;

 private:
  std::vector<int> _parents;
  std::vector<glm::vec3> _rest;         // relative to the parent
  std::vector<glm::vec3> _global_rest;  // pivot times S
  std::vector<BonePose> _pose;
};

}  // namespace art
