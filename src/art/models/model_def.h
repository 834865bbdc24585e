// Box character shapes as plain records: a model definition is a skin texture size and an
// ordered list of boxes (model parts). Read by the mesh builder, the skin painters and BoxModel.
// Units are model pixels; y up from the ground, the character faces +z, its right side at -x.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace art {

// One box. A bone part makes a bone (named `n`, hanging from `p`, turning about `piv`);
// an overlay part has `bone` set and rides on that bone without making one of its own.
struct ModelPart {
  std::string n;         // part name, unique within a definition; empty for "no such part"
  std::string p;         // bone parts: parent bone; empty means "root"
  glm::vec3 piv{0.0f};   // bone parts: pivot in model space (absolute)
  std::string bone;      // overlays only: the carrier bone; its presence makes the part an overlay
  glm::vec3 o{0.0f};     // minimum corner
  glm::vec3 s{0.0f};     // size (whole numbers)
  glm::ivec2 uv{0};      // top-left pixel of the unwrap in the skin texture
  float inf = 0.0f;      // the box grows by this much on every side; its unwrap does not
  bool mir = false;      // the texture shows mirrored left to right

  bool empty() const { return n.empty(); }
  bool is_overlay() const { return !bone.empty(); }
};

struct ModelDef {
  int tw = 64;  // skin texture width
  int th = 64;  // skin texture height
  std::vector<ModelPart> parts;
};

// A rectangle of whole skin pixels, y down from the top-left pixel.
struct FaceRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const FaceRect&) const = default;
};

// One bone of a box character's skeleton; index 0 is always "root" with parent -1.
struct BoneRecord {
  std::string name;
  int parent = -1;
  glm::vec3 piv{0.0f};  // pivot in model pixels, model space
};

}  // namespace art
