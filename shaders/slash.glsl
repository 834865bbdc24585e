// Slash: the effect pool's sword-swing arcs and whirls. Each vertex carries its own strength in
// its alpha (faint at the start of the swing and toward the inside); the arc is drawn in "color",
// its alpha times the vertex alpha times "fade" (1 when the swing starts, 0 when it is gone).
// The arcs wind the other way from the terrain, so the material draws both faces; blended.
uniform vec4 color; // = 1 1 1 1
uniform float fade; // = 1

#ifdef VERTEX
out vec3 v_world;
out float v_alpha;
void main() {
  v_world = engine_world_position();
  v_alpha = a_color.a;
  gl_Position = engine_clip(v_world);
}
#endif

#ifdef FRAGMENT
in vec3 v_world;
in float v_alpha;
void main() {
  if (u_shadow_pass) discard;
  float a = clamp(color.a * v_alpha * clamp(fade, 0.0, 1.0), 0.0, 1.0);
  if (a <= 0.002) discard;
  frag_color = vec4(engine_fog(color.rgb * 1.4, v_world), a);
}
#endif
