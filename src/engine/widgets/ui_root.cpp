// UiRoot: layout, drawing, event routing, focus and hover of the window's interface.
#include "engine/widgets/ui_root.h"

#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/draw2d/canvas.h"
#include "engine/scene_tree.h"
#include "engine/text/text_layout.h"
#include "engine/tween.h"
#include "engine/widgets/scroll_container.h"

namespace engine {

// Runs the window's interface frame and routes its input. draw() gives widgets their time, lays
// them out, paints them and records a Pick for each shown control; control_at searches those
// picks. Resizing, hiding and layout mark them stale, and the next search gathers them again
// without painting. A press sets the focus and captures its pointer, whose later events go to the
// capturing control, while keys climb from the focused control. Input hooks see an event first and
// unhandled hooks last. Handlers may free controls, so life tokens are checked after calls into
// them.
UiRoot::UiRoot() : Node("ui") { set_pause_mode(PauseMode::ALWAYS); }

UiRoot::~UiRoot() = default;

UiRoot* UiRoot::find(const SceneTree* tree) {
  if (!tree || !tree->root()) return nullptr;
  // Only direct children of the tree's root are searched, and the first match wins.
  for (const auto& c : tree->root()->children())
    if (auto* u = dynamic_cast<UiRoot*>(c.get())) return u;
  return nullptr;
}

Tween* ui_tween(Node* owner) {
  // Null for an owner that is missing or outside a tree, so callers must test the result.
  if (!owner || !owner->tree()) return nullptr;
  Tween* t = owner->tree()->tween(owner);
  t->set_process_always();
  return t;
}

void UiRoot::set_window_size(glm::ivec2 px) {
  // Each axis stays at 1 or more, even for a window reported as 0 by 0.
  _window = glm::max(px, glm::ivec2(1, 1));
  _picks_valid = false;
}

void UiRoot::set_ui_scale(float s) {
  // The finite test comes first because std::clamp passes a NaN through. A scale of 0.1 becomes
  // 0.25.
  _scale = std::clamp(std::isfinite(s) ? s : 1.0f, 0.25f, 8.0f);
  _picks_valid = false;
}

void UiRoot::set_display(glm::ivec2 screen_px, float dpi, const Rect2& safe_area, bool mobile) {
  _screen = screen_px, _dpi = dpi, _safe = safe_area, _mobile = mobile;
}

// Drops the raw pointers to c without a signal or a call into it: c is only compared, never
// dereferenced. _hidden, by contrast, tells the control.
void UiRoot::_forget(Control* c) {
  if (_focus == c) _focus = nullptr;
  if (_hover == c) _hover = nullptr;
  for (auto it = _captures.begin(); it != _captures.end();)
    it = it->second.control == c ? _captures.erase(it) : std::next(it);
  std::erase_if(_picks, [c](const Pick& p) { return p.control == c; });
}

void UiRoot::_hidden(Control* c) {
  // A control that hides loses the focus, hover and pointers held inside it.
  auto inside = [c](Control* x) { return x && (x == c || c->is_ancestor_of(x)); };
  if (inside(_focus)) set_focus(nullptr);
  if (inside(_hover)) {
    _hover->_set_hovered(false);
    _hover = nullptr;
  }
  for (auto it = _captures.begin(); it != _captures.end();)
    it = inside(it->second.control) ? _captures.erase(it) : std::next(it);
  _picks_valid = false;
}

// ---- frame ----

void UiRoot::process(double dt) {
  _time += dt;
  // Adds up until the next draw, so several steps between two frames reach ui_process as one sum.
  _pending_dt += dt;
}

void UiRoot::_walk_layout(Node* n) {
  for (const auto& ch : n->children()) {
    if (auto* c = dynamic_cast<Control*>(ch.get())) {
      if (c->_top_level) c->layout_in(visible_size());
    }
    // Goes on below laid-out controls too, since a top-level control may sit at any depth.
    _walk_layout(ch.get());
  }
}

void UiRoot::layout() {
  // Each pass has its own number, and _layout_pass is back at 0 once no pass runs.
  _layout_pass = ++_passes;
  if (tree() && tree()->root()) _walk_layout(tree()->root());
  _layout_pass = 0;
  _picks_valid = false;
}

void UiRoot::_walk_draw(Node* n, Canvas& canvas, const Xform2D& parent, const Color& mod, int layer,
                        const Rect2* clip, int& order) {
  // A canvas that was never begun has no width; the walk then only gathers picks.
  const bool drawing = canvas.width_px() > 0;
  for (const auto& ch : n->children()) {
    auto* c = dynamic_cast<Control*>(ch.get());
    if (!c) {
      // Controls under a plain node are placed against the screen again.
      _walk_draw(ch.get(), canvas, Xform2D{}, mod, layer, clip, order);
      continue;
    }
    // Skips the whole subtree, so children of a hidden control are neither drawn nor found by the
    // pointer.
    if (!c->_visible || c->is_queued_for_deletion()) continue;
    const int my_layer = c->_layer.value_or(layer);
    // Scaled about its pivot first, then moved, then put through the parent. At (10, 20) with
    // scale 2 about (0, 0), the local point (5, 5) lands on (20, 30) in the parent.
    const Xform2D xf = parent * Xform2D::translation(c->_rect.pos()) * Xform2D::scaling_about(c->_pivot, c->_scale);
    // Passed on to the children, so alpha 0.5 inside 0.5 shows as 0.25. _self_modulate below
    // colours this control alone.
    const Color m{mod.r * c->_modulate.r, mod.g * c->_modulate.g, mod.b * c->_modulate.b, mod.a * c->_modulate.a};
    if (drawing) {
      canvas.set_layer(my_layer);
      // The clip is already in screen coordinates, so it goes on before the control's transform.
      if (clip) canvas.push_clip(*clip);
      canvas.push_transform(xf);
      const Color& s = c->_self_modulate;
      canvas.push_modulate({m.r * s.r, m.g * s.g, m.b * s.b, m.a * s.a});
      c->draw(canvas);
      canvas.pop_modulate();
      canvas.pop_transform();
      if (clip) canvas.pop_clip();
    }
    // Numbered before its children are walked, so on the same layer a child ranks above its
    // parent.
    _picks.push_back(Pick{c, c->life(), xf.inverse(), clip ? *clip : Rect2{}, clip != nullptr, my_layer, order++});
    Rect2 inner;
    const Rect2* child_clip = clip;
    if (c->_clip) {
      // Taking min and abs of the two corners keeps the size positive under a negative scale. The
      // intersection holds a nested clip inside the outer one.
      const glm::vec2 a = xf.apply({0, 0}), b = xf.apply(c->_rect.size());
      inner = Rect2(glm::min(a, b), glm::abs(b - a));
      if (clip) inner = inner.intersect(*clip);
      child_clip = &inner;
    }
    _walk_draw(c, canvas, xf, m, my_layer, child_clip, order);
  }
}

void UiRoot::_collect_shown(Node* n, std::vector<std::pair<Control*, std::weak_ptr<const char>>>& out) const {
  for (const auto& ch : n->children()) {
    auto* c = dynamic_cast<Control*>(ch.get());
    if (c && !c->_visible) continue;
    if (c) out.emplace_back(c, c->life());
    _collect_shown(ch.get(), out);
  }
}

void UiRoot::draw(Canvas& canvas) {
  // The time test also lets _collect_picks run this function without calling ui_process.
  if (_pending_dt > 0 && tree() && tree()->root()) {
    // Interface-clock work first, on a list taken beforehand: it may add or free widgets.
    std::vector<std::pair<Control*, std::weak_ptr<const char>>> shown;
    _collect_shown(tree()->root(), shown);
    for (auto& [c, alive] : shown)
      if (!alive.expired() && c->_visible) c->ui_process(_pending_dt);
  }
  // Comes after ui_process, so what widgets change there is placed in this same frame.
  layout();
  _picks.clear();
  int order = 0;
  // Drawing never changes the tree: draw() and draw callbacks must not add or free nodes.
  if (tree() && tree()->root()) _walk_draw(tree()->root(), canvas, Xform2D{}, {1, 1, 1, 1}, 0, nullptr, order);
  _pending_dt = 0;
  // Highest layer first, then last drawn first: the order pointer events look for a target.
  std::stable_sort(_picks.begin(), _picks.end(), [](const Pick& a, const Pick& b) {
    return a.layer != b.layer ? a.layer > b.layer : a.order > b.order;
  });
  // Set only now, because layout() above has just cleared it.
  _picks_valid = true;
  if (canvas.width_px() > 0) _draw_tooltip(canvas);
}

void UiRoot::_collect_picks() {
  if (_picks_valid) return;
  Canvas none;  // never begun: nothing is drawn, only the picks are gathered
  // Put aside so the dry run neither calls ui_process nor uses up the time owed to the next real
  // frame.
  const double pending = _pending_dt;
  _pending_dt = 0;
  draw(none);
  _pending_dt = pending;
}

void UiRoot::_draw_tooltip(Canvas& canvas) {
  if (!_hover || _hover->tooltip_text().empty() || _time - _hover_since < TOOLTIP_DELAY) return;
  const FontRef font = _hover->theme_font();
  // Four smaller than the widget's font but at least 12: 20 gives 16, and 14 gives 12.
  const int size = std::max(12, _hover->theme_font_size() - 4);
  const auto lines = wrap_text(*font, size, _hover->tooltip_text(), 420);
  int w = 0;
  for (const auto& l : lines) w = std::max(w, l.width);
  const float lh = static_cast<float>(font->height(size));
  const glm::vec2 vs = visible_size();
  Rect2 box(_mouse + glm::vec2(14, 18), glm::vec2(w + 16, lh * lines.size() + 12));
  // Pulled in from the right and bottom first, from the left and top last, so a box too big for
  // the window still shows its beginning.
  box.x = std::min(box.x, vs.x - box.w), box.y = std::min(box.y, vs.y - box.h);
  box.x = std::max(box.x, 0.0f), box.y = std::max(box.y, 0.0f);
  canvas.set_layer(1000);
  StyleBox panel;
  panel.bg = {0.06f, 0.06f, 0.08f, 0.95f};
  panel.border_color = {0.5f, 0.48f, 0.55f, 1};
  panel.set_border(2);
  panel.draw(canvas, box);
  TextStyle st;
  st.color = {0.96f, 0.95f, 0.92f, 1};
  for (size_t k = 0; k < lines.size(); ++k)
    canvas.text(*font, size, {box.x + 8, box.y + 6 + lh * k + font->ascent(size)}, lines[k].text, st);
}

// ---- input ----

int UiRoot::add_input_hook(const Node* owner, Hook fn) {
  // has_owner tells a hook that never had an owner, which stays until remove_hook, from one whose
  // owner has died. Both hook lists draw ids from one counter, so an id names a single hook.
  _hooks.push_back({_next_hook, owner != nullptr, owner ? owner->life() : std::weak_ptr<const char>{}, std::move(fn)});
  return _next_hook++;
}

int UiRoot::add_unhandled_hook(const Node* owner, Hook fn) {
  _unhandled.push_back({_next_hook, owner != nullptr, owner ? owner->life() : std::weak_ptr<const char>{}, std::move(fn)});
  return _next_hook++;
}

void UiRoot::remove_hook(int id) {
  std::erase_if(_hooks, [id](const HookEntry& h) { return h.id == id; });
  std::erase_if(_unhandled, [id](const HookEntry& h) { return h.id == id; });
}

bool UiRoot::_run_hooks(std::vector<HookEntry>& hooks, const InputEvent& e) {
  std::erase_if(hooks, [](const HookEntry& h) { return h.has_owner && h.owner.expired(); });
  const auto snapshot = hooks;  // a hook may add or remove hooks
  // Newest first, and the first hook to return true ends the run. Owners are checked again because
  // an earlier hook may have freed one.
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    if (it->has_owner && it->owner.expired()) continue;
    if (it->fn(e)) return true;
  }
  return false;
}

