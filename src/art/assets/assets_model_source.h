// The asset registry as the box models' source: each kind's mesh record and render mesh come
// from the registry's caches, so every model of a kind shares one mesh for the whole run. Made by
// whoever creates box models from the registry (the model gallery; later the play session).
#pragma once
#include <map>
#include <memory>
#include <string>

#include "art/assets/assets.h"
#include "art/models/model_source.h"

namespace art {

class AssetsModelSource : public ModelSource {
 public:
  explicit AssetsModelSource(Assets& assets) : _assets(assets) {}

  std::shared_ptr<const ModelMeshRecord> model_mesh(std::string_view kind) override;
  engine::MaterialRef make_char_material(const engine::TexturePtr& skin) override;

 private:
  Assets& _assets;
  std::map<std::string, std::shared_ptr<const ModelMeshRecord>, std::less<>> _records;
};

}  // namespace art
