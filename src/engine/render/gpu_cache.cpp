// GPU uploads of meshes, instance arrays and textures; see gpu_cache.h.
#include "engine/render/gpu_cache.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

// Turns meshes, instance sets and textures into GL objects on first use and hands back the same
// objects until the source's version changes. Most entries are keyed by resource id, Texture2D
// entries by address plus owner. An instanced draw first brings its mesh up to date through
// mesh(), then wires that mesh's buffers into vertex arrays of its own. Each upload adds to _bytes
// and each free takes the same amount off. collect drops entries whose owner has died, which for
// id-keyed ones relies on track. A GL context must be current throughout, including in the
// destructor.
template <class T>
GLuint upload(GLenum target, const std::vector<T>& v, int64_t& bytes) {
  GLuint b = 0;
  glGenBuffers(1, &b);
  glBindBuffer(target, b);
  glBufferData(target, GLsizeiptr(v.size() * sizeof(T)), v.data(), GL_STATIC_DRAW);
  bytes += int64_t(v.size() * sizeof(T));
  return b;
}

void float_attrib(GLuint loc, GLuint buffer, int size) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glEnableVertexAttribArray(loc);
  glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, 0, nullptr);
}

// Wires a surface's vertex buffers into the currently bound VAO.
void wire(const GpuSurface& s) {
  // The slots of buffers double as attribute locations 0 to 5, which the shaders must match; slot
  // 6 holds the indices. A zero slot leaves its attribute disabled, so the shader reads a constant
  // there.
  float_attrib(0, s.buffers[0], 3);
  if (s.buffers[1]) float_attrib(1, s.buffers[1], 3);
  if (s.buffers[2]) float_attrib(2, s.buffers[2], 4);
  if (s.buffers[3]) float_attrib(3, s.buffers[3], 2);
  if (s.buffers[4]) {
    glBindBuffer(GL_ARRAY_BUFFER, s.buffers[4]);
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_SHORT, 0, nullptr);
  }
  if (s.buffers[5]) float_attrib(5, s.buffers[5], 4);
  // The vertex array object records this binding, so a draw needs only the VAO bound.
  if (s.buffers[6]) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.buffers[6]);
}

}  // namespace

GpuCache::~GpuCache() {
  for (auto& [id, e] : _instances) free_instances(e);
  for (auto& [id, e] : _meshes) free_mesh(e);
  for (auto& [id, e] : _textures) free_texture(e);
  for (auto& [p, e] : _textures_2d) free_texture(e.tex);
  if (_white) glDeleteTextures(1, &_white);
}

void GpuCache::track(const std::shared_ptr<const RenderResource>& r) {
  // Held weakly, so the cache never keeps a resource alive. An id that was never tracked is not
  // found by collect and stays uploaded until the cache is destroyed.
  if (r) _owners[r->resource_id()] = r;
}

void GpuCache::free_mesh(MeshEntry& e) {
  for (auto& s : e.surfaces) {
    if (s.vao) glDeleteVertexArrays(1, &s.vao);
    for (GLuint b : s.buffers)
      if (b) glDeleteBuffers(1, &b);
  }
  e.surfaces.clear();
  // Taking the bytes off and zeroing them keeps _bytes right when an entry is freed twice or freed
  // before its first upload.
  _bytes -= e.bytes;
  e.bytes = 0;
}

void GpuCache::free_instances(InstanceEntry& e) {
  // Only the vertex arrays and the instance buffer are deleted: the buffer ids copied into these
  // surfaces belong to the mesh entry.
  for (auto& s : e.surfaces)
    if (s.vao) glDeleteVertexArrays(1, &s.vao);
  e.surfaces.clear();
  if (e.vbo) glDeleteBuffers(1, &e.vbo);
  e.vbo = 0;
  _bytes -= e.bytes;
  e.bytes = 0;
}

void GpuCache::free_texture(TextureEntry& e) {
  if (e.id) glDeleteTextures(1, &e.id);
  e.id = 0;
  _bytes -= e.bytes;
  e.bytes = 0;
}

