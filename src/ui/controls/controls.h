// Controls: the one place play reads its input. Touch (a floating joystick and the on-screen
// action buttons), keyboard, gamepad and a desktop mouse acting as one finger all end up as
// `move`, `held(name)` and the one-shot `just(name)`, which the local hero (through `reader()`,
// its HeroInput), the session and the tutorial ask each frame.
// Who drives it: the overlay creates one per session, registers its ActionButtons, sets
// `joy_zone` / `joy_radius` from its layout and switches `enabled` while a screen is open;
// attach(ui) takes pointer events in a UiRoot input hook, before any widget sees them.
// Key and pad presses come from the input actions of the same names (engine::Input).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/draw2d/rect2.h"
#include "engine/node.h"
#include "engine/widgets/input_event.h"
#include "entities/hero_input.h"
#include "ui/controls/autopilot.h"

namespace engine {
class Input;
class UiRoot;
}  // namespace engine

namespace ui {

class ActionButton;

class Controls : public engine::Node {
 public:
  static constexpr std::string_view ACTIONS[] = {"attack", "bow", "roll", "potion", "art1",
                                                  "art2", "art3", "interact", "consumable"};
  static constexpr float HIT_MARGIN = 6.0f;
  static constexpr float JOY_DEAD = 0.15f;
  static constexpr float KEY_DEAD = 0.1f;
  static constexpr int MOUSE_TOUCH = 1 << 20;  // the mouse's own touch index

  // `input` may be null (tests without actions): keys and pads then count for nothing.
  explicit Controls(engine::Input* input = nullptr);

  glm::vec2 move{0.0f};
  bool enabled = true;
  int joy_index = -1;
  glm::vec2 joy_origin{0.0f}, joy_pos{0.0f};
  float joy_radius = 80.0f;
  engine::Rect2 joy_zone;
  std::vector<std::pair<std::string, ActionButton*>> buttons;  // registration order
  std::map<int, std::string> _touch_btn;
  std::map<std::string, int> _held;
  std::map<std::string, bool> _just;
  // The autopilot switches, handed over by the entry (which keeps them for the run).
  bool bot = false;
  bool bot_melee = false;
  // What the autopilot sees each frame: fills the view and answers true, or false when there is
  // no session or no local hero. Set by whoever builds the overlay for a session.
  std::function<bool(BotView&)> bot_sense;
  // The autopilot, made on the first frame with `bot` on (tests may hand in their own first).
  Autopilot* autopilot() const { return _autopilot.get(); }
  void set_autopilot(std::unique_ptr<Autopilot> a) { _autopilot = std::move(a); }

  // A second registration under a name replaces the widget and keeps its place.
  void register_button(const std::string& name, ActionButton* button);
  bool held(std::string_view name) const;
  bool just(std::string_view name);
  void release_all();
  // What the hero reads: these controls as its HeroInput (movement zero while disabled).
  entities::HeroInput& reader() { return _reader; }

  // Pointer events, as the UiRoot hook hands them; true when consumed.
  bool input_event(const engine::InputEvent& e);
  void attach(engine::UiRoot& ui);
  // The frame step: key and pad presses, then keyboard / stick movement.
  void process(double dt) override;
  // Seconds these controls have run (the session's play time, screens and pauses included).
  double clock() const { return _clock; }
  // The autopilot's line when the results screen opens.
  void bot_results(bool success, int kills) const;

 private:
  bool _touch_down(int index, glm::vec2 p);
  bool _touch_up(int index);
  bool _touch_drag(int index, glm::vec2 p);
  ActionButton* _button(const std::string& name) const;
  engine::Input* _input;
  bool _mouse_down = false;
  double _clock = 0.0;
  std::unique_ptr<Autopilot> _autopilot;
  BotView _bot_view;

  struct Reader : entities::HeroInput {
    Controls* c;
    explicit Reader(Controls* owner) : c(owner) {}
    glm::vec2 move() const override { return c->enabled ? c->move : glm::vec2(0.0f); }
    bool held(std::string_view a) const override { return c->held(a); }
    bool just(std::string_view a) override { return c->just(a); }
  } _reader{this};
};

}  // namespace ui
