// ModelDefs: the shape of every box character (hero, creatures, bosses, villagers, animals)
// and the builder that turns a shape into one skinned mesh plus its bone list.
// Callers: the asset registry (model_mesh, once per kind), BoxModel (skeleton), the skin
// painters (face_rect, find_part), the model gallery tool. Stateless; no random numbers.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "art/models/model_def.h"
#include "engine/mesh_data.h"

namespace art {

// What build_mesh makes for a model kind; kept by the asset registry for the whole run.
struct ModelMesh {
  engine::MeshData mesh;          // one surface of triangles, every vertex bound to one bone
  std::vector<BoneRecord> bones;  // in skeleton order; index 0 is "root"
  int tw = 64, th = 64;
  ModelDef def;

  int bone_index(std::string_view name) const;  // -1 when there is no such bone
  // Rest translation of bone i relative to its parent, world units: the root's pivot times S,
  // otherwise (pivot - parent pivot) times S. The rest transforms carry no rotation.
  glm::vec3 rest_position(int i) const;
  // Global rest translation (pivot times S); skinning binds each bone with its inverse.
  glm::vec3 global_rest_position(int i) const;
};

class ModelDefs {
 public:
  static constexpr float S = 0.9f / 16.0f;  // world units per model pixel

  // A fresh definition on every call; an unlisted kind gives the zombie's.
  static ModelDef def(std::string_view kind);
  // True for the 32 kinds with a shape of their own (the rest fall back to the zombie).
  static bool is_listed(std::string_view kind);
  static const std::vector<std::string>& kinds();

  static std::vector<ModelPart> humanoid_parts(int arm_w = 4, bool overlays = true,
                                               bool slim_legs = false);
  static std::vector<ModelPart> grimkin_parts(bool robe = false, bool hat = false);

  // The skin rectangle of one face ("F", "B", "R", "L", "T", "D") of a part; any other face
  // name gives the empty rectangle.
  static FaceRect face_rect(const ModelPart& part, std::string_view face);
  // The first part called `name`, or an empty part (test with .empty()).
  static ModelPart find_part(const ModelDef& df, std::string_view name);
  static ModelMesh build_mesh(std::string_view kind);
  static ModelMesh build_mesh_from(const ModelDef& df);
};

// The six face names in the order the mesh builder emits them.
inline constexpr std::string_view FACE_NAMES[6] = {"F", "B", "R", "L", "T", "D"};

}  // namespace art
