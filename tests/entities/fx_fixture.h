// Small helpers for the effect pool's tests: reading material parameters and instance rows, and
// catching "[fx]" lines.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/log.h"
#include "engine/render/instance_set.h"
#include "engine/render/material.h"

namespace fx_test {

inline float float_param(const engine::MaterialRef& m, const std::string& name) {
  const engine::ShaderParam* p = m ? m->param(name) : nullptr;
  if (p && std::holds_alternative<float>(*p)) return std::get<float>(*p);
  return -999.0f;
}

inline glm::vec4 vec4_param(const engine::MaterialRef& m, const std::string& name) {
  const engine::ShaderParam* p = m ? m->param(name) : nullptr;
  if (p && std::holds_alternative<glm::vec4>(*p)) return std::get<glm::vec4>(*p);
  return glm::vec4(-999.0f);
}

// Instance k of a set: its uniform scale (x basis length along x), origin and colour.
struct Row {
  float scale;
  glm::vec3 pos;
  glm::vec4 col;
};
inline Row row(const engine::InstanceSet& set, int k) {
  const float* d = set.buffer().data() + size_t(k) * engine::InstanceSet::FLOATS_PER_INSTANCE;
  return {d[0], {d[3], d[7], d[11]}, {d[12], d[13], d[14], d[15]}};
}

struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    engine::set_log_sink([](std::string_view line, void* self) { static_cast<LogCapture*>(self)->lines.emplace_back(line); },
                         this);
  }
  ~LogCapture() { engine::set_log_sink(nullptr, nullptr); }
  int count(std::string_view needle) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(needle) != std::string::npos ? 1 : 0;
    return n;
  }
};

}  // namespace fx_test
