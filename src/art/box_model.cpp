// BoxModel: building the skeleton and skinned mesh of a kind, posing bones, attachments, tints.
#include "art/box_model.h"

#include <glm/gtc/matrix_transform.hpp>

namespace art {

std::unique_ptr<BoxModel> BoxModel::create(std::string_view model_kind, engine::TexturePtr tex, Assets& assets) {
  const std::string k(model_kind);
  return create(model_kind, assets.model_mesh(k), assets.model_render_mesh(k), assets.make_char_material(tex));
}

std::unique_ptr<BoxModel> BoxModel::create(std::string_view model_kind, engine::TexturePtr tex,
                                           ModelSource& source) {
  const auto rec = source.model_mesh(model_kind);  // kept by the source
  return create(model_kind, rec->data, rec->mesh, source.make_char_material(tex));
}

std::unique_ptr<BoxModel> BoxModel::create(std::string_view model_kind, const ModelMesh& mm, engine::MeshRef mesh,
                                           engine::MaterialRef material) {
  auto m = std::make_unique<BoxModel>();
  m->kind = std::string(model_kind);

  m->skel = m->make_child<engine::Skeleton3D>("Skeleton");
  for (size_t i = 0; i < mm.bones.size(); ++i) {
    const int idx = m->skel->add_bone(mm.bones[i].name);
    m->bones[mm.bones[i].name] = idx;
  }
  for (size_t i = 0; i < mm.bones.size(); ++i) {
    const int idx = int(i);
    if (mm.bones[i].parent >= 0) m->skel->set_bone_parent(idx, mm.bones[i].parent);
    const glm::vec3 r = mm.rest_position(idx);
    m->skel->set_bone_rest(idx, glm::translate(glm::mat4(1.0f), r));
    m->rest[mm.bones[i].name] = r;
  }
  // Bound with the inverse of each bone's global rest, so the mesh shows as built at rest.
  m->mi = m->skel->make_child<engine::MeshInstance3D>(std::move(mesh), "Mesh");
  m->mi->bind_to_rest(m->skel);
  m->mi->set_cast_shadow(engine::ShadowCasting::OFF);
  m->mi->set_extra_cull_margin(1.0f);  // posed limbs reach past the rest bounds
  m->mat = std::move(material);
  m->mi->set_material_override(m->mat);
  return m;
}

int BoxModel::_bone(std::string_view n) const {
  auto it = bones.find(n);
  return it == bones.end() ? -1 : it->second;
}

void BoxModel::rot(std::string_view n, const glm::vec3& e) {
  const int i = _bone(n);
  if (i >= 0) skel->set_bone_pose_rotation_euler(i, e);
}

void BoxModel::offset(std::string_view n, const glm::vec3& o) {
  const int i = _bone(n);
  if (i >= 0) skel->set_bone_pose_position(i, rest.find(n)->second + o);
}

void BoxModel::scale_bone(std::string_view n, const glm::vec3& s) {
  const int i = _bone(n);
  if (i >= 0) skel->set_bone_pose_scale(i, s);
}

engine::BoneAttachment3D* BoxModel::attach(std::string_view bone_name, std::unique_ptr<engine::Node> node) {
  engine::BoneAttachment3D* f = follower(bone_name);
  if (!f) {
    // A name that is no bone follows the root rather than standing still.
    const std::string bone = has_bone(bone_name) ? std::string(bone_name) : std::string("root");
    f = skel->make_child<engine::BoneAttachment3D>(bone, "follow_" + std::string(bone_name));
    _attach[std::string(bone_name)] = f;
  }
  if (node) f->add_child(std::move(node));
  return f;
}

void BoxModel::clear_attach(std::string_view bone_name) {
  engine::BoneAttachment3D* f = follower(bone_name);
  if (!f) return;
  // Only what hangs there now is freed at the frame's end; later attachments are not touched.
  for (const auto& c : f->children()) c->queue_free();
}

engine::BoneAttachment3D* BoxModel::follower(std::string_view bone_name) const {
  auto it = _attach.find(bone_name);
  return it == _attach.end() ? nullptr : it->second;
}

void BoxModel::set_skin(engine::TexturePtr tex) { mat->set_param("skin", engine::ShaderParam(std::move(tex))); }

void BoxModel::flash(const engine::Color& col, float amount) {
  mat->set_param("flash", engine::ShaderParam(glm::vec4(col.r, col.g, col.b, amount)));
}

void BoxModel::set_param(const std::string& n, engine::ShaderParam v) { mat->set_param(n, std::move(v)); }

void BoxModel::set_cast_shadow(bool on) {
  mi->set_cast_shadow(on ? engine::ShadowCasting::ON : engine::ShadowCasting::OFF);
}

}  // namespace art
