// One frame of the interface, over the 3D scene under it, drawn headless and read back; and where
// the picture tests leave their images (the data folder when set, else the working folder).
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/vec2.hpp>

#include "engine/draw2d/canvas.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_renderer.h"
#include "engine/widgets/ui_root.h"

namespace test_support {

// The scene under `scene` (none when null), then `ui` on a canvas of `size`, then the pixels.
inline engine::Image capture_frame(engine::Renderer& renderer, const engine::Node* scene, engine::UiRoot& ui,
                                   glm::ivec2 size) {
  renderer.begin_frame();
  if (scene) engine::render_scene(renderer, *scene);
  engine::Canvas canvas;
  canvas.begin(size.x, size.y, 1.0f);
  ui.draw(canvas);
  canvas.end();
  renderer.draw_canvas(canvas);
  renderer.end_frame(false);
  return renderer.capture();
}

inline std::string shot_path(const std::string& name) {
  const char* dir = std::getenv("BORAMOE_DATA_DIR");
  return (std::filesystem::path(dir ? dir : ".") / name).string();
}

}  // namespace test_support
