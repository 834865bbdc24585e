// ParentPanel ("부모님 메뉴"): the grown-ups' menu behind a four-digit PIN. The pad (PinEntry)
// opens the options: boosts for the hero and aids for the game in two columns, each change
// saved at once; gifts (emeralds, levels, a unique item, all missions); and management: a new
// PIN (typed twice), starting the profile afresh (parent options, settings and PIN stay) and the
// record of the last abnormal end. The entered PIN reaches only Profile's check_pin and set_pin.
// Opened from the title and from the pause screen; closing (in any mode) saves and calls cb.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/panels/parent_options.h"
#include "ui/panels/pin_entry.h"
#include "ui/panels/title_panel.h"

namespace engine {
class Dialog;
}

namespace ui {

class ParentPanel : public TitlePanel {
 public:
  static constexpr double TOAST_HOLD = 2.0, TOAST_FADE = 0.5;
  static constexpr engine::Color WRONG_COLOR{1.0f, 0.5f, 0.5f};
  static constexpr engine::Color TOAST_COLOR{0.7f, 1.0f, 0.6f};
  static constexpr float COLUMN_GAP = 8;

  explicit ParentPanel(PanelServices services);
  void setup(std::function<void()> cb = {}) override;
  // A join failure is the co-op panel's to show.
  bool join_failed(const std::string&) override { return false; }

  PinEntry::Mode mode() const { return _pin->mode(); }
  // The pad's widgets while it is shown.
  engine::Label* pin_display() const { return _display; }
  engine::Label* pin_prompt() const { return _prompt; }
  const std::vector<engine::Button*>& pin_keys() const { return _keys; }
  // The options view: the value buttons of a key, the switch of a key.
  const std::vector<engine::Button*>& step_buttons(std::string_view key) const;
  engine::CheckBox* switch_box(std::string_view key) const;
  engine::Label* toast() const { return _toast; }
  // The options' two columns (a grid of 2 side by side, or 1 when they do not fit).
  engine::GridContainer* columns() const { return _cols; }
  engine::Dialog* dialog() const { return _dialog; }

  // The unique gift: a random unique row, power 1 or the best completed mission's power + 2.
  static int gift_power(const core::Profile& profile);

 protected:
  void _on_close() override;
  void ui_process(double dt) override;

 private:
  void _show_pad(PinEntry::Mode m);
  void _pin_key(const std::string& k);
  void _redraw_pad();
  void _show_options();
  void _add_steps(engine::Control* col, const ParentRow& row);
  void _add_check(engine::Control* col, const ParentRow& row);
  void _add_gifts(engine::Control* col);
  void _gift_unique();
  void _confirm_reset();
  void _show_crash_log();
  void _toast_local(const std::string& text);
  double _now() const;

  std::unique_ptr<PinEntry> _pin;
  engine::Control* _view = nullptr;  // the pad or the options, inside body
  engine::GridContainer* _cols = nullptr;
  engine::Label* _prompt = nullptr;
  engine::Label* _display = nullptr;
  std::vector<engine::Button*> _keys;
  bool _keys_locked = false;
  std::map<std::string, std::vector<engine::Button*>, std::less<>> _steps;
  std::map<std::string, engine::CheckBox*, std::less<>> _checks;
  engine::Label* _toast = nullptr;
  double _toast_age = 0;
  engine::Dialog* _dialog = nullptr;
  double _clock = 0;  // interface seconds when there is no interface root (tests)
};

}  // namespace ui