const std::vector<GpuSurface>& GpuCache::mesh(const Mesh& m) {
  MeshEntry& e = _meshes[m.resource_id()];
  if (e.version == m.version()) return e.surfaces;
  free_mesh(e);
  e.version = m.version();
  ++_mesh_uploads;
  int64_t bytes = 0;
  for (const Surface& src : m.data().surfaces) {
    GpuSurface s;
    size_t n = src.positions.size();
    if (n == 0) {
      // An empty surface still takes its place, so positions in this list match those in the
      // mesh's own surfaces.
      e.surfaces.push_back(s);
      continue;
    }
    glGenVertexArrays(1, &s.vao);
    glBindVertexArray(s.vao);
    s.buffers[0] = upload(GL_ARRAY_BUFFER, src.positions, bytes);
    // Arrays of the wrong length are ignored rather than read past their end.
    if (src.normals.size() == n) s.buffers[1] = upload(GL_ARRAY_BUFFER, src.normals, bytes);
    if (src.colors.size() == n) s.buffers[2] = upload(GL_ARRAY_BUFFER, src.colors, bytes);
    if (src.uvs.size() == n) s.buffers[3] = upload(GL_ARRAY_BUFFER, src.uvs, bytes);
    // Bones and weights go up together or not at all, since skinning needs both.
    if (src.bones.size() == n && src.weights.size() == n) {
      s.buffers[4] = upload(GL_ARRAY_BUFFER, src.bones, bytes);
      s.buffers[5] = upload(GL_ARRAY_BUFFER, src.weights, bytes);
      s.skinned = true;
    }
    s.has_colors = s.buffers[2] != 0;
    if (!src.indices.empty()) {
      // Indices past the vertex arrays would read out of bounds on the GPU: such a surface is dropped.
      bool ok = true;
      for (uint32_t i : src.indices)
        if (i >= n) ok = false;
      if (ok) {
        s.buffers[6] = upload(GL_ELEMENT_ARRAY_BUFFER, src.indices, bytes);
        s.indexed = true;
        // Rounded down to whole triangles: 8 indices draw 6.
        s.count = int(src.indices.size() / 3 * 3);
      }
    } else {
      s.count = int(n / 3 * 3);
    }
    wire(s);
    // Unbinding keeps later index buffer binds from changing this surface's vertex array.
    glBindVertexArray(0);
    e.surfaces.push_back(s);
  }
  e.bytes = bytes;
  _bytes += bytes;
  return e.surfaces;
}

const std::vector<GpuSurface>& GpuCache::instanced(const InstanceSet& set) {
  static const std::vector<GpuSurface> none;
  if (!set.mesh()) return none;
  // Must come first: it may replace the mesh's buffers, and the vertex arrays below have to point
  // at the current ones.
  const auto& base = mesh(*set.mesh());
  InstanceEntry& e = _instances[set.resource_id()];
  bool mesh_changed = e.mesh_id != set.mesh()->resource_id() || e.mesh_version != set.mesh()->version();
  size_t want = set.buffer().size() * sizeof(float);
  // The buffer is rebuilt only when it must grow or the mesh changed. At 16 floats an instance,
  // room for 3 is 192 bytes: going down to 2 reuses it, going up to 4 needs 256 and rebuilds.
  if (mesh_changed || want > e.capacity || e.surfaces.empty()) {
    free_instances(e);
    e.mesh_id = set.mesh()->resource_id();
    e.mesh_version = set.mesh()->version();
    // At least one matrix of room, so an empty set still gets a real buffer.
    e.capacity = std::max<size_t>(want, 16 * sizeof(float));
    glGenBuffers(1, &e.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(e.capacity), nullptr, GL_DYNAMIC_DRAW);
    e.bytes = int64_t(e.capacity);
    _bytes += e.bytes;
    for (const GpuSurface& b : base) {
      GpuSurface s = b;
      s.vao = 0;
      if (b.count > 0) {
        glGenVertexArrays(1, &s.vao);
        glBindVertexArray(s.vao);
        wire(b);
        glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
        for (int r = 0; r < 4; ++r) {
          glEnableVertexAttribArray(GLuint(6 + r));
          // A mat4 attribute takes four locations, one per column: 6 to 9, at byte offsets 0, 16,
          // 32 and 48 within each 64-byte matrix.
          glVertexAttribPointer(GLuint(6 + r), 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                                reinterpret_cast<const void*>(size_t(r) * 4 * sizeof(float)));
          // Advances once per instance instead of once per vertex.
          glVertexAttribDivisor(GLuint(6 + r), 1);
        }
        glBindVertexArray(0);
      }
      e.surfaces.push_back(s);
    }
    // The new buffer has no contents yet; resetting the version makes the upload below run, which
    // relies on a filled set never having version 0.
    e.version = 0;
  }
  if (e.version != set.version()) {
    e.version = set.version();
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    if (want > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(want), set.buffer().data());
  }
  return e.surfaces;
}

