// StandInScreen: the placeholder screen.
#include "ui/hud/stand_in_screen.h"

#include "ui/screens/screen_host.h"
#include "ui/ui_theme.h"

namespace ui {

// Fills the window with a shade and a centred panel that shows its name, its lines and a close
// button. The constructor stores the texts and blocks the mouse; setup builds the widgets and is
// meant to run once, since another call would add a second set.
StandInScreen::StandInScreen(std::string name, std::vector<std::string> lines)
    : engine::Control("StandIn"), _kind(std::move(name)), _lines(std::move(lines)) {
  set_mouse_filter(engine::MouseFilter::STOP);  // nothing beneath reacts while it is open
}

void StandInScreen::setup(ScreenHost* host) {
  auto* shade = make_child<engine::ColorRect>(engine::Color{0, 0, 0, 0.55f});
  shade->set_anchors_and_offsets_preset(engine::Preset::FULL_RECT);
  shade->set_mouse_filter(engine::MouseFilter::IGNORE);
  auto* panel = add_child(UiTheme::panel());
  panel->set_anchors_and_offsets_preset(engine::Preset::CENTER);
  panel->set_grow(engine::Grow::BOTH, engine::Grow::BOTH);
  auto* col = panel->make_child<engine::VBoxContainer>();
  col->set_separation(10);
  col->add_child(UiTheme::label(_kind, 28, UiTheme::TEXT, engine::HAlign::CENTER));
  for (const std::string& l : _lines) col->add_child(UiTheme::label(l, 22, UiTheme::TEXT, engine::HAlign::CENTER));
  auto* close = col->add_child(UiTheme::button("닫기"));
  // The button keeps the bare host pointer, so the host must outlive it; with a null host a press
  // does nothing.
  close->pressed.connect([host] {
    if (host) host->close_screen();
  });
}

}  // namespace ui
