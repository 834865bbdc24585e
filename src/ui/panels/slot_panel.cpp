// SlotPanel: the three cards and the switch to a slot.
#include "ui/panels/slot_panel.h"

#include <algorithm>
#include <cstdio>

#include "art/skins/skins.h"
#include "engine/scene_tree.h"
#include "ui/ui_theme.h"

namespace ui {
namespace {

// The format must hold exactly one %d. snprintf cuts the text to the buffer; the formats used here
// need at most 24 bytes in UTF-8 plus the terminator.
std::string fmt(const char* f, int v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

}  // namespace

SlotPanel::SlotPanel(PanelServices services) : TitlePanel(std::move(services), "SlotPanel") {}

void SlotPanel::pick_slot(core::Profile& profile, int n, bool was_empty) {
  // Copied by value before the switch, because afterwards profile.data belongs to the new slot. A
  // profile without parent options hands on an empty object.
  const core::Json parent = profile.data.contains("parent") ? profile.data["parent"] : core::Json::object();
  profile.switch_slot(n);
  // A slot already in use keeps its own parent options, name and skin.
  if (!was_empty) return;
  profile.data["parent"] = parent;  // the PIN hash goes along; the device's PIN file still decides
  profile.data["name"] = fmt("플레이어 %d", n + 1);
  // Slot index 2 becomes "플레이어 3" with preset 2. The remainder keeps the preset inside the list
  // should there ever be more slots than presets.
  profile.data["skin"] = n % int(art::Skins::HERO_PRESETS.size());
  profile.save();
}

void SlotPanel::setup(std::function<void()> cb) {
  _cb = std::move(cb);
  _base("누가 할까요?");
  auto* centre = body->make_child<engine::CenterContainer>();
  centre->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  centre->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  auto* row = centre->make_child<engine::HBoxContainer>();
  row->set_separation(24);
  const int current = _s.profile ? _s.profile->slot : 0;
  const auto& presets = art::Skins::HERO_PRESETS;
  for (int n = 0; n < core::Profile::MAX_SLOTS; ++n) {
    // The summaries are kept because _pick later uses them to tell whether a slot was empty.
    // Without a profile every card shows a new player and the first one counts as current.
    _summary[size_t(n)] = _s.profile ? _s.profile->slot_summary(n) : std::nullopt;
    const auto& sum = _summary[size_t(n)];
    const bool mine = n == current;
    auto card = UiTheme::panel(UiTheme::BG, mine ? UiTheme::GOLD : UiTheme::EDGE, mine ? 4.0f : 3.0f);
    card->set_custom_minimum_size({CARD_W, CARD_H});
    auto* col = card->make_child<engine::VBoxContainer>();
    col->set_separation(8);
    col->add_child(UiTheme::label(fmt("플레이어 %d", n + 1), 18, UiTheme::DIM, engine::HAlign::CENTER));
    auto* icon = col->add_child(icon_rect(_s.assets, "person", 96));
    icon->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    if (!sum) {
      col->add_child(UiTheme::label("새 플레이어", 28, UiTheme::TEXT, engine::HAlign::CENTER));
    } else {
      // The skin comes from a save and may lie outside the preset list, so it is clamped before
      // indexing: with eight presets, 11 becomes 7 and -1 becomes 0.
      const int preset = std::clamp(sum->skin, 0, int(presets.size()) - 1);
      icon->set_self_modulate(UiTheme::lightened(engine::Color::hex(presets[size_t(preset)].shirt), 0.35f));
      col->add_child(UiTheme::label(sum->name, 30, {1, 1, 1, 1}, engine::HAlign::CENTER));
      col->add_child(UiTheme::label(fmt("레벨 %d", sum->level), 22, UiTheme::TEXT, engine::HAlign::CENTER));
    }
    auto* fill = col->make_child<engine::Control>();
    // An empty control takes up the spare height and pushes the button to the card's bottom edge,
    // so the buttons line up although an empty slot has one text line fewer.
    fill->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    auto b = mine ? UiTheme::button("지금 하는 중", 22, {0.35f, 0.35f, 0.38f})
                  : UiTheme::button("이 플레이어로", 22, {0.25f, 0.5f, 0.25f});
    // The current player's button is disabled, so a press cannot switch to the slot already in
    // use.
    b->set_disabled(mine);
    b->pressed.connect(this, [this, n] { _pick(n); });
    _buttons[size_t(n)] = col->add_child(std::move(b));
    row->add_child(std::move(card));
  }
}

void SlotPanel::_pick(int n) {
  if (_picked) return;  // one pick: the title is being rebuilt
  _picked = true;
  _play("click");
  // Whether the slot was empty comes from the summary read when the cards were built, before the
  // switch. The switch itself comes before cb and the title rebuild, so both already see the
  // chosen profile.
  if (_s.profile) pick_slot(*_s.profile, n, !_summary[size_t(n)].has_value());
  if (_cb) _cb();
  // The new title replaces this panel with the old title; not from inside the button's press.
  if (!_p.show_title) return;
  // The delayed call holds its own copy of show_title and does not reach through this panel for
  // it. Outside a scene tree there is no frame to wait for, so the title is rebuilt at once.
  if (tree()) tree()->after_frames(1, this, [fn = _p.show_title] { fn(); });
  else _p.show_title();
}

}  // namespace ui