void UiRoot::cancel_pointer(int pointer) {
  auto it = _captures.find(pointer);
  if (it == _captures.end()) return;
  // Copied and erased before delivery, as the handler may change _captures and make the iterator
  // invalid.
  const Capture cap = it->second;
  _captures.erase(it);
  // The release lies far outside any normal rectangle, so a control that checks the position sees
  // it as a release elsewhere.
  if (!cap.life.expired()) _deliver(cap.control, InputEvent::pointer_up({-1e6f, -1e6f}, pointer), {-1e6f, -1e6f}, false);
}

Control* UiRoot::control_at(glm::vec2 p) {
  _collect_picks();
  for (const Pick& k : _picks) {
    // An ignoring control is passed over, and the search goes on to what lies beneath it.
    if (k.life.expired() || k.control->_mouse_filter == MouseFilter::IGNORE) continue;
    // The clip is tested in screen coordinates, has_point in the control's own.
    if (k.clipped && !k.clip.contains(p)) continue;
    if (k.control->has_point(k.inverse.apply(p))) return k.control;
  }
  return nullptr;
}

bool UiRoot::_deliver(Control* target, const InputEvent& e, glm::vec2 screen_pos, bool bubble) {
  // The wheel passes stopping controls until one uses it (a scroll area under its buttons).
  bool stopped = false;
  for (Control* c = target; c; c = c->parent_control()) {
    // Without bubbling the event is meant for this one control, which gets it whatever its mouse
    // filter says.
    if (c->_mouse_filter != MouseFilter::IGNORE || !bubble) {
      InputEvent local = e;
      local.screen_pos = screen_pos;
      local.pos = c->to_local(screen_pos);
      // Taken before the call, since gui_input may free the control.
      const auto life = c->life();
      if (c->gui_input(local)) {
        // The capture goes to the control that used the press, which may be an ancestor of the one
        // hit.
        if (e.type == InputType::POINTER_DOWN && !life.expired()) _captures[e.pointer] = {c, life};
        return true;
      }
      if (life.expired()) return true;  // freed by its own handler: the event did its work
      if (c->_mouse_filter == MouseFilter::STOP) {
        // A stopping control holds the pointer even if it did nothing with the press, so the moves
        // and the release come to it and not to what lies behind.
        if (e.type == InputType::POINTER_DOWN) _captures[e.pointer] = {c, life};
        if (e.type != InputType::WHEEL) return true;
        stopped = true;
      }
    }
    if (!bubble) return stopped;
  }
  return stopped;
}

