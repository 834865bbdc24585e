// Shorthand for writing part rows in the shape tables (internal to src/art/models).
#pragma once
#include <string>

#include "art/models/model_def.h"

namespace art::rows {

// A bone part; an empty parent means "root".
inline ModelPart bone(std::string n, std::string parent, glm::vec3 piv, glm::vec3 o, glm::vec3 s,
                      glm::ivec2 uv, bool mir = false) {
  ModelPart p;
  p.n = std::move(n);
  p.p = std::move(parent);
  p.piv = piv;
  p.o = o;
  p.s = s;
  p.uv = uv;
  p.mir = mir;
  return p;
}

// An overlay part riding on `carrier`.
inline ModelPart over(std::string n, std::string carrier, glm::vec3 o, glm::vec3 s, glm::ivec2 uv,
                      float inf = 0.0f) {
  ModelPart p;
  p.n = std::move(n);
  p.bone = std::move(carrier);
  p.o = o;
  p.s = s;
  p.uv = uv;
  p.inf = inf;
  return p;
}

}  // namespace art::rows
