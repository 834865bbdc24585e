// Base of the plain render resources (meshes, textures, materials, instance sets): a process-wide
// unique id and a version that grows on every change. The renderer caches GPU copies by id and
// re-uploads only when the version moved; resources themselves never touch GL, so the simulation
// can build and hold them with no window.
#pragma once
#include <cstdint>

namespace engine {

class RenderResource {
 public:
  RenderResource();
  RenderResource(const RenderResource& other);
  RenderResource& operator=(const RenderResource& other);
  virtual ~RenderResource() = default;

  uint64_t resource_id() const { return _id; }
  uint64_t version() const { return _version; }

 protected:
  void touch() { ++_version; }

 private:
  uint64_t _id;
  uint64_t _version = 1;
};

}  // namespace engine
