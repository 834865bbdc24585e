// Scene objects that show meshes: a mesh instance (optionally skinned by a skeleton), an
// instanced mesh (many copies in one draw) and a bone follower. Plain data the scene walk hands
// to the renderer.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/frame.h"
#include "engine/render/instance_set.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/node3d.h"
#include "engine/scene/skeleton.h"

namespace engine {

class MeshInstance3D : public Node3D {
 public:
  explicit MeshInstance3D(std::string name = {}) : Node3D(std::move(name)) {}
  MeshInstance3D(MeshRef mesh, std::string name = {}) : Node3D(std::move(name)), _mesh(std::move(mesh)) {}

  const MeshRef& mesh() const { return _mesh; }
  void set_mesh(MeshRef m) { _mesh = std::move(m); }
  // Replaces the material of every surface of this instance only.
  const MaterialRef& material_override() const { return _material; }
  void set_material_override(MaterialRef m) { _material = std::move(m); }
  ShadowCasting cast_shadow() const { return _shadow; }
  void set_cast_shadow(ShadowCasting s) { _shadow = s; }
  // Widens the bounds used for culling by this many units on every side.
  float extra_cull_margin() const { return _margin; }
  void set_extra_cull_margin(float m) { _margin = m; }

  // Skinning: the skeleton whose pose moves the mesh (it must outlive this node, typically as
  // its parent) and one inverse bind matrix per bone index used by the mesh.
  void set_skeleton(Skeleton3D* s, std::vector<glm::mat4> inverse_binds) {
    _skeleton = s;
    _binds = std::move(inverse_binds);
  }
  // Binds to the skeleton with the inverse of each bone's global rest, the usual binding.
  void bind_to_rest(Skeleton3D* s) { set_skeleton(s, s ? s->rest_inverse_binds() : std::vector<glm::mat4>{}); }
  Skeleton3D* skeleton() const { return _skeleton; }
  const std::vector<glm::mat4>& inverse_binds() const { return _binds; }

 private:
  MeshRef _mesh;
  MaterialRef _material;
  ShadowCasting _shadow = ShadowCasting::ON;
  float _margin = 0;
  Skeleton3D* _skeleton = nullptr;
  std::vector<glm::mat4> _binds;
};

class InstancedMesh3D : public Node3D {
 public:
  explicit InstancedMesh3D(std::string name = {}) : Node3D(std::move(name)) {}
  explicit InstancedMesh3D(std::shared_ptr<InstanceSet> set, std::string name = {})
      : Node3D(std::move(name)), _set(std::move(set)) {}

  const std::shared_ptr<InstanceSet>& instances() const { return _set; }
  void set_instances(std::shared_ptr<InstanceSet> s) { _set = std::move(s); }
  const MaterialRef& material_override() const { return _material; }
  void set_material_override(MaterialRef m) { _material = std::move(m); }
  ShadowCasting cast_shadow() const { return _shadow; }
  void set_cast_shadow(ShadowCasting s) { _shadow = s; }
  float extra_cull_margin() const { return _margin; }
  // Effects whose instances roam the whole level widen their bounds so far they are never culled.
  void set_extra_cull_margin(float m) { _margin = m; }

 private:
  std::shared_ptr<InstanceSet> _set;
  MaterialRef _material;
  ShadowCasting _shadow = ShadowCasting::OFF;
  float _margin = 0;
};

// Follows the current global pose of one bone of its parent skeleton, so whatever hangs under it
// moves and turns with that bone, with its origin at the bone's posed pivot. Under anything that
// is not a skeleton, or for a name that is no bone, it stays at its own transform.
class BoneAttachment3D : public Node3D {
 public:
  explicit BoneAttachment3D(std::string bone_name = {}, std::string name = {})
      : Node3D(name.empty() ? bone_name : std::move(name)), _bone(std::move(bone_name)) {}
  const std::string& bone_name() const { return _bone; }
  void set_bone_name(std::string n) { _bone = std::move(n); }
  glm::mat4 transform() const override;

 private:
  std::string _bone;
};

}  // namespace engine
