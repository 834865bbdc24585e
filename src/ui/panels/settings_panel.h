// SettingsPanel ("설정"): the player's settings in eleven rows: volumes, graphics quality,
// interface scale, camera distance and six switches, each bound to one key of the profile's
// settings. Choices and switches are saved at once; sliders store their value as they move and
// save when let go and when the panel closes. Volumes and the interface scale act while a slider
// moves; the rest at the next level load (or, from the pause screen, when the panel closes).
// Opened from the title and from the pause screen; closing saves and calls cb.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "ui/panels/settings_rows.h"
#include "ui/panels/title_panel.h"

namespace ui {

class SettingsPanel : public TitlePanel {
 public:
  explicit SettingsPanel(PanelServices services);
  void setup(std::function<void()> cb = {}) override;
  // A join failure is the co-op panel's to show.
  bool join_failed(const std::string&) override { return false; }

  // The value a row shows: the setting (an override first), else the panel's fallback (1.0 for
  // a slider, false for a switch), clamped into a slider's range. A quality that is no whole
  // number from 0 to 2 marks no button (-1).
  double slider_value(const SettingRow& row) const;
  int quality_value() const;
  bool switch_value(const SettingRow& row) const;

  engine::HSlider* slider(std::string_view key) const;
  engine::Label* value_label(std::string_view key) const;
  const std::vector<engine::Button*>& quality_buttons() const { return _quality; }

 protected:
  void _on_close() override;

 private:
  void _add_slider(engine::Control* col, const SettingRow& row);
  void _add_choice(engine::Control* col, const SettingRow& row);
  void _add_switch(engine::Control* col, const SettingRow& row);
  void _slid(const SettingRow& row, double v);
  void _mark_quality(int index);

  std::vector<engine::Button*> _quality;
  std::map<std::string, engine::HSlider*, std::less<>> _sliders;
  std::map<std::string, engine::Label*, std::less<>> _values;
};

}  // namespace ui
