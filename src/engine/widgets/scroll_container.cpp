// Vertical scrolling areas.
#include "engine/widgets/scroll_container.h"

#include <algorithm>
#include <cmath>

#include "engine/draw2d/canvas.h"
#include "engine/widgets/ui_root.h"

namespace engine {

ScrollContainer::ScrollContainer() {
  set_clip_contents(true);
  set_mouse_filter(MouseFilter::STOP);
}

Control* ScrollContainer::_content() const {
  for (const auto& n : children())
    if (auto* c = dynamic_cast<Control*>(n.get()); c && c->visible()) return c;
  return nullptr;
}

float ScrollContainer::_bar_width() const { return theme_constant("bar_width", 16); }

float ScrollContainer::max_scroll() const { return std::max(0.0f, _content_h - size().y); }
bool ScrollContainer::bar_shown() const { return _content_h > size().y + 0.5f; }

void ScrollContainer::set_scroll(float y) {
  const float before = _scroll;
  _scroll = std::clamp(std::floor(y + 0.5f), 0.0f, max_scroll());
  // Move the content at once, so positions read before the next layout are already right.
  if (Control* c = _content(); c && _scroll != before) c->set_layout_rect({0, -_scroll, c->size().x, c->size().y});
}

glm::vec2 ScrollContainer::minimum_size() const {
  // As wide as the content needs (plus the bar), no height of its own.
  Control* c = _content();
  return {c ? c->combined_minimum_size().x + _bar_width() : 0.0f, 0.0f};
}

void ScrollContainer::layout_children() {
  Control* c = _content();
  if (!c) {
    _content_h = 0;
    _scroll = 0;
    return;
  }
  // The bar takes its room only while the content is taller than the window.
  float w = size().x;
  const float h = std::max(c->combined_minimum_size().y, size().y);
  if (h > size().y + 0.5f) w -= _bar_width();
  _content_h = h;
  _scroll = std::clamp(_scroll, 0.0f, max_scroll());
  c->set_layout_rect({0, -_scroll, w, h});
}

void ScrollContainer::ensure_visible(const Control& c) {
  Control* content = _content();
  if (!content || !content->is_ancestor_of(&c)) return;
  // Where the control lies within the content, whatever the scroll is now.
  const float top = c.global_rect().y - content->global_rect().y;
  const float bottom = top + c.size().y;
  if (top < _scroll) set_scroll(top);
  else if (bottom > _scroll + size().y) set_scroll(bottom - size().y);
}

void ScrollContainer::on_enter_tree() {
  Container::on_enter_tree();
  // Watch every pointer before the widgets: a finger that moves far enough over the content
  // becomes a scroll, even when it went down on a button inside.
  if (UiRoot* u = ui()) {
    if (_hook) u->remove_hook(_hook);
    _hook = u->add_input_hook(this, [this](const InputEvent& e) {
      if (!e.is_touch() || !is_visible_in_tree()) return false;
      if (e.type == InputType::POINTER_DOWN) {
        // Only when the finger lands on this area itself, not on something drawn above it.
        Control* at = ui()->control_at(e.pos);
        const bool mine = at && (at == this || is_ancestor_of(at));
        if (mine && global_rect().contains(e.pos) && !_touch_drag) {
          _drag_pointer = e.pointer, _drag_from = e.pos.y, _scroll_from = _scroll;
        }
        return false;
      }
      if (e.pointer != _drag_pointer) return false;
      if (e.type == InputType::POINTER_MOVE) {
        if (!_touch_drag && std::abs(e.pos.y - _drag_from) >= DRAG_THRESHOLD && bar_shown()) {
          _touch_drag = true;
          // The control under the finger lets go without a press.
          ui()->cancel_pointer(e.pointer);
        }
        if (_touch_drag) {
          set_scroll(_scroll_from - (e.pos.y - _drag_from));
          return true;
        }
        return false;
      }
      if (e.type == InputType::POINTER_UP) {
        const bool was = _touch_drag;
        _touch_drag = false;
        _drag_pointer = -100;
        return was;
      }
      return false;
    });
  }
}

Rect2 ScrollContainer::_grabber_rect() const {
  const float bw = _bar_width();
  const float vh = size().y;
  const float gh = std::max(24.0f, vh * vh / std::max(_content_h, 1.0f));
  const float t = max_scroll() > 0 ? _scroll / max_scroll() : 0;
  return {size().x - bw, std::floor((vh - gh) * t), bw, std::floor(gh)};
}

bool ScrollContainer::gui_input(const InputEvent& e) {
  switch (e.type) {
    case InputType::WHEEL:
      if (!bar_shown()) return false;
      set_scroll(_scroll - e.delta.y * 60);
      return true;
    case InputType::POINTER_DOWN:
      if (e.button != 1 || !bar_shown() || e.pos.x < size().x - _bar_width()) return false;
      {
        const Rect2 g = _grabber_rect();
        if (!g.contains(e.pos)) {
          // A press on the track jumps a page towards it.
          set_scroll(_scroll + (e.pos.y < g.y ? -size().y : size().y));
        }
        _bar_drag = true;
        _drag_pointer = e.pointer;
        _drag_from = e.pos.y;
        _scroll_from = _scroll;
      }
      return true;
    case InputType::POINTER_MOVE:
      if (!_bar_drag || e.pointer != _drag_pointer) return false;
      {
        const float track = size().y - _grabber_rect().h;
        if (track > 0) set_scroll(_scroll_from + (e.pos.y - _drag_from) * max_scroll() / track);
      }
      return true;
    case InputType::POINTER_UP:
      if (!_bar_drag || e.pointer != _drag_pointer) return false;
      _bar_drag = false;
      return true;
    default: return false;
  }
}

void ScrollContainer::draw(Canvas& canvas) {
  if (!bar_shown()) return;
  // The bar is drawn with the theme type VScrollBar.
  auto* self = const_cast<ScrollContainer*>(this);
  self->set_theme_type_variation("VScrollBar");
  const float bw = _bar_width();
  theme_stylebox("scroll")->draw(canvas, {size().x - bw, 0, bw, size().y});
  const char* g = _bar_drag ? "grabber_pressed" : (is_hovered() ? "grabber_highlight" : "grabber");
  theme_stylebox(g)->draw(canvas, _grabber_rect());
  self->set_theme_type_variation("");
}

}  // namespace engine
