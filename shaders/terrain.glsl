// Terrain: level chunks (mat_terrain) and atlas-textured props and decorations (mat_terrain_plain).
// Vertex colour rgb is occlusion x face shade (x level tint on leaves and grass tops), alpha the
// block's emission. "reveal" cuts away what stands between the camera and the hero
// ("player_pos"); low ground sinks into "abyss_color".
uniform sampler2D atlas;
uniform bool reveal;
uniform vec3 player_pos;
uniform vec4 abyss_color; // = 0.02 0.02 0.05 1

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

// Floors lie at heights 6 to 12; below 4 the ground fades into the abyss, fully by -2.
const float ABYSS_TOP = 4.0;
const float ABYSS_DEPTH = 6.0;
const float REVEAL_RADIUS = 2.6;
const float REVEAL_RIM = 0.6;

// True for a fragment above the hero's feet inside a round window on the line from the hero to
// the camera. The rim is dithered so the window's edge reads soft without blending.
bool cut_away(vec3 p) {
  vec3 to_camera = u_camera_pos - player_pos;
  float len = length(to_camera);
  if (len < 0.001) return false;
  vec3 dir = to_camera / len;
  vec3 rel = p - player_pos;
  float along = dot(rel, dir);
  if (along < 0.6 || p.y < player_pos.y + 0.9) return false;
  float off = length(rel - dir * along);
  if (off > REVEAL_RADIUS) return false;
  if (off < REVEAL_RADIUS - REVEAL_RIM) return true;
  vec2 cell = floor(gl_FragCoord.xy);
  return mod(cell.x + cell.y, 2.0) < 0.5;
}

void main() {
  if (reveal && !u_shadow_pass && cut_away(v_world)) discard;
  vec4 tex = texture(atlas, v_uv);
  if (tex.a < 0.5) discard;  // cut-out tiles such as the rail
  if (u_shadow_pass) {
    frag_color = vec4(1.0);
    return;
  }
  vec3 albedo = tex.rgb * v_color.rgb;
  vec3 rgb = engine_light(albedo, v_world, normalize(v_normal)) + albedo * v_color.a;
  float depth = clamp((ABYSS_TOP - v_world.y) / ABYSS_DEPTH, 0.0, 1.0);
  rgb = mix(rgb, abyss_color.rgb, depth);
  frag_color = vec4(engine_fog(rgb, v_world), 1.0);
}
#endif