void UiRoot::_update_hover(glm::vec2 p) {
  Control* now = control_at(p);
  // Returning here keeps _hover_since, so moving within one control doesn't restart the tooltip's
  // wait.
  if (now == _hover) return;
  if (_hover) _hover->_set_hovered(false);
  _hover = now;
  _hover_since = _time;
  if (_hover) _hover->_set_hovered(true);
}

bool UiRoot::_route_pointer(const InputEvent& e) {
  const glm::vec2 p = e.pos;
  if (e.pointer == MOUSE_POINTER) _mouse = p;
  auto cap = _captures.find(e.pointer);
  // The holder was freed during the press; from here the pointer is routed by position again.
  if (cap != _captures.end() && cap->second.life.expired()) {
    _captures.erase(cap);
    cap = _captures.end();
  }
  if (e.type == InputType::POINTER_DOWN) {
    Control* target = control_at(p);
    // A press on a focusable control focuses it; a press anywhere else takes the focus away.
    if (target && target->_focus_mode != FocusMode::NONE) {
      set_focus(target);
    } else if (_focus && (!target || !_focus->is_ancestor_of(target))) {
      set_focus(nullptr);
    }
    // Nothing was hit, so input() can offer the press to the unhandled hooks.
    if (!target) return false;
    return _deliver(target, e, p, true);
  }
  if (cap != _captures.end()) {
    Control* c = cap->second.control;
    // Erased before delivery, with the control already copied out, because the handler may change
    // _captures.
    if (e.type == InputType::POINTER_UP) _captures.erase(cap);
    _deliver(c, e, p, false);
    // Hover stood still while the mouse was captured, so it catches up on release.
    if (e.type == InputType::POINTER_UP && e.pointer == MOUSE_POINTER) _update_hover(p);
    // Counts as taken whatever the handler returned: a captured pointer's events don't reach the
    // unhandled hooks.
    return true;
  }
  // Fingers never change the hover.
  if (e.type == InputType::POINTER_MOVE && e.pointer == MOUSE_POINTER) _update_hover(p);
  Control* target = control_at(p);
  return target && _deliver(target, e, p, true);
}

