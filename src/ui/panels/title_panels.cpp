// The title panels by name.
#include "ui/panels/title_panels.h"

#include "ui/panels/character_panel.h"
#include "ui/panels/coop_panel.h"
#include "ui/panels/parent_panel.h"
#include "ui/panels/settings_panel.h"
#include "ui/panels/slot_panel.h"

namespace ui {

// Maps panel names to new panel objects, and wraps the same lookup for the pause screen, which
// gets only two of them.
std::unique_ptr<TitlePanel> make_title_panel(const std::string& name, const PanelServices& s) {
  if (name == "coop") return std::make_unique<CoopPanel>(s);
  if (name == "character") return std::make_unique<CharacterPanel>(s);
  if (name == "settings") return std::make_unique<SettingsPanel>(s);
  if (name == "parent") return std::make_unique<ParentPanel>(s);
  if (name == "slots") return std::make_unique<SlotPanel>(s);
  return nullptr;
}

PanelMaker pause_panel_maker(PanelServices services) {
  return [services](const std::string& name) -> PanelOpen {
    // An empty PanelOpen holds neither panel nor setup function.
    if (name != "settings" && name != "parent") return {};
    std::unique_ptr<TitlePanel> p = make_title_panel(name, services);
    // Taken before the move empties p. The setup function uses this bare pointer, so call it only
    // while the panel from open.panel is alive.
    TitlePanel* raw = p.get();
    PanelOpen open;
    open.panel = std::move(p);
    open.setup = [raw](std::function<void()> cb) { raw->setup(std::move(cb)); };
    return open;
  };
}

}  // namespace ui
