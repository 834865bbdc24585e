// Character: box models skinned to their bones, painted by their skin texture. Skin alpha 0 is a
// hole, about 0.75 a glowing texel (eyes, runes, embers), 1 an ordinary one. "flash" (colour, its
// alpha the amount) washes the model, e.g. when hit; "aura" (0..1) adds a rim of "aura_color".
uniform sampler2D skin;
uniform vec4 flash;
uniform float aura;
uniform vec4 aura_color; // = 1 0.85 0.4 1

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
  vec4 tex = texture(skin, v_uv);
  if (tex.a < 0.25) discard;
  if (u_shadow_pass) {
    frag_color = vec4(1.0);
    return;
  }
  vec3 albedo = tex.rgb * v_color.rgb;
  vec3 n = normalize(v_normal);
  vec3 rgb = tex.a < 0.9 ? albedo * 1.6 : engine_light(albedo, v_world, n);
  vec3 view = normalize(u_camera_pos - v_world);
  float rim = pow(1.0 - max(dot(n, view), 0.0), 2.0);
  rgb += aura_color.rgb * clamp(aura, 0.0, 1.0) * (0.25 + rim * 1.2);
  rgb = mix(rgb, flash.rgb, clamp(flash.a, 0.0, 1.0));
  frag_color = vec4(engine_fog(rgb, v_world), 1.0);
}
#endif
