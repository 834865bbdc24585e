// A material as plain data: the name of a shader in shaders/ (or inline source), named parameters
// and render state. The atlas, box models, level view and effects make and tint these; the
// renderer compiles the shader once per name and sets each parameter on the uniform of the same
// name ("color" sets `uniform vec4 color;`). Global parameters such as "player_pos" live in the
// Renderer and reach every shader that declares them. Writing shaders: see shader_library.h.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/color.h"
#include "engine/draw2d/texture.h"
#include "engine/render/resource.h"
#include "engine/render/texture.h"

namespace engine {

// Floats, ints, bools, 2/3/4-vectors (colours are vec4) and textures: 3D textures (atlas, skins,
// view outputs) or the 2D layer's pictures (icons).
using ShaderParam =
    std::variant<float, int, bool, glm::vec2, glm::vec3, glm::vec4, TexturePtr, std::shared_ptr<Texture2D>>;

inline glm::vec4 to_vec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

enum class CullMode { BACK, FRONT, DISABLED };
enum class BlendMode { OPAQUE, MIX, ADD };

class Material : public RenderResource {
 public:
  Material() = default;
  // A material drawn with shaders/<name>.glsl; a name that can't be loaded falls back to the
  // built-in standard shader with one "[render]" line.
  explicit Material(std::string shader_name) : _shader_name(std::move(shader_name)) {}
  static std::shared_ptr<Material> make(std::string shader_name = "") {
    return std::make_shared<Material>(std::move(shader_name));
  }
  // A material whose shader source is held by the program rather than a file.
  static std::shared_ptr<Material> from_source(std::string source) {
    auto m = std::make_shared<Material>();
    m->_source = std::move(source);
    return m;
  }
  // A private copy (own id, own parameters), as owners make before tinting a shared material.
  std::shared_ptr<Material> duplicate() const { return std::make_shared<Material>(*this); }

  const std::string& shader_name() const { return _shader_name; }
  const std::string& source() const { return _source; }

  void set_param(const std::string& name, ShaderParam value) {
    _params[name] = std::move(value);
    touch();
  }
  void set_param(const std::string& name, const Color& c) { set_param(name, ShaderParam(to_vec4(c))); }
  void set_param(const std::string& name, double v) { set_param(name, ShaderParam(float(v))); }
  const ShaderParam* param(const std::string& name) const {
    auto it = _params.find(name);
    return it == _params.end() ? nullptr : &it->second;
  }
  const std::map<std::string, ShaderParam>& params() const { return _params; }

  CullMode cull = CullMode::BACK;
  BlendMode blend = BlendMode::OPAQUE;
  bool depth_write = true;
  bool depth_test = true;
  // Blended materials draw after opaque ones, back to front; priority orders them first.
  int render_priority = 0;
  bool transparent() const { return blend != BlendMode::OPAQUE; }

 private:
  std::string _shader_name;
  std::string _source;
  std::map<std::string, ShaderParam> _params;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
