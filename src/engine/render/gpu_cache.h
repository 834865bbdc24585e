// GPU copies of the plain render resources, owned by the Renderer: one entry per resource id,
// rebuilt only when the resource's version moved, dropped once the resource itself is gone.
// Keeps the tally of video memory the renderer allocated.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/draw2d/texture.h"
#include "engine/render/instance_set.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

struct GpuSurface {
  unsigned vao = 0;
  unsigned buffers[7] = {0, 0, 0, 0, 0, 0, 0};  // position, normal, colour, uv, bones, weights, index
  int count = 0;        // indices, or vertices when not indexed
  bool indexed = false;
  bool has_colors = false;
  bool skinned = false;
};

class GpuCache {
 public:
  GpuCache() = default;
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // Surfaces of a mesh, uploaded when new or changed. Empty surfaces have count 0 and no buffers.
  const std::vector<GpuSurface>& mesh(const Mesh& m);
  // Surfaces of the instance set's mesh wired to its instance buffer (one VAO per surface).
  const std::vector<GpuSurface>& instanced(const InstanceSet& s);
  // GL texture name of a texture, uploaded when new or changed. Render targets get storage only.
  unsigned texture(const Texture& t);
  unsigned white_texture();
  // The 2D layer's pictures, told apart by object and re-uploaded when their revision moved.
  unsigned texture(const Texture2D& t);

  // Frees entries whose resource no longer exists. Call once a frame.
  void collect();
  void track(const std::shared_ptr<const RenderResource>& r);

  int64_t video_memory() const { return _bytes; }
  void add_memory(int64_t bytes) { _bytes += bytes; }
  int mesh_uploads() const { return _mesh_uploads; }

 private:
  struct MeshEntry {
    uint64_t version = 0;
    std::vector<GpuSurface> surfaces;
    int64_t bytes = 0;
  };
  struct InstanceEntry {
    uint64_t version = 0;
    uint64_t mesh_id = 0, mesh_version = 0;
    unsigned vbo = 0;
    size_t capacity = 0;
    std::vector<GpuSurface> surfaces;  // VAOs only; buffers belong to the mesh entry
    int64_t bytes = 0;
  };
  struct TextureEntry {
    uint64_t version = 0;
    unsigned id = 0;
    int64_t bytes = 0;
  };
  void free_mesh(MeshEntry& e);
  void free_instances(InstanceEntry& e);
  void free_texture(TextureEntry& e);

  std::map<uint64_t, MeshEntry> _meshes;
  std::map<uint64_t, InstanceEntry> _instances;
  std::map<uint64_t, TextureEntry> _textures;
  struct Texture2DEntry {
    std::weak_ptr<const Texture2D> owner;
    uint64_t revision = 0;
    bool nearest = true;
    TextureEntry tex;
  };
  std::map<const Texture2D*, Texture2DEntry> _textures_2d;
  std::map<uint64_t, std::weak_ptr<const RenderResource>> _owners;
  unsigned _white = 0;
  int64_t _bytes = 0;
  int _mesh_uploads = 0;
};

}  // namespace engine
