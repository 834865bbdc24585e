// Control: placement by anchors, theme lookup, focus and visibility of every widget.
#include "engine/widgets/control.h"

#include <algorithm>

#include "engine/scene_tree.h"
#include "engine/widgets/ui_root.h"

namespace engine {

// Works out where a control sits and answers the questions that depend on the tree above it:
// window root, theme items, visibility and layer. Layout runs downwards: layout_in() turns
// anchors, offsets and minimum size into a rectangle, set_layout_rect() stores it, and
// layout_children() repeats this for the children. Lookups run upwards through _ancestor_control()
// and end at the UiRoot or a built-in default. The root and the nearest ancestor are cached;
// entering or leaving a tree resets both.
Control::Control(std::string name) : Node(std::move(name)) {}

Control::~Control() {
  // Asks _live_ui() rather than ui(), so destruction never starts a new search for a root.
  if (UiRoot* u = _live_ui()) u->_forget(this);
}

// The raw pointer is used only while the root's life token is unexpired. Once the root is gone,
// the pointer is nulled here and callers get null.
UiRoot* Control::_live_ui() const {
  if (_ui && _ui_life.expired()) _ui = nullptr;
  return _ui;
}

// Pointer and token must change together, since _live_ui() judges one by the other. Const, with
// mutable members, so that ui() can attach on demand.
void Control::_attach_ui(UiRoot* u) const {
  _ui = u;
  _ui_life = u ? u->life() : std::weak_ptr<const char>{};
}

void Control::on_enter_tree() {
  _ancestor_known = false;
  // Recorded once on entry so that parent_control() can use a static_cast instead of a
  // dynamic_cast on each call inside a tree.
  _top_level = dynamic_cast<Control*>(parent()) == nullptr;
  _attach_ui(UiRoot::find(tree()));
}

void Control::on_exit_tree() {
  // Must come before _attach_ui(nullptr), after which _live_ui() would return null and the root
  // would not be told.
  if (UiRoot* u = _live_ui()) u->_forget(this);
  _attach_ui(nullptr);
  _ancestor_known = false;
  // Cleared directly, so leaving the tree emits no mouse_exited from here.
  _hovered = false;
}

Control* Control::parent_control() const {
  if (!is_inside_tree()) return dynamic_cast<Control*>(parent());
  return _top_level ? nullptr : static_cast<Control*>(parent());
}

// Unlike parent_control(), this looks through plain nodes. For Control A > Node > Control B, B's
// parent_control() is null but its ancestor is A: B is placed against the screen yet still
// inherits A's theme, visibility and layer.
Control* Control::_ancestor_control() const {
  if (!_ancestor_known) {
    _ancestor = nullptr;
    for (Node* n = parent(); n; n = n->parent())
      if (auto* c = dynamic_cast<Control*>(n)) {
        _ancestor = c;
        break;
      }
    // Outside a tree the chain may change without notice: look again every time.
    _ancestor_known = is_inside_tree();
  }
  return _ancestor;
}

UiRoot* Control::ui() const {
  // A failed search is not remembered, so a control in a tree without a root searches again on
  // each call.
  if (!_live_ui() && is_inside_tree()) _attach_ui(UiRoot::find(tree()));
  return _live_ui();
}

// ---- placement ----

namespace {
// With neither a parent control nor a root the size is zero, so anchors add nothing and offsets
// alone place the control.
glm::vec2 parent_size_of(const Control& c) {
  if (Control* p = c.parent_control()) return p->size();
  if (UiRoot* u = c.ui()) return u->visible_size();
  return {0, 0};
}
}  // namespace

// Changes anchors only. The offsets stay as they were and now count from the new anchor points at
// the next layout.
void Control::set_anchors_preset(Preset p) {
  float l = 0, t = 0, r = 0, b = 0;
  switch (p) {
    case Preset::TOP_LEFT: break;
    case Preset::TOP_RIGHT: l = r = 1; break;
    case Preset::BOTTOM_LEFT: t = b = 1; break;
    case Preset::BOTTOM_RIGHT: l = r = t = b = 1; break;
    case Preset::CENTER: l = r = t = b = 0.5f; break;
    case Preset::TOP_WIDE: r = 1; break;
    case Preset::BOTTOM_WIDE: t = b = 1, r = 1; break;
    case Preset::LEFT_WIDE: b = 1; break;
    case Preset::RIGHT_WIDE: l = r = 1, b = 1; break;
    case Preset::FULL_RECT: r = b = 1; break;
    case Preset::CENTER_TOP: l = r = 0.5f; break;
    case Preset::CENTER_BOTTOM: l = r = 0.5f, t = b = 1; break;
  }
  _anchor[SIDE_LEFT] = l, _anchor[SIDE_TOP] = t, _anchor[SIDE_RIGHT] = r, _anchor[SIDE_BOTTOM] = b;
}

void Control::set_anchors_and_offsets_preset(Preset p, float margin) {
  set_anchors_preset(p);
  // A control that was never laid out has size zero, so its minimum size is used instead.
  const glm::vec2 sz = glm::max(size(), combined_minimum_size());
  // With len 100 and margin 10, an axis anchored at 0 gets offsets 10 and 110, at 1 gets -110 and
  // -10, and at 0.5 gets -50 and 50; the margin has no effect on a centred axis.
  auto axis = [&](float a0, float a1, int lo, int hi, float len) {
    if (a0 != a1) {  // stretched: the margin inside both edges
      _offset[lo] = margin, _offset[hi] = -margin;
    } else if (a0 == 0.5f) {
      _offset[lo] = -len * 0.5f, _offset[hi] = len * 0.5f;
    } else if (a0 == 0) {
      _offset[lo] = margin, _offset[hi] = margin + len;
    } else {
      _offset[lo] = -margin - len, _offset[hi] = -margin;
    }
  };
  axis(_anchor[SIDE_LEFT], _anchor[SIDE_RIGHT], SIDE_LEFT, SIDE_RIGHT, sz.x);
  axis(_anchor[SIDE_TOP], _anchor[SIDE_BOTTOM], SIDE_TOP, SIDE_BOTTOM, sz.y);
}

// Subtracts each anchor's share so that layout_in() arrives at the same place. With parent width
// 800, both horizontal anchors 1, x 700 and width 50, the offsets become -100 and -50. _rect is
// updated at once so position() is right before the next layout.
void Control::set_position(glm::vec2 p) {
  const glm::vec2 ps = parent_size_of(*this);
  const glm::vec2 sz = size();
  _offset[SIDE_LEFT] = p.x - _anchor[SIDE_LEFT] * ps.x;
  _offset[SIDE_TOP] = p.y - _anchor[SIDE_TOP] * ps.y;
  _offset[SIDE_RIGHT] = p.x + sz.x - _anchor[SIDE_RIGHT] * ps.x;
  _offset[SIDE_BOTTOM] = p.y + sz.y - _anchor[SIDE_BOTTOM] * ps.y;
  _rect.x = p.x, _rect.y = p.y;
}

// Keeps the left and top edges given by anchors and offsets. The offsets store the size asked for,
// while _rect is raised to the minimum; children are not laid out here.
void Control::set_size(glm::vec2 s) {
  const glm::vec2 ps = parent_size_of(*this);
  const float left = _anchor[SIDE_LEFT] * ps.x + _offset[SIDE_LEFT];
  const float top = _anchor[SIDE_TOP] * ps.y + _offset[SIDE_TOP];
  _offset[SIDE_RIGHT] = left + s.x - _anchor[SIDE_RIGHT] * ps.x;
  _offset[SIDE_BOTTOM] = top + s.y - _anchor[SIDE_BOTTOM] * ps.y;
  const glm::vec2 m = combined_minimum_size();
  _rect.w = std::max(s.x, m.x), _rect.h = std::max(s.y, m.y);
}

Xform2D Control::global_xform() const {
  Xform2D x = Xform2D::translation(_rect.pos()) * Xform2D::scaling_about(_pivot, _scale);
  // Each parent's transform is multiplied on the left, so the innermost applies first. A child at
  // x 10 in a parent at x 100 with scale 2 and pivot 0 starts at 120 on screen, whereas
  // global_rect() says 110.
  for (const Control* p = parent_control(); p; p = p->parent_control())
    x = Xform2D::translation(p->_rect.pos()) * Xform2D::scaling_about(p->_pivot, p->_scale) * x;
  return x;
}

Rect2 Control::global_rect() const {
  glm::vec2 pos = _rect.pos();
  for (const Control* p = parent_control(); p; p = p->parent_control()) pos += p->_rect.pos();
  return {pos, _rect.size()};
}

glm::vec2 Control::to_local(glm::vec2 global) const { return global_xform().inverse().apply(global); }

glm::vec2 Control::combined_minimum_size() const {
  // Within one layout pass a control's minimum is worked out once: containers ask for their
  // children's minimums again and again while they share out space.
  if (_ui && !_ui_life.expired() && _ui->_layout_pass != 0) {
    // A minimum that changes after its first use in a pass is not seen until the next pass.
    // Outside a pass the number is 0 and nothing is cached.
    if (_min_pass == _ui->_layout_pass) return _min_cache;
    _min_cache = glm::max(_custom_min, minimum_size());
    _min_pass = _ui->_layout_pass;
    return _min_cache;
  }
  return glm::max(_custom_min, minimum_size());
}

void Control::layout_in(glm::vec2 ps) {
  float l = _anchor[SIDE_LEFT] * ps.x + _offset[SIDE_LEFT];
  float t = _anchor[SIDE_TOP] * ps.y + _offset[SIDE_TOP];
  float r = _anchor[SIDE_RIGHT] * ps.x + _offset[SIDE_RIGHT];
  float b = _anchor[SIDE_BOTTOM] * ps.y + _offset[SIDE_BOTTOM];
  const glm::vec2 m = combined_minimum_size();
  // For edges 100 and 120 with minimum 50, END gives 100 to 150, BEGIN 70 to 120 and BOTH 85 to
  // 135. Crossed edges count as too short too.
  auto grow = [](float& lo, float& hi, float min, Grow g) {
    if (hi - lo >= min) return;
    if (g == Grow::END) {
      hi = lo + min;
    } else if (g == Grow::BEGIN) {
      lo = hi - min;
    } else {
      const float c = (lo + hi) * 0.5f;
      lo = c - min * 0.5f, hi = c + min * 0.5f;
    }
  };
  grow(l, r, m.x, _grow_h);
  grow(t, b, m.y, _grow_v);
  set_layout_rect({l, t, r - l, b - t});
}

void Control::set_layout_rect(const Rect2& r) {
  const bool changed = r.w != _rect.w || r.h != _rect.h;
  _rect = r;
  // Emitted for a change of size, not of position, and before the children are placed. The
  // children are laid out even when the size is unchanged, as their own offsets or minimums may
  // differ.
  if (changed) resized.emit();
  layout_children();
}

// Plain nodes are skipped together with whatever lies beneath them. Hidden children are still
// placed.
void Control::layout_children() {
  for (const auto& n : children())
    if (auto* c = dynamic_cast<Control*>(n.get())) c->layout_in(_rect.size());
}

void Control::fit_child_in_rect(Control& child, const Rect2& r) {
  const glm::vec2 m = child.combined_minimum_size();
  Rect2 out = r;
  auto axis = [](float& pos, float& len, float min, int flags) {
    // SIZE_FILL wins over the shrink flags. SIZE_EXPAND alone lacks it, so such a child gets its
    // minimum length at the start of the space.
    if (flags & SIZE_FILL) return;
    const float free = len - min;
    if (flags & SIZE_SHRINK_CENTER) {
      // Floored to keep whole pixels: 31 free moves the child by 15. If the space is too small,
      // free is negative and the child overhangs both ends.
      pos += std::floor(free * 0.5f);
    } else if (flags & SIZE_SHRINK_END) {
      pos += free;
    }
    len = min;
  };
  axis(out.x, out.w, m.x, child._flags_h);
  axis(out.y, out.h, m.y, child._flags_v);
  // A filling axis returned early above, so it may still be shorter than the minimum.
  out.w = std::max(out.w, m.x), out.h = std::max(out.h, m.y);
  child.set_layout_rect(out);
}

// ---- visibility ----

void Control::set_visible(bool v) {
  if (v == _visible) return;
  _visible = v;
  if (!v) {
    // Only hiding is reported to the root, and before the signal, so handlers run after the root
    // has dealt with it.
    if (UiRoot* u = ui()) u->_hidden(this);
  }
  visibility_changed.emit();
}

bool Control::is_visible_in_tree() const {
  for (const Control* c = this; c; c = c->_ancestor_control())
    if (!c->_visible) return false;
  return true;
}

// The nearest layer that is set wins; layers are not added up. An explicit 0 also ends the search.
int Control::effective_layer() const {
  for (const Control* c = this; c; c = c->_ancestor_control())
    if (c->_layer) return *c->_layer;
  return 0;
}

// ---- focus and hover ----

void Control::grab_focus() {
  if (_focus_mode == FocusMode::NONE) return;
  if (UiRoot* u = ui()) u->set_focus(this);
}
void Control::release_focus() {
  // Checks the holder first, so that one control cannot clear another's focus.
  if (UiRoot* u = ui(); u && u->focus() == this) u->set_focus(nullptr);
}
bool Control::has_focus() const {
  UiRoot* u = ui();
  return u && u->focus() == this;
}

void Control::_set_hovered(bool on) {
  if (on == _hovered) return;
  _hovered = on;
  if (on) {
    mouse_entered.emit();
  } else {
    mouse_exited.emit();
  }
}

// ---- theme ----

void Control::remove_overrides() {
  _ov_colors.clear(), _ov_constants.clear(), _ov_fonts.clear(), _ov_sizes.clear(), _ov_styles.clear(), _ov_icons.clear();
}

template <class T, class Get>
std::optional<T> Control::_lookup(std::string_view name, const std::map<std::string, T, std::less<>>& own,
                                  Get get) const {
  if (!own.empty()) {
    auto it = own.find(name);
    if (it != own.end()) return it->second;
  }
  const std::string_view type = theme_type();
  // Within one theme the order is variation, type, base type. The nearest theme with any match
  // wins, so a base type match there beats a variation match in a theme further up.
  auto from = [&](const Theme& t) -> std::optional<T> {
    if (!_variation.empty())
      if (auto v = get(t, std::string_view(_variation), name)) return v;
    if (auto v = get(t, type, name)) return v;
    const std::string_view base = theme_base_type();
    if (!base.empty()) return get(t, base, name);
    return std::optional<T>{};
  };
  for (const Control* c = this; c; c = c->_ancestor_control())
    if (c->_theme)
      if (auto v = from(*c->_theme)) return v;
  if (UiRoot* u = ui(); u && u->theme())
    if (auto v = from(*u->theme())) return v;
  return from(Theme::fallback());
}

Color Control::theme_color(std::string_view name, const Color& fallback) const {
  return _lookup(name, _ov_colors, [](const Theme& t, std::string_view ty, std::string_view n) { return t.color(ty, n); })
      .value_or(fallback);
}

float Control::theme_constant(std::string_view name, float fallback) const {
  return _lookup(name, _ov_constants,
                 [](const Theme& t, std::string_view ty, std::string_view n) { return t.constant(ty, n); })
      .value_or(fallback);
}

FontRef Control::theme_font(std::string_view name) const {
  // A null font found by the lookup ends that search and falls through to the default fonts,
  // nearest theme first.
  if (auto f = _lookup(name, _ov_fonts, [](const Theme& t, std::string_view ty, std::string_view n) { return t.font(ty, n); }))
    if (*f) return *f;
  for (const Control* c = this; c; c = c->_ancestor_control())
    if (c->_theme && c->_theme->default_font()) return c->_theme->default_font();
  UiRoot* u = ui();
  if (u && u->theme() && u->theme()->default_font()) return u->theme()->default_font();
  if (u) return u->builtin_font();
  return Font::builtin();  // a control outside any window: measured with a fresh box face
}

int Control::theme_font_size(std::string_view name) const {
  // A size of zero or less counts as unset and gives way to the default sizes.
  if (auto s = _lookup(name, _ov_sizes,
                       [](const Theme& t, std::string_view ty, std::string_view n) { return t.font_size(ty, n); }))
    if (*s > 0) return *s;
  for (const Control* c = this; c; c = c->_ancestor_control())
    if (c->_theme && c->_theme->default_font_size() > 0) return c->_theme->default_font_size();
  if (UiRoot* u = ui(); u && u->theme() && u->theme()->default_font_size() > 0) return u->theme()->default_font_size();
  return Theme::fallback().default_font_size();
}

StyleBoxRef Control::theme_stylebox(std::string_view name) const {
  if (auto s = _lookup(name, _ov_styles,
                       [](const Theme& t, std::string_view ty, std::string_view n) { return t.stylebox(ty, n); }))
    if (*s) return *s;
  static const StyleBoxRef none = StyleBox::empty();
  return none;
}

// A null icon override counts as found, so it hides the theme's icon instead of falling back to
// it.
TextureRef Control::theme_icon(std::string_view name) const {
  return _lookup(name, _ov_icons, [](const Theme& t, std::string_view ty, std::string_view n) { return t.icon(ty, n); })
      .value_or(nullptr);
}

}  // namespace engine
