// A skeleton: named bones with parents, rest transforms and a pose per bone (position, rotation,
// scale), as box characters are built and animated. Skinned mesh instances under it are drawn
// through its pose; bone followers (BoneAttachment3D) carry objects with a bone. Plain data.
//
// A bone's local pose is T(pose position) * R(pose rotation) * S(pose scale) relative to its
// parent; its global pose is the product of the local poses from the root down. A vertex bound
// to bone b is placed by global_pose(b) * inverse_bind(b). A parent index must be lower than the
// bone's own; anything else makes the bone a root.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "engine/scene/node3d.h"

namespace engine {

class Skeleton3D : public Node3D {
 public:
  explicit Skeleton3D(std::string name = {}) : Node3D(std::move(name)) {}

  // Adds a bone at rest with no parent; returns its index.
  int add_bone(const std::string& name);
  int bone_count() const { return int(_bones.size()); }
  // -1 when no bone has that name.
  int find_bone(const std::string& name) const;
  const std::string& bone_name(int i) const;
  int bone_parent(int i) const { return valid(i) ? _bones[size_t(i)].parent : -1; }
  void set_bone_parent(int i, int parent);

  // The rest transform also resets the pose to it.
  void set_bone_rest(int i, const glm::mat4& rest);
  glm::mat4 bone_rest(int i) const { return valid(i) ? _bones[size_t(i)].rest : glm::mat4(1.0f); }
  glm::mat4 bone_global_rest(int i) const;

  void set_bone_pose_position(int i, const glm::vec3& p);
  void set_bone_pose_rotation(int i, const glm::quat& q);
  // Ry(y) * Rx(x) * Rz(z), radians, as node rotations compose.
  void set_bone_pose_rotation_euler(int i, const glm::vec3& euler);
  void set_bone_pose_scale(int i, const glm::vec3& s);
  glm::vec3 bone_pose_position(int i) const { return valid(i) ? _bones[size_t(i)].pos : glm::vec3(0); }
  glm::quat bone_pose_rotation(int i) const { return valid(i) ? _bones[size_t(i)].rot : glm::quat(1, 0, 0, 0); }
  glm::vec3 bone_pose_scale(int i) const { return valid(i) ? _bones[size_t(i)].scl : glm::vec3(1); }
  void reset_pose();

  glm::mat4 bone_pose(int i) const;         // local
  glm::mat4 bone_global_pose(int i) const;  // in the skeleton's space

  // Grows with every change of rest, parent or pose.
  uint64_t pose_version() const { return _version; }

  // Skinning matrices global_pose(b) * inverse_binds[b], cached until the pose or binds change.
  std::shared_ptr<const std::vector<glm::mat4>> skin_matrices(const std::vector<glm::mat4>& inverse_binds) const;
  // The usual binding: the inverse of every bone's global rest.
  std::vector<glm::mat4> rest_inverse_binds() const;

 private:
  struct Bone {
    std::string name;
    int parent = -1;
    glm::mat4 rest{1.0f};
    glm::vec3 pos{0};
    glm::quat rot{1, 0, 0, 0};
    glm::vec3 scl{1};
  };
  bool valid(int i) const { return i >= 0 && size_t(i) < _bones.size(); }
  void changed() { ++_version; }
  void update_globals() const;

  std::vector<Bone> _bones;
  uint64_t _version = 1;
  mutable uint64_t _globals_version = 0;
  mutable std::vector<glm::mat4> _globals;
  mutable uint64_t _skin_version = 0;
  mutable std::vector<glm::mat4> _skin_binds;
  mutable std::shared_ptr<std::vector<glm::mat4>> _skin;
};

}  // namespace engine
