// Shaped effects (swing arcs, whirls, hex decals, ground rings, flash lights) and the lifetime
// list that animates and retires every shaped effect, bolts and beams included. Arcs and rings
// come from pools of hidden objects; beyond a pool an object is made for the occasion and freed.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "entities/fx/arc_mesh.h"
#include "entities/fx/fx.h"

namespace entities {

namespace {
constexpr float MIN_RADIUS = 0.01f;  // a zero radius would make a degenerate zero scale
constexpr float MAX_RADIUS = 64.0f;
constexpr float MAX_DUR = 600.0f;

float radius_of(float r) { return std::clamp(r, MIN_RADIUS, MAX_RADIUS); }

// A horizontal unit plane facing up, UV 0..1 across it, for rings and decals.
engine::MeshData unit_plane() {
  // The side length is 1, so callers scale by twice the radius they want.
  engine::Surface s;
  s.positions = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
  s.normals.assign(4, {0, 1, 0});
  s.colors.assign(4, glm::vec4(1.0f));
  s.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  s.indices = {0, 1, 2, 0, 2, 3};
  engine::MeshData m;
  m.surfaces.push_back(std::move(s));
  return m;
}

// Each arc gets its own material because colour and fade are set per swing; a shared one would
// recolour and fade every arc at once.
engine::MaterialRef new_slash_material() {
  auto m = engine::Material::make("slash");
  m->cull = engine::CullMode::DISABLED;
  m->blend = engine::BlendMode::MIX;
  m->depth_write = false;
  return m;
}

Color with_alpha(Color c, float a) {
  c.a = a;
  return c;
}
}  // namespace

// obj must be set before this call, since its life token is taken here to notice a node freed
// elsewhere. A time of 0 or less stays as it is and ends the effect at the next update, while full
// is kept above zero because the update divides by it.
void FX::_push(Shaped e) {
  e.alive = e.obj->life();
  e.left = std::min(e.left, MAX_DUR);
  e.full = std::max(e.left, 1e-6f);
  _list.push_back(std::move(e));
}

engine::MeshRef FX::_arc_mesh(float arc_deg, float ri, float ro) {
  // Rounding to whole degrees and tenths of a unit lets similar swings share a mesh. Reaches 1.96
  // and 2.04 both give 20, and the later one is drawn with the mesh built for the first.
  const auto key = std::make_tuple(int(std::lround(arc_deg)), int(std::lround(ri * 10)), int(std::lround(ro * 10)));
  auto it = _arc_meshes.find(key);
  if (it != _arc_meshes.end()) return it->second;
  return _arc_meshes.emplace(key, engine::Mesh::make(arc_mesh_data(arc_deg, ri, ro))).first->second;
}

// Visibility is the pool's only free flag: a hidden arc is free. It must be shown as soon as it is
// taken, or the next call would hand out the same node.
engine::MeshInstance3D* FX::_take_arc(engine::MaterialRef& mat, bool& pooled) {
  for (const PoolObject& a : _arcs)
    if (!a.node->visible()) {
      a.node->set_visible(true);
      mat = a.mat;
      pooled = true;
      return a.node;
    }
  auto* node = make_child<engine::MeshInstance3D>("arc");
  node->set_cast_shadow(engine::ShadowCasting::OFF);
  mat = new_slash_material();
  node->set_material_override(mat);
  // Decided before the push, so the pool stops at MAX_ARCS. An arc beyond that reports pooled as
  // false, and _retire frees it instead of hiding it.
  pooled = _arcs.size() < size_t(MAX_ARCS);
  if (pooled) _arcs.push_back({node, mat});
  return node;
}

void FX::slash(glm::vec3 pos, float yaw, float arc_deg, float reach, Color col, float tilt, float dur) {
  if (!_check("slash", {pos.x, pos.y, pos.z, yaw, arc_deg, reach, col.r, col.g, col.b, col.a, tilt, dur})) return;
  arc_deg = std::clamp(arc_deg, 1.0f, 359.0f);
  reach = radius_of(reach);
  Shaped e;
  e.kind = Kind::SLASH;
  auto* arc = _take_arc(e.mat, e.pooled);
  // The inner edge is 35 percent of the reach but at least 0.3: reach 2 gives 0.7, reach 0.5 gives
  // 0.3.
  arc->set_mesh(_arc_mesh(arc_deg, std::max(0.3f, 0.35f * reach), reach));
  e.mat->set_param("color", col);
  // A reused material still holds the fade of its last swing, close to 0, and would start almost
  // invisible.
  e.mat->set_param("fade", 1.0);
  arc->set_position(pos);
  // Ry(yaw) * Rx(tilt): the tilt about the arc's own x first, then the facing.
  arc->set_rotation({tilt, yaw, 0});
  arc->set_scale(glm::vec3(1));
  e.obj = arc;
  e.left = dur;
  _push(std::move(e));
}

void FX::whirl(glm::vec3 pos, float radius, Color col, float dur, int n) {
  if (!_check("whirl", {pos.x, pos.y, pos.z, radius, col.r, col.g, col.b, col.a, dur})) return;
  radius = radius_of(radius);
  // Quality 0 gives two arcs whatever n asks for, even when n is 1.
  n = _q() == 0 ? 2 : std::clamp(n, 1, MAX_ARCS);
  for (int k = 0; k < n; ++k) {
    Shaped e;
    e.kind = Kind::WHIRL;
    auto* arc = _take_arc(e.mat, e.pooled);
    // The outer radius is 1, so every whirl uses one cached mesh and the node's scale carries the
    // real size.
    arc->set_mesh(_arc_mesh(110.0f, 0.55f, 1.0f));
    e.mat->set_param("color", col);
    e.mat->set_param("fade", 1.0);
    // Arcs are spread evenly and then nudged by up to 0.5 radians: three start near 0, 120 and 240
    // degrees.
    e.turn0 = 2.0f * std::numbers::pi_v<float> * float(k) / float(n) + _u(0, 0.5f);
    // This is the whole turn over the effect's life, about 315 degrees, not a speed. A longer
    // whirl therefore spins more slowly.
    e.spin = 5.5f;
    e.s0 = 0.45f * radius;
    e.s1 = 1.05f * radius;
    arc->set_position(pos + glm::vec3(0, 0.5f + 0.25f * float(k), 0));
    arc->set_rotation({0, e.turn0, 0});
    arc->set_scale({e.s0, 1, e.s0});
    e.obj = arc;
    e.left = dur;
    _push(std::move(e));
  }
  flash(pos + glm::vec3(0, 0.8f, 0), col, 1.2f * radius, 0.25f);
}

FxHandle FX::hex(glm::vec3 pos, float radius, Color col, float dur, float fill, bool grow, float pulse) {
  if (!_check("hex", {pos.x, pos.y, pos.z, radius, col.r, col.g, col.b, col.a, dur, fill, pulse})) return {};
  radius = radius_of(radius);
  if (!_plane) _plane = engine::Mesh::make(unit_plane());
  Shaped e;
  e.kind = Kind::HEX;
  auto* node = make_child<engine::MeshInstance3D>(_plane, "hex");
  node->set_cast_shadow(engine::ShadowCasting::OFF);
  e.mat = _hex_material(col, std::clamp(fill, 0.0f, 1.0f));
  e.mat->set_param("pulse", double(std::clamp(pulse, 0.0f, 1.0f)));
  if (grow) e.mat->set_param("progress", 0.0);
  node->set_material_override(e.mat);
  // Lifted off the ground so the two surfaces do not flicker through each other. Rings sit 0.02
  // higher still.
  node->set_position(pos + glm::vec3(0, 0.06f, 0));
  node->set_scale({2 * radius, 1, 2 * radius});

  // The first unused slot is taken again, so the array grows only when all are in use.
  int slot = 0;
  while (slot < int(_decals.size()) && _decals[size_t(slot)].used) ++slot;
  if (slot == int(_decals.size())) _decals.emplace_back();
  // The reference is taken after the possible growth, which may move the slots in memory.
  DecalSlot& s = _decals[size_t(slot)];
  s.node = node;
  s.alive = node->life();
  s.used = true;

  e.obj = node;
  e.left = dur;
  e.col = col;
  e.grow = grow;
  e.decal_slot = slot;
  _push(std::move(e));
  // The slot's gen goes up when _update_list gives the slot up, so a handle kept from an earlier
  // decal no longer matches the slot's number.
  return {slot, s.gen};
}

void FX::ring(glm::vec3 pos, Color col, float r0, float r1, float dur) {
  if (!_check("ring", {pos.x, pos.y, pos.z, col.r, col.g, col.b, col.a, r0, r1, dur})) return;
  r0 = radius_of(r0);
  r1 = radius_of(r1);
  Shaped e;
  e.kind = Kind::RING;
  engine::MeshInstance3D* node = nullptr;
  for (const PoolObject& r : _rings)
    if (!r.node->visible()) {
      node = r.node;
      e.mat = r.mat;
      e.pooled = true;
      break;
    }
  if (node) {
    node->set_visible(true);
    // A pooled ring keeps its plane and its fill of 0, so only the colour needs setting again.
    e.mat->set_param("color", col);
  } else {
    if (!_plane) _plane = engine::Mesh::make(unit_plane());
    node = make_child<engine::MeshInstance3D>(_plane, "ring");
    node->set_cast_shadow(engine::ShadowCasting::OFF);
    e.mat = _hex_material(col, 0.0f);
    node->set_material_override(e.mat);
    e.pooled = _rings.size() < size_t(MAX_RINGS);
    if (e.pooled) _rings.push_back({node, e.mat});
  }
  node->set_position(pos + glm::vec3(0, 0.08f, 0));
  node->set_scale({2 * r0, 1, 2 * r0});
  e.obj = node;
  e.left = dur;
  e.col = col;
  e.r0 = r0;
  e.r1 = r1;
  _push(std::move(e));
}

void FX::flash_light(glm::vec3 pos, Color col, float energy, float range, float dur) {
  // Tested before the arguments, so at quality 0 no node is made.
  if (_q() == 0) return;
  if (!_check("flash_light", {pos.x, pos.y, pos.z, col.r, col.g, col.b, energy, range, dur})) return;
  auto* light = make_child<engine::OmniLight3D>("flash_light");
  light->color = {col.r, col.g, col.b};
  light->energy = std::clamp(energy, 0.0f, 100.0f);
  light->range = std::clamp(range, 0.0f, 200.0f);
  light->set_position(pos);
  Shaped e;
  e.kind = Kind::LIGHT;
  e.obj = light;
  e.left = dur;
  // The fade starts from the limited energy, not from the value passed in.
  e.energy0 = light->energy;
  _push(std::move(e));
}

void FX::_retire(const Shaped& e) {
  if (e.pooled) {
    e.obj->set_visible(false);
    // Whirls and rings change the scale as they run, so it is reset before the node is used again.
    e.obj->set_scale(glm::vec3(1));
  } else {
    _free_node(e.obj);
  }
}

// Ages every entry and closes gaps in the same pass: w is where the next survivor goes, so
// survivors keep their order.
void FX::_update_list(float dt) {
  size_t w = 0;
  for (size_t i = 0; i < _list.size(); ++i) {
    Shaped& e = _list[i];
    e.left -= dt;
    // The life token is tested first because obj is a plain pointer and must not be followed once
    // the node is gone.
    const bool exists = !e.alive.expired() && !e.obj->is_queued_for_deletion();
    if (e.left <= 0.0f || !exists) {
      // A node that has vanished is not retired, but its decal slot is still given back below.
      if (exists) _retire(e);
      if (e.decal_slot >= 0) {
        DecalSlot& s = _decals[size_t(e.decal_slot)];
        // Unless the holder freed it through its handle (which already moved the slot on).
        if (s.used && s.node == e.obj) {
          s.used = false;
          s.node = nullptr;
          ++s.gen;
        }
      }
      continue;
    }
    // The share of time left, from 1 down to 0: 0.07 seconds left of 0.28 gives 0.25.
    const float r = std::clamp(e.left / e.full, 0.0f, 1.0f);
    switch (e.kind) {
      case Kind::SLASH:
        e.mat->set_param("fade", double(r));
        break;
      case Kind::WHIRL: {
        e.obj->set_rotation({0, e.turn0 + (1 - r) * e.spin, 0});
        // Grows evenly from s0 to s1: for radius 2 from 0.9 to 2.1, passing 1.5 at half time.
        const float s = e.s0 + (e.s1 - e.s0) * (1 - r);
        e.obj->set_scale({s, 1, s});
        // Stays at full strength until r falls below 0.625, then fades.
        e.mat->set_param("fade", double(std::min(1.0f, 1.6f * r)));
        break;
      }
      case Kind::HEX:
        if (e.grow) e.mat->set_param("progress", double(1 - r));
        // The colour holds until the last third of the time. Each alpha is computed from the
        // stored colour, so the fade does not compound from frame to frame.
        e.mat->set_param("color", with_alpha(e.col, e.col.a * std::min(1.0f, 3 * r)));
        break;
      case Kind::RING: {
        const float radius = e.r0 + (e.r1 - e.r0) * (1 - r);
        e.obj->set_scale({2 * radius, 1, 2 * radius});
        e.mat->set_param("color", with_alpha(e.col, e.col.a * r));
        break;
      }
      case Kind::BOLT:
        // Only the width shrinks; the bolt keeps its height.
        e.obj->set_scale({r, 1, r});
        break;
      // A beam keeps its look until its time is up.
      case Kind::BEAM:
        break;
      case Kind::LIGHT:
        // The cast relies on flash_light, which gives this kind only to light nodes.
        static_cast<engine::OmniLight3D*>(e.obj)->energy = e.energy0 * r;
        break;
    }
    // An entry already in place is skipped, so it is never moved onto itself.
    if (w != i) _list[w] = std::move(e);
    ++w;
  }
  _list.resize(w);
}

}  // namespace entities
