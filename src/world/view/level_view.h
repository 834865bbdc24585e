// LevelView: the visible scene of a generated level. Chunked terrain, plant sprites, water, lava
// and the sea plane, the fixed decoration models, a glow billboard for every light source, and a
// small pool of real point lights that follows `focus`. Built once per level load (and once for
// the title's camp backdrop); afterwards it only moves and flickers its pool lights.
// The shared materials and the tile map come from the asset registry through ViewResources.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/render/instance_set.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/camera_light.h"
#include "engine/scene/mesh_instance.h"
#include "engine/worker_pool.h"
#include "world/level_data.h"
#include "world/view/voxel_mesher.h"

namespace world {

// What the view draws with; the asset registry owns all of it.
struct ViewResources {
  const TileMap* tiles = nullptr;
  engine::MaterialRef terrain, terrain_plain, foliage, foliage_glow, water, lava, glow;
  engine::MeshRef quad;  // the unit quad the glow billboards instance
};

class LevelView : public engine::Node {
 public:
  static constexpr int CHUNK = 16;
  static constexpr int MAX_LIGHTS = 8;
  static constexpr float LIGHT_REACH = 22.0f;  // sources this far or farther are never lit
  static constexpr double ASSIGN_EVERY = 0.25;

  // A light record of the level, or a glow-only source added for a glowing sprite.
  struct Source {
    glm::vec3 pos{0.0f};
    engine::Color color;
    float energy = 0.0f;
    float range = 3.0f;
    std::string kind;  // the level's kinds, or "glow_only"
  };

  explicit LevelView(std::string name = "LevelView") : Node(std::move(name)) {}

  glm::vec3 focus{0.0f};

  // quality: graphics quality 0..2; safe: the safe-mode setting (no pool lights). The chunks are
  // meshed over `workers`, the run's level-build pool, when there is one; the nodes are added
  // on this thread in chunk order either way.
  void build(const LevelData& level, const ViewResources& res, int quality = 1, bool safe = false,
             engine::WorkerPool* workers = nullptr);
  void process(double dt) override;

  int max_lights() const { return _max_lights; }
  const std::vector<Source>& sources() const { return _sources; }
  const std::vector<engine::OmniLight3D*>& pool() const { return _pool; }
  engine::InstancedMesh3D* billboards() const { return _billboards; }
  // The view's mesh nodes in the order they were added (chunks first).
  const std::vector<engine::MeshInstance3D*>& meshes() const { return _meshes; }

  // A sprite list as one mesh: crossed sprites, with flat ones (lily pads) as a second surface.
  static std::optional<engine::MeshData> sprite_mesh(const std::vector<SpriteRec>& list, const TileMap& tiles);
  static float billboard_size(const std::string& kind);

 private:
  engine::MeshInstance3D* _add_mesh(engine::MeshData data, const engine::MaterialRef& mat, engine::ShadowCasting cast,
                                    const std::string& name);
  void _assign_lights();

  const LevelData* _lv = nullptr;
  int _max_lights = MAX_LIGHTS;
  std::vector<Source> _sources;
  std::vector<engine::OmniLight3D*> _pool;
  std::vector<float> _pool_base;
  std::vector<engine::MeshInstance3D*> _meshes;
  engine::InstancedMesh3D* _billboards = nullptr;
  double _countdown = 0.0;
  double _time = 0.0;
};

}  // namespace world
