// PropMesher: small decorations as boxes cut from block tiles, measured in sixteenths of a block
// so they match the terrain beside them. The level view collects every fixed decoration model
// (posts, lanterns, rails, fences, banners, campfire logs...) into one mesh; interactive props and
// hazards use their own mesher for pots, crates, chests, secret walls and the bomb pillar.
// Same vertex layout and winding as the terrain (see voxel_mesher.h).
#pragma once
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/mesh_data.h"
#include "world/view/voxel_mesher.h"

namespace world {

class PropMesher {
 public:
  explicit PropMesher(const TileMap& tiles) : _tiles(&tiles) {}

  // A box from a to b (level units, a <= b); five faces, no bottom.
  void box(glm::vec3 a, glm::vec3 b, std::string_view top, std::string_view side, float emit = 0.0f);
  // The same in sixteenths of a block relative to origin.
  void px_box(glm::vec3 origin, glm::vec3 a, glm::vec3 b, std::string_view top, std::string_view side,
              float emit = 0.0f);
  // The boxes of a fixed decoration model standing at p, turned by rot radians about the vertical
  // through p. An unlisted type adds nothing.
  void add_model(std::string_view type, glm::vec3 p, float rot = 0.0f);
  std::optional<engine::MeshData> build() const;
  size_t box_count() const { return _boxes; }

 private:
  int _tile(std::string_view name) const;
  void _face(const std::array<glm::vec3, 4>& corners, glm::vec3 normal, int tile, float ue, float ve, float shade,
             float emit);

  const TileMap* _tiles;
  engine::Surface _s;
  size_t _boxes = 0;
  // Set while add_model places a turned model: boxes are turned about this point.
  bool _turning = false;
  glm::vec3 _pivot{0.0f};
  float _cos = 1.0f, _sin = 0.0f;
};

}  // namespace world
