// Shaders by name for materials, and the prelude every shader gets. Used by the renderer; shader
// authors (terrain, foliage, water, lava, glow, particle, character, hex, slash) read this.
//
// A shader is one file shaders/<name>.glsl (under files::root_dir()) holding both stages:
//     #ifdef VERTEX   ... void main() { ... gl_Position = ...; } #endif
//     #ifdef FRAGMENT ... void main() { ... frag_color = ...; }  #endif
// No #version line: the prelude adds "#version 330 core" or "#version 300 es" with high
// precision, so write the common subset (no uniform initialisers, `texture()` not `texture2D()`).
//
// Vertex attributes (vertex stage, declared by the prelude):
//   0 a_position vec3   1 a_normal vec3   2 a_color vec4 (float, may exceed 1; white when absent)
//   3 a_uv vec2         4 a_bones uvec4   5 a_weights vec4
//   6..8 a_instance_row0..2 vec4 (row-major 3x4 transform)   9 a_instance_color vec4
// Built-in uniforms (both stages):
//   u_model mat4, u_view mat4, u_projection mat4, u_normal_matrix mat3, u_camera_pos vec3,
//   u_time float (seconds), u_viewport vec2 (pixels), u_instanced bool, u_skinned bool,
//   u_bones[MAX_BONES] mat4, u_shadow_pass bool (true while drawing into the shadow map: only
//   depth counts, a cut-out may still `discard`).
//   Lights: u_ambient vec3 (colour x energy), u_sun_enabled bool, u_sun_dir vec3 (the way sun
//   light travels), u_sun_color vec3 (colour x energy), u_light_count int, u_light_pos[8] vec3,
//   u_light_color[8] vec3 (colour x energy), u_light_range[8] float, u_light_atten[8] float.
//   Shadows: u_shadow_enabled bool, u_shadow_map sampler2D and the matrices behind
//   engine_shadow(). Fog: u_fog_enabled bool, u_fog_color vec3, u_fog_density, u_fog_begin,
//   u_fog_end, u_fog_curve float.
// Helpers, vertex stage: engine_world_position() and engine_world_normal() (model, instance and
//   skin applied), engine_clip(world) (clip-space position), engine_instance_color().
// Helpers, fragment stage: `out vec4 frag_color`, engine_light(albedo, world_pos, normal)
//   (ambient + sun with shadow + point lights, Lambert, no specular), engine_shadow(world_pos,
//   normal) (1 lit .. 0 shadowed), engine_fog(color, world_pos), srgb_to_linear(rgb).
// Material parameters set the uniform of the same name; globals ("player_pos") likewise. A sampler
// with no texture given gets a white 1x1 texture; other unset uniforms are 0 unless the source
// gives a default on the declaring line: `uniform vec4 tint; // = 1 1 1 1`.
// Output is linear light; the renderer tone-maps afterwards. Front faces wind clockwise.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/shader_program.h"

namespace engine {

constexpr int MAX_BONES = 48;
constexpr int MAX_POINT_LIGHTS = 8;

enum class ShaderStage { VERTEX, FRAGMENT };

// The lines put before a shader source for one stage.
std::string shader_prelude(ShaderStage stage, bool gles);
// The built-in lit shader used for materials without a shader name and as the fallback.
// Parameters: albedo (vec4, default white), albedo_texture, unshaded (bool), vertex_color_srgb
// (bool: vertex colours are sRGB values, decoded to linear light), alpha_scissor (float).
const std::string& standard_shader_source();

class ShaderLibrary {
 public:
  explicit ShaderLibrary(bool gles = false) : _gles(gles) {}
  // The program of shaders/<name>.glsl, compiled on first use; the standard program when the
  // name is empty, the file is missing or does not compile (one "[render]" line per name).
  ShaderProgram* by_name(const std::string& name);
  // A program from source held in memory, cached by the source text.
  ShaderProgram* by_source(const std::string& source);
  ShaderProgram* standard();
  // Drops compiled programs so edited files are read again.
  void reload() { _by_name.clear(); _by_source.clear(); }

 private:
  bool _gles;
  std::unique_ptr<ShaderProgram> _standard;
  std::map<std::string, std::unique_ptr<ShaderProgram>> _by_name;    // null entry = failed
  std::map<std::string, std::unique_ptr<ShaderProgram>> _by_source;
};

}  // namespace engine
