// Lightning bolts and beams: groups of stretched unit cubes with the run-wide lightning and beam
// materials, animated and freed by the lifetime list, with their flashes, rings and bursts.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "entities/fx/bolt_path.h"
#include "entities/fx/fx.h"

namespace entities {

namespace {
constexpr glm::vec3 UP{0, 1, 0};

// The shortest rotation taking +y onto the unit vector d.
glm::mat4 rotation_from_up(const glm::vec3& d) {
  // Rounding can push the dot product of two unit vectors slightly past 1, so it is brought back
  // into the cosine's range before use.
  const float c = std::clamp(glm::dot(UP, d), -1.0f, 1.0f);
  const glm::vec3 axis = glm::cross(UP, d);
  const float s = glm::length(axis);
  // When d is parallel to +y the cross product vanishes and axis / s would divide by almost zero.
  // Straight up needs no turn. Straight down, d = (0, -1, 0), gives c = -1 and takes a half turn
  // about x, since any horizontal axis would do.
  if (s < 1e-6f) return c > 0 ? glm::mat4(1.0f) : glm::rotate(glm::mat4(1.0f), 3.14159265f, glm::vec3(1, 0, 0));
  return glm::rotate(glm::mat4(1.0f), std::atan2(s, c), axis / s);
}
}  // namespace

// Walks down from the start in random steps. Only the height of to is read: x and z drift freely,
// so the path ends level with to but seldom on it. From 14 down to 0 takes 7 to 14 steps, if
// BOLT_MAX_STEPS allows that many.
BoltPath bolt_path(engine::Rng& rng, glm::vec3 from, glm::vec3 to) {
  const auto u = [&rng](float a, float b) { return static_cast<float>(rng.R(a, b)); };
  BoltPath path;
  glm::vec3 p = from;
  path.points[0] = p;
  while (p.y - to.y > 0.2f && path.segments < BOLT_MAX_STEPS) {
    glm::vec3 next = p + glm::vec3(u(-0.9f, 0.9f), -u(1.0f, 2.2f), u(-0.9f, 0.9f));
    // The last step is cut off at the target height. A step starts only with more than 0.2 left to
    // fall, so even a cut one has a length above zero, which _bolt needs when it divides by len.
    if (next.y < to.y) next.y = to.y;
    // The index is raised before the write, so points needs room for BOLT_MAX_STEPS + 1 entries:
    // the start and one per step.
    path.points[size_t(++path.segments)] = next;
    p = next;
  }
  return path;
}

// The points are local to the group, so moving or scaling the group carries the whole bolt along.
void FX::_bolt(engine::Node3D* group, glm::vec3 from, glm::vec3 to, float width) {
  const engine::MeshRef cube = _cube();
  const engine::MaterialRef mat = _lightning_material();
  const BoltPath path = bolt_path(*_rng, from, to);
  for (int k = 0; k < path.segments; ++k) {
    const glm::vec3 p = path.points[size_t(k)], next = path.points[size_t(k) + 1];
    const glm::vec3 along = p - next;
    const float len = glm::length(along);
    auto* seg = group->make_child<engine::MeshInstance3D>(cube, "bolt");
    seg->set_material_override(mat);
    seg->set_cast_shadow(engine::ShadowCasting::OFF);
    // Long axis from +y onto the way back up the path, centred between the two points.
    seg->set_transform(glm::translate(glm::mat4(1.0f), (p + next) * 0.5f) * rotation_from_up(along / len) *
                       glm::scale(glm::mat4(1.0f), {width, len, width}));
  }
}

void FX::lightning(glm::vec3 pos) {
  if (!_check("lightning", {pos.x, pos.y, pos.z})) return;
  _lightning_material();  // made on first use, kept for the run
  auto* group = make_child<engine::Node3D>("lightning");
  // Placing the group at pos puts the vertical axis of the later x/z shrink through the strike
  // point, so the bolt thins towards that line.
  group->set_position(pos);
  _bolt(group, {_u(-1, 1), 14.0f, _u(-1, 1)}, {0, 0, 0}, 0.32f);
  for (int b = 0; b < 2; ++b) {
    const glm::vec3 start(_pm(1.5f), _u(5, 9), _pm(1.5f));
    // Branches begin 5 to 9 up and fall 3 to 5, so they stop between 0 and 6 above pos.
    const glm::vec3 end = start + glm::vec3(_pm(3), -_u(3, 5), _pm(3));
    _bolt(group, start, end, 0.14f);
  }
  Shaped e;
  e.kind = Kind::BOLT;
  e.obj = group;
  e.left = 0.28f;
  _push(std::move(e));
  if (_q() >= 2) flash_light(pos + UP * 3.0f, {0.7f, 0.85f, 1.0f}, 8.0f, 14.0f, 0.25f);
  flash(pos + UP * 1.0f, {0.75f, 0.9f, 1.0f}, 6.0f, 0.3f);
  flash(pos + UP * 6.0f, {0.75f, 0.9f, 1.0f}, 4.0f, 0.2f);
  ring(pos, {0.75f, 0.9f, 1.0f, 0.95f}, 0.3f, 2.6f, 0.3f);
  burst(pos + UP * 0.3f, {0.8f, 0.9f, 1.0f}, 22, 6.0f, 0.11f, 0.45f, 3.0f, 1.0f, Color{1, 1, 0.7f});
}

void FX::beam(glm::vec3 a, glm::vec3 b, Color col, float width, float dur) {
  if (!_check("beam", {a.x, a.y, a.z, b.x, b.y, b.z, col.r, col.g, col.b, col.a, width, dur})) return;
  width = std::clamp(width, 0.001f, 16.0f);
  const glm::vec3 ab = b - a;
  const float len = glm::length(ab);
  auto* group = make_child<engine::Node3D>("beam");
  const glm::vec3 mid = (a + b) * 0.5f;
  // Closer than this the ends give no usable direction, so the group is only moved. The parts then
  // still get a length of at least 0.001.
  if (len > 0.01f) {
    // The group's -z axis points at b; world up, or world +x for a nearly vertical beam.
    const glm::vec3 dir = ab / len;
    // With up parallel to z the cross product below would be zero and could not be normalized. The
    // switch comes at about 8 degrees from vertical.
    const glm::vec3 up = std::abs(dir.y) >= 0.99f ? glm::vec3(1, 0, 0) : UP;
    const glm::vec3 z = -dir;
    const glm::vec3 x = glm::normalize(glm::cross(up, z));
    const glm::vec3 y = glm::cross(z, x);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x, 0);
    m[1] = glm::vec4(y, 0);
    m[2] = glm::vec4(z, 0);
    m[3] = glm::vec4(mid, 1);
    group->set_transform(m);
  } else {
    group->set_position(mid);
  }
  const engine::MeshRef cube = _cube();
  const float length = std::max(len, 0.001f);
  const struct {
    float thick;
    // A white core inside a wider translucent shell: width 0.2 gives 0.11 and 0.38. The shell's
    // alpha is fixed at 0.45, so col.a has no effect on it.
    Color col;
  } parts[2] = {{0.55f * width, Color(1, 1, 1, 1)}, {1.9f * width, Color(col.r, col.g, col.b, 0.45f)}};
  for (const auto& part : parts) {
    auto* c = group->make_child<engine::MeshInstance3D>(cube, "beam_part");
    c->set_material_override(_beam_material(part.col));
    c->set_cast_shadow(engine::ShadowCasting::OFF);
    c->set_scale({part.thick, part.thick, length});
  }
  Shaped e;
  e.kind = Kind::BEAM;
  e.obj = group;
  e.left = dur;
  _push(std::move(e));
  flash(a, col, 2.2f, 0.25f);
  flash(b, col, 1.8f, 0.25f);
  // Quality 0 cuts twice, here and inside burst, which halves its count of 2: 3 particles instead
  // of 12.
  const int bursts = _q() == 0 ? 3 : 6;
  for (int k = 0; k < bursts; ++k) {
    const glm::vec3 at = a + ab * _u(0, 1);
    burst(at, col, 2, 2.0f, 0.1f, 0.4f, -0.5f, 1.0f, Color{1, 1, 1});
  }
}

}  // namespace entities
