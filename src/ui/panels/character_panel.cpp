// CharacterPanel: the name field, the preset grid and the preview.
#include "ui/panels/character_panel.h"

#include <algorithm>

#include "art/assets/assets.h"
#include "art/box_model.h"
#include "art/skins/skins.h"
#include "core/data/items.h"
#include "core/profile/profile.h"
#include "engine/scene/camera_light.h"
#include "engine/widgets/sub_view_rect.h"
#include "ui/ui_theme.h"

namespace ui {
namespace {

// Lets the player name the hero and pick a preset look, with a 3D preview that follows the pick.
// setup builds the widgets, then _build_grid and _build_model fill them from the profile; _pick
// stores the new skin first and runs both again, so both read the profile rather than a copy of
// it. ui_process turns the model through _yaw, which outlives each model. Edits reach the
// profile's data at once, and _on_close saves before it finishes the panel.
constexpr engine::Color PICKED{0.3f, 0.5f, 0.3f}, OTHER{0.22f, 0.21f, 0.27f};

}  // namespace

CharacterPanel::CharacterPanel(PanelServices services) : TitlePanel(std::move(services), "CharacterPanel") {}

// Only ' ' counts as blank. "   " gives the default name, while " a " is stored as typed, outer
// spaces included.
std::string CharacterPanel::stored_name(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos ? std::string(DEFAULT_NAME) : text;
}

void CharacterPanel::setup(std::function<void()> cb) {
  _cb = std::move(cb);
  _base("내 캐릭터");
  auto* row = body->make_child<engine::HBoxContainer>();
  row->set_separation(16);
  row->set_v_size_flags(engine::SIZE_EXPAND_FILL);

  auto left = UiTheme::panel();
  left->set_custom_minimum_size({360, 0});
  auto* lcol = left->make_child<engine::VBoxContainer>();
  lcol->set_separation(10);
  _view = lcol->make_child<engine::SubViewRect>(glm::ivec2{VIEW_W, VIEW_H});
  _view->set_name("Preview");
  _view->set_custom_minimum_size({float(VIEW_W), float(VIEW_H)});
  _view->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  engine::SubView3D* v = _view->view3d();
  auto* env = v->make_child<engine::WorldEnvironment>("Environment");
  env->environment.background = {0, 0, 0};
  env->environment.transparent_background = true;
  env->environment.ambient_color = {0.75f, 0.75f, 0.85f};
  env->environment.ambient_energy = 0.85f;
  auto* cam = v->make_child<engine::Camera3D>("Camera");
  cam->fov = 38.0f;
  cam->set_position({0, 1.2f, 3.6f});
  cam->look_at({0, 0.95f, 0});
  cam->make_current();
  auto* sun = v->make_child<engine::DirectionalLight3D>("Sun");
  sun->set_rotation_degrees({-35.0f, 30.0f, 0.0f});
  // Holds nothing but the model, so a rebuild swaps that and leaves the camera and light in place.
  _stage = v->make_child<engine::Node3D>("Stage");

  lcol->add_child(UiTheme::label("이름", 22, UiTheme::DIM));
  auto name = std::make_unique<engine::LineEdit>();
  name->set_max_length(MAX_NAME);
  // Filled in before text_changed is connected, so showing the stored name cannot write to the
  // profile.
  name->set_text(_s.profile ? _s.profile->name() : "");
  name->set_custom_minimum_size({0, 52});
  name->set_focus_mode(engine::FocusMode::ALL);
  name->text_changed.connect(this, [this](const std::string& t) {
    // Emptying the field stores the default name at once; the field itself stays empty for further
    // typing.
    if (_s.profile) _s.profile->data["name"] = stored_name(t);
  });
  _name = lcol->add_child(std::move(name));
  row->add_child(std::move(left));

  auto right = UiTheme::panel();
  right->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  auto* rcol = right->make_child<engine::VBoxContainer>();
  rcol->set_separation(10);
  rcol->add_child(UiTheme::label("모습 고르기", 26, UiTheme::GOLD));
  _grid = rcol->make_child<engine::GridContainer>();
  _grid->set_columns(4);
  _grid->set_separation(10, 10);
  row->add_child(std::move(right));

  _build_grid();
  _build_model();
}

// _presets holds plain pointers to the grid's buttons, so it is emptied together with the grid.
void CharacterPanel::_build_grid() {
  _clear(_grid);
  _presets.clear();
  const int current = _s.profile ? _s.profile->skin() : 0;
  const auto& presets = art::Skins::HERO_PRESETS;
  for (int i = 0; i < int(presets.size()); ++i) {
    const art::HeroPreset& pre = presets[size_t(i)];
    auto b = UiTheme::button(std::string(pre.name), 22, i == current ? PICKED : OTHER);
    b->set_custom_minimum_size({150, 90});
    auto* shirt = b->make_child<engine::ColorRect>(engine::Color::hex(pre.shirt));
    shirt->set_position({8, 8});
    shirt->set_size({24, 24});
    shirt->set_custom_minimum_size({24, 24});
    // The swatch lies on the button and must let clicks through to it.
    shirt->set_mouse_filter(engine::MouseFilter::IGNORE);
    auto* hair = b->make_child<engine::ColorRect>(engine::Color::hex(pre.hair));
    hair->set_position({8, 34});
    hair->set_size({24, 12});
    hair->set_custom_minimum_size({24, 12});
    hair->set_mouse_filter(engine::MouseFilter::IGNORE);
    // The preset's index is also the skin number that the profile stores.
    b->pressed.connect(this, [this, i] { _pick(i); });
    _presets.push_back(_grid->add_child(std::move(b)));
  }
}

void CharacterPanel::_pick(int index) {
  if (_s.profile) _s.profile->data["skin"] = index;
  _play("click");
  _build_grid();
  _build_model();
}

void CharacterPanel::_build_model() {
  if (_model) _stage->remove_child(_model);
  _model = nullptr;
  // Counted before the early return, so a call without assets or a profile counts too.
  ++_builds;
  if (!_s.assets || !_s.profile) return;
  const auto armor_row = core::data::item(_s.profile->equipped_id("armor"));
  // An id whose row is not in the armor slot leaves the name empty, and the hero is drawn without
  // armour.
  const std::string armor = armor_row.slot == "armor" ? std::string(armor_row.id) : "";
  auto tex = _s.assets->skin("hero", art::Skins::hero_params(_s.profile->skin(), armor));
  _model = _stage->add_child(art::BoxModel::create("hero", tex, *_s.assets));
  _model->rot("arm_r", {-0.3f, 0.0f, 0.1f});
  _model->rot("arm_l", {0.2f, 0.0f, -0.1f});
  // A new model takes over the current angle, so a pick does not make the preview jump back to the
  // front.
  _model->set_rotation({0, _yaw, 0});
}

void CharacterPanel::ui_process(double dt) {
  // Scaled by dt, so the speed does not depend on the frame rate: at 0.7 rad per second a full
  // turn takes about 9 seconds.
  _yaw += TURN_RATE * float(dt);
  if (_model) _model->set_rotation({0, _yaw, 0});
}

void CharacterPanel::_on_close() {
  _play("click");
  if (_s.profile) _s.profile->save();
  _finish();
}

}  // namespace ui
