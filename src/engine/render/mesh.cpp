// Mesh resources; see mesh.h.
#include "engine/render/mesh.h"

namespace engine {

void Mesh::set_data(MeshData data) {
  _data = std::move(data);
  // Starts from a fresh box, otherwise the bounds could only grow from one data set to the next.
  _aabb = Aabb{};
  for (const auto& s : _data.surfaces)
    for (const auto& p : s.positions) _aabb.expand(p);
  touch();
}

std::shared_ptr<Material> Mesh::surface_material(size_t surface) const {
  if (surface >= _data.surfaces.size()) return nullptr;
  int slot = _data.surfaces[surface].material;
  // A negative slot means the surface's own index: surface 2 then uses material 2.
  if (slot < 0) slot = int(surface);
  if (slot < 0 || size_t(slot) >= _materials.size()) return nullptr;
  return _materials[size_t(slot)];
}

void Mesh::set_material(int slot, std::shared_ptr<Material> m) {
  if (slot < 0) return;
  // Skipped slots become null, which surface_material() passes on as null.
  if (size_t(slot) >= _materials.size()) _materials.resize(size_t(slot) + 1);
  _materials[size_t(slot)] = std::move(m);
}

}  // namespace engine
