// Renderer benchmarks, headless on the machine's GL (llvmpipe here): CPU time to submit a frame of
// 150 meshes of 2,000 triangles, and whole frames per second of a 200k-triangle scene at 1280x720
// with sun shadows and fog. Also counts mesh uploads, which must stay flat across frames.
#include <epoxy/gl.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include <glm/ext/matrix_transform.hpp>

#include "engine/render/renderer.h"
#include "engine/render/window.h"

using namespace engine;

namespace {

// A wavy sheet of `quads` quads (2 triangles each) with normals and colours.
MeshData sheet(int quads_x, int quads_z, float seed) {
  MeshData m;
  Surface s;
  for (int z = 0; z <= quads_z; ++z)
    for (int x = 0; x <= quads_x; ++x) {
      float fx = float(x) / float(quads_x), fz = float(z) / float(quads_z);
      s.positions.push_back({fx * 4.0f, 0.3f * std::sin(fx * 9.0f + seed) * std::cos(fz * 7.0f), fz * 4.0f});
      s.normals.push_back({0, 1, 0});
      s.colors.push_back({0.5f + 0.5f * fx, 0.6f, 0.5f + 0.5f * fz, 1});
    }
  for (int z = 0; z < quads_z; ++z)
    for (int x = 0; x < quads_x; ++x) {
      uint32_t a = uint32_t(z * (quads_x + 1) + x), b = a + 1, c = a + uint32_t(quads_x) + 2, d = a + uint32_t(quads_x) + 1;
      s.indices.insert(s.indices.end(), {a, b, c, a, c, d});
    }
  m.surfaces.push_back(std::move(s));
  return m;
}

SceneFrame make_scene(int meshes, bool tiny = false) {
  SceneFrame f;
  f.camera.view = glm::lookAt(glm::vec3(30, 40, 55), glm::vec3(25, 0, 20), glm::vec3(0, 1, 0));
  f.camera.fov_degrees = 50;
  f.camera.near_plane = 2;
  f.camera.far_plane = 150;
  f.environment.fog_enabled = true;
  f.environment.fog_begin = 17.28f;
  f.environment.fog_end = 46.8f;
  f.sun.enabled = true;
  f.sun.direction = glm::normalize(glm::vec3(-0.4f, -1, -0.3f));
  f.sun.shadows = true;
  PointLightData l;
  l.position = {20, 2, 20};
  l.range = 8;
  for (int i = 0; i < 8; ++i) {
    l.position.x = 5.0f + 5.0f * float(i);
    f.lights.push_back(l);
  }
  auto mat = Material::make();
  for (int i = 0; i < meshes; ++i) {
    DrawItem item;
    item.mesh = Mesh::make(tiny ? sheet(1, 1, float(i)) : sheet(40, 25, float(i)));  // 40 x 25 quads = 2,000 triangles
    item.mesh->set_material(0, mat);
    item.transform = glm::translate(glm::mat4(1), glm::vec3(float(i % 12) * 4.2f, 0, float(i / 12) * 4.2f));
    f.items.push_back(item);
  }
  return f;
}

struct Gl {
  Window window;
  std::unique_ptr<Renderer> renderer;
  explicit Gl(glm::ivec2 size) {
    WindowOptions o;
    o.width = size.x;
    o.height = size.y;
    o.hidden = true;
    o.vsync = false;
    if (window.open(o)) renderer = std::make_unique<Renderer>(&window);
    if (renderer) renderer->set_output_size(size);
  }
};

void BM_SubmitFrame150Meshes(benchmark::State& state) {
  Gl gl({320, 180});
  if (!gl.renderer || !gl.renderer->ok()) {
    state.SkipWithError("no GL context");
    return;
  }
  SceneFrame f = make_scene(150, state.range(1) != 0);
  f.sun.shadows = state.range(0) != 0;
  gl.renderer->begin_frame();
  gl.renderer->render_3d(f);
  glFinish();
  int uploads = gl.renderer->stats().mesh_uploads;
  for (auto _ : state) {
    gl.renderer->begin_frame();
    gl.renderer->render_3d(f);
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
  }
  state.counters["triangles"] = double(gl.renderer->stats().primitives);
  state.counters["draw_calls"] = double(gl.renderer->stats().draw_calls);
  state.counters["new_uploads"] = double(gl.renderer->stats().mesh_uploads - uploads);
}
// Args: shadows on, and 2-triangle meshes instead (the renderer's own cost without vertex work).
BENCHMARK(BM_SubmitFrame150Meshes)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

void BM_Frames200kTriangles720p(benchmark::State& state) {
  Gl gl({1280, 720});
  if (!gl.renderer || !gl.renderer->ok()) {
    state.SkipWithError("no GL context");
    return;
  }
  SceneFrame f = make_scene(100);
  f.sun.shadows = state.range(0) != 0;
  for (auto _ : state) {
    gl.renderer->begin_frame();
    gl.renderer->render_3d(f);
    gl.renderer->end_frame(false);
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["triangles"] = double(gl.renderer->stats().primitives);
  state.counters["video_MB"] = double(gl.renderer->stats().video_memory) / 1e6;
}
// Real time: a frame is only done once the software rasteriser has finished it.
BENCHMARK(BM_Frames200kTriangles720p)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
