// Hex: target rings and ground markers on a flat quad (UV 0..1 across it). A hexagonal ring in
// "color" with a translucent inside of alpha "fill"; "progress" (0..1) grows the inside from the
// centre, "pulse" (0..1) makes the ring throb.
uniform vec4 color; // = 1 1 1 1
uniform float fill; // = 0.18
uniform float pulse;
uniform float progress; // = 1

#ifdef VERTEX
out vec3 v_world;
out vec2 v_uv;
void main() {
  v_world = engine_world_position();
  v_uv = a_uv;
  gl_Position = engine_clip(v_world);
}
#endif

#ifdef FRAGMENT
in vec3 v_world;
in vec2 v_uv;
// 0 at the centre, 1 on the hexagon's edge (flat sides left and right).
float hex_distance(vec2 p) {
  p = abs(p);
  return max(p.x, p.x * 0.5 + p.y * 0.866025);
}
void main() {
  float d = hex_distance(v_uv * 2.0 - 1.0);
  if (d > 1.0 || u_shadow_pass) discard;
  float throb = 1.0 + clamp(pulse, 0.0, 1.0) * 0.5 * sin(u_time * 6.0);
  float alpha;
  if (d > 0.8)
    alpha = color.a;
  else if (d < clamp(progress, 0.0, 1.0) * 0.8)
    alpha = color.a * fill;
  else
    discard;
  frag_color = vec4(engine_fog(color.rgb * throb, v_world), clamp(alpha, 0.0, 1.0));
}
#endif
