// A mesh resource: plain MeshData (from the art and level meshers) with a version, its bounds and a
// material per surface slot. Shared by every instance that shows it; the renderer uploads it once
// per version and never rebuilds GPU buffers of an unchanged mesh. An empty mesh makes no buffer
// and no draw.
#pragma once
#include <memory>
#include <vector>

#include "engine/mesh_data.h"
#include "engine/render/aabb.h"
#include "engine/render/resource.h"

namespace engine {

class Material;

class Mesh : public RenderResource {
 public:
  Mesh() = default;
  explicit Mesh(MeshData data) { set_data(std::move(data)); }
  static std::shared_ptr<Mesh> make(MeshData data) { return std::make_shared<Mesh>(std::move(data)); }

  const MeshData& data() const { return _data; }
  void set_data(MeshData data);
  bool empty() const { return _data.empty(); }
  const Aabb& aabb() const { return _aabb; }

  // Material of a surface: the surface's slot in materials(), or null (the renderer's default).
  std::shared_ptr<Material> surface_material(size_t surface) const;
  void set_material(int slot, std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& materials() const { return _materials; }

 private:
  MeshData _data;
  Aabb _aabb;
  std::vector<std::shared_ptr<Material>> _materials;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace engine
