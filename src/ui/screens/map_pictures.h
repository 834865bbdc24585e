// MapPictures: the three 192 × 128 pictures behind the map table's nodes (story world,
// underground, arena). Each is built the first time a map table asks for it and then kept; the
// entry owns one cache for the whole run and hands it to every map table through the screen
// services. The story and underground pictures come from seeded noise with fixed seeds, so they
// are the same on every device and in every run (a test keeps their hashes).
#pragma once
#include <cstdint>
#include <optional>

#include "engine/image.h"
#include "engine/draw2d/texture.h"

namespace ui {

class MapPictures {
 public:
  static constexpr int W = 192;
  static constexpr int H = 128;

  // Pure builders: every call computes the picture anew (benchmarks, hashes).
  static engine::Image build_story();
  static engine::Image build_underground();
  static engine::Image build_arena();

  // The cached pictures, built on first request.
  const engine::Image& story();
  const engine::Image& underground();
  const engine::Image& arena();
  // The same as textures for the picture area (hard pixels).
  const engine::TextureRef& story_texture();
  const engine::TextureRef& underground_texture();
  const engine::TextureRef& arena_texture();

  // How often each picture was built (tests: at most once per run).
  int story_builds() const { return _builds[0]; }
  int underground_builds() const { return _builds[1]; }
  int arena_builds() const { return _builds[2]; }

  // FNV-1a over the RGBA bytes: the cross-device comparison of the noise pictures.
  static uint64_t hash(const engine::Image& img);

 private:
  struct Slot {
    std::optional<engine::Image> img;
    engine::TextureRef tex;
  };
  const engine::Image& _get(int i);
  const engine::TextureRef& _tex(int i);
  Slot _slots[3];
  int _builds[3] = {0, 0, 0};
};

}  // namespace ui
