// Foliage: crossed and flat plant sprites from the atlas (mat_foliage, and mat_foliage_glow whose
// "tint_mul" above 1 makes plants glow). Vertex alpha is 1 at a sprite's top and 0 at its foot:
// the tops sway in the wind and lean away from the hero ("player_pos").
uniform sampler2D atlas;
uniform vec4 tint_mul; // = 1 1 1 1
uniform vec4 abyss_color; // = 0.02 0.02 0.05 1
uniform vec3 player_pos;

#ifdef VERTEX
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec3 v_shade;
void main() {
  vec3 world = engine_world_position();
  float top = clamp(a_color.a, 0.0, 1.0);
  float phase = u_time * 1.7 + world.x * 0.9 + world.z * 0.7;
  world.x += sin(phase) * 0.05 * top;
  world.z += cos(phase * 0.8) * 0.04 * top;
  vec2 away = world.xz - player_pos.xz;
  float d = length(away);
  if (d > 0.001 && d < 1.2) world.xz += away / d * (1.2 - d) * 0.25 * top;
  v_world = world;
  v_normal = engine_world_normal();
  v_uv = a_uv;
  v_shade = a_color.rgb * engine_instance_color().rgb;
  gl_Position = engine_clip(world);
}
#endif

#ifdef FRAGMENT
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec3 v_shade;
// Floors lie at heights 6 to 12; below 4 the ground fades into the abyss, fully by -2.
const float ABYSS_TOP = 4.0;
const float ABYSS_DEPTH = 6.0;
void main() {
  vec4 tex = texture(atlas, v_uv);
  if (tex.a < 0.5) discard;
  if (u_shadow_pass) {
    frag_color = vec4(1.0);
    return;
  }
  vec3 base = tex.rgb * v_shade;
  // Thin sprites light poorly by their own normal: lean it toward the sky.
  vec3 n = normalize(mix(gl_FrontFacing ? v_normal : -v_normal, vec3(0.0, 1.0, 0.0), 0.6));
  vec3 rgb = engine_light(base * min(tint_mul.rgb, vec3(1.0)), v_world, n);
  rgb += base * max(tint_mul.rgb - vec3(1.0), vec3(0.0));
  float depth = clamp((ABYSS_TOP - v_world.y) / ABYSS_DEPTH, 0.0, 1.0);
  rgb = mix(rgb, abyss_color.rgb, depth);
  frag_color = vec4(engine_fog(rgb, v_world), 1.0);
}
#endif
