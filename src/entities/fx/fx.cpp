// The effect layer's set-up, injected pieces, input checks, frame order and decal handles.
#include "entities/fx/fx.h"

#include <cmath>

#include "art/assets/assets.h"
#include "engine/log.h"

namespace entities {

namespace {
// Seconds between two "[fx]" lines about rejected calls; the ones in between are counted.
constexpr double LOG_EVERY = 5.0;
}  // namespace

// Until a generator is injected, draws come from the pool's own one, whose fixed seed repeats the
// same sequence in each new pool.
FX::FX(int q) : engine::Node3D("FX"), quality(q), _own_rng(0x5f1a5e11ULL) {
  _p.home.fill(NO_HOME);
  _list.reserve(MAX_ARCS + MAX_RINGS + 64);
  _arcs.reserve(MAX_ARCS);
  _rings.reserve(MAX_RINGS);
  _numbers.reserve(MAX_NUMBERS);
  _number_pool.reserve(MAX_NUMBERS);
}

FX::~FX() = default;

void FX::set_assets(art::Assets* assets) {
  _assets = assets;
  // Before set-up there are no instanced meshes to dress; _setup does it later with whatever
  // registry is held by then. Labels already pooled are given the new font here.
  if (_ready) _dress_meshes();
  for (engine::Label3D* t : _number_pool) t->set_font(_assets ? _assets->font_bold : nullptr);
}

void FX::_setup() {
  if (_ready) return;
  _ready = true;
  _pbuf.assign(size_t(MAX_P) * engine::InstanceSet::FLOATS_PER_INSTANCE, 0.0f);
  _fbuf.assign(size_t(MAX_F) * engine::InstanceSet::FLOATS_PER_INSTANCE, 0.0f);
  _pset = std::make_shared<engine::InstanceSet>(nullptr, MAX_P);
  // The buffers start as zeros, so nothing may be drawn until an update has filled in instances.
  _pset->set_visible_count(0);
  _fset = std::make_shared<engine::InstanceSet>(nullptr, MAX_F);
  _fset->set_visible_count(0);
  _pmesh = make_child<engine::InstancedMesh3D>(_pset, "particles");
  _fmesh = make_child<engine::InstancedMesh3D>(_fset, "flashes");
  for (auto* m : {_pmesh, _fmesh}) {
    m->set_cast_shadow(engine::ShadowCasting::OFF);
    // Instances can lie far from the node itself, so the wide margin keeps them from being culled
    // by its own small bounds.
    m->set_extra_cull_margin(CULL_MARGIN);
  }
  _dress_meshes();
}

void FX::_dress_meshes() {
  _pset->set_mesh(_cube());
  _pmesh->set_material_override(_assets ? _assets->mat_particle : nullptr);
  _fset->set_mesh(_assets ? _assets->quad_mesh : nullptr);
  // Cleared first, so dressing again without a registry or glow material does not keep the old
  // copy.
  _flash_mat = nullptr;
  if (_assets && _assets->mat_glow) {
    // A private copy: the shared glow keeps its flicker for props and level lights.
    _flash_mat = _assets->mat_glow->duplicate();
    _flash_mat->set_param("flicker", 0.0);
    _flash_mat->set_param("boost", 1.6);
    _flash_mat->set_param("intensity", 1.3);
  }
  _fmesh->set_material_override(_flash_mat);
}

// Running set-up here means a caller that passes the check can rely on the arrays and meshes. The
// first bad value rejects the whole call. Time is the pool's own clock: after a line at 10 s,
// rejections at 11 and 12 s are only counted, and one at 15 s logs with "2 more".
bool FX::_check(const char* call, std::initializer_list<float> values) {
  _setup();
  for (float v : values)
    if (!std::isfinite(v)) {
      ++_rejected;
      if (_clock - _last_log >= LOG_EVERY) {
        if (_quiet > 0)
          engine::log_f("fx", "%s dropped: value not finite (%d more dropped calls since the last line)", call, _quiet);
        else
          engine::log_f("fx", "%s dropped: value not finite", call);
        _last_log = _clock;
        _quiet = 0;
      } else {
        ++_quiet;
      }
      return false;
    }
  return true;
}

void FX::process(double dt) {
  _setup();
  // A negative, infinite or NaN step becomes 0, so it cannot spoil the clock or the lifetimes; the
  // updates still run.
  float d = std::isfinite(dt) && dt > 0 ? static_cast<float>(dt) : 0.0f;
  _clock += d;
  _update_particles(d);
  _update_flashes(d);
  _update_numbers(d);
  _update_list(d);
}

engine::MeshRef FX::_cube() {
  if (_assets) return _assets->unit_cube();
  if (!_own_cube) _own_cube = engine::Mesh::make(art::unit_cube_data());
  return _own_cube;
}

engine::MaterialRef FX::_lightning_material() {
  if (_assets) return _assets->lightning_material();
  if (!_own_lightning) _own_lightning = art::make_lightning_material();
  return _own_lightning;
}

bool FX::_lightning_made() const { return _assets ? _assets->has_lightning_material() : _own_lightning != nullptr; }

engine::MaterialRef FX::_beam_material(const Color& col) {
  return _assets ? _assets->beam_material(col) : art::make_beam_material(col);
}

engine::MaterialRef FX::_hex_material(const Color& col, float fill) const {
  if (_assets) return _assets->make_hex_material(col, fill);
  // The fallback makes a new material per call, so changing one disc's colour or fill leaves the
  // others as they were.
  auto m = engine::Material::make("hex");
  m->set_param("color", col);
  m->set_param("fill", double(fill));
  m->blend = engine::BlendMode::MIX;
  m->depth_write = false;
  m->cull = engine::CullMode::DISABLED;
  m->render_priority = 1;
  return m;
}

void FX::_free_node(engine::Node* n) {
  if (!n) return;
  // After this n dangles, so callers must drop their copies. A node without a parent is left
  // alone.
  if (engine::Node* parent = n->parent()) parent->remove_child(n);  // destroyed here
}

engine::MeshInstance3D* FX::decal(FxHandle h) const {
  if (h.slot < 0 || h.slot >= int(_decals.size())) return nullptr;
  const DecalSlot& s = _decals[size_t(h.slot)];
  // The order matters: the node pointer may dangle once alive has expired, so it is read only
  // after that test.
  if (!s.used || s.gen != h.gen || s.alive.expired() || s.node->is_queued_for_deletion()) return nullptr;
  return s.node;
}

void FX::free_decal(FxHandle h) {
  engine::MeshInstance3D* n = decal(h);
  if (!n) return;
  DecalSlot& s = _decals[size_t(h.slot)];
  _free_node(n);
  s.node = nullptr;
  s.used = false;
  // Makes every copy of the handle stale: one holding generation 0 no longer matches a slot at 1,
  // even when a new decal uses it. Freeing the same handle twice therefore does nothing the second
  // time.
  ++s.gen;
}

}  // namespace entities
