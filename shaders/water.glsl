// Water: pool surfaces and the sea plane. UVs are world (x, z), so the pattern runs on across
// cells; vertex alpha is 1 on cells at the water's edge (foam). "deep" and "light" come from the
// level theme.
uniform vec4 deep; // = 0.07 0.26 0.7 1
uniform vec4 light; // = 0.26 0.58 0.95 1

#ifdef VERTEX
out vec3 v_world;
out vec2 v_uv;
out float v_edge;
void main() {
  vec3 world = engine_world_position();
  world.y += sin(world.x * 1.3 + u_time * 1.2) * cos(world.z * 1.1 + u_time) * 0.03 - 0.04;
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
  float swell = sin(p.x * 2.1 + u_time * 1.3) * sin(p.y * 1.7 - u_time * 1.1) * 0.5 + 0.5;
  float ripple = sin((p.x + p.y) * 3.0 + u_time * 2.0) * 0.5 + 0.5;
  vec3 col = mix(deep.rgb, light.rgb, swell * 0.55 + ripple * 0.2);
  col = mix(col, vec3(0.9, 0.95, 1.0), clamp(v_edge, 0.0, 1.0) * 0.35 * (0.6 + 0.4 * ripple));
  vec3 n = normalize(vec3((ripple - 0.5) * 0.15, 1.0, (swell - 0.5) * 0.15));
  vec3 rgb = engine_light(col, v_world, n) * 0.6 + col * 0.4;
  if (u_sun_enabled) {
    vec3 h = normalize(normalize(u_camera_pos - v_world) - u_sun_dir);
    rgb += u_sun_color * pow(max(dot(n, h), 0.0), 60.0) * 0.4;
  }
  frag_color = vec4(engine_fog(rgb, v_world), 0.82);
}
#endif
