// Scene walk; see scene_renderer.h.
#include "engine/scene/scene_renderer.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/shader_library.h"
#include "engine/scene/camera_light.h"
#include "engine/scene/mesh_instance.h"
#include "engine/scene/sub_view.h"

namespace engine {

namespace {

// Flattens a node tree into a SceneFrame and sends the frames to the renderer. Walk goes depth
// first, passing each node's global matrix down and appending draw items and lights, so tree order
// decides which camera, sun and environment count as first. collect_frame then settles what needs
// the whole walk: the camera, and after it the lights nearest to that camera. render_scene runs
// the same collection for the main scene and for each active view, and draws the main frame last.
struct Walk {
  SceneFrame& out;
  std::vector<SubView3D*>* views;
  const Camera3D* current = nullptr;
  const Camera3D* first_camera = nullptr;
  bool have_sun = false, have_env = false;

  void visit(const Node& n, const glm::mat4& parent_global, bool parent_spatial) {
    glm::mat4 global = parent_global;
    const auto* spatial = dynamic_cast<const Node3D*>(&n);
    if (spatial) {
      if (!spatial->visible()) return;
      // A plain Node between two Node3Ds breaks the chain: under a Node3D at x = 5, a grandchild
      // at x = 1 reached through a plain Node lands at 1, not 6.
      global = parent_spatial ? parent_global * spatial->transform() : spatial->transform();
    }
    if (const auto* mi = dynamic_cast<const MeshInstance3D*>(&n)) {
      if (mi->mesh() && !mi->mesh()->empty()) {
        DrawItem item;
        item.mesh = mi->mesh();
        item.material_override = mi->material_override();
        item.shadow = mi->cast_shadow();
        item.cull_margin = mi->extra_cull_margin();
        item.transform = global;
        if (const Skeleton3D* skel = mi->skeleton()) {
          // Skin matrices end in the skeleton's space, so the skeleton's transform places the mesh
          // and the mesh node's own is not used.
          item.transform = skel->global_transform();
          item.bone_matrices = skel->skin_matrices(mi->inverse_binds());
          // A posed limb may leave the rest bounds: widen them by the skeleton's reach.
          item.cull_margin += 2.0f;
        }
        out.items.push_back(std::move(item));
      }
    } else if (const auto* im = dynamic_cast<const InstancedMesh3D*>(&n)) {
      if (im->instances() && im->instances()->mesh()) {
        DrawItem item;
        item.instances = im->instances();
        item.material_override = im->material_override();
        item.shadow = im->cast_shadow();
        item.cull_margin = im->extra_cull_margin();
        item.transform = global;
        out.items.push_back(std::move(item));
      }
    } else if (const auto* cam = dynamic_cast<const Camera3D*>(&n)) {
      if (!first_camera) first_camera = cam;
      // Kept apart from first_camera so that a current camera met late still beats an earlier one
      // that is not; among several current ones the first wins.
      if (cam->is_current() && !current) current = cam;
    } else if (const auto* sun = dynamic_cast<const DirectionalLight3D*>(&n)) {
      if (!have_sun) {
        out.sun = sun->data();
        have_sun = true;
      }
    } else if (const auto* omni = dynamic_cast<const OmniLight3D*>(&n)) {
      PointLightData l;
      l.position = glm::vec3(global[3]);
      l.color = omni->color;
      l.energy = omni->energy;
      l.range = omni->range;
      l.attenuation = omni->attenuation;
      out.lights.push_back(l);
    } else if (const auto* g = dynamic_cast<const ShaderGlobals*>(&n)) {
      // A name set by several nodes keeps the value met last in the walk.
      for (const auto& [name, v] : g->params) out.globals[name] = v;
    } else if (const auto* env = dynamic_cast<const WorldEnvironment*>(&n)) {
      if (!have_env) {
        out.environment = env->environment;
        have_env = true;
      }
    }
    for (const auto& child : n.children()) {
      // Tested on children only, so a SubView3D passed as the root is walked; render_scene relies
      // on this.
      if (auto* view = dynamic_cast<SubView3D*>(child.get())) {
        if (views) views->push_back(view);
        continue;
      }
      visit(*child, global, spatial != nullptr);
    }
  }
};

}  // namespace

void collect_frame(const Node& root, SceneFrame& out, std::vector<SubView3D*>* views) {
  out = SceneFrame{};
  Walk w{out, views};
  w.visit(root, glm::mat4(1.0f), false);
  const Camera3D* cam = w.current ? w.current : w.first_camera;
  if (cam) out.camera = cam->data();
  if (out.lights.size() > size_t(MAX_POINT_LIGHTS)) {
    glm::vec3 eye = out.camera.position();
    // Squared distances order the same as real ones (3 and 4 compare as 9 and 16), and the stable
    // sort keeps tree order for ties.
    std::stable_sort(out.lights.begin(), out.lights.end(), [&](const PointLightData& a, const PointLightData& b) {
      return glm::dot(a.position - eye, a.position - eye) < glm::dot(b.position - eye, b.position - eye);
    });
    out.lights.resize(size_t(MAX_POINT_LIGHTS));
  }
}

void render_scene(Renderer& renderer, const Node& root) {
  std::vector<SubView3D*> views;
  SceneFrame frame;
  collect_frame(root, frame, &views);
  // Views may hold views of their own; draw the deepest first so each can show the next.
  for (size_t i = 0; i < views.size(); ++i) {
    // Indexed because the push_back below grows the vector and may move its storage.
    SubView3D* v = views[i];
    if (!v->active) continue;
    SceneFrame sub;
    std::vector<SubView3D*> inner;
    // This pass only discovers nested views; its frame is dropped and collected again when the
    // view is drawn.
    collect_frame(*v, sub, &inner);
    for (SubView3D* in : inner) views.push_back(in);
  }
  // Nested views are appended after the view that holds them: with A and B listed and C inside A,
  // the list is A, B, C and the drawing order C, B, A.
  for (size_t i = views.size(); i-- > 0;) {
    SubView3D* v = views[i];
    if (!v->active) continue;
    SceneFrame sub;
    collect_frame(*v, sub);
    renderer.render_3d_to(sub, *v->texture());
  }
  renderer.render_3d(frame);
}

}  // namespace engine
