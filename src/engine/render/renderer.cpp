// The renderer's frame, 3D passes, 2D batches and read-back; see renderer.h.
#include "engine/render/renderer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/log.h"
#include "engine/render/driver_allocations.h"
#include "engine/render/window.h"

namespace engine {

namespace {

// A steady clock never runs backwards, so shader time doesn't jump when the system clock is
// changed.
double now_seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The vertex stage needs no buffers: ids 0, 1, 2 give the corners (-1,-1), (3,-1), (-1,3), one
// triangle that covers the whole target. Exposure comes before the tone curve; brightness,
// contrast and saturation come after the sRGB step and so act on encoded values.
const char* POST_SHADER = R"(
uniform sampler2D u_scene;
uniform int u_tonemap;
uniform float u_exposure;
uniform float u_white;
uniform bool u_srgb;
uniform bool u_adjust;
uniform vec3 u_bcs;
uniform bool u_keep_alpha;
#ifdef VERTEX
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
// Hable's filmic curve with a 2x exposure bias, normalised so `white` maps to 1.
vec3 filmic_curve(vec3 x) {
  const float A = 0.88; const float B = 0.60; const float C = 0.10;
  const float D = 0.20; const float E = 0.01; const float F = 0.30;
  return ((x * (A * x + C * B) + D * E) / (x * (A * x + B) + D * F)) - E / F;
}
vec3 linear_to_srgb(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
void main() {
  vec4 scene = texture(u_scene, v_uv);
  vec3 c = max(scene.rgb * u_exposure, vec3(0.0));
  if (u_tonemap == 1) c = filmic_curve(c) / filmic_curve(vec3(u_white));
  c = clamp(c, 0.0, 1.0);
  if (u_srgb) c = linear_to_srgb(c);
  if (u_adjust) {
    c = c * u_bcs.x;
    c = mix(vec3(0.5), c, u_bcs.y);
    c = mix(vec3(dot(vec3(0.3, 0.59, 0.11), c)), c, u_bcs.z);
  }
  frag_color = vec4(clamp(c, 0.0, 1.0), u_keep_alpha ? clamp(scene.a, 0.0, 1.0) : 1.0);
}
#endif
)";

// Plain shapes and pictures can share one draw, since the choice travels with each vertex. A uv x
// of 32 in a picture 64 texels wide samples at 0.5.
const char* CANVAS_SHADER = R"(
uniform sampler2D tex;
uniform vec2 u_tex_size;
#ifdef VERTEX
out vec2 v_uv;
out vec4 v_color;
out float v_textured;
void main() {
  // The 2D layer gives uvs in texels, and x < 0 for untextured vertices.
  v_textured = a_uv.x < 0.0 ? 0.0 : 1.0;
  v_uv = a_uv / max(u_tex_size, vec2(1.0));
  v_color = a_color;
  gl_Position = u_projection * vec4(a_position.xy, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_uv;
in vec4 v_color;
in float v_textured;
void main() {
  vec4 t = v_textured > 0.5 ? texture(tex, v_uv) : vec4(1.0);
  frag_color = v_color * t;
}
#endif
)";

bool casts_sun_shadows(const SceneFrame& f) { return f.sun.enabled && f.sun.shadows; }

// A box is outside only when all eight corners lie beyond the same clip plane, so a box near a
// corner of the view may be kept though nothing of it shows, but a visible one is never dropped.
// Comparing with w instead of dividing by it keeps the test right for corners behind the camera.
bool outside_frustum(const Aabb& box, const glm::mat4& vp) {
  if (!box.valid) return false;
  int out[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    glm::vec3 c((i & 1) ? box.hi.x : box.lo.x, (i & 2) ? box.hi.y : box.lo.y, (i & 4) ? box.hi.z : box.lo.z);
    glm::vec4 p = vp * glm::vec4(c, 1.0f);
    if (p.x < -p.w) ++out[0];
    if (p.x > p.w) ++out[1];
    if (p.y < -p.w) ++out[2];
    if (p.y > p.w) ++out[3];
    if (p.z < -p.w) ++out[4];
    if (p.z > p.w) ++out[5];
  }
  for (int k : out)
    if (k == 8) return true;
  return false;
}

}  // namespace

const char* post_shader_source() { return POST_SHADER; }
const char* canvas_shader_source() { return CANVAS_SHADER; }

// One surface ready to draw. The material and bone pointers are borrowed from the frame's items
// and their meshes, so a list of calls must not outlive the draw_scene() that built it.
struct Renderer::DrawCall {
  GpuSurface surface;
  ShaderProgram* program = nullptr;
  const Material* material = nullptr;
  glm::mat4 transform{1.0f};
  const std::vector<glm::mat4>* bones = nullptr;
  int instances = -1;  // -1 not instanced
  ShadowCasting shadow = ShadowCasting::ON;
  Aabb bounds;              // world bounds for culling; invalid = never culled
  bool in_view = true;      // inside the camera's frustum
  float depth = 0;
  bool transparent = false;
  int priority = 0;
};

// Needs a current GL context and makes no GL object without one. The public drawing methods test
// _ok first, so a failed start turns them into no-ops.
Renderer::Renderer(Window* window) : _window(window), _shaders(window && window->gles()) {
  _gles = window && window->gles();
  if (!SDL_GL_GetCurrentContext()) {
    log_line("render", "no current GL context; the renderer draws nothing");
    return;
  }
  _start_seconds = now_seconds();
  auto gl_text = [](GLenum what) {
    const auto* t = reinterpret_cast<const char*>(glGetString(what));
    return t && *t ? std::string(t) : std::string("?");
  };
  _gpu_vendor = gl_text(GL_VENDOR);
  _gpu_name = gl_text(GL_RENDERER);
  // A core profile refuses to draw with no vertex array bound, even when the shader reads no
  // attributes; post_pass() binds this one.
  glGenVertexArrays(1, &_empty_vao);
  glGenVertexArrays(1, &_vao_2d);
  glGenBuffers(1, &_vbo_2d);
  glGenBuffers(1, &_ibo_2d);
  glBindVertexArray(_vao_2d);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo_2d);
  // The index buffer binding is stored in the bound vertex array, so it must be made while _vao_2d
  // is bound. The vertex buffer is instead picked up by each glVertexAttribPointer call below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo_2d);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, pos)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, color)));
  glBindVertexArray(0);
  // The value of a disabled attribute belongs to the context, not to a vertex array, so this
  // integer zero serves every draw whose surface has no array in slot 4.
  glVertexAttribI4ui(4, 0, 0, 0, 0);
  // Getting the standard program back for one of these sources is taken as a failed compile;
  // running on would draw the post pass or the 2D layer with the wrong shader.
  _ok = _shaders.standard() != nullptr && _shaders.by_source(POST_SHADER) != _shaders.standard() &&
        _shaders.by_source(CANVAS_SHADER) != _shaders.standard();
  if (!_ok) log_line("render", "built-in shaders failed to compile; the renderer draws nothing");
}

Renderer::~Renderer() {
  // Deleting GL names needs a current context; with none, the calls are skipped.
  if (!SDL_GL_GetCurrentContext()) return;
  if (_empty_vao) glDeleteVertexArrays(1, &_empty_vao);
  if (_vao_2d) glDeleteVertexArrays(1, &_vao_2d);
  if (_vbo_2d) glDeleteBuffers(1, &_vbo_2d);
  if (_ibo_2d) glDeleteBuffers(1, &_ibo_2d);
}

// The pointer stays valid while other globals are added, because std::map doesn't move its
// entries.
const ShaderParam* Renderer::global(const std::string& name) const {
  auto it = _globals.find(name);
  return it == _globals.end() ? nullptr : &it->second;
}

glm::ivec2 Renderer::output_size() const {
  // A fixed size wins over the window's, and 1x1 stands in when there is neither. The clamp below
  // keeps a window of zero size from asking for an empty target.
  glm::ivec2 s = _fixed_size ? *_fixed_size : (_window ? _window->size() : glm::ivec2(1, 1));
  return glm::max(s, glm::ivec2(1));
}

// Call before the frame's other drawing: it sizes and clears _output, which the 3D and 2D passes
// then draw into.
void Renderer::begin_frame(const glm::vec4& clear) {
  if (!_ok) return;
  _stats.draw_calls = 0;
  _stats.primitives = 0;
  _stats.objects = 0;
  _gpu.collect();
  glm::ivec2 size = output_size();
  count_memory(_output.ensure(RenderTarget::Kind::COLOR8, size.x, size.y));
  _output.bind();
  // glClear obeys the scissor box, so a clip rectangle still switched on would leave the rest
  // uncleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::render_3d(const SceneFrame& frame) {
  if (!_ok) return;
  glm::ivec2 size = output_size();
  // The scene is drawn at a scaled size and stretched to the output by post_pass(): 1280x720 at
  // scale 0.75 renders 960x540. Rounding can reach 0 for tiny sizes, hence the minimum of 1.
  glm::ivec2 inner = glm::max(glm::ivec2(glm::round(glm::vec2(size) * _render_scale)), glm::ivec2(1));
  count_memory(_hdr.ensure(RenderTarget::Kind::HDR, inner.x, inner.y));
  draw_scene(frame, _hdr, _output, inner);
  _stats.video_memory = _gpu.video_memory();
  _stats.mesh_uploads = _gpu.mesh_uploads();
}

// Draws a scene into a texture. The view has its own pair of targets, so alternating with
// render_3d() doesn't force _hdr or _output to be rebuilt, and the render scale isn't applied.
void Renderer::render_3d_to(const SceneFrame& frame, Texture& target) {
  if (!_ok || !target.is_render_target()) return;
  // Must come first: it creates the texture's storage, and the framebuffer below attaches that
  // name as its colour.
  unsigned tex = _gpu.texture(target);
  count_memory(_view_out.ensure(RenderTarget::Kind::COLOR8, target.width(), target.height(), tex));
  count_memory(_view_hdr.ensure(RenderTarget::Kind::HDR, target.width(), target.height()));
  _view_out.bind();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  draw_scene(frame, _view_hdr, _view_out, {target.width(), target.height()});
  // Leaves the main output bound, as begin_frame() did.
  _output.bind();
  _stats.video_memory = _gpu.video_memory();
}

// Collects draw calls, sorts them, renders the shadow map, draws the scene into hdr and resolves
// it into out. The steps share _fs: the shadow pass fills its shadow matrices, and
// frame_uniforms() reads them for the main pass.
void Renderer::draw_scene(const SceneFrame& frame, RenderTarget& hdr, RenderTarget& out, glm::ivec2 size) {
  float aspect = float(size.x) / float(std::max(size.y, 1));
  _fs = FrameState{};
  _fs.frame = &frame;
  _fs.view = frame.camera.view;
  _fs.projection = frame.camera.projection(aspect);
  _fs.camera_pos = frame.camera.position();
  _fs.viewport = glm::vec2(size);
  glm::mat4 vp = _fs.projection * _fs.view;
  // Column 2 of the inverse view matrix is the camera's backward axis in world space, so it is
  // negated.
  glm::vec3 cam_forward = -glm::vec3(glm::inverse(_fs.view)[2]);

  // Gather the draw calls of every visible surface.
  std::vector<DrawCall> calls;
  calls.reserve(frame.items.size());
  for (const DrawItem& item : frame.items) {
    const Mesh* mesh = item.instances ? item.instances->mesh().get() : item.mesh.get();
    if (!mesh || mesh->empty()) continue;
    int instances = -1;
    Aabb bounds;
    if (item.instances) {
      instances = item.instances->visible_count();
      if (instances <= 0) continue;
      if (item.cull) {
        // Joins the boxes of the drawn instances in the item's own space, then moves the result to
        // the world. This walks the instances every frame, and only for items that ask for
        // culling.
        for (int i = 0; i < instances; ++i) bounds.expand(mesh->aabb().transformed(item.instances->transform(i)));
        bounds = bounds.transformed(item.transform);
      }
    } else if (item.cull) {
      bounds = mesh->aabb().transformed(item.transform);
    }
    bounds = bounds.grown(item.cull_margin);
    // Items outside the view still matter when they cast shadows into it.
    bool in_view = !item.cull || !outside_frustum(bounds, vp);
    bool casts = casts_sun_shadows(frame) && item.shadow != ShadowCasting::OFF;
    // Skipping here, before the cache is asked, means that a mesh neither seen nor casting isn't
    // uploaded.
    if (!in_view && !casts) continue;
    const auto& surfaces = item.instances ? _gpu.instanced(*item.instances) : _gpu.mesh(*mesh);
    // Registers the owners with the cache, so that collect() can free their GPU copies once the
    // resources are gone.
    if (item.instances) _gpu.track(item.instances);
    _gpu.track(item.instances ? item.instances->mesh() : item.mesh);
    if (in_view) ++_stats.objects;
    glm::vec3 origin(item.transform[3]);
    // Distance along the view direction, measured from the item's origin. All surfaces of an item
    // share it, and the stable sort keeps those of equal rank in mesh order.
    float depth = glm::dot(origin - _fs.camera_pos, cam_forward);
    for (size_t si = 0; si < surfaces.size(); ++si) {
      if (surfaces[si].count <= 0) continue;
      MaterialRef m = item.material_override ? item.material_override : mesh->surface_material(si);
      DrawCall c;
      c.surface = surfaces[si];
      c.material = m.get();
      // No material means the standard shader; inline source takes precedence over a shader name.
      c.program = !m ? _shaders.standard()
                     : (!m->source().empty() ? _shaders.by_source(m->source()) : _shaders.by_name(m->shader_name()));
      if (!c.program) continue;
      c.transform = item.transform;
      // Bones are passed on only for surfaces that carry skinning data; others in the same item
      // are drawn rigid.
      c.bones = item.bone_matrices && c.surface.skinned ? item.bone_matrices.get() : nullptr;
      c.instances = instances;
      c.shadow = item.shadow;
      // An invalid box makes outside_frustum() answer false, so an unculled item also stays in
      // every shadow cascade.
      c.bounds = item.cull ? bounds : Aabb{};
      c.in_view = in_view;
      c.depth = depth;
      c.transparent = m && m->transparent();
      c.priority = m ? m->render_priority : 0;
      calls.push_back(c);
    }
  }
  // Opaque calls grouped by program and material; blended ones after them, far to near.
  std::stable_sort(calls.begin(), calls.end(), [](const DrawCall& a, const DrawCall& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    if (a.transparent) {
      // A lower priority draws earlier and so ends up beneath: priority 0 comes before priority 1
      // even if it is nearer. Distance decides only between equals.
      if (a.priority != b.priority) return a.priority < b.priority;
      return a.depth > b.depth;
    }
    // The order of the pointers has no meaning; it just puts equal programs and materials side by
    // side, so draw_calls() switches less often.
    if (a.program != b.program) return a.program < b.program;
    return a.material < b.material;
  });

  // Clockwise triangles are front faces, the reverse of GL's default; the cull modes in
  // apply_state() rely on it.
  glFrontFace(GL_CW);
  _fs.shadows = frame.sun.enabled && frame.sun.shadows;
  // Has to run before hdr.bind(), because it binds its own framebuffer and viewport.
  if (_fs.shadows) shadow_pass(frame, calls, aspect);

  hdr.bind();
  const glm::vec3& bg = frame.environment.background;
  // A background alpha of 0 survives to the output because post_pass() then keeps the scene's
  // alpha.
  glClearColor(bg.r, bg.g, bg.b, frame.environment.transparent_background ? 0.0f : 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A new stamp makes each program take its frame uniforms again; one used in the shadow pass
  // would otherwise keep the light's matrices.
  ++_stamp;
  draw_calls(calls, false);
  post_pass(frame.environment, hdr, out);
  // The frame belongs to the caller. A null pointer here also tells bind_material() that later 2D
  // draws have no frame globals.
  _fs.frame = nullptr;
}

// Renders depth from the sun into an atlas with one square tile per cascade, side by side. While
// it runs, _fs.view and _fs.projection hold the light's matrices, so draw_calls() works unchanged
// for both passes.
void Renderer::shadow_pass(const SceneFrame& frame, const std::vector<DrawCall>& calls, float aspect) {
  const SunData& sun = frame.sun;
  int cascades = std::clamp(sun.cascades, 1, 2);
  _fs.cascades = cascades;
  count_memory(_shadow.ensure(RenderTarget::Kind::DEPTH_ONLY, _shadow_size * cascades, _shadow_size));
  _shadow.bind();
  glClear(GL_DEPTH_BUFFER_BIT);
  glm::vec3 dir = glm::normalize(sun.direction);
  // lookAt() needs an up vector that isn't parallel to the direction, so a nearly vertical sun
  // uses the z axis.
  glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  float near_plane = frame.camera.near_plane;
  // Shadows end at the shadow distance or the camera's far plane, whichever is nearer. The inner
  // maximum keeps a short shadow distance from falling at or before the near plane.
  float far_plane = std::min(frame.camera.far_plane, std::max(sun.shadow_distance, near_plane + 0.1f));
  // The first cascade takes the nearest 30% of the range: from 0.1 to 100.1 the split is at 30.1.
  // With one cascade it covers everything.
  float split = cascades == 2 ? near_plane + (far_plane - near_plane) * 0.3f : far_plane;
  _fs.shadow_split = split;
  glm::mat4 inv_view = glm::inverse(frame.camera.view);
  glm::mat4 light_rot = glm::lookAt(glm::vec3(0), dir, up);
  glm::mat4 saved_view = _fs.view, saved_proj = _fs.projection;
  float depth_range0 = 1;
  for (int k = 0; k < cascades; ++k) {
    float n0 = k == 0 ? near_plane : split, n1 = k == 0 ? split : far_plane;
    CameraData slice = frame.camera;
    slice.near_plane = n0;
    slice.far_plane = n1;
    glm::mat4 inv = inv_view * glm::inverse(slice.projection(aspect));
    glm::vec3 corners[8];
    glm::vec3 center(0);
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i choose the sides of the clip cube, so 0 to 7 visit its eight
      // corners; dividing by w gives world positions.
      glm::vec4 p = inv * glm::vec4((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1, 1);
      corners[i] = glm::vec3(p) / p.w;
      center += corners[i] / 8.0f;
    }
    float radius = 0;
    for (auto& c : corners) radius = std::max(radius, glm::length(c - center));
    // A sphere around the slice keeps its size as the camera turns, where a tight box would not.
    // Rounding up to sixteenths hides small float differences (10.03 becomes 10.0625), so the
    // texel size stays constant from frame to frame.
    radius = std::ceil(radius * 16.0f) / 16.0f;
    // Snap the centre to whole texels so shadow edges stay still while the camera glides.
    float texel = 2.0f * radius / float(_shadow_size);
    glm::vec3 lc = glm::vec3(light_rot * glm::vec4(center, 1));
    // With a texel of 0.02, an x of 3.517 becomes 175 * 0.02 = 3.5. The light's own axes are used
    // because the map's texel grid lies along them.
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    center = glm::vec3(glm::inverse(light_rot) * glm::vec4(lc, 1));
    // Pulls the light 60 units further back than the sphere needs, so that casters between the sun
    // and the visible slice still fall inside the depth range.
    float back = radius + 60.0f;
    _fs.view = glm::lookAt(center - dir * back, center, up);
    float depth_range = back + radius;
    _fs.projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, depth_range);
    if (k == 0) depth_range0 = depth_range;
    glm::mat4 to_atlas(1.0f);
    // Maps clip space from -1..1 to this cascade's part of the atlas. For the second of two, the
    // centre is 0.75 and the half width 0.25, which gives x from 0.5 to 1.
    to_atlas = glm::translate(to_atlas, glm::vec3((0.5f + float(k)) / float(cascades), 0.5f, 0.5f));
    to_atlas = glm::scale(to_atlas, glm::vec3(0.5f / float(cascades), 0.5f, 0.5f));
    _fs.shadow_matrix[k] = to_atlas * _fs.projection * _fs.view;
    if (k == 0) _fs.shadow_texel_world = texel;
    // Confines the cascade to its tile; the clear above ignored the viewport and covered the whole
    // atlas at once.
    glViewport(k * _shadow_size, 0, _shadow_size, _shadow_size);
    // Each cascade has its own matrices, so the programs must take their uniforms again.
    ++_stamp;
    draw_calls(calls, true);
  }
  _fs.shadow_depth_range = depth_range0;
  // The main pass needs the camera's matrices back.
  _fs.view = saved_view;
  _fs.projection = saved_proj;
}

// Sets what is the same for all draws of a pass. The stamp kept per program limits this to once
// per program and pass, so _stamp must be raised whenever _fs changes.
void Renderer::frame_uniforms(ShaderProgram& p, bool shadow_pass) {
  uint64_t& stamp = _program_stamp[&p];
  if (stamp == _stamp) return;
  stamp = _stamp;
  const SceneFrame& f = *_fs.frame;
  const Environment& env = f.environment;
  p.set("u_view", _fs.view);
  p.set("u_projection", _fs.projection);
  p.set("u_camera_pos", _fs.camera_pos);
  p.set("u_time", float(now_seconds() - _start_seconds));
  p.set("u_viewport", _fs.viewport);
  p.set("u_shadow_pass", shadow_pass);
  p.set("u_ambient", env.ambient_color * env.ambient_energy);
  p.set("u_sun_enabled", f.sun.enabled);
  // Normalising a zero vector gives NaN, so a sun without direction shines straight down.
  p.set("u_sun_dir", glm::length(f.sun.direction) > 0 ? glm::normalize(f.sun.direction) : glm::vec3(0, -1, 0));
  p.set("u_sun_color", f.sun.color * f.sun.energy);
  // The uniform arrays have a fixed length; lights past MAX_POINT_LIGHTS are left out in list
  // order, not by distance.
  int n = std::min<int>(int(f.lights.size()), MAX_POINT_LIGHTS);
  glm::vec3 pos[MAX_POINT_LIGHTS], col[MAX_POINT_LIGHTS];
  float range[MAX_POINT_LIGHTS], att[MAX_POINT_LIGHTS];
  for (int i = 0; i < n; ++i) {
    pos[i] = f.lights[size_t(i)].position;
    col[i] = f.lights[size_t(i)].color * f.lights[size_t(i)].energy;
    range[i] = f.lights[size_t(i)].range;
    att[i] = f.lights[size_t(i)].attenuation;
  }
  p.set("u_light_count", n);
  p.set_array("u_light_pos", pos, n);
  p.set_array("u_light_color", col, n);
  p.set_array("u_light_range", range, n);
  p.set_array("u_light_atten", att, n);
  // Off while the map itself is being drawn, since a texture can't be sampled while it is the
  // render target.
  bool shadows = _fs.shadows && !shadow_pass;
  p.set("u_shadow_enabled", shadows);
  if (shadows) {
    p.set_array("u_shadow_matrix", _fs.shadow_matrix, 2);
    p.set("u_shadow_cascades", _fs.cascades);
    p.set("u_shadow_split", _fs.shadow_split);
    // Turns a bias in world units into the map's 0..1 depth: 0.1 over a range of 100 becomes
    // 0.001. The normal bias below goes the other way, from texels to world units. Both use the
    // first cascade's figures.
    p.set("u_shadow_bias", f.sun.bias / std::max(_fs.shadow_depth_range, 0.001f));
    p.set("u_shadow_normal_bias", f.sun.normal_bias * _fs.shadow_texel_world);
    p.set("u_shadow_opacity", f.sun.opacity);
    p.set("u_shadow_blur", f.sun.blur);
    p.set("u_shadow_texel", glm::vec2(1.0f / float(_shadow.width()), 1.0f / float(_shadow.height())));
    p.set("u_shadow_map", 0);
  }
  p.set("u_fog_enabled", env.fog_enabled && !shadow_pass);
  p.set("u_fog_color", env.fog_color * env.fog_light_energy);
  p.set("u_fog_density", env.fog_density);
  p.set("u_fog_begin", env.fog_begin);
  p.set("u_fog_end", env.fog_end);
  p.set("u_fog_curve", env.fog_curve);
}

// Sends one value to the uniform of the same name. A name the program doesn't have is ignored and
// uses up no texture unit; each texture that is bound moves `unit` on by one.
void Renderer::apply_param(ShaderProgram& p, const std::string& name, const ShaderParam& v, int& unit) {
  if (p.location(name) < 0) return;
  std::visit(
      [&](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, TexturePtr>) {
          glActiveTexture(GLenum(GL_TEXTURE0 + unit));
          // A null texture is replaced by white, which leaves a colour multiplied by it unchanged.
          glBindTexture(GL_TEXTURE_2D, x ? _gpu.texture(*x) : _gpu.white_texture());
          if (x) _gpu.track(x);
          p.set(name, unit);
          ++unit;
        } else if constexpr (std::is_same_v<T, std::shared_ptr<Texture2D>>) {
          glActiveTexture(GLenum(GL_TEXTURE0 + unit));
          glBindTexture(GL_TEXTURE_2D, x ? _gpu.texture(*x) : _gpu.white_texture());
          p.set(name, unit);
          ++unit;
        } else if constexpr (std::is_same_v<T, glm::vec4>) {
          // A colour given to a vec3 uniform sets its rgb.
          if (p.uniform_type(name) == GL_FLOAT_VEC3) p.set(name, glm::vec3(x));
          else p.set(name, x);
        } else if constexpr (std::is_same_v<T, float>) {
          // Material::set_param() stores a double as a float, so 4.0 meant for an int uniform
          // arrives here as a float. GL rejects a float call on an int uniform, hence the
          // conversion; the int branch below does the reverse.
          if (p.uniform_type(name) == GL_INT || p.uniform_type(name) == GL_BOOL) p.set(name, int(x));
          else p.set(name, x);
        } else if constexpr (std::is_same_v<T, int>) {
          if (p.uniform_type(name) == GL_FLOAT) p.set(name, float(x));
          else p.set(name, x);
        } else {
          p.set(name, x);
        }
      },
      v);
}

