// ScreenBase: the dimmed frame, the title row and the item widgets.
#include "ui/screens/screen_base.h"

#include <algorithm>

#include "art/assets/assets.h"
#include "core/data/items.h"
#include "core/profile/json_value.h"
#include "ui/ui_theme.h"

namespace ui {

using engine::Color;

// Supplies the frame and the item widgets that the screens share. The constructor stores the
// services and covers the window; _base then adds the dim layer, the title row and the content
// column, so body and title_lbl stay null until a subclass's setup calls it. Closing runs through
// _on_close to the overlay, or to _remove_self when there is none. item_slot draws a record with
// the help of rarity_of, power_of and icon_of, which turn damaged values into ones that can be
// shown.
ScreenBase::ScreenBase(ScreenServices services, std::string name)
    : Control(std::move(name)), _s(std::move(services)) {
  set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  // Nothing beneath a screen can be pressed, wherever the pointer lands on it.
  set_mouse_filter(engine::MouseFilter::STOP);
}

void ScreenBase::_base(const std::string& title, bool closable) {
  auto* dim = make_child<engine::ColorRect>(DIM_COLOR);
  dim->set_name("Dim");
  dim->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  // The dim layer lets the pointer through to the screen itself, whose STOP filter swallows it.
  dim->set_mouse_filter(engine::MouseFilter::IGNORE);

  auto* margin = make_child<engine::MarginContainer>();
  margin->set_name("Frame");
  margin->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  margin->set_margins(MARGIN);
  auto* column = margin->make_child<engine::VBoxContainer>();
  column->set_separation(10);

  auto* row = column->make_child<engine::HBoxContainer>();
  row->set_name("TitleRow");
  row->set_separation(12);
  title_lbl = row->add_child(UiTheme::label(title, 34, TITLE_COLOR));
  // The expanding title takes the spare width and pushes the close button to the right edge.
  title_lbl->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  if (closable) {
    _close = row->add_child(UiTheme::button(CLOSE_TEXT, 24, CLOSE_COLOR));
    _close->set_name("Close");
    // The lambda makes a virtual call, so a subclass that overrides _on_close gets the press
    // without reconnecting the button.
    _close->pressed.connect(this, [this] { _on_close(); });
  }

  body = column->make_child<engine::VBoxContainer>();
  body->set_name("Body");
  body->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  body->set_v_size_flags(engine::SIZE_EXPAND_FILL);
}

// Nothing touches a member after close_screen, since the overlay may dispose of this screen in
// that call.
void ScreenBase::_on_close() {
  _play("click");
  if (hud) {
    hud->close_screen();
    return;
  }
  _remove_self();
}

void ScreenBase::_play(std::string_view name) const {
  if (_s.sound) _s.sound(name);
}

// queue_free only takes effect later, so hiding first makes the screen vanish at once.
void ScreenBase::_remove_self() {
  hide();
  queue_free();
}

// Outside a tree the children are detached immediately, always taking index 0 because the rest
// move up. Inside a tree they stay in the child list, hidden, until they are freed, so child_count
// still includes them right after this call.
void ScreenBase::_clear(engine::Node* n) {
  if (!n->tree()) {
    while (n->child_count() > 0) n->remove_child(n->child(0));
    return;
  }
  for (const auto& ch : n->children()) {
    if (auto* c = dynamic_cast<engine::Control*>(ch.get())) c->hide();
    ch->queue_free();
  }
}

std::unique_ptr<engine::TextureRect> ScreenBase::icon_rect(art::Assets* assets, const std::string& icon, float sz) {
  auto r = std::make_unique<engine::TextureRect>(assets ? assets->icon(icon) : nullptr);
  r->set_name("Icon");
  r->set_expand(true);
  r->set_stretch(engine::Stretch::KEEP_ASPECT_CENTERED);
  r->set_custom_minimum_size({sz, sz});
  r->set_mouse_filter(engine::MouseFilter::IGNORE);
  return r;
}

// The result indexes SLOT_FILL, which has three entries, so it must stay within 0..2. A rarity of
// 5 becomes 0, not 2.
int ScreenBase::rarity_of(const nlohmann::json& it) {
  if (!it.is_object() || it.empty()) return 0;
  const int r = core::pjson::to_int(core::pjson::get(it, "rarity"), 0);
  return r >= 0 && r <= 2 ? r : 0;  // out of range counts as common
}

int ScreenBase::power_of(const nlohmann::json& it) {
  return std::max(1, core::pjson::to_int(core::pjson::get(it, "power"), 1));
}

// A known item whose row names no icon also falls back to the star.
std::string ScreenBase::icon_of(const nlohmann::json& it) {
  const auto row = core::data::item(core::pjson::to_str(core::pjson::get(it, "id"), ""));
  if (row.empty() || row.icon.empty()) return "star";
  return std::string(row.icon);
}

std::unique_ptr<engine::Button> ScreenBase::item_slot(art::Assets* assets, const nlohmann::json& it, float sz,
                                                      const std::string& placeholder) {
  // An empty object counts as an empty slot, just like a value that is no object.
  const bool has_item = it.is_object() && !it.empty();
  const int r = has_item ? rarity_of(it) : 0;
  const Color edge = has_item ? UiTheme::rarity(r) : SLOT_EMPTY_EDGE;
  const Color fill = SLOT_FILL[r];
  auto b = std::make_unique<engine::Button>();
  b->set_name("ItemSlot");
  b->set_focus_mode(engine::FocusMode::NONE);
  b->set_custom_minimum_size({sz, sz});
  const auto still = UiTheme::box(fill, edge, 3, 4);
  const auto lit = UiTheme::box(UiTheme::lightened(fill, 0.12f), UiTheme::lightened(edge, 0.3f), 3, 4);
  b->add_stylebox_override("normal", still);
  // Disabled shares the normal look, so slots that are only for display, as on the results screen,
  // are not greyed out.
  b->add_stylebox_override("disabled", still);
  b->add_stylebox_override("hover", lit);
  b->add_stylebox_override("pressed", lit);
  if (has_item) {
    // Sizes scale with the slot: at sz 60 the icon is 43.2 wide with 8.4 free on either side. It
    // sits slightly above the middle, leaving more room below, where the power number is drawn
    // over it.
    auto* icon = b->add_child(icon_rect(assets, icon_of(it), 0.72f * sz));
    icon->set_position({0.14f * sz, 0.12f * sz});
    icon->set_size({0.72f * sz, 0.72f * sz});
    auto* power = b->add_child(UiTheme::label(std::to_string(power_of(it)), 16, POWER_COLOR));
    power->set_name("Power");
    power->set_position({4, sz - 24});
    power->set_mouse_filter(engine::MouseFilter::IGNORE);
  } else if (!placeholder.empty()) {
    // icon_rect names its result "Icon"; the new name tells a faint placeholder apart from a real
    // item's picture.
    auto* icon = b->add_child(icon_rect(assets, placeholder, 0.6f * sz));
    icon->set_name("Placeholder");
    icon->set_position({0.2f * sz, 0.2f * sz});
    icon->set_size({0.6f * sz, 0.6f * sz});
    icon->set_modulate({1, 1, 1, PLACEHOLDER_ALPHA});
  }
  return b;
}

}  // namespace ui
