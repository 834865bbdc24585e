// FX: the effect layer of one play session. The session, the entities and the host's effect
// events call it to show hits, deaths, spells, statuses and ambience; nothing here crosses the
// network, and every random draw comes from the session's cosmetic generator.
//
// Everything is pooled so a busy fight costs a fixed amount: 700 particles (unit cubes) and 64
// flashes (glow quads) live in fixed parallel arrays drawn by two instanced meshes; 24 swing arcs,
// 16 ground rings and 28 damage numbers are objects hidden and reused. Effects with a shape run on
// a lifetime list that animates and retires them (fx_shapes.cpp).
//
// The pool needs no session: the session injects what it has (the asset registry, its cosmetic
// generator, an entity-position lookup, the damage-number setting). Without the registry (headless)
// the pools, arrays, list and numbers behave the same with no meshes or materials to draw.
//
// Holders never keep pointers into the pool: a particle's home is an entity id resolved through
// the lookup each frame, and a hex decal is reached through its FxHandle, which goes stale once
// the decal is freed.
//
// Effect calls carry host event data, so every call checks its input: a non-finite position,
// colour, size or time drops the call with one rate-limited "[fx]" line; counts clamp to the
// pools, radii and sizes to sane ranges, and a duration of 0 or less expires the next frame.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/render/instance_set.h"
#include "engine/render/material.h"
#include "engine/rng.h"
#include "engine/scene/camera_light.h"
#include "engine/scene/label3d.h"
#include "engine/scene/mesh_instance.h"
#include "engine/scene/node3d.h"

namespace art {
class Assets;
}

namespace entities {

using engine::Color;

// A reference to an object the pool made (a hex decal): slot and generation. Resolves to nothing
// once the object is gone, even when the slot has been reused since.
struct FxHandle {
  int slot = -1;
  uint32_t gen = 0;
  bool operator==(const FxHandle&) const = default;
};

class FX : public engine::Node3D {
 public:
  static constexpr int MAX_P = 700;
  static constexpr int MAX_F = 64;
  static constexpr int MAX_ARCS = 24;
  static constexpr int MAX_RINGS = 16;
  static constexpr int MAX_NUMBERS = 28;
  static constexpr int NO_HOME = -1;
  static constexpr float CULL_MARGIN = 16384.0f;

  // Where an entity stands, by id; nothing once it is gone.
  using HomeLookup = std::function<std::optional<glm::vec3>(int id)>;

  explicit FX(int quality = 1);
  ~FX() override;

  // 0..2; the session sets it before play and may lower it during play.
  int quality;

  // ---- Injected by the session (all optional) ----
  // The registry's meshes and materials; set before the first effect (later calls re-dress the
  // two instanced meshes).
  void set_assets(art::Assets* assets);
  // The session's cosmetic generator; null restores the pool's own.
  void set_rng(engine::Rng* rng) { _rng = rng ? rng : &_own_rng; }
  void set_home_lookup(HomeLookup lookup) { _home_lookup = std::move(lookup); }
  // The "dmg_numbers" setting, read at every number; absent means on.
  void set_numbers_enabled(std::function<bool()> on) { _numbers_on = std::move(on); }

  // ---- Particles and flashes (fx_particles.cpp) ----
  void spawn(glm::vec3 pos, glm::vec3 vel, Color col, float life, float size, float grav = 9.0f, int home = NO_HOME);
  void burst(glm::vec3 pos, Color col, int n, float speed = 3.0f, float size = 0.12f, float life = 0.6f, float grav = 9.0f,
             float up = 1.0f, std::optional<Color> col2 = std::nullopt);
  void flash(glm::vec3 pos, Color col, float size, float dur);

  // ---- Named effects (fx_named.cpp) ----
  void hit(glm::vec3 pos, Color col = {1.0f, 0.9f, 0.7f});
  void crit(glm::vec3 pos);
  void poof(glm::vec3 pos, int n = 14);
  void explosion(glm::vec3 pos, float radius = 3.0f);
  void magic(glm::vec3 pos, Color col = {0.7f, 0.4f, 1.0f}, int n = 10);
  void heal(glm::vec3 pos);
  void sparkle(glm::vec3 pos, Color col, int n = 8);
  void level_up(glm::vec3 pos);
  void xp_orbs(glm::vec3 pos, int target, int n);
  void fire(glm::vec3 pos, int n = 3);
  void frost(glm::vec3 pos);
  void poison(glm::vec3 pos);
  void stun_stars(glm::vec3 pos);
  void emerald_glint(glm::vec3 pos);

  // ---- Shaped effects (fx_shapes.cpp, fx_bolts.cpp) ----
  void slash(glm::vec3 pos, float yaw, float arc_deg, float reach, Color col = {1, 1, 1, 0.85f}, float tilt = 0.0f,
             float dur = 0.16f);
  void whirl(glm::vec3 pos, float radius, Color col, float dur = 0.45f, int n = 3);
  // A hex-pattern disc on the ground; the handle reaches it until it is freed.
  FxHandle hex(glm::vec3 pos, float radius, Color col, float dur, float fill = 0.2f, bool grow = false, float pulse = 0.0f);
  void ring(glm::vec3 pos, Color col, float r0, float r1, float dur);
  void flash_light(glm::vec3 pos, Color col, float energy, float range, float dur);
  void lightning(glm::vec3 pos);
  void beam(glm::vec3 a, glm::vec3 b, Color col, float width = 0.35f, float dur = 0.2f);

  // ---- Damage numbers (fx_numbers.cpp) ----
  void dmg_number(glm::vec3 pos, float amount, bool crit = false, Color col = {1, 1, 1}, int key = -1);

