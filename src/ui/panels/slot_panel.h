// SlotPanel ("누가 할까요?"): who of the family plays. One card per save slot (name, level and a
// person icon in the preset's shirt colour, or "새 플레이어"); picking another slot switches the
// profile to it and has the title rebuilt for it. A slot used for the first time takes over the
// parent options (with the PIN hash) of the profile that was current, the name "플레이어 %d" and
// the preset n mod 8. The close button only removes the panel; cb runs after a pick.
#pragma once
#include <array>
#include <optional>

#include "core/profile/profile.h"
#include "ui/panels/title_panel.h"

namespace ui {

class SlotPanel : public TitlePanel {
 public:
  static constexpr float CARD_W = 260, CARD_H = 300;

  explicit SlotPanel(PanelServices services);
  void setup(std::function<void()> cb = {}) override;
  // A join failure is the co-op panel's to show.
  bool join_failed(const std::string&) override { return false; }

  // What the cards were built from; nullopt for an empty slot.
  const std::optional<core::SlotSummary>& summary(int n) const { return _summary[size_t(n)]; }
  engine::Button* card_button(int n) const { return _buttons[size_t(n)]; }

  // The switch itself: copies the parent options, switches, and sets up a slot that was empty.
  static void pick_slot(core::Profile& profile, int n, bool was_empty);

 private:
  void _pick(int n);

  std::array<std::optional<core::SlotSummary>, core::Profile::MAX_SLOTS> _summary;
  std::array<engine::Button*, core::Profile::MAX_SLOTS> _buttons{};
  bool _picked = false;
};

}  // namespace ui
