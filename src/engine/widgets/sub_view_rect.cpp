// SubViewRect: the widget's own view, shown through ViewRect.
#include "engine/widgets/sub_view_rect.h"

namespace engine {

SubViewRect::SubViewRect(glm::ivec2 view_size) {
  _sub = make_child<SubView3D>("View", view_size);
  set_view(_sub->texture());
}

}  // namespace engine