// Values come from four places, weakest first: shader defaults, renderer globals, frame globals,
// the material. A weaker value is skipped when a stronger one exists, so a texture name isn't
// bound twice. Returns the next free texture unit.
int Renderer::bind_material(ShaderProgram& p, const Material* m) {
  // Unit 0 is kept for the shadow map in 3D and the batch's picture in 2D.
  int unit = 1;
  std::vector<std::string> bound;
  auto give = [&](const std::string& name, const ShaderParam& v) {
    apply_param(p, name, v, unit);
    if (std::holds_alternative<TexturePtr>(v) || std::holds_alternative<std::shared_ptr<Texture2D>>(v))
      bound.push_back(name);
  };
  for (const auto& [name, values] : p.defaults()) {
    if (m && m->param(name)) continue;
    if (_globals.count(name) || (_fs.frame && _fs.frame->globals.count(name))) continue;
    switch (values.size()) {
      case 1: give(name, ShaderParam(values[0])); break;
      case 2: give(name, ShaderParam(glm::vec2(values[0], values[1]))); break;
      case 3: give(name, ShaderParam(glm::vec3(values[0], values[1], values[2]))); break;
      default: give(name, ShaderParam(glm::vec4(values[0], values[1], values[2], values[3]))); break;
    }
  }
  const auto* frame_globals = _fs.frame ? &_fs.frame->globals : nullptr;
  for (const auto& [name, v] : _globals)
    if ((!m || !m->param(name)) && !(frame_globals && frame_globals->count(name))) give(name, v);
  if (frame_globals)
    for (const auto& [name, v] : *frame_globals)
      if (!m || !m->param(name)) give(name, v);
  if (m)
    for (const auto& [name, v] : m->params()) give(name, v);
  // A sampler nobody set would read unit 0 by default and show the shadow map or the batch's
  // picture; white is given instead.
  for (const std::string& s : p.samplers()) {
    if (std::find(bound.begin(), bound.end(), s) != bound.end()) continue;
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, _gpu.white_texture());
    p.set(s, unit);
    ++unit;
  }
  // Callers bind to unit 0 next and count on it being active.
  glActiveTexture(GL_TEXTURE0);
  return unit;
}

