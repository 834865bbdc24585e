// The asset registry serving box models their shared mesh records and materials.
#include "art/assets/assets_model_source.h"

namespace art {

std::shared_ptr<const ModelMeshRecord> AssetsModelSource::model_mesh(std::string_view kind) {
  auto it = _records.find(kind);
  if (it != _records.end()) return it->second;
  const std::string key(kind);
  auto rec = std::make_shared<ModelMeshRecord>();
  rec->data = _assets.model_mesh(key);
  rec->mesh = _assets.model_render_mesh(key);
  return _records.emplace(key, std::move(rec)).first->second;
}

engine::MaterialRef AssetsModelSource::make_char_material(const engine::TexturePtr& skin) {
  return _assets.make_char_material(skin);
}

}  // namespace art
