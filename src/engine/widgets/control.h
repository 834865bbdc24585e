// Control: the base of every widget, a Node with a rectangle. It is placed by anchors (fractions
// of the parent's rectangle) and offsets (pixels), never smaller than its minimum size; a
// container parent places its children itself. It draws itself into the Canvas, takes pointer,
// key and text input through gui_input(), and reads its look from the theme chain.
// Used by every widget and container, by the game's overlay, screens and panels.
//
// Two modulates: `modulate` tints the control and all its children; `self_modulate` only the
// control's own drawing. Mouse filter: STOP takes pointer events over the control and keeps them;
// PASS takes them and hands what it does not accept on to its parent controls; IGNORE lets them
// through to whatever lies beneath. A control with clip_contents cuts its children's drawing and
// pointer input to its rectangle. Draw order is tree order (later children on top) within a
// drawing layer; higher layers draw above lower ones, whatever their place in the tree.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/color.h"
#include "engine/draw2d/rect2.h"
#include "engine/draw2d/xform2d.h"
#include "engine/node.h"
#include "engine/signal.h"
#include "engine/widgets/input_event.h"
#include "engine/widgets/theme.h"

namespace engine {

class Canvas;
class UiRoot;

enum class MouseFilter { STOP, PASS, IGNORE };
enum class FocusMode { NONE, CLICK, ALL };
enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, CENTER, BOTTOM };
// How a control grows when its minimum size exceeds what its anchors and offsets give.
enum class Grow { BEGIN, END, BOTH };

// Size flags: how a container's child uses the space it is given on one axis.
enum SizeFlags : int {
  SIZE_SHRINK_BEGIN = 0,
  SIZE_FILL = 1,
  SIZE_EXPAND = 2,
  SIZE_EXPAND_FILL = 3,
  SIZE_SHRINK_CENTER = 4,
  SIZE_SHRINK_END = 8,
};

// Layout presets for anchors and offsets.
enum class Preset { TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT, CENTER, TOP_WIDE, BOTTOM_WIDE, LEFT_WIDE,
                    RIGHT_WIDE, FULL_RECT, CENTER_TOP, CENTER_BOTTOM };

// Emits a widget's signal from a copy of its connections, so a handler may free the widget (a
// screen rebuilding itself from a press) without the emit touching freed memory. Callers check
// the widget's life() afterwards before touching their own members again.
template <class... Args, class... V>
void emit_detached(const Signal<Args...>& s, V&&... v) {
  Signal<Args...> copy = s;
  copy.emit(std::forward<V>(v)...);
}

class Control : public Node {
 public:
  explicit Control(std::string name = {});
  ~Control() override;

  // ---- placement ----
  // anchors and offsets by side (SIDE_LEFT, SIDE_TOP, SIDE_RIGHT, SIDE_BOTTOM)
  void set_anchor(Side side, float v) { _anchor[side] = v; }
  float anchor(Side side) const { return _anchor[side]; }
  void set_offset(Side side, float v) { _offset[side] = v; }
  float offset(Side side) const { return _offset[side]; }
  // Anchors of a preset; with keep_size the current size stays (centred presets centre it).
  void set_anchors_preset(Preset p);
  void set_anchors_and_offsets_preset(Preset p, float margin = 0);
  // Position and size relative to the parent's rectangle; these set the offsets for the anchors.
  void set_position(glm::vec2 p);
  void set_size(glm::vec2 s);
  void set_rect(const Rect2& r) {
    set_position(r.pos());
    set_size(r.size());
  }
  glm::vec2 position() const { return _rect.pos(); }
  glm::vec2 size() const { return _rect.size(); }
  // The rectangle from the last layout, relative to the parent control (or the screen).
  const Rect2& rect() const { return _rect; }
  // The rectangle in interface pixels on screen (ignores scale).
  Rect2 global_rect() const;
  glm::vec2 global_position() const { return global_rect().pos(); }
  void set_grow(Grow h, Grow v) { _grow_h = h, _grow_v = v; }