bool UiRoot::input(const InputEvent& e) {
  if (_run_hooks(_hooks, e)) return true;
  switch (e.type) {
    case InputType::POINTER_DOWN:
    case InputType::POINTER_UP:
    case InputType::POINTER_MOVE:
    case InputType::WHEEL:
      if (e.type == InputType::WHEEL) {
        // The wheel looks under the pointer and pays no heed to captures or focus.
        Control* t = control_at(e.pos);
        if (t && _deliver(t, e, e.pos, true)) return true;
      } else if (_route_pointer(e)) {
        return true;
      }
      break;
    case InputType::TEXT:
    case InputType::TEXT_EDITING:
      // Text goes to the focused control alone; keys, below, also climb through its parents.
      if (_focus && _focus->gui_input(e)) return true;
      break;
    case InputType::KEY:
    case InputType::GAMEPAD_BUTTON: {
      for (Control* c = _focus; c; c = c->parent_control())
        if (c->gui_input(e)) return true;
      // Releases are offered to the focus chain too, but only presses navigate.
      if (!e.pressed) break;
      glm::vec2 dir{0, 0};
      bool tab = false, back = false;
      if (e.type == InputType::KEY) {
        back = (e.mods & KMOD_SHIFT) != 0;
        switch (e.key) {
          case SDLK_TAB: tab = true; break;
          case SDLK_UP: dir = {0, -1}; break;
          case SDLK_DOWN: dir = {0, 1}; break;
          case SDLK_LEFT: dir = {-1, 0}; break;
          case SDLK_RIGHT: dir = {1, 0}; break;
          default: break;
        }
      } else {
        switch (e.gamepad_button) {
          case SDL_CONTROLLER_BUTTON_DPAD_UP: dir = {0, -1}; break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN: dir = {0, 1}; break;
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: dir = {-1, 0}; break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: dir = {1, 0}; break;
          default: break;
        }
      }
      if (tab) {
        focus_next(back);
        return true;
      }
      // Without a focus, arrows pass on to the unhandled hooks, while Tab above is always used and
      // can give the first focus.
      if (_focus && (dir.x != 0 || dir.y != 0)) {
        focus_direction(dir);
        return true;
      }
      break;
    }
  }
  return _run_hooks(_unhandled, e);
}

