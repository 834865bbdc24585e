// LevelView: building the level's meshes and running its light pool.
#include "world/view/level_view.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/rng.h"
#include "world/view/prop_mesher.h"

namespace world {
namespace {

// Turns a LevelData into mesh nodes once, then keeps a few point lights near `focus`. build adds
// terrain chunks, sprites, fluids, the sea and models through _add_mesh, gathers every light and
// halo into _sources, and creates the hidden _pool. Each process call then ages a countdown, lets
// _assign_lights hand pool lights to the nearest sources, and writes their flickering energy.
// _pool and _pool_base share one index. build appends to _meshes and _pool without clearing them,
// so it expects a fresh view.
engine::Surface flat_sprites(const std::vector<const SpriteRec*>& flat, const TileMap& tiles) {
  engine::Surface s;
  for (const SpriteRec* sp : flat) {
    auto it = tiles.find(sp->tile);
    // A tile name missing from the map draws tile 0. The atlas is 16 tiles wide, so tile 35 sits
    // at column 3, row 2.
    const int tile = it == tiles.end() ? 0 : it->second;
    const float col = static_cast<float>(tile % 16), row = static_cast<float>(tile / 16);
    const float hw = 0.5f * sp->s, r = sp->rot;
    // a and b are perpendicular half edges lying in the ground plane. With rot 0 and s 2 they are
    // (1,0,0) and (0,0,1), which gives a square of side 2 centred on the sprite.
    const glm::vec3 a = glm::vec3(std::cos(r), 0, std::sin(r)) * hw, b = glm::vec3(-std::sin(r), 0, std::cos(r)) * hw;
    const glm::vec3 p = sp->pos;
    const uint32_t base = static_cast<uint32_t>(s.positions.size());
    s.positions.insert(s.positions.end(), {p - a - b, p + a - b, p + a + b, p - a + b});
    s.uvs.insert(s.uvs.end(), {glm::vec2(col, row) / 16.0f, glm::vec2(col + 1, row) / 16.0f,
                               glm::vec2(col + 1, row + 1) / 16.0f, glm::vec2(col, row + 1) / 16.0f});
    for (int i = 0; i < 4; ++i) {
      s.normals.emplace_back(0, 1, 0);
      // Alpha 0 is what crossed sprites give their bottom corners; here the whole quad gets it.
      s.colors.emplace_back(1, 1, 1, 0);
    }
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) s.indices.push_back(base + k);
  }
  return s;
}

}  // namespace

// Edge length of a source's glow, used by build to scale the unit quad. Any kind not listed gets
// 3.4.
float LevelView::billboard_size(const std::string& kind) {
  if (kind == "lava") return 6.0f;
  if (kind == "campfire") return 4.0f;
  if (kind == "fungus") return 3.2f;
  if (kind == "glow_only") return 1.4f;
  return 3.4f;
}

// Crossed sprites are copied because build_sprites takes them by value in a vector; flat ones stay
// as pointers into list, which outlives the call. An empty list gives nullopt.
std::optional<engine::MeshData> LevelView::sprite_mesh(const std::vector<SpriteRec>& list, const TileMap& tiles) {
  std::vector<SpriteRec> crossed;
  std::vector<const SpriteRec*> flat;
  for (const SpriteRec& sp : list) {
    if (sp.flat) flat.push_back(&sp);
    else crossed.push_back(sp);
  }
  std::optional<engine::MeshData> mesh = VoxelMesher::build_sprites(crossed, tiles);
  if (!flat.empty()) {
    // With flat sprites alone build_sprites returns nothing, so an empty mesh is started here and
    // the flat surface becomes its first.
    if (!mesh) mesh.emplace();
    mesh->surfaces.push_back(flat_sprites(flat, tiles));
  }
  return mesh;
}

engine::MeshInstance3D* LevelView::_add_mesh(engine::MeshData data, const engine::MaterialRef& mat,
                                             engine::ShadowCasting cast, const std::string& name) {
  auto* mi = make_child<engine::MeshInstance3D>(engine::Mesh::make(std::move(data)), name);
  mi->set_material_override(mat);
  mi->set_cast_shadow(cast);
  _meshes.push_back(mi);
  return mi;
}

