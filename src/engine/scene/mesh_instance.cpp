// Bone followers; see mesh_instance.h.
#include "engine/scene/mesh_instance.h"

namespace engine {

// Looks the bone up by name on every call, so a changed name or parent takes effect without a
// stale index.
glm::mat4 BoneAttachment3D::transform() const {
  const auto* skel = dynamic_cast<const Skeleton3D*>(parent());
  if (!skel) return Node3D::transform();
  int b = skel->find_bone(_bone);
  if (b < 0) return Node3D::transform();
  return skel->bone_global_pose(b);
}

}  // namespace engine