// Sets each of these states on every call, whatever the previous draw left, so the order of draws
// can't leak culling, depth or blending from one to another.
void Renderer::apply_state(const Material* m, ShadowCasting shadow, bool shadow_pass) {
  CullMode cull = m ? m->cull : CullMode::BACK;
  if (shadow_pass && shadow == ShadowCasting::DOUBLE_SIDED) cull = CullMode::DISABLED;
  if (cull == CullMode::DISABLED) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(cull == CullMode::BACK ? GL_BACK : GL_FRONT);
  }
  bool depth_test = !m || m->depth_test;
  if (depth_test) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
  // Accepting equal depth lets a second surface at exactly the same depth draw over the first.
  glDepthFunc(GL_LEQUAL);
  // The shadow pass consists of nothing but depth, so it writes it even for materials that have
  // depth writes off.
  glDepthMask(shadow_pass || !m || m->depth_write ? GL_TRUE : GL_FALSE);
  BlendMode blend = m && !shadow_pass ? m->blend : BlendMode::OPAQUE;
  if (blend == BlendMode::OPAQUE) {
    glDisable(GL_BLEND);
  } else {
    glEnable(GL_BLEND);
    // Additive drawing never darkens what is behind it. For MIX, alpha has factors of its own so
    // that coverage adds up properly: alpha 0.5 over an empty pixel gives 0.5, where the colour
    // factors would give 0.25.
    if (blend == BlendMode::ADD) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

// Draws a sorted list for either pass. In the shadow pass the light's frustum decides what is
// drawn, in the main pass the in_view flag computed earlier.
void Renderer::draw_calls(const std::vector<DrawCall>& calls, bool shadow_pass) {
  const ShaderProgram* current = nullptr;
  const Material* current_material = nullptr;
  bool first = true;
  if (!shadow_pass && _fs.shadows) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadow.depth());
  }
  for (const DrawCall& c : calls) {
    if (shadow_pass) {
      // Blended surfaces cast no shadow, whatever their shadow setting.
      if (c.shadow == ShadowCasting::OFF || c.transparent) continue;
      if (outside_frustum(c.bounds, _fs.projection * _fs.view)) continue;
    } else if (!c.in_view) {
      continue;
    }
    // Uniform values belong to a program while texture bindings are shared by all, so a change of
    // program sets the material up again even if it is the same one.
    if (first || c.program != current) {
      c.program->use();
      frame_uniforms(*c.program, shadow_pass);
      current = c.program;
      current_material = nullptr;
      first = false;
      bind_material(*c.program, c.material);
      current_material = c.material;
    } else if (c.material != current_material) {
      bind_material(*c.program, c.material);
      current_material = c.material;
    }
    if (!shadow_pass && _fs.shadows) {
      // Lit shaders look for the shadow map on unit 0, so it is put back after any material
      // change.
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, _shadow.depth());
    }
    apply_state(c.material, c.shadow, shadow_pass);
    ShaderProgram& p = *c.program;
    p.set("u_model", c.transform);
    // Keeps normals perpendicular to their surface under uneven scaling: stretching x by 2 must
    // halve a normal's x, not double it.
    p.set("u_normal_matrix", glm::mat3(glm::inverseTranspose(glm::mat3(c.transform))));
    p.set("u_instanced", c.instances >= 0);
    p.set("u_skinned", c.bones != nullptr);
    // The shader's array has a fixed length; bones beyond MAX_BONES aren't sent.
    if (c.bones) p.set_array("u_bones", c.bones->data(), std::min<int>(int(c.bones->size()), MAX_BONES));
    glBindVertexArray(c.surface.vao);
    // Without a colour array the shader reads the context's current value for slot 2, which may be
    // left from elsewhere, so it is set to white.
    if (!c.surface.has_colors) glVertexAttrib4f(2, 1, 1, 1, 1);
    // A plain mesh has -1 here and goes through the same instanced calls with one instance.
    int n = std::max(c.instances, 1);
    {
      DriverAllocations driver;
      if (c.surface.indexed)
        glDrawElementsInstanced(GL_TRIANGLES, c.surface.count, GL_UNSIGNED_INT, nullptr, n);
      else
        glDrawArraysInstanced(GL_TRIANGLES, 0, c.surface.count, n);
    }
    ++_stats.draw_calls;
    // 36 indices drawn for 10 instances count as 120 triangles.
    _stats.primitives += int64_t(c.surface.count / 3) * n;
  }
  glBindVertexArray(0);
  // glClear skips depth while depth writes are off, so a last material without them would spoil
  // the next clear.
  glDepthMask(GL_TRUE);
}

