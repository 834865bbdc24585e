// GL shader programs; see shader_program.h.
#include "engine/render/shader_program.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <sstream>

#include <glm/gtc/type_ptr.hpp>

#include "engine/log.h"
#include "engine/render/shader_library.h"

namespace engine {

namespace {

// Builds a GL program from one source compiled twice, once per stage, and lets callers set its
// uniforms by name. build() works on local handles and replaces the held program only after the
// link succeeds, then refills the uniform, sampler and default tables that describe it. The
// setters look names up in that table instead of asking GL, so they have no effect before a
// successful build(). They write to whichever program GL has in use, so use() has to come before
// them.
GLuint compile_stage(GLenum stage, const std::string& code, std::string& error) {
  GLuint s = glCreateShader(stage);
  const char* text = code.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::string log(size_t(std::max(len, 1)), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    // Going through c_str() cuts the text at its first zero, so the terminator counted in len does
    // not end up inside the message.
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.c_str();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// `uniform vec4 tint; // = 1 1 1 1` gives tint -> {1, 1, 1, 1}.
std::map<std::string, std::vector<float>> parse_defaults(const std::string& source) {
  std::map<std::string, std::vector<float>> out;
  std::istringstream in(source);
  std::string line;
  while (std::getline(in, line)) {
    size_t u = line.find("uniform ");
    size_t semi = line.find(';');
    size_t mark = line.find("// =");
    if (u == std::string::npos || semi == std::string::npos || mark == std::string::npos || mark < semi) continue;
    // Skips the eight characters of "uniform " and stops before the semicolon, so the example
    // above leaves "vec4 tint" to split into type and name.
    std::istringstream decl(line.substr(u + 8, semi - u - 8));
    std::string type, name;
    decl >> type >> name;
    if (name.empty()) continue;
    std::istringstream values(line.substr(mark + 4));
    std::vector<float> v;
    std::string tok;
    while (values >> tok) {
      char* end = nullptr;
      float f = std::strtof(tok.c_str(), &end);
      // strtof leaves end at the start of the token when it finds no number, so trailing words
      // close the list: "// = 1 0.5 strength" gives {1, 0.5}.
      if (end == tok.c_str()) break;
      v.push_back(f);
    }
    if (!v.empty()) out[name] = v;
  }
  return out;
}

}  // namespace

// Needs the GL context still current if a program was built; with none built the handle is 0 and
// no GL call is made.
ShaderProgram::~ShaderProgram() {
  if (_program) glDeleteProgram(_program);
}

bool ShaderProgram::build(const std::string& source, const std::string& label, bool gles) {
  _error.clear();
  GLuint vs = compile_stage(GL_VERTEX_SHADER, shader_prelude(ShaderStage::VERTEX, gles) + source, _error);
  // Skipped when the vertex stage failed, so _error keeps that first message.
  GLuint fs = vs ? compile_stage(GL_FRAGMENT_SHADER, shader_prelude(ShaderStage::FRAGMENT, gles) + source, _error) : 0;
  GLuint prog = 0;
  if (vs && fs) {
    prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    glLinkProgram(prog);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {0};
      glGetProgramInfoLog(prog, sizeof log - 1, nullptr, log);
      _error = std::string("link: ") + log;
      glDeleteProgram(prog);
      prog = 0;
    }
  }
  // GL only marks a shader for deletion while it is attached to a program and frees it along with
  // that program, so this is correct after a good link as well as a failed one.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
  // Leaving here keeps _program and its tables as they were, so an earlier build still draws while
  // error() describes the failed one.
  if (!prog) {
    log_f("render", "%s: %s", label.c_str(), _error.c_str());
    return false;
  }
  if (_program) glDeleteProgram(_program);
  _program = prog;
  _uniforms.clear();
  _samplers.clear();
  GLint count = 0;
  glGetProgramiv(prog, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLsizei len = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(prog, GLuint(i), sizeof name, &len, &size, &type, name);
    std::string n(name, size_t(len));
    // GL lists an array under its first element; "u_bones[0]" is stored as "u_bones", the name
    // callers pass to set_array().
    if (n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0) n.resize(n.size() - 3);
    // Asks with the name exactly as GL gave it, since n may have lost its suffix.
    _uniforms[n] = Uniform{glGetUniformLocation(prog, name), type};
    // rfind at position 0 tests only the start of the name: "u_shadow_map" is left out,
    // "text_mask" is kept.
    if (type == GL_SAMPLER_2D && n.rfind("u_", 0) != 0) _samplers.push_back(n);
  }
  _defaults = parse_defaults(source);
  return true;
}

void ShaderProgram::use() const { glUseProgram(_program); }

int ShaderProgram::location(const std::string& name) {
  auto it = _uniforms.find(name);
  return it == _uniforms.end() ? -1 : it->second.location;
}

unsigned ShaderProgram::uniform_type(const std::string& name) {
  auto it = _uniforms.find(name);
  return it == _uniforms.end() ? 0 : it->second.type;
}

void ShaderProgram::set(const std::string& name, float v) {
  if (int l = location(name); l >= 0) glUniform1f(l, v);
}
void ShaderProgram::set(const std::string& name, int v) {
  if (int l = location(name); l >= 0) glUniform1i(l, v);
}
// GL has no call for bool uniforms; they are set through the integer one.
void ShaderProgram::set(const std::string& name, bool v) {
  if (int l = location(name); l >= 0) glUniform1i(l, v ? 1 : 0);
}
void ShaderProgram::set(const std::string& name, const glm::vec2& v) {
  if (int l = location(name); l >= 0) glUniform2fv(l, 1, glm::value_ptr(v));
}
void ShaderProgram::set(const std::string& name, const glm::vec3& v) {
  if (int l = location(name); l >= 0) glUniform3fv(l, 1, glm::value_ptr(v));
}
void ShaderProgram::set(const std::string& name, const glm::vec4& v) {
  if (int l = location(name); l >= 0) glUniform4fv(l, 1, glm::value_ptr(v));
}
// glm stores matrices by column as GL expects, hence no transpose here or in the mat4 setters.
void ShaderProgram::set(const std::string& name, const glm::mat3& v) {
  if (int l = location(name); l >= 0) glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::set(const std::string& name, const glm::mat4& v) {
  if (int l = location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(v));
}
// v must hold at least count elements. The count check comes before v[0] is touched, so an empty
// array may be passed.
void ShaderProgram::set_array(const std::string& name, const glm::mat4* v, int count) {
  if (int l = location(name); l >= 0 && count > 0) glUniformMatrix4fv(l, count, GL_FALSE, glm::value_ptr(v[0]));
}
void ShaderProgram::set_array(const std::string& name, const glm::vec3* v, int count) {
  if (int l = location(name); l >= 0 && count > 0) glUniform3fv(l, count, glm::value_ptr(v[0]));
}
void ShaderProgram::set_array(const std::string& name, const float* v, int count) {
  if (int l = location(name); l >= 0 && count > 0) glUniform1fv(l, count, v);
}

}  // namespace engine
