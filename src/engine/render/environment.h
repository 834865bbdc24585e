// The look of a 3D view as plain data: background, ambient light, fog, tone mapping and colour
// adjustment. The world environment (camera and environment of a level) fills one; the renderer
// applies it. Colours are linear light; energies multiply them.
#pragma once
#include <glm/vec3.hpp>

namespace engine {

enum class ToneMap { LINEAR, FILMIC };

struct Environment {
  glm::vec3 background{0.05f, 0.05f, 0.08f};
  // The background left see-through (alpha 0) and the picture's coverage kept in its alpha, for
  // off-screen views shown over the interface (the inventory's hero).
  bool transparent_background = false;
  glm::vec3 ambient_color{0.6f, 0.6f, 0.7f};
  float ambient_energy = 0.5f;

  ToneMap tonemap = ToneMap::FILMIC;
  float exposure = 1.0f;
  float white = 6.0f;
  // Converts the final picture from linear light to sRGB. Tests of exact colours turn it off.
  bool output_srgb = true;

  // Depth fog: amount = density * pow(clamp((depth - begin) / (end - begin), 0, 1), curve),
  // blending toward fog_color * fog_light_energy. The background is left untouched.
  bool fog_enabled = false;
  glm::vec3 fog_color{0.5f, 0.6f, 0.7f};
  float fog_light_energy = 1.0f;
  float fog_density = 1.0f;
  float fog_begin = 10.0f;
  float fog_end = 100.0f;
  float fog_curve = 1.0f;

  // Applied after tone mapping: brightness scales, contrast pushes from 0.5, saturation from grey.
  bool adjustments = false;
  float brightness = 1.0f;
  float contrast = 1.0f;
  float saturation = 1.0f;
};

}  // namespace engine