void LevelView::build(const LevelData& lv, const ViewResources& res, int quality, bool safe,
                      engine::WorkerPool* workers) {
  // Static, so the reference stays valid; with no tile map every lookup falls back to tile 0.
  static const TileMap no_tiles;
  const TileMap& tiles = res.tiles ? *res.tiles : no_tiles;
  _lv = &lv;
  _max_lights = quality == 0 ? 4 : MAX_LIGHTS;
  // Must follow the quality choice, since safe mode overrides it and leaves the pool empty.
  if (safe) _max_lights = 0;

  // Chunks only read the level, each into its own slot; the nodes follow in row order.
  const auto chunk_cast = quality >= 1 ? engine::ShadowCasting::DOUBLE_SIDED : engine::ShadowCasting::OFF;
  // Rounds up so a partial chunk is kept: a width of 40 gives (40 + 15) / 16 = 3 chunks, and
  // build_chunk trims the last to 8 columns. A negative size counts as 0.
  const int chunks_x = (std::max(lv.w, 0) + CHUNK - 1) / CHUNK, chunks_z = (std::max(lv.d, 0) + CHUNK - 1) / CHUNK;
  std::vector<std::optional<engine::MeshData>> chunks(static_cast<size_t>(chunks_x) * static_cast<size_t>(chunks_z));
  engine::WorkerPool::for_each_on(workers, static_cast<int>(chunks.size()), [&](int i) {
    // Slot i maps to a chunk in row order: with 3 chunks across, slot 4 starts at x 16, z 16. The
    // loop below must use the same mapping for the names.
    chunks[static_cast<size_t>(i)] = VoxelMesher::build_chunk(lv, i % chunks_x * CHUNK, i / chunks_x * CHUNK, CHUNK);
  });
  for (size_t i = 0; i < chunks.size(); ++i)
    if (chunks[i]) {
      const int x0 = static_cast<int>(i) % chunks_x * CHUNK, z0 = static_cast<int>(i) / chunks_x * CHUNK;
      _add_mesh(std::move(*chunks[i]), res.terrain, chunk_cast, "chunk_" + std::to_string(x0) + "_" + std::to_string(z0));
    }

  // Sprites: glowing ones together, the rest in 32 x 32 buckets (ordered by key for a stable order).
  std::vector<SpriteRec> glowing;
  // The cast truncates toward zero, so x = 70 falls in bucket 2, and positions just below 0 share
  // bucket 0.
  std::map<std::pair<int, int>, std::vector<SpriteRec>> buckets;
  for (const SpriteRec& sp : lv.sprites) {
    if (sp.glow) glowing.push_back(sp);
    else buckets[{static_cast<int>(sp.pos.x / 32.0f), static_cast<int>(sp.pos.z / 32.0f)}].push_back(sp);
  }
  for (const auto& [key, list] : buckets)
    if (auto m = sprite_mesh(list, tiles)) _add_mesh(std::move(*m), res.foliage, engine::ShadowCasting::OFF, "sprites");
  std::vector<Source> glow_only;
  if (!glowing.empty()) {
    if (auto m = sprite_mesh(glowing, tiles)) _add_mesh(std::move(*m), res.foliage_glow, engine::ShadowCasting::OFF, "glow_sprites");
    // Only some glowing plants get a halo; this draw is unseeded, so devices may differ.
    engine::Rng& r = engine::Rng::global();
    // A halo has zero energy and the kind that _assign_lights skips, so it gets a billboard but no
    // pool light.
    for (const SpriteRec& sp : glowing)
      if (r.F() < 0.35)
        glow_only.push_back({sp.pos + glm::vec3(0, 0.6f, 0), sp.gcol.value_or(engine::Color::hex("#ffc040")), 0.0f, 3.0f,
                             "glow_only"});
  }

  if (auto m = VoxelMesher::build_fluid(lv, false)) _add_mesh(std::move(*m), res.water, engine::ShadowCasting::OFF, "water");
  if (auto m = VoxelMesher::build_fluid(lv, true)) _add_mesh(std::move(*m), res.lava, engine::ShadowCasting::OFF, "lava");

  if (lv.theme.ocean) {
    const float oy = static_cast<float>(*lv.theme.ocean), w = static_cast<float>(lv.w), d = static_cast<float>(lv.d);
    engine::Surface s;
    // The plane reaches 80 units past the level on each side. Its UVs equal its level coordinates,
    // as in build_fluid, so the pattern keeps the same scale as the water cells.
    s.positions = {{-80, oy, -80}, {w + 80, oy, -80}, {w + 80, oy, d + 80}, {-80, oy, d + 80}};
    s.uvs = {{-80, -80}, {w + 80, -80}, {w + 80, d + 80}, {-80, d + 80}};
    s.normals.assign(4, glm::vec3(0, 1, 0));
    s.colors.assign(4, glm::vec4(1, 1, 1, 0));
    s.indices = {0, 1, 2, 0, 2, 3};
    engine::MeshData m;
    m.surfaces.push_back(std::move(s));
    _add_mesh(std::move(m), res.water, engine::ShadowCasting::OFF, "sea");
  }

  PropMesher props(tiles);
  for (const ModelRec& rec : lv.models) props.add_model(rec.type, rec.pos, rec.rot.value_or(0.0f));
  if (auto m = props.build()) _add_mesh(std::move(*m), res.terrain_plain, engine::ShadowCasting::ON, "models");

  // Halos come first, then the level's lights. The billboard loop uses the index in _sources as
  // the instance index.
  _sources = std::move(glow_only);
  for (const LightRec& l : lv.lights) _sources.push_back({l.pos, l.color, l.energy, l.range, l.kind});

  // A level without sources leaves _billboards null, so users of billboards() must check it.
  if (!_sources.empty()) {
    auto set = std::make_shared<engine::InstanceSet>(res.quad, static_cast<int>(_sources.size()));
    float largest = 0.0f;
    for (size_t i = 0; i < _sources.size(); ++i) {
      const Source& s = _sources[i];
      const float size = billboard_size(s.kind);
      // The widest quad sets the margin for the whole instanced mesh: one lava source gives 6 *
      // 0.7072, about 4.24.
      largest = std::max(largest, size);
      set->set_transform(static_cast<int>(i), glm::scale(glm::translate(glm::mat4(1.0f), s.pos), glm::vec3(size)));
      set->set_color(static_cast<int>(i), glm::vec4(s.color.r, s.color.g, s.color.b, s.kind == "lava" ? 0.45f : 0.85f));
    }
    _billboards = make_child<engine::InstancedMesh3D>(set, "glows");
    _billboards->set_material_override(res.glow);
    _billboards->set_cast_shadow(engine::ShadowCasting::OFF);
    // The glow shader turns each quad to the camera, so its corners can reach half a diagonal
    // from the source in any direction: widen the culling bounds that far.
    _billboards->set_extra_cull_margin(largest * 0.7072f);
  }

  // Lights start hidden and unplaced; _countdown starts at 0, so the first process call assigns
  // them.
  for (int i = 0; i < _max_lights; ++i) {
    auto* light = make_child<engine::OmniLight3D>("pool_light_" + std::to_string(i));
    light->attenuation = 1.4f;
    light->set_visible(false);
    _pool.push_back(light);
  }
  _pool_base.assign(_pool.size(), 0.0f);
}

