// The shader prelude, the standard shader and loading by name; see shader_library.h.
#include "engine/render/shader_library.h"

#include "engine/files.h"
#include "engine/log.h"

namespace engine {

namespace {

// Assembles GLSL from shared text blocks and hands out compiled programs, each built on first
// request. shader_prelude puts the version line, the stage define, these common uniforms and one
// stage's helper functions in front of a shader, whose single source holds both stages behind
// #ifdef VERTEX and #ifdef FRAGMENT. Lookups by file name and by source text each have their own
// cache, and both fall back to the standard program when a build fails. Programs are built with
// the _gles value current at the first lookup, so it has to be set before then.
const char* COMMON = R"(
#define MAX_BONES 48
#define MAX_POINT_LIGHTS 8
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform mat3 u_normal_matrix;
uniform vec3 u_camera_pos;
uniform float u_time;
uniform vec2 u_viewport;
uniform bool u_instanced;
uniform bool u_skinned;
uniform mat4 u_bones[MAX_BONES];
uniform bool u_shadow_pass;
uniform vec3 u_ambient;
uniform bool u_sun_enabled;
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform int u_light_count;
uniform vec3 u_light_pos[MAX_POINT_LIGHTS];
uniform vec3 u_light_color[MAX_POINT_LIGHTS];
uniform float u_light_range[MAX_POINT_LIGHTS];
uniform float u_light_atten[MAX_POINT_LIGHTS];
uniform bool u_shadow_enabled;
uniform sampler2D u_shadow_map;
uniform int u_shadow_cascades;
uniform mat4 u_shadow_matrix[2];
uniform float u_shadow_split;
uniform float u_shadow_bias;
uniform float u_shadow_normal_bias;
uniform float u_shadow_opacity;
uniform float u_shadow_blur;
uniform vec2 u_shadow_texel;
uniform bool u_fog_enabled;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform float u_fog_begin;
uniform float u_fog_end;
uniform float u_fog_curve;
vec3 srgb_to_linear(vec3 c) {
  return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}
)";

// A vertex is skinned first, then placed by its instance, then by u_model. Instance attributes
// hold matrix rows while mat4() takes columns, hence the transpose. Bone weights need not sum to
// 1: 0.5 and 0.25 are divided by 0.75 and act as 2/3 and 1/3. A vertex with no weight stays
// unskinned, and a zero normal becomes straight up instead of dividing by zero.
const char* VERTEX_PART = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in uvec4 a_bones;
layout(location = 5) in vec4 a_weights;
layout(location = 6) in vec4 a_instance_row0;
layout(location = 7) in vec4 a_instance_row1;
layout(location = 8) in vec4 a_instance_row2;
layout(location = 9) in vec4 a_instance_color;
mat4 engine_instance_matrix() {
  if (!u_instanced) return mat4(1.0);
  return transpose(mat4(a_instance_row0, a_instance_row1, a_instance_row2, vec4(0.0, 0.0, 0.0, 1.0)));
}
vec4 engine_instance_color() { return u_instanced ? a_instance_color : vec4(1.0); }
mat4 engine_skin_matrix() {
  if (!u_skinned) return mat4(1.0);
  mat4 m = u_bones[a_bones.x] * a_weights.x + u_bones[a_bones.y] * a_weights.y +
           u_bones[a_bones.z] * a_weights.z + u_bones[a_bones.w] * a_weights.w;
  float total = a_weights.x + a_weights.y + a_weights.z + a_weights.w;
  return total > 0.0 ? m * (1.0 / total) : mat4(1.0);
}
vec3 engine_world_position() {
  return (u_model * engine_instance_matrix() * engine_skin_matrix() * vec4(a_position, 1.0)).xyz;
}
vec3 engine_world_normal() {
  vec3 n = u_normal_matrix * mat3(engine_instance_matrix()) * mat3(engine_skin_matrix()) * a_normal;
  float l = length(n);
  return l > 0.0 ? n / l : vec3(0.0, 1.0, 0.0);
}
vec4 engine_clip(vec3 world) { return u_projection * u_view * vec4(world, 1.0); }
)";

// View space looks down -z, so depth is negated to grow away from the camera, both for choosing
// the cascade and for fog. Points outside the shadow map count as lit. Nine taps are averaged:
// with 3 blocked and opacity 0.6, the sun keeps 1 - 1/3 * 0.6 = 0.8. A blur of 0 puts all nine on
// one spot. A point light of range 10 and exponent 2 gives (1 - 5/10)^2 = 0.25 at distance 5, and
// nothing from its range outwards.
const char* FRAGMENT_PART = R"(
out vec4 frag_color;
float engine_shadow_tap(vec3 coord, vec2 offset) {
  float d = texture(u_shadow_map, coord.xy + offset).r;
  return coord.z - u_shadow_bias > d ? 0.0 : 1.0;
}
float engine_shadow(vec3 world_pos, vec3 normal) {
  if (!u_shadow_enabled || !u_sun_enabled) return 1.0;
  float depth = -(u_view * vec4(world_pos, 1.0)).z;
  int c = (u_shadow_cascades > 1 && depth > u_shadow_split) ? 1 : 0;
  vec3 p = world_pos + normal * u_shadow_normal_bias * (c == 1 ? 2.0 : 1.0);
  vec4 s = u_shadow_matrix[c] * vec4(p, 1.0);
  vec3 coord = s.xyz / s.w;
  if (coord.z >= 1.0 || coord.x < 0.0 || coord.x > 1.0 || coord.y < 0.0 || coord.y > 1.0) return 1.0;
  float lit = 0.0;
  vec2 step_uv = u_shadow_texel * max(u_shadow_blur, 0.0);
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) lit += engine_shadow_tap(coord, vec2(float(x), float(y)) * step_uv);
  lit /= 9.0;
  return 1.0 - (1.0 - lit) * u_shadow_opacity;
}
vec3 engine_light(vec3 albedo, vec3 world_pos, vec3 normal) {
  vec3 light = u_ambient;
  if (u_sun_enabled) {
    float ndl = max(dot(normal, -u_sun_dir), 0.0);
    if (ndl > 0.0) light += u_sun_color * ndl * engine_shadow(world_pos, normal);
  }
  for (int i = 0; i < MAX_POINT_LIGHTS; ++i) {
    if (i >= u_light_count) break;
    vec3 to_light = u_light_pos[i] - world_pos;
    float d = length(to_light);
    float range = max(u_light_range[i], 0.0001);
    if (d >= range) continue;
    float att = pow(max(1.0 - d / range, 0.0), u_light_atten[i]);
    float ndl = d > 0.0 ? max(dot(normal, to_light / d), 0.0) : 1.0;
    light += u_light_color[i] * att * ndl;
  }
  return albedo * light;
}
vec3 engine_fog(vec3 color, vec3 world_pos) {
  if (!u_fog_enabled) return color;
  float depth = -(u_view * vec4(world_pos, 1.0)).z;
  float t = clamp((depth - u_fog_begin) / max(u_fog_end - u_fog_begin, 0.0001), 0.0, 1.0);
  float amount = clamp(pow(t, u_fog_curve) * u_fog_density, 0.0, 1.0);
  return mix(color, u_fog_color, amount);
}
)";

