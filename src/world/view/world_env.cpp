// WorldEnv: environment and sun set-up, the following camera with its shake.
#include "world/view/world_env.h"

#include <algorithm>
#include <cmath>

#include "engine/rng.h"
#include "engine/scene_tree.h"

namespace world {
namespace {
constexpr double DEG = 3.14159265358979323846 / 180.0;
glm::vec3 rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }
}  // namespace

void WorldEnv::setup(const ThemeEnv& t, int quality, bool safe) {
  // The three child nodes are made on the first call and reused later, so setup can run again with
  // another theme without adding a second sun or camera.
  if (!_env) _env = make_child<engine::WorldEnvironment>("Environment");
  engine::Environment& e = _env->environment;
  e.background = rgb(t.bg_color());
  e.ambient_color = rgb(t.ambient);
  e.ambient_energy = static_cast<float>(t.ambient_e);
  e.tonemap = engine::ToneMap::FILMIC;
  e.exposure = static_cast<float>(t.exposure);
  e.white = 6.0f;
  e.adjustments = !safe;
  e.saturation = 1.1f;
  e.contrast = 1.08f;
  e.brightness = 1.0f;
  // Fog distances follow the distance at set-up, not later zoom changes.
  e.fog_enabled = t.fog_amt > 0.0 && !safe;
  e.fog_color = rgb(t.fog_color());
  e.fog_light_energy = 1.0f;
  e.fog_density = static_cast<float>(t.fog_amt);
  // With the default distance of 24, fog begins at 17.28 and ends at 46.8.
  e.fog_begin = 0.72f * cam_dist;
  e.fog_end = 1.95f * cam_dist;
  e.fog_curve = 1.0f;

  if (!_sun) _sun = make_child<engine::DirectionalLight3D>("Sun");
  _sun->set_rotation_degrees(glm::vec3(t.sun_rot));
  _sun->color = rgb(t.sun);
  _sun->energy = static_cast<float>(t.sun_e);
  // Quality 0 gives no shadows, 1 one cascade and 2 two.
  _sun->shadows = quality >= 1;
  _sun->shadow_bias = 0.04f;
  _sun->shadow_normal_bias = 1.2f;
  _sun->shadow_blur = 1.0f;
  _sun->cascades = quality >= 2 ? 2 : 1;
  _sun->shadow_distance = 48.0f;
  _sun->shadow_opacity = 0.78f;

  if (!_camera) _camera = make_child<engine::Camera3D>("Camera");
  _camera->fov = cam_fov;
  _camera->near_plane = 2.0f;
  _camera->far_plane = 120.0f;
  _camera->make_current();
}

float WorldEnv::device_zoom(bool mobile, glm::vec2 screen_px, float dpi) {
  // The dpi test also guards the division below.
  if (!mobile || dpi <= 0.0f) return 1.0f;
  // For example, 2340 x 1080 at 400 dpi is about 6.4 inches, which gives 0.88.
  const float inches = std::sqrt(screen_px.x * screen_px.x + screen_px.y * screen_px.y) / dpi;
  return inches < 7.5f ? 0.88f : 1.0f;
}

glm::vec3 WorldEnv::cam_offset() const {
  // At distance 24 and zoom 1 this gives about 17.55 up and 11.57 along both x and z.
  const double p = PITCH * DEG, y = YAW * DEG, k = static_cast<double>(cam_dist) * zoom;
  return glm::vec3(static_cast<float>(std::sin(y) * std::cos(p) * k), static_cast<float>(std::sin(p) * k),
                   static_cast<float>(std::cos(y) * std::cos(p) * k));
}

float WorldEnv::fov_for(glm::vec2 viewport, float wide_fov) {
  const double a = viewport.x / std::max(viewport.y, 1.0f);
  if (a >= 1.7) return wide_fov;
  // h is the horizontal angle at aspect 1.7. A 4:3 viewport with a wide_fov of 34 comes out at
  // about 42.6 degrees.
  const double h = 2.0 * std::atan(std::tan(wide_fov / 2.0 * DEG) * 1.7);
  return static_cast<float>(2.0 * std::atan(std::tan(h / 2.0) / a) / DEG);
}

void WorldEnv::snap_to(glm::vec3 p) {
  target = p;
  // Skips the easing and leaves out lead, which process() then blends in.
  _smoothed = p;
  _place_camera();
}

void WorldEnv::add_shake(float a) {
  if (shake_setting && !shake_setting()) return;
  shake = std::min(MAX_SHAKE, shake + a);
}

void WorldEnv::process(double dt) {
  if (!_camera) return;
  // At 60 frames a second k is 0.1. The cap, reached from dt = 1/6 s, stops a long frame from
  // overshooting the goal.
  const float k = std::min(1.0f, 6.0f * static_cast<float>(dt));
  const glm::vec3 goal = target + lead;
  // At k = 1 land exactly on the goal (no rounding residue from the blend).
  _smoothed = k >= 1.0f ? goal : _smoothed + (goal - _smoothed) * k;
  // A full shake of 1.5 fades out in 0.6 seconds.
  shake = std::max(0.0f, shake - 2.5f * static_cast<float>(dt));
  _place_camera();
}

void WorldEnv::on_enter_tree() { _follow_view(); }

void WorldEnv::notification(int what) {
  if (what == engine::NOTIFY_VIEW_RESIZED) _follow_view();
}

void WorldEnv::_follow_view() {
  if (!tree()) return;
  viewport = glm::vec2(tree()->view_size());
  _place_camera();
}

void WorldEnv::_place_camera() {
  if (!_camera) return;
  // Recomputed at each placement, so it replaces the plain cam_fov that setup() wrote.
  _camera->fov = fov_for(viewport, cam_fov);
  glm::vec3 jolt(0.0f);
  if (shake > 0.0f) {
    engine::Rng& r = engine::Rng::global();
    jolt = glm::vec3(r.R(-1, 1), r.R(-1, 1), r.R(-1, 1)) * (shake * 0.25f);
  }
  _camera->set_position(_smoothed + cam_offset() + jolt);
  // The jolt moves eye and look-at point alike, so a shake shifts the picture without turning the
  // camera.
  _camera->look_at(_smoothed + jolt + glm::vec3(0, 0.8f, 0));
}

}  // namespace world