// Pool light i takes the i-th nearest source in reach, compared by squared distance to avoid
// square roots. With 3 sources near and 8 lights, lights 3 to 7 are hidden.
void LevelView::_assign_lights() {
  std::vector<std::pair<float, size_t>> near;
  for (size_t i = 0; i < _sources.size(); ++i) {
    if (_sources[i].kind == "glow_only") continue;
    const glm::vec3 d = _sources[i].pos - focus;
    const float d2 = glm::dot(d, d);
    if (d2 < LIGHT_REACH * LIGHT_REACH) near.emplace_back(d2, i);
  }
  // A stable sort keeps equally distant sources in _sources order, so ties do not make lights
  // trade places between passes.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < _pool.size(); ++i) {
    engine::OmniLight3D* light = _pool[i];
    if (i >= near.size()) {
      light->set_visible(false);
      continue;
    }
    const Source& s = _sources[near[i].second];
    light->set_visible(true);
    light->set_position(s.pos);
    light->color = {s.color.r, s.color.g, s.color.b};
    light->range = s.range;
    // Kept apart from light->energy, which process recomputes from this base on each call; scaling
    // the energy in place would accumulate the flicker.
    _pool_base[i] = s.energy;
  }
}

void LevelView::process(double dt) {
  _time += dt;
  _countdown -= dt;
  if (_countdown <= 0.0) {
    // Reset rather than increased, so one long frame causes a single reassignment instead of a
    // backlog.
    _countdown = ASSIGN_EVERY;
    _assign_lights();
  }
  const double t = _time;
  for (size_t i = 0; i < _pool.size(); ++i) {
    engine::OmniLight3D* light = _pool[i];
    if (!light->visible()) continue;
    const double fi = static_cast<double>(i);
    const float dist = glm::length(light->position() - focus);
    // Full strength up to 15 units, half at 18 and zero from 21. That is inside LIGHT_REACH, so a
    // source crossing the reach limit is already dark and does not pop.
    const float fade = 1.0f - std::clamp((dist - 15.0f) / 6.0f, 0.0f, 1.0f);
    // The two sines move the energy by at most 9 percent, so a base of 2 stays within 1.82 to 2.18
    // before the fade. The index shifts the phase so the lights do not pulse together.
    light->energy = static_cast<float>(_pool_base[i] * (1.0 + 0.05 * std::sin(9.0 * t + 1.7 * fi) + 0.04 * std::sin(23.0 * t + fi)) *
                                       fade);
  }
}

}  // namespace world