// Tone-maps hdr into out with one large triangle. The two may differ in size: the viewport is
// out's, and hdr's linear filter does the scaling.
void Renderer::post_pass(const Environment& env, RenderTarget& hdr, RenderTarget& out) {
  out.bind();
  glDisable(GL_DEPTH_TEST);
  // The triangle winds counter-clockwise, a back face under the clockwise rule set in
  // draw_scene(), so culling would remove it.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  ShaderProgram* p = _shaders.by_source(POST_SHADER);
  p->use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, hdr.color());
  p->set("u_scene", 0);
  p->set("u_tonemap", env.tonemap == ToneMap::FILMIC ? 1 : 0);
  p->set("u_exposure", env.exposure);
  // The tone curve is 0 at 0, and the shader divides by the curve at this value, so it must stay
  // above zero.
  p->set("u_white", std::max(env.white, 0.001f));
  p->set("u_srgb", env.output_srgb);
  p->set("u_adjust", env.adjustments);
  p->set("u_bcs", glm::vec3(env.brightness, env.contrast, env.saturation));
  p->set("u_keep_alpha", env.transparent_background);
  glBindVertexArray(_empty_vao);
  {
    DriverAllocations driver;
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
}

// Fills the shared 2D buffers and leaves _vao_2d bound, which draw_2d_range() needs. Buffers only
// ever grow; smaller data overwrites the start of the existing storage.
void Renderer::upload_2d(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices) {
  glBindVertexArray(_vao_2d);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo_2d);
  size_t vbytes = vertices.size_bytes();
  if (vbytes > _vbo_2d_cap) {
    // Only the growth is counted: going from 1000 to 1500 bytes adds 500.
    count_memory(int64_t(vbytes) - int64_t(_vbo_2d_cap));
    _vbo_2d_cap = vbytes;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vbytes), vertices.data(), GL_STREAM_DRAW);
  } else if (vbytes > 0) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), vertices.data());
  }
  // Indices past the vertex list would read out of the buffer: their triangles are dropped.
  std::vector<uint32_t> safe;
  std::span<const uint32_t> idx = indices;
  for (uint32_t i : indices)
    if (i >= vertices.size()) {
      // The copy is made only once a bad index turns up; a single pass then blanks every affected
      // triangle, so the outer search can stop.
      safe.assign(indices.begin(), indices.end());
      for (size_t t = 0; t + 2 < safe.size(); t += 3)
        if (safe[t] >= vertices.size() || safe[t + 1] >= vertices.size() || safe[t + 2] >= vertices.size())
          safe[t] = safe[t + 1] = safe[t + 2] = 0;  // degenerate: draws nothing
      // `safe` is declared outside the loop because this view must last until the upload below.
      idx = safe;
      break;
    }
  size_t ibytes = idx.size_bytes();
  if (ibytes > _ibo_2d_cap) {
    count_memory(int64_t(ibytes) - int64_t(_ibo_2d_cap));
    _ibo_2d_cap = ibytes;
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(ibytes), idx.data(), GL_STREAM_DRAW);
  } else if (ibytes > 0) {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), idx.data());
  }
}

