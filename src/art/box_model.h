// BoxModel: the animated box character in the 3D scene. Heroes, creatures, bosses, villagers,
// caged prisoners, the interface previews and the model gallery create one, place it, and pose
// it every frame by bone name; there are no clips, a pose is whatever the owner last set.
// Scene: the model holds the skeleton; the skeleton holds the skinned mesh instance and one
// bone follower per attached name; what an owner attaches hangs under a follower.
// The mesh is shared by every model of a kind; the skeleton, the material and the followers
// are this model's own, so a flash or an aura never shows on another model.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "art/assets/assets.h"
#include "art/models/model_source.h"
#include "engine/color.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/mesh_instance.h"
#include "engine/scene/node3d.h"
#include "engine/scene/skeleton.h"

namespace art {

class BoxModel : public engine::Node3D {
 public:
  // A model of `model_kind` wearing `tex`, built from the source's shared mesh and a new
  // character material. An unlisted kind has the zombie's shape but keeps its own string.
  // In the game the asset registry provides the shared mesh and the material.
  static std::unique_ptr<BoxModel> create(std::string_view model_kind, engine::TexturePtr tex, Assets& assets);
  // Tools and tests without the registry.
  static std::unique_ptr<BoxModel> create(std::string_view model_kind, engine::TexturePtr tex, ModelSource& source);
  // From pieces at hand: the kind's mesh record, its shared render mesh and this model's material.
  static std::unique_ptr<BoxModel> create(std::string_view model_kind, const ModelMesh& record,
                                          engine::MeshRef mesh, engine::MaterialRef material);

  std::string kind;
  engine::Skeleton3D* skel = nullptr;
  engine::MeshInstance3D* mi = nullptr;
  engine::MaterialRef mat;
  std::map<std::string, int, std::less<>> bones;         // bone name -> index ("root" is 0)
  std::map<std::string, glm::vec3, std::less<>> rest;    // rest position relative to the parent

  bool has_bone(std::string_view n) const { return bones.count(n) != 0; }
  // Pose rotation from Euler angles: Ry(y) * Rx(x) * Rz(z), about the bone's pivot.
  void rot(std::string_view n, const glm::vec3& e);
  // Pose position = rest position + o (world units, parent's frame).
  void offset(std::string_view n, const glm::vec3& o);
  void scale_bone(std::string_view n, const glm::vec3& s);

  // Hangs `node` under the follower of that name (made on first use, reused after). A name
  // that is not a bone follows the root. Returns the follower.
  engine::BoneAttachment3D* attach(std::string_view bone_name, std::unique_ptr<engine::Node> node);
  // Frees everything under that name's follower at the end of this frame; what is attached
  // after the call stays. A name without a follower is ignored.
  void clear_attach(std::string_view bone_name);
  engine::BoneAttachment3D* follower(std::string_view bone_name) const;

  void set_skin(engine::TexturePtr tex);
  // "flash": the colour's red, green and blue with the strength in the fourth component.
  void flash(const engine::Color& col, float amount);
  void set_param(const std::string& n, engine::ShaderParam v);
  void set_param(const std::string& n, double v) { set_param(n, engine::ShaderParam(float(v))); }
  void set_param(const std::string& n, const engine::Color& c) {
    set_param(n, engine::ShaderParam(engine::to_vec4(c)));
  }
  void set_cast_shadow(bool on);

  explicit BoxModel(std::string name = "BoxModel") : engine::Node3D(std::move(name)) {}

 private:
  int _bone(std::string_view n) const;
  std::map<std::string, engine::BoneAttachment3D*, std::less<>> _attach;
};

}  // namespace art
