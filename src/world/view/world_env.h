// WorldEnv: the look of a level and its one camera. Builds the environment (background, ambient,
// filmic tone mapping, fog, colour adjustment) and the sun from the theme, and a camera that
// follows a target from a fixed direction above +x, +z and never turns. The play session makes it
// first when it builds a level; the title screen makes one for its camp backdrop. The owner
// writes `target`, `lead` and `zoom` and calls add_shake(); process() moves the camera. The
// viewport follows the scene tree's view size (the window): read on entering the tree and again
// on every resize, so narrower screens get a wider vertical field of view.
#pragma once
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/node.h"
#include "engine/scene/camera_light.h"
#include "world/theme.h"

namespace world {

class WorldEnv : public engine::Node {
 public:
  static constexpr double PITCH = 47.0;  // degrees
  static constexpr double YAW = 45.0;
  static constexpr float MAX_SHAKE = 1.5f;

  explicit WorldEnv(std::string name = "WorldEnv") : Node(std::move(name)) {}

  float cam_dist = 24.0f;
  float cam_fov = 34.0f;
  glm::vec3 target{0.0f};
  glm::vec3 lead{0.0f};
  float zoom = 1.0f;
  float shake = 0.0f;
  glm::vec2 viewport{1280.0f, 720.0f};  // visible size in pixels: the tree's view size
  // The "shake" setting, asked at every shake; empty: on.
  std::function<bool()> shake_setting;

  // quality: graphics quality 0..2; safe: the safe-mode setting (no fog, no colour adjustment).
  void setup(const ThemeEnv& env, int quality, bool safe);

  // 0.88 on a mobile device whose screen diagonal is under 7.5 inches, else 1.
  static float device_zoom(bool mobile, glm::vec2 screen_px, float dpi);
  glm::vec3 cam_offset() const;
  // Vertical field of view for a viewport: 34° on screens at least 1.7 wide, else the horizontal
  // view of a 1.7 screen kept.
  static float fov_for(glm::vec2 viewport, float wide_fov = 34.0f);
  void snap_to(glm::vec3 p);
  void add_shake(float a);

  void process(double dt) override;
  void on_enter_tree() override;
  void notification(int what) override;

  engine::Camera3D* camera() const { return _camera; }
  engine::DirectionalLight3D* sun() const { return _sun; }
  engine::WorldEnvironment* environment() const { return _env; }
  glm::vec3 smoothed() const { return _smoothed; }

 private:
  void _place_camera();
  void _follow_view();

  glm::vec3 _smoothed{0.0f};
  engine::Camera3D* _camera = nullptr;
  engine::DirectionalLight3D* _sun = nullptr;
  engine::WorldEnvironment* _env = nullptr;
};

}  // namespace world