// Draws one batch from the buffers filled by upload_2d(), with the canvas shader unless a material
// is given.
void Renderer::draw_2d_range(const DrawBatch& batch, size_t index_total, const Material* material) {
  if (batch.index_count == 0 || size_t(batch.first_index) >= index_total) return;
  // Cuts the range to the uploaded indices and to whole triangles: 30 indices from 90 in a list of
  // 100 leave 10, so 9 are drawn.
  uint32_t count = uint32_t(std::min<size_t>(batch.index_count, index_total - batch.first_index)) / 3 * 3;
  glm::ivec2 size = output_size();
  ShaderProgram* p = material ? (!material->source().empty() ? _shaders.by_source(material->source())
                                                             : _shaders.by_name(material->shader_name()))
                              : _shaders.by_source(CANVAS_SHADER);
  p->use();
  // Puts the origin at the top left with y pointing down, in output pixels.
  p->set("u_projection", glm::ortho(0.0f, float(size.x), float(size.y), 0.0f, -1.0f, 1.0f));
  p->set("u_view", glm::mat4(1.0f));
  p->set("u_model", glm::mat4(1.0f));
  p->set("u_viewport", glm::vec2(size));
  p->set("u_time", float(now_seconds() - _start_seconds));
  bind_material(*p, material);
  // A material's own "tex" wins over the batch's picture. Otherwise the picture goes to unit 0,
  // replacing the white that bind_material() gave an unset sampler.
  if (!(material && material->param("tex"))) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch.texture ? _gpu.texture(*batch.texture) : _gpu.white_texture());
    p->set("tex", 0);
  }
  p->set("u_tex_size", batch.texture ? glm::vec2(batch.texture->width(), batch.texture->height()) : glm::vec2(1));
  if (batch.clip.on) {
    glEnable(GL_SCISSOR_TEST);
    // Clip rectangles count from the top, GL from the bottom: at height 600, y 10 and h 50 give
    // 540. A negative size is a GL error, so it becomes an empty box.
    glScissor(batch.clip.x, size.y - (batch.clip.y + batch.clip.h), std::max(batch.clip.w, 0), std::max(batch.clip.h, 0));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  {
    DriverAllocations driver;
    // The pointer argument is a byte offset into the bound index buffer; first index 6 means byte
    // 24.
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(size_t(batch.first_index) * sizeof(uint32_t)));
  }
  ++_stats.draw_calls;
  _stats.primitives += count / 3;
}

