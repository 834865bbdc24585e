// Cameras, lights and the environment node of a 3D scene: plain settings the scene walk copies
// into a frame. The sun shines along its own -z axis; turn it with set_rotation (Ry*Rx*Rz).
#pragma once
#include <map>
#include <string>

#include <glm/vec3.hpp>

#include "engine/render/environment.h"
#include "engine/render/frame.h"
#include "engine/render/material.h"
#include "engine/scene/node3d.h"

namespace engine {

class Camera3D : public Node3D {
 public:
  explicit Camera3D(std::string name = {}) : Node3D(std::move(name)) {}
  float fov = 70.0f;  // vertical, degrees
  float near_plane = 0.05f;
  float far_plane = 200.0f;
  bool orthographic = false;
  float ortho_size = 10.0f;

  // The walk uses the current camera of its scene; making one current clears the others there.
  void make_current();
  bool is_current() const { return _current; }
  void clear_current() { _current = false; }
  CameraData data() const;

 private:
  bool _current = false;
};

class DirectionalLight3D : public Node3D {
 public:
  explicit DirectionalLight3D(std::string name = {}) : Node3D(std::move(name)) {}
  glm::vec3 color{1, 1, 1};
  float energy = 1.0f;
  bool shadows = false;
  int cascades = 1;  // 1: one orthogonal map; 2: two splits
  float shadow_distance = 48.0f;
  float shadow_bias = 0.04f;
  float shadow_normal_bias = 1.2f;
  float shadow_blur = 1.0f;
  float shadow_opacity = 1.0f;
  SunData data() const;
};

class OmniLight3D : public Node3D {
 public:
  explicit OmniLight3D(std::string name = {}) : Node3D(std::move(name)) {}
  glm::vec3 color{1, 1, 1};
  float energy = 1.0f;
  float range = 5.0f;
  float attenuation = 1.0f;
};

// Global shader parameters set from the scene (the session writes "player_pos" here every frame);
// the walk merges every one it meets, later ones winning.
class ShaderGlobals : public Node {
 public:
  explicit ShaderGlobals(std::string name = {}) : Node(std::move(name)) {}
  void set(const std::string& name, ShaderParam v) { params[name] = std::move(v); }
  std::map<std::string, ShaderParam> params;
};

// The scene's look; the walk takes the first one it meets.
class WorldEnvironment : public Node {
 public:
  explicit WorldEnvironment(std::string name = {}) : Node(std::move(name)) {}
  Environment environment;
};

}  // namespace engine
