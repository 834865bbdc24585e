// SettingsPanel: the rows, their write-through and their effects.
#include "ui/panels/settings_panel.h"

#include <algorithm>
#include <cmath>

#include "core/audio/sfx.h"
#include "core/profile/profile.h"
#include "ui/panels/steady_slider.h"
#include "ui/ui_theme.h"

namespace ui {
namespace {

// Fill of the quality button that is marked and of the others, used both when the buttons are
// built and when the mark moves.
constexpr engine::Color ON{0.25f, 0.45f, 0.25f}, OFF{0.22f, 0.21f, 0.26f};

}  // namespace

SettingsPanel::SettingsPanel(PanelServices services) : TitlePanel(std::move(services), "SettingsPanel") {}

// A missing, non-numeric or non-finite setting falls back to 1.0. The finite test has to come
// before the clamp, because std::clamp hands a NaN back unchanged. A stored ui_scale of 2.0 shows
// as 1.4, the row's maximum; the setting itself is not rewritten here.
double SettingsPanel::slider_value(const SettingRow& row) const {
  double v = 1.0;
  if (_s.profile) {
    const core::Json j = _s.profile->get_setting(row.key);
    if (j.is_number() && std::isfinite(j.get<double>())) v = j.get<double>();
  }
  return std::clamp(v, row.min, row.max);
}

// No profile or no stored value counts as 1, the middle name in QUALITY_NAMES. A text, 1.5 or 3
// gives -1, which equals no button index, so no button is marked.
int SettingsPanel::quality_value() const {
  if (!_s.profile) return 1;
  const core::Json j = _s.profile->get_setting("quality");
  if (j.is_null()) return 1;
  if (!j.is_number()) return -1;
  const double q = j.get<double>();
  // The floor comparison also turns away NaN, which is unequal to itself, so the cast below only
  // sees 0, 1 or 2.
  if (q != std::floor(q) || q < 0 || q > 2) return -1;
  return int(q);
}

// Only a stored JSON true switches the box on; a number such as 1 reads as off.
bool SettingsPanel::switch_value(const SettingRow& row) const {
  if (!_s.profile) return false;
  const core::Json j = _s.profile->get_setting(row.key);
  return j.is_boolean() && j.get<bool>();
}

// Null for a key without a slider, such as "quality" or a switch's key, so callers must test the
// result.
engine::HSlider* SettingsPanel::slider(std::string_view key) const {
  auto it = _sliders.find(key);
  return it == _sliders.end() ? nullptr : it->second;
}

engine::Label* SettingsPanel::value_label(std::string_view key) const {
  auto it = _values.find(key);
  return it == _values.end() ? nullptr : it->second;
}

void SettingsPanel::setup(std::function<void()> cb) {
  _cb = std::move(cb);
  _base("설정");
  auto* scroll = body->make_child<engine::ScrollContainer>();
  scroll->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
  auto* centre = scroll->make_child<engine::CenterContainer>();
  centre->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  auto* col = centre->make_child<engine::VBoxContainer>();
  col->set_custom_minimum_size({620, 0});
  col->set_separation(14);
  for (const SettingRow& row : SETTING_ROWS) {
    switch (row.kind) {
      case SettingRow::Kind::SLIDER: _add_slider(col, row); break;
      case SettingRow::Kind::CHOICE: _add_choice(col, row); break;
      case SettingRow::Kind::SWITCH: _add_switch(col, row); break;
    }
  }
}

void SettingsPanel::_add_slider(engine::Control* col, const SettingRow& row) {
  auto* line = col->make_child<engine::HBoxContainer>();
  line->set_separation(10);
  auto text = UiTheme::label(std::string(row.text), 22);
  text->set_custom_minimum_size({300, 0});
  line->add_child(std::move(text));
  auto* s = line->make_child<SteadySlider>();
  s->set_range(row.min, row.max, row.step);
  s->set_value_no_signal(slider_value(row));
  s->set_custom_minimum_size({250, 32});
  s->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  s->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  s->set_focus_mode(engine::FocusMode::ALL);
  // The text is taken from the slider and not from the setting, so the label and the handle agree
  // even if the slider adjusted the value it was given.
  auto value = UiTheme::label(percent_label(s->value()), 22);
  value->set_custom_minimum_size({70, 0});
  _values[std::string(row.key)] = line->add_child(std::move(value));
  _sliders[std::string(row.key)] = s;
  // The row is captured by value. Its string_views point at string literals, so they stay valid
  // for as long as the handler exists.
  s->value_changed.connect(this, [this, row](double v) { _slid(row, v); });
  // Let go (or a key step): the value reaches the save file.
  s->drag_ended.connect(this, [this](bool) {
    if (_s.profile) _s.profile->save();
  });
}

void SettingsPanel::_slid(const SettingRow& row, double v) {
  if (_s.profile) {
    // This writes into the profile's data directly, so a drag does not save at every step. If
    // "settings" holds something other than an object, it is replaced by an empty one before the
    // keyed write.
    core::Json& settings = _s.profile->data["settings"];
    if (!settings.is_object()) settings = core::Json::object();
    settings[std::string(row.key)] = v;  // stored now, saved when the slider is let go
  }
  if (engine::Label* l = value_label(row.key)) l->set_text(percent_label(v));
  if (row.key == "music" || row.key == "sfx") {
    // Both volumes go out in one call, so the one that did not move is read back from the profile
    // as well. This has to follow the store above, or the moved slider would send its previous
    // value.
    if (_p.sfx && _s.profile)
      _p.sfx->set_volumes(_s.profile->setting_float("music", core::audio::Sfx::DEFAULT_MUSIC),
                          _s.profile->setting_float("sfx", core::audio::Sfx::DEFAULT_SFX));
  } else if (row.key == "ui_scale") {
    // The scale comes straight from the slider, so it takes effect even without a profile. A key
    // that matches neither branch, such as "zoom", is only stored and shown.
    if (_p.set_ui_scale) _p.set_ui_scale(float(v));
  }
}

// Built for a single CHOICE row: the current value comes from quality_value(), which reads the
// fixed key "quality", and the buttons go into one shared list. A second such row would shift the
// positions that _mark_quality compares with its index.
void SettingsPanel::_add_choice(engine::Control* col, const SettingRow& row) {
  auto* line = col->make_child<engine::HBoxContainer>();
  line->set_separation(10);
  auto text = UiTheme::label(std::string(row.text), 22);
  text->set_custom_minimum_size({300, 0});
  line->add_child(std::move(text));
  const int current = quality_value();
  for (int i = 0; i < int(QUALITY_NAMES.size()); ++i) {
    auto b = UiTheme::button(std::string(QUALITY_NAMES[size_t(i)]), 22, i == current ? ON : OFF);
    b->pressed.connect(this, [this, i, key = std::string(row.key)] {
      if (_s.profile) _s.profile->set_setting(key, i);
      _play("click");
      _mark_quality(i);
    });
    _quality.push_back(line->add_child(std::move(b)));
  }
}

// The index is a position in _quality, which _add_choice fills in the order of QUALITY_NAMES.
// Every button is restyled, so the earlier mark disappears without having to be remembered.
void SettingsPanel::_mark_quality(int index) {
  // Only the normal look changes; hover and pressed keep the colours they were built with.
  for (int i = 0; i < int(_quality.size()); ++i)
    _quality[size_t(i)]->add_stylebox_override("normal", UiTheme::button_box(i == index ? ON : OFF));
}

void SettingsPanel::_add_switch(engine::Control* col, const SettingRow& row) {
  auto box = UiTheme::checkbox(std::string(row.text), 22);
  // The state is set before the handler is connected, so building the panel neither writes the
  // setting nor plays the click.
  box->set_pressed(switch_value(row));
  box->toggled.connect(this, [this, key = std::string(row.key)](bool on) {
    if (_s.profile) _s.profile->set_setting(key, on);
    _play("click");
  });
  col->add_child(std::move(box));
}

void SettingsPanel::_on_close() {
  _play("click");
  // Sliders store their values in memory while they move, so this save catches whatever has not
  // been written yet, before _finish runs.
  if (_s.profile) _s.profile->save();
  _finish();
}

}  // namespace ui
