// Containers: controls that place their children themselves, by the children's minimum sizes
// and size flags. Hidden children take no room. A child of a container ignores its own anchors.
//   MarginContainer  constants margin_left/top/right/bottom around every child
//   PanelContainer   its "panel" style box drawn, children inside the box's content margins
//   BoxContainer     children in a row (HBox) or column (VBox), `separation` between them;
//                    children with SIZE_EXPAND share the space left, by stretch ratio
//   GridContainer    `columns` columns, h_separation and v_separation
//   FlowContainer    a row that wraps onto further lines (h_separation, v_separation)
//   CenterContainer  children at their minimum size, centred
//   ScrollContainer  one child scrolled vertically with a bar (see scroll_container.h)
#pragma once
#include "engine/widgets/control.h"

namespace engine {

class Container : public Control {
 public:
  Container() { set_mouse_filter(MouseFilter::PASS); }
  std::string_view theme_type() const override { return "Container"; }

 protected:
  // The visible child controls, in order.
  std::vector<Control*> _shown_children() const;
};

class MarginContainer : public Container {
 public:
  std::string_view theme_type() const override { return "MarginContainer"; }
  // Sets all four margins as overrides.
  void set_margins(float l, float t, float r, float b);
  void set_margins(float all) { set_margins(all, all, all, all); }
  glm::vec2 minimum_size() const override;
  void layout_children() override;
};

class PanelContainer : public Container {
 public:
  PanelContainer() { set_mouse_filter(MouseFilter::STOP); }
  std::string_view theme_type() const override { return "PanelContainer"; }
  glm::vec2 minimum_size() const override;
  void layout_children() override;
  void draw(Canvas& canvas) override;
};

enum class BoxAlign { BEGIN, CENTER, END };

class BoxContainer : public Container {
 public:
  explicit BoxContainer(bool vertical) : _vertical(vertical) {}
  bool vertical() const { return _vertical; }
  void set_alignment(BoxAlign a) { _align = a; }
  // Shorthand for the "separation" constant override.
  void set_separation(float s) { add_constant_override("separation", s); }
  std::string_view theme_type() const override { return _vertical ? "VBoxContainer" : "HBoxContainer"; }
  std::string_view theme_base_type() const override { return "BoxContainer"; }
  glm::vec2 minimum_size() const override;
  void layout_children() override;

 private:
  float _separation() const;
  bool _vertical;
  BoxAlign _align = BoxAlign::BEGIN;
};

class VBoxContainer : public BoxContainer {
 public:
  VBoxContainer() : BoxContainer(true) {}
};
class HBoxContainer : public BoxContainer {
 public:
  HBoxContainer() : BoxContainer(false) {}
};

class GridContainer : public Container {
 public:
  void set_columns(int c) { _columns = std::max(1, c); }
  int columns() const { return _columns; }
  void set_separation(float h, float v) {
    add_constant_override("h_separation", h);
    add_constant_override("v_separation", v);
  }
  std::string_view theme_type() const override { return "GridContainer"; }
  glm::vec2 minimum_size() const override;
  void layout_children() override;

 private:
  void _measure(std::vector<float>& cols, std::vector<float>& rows, std::vector<bool>& xcol,
                std::vector<bool>& xrow) const;
  int _columns = 1;
};

class FlowContainer : public Container {
 public:
  void set_separation(float h, float v) {
    add_constant_override("h_separation", h);
    add_constant_override("v_separation", v);
  }
  std::string_view theme_type() const override { return "FlowContainer"; }
  glm::vec2 minimum_size() const override;
  void layout_children() override;

 private:
  // Lays the children out for a width; returns the height used. With place, sets their rects.
  float _flow(float width, bool place);
  float _flow_measure(float width) const;
};

class CenterContainer : public Container {
 public:
  std::string_view theme_type() const override { return "CenterContainer"; }
  glm::vec2 minimum_size() const override;
  void layout_children() override;
};

}  // namespace engine