  // Makes every kind of effect once, invisibly, so each mesh, material and shader has been drawn
  // before play (fx_warmup.cpp). Called once after each load, behind the loading cover.
  void warmup(glm::vec3 pos);

  // ---- Decal handles ----
  engine::MeshInstance3D* decal(FxHandle h) const;
  // Frees the decal now (a hazard that ends early); its list entry leaves at the next frame.
  void free_decal(FxHandle h);

  // The frame: particles, their instances, flashes, numbers, then the lifetime list.
  void process(double dt) override;

  // ---- Reading ----
  int count() const { return _p.count; }
  int fcount() const { return _f.count; }

  struct Particles {
    int count = 0;
    std::array<glm::vec3, MAX_P> pos, vel, col;
    std::array<float, MAX_P> life, full, size, grav;
    std::array<int, MAX_P> home;
  };
  struct Flashes {
    int count = 0;
    std::array<glm::vec3, MAX_F> pos, col;
    std::array<float, MAX_F> life, full, start, end;
  };
  const Particles& particles() const { return _p; }
  const Flashes& flashes() const { return _f; }
  engine::InstancedMesh3D* particle_mesh() { _setup(); return _pmesh; }
  engine::InstancedMesh3D* flash_mesh() { _setup(); return _fmesh; }

  enum class Kind { SLASH, WHIRL, HEX, RING, LIGHT, BOLT, BEAM };
  struct Shaped {
    Kind kind = Kind::SLASH;
    engine::Node3D* obj = nullptr;       // touched only while `alive` holds
    std::weak_ptr<const char> alive;
    engine::MaterialRef mat;             // the material the kind animates
    float left = 0, full = 0;
    bool pooled = false;
    float turn0 = 0, spin = 0, s0 = 1, s1 = 1;  // whirl
    Color col;                                  // hex, ring
    bool grow = false;                          // hex
    float r0 = 0, r1 = 0;                       // ring
    float energy0 = 0;                          // light
    int decal_slot = -1;                        // hex
  };
  const std::vector<Shaped>& shaped() const { return _list; }

  struct PoolObject {
    engine::MeshInstance3D* node = nullptr;
    engine::MaterialRef mat;
  };
  const std::vector<PoolObject>& arc_pool() const { return _arcs; }
  const std::vector<PoolObject>& ring_pool() const { return _rings; }
  size_t arc_mesh_count() const { return _arc_meshes.size(); }

  struct Number {
    engine::Label3D* text = nullptr;
    float age = 0;
    glm::vec3 vel{0};
    bool crit = false;
    int key = -1;
    double sum = 0;
  };
  const std::vector<Number>& numbers() const { return _numbers; }
  const std::vector<engine::Label3D*>& number_pool() const { return _number_pool; }
  // The text a number shows: the sum rounded half away from zero, "!" after a critical one.
  static std::string number_text(double sum, bool crit);

  // Rejected calls so far (non-finite input).
  int rejected() const { return _rejected; }

 private:
  // Set-up on first use: the two instanced meshes and the instance arrays.
  void _setup();
  void _dress_meshes();
  // False (with a rate-limited "[fx]" line) when any value is not finite.
  bool _check(const char* call, std::initializer_list<float> values);
  float _u(float a, float b) { return static_cast<float>(_rng->R(a, b)); }
  float _pm(float a) { return _u(-a, a); }
  int _q() const { return quality < 0 ? 0 : (quality > 2 ? 2 : quality); }

  void _spawn_raw(glm::vec3 pos, glm::vec3 vel, glm::vec3 col, float life, float size, float grav, int home);
  void _remove_particle(int i);
  void _remove_flash(int i);
  void _update_particles(float dt);
  void _update_flashes(float dt);
  void _update_numbers(float dt);
  void _update_list(float dt);
  void _retire(const Shaped& e);
  void _free_node(engine::Node* n);
  void _push(Shaped e);

  engine::MeshInstance3D* _take_arc(engine::MaterialRef& mat, bool& pooled);
  engine::MeshRef _arc_mesh(float arc_deg, float ri, float ro);
  engine::MaterialRef _hex_material(const Color& col, float fill) const;
  engine::MeshRef _cube();
  engine::MaterialRef _lightning_material();
  bool _lightning_made() const;
  engine::MaterialRef _beam_material(const Color& col);
  void _bolt(engine::Node3D* group, glm::vec3 from, glm::vec3 to, float width);

  bool _ready = false;
  art::Assets* _assets = nullptr;
  engine::Rng _own_rng;
  engine::Rng* _rng = &_own_rng;
  HomeLookup _home_lookup;
  std::function<bool()> _numbers_on;

  Particles _p;
  Flashes _f;
  std::vector<float> _pbuf, _fbuf;
  std::shared_ptr<engine::InstanceSet> _pset, _fset;
  engine::InstancedMesh3D* _pmesh = nullptr;
  engine::InstancedMesh3D* _fmesh = nullptr;
  engine::MaterialRef _flash_mat;
  bool _p_live_last = false, _f_live_last = false;

  std::vector<Shaped> _list;
  std::vector<PoolObject> _arcs, _rings;
  std::map<std::tuple<int, int, int>, engine::MeshRef> _arc_meshes;
  engine::MeshRef _plane;

  struct DecalSlot {
    engine::MeshInstance3D* node = nullptr;
    std::weak_ptr<const char> alive;
    uint32_t gen = 0;
    bool used = false;
  };
  std::vector<DecalSlot> _decals;

  std::vector<Number> _numbers;
  std::vector<engine::Label3D*> _number_pool;

  // Without the registry the pool keeps its own copies for the session.
  engine::MeshRef _own_cube;
  engine::MaterialRef _own_lightning;

  double _clock = 0;
  double _last_log = -1e9;
  int _rejected = 0, _quiet = 0;
};

}  // namespace entities
