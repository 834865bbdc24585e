// Glow: soft light billboards (mat_glow for props and level lights; the effect pool's flashes use
// a copy). The quad turns to the camera at its instance's position and scale and glows in the
// instance colour and alpha; "flicker" wavers it like a flame, "boost" brightens the colour and
// "intensity" scales the whole glow. Drawn additively.
uniform float flicker; // = 1
uniform float boost; // = 1
uniform float intensity; // = 1

#ifdef VERTEX
out vec2 v_offset;
out vec4 v_color;
out vec3 v_world;
out float v_seed;
void main() {
  mat4 m = u_model * engine_instance_matrix();
  vec3 centre = (m * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
  float scale = length(m[0].xyz);
  vec3 right = vec3(u_view[0][0], u_view[1][0], u_view[2][0]);
  vec3 up = vec3(u_view[0][1], u_view[1][1], u_view[2][1]);
  vec3 world = centre + (right * a_position.x + up * a_position.y) * scale;
  v_offset = a_position.xy * 2.0;
  v_color = a_color * engine_instance_color();
  v_world = world;
  v_seed = dot(centre, vec3(12.9898, 78.233, 37.719));
  gl_Position = engine_clip(world);
}
#endif

#ifdef FRAGMENT
in vec2 v_offset;
in vec4 v_color;
in vec3 v_world;
in float v_seed;
void main() {
  float r = length(v_offset);
  if (r >= 1.0 || u_shadow_pass) discard;
  float fall = (1.0 - r) * (1.0 - r);
  float waver = 0.5 + 0.5 * sin(u_time * 11.0 + v_seed) * sin(u_time * 7.3 + v_seed * 1.7);
  float f = 1.0 - clamp(flicker, 0.0, 1.0) * 0.18 * waver;
  vec3 rgb = v_color.rgb * boost * intensity * f;
  frag_color = vec4(rgb, clamp(v_color.a * fall * intensity, 0.0, 1.0));
}
#endif
