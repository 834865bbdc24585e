// Hero set-up, look (skin, held items, name tag, slot ring) and stats.
#include <algorithm>
#include <cmath>

#include "art/assets/assets.h"
#include "art/box_model.h"
#include "art/models/model_source.h"
#include "art/skins/skins.h"
#include "core/data/items.h"
#include "core/profile/profile.h"
#include "engine/image.h"
#include "entities/hero/held_item.h"
#include "entities/hero/hero.h"
#include "entities/session.h"

namespace entities {

const engine::Color Hero::REMOTE_TAG_TINT{0.75f, 0.95f, 1.0f};

Hero::Hero() : Ent("Hero") {}
Hero::~Hero() = default;

void Hero::setup(Session* w, int pid, const HeroLook& lk, bool local) {
  world = w;
  peer_id = id = pid;
  team = TEAM_HERO;
  is_local = local;
  radius = 0.32;
  _make_pivot(PIVOT_HEIGHT);
  add_blob_shadow(1.0f);
  refresh_look(lk);

  // Name tag: billboard text over the head; the local hero shows none.
  auto tag = std::make_unique<engine::Label3D>("NameTag");
  if (art::Assets* a = world ? world->assets() : nullptr) tag->set_font(a->font_bold);
  tag->set_content(lk.name.empty() ? "영웅" : lk.name, 42, 10);
  tag->set_pixel_size(0.008f);
  tag->set_on_top(true);
  tag->set_position({0, 2.25f, 0});
  tag->set_modulate(local ? engine::Color(1, 1, 1) : REMOTE_TAG_TINT);
  tag->set_visible(!local);
  name_tag = add_child(std::move(tag));

  // Slot ring on the ground, in the slot colour; hidden while downed (checked every frame).
  ring_color = SLOT_COLORS[size_t(slot_index(lk.slot))];
  auto r = std::make_unique<engine::MeshInstance3D>("Ring");
  r->set_position({0, 0.05f, 0});
  r->set_scale({1.3f, 1.0f, 1.3f});
  r->set_cast_shadow(engine::ShadowCasting::OFF);
  r->set_mesh(blob_shadow_parts().quad);  // the same flat unit square
  if (art::Assets* a = world ? world->assets() : nullptr) r->set_material_override(a->make_hex_material(ring_color, 0.0));
  ring = add_child(std::move(r));

  if (local) {
    compute_stats();
    hp = max_hp;
    arrows = st.arrows_max;
  }
}

void Hero::_build_model() {
  art::Assets* a = world ? world->assets() : nullptr;
  const int preset = look.skin;
  const art::SkinParams params = art::Skins::hero_params(preset, look.armor);
  std::unique_ptr<art::BoxModel> m;
  if (a) {
    if (model) {
      model->set_skin(a->skin("hero", params));
      return;
    }
    m = art::BoxModel::create("hero", a->skin("hero", params), *a);
  } else {
    // Headless: a plain skin and our own model source, so poses and attachments still work.
    if (model) return;
    _own_source = std::make_unique<art::LocalModelSource>();
    m = art::BoxModel::create("hero", engine::Texture::from_image(engine::Image(64, 64)), *_own_source);
  }
  m->set_cast_shadow(true);
  _set_model(std::move(m), PIVOT_HEIGHT);
}

void Hero::refresh_look(const HeroLook& lk) {
  look = lk;
  _build_model();
  if (model) {
    model->clear_attach("arm_r");
    model->clear_attach("arm_l");
  }
  weapon_r = weapon_l = bow_node = nullptr;
  if (!model) return;
  // An id that is no item shows nothing in that hand.
  const core::data::ItemRow melee = lk.melee.empty() ? core::data::ItemRow{} : core::data::item(lk.melee);
  if (!melee.empty()) {
    weapon_r = _make_held(std::string(melee.icon), false, "arm_r");
    if (melee.dual) weapon_l = _make_held(std::string(melee.icon), false, "arm_l");
  }
  const core::data::ItemRow ranged = lk.ranged.empty() ? core::data::ItemRow{} : core::data::item(lk.ranged);
  if (!ranged.empty()) {
    bow_node = _make_held(std::string(ranged.icon), true, "arm_l");
    bow_node->set_visible(aiming);
  }
  if (name_tag) name_tag->set_text(lk.name.empty() ? "영웅" : lk.name);
}

engine::Node3D* Hero::_make_held(const std::string& icon_id, bool is_bow, const char* bone) {
  auto holder = make_held_item(world ? world->assets() : nullptr, icon_id, is_bow, is_bow ? "HeldBow" : "HeldWeapon");
  engine::Node3D* raw = holder.get();
  model->attach(bone, std::move(holder));
  return raw;
}

HeroLook Hero::look_from_profile() const {
  HeroLook lk;
  core::Profile& p = world->profile();
  lk.name = p.name();
  lk.skin = p.skin();
  lk.melee = p.equipped_id("melee");
  lk.ranged = p.equipped_id("ranged");
  lk.armor = p.equipped_id("armor");
  lk.slot = look.slot;
  return lk;
}

void Hero::compute_stats() {
  const double old_max = max_hp;
  st = entities::compute_stats(stats_input(world->profile()));
  has_stats = true;
  hp = keep_hp_fraction(hp, old_max, st.max_hp);
  max_hp = st.max_hp;
  roll_cd_max = st.roll_cd;
  potion_cd_max = st.potion_cd;
  art_cd_max = art_cd_maxima(st);
  // Only the maxima change: arrows carried above the quiver (a bundle picked up when full) stay.
}

}  // namespace entities
