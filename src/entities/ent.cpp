// Entity base: pivot and model, ground shadow, hit flash, turning and walk cycles.
#include "entities/ent.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/box_model.h"
#include "engine/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace entities {

namespace {

constexpr int SHADOW_PX = 32;
constexpr double TAU = 2.0 * std::numbers::pi;

engine::Image shadow_image() {
  engine::Image img(SHADOW_PX, SHADOW_PX);
  // The middle of pixel indices 0 to 31, which makes the blob symmetrical. Distance reaches 1 at
  // the middle of each edge and about 1.41 in the corners, where the clamp keeps alpha at 0
  // instead of letting it go negative.
  const double c = 15.5;
  for (int y = 0; y < SHADOW_PX; ++y)
    for (int x = 0; x < SHADOW_PX; ++x) {
      const double d = std::hypot(x - c, y - c) / c;
      const double a = std::clamp(1.0 - d, 0.0, 1.0) * 0.45;
      img.set_color(x, y, engine::Color(0, 0, 0, float(a)));
    }
  return img;
}

// A 1 by 1 square lying flat, facing up, centred on the origin.
engine::MeshData shadow_quad() {
  engine::Surface s;
  s.positions = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
  s.normals.assign(4, glm::vec3(0, 1, 0));
  s.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  s.indices = {0, 1, 2, 0, 2, 3};
  engine::MeshData m;
  m.surfaces.push_back(std::move(s));
  return m;
}

}  // namespace

// The remainder keeps the sign of b - a, so it is first lifted into 0..TAU and then anything above
// pi is taken the other way round. From 3.0 to -3.0 the difference -6.0 becomes about 0.283, not a
// near full turn back. The result is not wrapped: t = 1 gives 3.283, the same direction as -3.0.
double lerp_angle(double a, double b, double t) {
  double diff = std::fmod(b - a, TAU);
  if (diff < 0) diff += TAU;
  if (diff > std::numbers::pi) diff -= TAU;
  return a + diff * t;
}

const BlobShadowParts& blob_shadow_parts() {
  // Built once, on the first call, and shared by every shadow, so changing a parameter of this
  // material would change them all.
  static const BlobShadowParts parts = [] {
    BlobShadowParts p;
    p.quad = engine::Mesh::make(shadow_quad());
    p.texture = engine::Texture::from_image(shadow_image());
    auto mat = engine::Material::make();
    mat->set_param("unshaded", engine::ShaderParam(true));
    mat->set_param("albedo_texture", engine::ShaderParam(p.texture));
    mat->blend = engine::BlendMode::MIX;
    mat->depth_write = false;
    mat->cull = engine::CullMode::DISABLED;
    p.material = mat;
    return p;
  }();
  return parts;
}

Ent::Ent(std::string name) : engine::Node3D(std::move(name)) {}
Ent::~Ent() = default;

void Ent::_make_pivot(float height) {
  if (pivot) return;
  auto p = std::make_unique<engine::Node3D>("Pivot");
  p->set_position({0, height, 0});
  pivot = add_child(std::move(p));
}

art::BoxModel* Ent::_set_model(std::unique_ptr<art::BoxModel> m, float height) {
  if (!pivot) _make_pivot(height);
  // A null model leaves the current one in place, though the pivot has been made by now.
  if (!m) return model;
  // Cancels the pivot's height, so the model's origin stays at the entity's while rotations of the
  // pivot turn about a point above it. With an existing pivot, height must equal the one it was
  // made with.
  m->set_position({0, -height, 0});
  model = pivot->add_child(std::move(m));
  return model;
}

void Ent::add_blob_shadow(float size) {
  const BlobShadowParts& parts = blob_shadow_parts();
  auto mi = std::make_unique<engine::MeshInstance3D>(parts.quad, "ShadowBlob");
  mi->set_material_override(parts.material);
  mi->set_cast_shadow(engine::ShadowCasting::OFF);
  mi->set_scale({size, 1.0f, size});
  mi->set_position({0, 0.04f, 0});
  shadow_blob = add_child(std::move(mi));
}

void Ent::set_flash(engine::Color col, double t) {
  flash_col = col;
  flash_t = t;
}

// The tint fades over the last FLASH_TIME seconds: 0.09 left gives half of FLASH_STRENGTH, 0.325,
// and a longer flash stays at full strength until then. Once time runs out the tint is cleared a
// single time, and -2 marks that as done so later frames leave the model alone.
void Ent::update_flash(double delta) {
  if (!model) return;
  if (flash_t > 0) {
    flash_t -= delta;
    model->flash(flash_col, float(std::clamp(flash_t / FLASH_TIME, 0.0, 1.0) * FLASH_STRENGTH));
  } else if (flash_t > -1) {
    flash_t = -2;
    model->flash(flash_col, 0.0f);
  }
}

void Ent::turn_towards(double target_yaw, double delta, double speed) {
  // Covers a share of the remaining angle: at speed 14 and 1/60 s about 23%. The clamp stops a
  // long frame from turning past the target.
  yaw = lerp_angle(yaw, target_yaw, std::clamp(delta * speed, 0.0, 1.0));
}

double Ent::flat_dist(glm::vec3 p) const {
  const glm::vec3 q = position();
  return std::hypot(double(q.x) - p.x, double(q.z) - p.z);
}

void Ent::biped_pose(double spd_ratio, double delta, double arm_forward) {
  // The phase advances even without a model. Ratios up to 1.6 quicken the steps, while k stops at
  // 1, so running fast does not widen the swing.
  walk_phase += delta * 10.0 * std::clamp(spd_ratio, 0.0, 1.6);
  if (!model) return;
  const double k = std::clamp(spd_ratio, 0.0, 1.0);
  const float sw = float(std::sin(walk_phase) * 0.85 * k);
  const float idle = float(std::sin(anim_t * 2.2) * 0.05 * (1.0 - k));
  const float af = float(arm_forward);
  model->rot("leg_r", {sw, 0, 0});
  model->rot("leg_l", {-sw, 0, 0});
  model->rot("arm_r", {-0.8f * sw - af, 0, idle});
  model->rot("arm_l", {0.8f * sw - af, 0, -idle});
  model->rot("head", {0, 0, 0});
  model->rot("body", {0, 0, 0});
  // The absolute sine lifts the body twice per cycle, once for each leg's step.
  model->offset("root", {0, float(std::abs(std::sin(walk_phase)) * 0.04 * k), 0});
}

void Ent::quad_pose(double spd_ratio, double delta) {
  walk_phase += delta * 11.0 * std::clamp(spd_ratio, 0.0, 1.6);
  if (!model) return;
  const float sw = float(std::sin(walk_phase) * 0.7 * std::clamp(spd_ratio, 0.0, 1.0));
  // Diagonal legs share a sign, which gives a trot.
  model->rot("leg_fr", {sw, 0, 0});
  model->rot("leg_bl", {sw, 0, 0});
  model->rot("leg_fl", {-sw, 0, 0});
  model->rot("leg_br", {-sw, 0, 0});
}

}  // namespace entities
