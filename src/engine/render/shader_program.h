// A compiled GL shader program with a cache of uniform locations, used by the renderer for
// materials and by the widget layer for its 2D drawing. Needs a current GL context. Sources get
// the engine prelude (shader_library.h) in front, so one source compiles as GLSL 3.30 core and as
// GLSL ES 3.00.
#pragma once
#include <map>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles one source holding both stages (`#ifdef VERTEX` / `#ifdef FRAGMENT` sections).
  // On failure returns false, logs "[render] <label>: ..." and keeps any earlier program.
  bool build(const std::string& source, const std::string& label, bool gles = false);
  bool valid() const { return _program != 0; }
  const std::string& error() const { return _error; }
  unsigned id() const { return _program; }

  void use() const;
  // -1 when the program has no such active uniform.
  int location(const std::string& name);
  bool has(const std::string& name) { return location(name) >= 0; }
  // The type (GL enum) of an active uniform, 0 when absent.
  unsigned uniform_type(const std::string& name);

  // Setters do nothing for a uniform the program doesn't have. The program must be in use.
  void set(const std::string& name, float v);
  void set(const std::string& name, int v);
  void set(const std::string& name, bool v);
  void set(const std::string& name, const glm::vec2& v);
  void set(const std::string& name, const glm::vec3& v);
  void set(const std::string& name, const glm::vec4& v);
  void set(const std::string& name, const glm::mat3& v);
  void set(const std::string& name, const glm::mat4& v);
  void set_array(const std::string& name, const glm::mat4* v, int count);
  void set_array(const std::string& name, const glm::vec3* v, int count);
  void set_array(const std::string& name, const float* v, int count);

  // Defaults written in the source as `uniform vec4 tint; // = 1 1 1 1`, by uniform name.
  const std::map<std::string, std::vector<float>>& defaults() const { return _defaults; }
  // Names of the sampler2D uniforms other than the engine's own (u_*).
  const std::vector<std::string>& samplers() const { return _samplers; }

 private:
  struct Uniform {
    int location = -1;
    unsigned type = 0;
  };
  unsigned _program = 0;
  std::string _error;
  std::map<std::string, Uniform> _uniforms;
  std::map<std::string, std::vector<float>> _defaults;
  std::vector<std::string> _samplers;
};

}  // namespace engine
