// Ent: the common base of the hero and the creature. It holds identity and team, hit points,
// body radius, the facing carried by a turning pivot with the box model hung under it, the
// shared ground shadow, the hit flash, smooth turning, flat distance and the two walk cycles.
// No virtual operations: Hero and Mob add their own set-up, update and animation.
// Headless: the model, pivot and shadow are scene nodes of plain data; nothing here needs GL
// and nothing here touches the network.
#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/scene/mesh_instance.h"
#include "engine/scene/node3d.h"

namespace art {
class BoxModel;
}

namespace entities {

class Session;

class Ent : public engine::Node3D {
 public:
  static constexpr int TEAM_HERO = 0;
  static constexpr int TEAM_ENEMY = 1;
  static constexpr int TEAM_ALLY = 2;
  static constexpr float PIVOT_HEIGHT = 0.9f;
  static constexpr double FLASH_TIME = 0.18;
  static constexpr double FLASH_STRENGTH = 0.65;

  explicit Ent(std::string name = "Ent");
  ~Ent() override;

  int id = 0;                 // a hero's peer id, a creature's session id
  int team = TEAM_ENEMY;
  double hp = 10;
  double max_hp = 10;
  double radius = 0.35;
  Session* world = nullptr;
  bool dead = false;          // set by a creature's death; heroes never set it
  art::BoxModel* model = nullptr;
  engine::Node3D* pivot = nullptr;
  double yaw = 0;             // facing direction d has yaw atan2(d.x, d.z)
  double flash_t = 0;         // seconds of flash left; <= -1: tint already cleared
  engine::Color flash_col{1.0f, 0.15f, 0.1f};
  double anim_t = 0;
  double walk_phase = 0;
  engine::MeshInstance3D* shadow_blob = nullptr;

  // The pivot as a child at (0, height, 0); replaces none that exists.
  void _make_pivot(float height = PIVOT_HEIGHT);
  // Makes the pivot first when there is none; hangs m under it at (0, -height, 0).
  art::BoxModel* _set_model(std::unique_ptr<art::BoxModel> m, float height = PIVOT_HEIGHT);
  // The entity's instance of the shared ground shadow, scaled (size, 1, size), 0.04 up.
  void add_blob_shadow(float size = 0.9f);

  void set_flash(engine::Color col, double t = FLASH_TIME);
  void update_flash(double delta);
  void turn_towards(double target_yaw, double delta, double speed = 14.0);
  double flat_dist(glm::vec3 p) const;
  bool is_alive() const { return !dead && hp > 0; }

  void biped_pose(double spd_ratio, double delta, double arm_forward = 0.0);
  void quad_pose(double spd_ratio, double delta);
};

// The angle from a toward b along the shorter way round, then a + (that) × t.
double lerp_angle(double a, double b, double t);
// The shared pieces of every ground shadow, made on first use and never changed afterwards.
struct BlobShadowParts {
  engine::MeshRef quad;
  engine::MaterialRef material;
  engine::TexturePtr texture;
};
const BlobShadowParts& blob_shadow_parts();

}  // namespace entities
