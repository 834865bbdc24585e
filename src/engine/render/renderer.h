// The renderer: draws 3D frames (frame.h) and 2D triangle batches into the window's output, or a
// 3D frame into an off-screen view's texture, and reads pictures back. Owned by the entry next to
// the Window (one per GL context); the scene walk, widgets, tools and tests call it. Knows nothing
// of the game and nothing of nodes.
//
// A frame:  begin_frame();  render_3d(frame);  draw_2d(batch)...;  end_frame();  (capture())
// The 3D picture is drawn at render_scale() of the output into an HDR buffer, then tone-mapped,
// colour-adjusted and scaled onto the output; 2D batches draw over it unlit.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <span>

#include "engine/draw2d/canvas.h"
#include "engine/image.h"
#include "engine/render/frame.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/render/shader_library.h"

namespace engine {

class Window;

// The renderer's own programs (tone mapping and colour adjustment; 2D batches), for checks.
const char* post_shader_source();
const char* canvas_shader_source();

struct RenderStats {
  int draw_calls = 0;
  int64_t primitives = 0;   // triangles submitted
  int objects = 0;          // draw items drawn after culling
  int64_t video_memory = 0; // bytes of buffers, textures and targets the renderer holds
  int mesh_uploads = 0;     // meshes uploaded since the renderer started
};

class Renderer {
 public:
  // Needs the window's GL context current. With window null the renderer draws only into its
  // own output of set_output_size() (tools that never show a window).
  explicit Renderer(Window* window);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool ok() const { return _ok; }
  // The graphics adapter as the driver names it (GL_VENDOR, GL_RENDERER); "?" when it says nothing.
  const std::string& gpu_vendor() const { return _gpu_vendor; }
  const std::string& gpu_name() const { return _gpu_name; }

  // Size of the output: the window's drawable size, unless fixed by set_output_size.
  void set_output_size(glm::ivec2 size) { _fixed_size = size; }
  glm::ivec2 output_size() const;

  void set_render_scale(float s) { _render_scale = s < 0.1f ? 0.1f : (s > 2.0f ? 2.0f : s); }
  float render_scale() const { return _render_scale; }
  // Shadow map edge in texels per cascade (2048 by default).
  void set_shadow_size(int texels) { _shadow_size = texels < 64 ? 64 : texels; }

  // Global shader parameters, set on every shader that declares a uniform of that name.
  void set_global(const std::string& name, ShaderParam value) { _globals[name] = std::move(value); }
  const ShaderParam* global(const std::string& name) const;

  void begin_frame(const glm::vec4& clear = {0, 0, 0, 1});
  void render_3d(const SceneFrame& frame);
  // Draws a frame into a render-target texture (an off-screen view) of its own size.
  void render_3d_to(const SceneFrame& frame, Texture& target);
  // Draws the 2D layer's frame (Canvas::end() done) over the output, batch by batch in order.
  void draw_canvas(const Canvas& canvas);
  // Draws one batch of a vertex/index list: uvs in texels (x < 0 untextured), positions in output
  // pixels with y down. With a material, its shader (2D source: a_position.xy, a_uv, a_color,
  // u_projection, `tex`) shades the batch per pixel, as the overlay's vignette does.
  void draw_2d(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices, const DrawBatch& batch,
               const Material* material = nullptr);
  // Shows the output in the window (when there is one) and swaps.
  void end_frame(bool present = true);

  // The output's current pixels, top row first.
  Image capture();
  // The pixels of a render-target texture drawn by render_3d_to.
  Image capture(const Texture& target);

  const RenderStats& stats() const { return _stats; }
  ShaderLibrary& shaders() { return _shaders; }
  GpuCache& gpu() { return _gpu; }

 private:
  struct DrawCall;
  void draw_scene(const SceneFrame& frame, RenderTarget& hdr, RenderTarget& out, glm::ivec2 size);
  void shadow_pass(const SceneFrame& frame, const std::vector<DrawCall>& calls, float aspect);
  void draw_calls(const std::vector<DrawCall>& calls, bool shadow_pass);
  void frame_uniforms(ShaderProgram& p, bool shadow_pass);
  int bind_material(ShaderProgram& p, const Material* m);
  void apply_param(ShaderProgram& p, const std::string& name, const ShaderParam& v, int& unit);
  void apply_state(const Material* m, ShadowCasting shadow, bool shadow_pass);
  void post_pass(const Environment& env, RenderTarget& hdr, RenderTarget& out);
  Image read_pixels(unsigned fbo, int w, int h);
  void count_memory(int64_t delta) { _gpu.add_memory(delta); }
  void upload_2d(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices);
  void draw_2d_range(const DrawBatch& batch, size_t vertex_count, const Material* material);

  Window* _window;
  bool _ok = false;
  std::string _gpu_vendor = "?", _gpu_name = "?";
  bool _gles = false;
  std::optional<glm::ivec2> _fixed_size;
  float _render_scale = 1.0f;
  int _shadow_size = 2048;
  std::map<std::string, ShaderParam> _globals;
  ShaderLibrary _shaders;
  GpuCache _gpu;
  RenderTarget _output, _hdr, _shadow, _view_hdr, _view_out;
  unsigned _empty_vao = 0;
  unsigned _vbo_2d = 0, _ibo_2d = 0, _vao_2d = 0;
  size_t _vbo_2d_cap = 0, _ibo_2d_cap = 0;
  RenderStats _stats;
  double _start_seconds = 0;

  // Per-frame state of the 3D pass.
  struct FrameState {
    glm::mat4 view{1.0f}, projection{1.0f};
    glm::vec3 camera_pos{0};
    glm::vec2 viewport{1, 1};
    const SceneFrame* frame = nullptr;
    bool shadows = false;
    glm::mat4 shadow_matrix[2]{glm::mat4(1.0f), glm::mat4(1.0f)};
    float shadow_split = 0;
    int cascades = 1;
    float shadow_texel_world = 0.05f;  // world size of one texel of the near cascade
    float shadow_depth_range = 1.0f;
  } _fs;
  uint64_t _stamp = 0;  // grows with every pass; programs re-read frame uniforms when it moved
  std::map<const ShaderProgram*, uint64_t> _program_stamp;
};

}  // namespace engine
