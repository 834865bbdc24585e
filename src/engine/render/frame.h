// One 3D frame as a plain list: camera, environment, sun, point lights and draw items. The scene
// walk (scene/scene_collector.h) builds it from the Node tree; tests and tools may build one by
// hand. The renderer draws it without looking at any node.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/aabb.h"
#include "engine/render/environment.h"
#include "engine/render/instance_set.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

enum class ShadowCasting { OFF, ON, DOUBLE_SIDED };

struct CameraData {
  glm::mat4 view{1.0f};          // world to camera
  float fov_degrees = 70.0f;     // vertical
  float near_plane = 0.05f;
  float far_plane = 200.0f;
  bool orthographic = false;
  float ortho_size = 10.0f;      // full height of the view when orthographic
  glm::mat4 projection(float aspect) const;
  glm::vec3 position() const;
};

struct SunData {
  bool enabled = false;
  glm::vec3 direction{0, -1, 0};  // the way the light travels (the node's -z axis)
  glm::vec3 color{1, 1, 1};
  float energy = 1.0f;
  bool shadows = false;
  int cascades = 1;               // 1, or 2 splits
  float shadow_distance = 48.0f;  // shadows reach this far from the camera
  float bias = 0.04f;
  float normal_bias = 1.2f;
  float blur = 1.0f;
  float opacity = 1.0f;           // 1 = full shadow, 0 = none
};

struct PointLightData {
  glm::vec3 position{0};
  glm::vec3 color{1, 1, 1};
  float energy = 1.0f;
  float range = 5.0f;
  float attenuation = 1.0f;  // light falls as pow(1 - d / range, attenuation)
};

struct DrawItem {
  MeshRef mesh;                                 // drawn when no instances are given
  std::shared_ptr<InstanceSet> instances;       // instanced draw of instances->mesh()
  MaterialRef material_override;                // replaces every surface's material
  glm::mat4 transform{1.0f};
  ShadowCasting shadow = ShadowCasting::ON;
  // Skinned meshes: per bone, global pose * inverse global rest, in the space of `transform`.
  std::shared_ptr<const std::vector<glm::mat4>> bone_matrices;
  float cull_margin = 0.0f;                     // widens the bounds for culling
  bool cull = true;
};

struct SceneFrame {
  CameraData camera;
  Environment environment;
  SunData sun;
  std::vector<PointLightData> lights;
  std::vector<DrawItem> items;
  // Global shader parameters of this scene ("player_pos"); they win over the renderer's own.
  std::map<std::string, ShaderParam> globals;
};

}  // namespace engine
