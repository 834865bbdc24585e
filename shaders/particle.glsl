// Particles: the effect pool's small cubes, each drawn in its instance colour with a little shading
// so they keep their shape, bright enough to read against any level.
#ifdef VERTEX
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
void main() {
  v_world = engine_world_position();
  v_normal = engine_world_normal();
  v_color = a_color * engine_instance_color();
  gl_Position = engine_clip(v_world);
}
#endif

#ifdef FRAGMENT
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
void main() {
  if (u_shadow_pass) {
    frag_color = vec4(1.0);
    return;
  }
  vec3 n = normalize(v_normal);
  float shade = 0.7 + 0.3 * max(dot(n, normalize(vec3(0.4, 1.0, 0.6))), 0.0);
  frag_color = vec4(engine_fog(v_color.rgb * shade, v_world), 1.0);
}
#endif