// The alpha test comes before the shadow-pass return, so cut-out holes let light through in
// shadows too. An alpha_scissor of 0 turns the test off. Vertex colour is clamped at 0 before
// conversion because pow of a negative base is undefined in GLSL. Back faces flip their normal so
// that both sides are lit.
const char* STANDARD = R"(
uniform vec4 albedo; // = 1 1 1 1
uniform sampler2D albedo_texture;
uniform bool unshaded;
uniform bool vertex_color_srgb;
uniform float alpha_scissor;
#ifdef VERTEX
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
void main() {
  v_world = engine_world_position();
  v_normal = engine_world_normal();
  v_color = a_color * engine_instance_color();
  v_uv = a_uv;
  gl_Position = engine_clip(v_world);
}
#endif
#ifdef FRAGMENT
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
void main() {
  vec4 vc = v_color;
  if (vertex_color_srgb) vc.rgb = srgb_to_linear(max(vc.rgb, vec3(0.0)));
  vec4 c = albedo * vc * texture(albedo_texture, v_uv);
  if (alpha_scissor > 0.0 && c.a < alpha_scissor) discard;
  if (u_shadow_pass) { frag_color = vec4(1.0); return; }
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 rgb = unshaded ? c.rgb : engine_light(c.rgb, v_world, n);
  frag_color = vec4(engine_fog(rgb, v_world), c.a);
}
#endif
)";

}  // namespace

std::string shader_prelude(ShaderStage stage, bool gles) {
  // #version must come before everything but comments and blanks, so a shader given this prelude
  // can't carry its own. ES has no default float precision in fragment shaders, so it is stated
  // here.
  std::string s = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
                       : "#version 330 core\n";
  s += stage == ShaderStage::VERTEX ? "#define VERTEX 1\n" : "#define FRAGMENT 1\n";
  s += COMMON;
  s += stage == ShaderStage::VERTEX ? VERTEX_PART : FRAGMENT_PART;
  // Restarts line numbering, so compile errors count from the shader's own first line, not from
  // the prelude's.
  s += "#line 1\n";
  return s;
}

const std::string& standard_shader_source() {
  static const std::string source = STANDARD;
  return source;
}

// Tries the build once; a failed program is kept, so later calls return null without compiling
// again. Since the other lookups end here, they can return null too.
ShaderProgram* ShaderLibrary::standard() {
  if (!_standard) {
    _standard = std::make_unique<ShaderProgram>();
    _standard->build(standard_shader_source(), "standard", _gles);
  }
  return _standard->valid() ? _standard.get() : nullptr;
}

// Stores a null entry when the file is missing or doesn't build, so each bad name is read,
// compiled and logged at most once while its entry stays. A file added or edited later isn't
// noticed by a cached name.
ShaderProgram* ShaderLibrary::by_name(const std::string& name) {
  if (name.empty()) return standard();
  auto it = _by_name.find(name);
  if (it == _by_name.end()) {
    std::unique_ptr<ShaderProgram> p;
    // Names come from code, but keep them to plain file names so nothing escapes shaders/.
    bool plain = name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name != "..";
    auto text = plain ? files::read(files::root_path("shaders/" + name + ".glsl")) : std::nullopt;
    if (!text) {
      log_f("render", "shader '%s' not found in shaders/; using the standard shader", name.c_str());
    } else {
      p = std::make_unique<ShaderProgram>();
      if (!p->build(*text, name, _gles)) p.reset();
    }
    it = _by_name.emplace(name, std::move(p)).first;
  }
  // The fallback is looked up on every call and not stored under the name.
  return it->second ? it->second.get() : standard();
}

// The whole text is the key, so sources differing by one space are separate programs. Failures are
// cached as null, as in by_name.
ShaderProgram* ShaderLibrary::by_source(const std::string& source) {
  auto it = _by_source.find(source);
  if (it == _by_source.end()) {
    auto p = std::make_unique<ShaderProgram>();
    if (!p->build(source, "inline shader", _gles)) p.reset();
    it = _by_source.emplace(source, std::move(p)).first;
  }
  return it->second ? it->second.get() : standard();
}

}  // namespace engine
