// The asset registry's caches: icons, skins, model meshes and item meshes, each made on the first
// request for its key and kept for the whole run.
#include "art/assets/assets.h"
#include "art/icons/icons.h"
#include "art/item_mesher.h"
#include "art/skins/skins.h"

namespace art {

engine::TextureRef Assets::icon(const std::string& id) {
  auto it = _icon_cache.find(id);
  if (it != _icon_cache.end()) return it->second;
  return _icon_cache.emplace(id, engine::Texture2D::make(Icons::make(id))).first->second;
}

engine::TexturePtr Assets::skin(const std::string& key, const nlohmann::json& params) {
  // The key is the skin key with the whole parameter record as canonical text (sorted keys,
  // numbers written exactly), so two different records can never share an entry.
  const std::string cache_key = Skins::cache_key(key, params);
  auto it = _skin_cache.find(cache_key);
  if (it != _skin_cache.end()) return it->second;
  const nlohmann::json& record = params.is_null() ? nlohmann::json::object() : params;
  return _skin_cache.emplace(cache_key, engine::Texture::from_image(Skins::paint(key, record))).first->second;
}

const ModelMesh& Assets::model_mesh(const std::string& kind) {
  auto it = _model_cache.find(kind);
  if (it != _model_cache.end()) return it->second;
  return _model_cache.emplace(kind, ModelDefs::build_mesh(kind)).first->second;
}

engine::MeshRef Assets::model_render_mesh(const std::string& kind) {
  auto it = _model_mesh_cache.find(kind);
  if (it != _model_mesh_cache.end()) return it->second;
  return _model_mesh_cache.emplace(kind, engine::Mesh::make(model_mesh(kind).mesh)).first->second;
}

engine::MeshRef Assets::item_mesh(const std::string& icon_id) {
  auto it = _item_cache.find(icon_id);
  if (it != _item_cache.end()) return it->second;
  return _item_cache.emplace(icon_id, engine::Mesh::make(ItemMesher::extrude(Icons::make(icon_id)))).first->second;
}

}  // namespace art
