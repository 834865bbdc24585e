// Where box models get their shared pieces: the mesh record of a kind (built once, kept for the
// run) and a fresh character material per model. The asset registry is the game's source;
// LocalModelSource serves tools and tests that run without the registry.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "art/models/model_defs.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace art {

// A kind's mesh record with the renderer's mesh made from it, shared by every model of the kind.
struct ModelMeshRecord {
  ModelMesh data;
  engine::MeshRef mesh;
};

class ModelSource {
 public:
  virtual ~ModelSource() = default;
  // The record of a model kind; an unlisted kind gives the zombie's shape. Kept by the source.
  virtual std::shared_ptr<const ModelMeshRecord> model_mesh(std::string_view kind) = 0;
  // A new material with the character shader and "skin" set to the texture.
  virtual engine::MaterialRef make_char_material(const engine::TexturePtr& skin) = 0;
};

// Builds records on first request and keeps them as long as it lives.
class LocalModelSource : public ModelSource {
 public:
  std::shared_ptr<const ModelMeshRecord> model_mesh(std::string_view kind) override;
  engine::MaterialRef make_char_material(const engine::TexturePtr& skin) override;

  // The one way records are made, for any source: build_mesh plus the renderer's mesh.
  static std::shared_ptr<const ModelMeshRecord> build_record(std::string_view kind);
  // The character material every source hands out.
  static engine::MaterialRef character_material(const engine::TexturePtr& skin);

 private:
  std::map<std::string, std::shared_ptr<const ModelMeshRecord>, std::less<>> _records;
};

}  // namespace art