unsigned GpuCache::texture(const Texture2D& t) {
  if (t.width() <= 0 || t.height() <= 0) return white_texture();
  Texture2DEntry& e = _textures_2d[&t];
  // Two weak pointers that order neither way share one owner. Empty ones would also match each
  // other, hence the expired test: a picture not held by a shared_ptr is uploaded again on every
  // call.
  auto owner = t.weak_from_this();
  // A new picture at the address of a freed one must not reuse the old upload.
  bool same_object = !e.owner.owner_before(owner) && !owner.owner_before(e.owner) && !owner.expired();
  if (same_object && e.tex.id && e.revision == t.revision() && e.nearest == t.nearest()) return e.tex.id;
  free_texture(e.tex);
  e.owner = owner;
  e.revision = t.revision();
  // Part of the match above because the filter is set only during an upload.
  e.nearest = t.nearest();
  glGenTextures(1, &e.tex.id);
  glBindTexture(GL_TEXTURE_2D, e.tex.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t.image().data());
  GLint f = t.nearest() ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  e.tex.bytes = int64_t(t.width()) * t.height() * 4;
  _bytes += e.tex.bytes;
  return e.tex.id;
}

unsigned GpuCache::white_texture() {
  if (!_white) {
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    _bytes += 4;
  }
  return _white;
}

unsigned GpuCache::texture(const Texture& t) {
  TextureEntry& e = _textures[t.resource_id()];
  // Only the version is compared, so a changed filter, wrap or picture shows up only once the
  // version changes too.
  if (e.version == t.version() && e.id) return e.id;
  int w = t.width(), h = t.height();
  if (w <= 0 || h <= 0) return white_texture();
  free_texture(e);
  e.version = t.version();
  glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  // With the sRGB format the GPU converts colours to linear light when sampling; alpha is left as
  // it is.
  GLenum internal = t.srgb() ? GL_SRGB8_ALPHA8 : GL_RGBA8;
  // A render target gets storage without contents, to be drawn into later. It gets no mipmaps
  // either, as there is no picture yet to shrink.
  const void* px = t.is_render_target() ? nullptr : t.image().data();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  bool linear = t.filter() == TextureFilter::LINEAR;
  bool mips = t.mipmaps() && !t.is_render_target();
  if (mips) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mips ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : (linear ? GL_LINEAR : GL_NEAREST));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
  GLint wrap = t.repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // A full mipmap chain adds about a third: 256 by 256 counts 262144 bytes without mipmaps and
  // 349525 with them.
  e.bytes = int64_t(w) * h * 4 * (mips ? 4 : 3) / 3;
  _bytes += e.bytes;
  return e.id;
}

void GpuCache::collect() {
  for (auto it = _textures_2d.begin(); it != _textures_2d.end();) {
    // These entries carry their own weak owner, so they are cleared without track.
    if (it->second.owner.expired()) {
      free_texture(it->second.tex);
      it = _textures_2d.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = _owners.begin(); it != _owners.end();) {
    if (!it->second.expired()) {
      ++it;
      continue;
    }
    // _owners does not record what kind of resource an id was, so all three maps are tried.
    uint64_t id = it->first;
    if (auto m = _meshes.find(id); m != _meshes.end()) {
      free_mesh(m->second);
      _meshes.erase(m);
    }
    if (auto s = _instances.find(id); s != _instances.end()) {
      free_instances(s->second);
      _instances.erase(s);
    }
    if (auto t = _textures.find(id); t != _textures.end()) {
      free_texture(t->second);
      _textures.erase(t);
    }
    it = _owners.erase(it);
  }
}

}  // namespace engine
