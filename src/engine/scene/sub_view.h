// An off-screen 3D view: its children form a scene of their own (own camera, lights and
// environment) that the renderer draws into the view's texture before the main picture. The
// interface shows character previews through these. Plain data; see scene_renderer.h.
#pragma once
#include <glm/vec2.hpp>

#include "engine/node.h"
#include "engine/render/texture.h"

namespace engine {

class SubView3D : public Node {
 public:
  explicit SubView3D(std::string name = {}, glm::ivec2 size = {256, 256})
      : Node(std::move(name)), _texture(Texture::render_target(size.x, size.y)) {}
  glm::ivec2 size() const { return {_texture->width(), _texture->height()}; }
  void set_size(glm::ivec2 s) { _texture->set_render_target_size(std::max(s.x, 1), std::max(s.y, 1)); }
  // What the view draws into; use it as a material texture or read it back with the renderer.
  const TexturePtr& texture() const { return _texture; }
  // Views that are off draw nothing and keep their last picture.
  bool active = true;

 private:
  TexturePtr _texture;
};

}  // namespace engine
