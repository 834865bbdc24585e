// The overlay's vignette: always a dark rim, a red flush when hurt, a red rim pulsing about once a
// second when low. The shading runs per pixel in VIGNETTE_SOURCE; vignette_pixel is the same
// formula on the CPU (u: position from the centre, each axis -0.5..0.5; t: running seconds).
#pragma once
#include <glm/vec2.hpp>

#include "engine/color.h"

namespace ui {

extern const char* const VIGNETTE_SOURCE;

engine::Color vignette_pixel(glm::vec2 u, float hurt, float low, float t);

}  // namespace ui