  void set_custom_minimum_size(glm::vec2 s) { _custom_min = s; }
  glm::vec2 custom_minimum_size() const { return _custom_min; }
  // The larger of the custom minimum and what the content needs.
  glm::vec2 combined_minimum_size() const;
  // What the content needs; widgets and containers override this.
  virtual glm::vec2 minimum_size() const { return {0, 0}; }

  void set_h_size_flags(int f) { _flags_h = f; }
  void set_v_size_flags(int f) { _flags_v = f; }
  int h_size_flags() const { return _flags_h; }
  int v_size_flags() const { return _flags_v; }
  void set_stretch_ratio(float r) { _stretch = r; }
  float stretch_ratio() const { return _stretch; }

  // Scale about the pivot (a banner that pops): affects drawing and hit testing, not layout.
  void set_scale(glm::vec2 s) { _scale = s; }
  glm::vec2 scale() const { return _scale; }
  void set_pivot_offset(glm::vec2 p) { _pivot = p; }
  glm::vec2 pivot_offset() const { return _pivot; }

  // ---- visibility and look ----
  void set_visible(bool v);
  bool visible() const { return _visible; }
  void show() { set_visible(true); }
  void hide() { set_visible(false); }
  // Shown on screen: it and all its parent controls visible.
  bool is_visible_in_tree() const;
  void set_modulate(const Color& c) { _modulate = c; }
  const Color& modulate() const { return _modulate; }
  void set_self_modulate(const Color& c) { _self_modulate = c; }
  const Color& self_modulate() const { return _self_modulate; }
  void set_clip_contents(bool on) { _clip = on; }
  bool clip_contents() const { return _clip; }
  // Drawing layer of this control and its children (unset: the parent's; top level: 0).
  void set_layer(std::optional<int> layer) { _layer = layer; }
  int effective_layer() const;

  // ---- input ----
  void set_mouse_filter(MouseFilter f) { _mouse_filter = f; }
  MouseFilter mouse_filter() const { return _mouse_filter; }
  void set_focus_mode(FocusMode m) { _focus_mode = m; }
  FocusMode focus_mode() const { return _focus_mode; }
  void grab_focus();
  void release_focus();
  bool has_focus() const;
  bool is_hovered() const { return _hovered; }
  void set_tooltip_text(std::string t) { _tooltip = std::move(t); }
  const std::string& tooltip_text() const { return _tooltip; }
  // Called with pointer events over the control (and, after a press it accepted, every event of
  // that pointer until it is lifted), keys and text while focused. Return true to accept.
  virtual bool gui_input(const InputEvent& /*e*/) { return false; }
  // Whether a point in local coordinates counts as over the control (the rectangle by default).
  virtual bool has_point(glm::vec2 local) const { return Rect2({0, 0}, size()).contains(local); }
  // Screen (interface pixel) point to local coordinates, through parents' scales.
  glm::vec2 to_local(glm::vec2 global) const;
  // Local coordinates to the screen, parents' positions and scales included.
  Xform2D global_xform() const;

  // ---- theme ----
  void set_theme(ThemeRef t) { _theme = std::move(t); }
  const ThemeRef& theme() const { return _theme; }
  // The type name looked up in themes, and a variation tried before it.
  virtual std::string_view theme_type() const { return "Control"; }
  // A type asked after theme_type() (the vertical and horizontal boxes share "BoxContainer").
  virtual std::string_view theme_base_type() const { return {}; }
  void set_theme_type_variation(std::string v) { _variation = std::move(v); }
  void add_color_override(std::string name, const Color& c) { _ov_colors[std::move(name)] = c; }
  void add_constant_override(std::string name, float v) { _ov_constants[std::move(name)] = v; }
  void add_font_override(std::string name, FontRef f) { _ov_fonts[std::move(name)] = std::move(f); }
  void add_font_size_override(std::string name, int s) { _ov_sizes[std::move(name)] = s; }
  void add_stylebox_override(std::string name, StyleBoxRef s) { _ov_styles[std::move(name)] = std::move(s); }
  void add_icon_override(std::string name, TextureRef t) { _ov_icons[std::move(name)] = std::move(t); }
  void remove_overrides();
  Color theme_color(std::string_view name, const Color& fallback = {1, 1, 1, 1}) const;
  float theme_constant(std::string_view name, float fallback = 0) const;
  // The type's "font", else the theme's default font, else the engine's.
  FontRef theme_font(std::string_view name = "font") const;
  int theme_font_size(std::string_view name = "font_size") const;
  StyleBoxRef theme_stylebox(std::string_view name) const;  // never null (an empty box)
  TextureRef theme_icon(std::string_view name) const;       // may be null

