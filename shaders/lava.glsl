// Lava: glowing, slowly churning surfaces, unlit. UVs are world (x, z); vertex alpha is 1 on cells
// at the lava's edge, where a darker crust forms.
#ifdef VERTEX
out vec3 v_world;
out vec2 v_uv;
out float v_edge;
void main() {
  vec3 world = engine_world_position();
  world.y += sin(world.x * 0.9 + u_time * 0.8) * sin(world.z * 0.7 - u_time * 0.6) * 0.04 - 0.05;
  v_world = world;
  v_uv = a_uv;
  v_edge = a_color.a;
  gl_Position = engine_clip(world);
}
#endif

#ifdef FRAGMENT
in vec3 v_world;
in vec2 v_uv;
in float v_edge;
void main() {
  if (u_shadow_pass) {
    frag_color = vec4(1.0);
    return;
  }
  vec2 p = v_uv;
  float churn = sin(p.x * 1.3 + u_time * 0.6) + sin(p.y * 1.7 - u_time * 0.5) + sin((p.x - p.y) * 2.3 + u_time * 0.9);
  float t = clamp(churn / 6.0 + 0.5, 0.0, 1.0);
  vec3 col = mix(vec3(0.75, 0.16, 0.02), vec3(1.0, 0.62, 0.12), t);
  col += vec3(1.0, 0.85, 0.4) * pow(t, 6.0) * 0.8;
  col *= 1.0 - clamp(v_edge, 0.0, 1.0) * 0.35;
  frag_color = vec4(engine_fog(col * 1.6, v_world), 1.0);
}
#endif
