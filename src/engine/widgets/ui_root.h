// UiRoot: the window's interface. One per window, added by the entry as a child of the scene
// tree's root; every Control in that tree finds it. It holds the window theme, the interface
// scale (visible size = window pixels / scale), the display's safe area, keyboard focus, hover and
// pointer capture, and the interface clock, which runs while the game tree is paused.
//
// Each frame: process() lays out every control; draw(canvas) walks the tree in order and draws
// every visible control on its layer. input(event) routes one event:
//   1. input hooks, newest first (the touch controls take their touches here, before any widget);
//   2. pointer events to the topmost control under the point that does not ignore the pointer
//      (highest layer first, then last in tree order), bubbling to its parent controls while
//      they pass; a control that accepts a press keeps that pointer until it is lifted;
//   3. keys and text to the focused control, then focus movement (arrows, tab, gamepad pad)
//      and activation (enter, space, gamepad A);
//   4. unhandled hooks (the game's own keys).
// Returns whether anything took the event.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/draw2d/rect2.h"
#include "engine/draw2d/xform2d.h"
#include "engine/node.h"
#include "engine/widgets/control.h"
#include "engine/widgets/input_event.h"
#include "engine/widgets/theme.h"

namespace engine {

class Canvas;
class SceneTree;
class Tween;

class UiRoot : public Node {
 public:
  using Hook = std::function<bool(const InputEvent&)>;

  UiRoot();
  ~UiRoot() override;
  // The UiRoot among the tree root's children, or null.
  static UiRoot* find(const SceneTree* tree);

  // ---- window ----
  void set_window_size(glm::ivec2 px);
  glm::ivec2 window_size() const { return _window; }
  // The interface scale (the settings' "ui_scale"); values outside 0.25..8 are clamped.
  void set_ui_scale(float s);
  float ui_scale() const { return _scale; }
  // Window size in interface pixels.
  glm::vec2 visible_size() const { return {_window.x / _scale, _window.y / _scale}; }
  // The display: screen size in device pixels, dots per inch, the safe area (device pixels,
  // empty when the display reports none) and whether this is a phone or tablet.
  void set_display(glm::ivec2 screen_px, float dpi, const Rect2& safe_area, bool mobile);
  glm::ivec2 screen_size() const { return _screen; }
  float screen_dpi() const { return _dpi; }
  const Rect2& safe_area() const { return _safe; }
  bool is_mobile() const { return _mobile; }

  // ---- theme ----
  void set_theme(ThemeRef t) { _theme = std::move(t); }
  const ThemeRef& theme() const { return _theme; }
  // The face used when no theme names a font (boxes for every glyph), one per window.
  const FontRef& builtin_font() const { return _builtin_font; }

  // ---- frame ----
  void process(double dt) override;
  // Lays out every control for the visible size (process() does this too).
  void layout();
  // Draws every visible control in the tree; the canvas must have begun.
  void draw(Canvas& canvas);
  // Seconds of interface time: runs while the game is paused.
  double time() const { return _time; }

  // ---- input ----
  bool input(const InputEvent& e);
  // Hooks that see every event before the widgets; they stop when their owner is freed.
  // A hook returning true consumes the event.
  int add_input_hook(const Node* owner, Hook fn);
  int add_unhandled_hook(const Node* owner, Hook fn);
  void remove_hook(int id);
  // Ends a pointer's press without a click: its control gets a release far off screen
  // (a finger that turned into a scroll).
  void cancel_pointer(int pointer);
  // The control under a point (interface pixels) that would receive a press, or null.
  Control* control_at(glm::vec2 p);

  // ---- focus ----
  Control* focus() const { return _focus; }
  void set_focus(Control* c);
  // Move the focus to the next or previous focusable control in tree order.
  void focus_next(bool backwards = false);
  // Move the focus to the nearest focusable control in a direction (dx, dy in -1..1).
  void focus_direction(glm::vec2 dir);
  // Called when a text field gains or loses the focus: the platform starts or stops text input
  // (and the on-screen keyboard) and places the IME window near `where` (interface pixels).
  void set_text_input_handler(std::function<void(bool on, const Rect2& where)> fn) { _text_input = std::move(fn); }
  void request_text_input(bool on, const Rect2& where) {
    if (_text_input) _text_input(on, where);
  }

  // The pointer position last seen (mouse), for hover and hints.
  glm::vec2 mouse_position() const { return _mouse; }
  // Seconds the pointer has to rest on a control before its hover hint shows.
  static constexpr double TOOLTIP_DELAY = 0.6;

 private:
  friend class Control;
  struct Pick {
    Control* control;
    std::weak_ptr<const char> life;
    Xform2D inverse;  // screen to local
    Rect2 clip;       // screen, interface pixels
    bool clipped;
    int layer;
    int order;
  };
  struct HookEntry {
    int id;
    bool has_owner;
    std::weak_ptr<const char> owner;
    Hook fn;
  };
  struct Capture {
    Control* control;
    std::weak_ptr<const char> life;
  };

  void _forget(Control* c);
  void _hidden(Control* c);
  void _walk_layout(Node* n);
  void _walk_draw(Node* n, Canvas& canvas, const Xform2D& parent, const Color& mod, int layer, const Rect2* clip,
                  int& order);
  void _collect_shown(Node* n, std::vector<std::pair<Control*, std::weak_ptr<const char>>>& out) const;
  void _draw_tooltip(Canvas& canvas);
  void _collect_picks();
  bool _route_pointer(const InputEvent& e);
  bool _deliver(Control* target, const InputEvent& e, glm::vec2 screen_pos, bool bubble);
  void _update_hover(glm::vec2 p);
  bool _run_hooks(std::vector<HookEntry>& hooks, const InputEvent& e);
  void _focusables(Node* n, std::vector<Control*>& out) const;

  glm::ivec2 _window{1280, 720};
  float _scale = 1;
  glm::ivec2 _screen{0, 0};
  float _dpi = 96;
  Rect2 _safe;
  bool _mobile = false;
  bool _picks_valid = false;
  uint64_t _layout_pass = 0;  // non-zero while a layout runs: minimum sizes are cached
  uint64_t _passes = 0;
  ThemeRef _theme;
  FontRef _builtin_font = Font::builtin();
  double _time = 0, _pending_dt = 0;
  std::vector<Pick> _picks;
  std::vector<HookEntry> _hooks, _unhandled;
  int _next_hook = 1;
  std::map<int, Capture> _captures;  // pointer -> control that took its press
  Control* _focus = nullptr;
  Control* _hover = nullptr;
  glm::vec2 _mouse{-1, -1};
  double _hover_since = 0;
  std::function<void(bool, const Rect2&)> _text_input;
};

// A tween on the interface clock: it keeps running while the game tree is paused.
// Null when the owner is not in a tree.
Tween* ui_tween(Node* owner);

}  // namespace engine
