// The model gallery: the camp ground, its environment and view, and the thirty box models.
#include "ui/tools/model_gallery.h"

#include <cstdio>
#include <string>

#include "art/assets/assets.h"
#include "art/assets/view_resources.h"
#include "art/skins/skins.h"
#include "engine/render/renderer.h"
#include "world/level_gen.h"

namespace ui::tools {

// Builds a still scene from a fixed table: make_model_gallery generates the ground, hangs the
// environment and level view under the gallery node, then creates one model per table entry and
// aims the camera. The entry's index ties everything together, giving the position through
// place(), the node name and the slot in models. Kind and skin key are separate because a kind can
// be shown again in another skin, as the last two entries do.
const std::array<std::pair<std::string_view, std::string_view>, 30> ModelGallery::MODELS = {{
    {"hero", "hero"},
    {"zombie", "zombie"},
    {"dunewight", "dunewight"},
    {"skeleton", "skeleton"},
    {"boomling", "boomling"},
    {"spider", "spider"},
    {"axeguard", "axeguard"},
    {"boltman", "boltman"},
    {"hexcaller", "hexcaller"},
    {"witch", "witch"},
    {"gaunter", "gaunter"},
    {"slime", "slime"},
    {"iron_golem", "iron_golem"},
    {"wolf", "wolf"},
    {"llama", "llama"},
    {"villager", "villager"},
    {"blacksmith", "blacksmith"},
    {"trader", "trader"},
    {"necromancer", "necromancer"},
    {"wispling", "wispling"},
    {"cave_spider", "cave_spider"},
    {"emberite_golem", "emberite_golem"},
    {"cauldron", "cauldron"},
    {"tomblord_one", "tomblord_one"},
    {"arch_grimkin", "arch_grimkin"},
    {"heart_of_gloam", "heart_of_gloam"},
    {"geomancer", "geomancer"},
    {"hollowguard", "hollowguard"},
    {"zombie", "tidewight"},
    {"axeguard", "champion"},
}};

// Columns are 3 apart and centred on CENTRE, rows 4 apart along z. Index 29 is column 2 of row 3,
// at (30.5, 8, 49.5). The height is fixed and the ground is not consulted, so a change of level or
// seed needs CENTRE checked against it.
glm::vec3 ModelGallery::place(int i) {
  return CENTRE + glm::vec3(-12.0f + 3.0f * float(i % PER_ROW), 0.0f, -3.0f + 4.0f * float(i / PER_ROW));
}

world::LevelData gallery_level() {
  world::LevelGen gen;
  return gen.generate_camp(1);
}

std::unique_ptr<ModelGallery> make_model_gallery(art::Assets& assets, engine::Renderer* renderer) {
  assets.start();
  auto g = std::make_unique<ModelGallery>(assets);
  // Stored in the gallery before the view is built from it, because the view needs the level for
  // as long as it lives.
  g->level = gallery_level();
  const glm::vec3 c = ModelGallery::CENTRE;

  g->env = g->make_child<world::WorldEnv>();
  g->env->setup(g->level.theme.env, 2, false);
  const world::ViewResources res = art::view_resources(assets);
  assets.set_theme_colors(g->level.theme.env);
  assets.set_water_colors(g->level.theme.water);
  g->view = g->make_child<world::LevelView>();
  g->view->build(g->level, res, 2, false);

  for (int i = 0; i < int(ModelGallery::MODELS.size()); ++i) {
    auto [kind, skin_key] = ModelGallery::MODELS[size_t(i)];
    // Only the hero takes skin parameters; the other kinds pass an empty object.
    nlohmann::json params = kind == "hero" ? art::Skins::hero_params(0, "champions_armor") : nlohmann::json::object();
    auto model = art::BoxModel::create(kind, assets.skin(std::string(skin_key), params), g->_source);
    // The index keeps names unique even if a skin key is repeated; entry 28 becomes
    // "Model28_tidewight".
    model->set_name("Model" + std::to_string(i) + "_" + std::string(skin_key));
    model->set_position(ModelGallery::place(i));
    model->set_rotation({0.0f, ModelGallery::TURN, 0.0f});
    if (kind == "spider" || kind == "cave_spider") {
      // Spread legs, so the eight of them read from above.
      for (int j = 0; j < 4; ++j) {
        // Gives -0.525, -0.175, 0.175 and 0.525 for the four pairs; the left legs take the
        // opposite signs to mirror the right.
        const float fan = (float(j) - 1.5f) * 0.35f;
        model->rot("leg_r" + std::to_string(j), {0.0f, fan, -0.5f});
        model->rot("leg_l" + std::to_string(j), {0.0f, -fan, 0.5f});
      }
    }
    // The node tree owns the model; models holds plain pointers in table order, valid only while
    // the gallery keeps its children.
    g->models.push_back(g->add_child(std::move(model)));
  }

  g->env->cam_dist = ModelGallery::CAM_DIST;
  g->env->snap_to(c + glm::vec3(0.0f, 0.0f, 1.0f));
  // Nobody plays here, so CENTRE stands in for the hero's position, both as the view's focus and
  // in the shaders' "player_pos".
  g->view->focus = c;
  if (renderer != nullptr) renderer->set_global("player_pos", engine::ShaderParam(c));
  return g;
}

}  // namespace ui::tools
