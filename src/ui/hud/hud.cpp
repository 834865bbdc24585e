// Hud: building the overlay's widgets in draw order, setup, and the small shared helpers.
#include "ui/hud/hud.h"

#include "art/assets/assets.h"
#include "core/net/net.h"
#include "core/profile/profile.h"
#include "engine/scene_tree.h"
#include "engine/widgets/ui_root.h"
#include "ui/hud/tutorial.h"
#include "ui/hud/vignette.h"
#include "ui/ui_theme.h"

namespace ui {

namespace {

// Builds the overlay's widget tree once, in the constructor, and keeps plain pointers to the
// widgets for the layout, the frame update and the drawing. The controls are made first, then
// _build fills the tree and registers each action button with them. Later, setup takes over the
// session's world, places everything and may start the tutorial, while on_enter_tree connects the
// controls to the window. The lookups at the end answer null for an unknown name or an absent
// service, so callers can ask without checking the services first.
void ignore_pointer(engine::Control* c) { c->set_mouse_filter(engine::MouseFilter::IGNORE); }

// The text is right-aligned in a 560-wide box, so lines of different length end at the same edge.
// compute_layout counts on that width: it puts the box 560 + 22 left of the safe edge, which
// leaves a 22 margin.
engine::Label* objective_line(engine::Control* parent, int size, const engine::Color& col) {
  auto* l = parent->add_child(UiTheme::label("", size, col, engine::HAlign::RIGHT));
  l->add_constant_override("outline_size", 6);
  l->add_color_override("font_outline_color", {0, 0, 0, 0.7f});
  l->set_size({560, 32});
  ignore_pointer(l);
  return l;
}

}  // namespace

Hud::Hud(core::net::Net* net, ScreenServices services, std::unique_ptr<ScreenSession> session, engine::Input* input,
         bool bot, bool bot_melee)
    : HudNode("Hud"), _net(net), _services(std::move(services)), _session(std::move(session)) {
  // Screens reach the network through the services, so a bundle that came without one gets the
  // overlay's own.
  if (!_services.net) _services.net = net;
  set_pause_mode(engine::PauseMode::ALWAYS);  // the overlay runs while the session is paused
  // Must exist before _build, which registers each button with it.
  _controls = make_child<Controls>(input);
  _controls->bot = bot;
  _controls->bot_melee = bot_melee;
  _build();
}

Hud::~Hud() = default;

void Hud::_build() {
  _root = make_child<engine::Control>("Overlay");
  // The overlay is built before it joins the window, where its widgets would find no theme and
  // measure their text with a fresh built-in face each, glyph caches and all, on every load.
  // The window's own theme here keeps those measurements on the run's fonts and their caches.
  if (_services.assets && _services.assets->theme) _root->set_theme(_services.assets->theme);
  _root->set_layer(HUD_LAYER);
  _root->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  ignore_pointer(_root);

  // Later children draw on top: this order is the overlay's stacking.
  _vig_mat = engine::Material::from_source(VIGNETTE_SOURCE);
  // First child, so the full-size vignette lies under every other widget.
  _vignette = _root->make_child<engine::ShaderRect>(_vig_mat);
  _vignette->set_name("Vignette");
  _vignette->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);

