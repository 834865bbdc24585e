// VoxelMesher: turns a generated level into terrain meshes. Chunks hold only the faces the fixed
// camera can see (top, +x, +z), with corner occlusion, face shades, the level tint on foliage and
// grass, and block emission in the colour's alpha. Also builds the crossed plant sprites and the
// flat water and lava surfaces. Called once per level load by the level view; never re-meshed.
//
// Terrain vertex layout (shared by every world mesh): position, normal, UV, colour RGBA, and one
// surface of indexed triangles wound so that (b - a) x (c - a) points opposite the outward normal.
#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/mesh_data.h"
#include "world/level_data.h"
#include "world/level_records.h"

namespace world {

using TileMap = std::map<std::string, int>;  // the atlas tile map of the asset registry

class VoxelMesher {
 public:
  static constexpr float ATLAS_COLS = 16.0f;
  static constexpr float INSET = 0.0008f;  // of the whole atlas: UVs stay 0.0128 inside a tile
  static constexpr std::array<float, 4> AO_CURVE = {0.42f, 0.62f, 0.82f, 1.0f};
  static constexpr int CHUNK = 16;

  // The columns x0 <= x < x0 + size, z0 <= z < z0 + size (clipped to the level), all heights;
  // nothing when no face shows.
  static std::optional<engine::MeshData> build_chunk(const LevelData& lv, int x0, int z0, int size = CHUNK);
  static std::optional<engine::MeshData> build_sprites(const std::vector<SpriteRec>& list, const TileMap& tiles);
  // Water (lava false) or lava cells as flat quads at their fluid height.
  static std::optional<engine::MeshData> build_fluid(const LevelData& lv, bool lava);

  // The atlas UV of (u, v) inside tile t.
  static glm::vec2 atlas_uv(int tile, float u, float v);
};

}  // namespace world
