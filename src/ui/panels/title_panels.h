// The title panels by name, for the title ("coop", "character", "settings", "parent", "slots")
// and for the pause screen's panel maker ("settings", "parent").
#pragma once
#include <memory>
#include <string>

#include "ui/panels/panel_services.h"
#include "ui/screens/screen_host.h"

namespace ui {

class TitlePanel;

// A new, not yet set-up panel; null for a name that is not a panel.
std::unique_ptr<TitlePanel> make_title_panel(const std::string& name, const PanelServices& services);

// The pause screen's maker (ScreenServices::make_panel): the settings and parent panels with
// these services, which the entry builds from the same profile, assets and sounds as the
// overlay's. Any other name gives an empty PanelOpen, and the pause screen opens nothing.
PanelMaker pause_panel_maker(PanelServices services);

}  // namespace ui