  _joy_vis = _root->make_child<engine::DrawSurface>([this](engine::Canvas& cv, glm::vec2) { _draw_joystick(cv); });
  _joy_vis->set_name("Joystick");
  _joy_vis->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);

  const engine::FontRef bold = _bold();
  // Table order matters twice: it stacks the buttons and it is the order in which the controls
  // learn of them.
  for (const ButtonSpec& s : BUTTONS) {
    auto* b = _root->make_child<ActionButton>(std::string(s.name));
    b->set_size({s.size, s.size});
    b->round_shape = s.round;
    b->accent = s.accent;
    b->icon_scale = s.icon_scale;
    b->key_text = std::string(s.key);
    b->font = bold;
    // The three art buttons have no icon in the table and start with only their key label.
    if (!s.icon.empty()) b->icon = _icon(s.icon);
    // _layout fetches each BUTTONS name with at(), which throws for a missing entry, so no table
    // row may be skipped here.
    _btn[std::string(s.name)] = b;
    _controls->register_button(std::string(s.name), b);
  }
  // Both stay hidden until there is something to use. The names have to match BUTTONS: operator[]
  // would insert a null pointer for any other.
  _btn["consumable"]->hide();
  _btn["interact"]->hide();

  _status = _root->make_child<engine::DrawSurface>([this](engine::Canvas& cv, glm::vec2) { _draw_status(cv); });
  _status->set_name("Status");
  // _draw_status uses fixed coordinates for this size: its centre x of 280 is half of 560.
  _status->set_size({STATUS_W, STATUS_H});

  _top_btns = _root->make_child<engine::HBoxContainer>();
  _top_btns->set_name("TopButtons");
  _top_btns->set_separation(10);
  ignore_pointer(_top_btns);
  // The first entry is spelled out as a pair because the element type is deduced from it; the bare
  // braces after it convert to that type.
  for (auto [name, icon] : {std::pair{"pause", "pause"}, {"inventory", "chest"}, {"map", "map"}, {"ally", "pearl"}}) {
    auto* b = _top_btns->make_child<engine::Button>();
    b->set_name(name);
    b->set_custom_minimum_size({68, 68});
    b->set_focus_mode(engine::FocusMode::NONE);
    // The button draws icons at their own size; the picture is stretched to 44 instead.
    auto* pic = b->make_child<engine::TextureRect>(_icon(icon));
    pic->set_expand(true);
    pic->set_stretch(engine::Stretch::KEEP_ASPECT_CENTERED);
    // 12 + 44 + 12 fills the 68 of the button, so the picture sits centred.
    pic->set_position({12, 12});
    pic->set_size({44, 44});
    // Without this the picture could take the press meant for the button beneath it.
    ignore_pointer(pic);
    b->add_stylebox_override("normal", UiTheme::button_box({0.12f, 0.11f, 0.15f, 0.85f}));
    b->add_stylebox_override("hover", UiTheme::button_box({0.2f, 0.19f, 0.24f, 0.9f}));
    b->add_stylebox_override("pressed", UiTheme::button_box({0.1f, 0.1f, 0.12f, 0.9f}, true));
    const std::string n = name;
    b->pressed.connect([this, n] { _top_pressed(n); });
    // top_button searches this list, so the ally and inventory lookups below work only after the
    // loop.
    _top.emplace_back(n, b);
  }
  top_button("ally")->hide();
  // Square like every box of the interface (a round badge would be the one exception).
  auto badge = UiTheme::panel({0.85f, 0.15f, 0.15f, 1}, {0.85f, 0.15f, 0.15f, 1}, 0, 0);
  badge->set_name("Badge");
  auto* mark = badge->add_child(UiTheme::label("!", 26, {1, 1, 1, 1}, engine::HAlign::CENTER));
  ignore_pointer(mark);
  ignore_pointer(badge.get());
  _inv_badge = top_button("inventory")->add_child(std::move(badge));
  // Relative to the 68-wide button: the badge spans x 52 to 80 and y -8 to 20, so it overhangs the
  // top right corner by 12 and 8.
  _inv_badge->set_position({52, -8});
  _inv_badge->set_size({28, 28});
  _inv_badge->hide();

  _buff_row = _root->make_child<engine::HBoxContainer>();
  _buff_row->set_name("Buffs");
  _buff_row->set_separation(6);
  ignore_pointer(_buff_row);

  _obj_title = objective_line(_root, 26, {1, 1, 1, 1});
  _obj_sub = objective_line(_root, 20, {1, 0.85f, 0.35f, 1});
  _obj_prog = objective_line(_root, 22, {0.85f, 1, 0.85f, 1});

  _boss_box = _root->make_child<engine::DrawSurface>([this](engine::Canvas& cv, glm::vec2) { _draw_boss(cv); });
  _boss_box->set_name("BossBar");
  _boss_box->set_size({560, 70});
  _boss_box->hide();

  _toasts = _root->make_child<engine::VBoxContainer>();
  _toasts->set_name("Messages");
  _toasts->set_separation(8);
  _toasts->set_size({520, 300});
  ignore_pointer(_toasts);

  _interact_lbl = _root->add_child(UiTheme::label("", 22, {1, 1, 0.85f, 1}, engine::HAlign::CENTER));
  _interact_lbl->set_size({230, 30});
  ignore_pointer(_interact_lbl);
  _interact_lbl->hide();
  _host_info = _root->add_child(UiTheme::label("", 16, {0.85f, 0.95f, 1.0f, 0.85f}));
  ignore_pointer(_host_info);
}

// A null world is allowed: the widgets are still placed, and only the tutorial check is skipped.
void Hud::setup(std::unique_ptr<HudWorld> world) {
  _world = std::move(world);
  _layout();
  if (!_world) return;
  core::Profile* p = _services.profile;
  // Only a stored false turns the tutorial off; no profile, no entry or an entry of another type
  // counts as on. The order of the tests matters, since get<bool> throws on a value that is not a
  // boolean.
  const bool flag = !p || !p->data.contains("tutorial") || p->data["tutorial"].is_boolean() == false ||
                    p->data["tutorial"].get<bool>();
  if (_world->kind() == "mission" && _world->mission_id() == "brinemere" && flag) {
    _tutorial = make_child<Tutorial>();
    _tutorial->setup(this);
  }
}

void Hud::on_enter_tree() {
  // The controls see touches before any widget.
  if (engine::UiRoot* ui = engine::UiRoot::find(tree())) _controls->attach(*ui);
}

// Having no network object counts as offline, the same as one that isn't online.
bool Hud::_offline() const { return !_net || !_net->online; }

ActionButton* Hud::btn(std::string_view name) const {
  auto it = _btn.find(name);
  return it == _btn.end() ? nullptr : it->second;
}

engine::Button* Hud::top_button(std::string_view name) const {
  for (const auto& [n, b] : _top)
    if (n == name) return b;
  return nullptr;
}

// The empty result is fine for drawing: icon_at skips a missing texture.
engine::TextureRef Hud::_icon(std::string_view name) const {
  if (!_services.assets || name.empty()) return nullptr;
  return _services.assets->icon(std::string(name));
}

// With no bold font loaded this is null, and text_at then draws nothing.
engine::FontRef Hud::_bold() const {
  if (_services.assets && _services.assets->font_bold) return _services.assets->font_bold;
  return nullptr;
}

void Hud::_sound(std::string_view name) const {
  if (_services.sound) _services.sound(name);
}

}  // namespace ui
