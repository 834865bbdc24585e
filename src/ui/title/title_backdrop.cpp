// TitleScreen's backdrop: the camp of seed 7 under a drifting camera, its villagers with raised
// arms, and the player's hero in its armour with its weapon.
#include <cmath>

#include "art/assets/assets.h"
#include "art/assets/view_resources.h"
#include "art/box_model.h"
#include "art/skins/skins.h"
#include "core/data/data.h"
#include "core/profile/profile.h"
#include "engine/render/renderer.h"
#include "engine/rng.h"
#include "entities/hero/held_item.h"
#include "ui/title/title_screen.h"
#include "world/level_gen.h"
#include "world/view/level_view.h"
#include "world/view/world_env.h"

namespace ui {

void TitleScreen::_build_backdrop() {
  // Always the same camp, whatever camp the player last visited.
  world::LevelGen gen;
  gen.workers = _ctx.workers;
  _level = gen.generate_camp(7);
  _center = _level.spawn;
  _env = make_child<world::WorldEnv>();
  _env->setup(_level.theme.env, _ctx.quality, _ctx.safe);
  _view = make_child<world::LevelView>();
  if (_ctx.assets) {
    _ctx.assets->set_theme_colors(_level.theme.env);
    _ctx.assets->set_reveal(false);
    _view->build(_level, art::view_resources(*_ctx.assets), _ctx.quality, _ctx.safe, _ctx.workers);
  }
  _view->focus = _center;
  if (_ctx.renderer) _ctx.renderer->set_global("player_pos", _center - glm::vec3(0, 3, 0));
  _build_models();
  // Set after the environment so the fog keeps the distances of the default 24.
  _env->cam_dist = 20.0f;
  _env->snap_to(_center);
}

void TitleScreen::_build_models() {
  if (!_ctx.assets) return;
  art::Assets& assets = *_ctx.assets;
  engine::Rng& rng = engine::Rng::global();  // the yaw of each villager needs no agreement
  for (const world::CampProp& prop : _level.props) {
    if (prop.type != "npc") continue;
    const bool wolf = prop.npc == "wolf_pet";
    auto m = art::BoxModel::create(wolf ? "wolf" : prop.npc, assets.skin(wolf ? "wolf_pet" : prop.npc), assets);
    m->set_name("Npc_" + prop.npc);
    m->set_position(prop.pos);
    m->set_rotation({0.0f, float(rng.R(0.0, 2.0 * M_PI)), 0.0f});
    if (prop.npc == "villager" || prop.npc == "villager2" || prop.npc == "blacksmith" || prop.npc == "trader") {
      m->rot("arm_r", {-0.9f, 0.4f, 0.0f});
      m->rot("arm_l", {-0.9f, -0.4f, 0.0f});
    }
    add_child(std::move(m));
    ++_npcs;
  }

  const core::Profile* p = _ctx.services.screen.profile;
  const int preset = p ? p->skin() : 0;
  const core::data::ItemRow armor_row = core::data::item(p ? p->equipped_id("armor") : "");
  const std::string armor = armor_row.slot == "armor" ? std::string(armor_row.id) : "";
  auto hero = art::BoxModel::create("hero", assets.skin("hero", art::Skins::hero_params(preset, armor)), assets);
  hero->set_name("Hero");
  hero->set_position(_level.nearest_walkable(_center + glm::vec3(-1.5f, 0.0f, 0.5f)));
  hero->set_rotation({0.0f, 0.6f, 0.0f});
  hero->set_cast_shadow(true);
  const std::string melee = p ? p->equipped_id("melee") : "";
  const core::data::ItemRow row = core::data::item(melee);
  if (!row.empty() && row.slot == "melee" && !row.icon.empty() && hero->has_bone("arm_r")) {
    // Held as in play: turned edge-on, then tilted, at the right hand.
    auto holder = entities::make_held_item(&assets, std::string(row.icon), false, "Holder");
    hero->attach("arm_r", std::move(holder));
  }
  hero->rot("arm_r", {-0.4f, 0.0f, 0.05f});
  _hero = add_child(std::move(hero));
}

}  // namespace ui
