// A hidden window, a renderer and small scene helpers for render tests, which draw tiny scenes
// headless (SDL offscreen video) and read the pixels back.
#pragma once
#include <memory>

#include <glm/ext/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "support/keep_gl_driver.h"

namespace test_support {

// Corners run clockwise as the viewer sees them and must lie in one plane, since the normal comes
// from a, b and c alone. With a = (0,1,0), b = (1,1,0), c = (1,0,0), the cross product of (1,-1,0)
// and (1,0,0) is (0,0,1), toward a viewer on +z. If those three lie on one line, the product is
// zero and cannot be normalized.
inline engine::MeshData quad_mesh(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color = glm::vec4(1)) {
  engine::MeshData m;
  engine::Surface s;
  s.positions = {a, b, c, d};
  glm::vec3 n = glm::normalize(glm::cross(c - a, b - a));  // clockwise front: normal faces the viewer
  s.normals = {n, n, n, n};
  s.colors = {color, color, color, color};
  s.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  s.indices = {0, 1, 2, 0, 2, 3};
  m.surfaces.push_back(s);
  return m;
}

// A box from lo to hi with outward normals, every face clockwise seen from outside.
inline engine::MeshData box_mesh(glm::vec3 lo, glm::vec3 hi, glm::vec4 color = glm::vec4(1)) {
  engine::MeshData m;
  engine::Surface s;
  auto face = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    // Read before the corners are pushed, so the indices point at this face's own four: the second
    // face gets 4, 5, 6, 4, 6, 7. Faces share no corners because each needs its own normal.
    uint32_t base = uint32_t(s.positions.size());
    for (auto p : {a, b, c, d}) {
      s.positions.push_back(p);
      s.normals.push_back(n);
      s.colors.push_back(color);
      s.uvs.push_back({0, 0});
    }
    s.indices.insert(s.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  // lo must be below hi on each axis: the normals below are fixed, so swapping the bounds of one
  // axis would turn the winding against them.
  float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
  face({x0, y1, z1}, {x1, y1, z1}, {x1, y0, z1}, {x0, y0, z1}, {0, 0, 1});
  face({x1, y1, z0}, {x0, y1, z0}, {x0, y0, z0}, {x1, y0, z0}, {0, 0, -1});
  face({x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, {x0, y0, z0}, {-1, 0, 0});
  face({x1, y1, z1}, {x1, y1, z0}, {x1, y0, z0}, {x1, y0, z1}, {1, 0, 0});
  face({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, {0, 1, 0});
  face({x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, {x0, y0, z0}, {0, -1, 0});
  m.surfaces.push_back(s);
  return m;
}

// An unlit, exact-colour environment: linear tone mapping, no sRGB step, black background.
inline engine::Environment plain_environment() {
  engine::Environment e;
  e.background = {0, 0, 0};
  e.ambient_color = {0, 0, 0};
  e.ambient_energy = 0;
  e.tonemap = engine::ToneMap::LINEAR;
  e.exposure = 1;
  e.output_srgb = false;
  return e;
}

inline engine::CameraData camera_at(glm::vec3 eye, glm::vec3 target, float fov = 60) {
  engine::CameraData c;
  // Up is fixed at +y, so eye and target must differ and the view cannot run straight up or down,
  // where lookAt finds no sideways axis.
  c.view = glm::lookAt(eye, target, glm::vec3(0, 1, 0));
  c.fov_degrees = fov;
  c.near_plane = 0.1f;
  c.far_plane = 200.0f;
  return c;
}

inline engine::MaterialRef unshaded() {
  auto m = engine::Material::make();
  m->set_param("unshaded", true);
  return m;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WindowOptions o;
    o.width = 64;
    o.height = 64;
    o.hidden = true;
    // A failed ASSERT leaves SetUp at once; gtest then skips the test body but still runs
    // TearDown, where resetting a null renderer does nothing.
    ASSERT_TRUE(window.open(o)) << "no headless GL context";
    keep_gl_driver_loaded();
    renderer = std::make_unique<engine::Renderer>(&window);
    ASSERT_TRUE(renderer->ok());
    renderer->set_output_size({64, 64});
  }
  void TearDown() override {
    // The renderer was given a pointer to the window, so it goes while the window is still open.
    renderer.reset();
    window.close();
  }
  engine::Image draw(const engine::SceneFrame& f) {
    renderer->begin_frame();
    renderer->render_3d(f);
    renderer->end_frame(false);
    return renderer->capture();
  }

  engine::Window window;
  std::unique_ptr<engine::Renderer> renderer;
};

// Compares red, green and blue, not alpha, with tol inclusive: want 100 and tol 3 accept 97 to
// 103. A failure carries the pixel and both colours into the test's message.
inline ::testing::AssertionResult color_near(const engine::Image& img, int x, int y, engine::Rgba8 want, int tol = 3) {
  engine::Rgba8 got = img.get(x, y);
  auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << int(got.r) << "," << int(got.g)
                                       << "," << int(got.b) << " want " << int(want.r) << "," << int(want.g) << ","
                                       << int(want.b) << " within " << tol;
}

// The weights add up to 100, so white stays 255; the division drops the fraction, so (10, 20, 30)
// gives 1810 / 100 = 18.
inline int luminance(engine::Rgba8 c) { return (c.r * 30 + c.g * 59 + c.b * 11) / 100; }

}  // namespace test_support
