// Skeleton bones and poses; see skeleton.h.
#include "engine/scene/skeleton.h"

#include <glm/ext/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

namespace engine {

// Stores each bone's rest and pose as local values and turns them into skeleton-space and skinning
// matrices on demand. A change raises a version number; the next bone_global_pose or skin_matrices
// call compares it with the version its cache was built at and recomputes on a mismatch. Those
// caches are filled inside const methods, so even a const call can write shared state.
int Skeleton3D::add_bone(const std::string& name) {
  _bones.push_back(Bone{name});
  changed();
  return int(_bones.size()) - 1;
}

int Skeleton3D::find_bone(const std::string& name) const {
  // With duplicate names the lowest index wins.
  for (size_t i = 0; i < _bones.size(); ++i)
    if (_bones[i].name == name) return int(i);
  return -1;
}

const std::string& Skeleton3D::bone_name(int i) const {
  // Static, so the reference returned for a bad index stays valid.
  static const std::string none;
  return valid(i) ? _bones[size_t(i)].name : none;
}

void Skeleton3D::set_bone_parent(int i, int parent) {
  if (!valid(i)) return;
  // Lower parent indices rule out cycles, which would keep bone_global_rest looping, and let
  // update_globals finish in one forward pass.
  _bones[size_t(i)].parent = (parent >= 0 && parent < i) ? parent : -1;
  changed();
}

void Skeleton3D::set_bone_rest(int i, const glm::mat4& rest) {
  if (!valid(i)) return;
  Bone& b = _bones[size_t(i)];
  b.rest = rest;
  glm::vec3 skew;
  glm::vec4 persp;
  // A matrix that cannot be decomposed, such as one with zero scale, still becomes the rest, but
  // the pose takes only its translation.
  if (!glm::decompose(rest, b.scl, b.rot, b.pos, skew, persp)) {
    b.pos = glm::vec3(rest[3]);
    b.rot = glm::quat(1, 0, 0, 0);
    b.scl = glm::vec3(1);
  }
  changed();
}

glm::mat4 Skeleton3D::bone_global_rest(int i) const {
  if (!valid(i)) return glm::mat4(1.0f);
  glm::mat4 m = _bones[size_t(i)].rest;
  for (int p = _bones[size_t(i)].parent; p >= 0; p = _bones[size_t(p)].parent) m = _bones[size_t(p)].rest * m;
  return m;
}

void Skeleton3D::set_bone_pose_position(int i, const glm::vec3& p) {
  if (!valid(i)) return;
  _bones[size_t(i)].pos = p;
  changed();
}

void Skeleton3D::set_bone_pose_rotation(int i, const glm::quat& q) {
  if (!valid(i)) return;
  _bones[size_t(i)].rot = q;
  changed();
}

void Skeleton3D::set_bone_pose_rotation_euler(int i, const glm::vec3& euler) {
  set_bone_pose_rotation(i, glm::quat_cast(glm::mat3(euler_rotation(euler))));
}

void Skeleton3D::set_bone_pose_scale(int i, const glm::vec3& s) {
  if (!valid(i)) return;
  _bones[size_t(i)].scl = s;
  changed();
}

void Skeleton3D::reset_pose() {
  // Setting each rest to itself decomposes it again into the pose.
  for (size_t i = 0; i < _bones.size(); ++i) set_bone_rest(int(i), _bones[i].rest);
}

glm::mat4 Skeleton3D::bone_pose(int i) const {
  if (!valid(i)) return glm::mat4(1.0f);
  const Bone& b = _bones[size_t(i)];
  return glm::scale(glm::translate(glm::mat4(1.0f), b.pos) * glm::mat4_cast(b.rot), b.scl);
}

void Skeleton3D::update_globals() const {
  // The versions start at 1 and 0, so the first call always builds.
  if (_globals_version == _version) return;
  _globals.resize(_bones.size());
  for (size_t i = 0; i < _bones.size(); ++i) {
    int p = _bones[i].parent;
    // The parent's entry is already new here because its index is lower.
    _globals[i] = p >= 0 ? _globals[size_t(p)] * bone_pose(int(i)) : bone_pose(int(i));
  }
  _globals_version = _version;
}

glm::mat4 Skeleton3D::bone_global_pose(int i) const {
  if (!valid(i)) return glm::mat4(1.0f);
  update_globals();
  return _globals[size_t(i)];
}

std::vector<glm::mat4> Skeleton3D::rest_inverse_binds() const {
  std::vector<glm::mat4> out(_bones.size());
  for (size_t i = 0; i < _bones.size(); ++i) out[i] = glm::inverse(bone_global_rest(int(i)));
  return out;
}

std::shared_ptr<const std::vector<glm::mat4>> Skeleton3D::skin_matrices(const std::vector<glm::mat4>& binds) const {
  // Binds are compared by value, so meshes with equal binds share one result, while alternating
  // different binds rebuilds it each time.
  if (_skin && _skin_version == _version && _skin_binds == binds) return _skin;
  update_globals();
  // A fresh vector each change: a frame already handed to the renderer keeps its own copy.
  auto m = std::make_shared<std::vector<glm::mat4>>(binds.size(), glm::mat4(1.0f));
  // Binds beyond the last bone keep the identity: with 3 bones and 4 binds, entry 3 is untouched.
  for (size_t i = 0; i < binds.size() && i < _globals.size(); ++i) (*m)[i] = _globals[i] * binds[i];
  _skin = m;
  _skin_binds = binds;
  _skin_version = _version;
  return _skin;
}

}  // namespace engine
