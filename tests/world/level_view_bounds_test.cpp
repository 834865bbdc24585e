// The glow billboards' culling bounds: every billboard turns to the camera in the glow shader,
// so the bounds the renderer culls the instanced draw by must hold each turned quad whole, or a
// glow at the screen's edge would vanish while part of it is still in view.
#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "engine/render/aabb.h"
#include "engine/render/mesh.h"
#include "world/view/level_view.h"
#include "world/view/world_env.h"

namespace {

// The unit quad the registry shares: 1 x 1 in the xy plane, centred.
engine::MeshRef unit_quad() {
  engine::MeshData m;
  engine::Surface s;
  s.positions = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
  s.normals.assign(4, glm::vec3(0, 0, 1));
  s.colors.assign(4, glm::vec4(1));
  s.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  s.indices = {0, 1, 2, 0, 2, 3};
  m.surfaces.push_back(s);
  return engine::Mesh::make(std::move(m));
}

bool inside(const engine::Aabb& b, glm::vec3 p) {
  const float e = 1e-4f;
  return p.x >= b.lo.x - e && p.y >= b.lo.y - e && p.z >= b.lo.z - e && p.x <= b.hi.x + e && p.y <= b.hi.y + e &&
         p.z <= b.hi.z + e;
}

}  // namespace

TEST(LevelViewBounds, GlowBillboardsStayInsideTheirCullingBounds) {
  // One source of each size, alone, so the set's bounds are just its own quad's.
  for (const char* kind : {"lava", "campfire", "fungus", "torch"}) {
    SCOPED_TRACE(kind);
    world::LevelData lv;
    lv.setup(20, 4, 20);
    world::LightRec l;
    l.pos = {10.5f, 3, 7.5f};
    l.kind = kind;
    lv.lights.push_back(l);
    world::ViewResources res;
    res.quad = unit_quad();
    world::LevelView view;
    view.build(lv, res, 1, false);
    ASSERT_NE(view.billboards(), nullptr);
    const auto& set = *view.billboards()->instances();
    engine::Aabb bounds = res.quad->aabb().transformed(set.transform(0)).grown(view.billboards()->extra_cull_margin());

    // The camera's right and up axes, as the glow shader turns the quad by them.
    world::WorldEnv env;
    env.setup(world::ThemeEnv{}, 1, false);
    env.snap_to(l.pos);
    const glm::mat4 view_m = env.camera()->data().view;
    const glm::vec3 right(view_m[0][0], view_m[1][0], view_m[2][0]), up(view_m[0][1], view_m[1][1], view_m[2][1]);
    const float size = world::LevelView::billboard_size(kind);
    for (float sx : {-0.5f, 0.5f})
      for (float sy : {-0.5f, 0.5f}) {
        const glm::vec3 corner = l.pos + (right * sx + up * sy) * size;
        EXPECT_TRUE(inside(bounds, corner)) << corner.x << "," << corner.y << "," << corner.z;
      }
  }
}
