// The shared pieces of box models for runs without the asset registry.
#include "art/models/model_source.h"

namespace art {

std::shared_ptr<const ModelMeshRecord> LocalModelSource::build_record(std::string_view kind) {
  auto r = std::make_shared<ModelMeshRecord>();
  r->data = ModelDefs::build_mesh(kind);
  r->mesh = engine::Mesh::make(r->data.mesh);
  return r;
}

engine::MaterialRef LocalModelSource::character_material(const engine::TexturePtr& skin) {
  auto m = engine::Material::make("character");
  m->set_param("skin", engine::ShaderParam(skin));
  return m;
}

std::shared_ptr<const ModelMeshRecord> LocalModelSource::model_mesh(std::string_view kind) {
  // Unlisted kinds share the zombie's record.
  const std::string key = ModelDefs::is_listed(kind) ? std::string(kind) : std::string("zombie");
  auto it = _records.find(key);
  if (it != _records.end()) return it->second;
  auto r = build_record(key);
  _records.emplace(key, r);
  return r;
}

engine::MaterialRef LocalModelSource::make_char_material(const engine::TexturePtr& skin) {
  return character_material(skin);
}

}  // namespace art
