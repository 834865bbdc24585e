// ScreenBase: the frame of every full-window screen and panel of the interface (the in-play
// screens the overlay opens, the end screens, the title's panels). It dims what lies beneath,
// swallows every pointer event over the window, shows a title row with an optional "닫기 ✕" and
// hands its subclass `body` to fill. Its two static factories, icon_rect and item_slot, make
// icons and item records look the same on every screen.
//
// A subclass declares its own `setup(...)` and builds everything there, in this order: store
// `hud` (screens opened by the overlay), call _base, fill `body`. The creator adds the screen to
// the tree and calls setup right away.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/widgets/widgets.h"
#include "ui/screens/screen_host.h"

namespace ui {

class ScreenBase : public engine::Control {
 public:
  static constexpr engine::Color DIM_COLOR{0.02f, 0.02f, 0.04f, 0.72f};
  static constexpr engine::Color TITLE_COLOR{1.0f, 0.92f, 0.6f};
  static constexpr engine::Color CLOSE_COLOR{0.55f, 0.2f, 0.2f};
  static constexpr const char* CLOSE_TEXT = "닫기 ✕";
  static constexpr float MARGIN = 18;
  // Item slot looks: fills by rarity (common and empty, rare, unique), the empty edge, the faint
  // placeholder's alpha.
  static constexpr engine::Color SLOT_FILL[3] = {
      {0.1f, 0.095f, 0.13f, 0.95f}, {0.06f, 0.16f, 0.17f, 0.95f}, {0.2f, 0.11f, 0.04f, 0.95f}};
  static constexpr engine::Color SLOT_EMPTY_EDGE{0.3f, 0.28f, 0.34f};
  static constexpr engine::Color POWER_COLOR{1.0f, 1.0f, 0.85f};
  static constexpr float PLACEHOLDER_ALPHA = 0.22f;

  explicit ScreenBase(ScreenServices services, std::string name = "Screen");

  // The overlay that opened this screen; null for the title's panels.
  ScreenHost* hud = nullptr;
  // The area under the title row (a column); the subclass puts its whole content here.
  engine::VBoxContainer* body = nullptr;
  engine::Label* title_lbl = nullptr;
  // The close button; null when built not closable.
  engine::Button* close_button() const { return _close; }
  const ScreenServices& services() const { return _s; }

  // A picture of the icon `icon` at a minimum of sz × sz: scaled to fit keeping its aspect,
  // centred, hard pixels, transparent to the pointer. Without assets the picture stays empty.
  static std::unique_ptr<engine::TextureRect> icon_rect(art::Assets* assets, const std::string& icon,
                                                        float sz = 48);
  // A square sz × sz button showing one item record (or an empty slot when `it` is no item, with
  // the faint `placeholder` icon when one is named). It never takes focus and has no action of
  // its own. Damaged records show clamped: an unknown id as the star icon, power at least 1,
  // rarity out of range as common.
  static std::unique_ptr<engine::Button> item_slot(art::Assets* assets, const nlohmann::json& it, float sz = 84,
                                                   const std::string& placeholder = "");
  // The rarity of an item record clamped to 0..2 (0 for anything that is no item).
  static int rarity_of(const nlohmann::json& it);
  // The power of an item record, at least 1.
  static int power_of(const nlohmann::json& it);
  // The icon id of an item record's row; "star" for an unknown id.
  static std::string icon_of(const nlohmann::json& it);

 protected:
  // Builds the frame; every subclass calls it once, at the start of its setup.
  void _base(const std::string& title, bool closable = true);
  // The close button's action: "click", then the overlay closes the screen; without an overlay
  // the screen removes itself. Panels with a callback replace it.
  virtual void _on_close();
  // Plays a sound effect through the services (silent without).
  void _play(std::string_view name) const;
  // Removes this screen from its parent at the end of the frame.
  void _remove_self();
  // Hides every child of `n` and frees it at the end of the frame: a press that rebuilds a
  // screen still runs inside the button it replaces.
  static void _clear(engine::Node* n);

  ScreenServices _s;

 private:
  engine::Button* _close = nullptr;
};

}  // namespace ui
