// SubViewRect: a widget that owns an off-screen 3D view and shows its picture stretched over its
// rectangle (a character preview inside a panel). Whatever is put under view3d() is a scene of
// its own: its camera, lights and environment. The scene walk finds the view under the widget
// tree and draws it before the frame; the widget only shows the result.
#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/sub_view.h"
#include "engine/widgets/shader_rect.h"

namespace engine {

class SubViewRect : public ViewRect {
 public:
  explicit SubViewRect(glm::ivec2 view_size = {256, 256});
  SubView3D* view3d() const { return _sub; }
  std::string_view theme_type() const override { return "SubViewRect"; }

 private:
  SubView3D* _sub = nullptr;
};

}  // namespace engine
