// The model gallery (--models): every box-model kind with its skin, standing in four rows of
// nine on the camp under the game's camera, for looking at the art without playing. The entry
// builds it instead of booting Game (no title, no input actions, no crash guard) and puts it
// under itself; the frame timers still run, so "--models --shot=g.png" saves a picture of it.
//
//   auto gallery = ui::tools::make_model_gallery(assets, &renderer);
//   entry.add_child(std::move(gallery));
//
// Needs a started asset registry (it starts one that is not). Everything is plain scene data,
// so it builds without a window; the renderer, when given, receives "player_pos".
#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "art/assets/assets_model_source.h"
#include "art/box_model.h"
#include "engine/scene/node3d.h"
#include "world/level_data.h"
#include "world/view/level_view.h"
#include "world/view/world_env.h"

namespace art {
class Assets;
}
namespace engine {
class Renderer;
}

namespace ui::tools {

class ModelGallery : public engine::Node3D {
 public:
  static constexpr glm::vec3 CENTRE{36.5f, 8.0f, 40.5f};
  static constexpr int PER_ROW = 9;
  static constexpr float TURN = 0.6f;
  static constexpr float CAM_DIST = 22.0f;
  // (model kind, skin key), in the order they stand.
  static const std::array<std::pair<std::string_view, std::string_view>, 30> MODELS;

  explicit ModelGallery(art::Assets& assets) : engine::Node3D("ModelGallery"), _source(assets) {}

  // Where model i stands: four rows of nine around CENTRE.
  static glm::vec3 place(int i);

  world::LevelData level;  // the ground the view shows; kept for the view's life
  world::WorldEnv* env = nullptr;
  world::LevelView* view = nullptr;
  std::vector<art::BoxModel*> models;

 private:
  friend std::unique_ptr<ModelGallery> make_model_gallery(art::Assets&, engine::Renderer*);
  art::AssetsModelSource _source;
};

std::unique_ptr<ModelGallery> make_model_gallery(art::Assets& assets, engine::Renderer* renderer = nullptr);

// The ground the gallery stands on: the camp of seed 1.
world::LevelData gallery_level();

}  // namespace ui::tools