// ---- focus ----

void UiRoot::set_focus(Control* c) {
  if (c == _focus) return;
  Control* old = _focus;
  // Stored before the signals, so a listener that asks finds the new focus.
  _focus = c;
  // Scroll areas around the newly focused control bring it into view (pad and key navigation).
  if (c)
    for (Control* p = c->parent_control(); p; p = p->parent_control())
      if (auto* s = dynamic_cast<ScrollContainer*>(p)) s->ensure_visible(*c);
  if (old) old->focus_exited.emit();
  // A focus_exited listener may have moved the focus on; only a control that still holds it is
  // told.
  if (_focus == c && c) c->focus_entered.emit();
}

void UiRoot::_focusables(Node* n, std::vector<Control*>& out) const {
  for (const auto& ch : n->children()) {
    auto* c = dynamic_cast<Control*>(ch.get());
    if (c && !c->_visible) continue;
    // Tree order, parents before children, makes the Tab order. Only FocusMode::ALL counts, so a
    // control with another mode can take the focus by a press but not by Tab or arrows.
    if (c && c->_focus_mode == FocusMode::ALL) out.push_back(c);
    _focusables(ch.get(), out);
  }
}

void UiRoot::focus_next(bool backwards) {
  std::vector<Control*> all;
  if (tree() && tree()->root()) _focusables(tree()->root(), all);
  if (all.empty()) return;
  auto it = std::find(all.begin(), all.end(), _focus);
  size_t i = 0;
  // With no focus, or one that isn't in the list, start at the first control, or the last when
  // going backwards.
  if (it == all.end()) {
    i = backwards ? all.size() - 1 : 0;
  } else {
    const size_t at = static_cast<size_t>(it - all.begin());
    // Adding the size first keeps the unsigned index from wrapping: of 3 controls, going back from
    // 0 gives (0 + 2) % 3 = 2.
    i = backwards ? (at + all.size() - 1) % all.size() : (at + 1) % all.size();
  }
  set_focus(all[i]);
}

void UiRoot::focus_direction(glm::vec2 dir) {
  std::vector<Control*> all;
  if (tree() && tree()->root()) _focusables(tree()->root(), all);
  if (!_focus) {
    if (!all.empty()) set_focus(all.front());
    return;
  }
  const glm::vec2 from = _focus->global_rect().center();
  Control* best = nullptr;
  float best_score = 1e30f;
  for (Control* c : all) {
    if (c == _focus) continue;
    const glm::vec2 d = c->global_rect().center() - from;
    const float along = d.x * dir.x + d.y * dir.y;
    // Only centres more than half a pixel ahead in the wanted direction count.
    if (along <= 0.5f) continue;
    const float across = std::abs(d.x * dir.y - d.y * dir.x);
    // Sideways distance weighs double: a control 100 straight ahead scores 100 and beats one 60
    // ahead and 30 aside, which scores 120.
    const float score = along + 2.0f * across;
    if (score < best_score) best_score = score, best = c;
  }
  // With nothing in that direction the focus stays where it is.
  if (best) set_focus(best);
}

}  // namespace engine