  // ---- drawing ----
  // Draws the control's own look in local coordinates (0,0 is its top-left corner).
  virtual void draw(Canvas& /*canvas*/) {}

  // ---- signals ----
  Signal<> resized;
  Signal<> visibility_changed;
  Signal<> mouse_entered;
  Signal<> mouse_exited;
  Signal<> focus_entered;
  Signal<> focus_exited;

  // ---- tree helpers ----
  Control* parent_control() const;
  // The window's interface root this control is shown in (null outside a tree that has one).
  UiRoot* ui() const;

  // ---- layout (driven by UiRoot; tests may call it on a detached control) ----
  // Places this control inside a parent rectangle of the given size by its anchors and offsets,
  // then lays out its children.
  void layout_in(glm::vec2 parent_size);
  // Lays out the children in the current rectangle; containers override it.
  virtual void layout_children();
  // Used by containers: gives a child a rectangle (local to this control) honouring its size flags.
  void fit_child_in_rect(Control& child, const Rect2& r);
  // Sets the rectangle directly (containers), then lays out the children.
  void set_layout_rect(const Rect2& r);

  void on_enter_tree() override;
  void on_exit_tree() override;

 protected:
  // Per-frame work on the interface clock (runs while the game is paused), for shown controls,
  // before the frame's layout. It may change the tree; draw() must not.
  virtual void ui_process(double /*dt*/) {}
  // A theme item from this control's chain; std::nullopt when nobody has it.
  template <class T, class Get>
  std::optional<T> _lookup(std::string_view name, const std::map<std::string, T, std::less<>>& own, Get get) const;

 private:
  friend class UiRoot;
  void _set_hovered(bool on);

  float _anchor[4] = {0, 0, 0, 0};
  float _offset[4] = {0, 0, 0, 0};
  Rect2 _rect;
  glm::vec2 _custom_min{0, 0};
  int _flags_h = SIZE_FILL, _flags_v = SIZE_FILL;
  float _stretch = 1;
  Grow _grow_h = Grow::END, _grow_v = Grow::END;
  glm::vec2 _scale{1, 1}, _pivot{0, 0};
  bool _visible = true;
  Color _modulate{1, 1, 1, 1}, _self_modulate{1, 1, 1, 1};
  bool _clip = false;
  std::optional<int> _layer;
  MouseFilter _mouse_filter = MouseFilter::STOP;
  FocusMode _focus_mode = FocusMode::NONE;
  bool _hovered = false;
  std::string _tooltip;
  ThemeRef _theme;
  std::string _variation;
  std::map<std::string, Color, std::less<>> _ov_colors;
  std::map<std::string, float, std::less<>> _ov_constants;
  std::map<std::string, FontRef, std::less<>> _ov_fonts;
  std::map<std::string, int, std::less<>> _ov_sizes;
  std::map<std::string, StyleBoxRef, std::less<>> _ov_styles;
  std::map<std::string, TextureRef, std::less<>> _ov_icons;
  mutable UiRoot* _ui = nullptr;
  mutable std::weak_ptr<const char> _ui_life;  // the UiRoot may go first when a tree is torn down
  mutable uint64_t _min_pass = 0;  // the layout pass the cached minimum belongs to
  mutable glm::vec2 _min_cache{0, 0};
  mutable Control* _ancestor = nullptr;  // nearest Control above, through plain nodes
  mutable bool _ancestor_known = false;
  bool _top_level = true;  // the direct parent is not a Control: placed against the screen

  Control* _ancestor_control() const;
  UiRoot* _live_ui() const;
  void _attach_ui(UiRoot* u) const;
};

}  // namespace engine
