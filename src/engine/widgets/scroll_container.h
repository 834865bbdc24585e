// ScrollContainer: shows one child (usually a column) through a window that scrolls vertically,
// with a bar on the right while the content is taller than the window. The child is as wide as
// the window (less the bar) and at least as high. The wheel, a drag on the bar, a drag of a
// finger on the content, and keyboard focus moving to a control inside it all scroll it.
// Theme items ("VScrollBar"): styles "scroll" (track), "grabber", "grabber_highlight",
// "grabber_pressed"; constant "bar_width" ("ScrollContainer", default 16).
#pragma once
#include "engine/widgets/containers.h"

namespace engine {

class ScrollContainer : public Container {
 public:
  ScrollContainer();
  void set_scroll(float y);
  float scroll() const { return _scroll; }
  float max_scroll() const;
  // Scrolls the least needed to show a descendant entirely.
  void ensure_visible(const Control& c);
  bool bar_shown() const;
  // Horizontal scrolling is never offered; the content wraps to the width instead.
  std::string_view theme_type() const override { return "ScrollContainer"; }
  glm::vec2 minimum_size() const override;
  void layout_children() override;
  bool gui_input(const InputEvent& e) override;
  void draw(Canvas& canvas) override;
  void on_enter_tree() override;

  // Pixels a finger must travel before a touch on the content becomes a scroll.
  static constexpr float DRAG_THRESHOLD = 10;

 private:
  Control* _content() const;
  float _bar_width() const;
  Rect2 _grabber_rect() const;
  float _scroll = 0;
  float _content_h = 0;
  bool _bar_drag = false, _touch_drag = false;
  int _drag_pointer = -100;
  float _drag_from = 0, _scroll_from = 0;
  int _hook = 0;
};

}  // namespace engine