// 2D is painted in submission order with no depth test, and triangles of either winding show.
static void begin_2d_state() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Switching the scissor off matters beyond 2D, as it would also cut later clears and the blit in
// end_frame().
static void end_2d_state() {
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

// Uploads the canvas once and draws its batches in order, so later ones lie on top.
void Renderer::draw_canvas(const Canvas& canvas) {
  if (!_ok || canvas.indices().empty()) return;
  _output.bind();
  begin_2d_state();
  upload_2d(canvas.vertices(), canvas.indices());
  for (const DrawBatch& b : canvas.batches()) draw_2d_range(b, canvas.indices().size(), b.material);
  end_2d_state();
  _stats.video_memory = _gpu.video_memory();
}

void Renderer::draw_2d(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices, const DrawBatch& batch,
                       const Material* material) {
  if (!_ok || indices.empty()) return;
  _output.bind();
  begin_2d_state();
  upload_2d(vertices, indices);
  draw_2d_range(batch, indices.size(), material);
  end_2d_state();
  _stats.video_memory = _gpu.video_memory();
}

// Copies the output to the window and swaps. _output isn't touched, so capture() still returns
// this frame until the next begin_frame().
void Renderer::end_frame(bool present) {
  if (!_ok) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (present && _window && _window->is_open()) {
    glm::ivec2 ws = _window->size();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _output.fbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // When a fixed output size differs from the window's, the picture is stretched without
    // smoothing.
    glBlitFramebuffer(0, 0, _output.width(), _output.height(), 0, 0, ws.x, ws.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _window->swap();
  }
  _stats.video_memory = _gpu.video_memory();
}

Image Renderer::read_pixels(unsigned fbo, int w, int h) {
  Image img(w, h);
  std::vector<uint8_t> rows(size_t(w) * size_t(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  // Rows come without padding, so the flip below can find row r at byte r * w * 4.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows run bottom-up; images run top-down.
  for (int y = 0; y < h; ++y)
    std::copy_n(rows.data() + size_t(h - 1 - y) * size_t(w) * 4, size_t(w) * 4, img.bytes().data() + size_t(y) * size_t(w) * 4);
  return img;
}

Image Renderer::capture() {
  // Gives an empty image before the first begin_frame(), when there is no framebuffer yet.
  if (!_ok || !_output.fbo()) return {};
  return read_pixels(_output.fbo(), _output.width(), _output.height());
}

Image Renderer::capture(const Texture& target) {
  if (!_ok || !target.is_render_target()) return {};
  // Reading a texture back takes a framebuffer around it. This one borrows the texture, so its
  // destructor removes the framebuffer and depth buffer but leaves the picture.
  RenderTarget tmp;
  tmp.ensure(RenderTarget::Kind::COLOR8, target.width(), target.height(), _gpu.texture(target));
  Image img = read_pixels(tmp.fbo(), target.width(), target.height());
  return img;
}

}  // namespace engine
