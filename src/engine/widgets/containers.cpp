// Layout of the containers.
#include "engine/widgets/containers.h"

#include <algorithm>
#include <cmath>

#include "engine/draw2d/canvas.h"

namespace engine {

// Sizes and places the visible children of the containers. Each container has two sides that must
// agree: minimum_size() works out what the children need, and layout_children() divides the actual
// size among them, using the same margins, separations or style. Hidden children take no part,
// because both sides start from the list built here. It holds plain pointers to nodes the tree
// owns and is built anew on each call.
std::vector<Control*> Container::_shown_children() const {
  std::vector<Control*> out;
  for (const auto& n : children())
    if (auto* c = dynamic_cast<Control*>(n.get()); c && c->visible()) out.push_back(c);
  return out;
}

// ---- MarginContainer ----

void MarginContainer::set_margins(float l, float t, float r, float b) {
  add_constant_override("margin_left", l);
  add_constant_override("margin_top", t);
  add_constant_override("margin_right", r);
  add_constant_override("margin_bottom", b);
}

glm::vec2 MarginContainer::minimum_size() const {
  glm::vec2 m(0, 0);
  // Children share one area and overlap, so the largest minimum counts on each axis, not the sum.
  for (Control* c : _shown_children()) m = glm::max(m, c->combined_minimum_size());
  return m + glm::vec2(theme_constant("margin_left") + theme_constant("margin_right"),
                       theme_constant("margin_top") + theme_constant("margin_bottom"));
}

void MarginContainer::layout_children() {
  const float l = theme_constant("margin_left"), t = theme_constant("margin_top");
  const Rect2 r(l, t, size().x - l - theme_constant("margin_right"), size().y - t - theme_constant("margin_bottom"));
  for (Control* c : _shown_children()) fit_child_in_rect(*c, r);
}

// ---- PanelContainer ----

glm::vec2 PanelContainer::minimum_size() const {
  glm::vec2 m(0, 0);
  for (Control* c : _shown_children()) m = glm::max(m, c->combined_minimum_size());
  return m + theme_stylebox("panel")->minimum_size();
}

void PanelContainer::layout_children() {
  const Rect2 r = theme_stylebox("panel")->content_rect({{0, 0}, size()});
  for (Control* c : _shown_children()) fit_child_in_rect(*c, r);
}

void PanelContainer::draw(Canvas& canvas) { theme_stylebox("panel")->draw(canvas, {{0, 0}, size()}); }

// ---- BoxContainer ----

float BoxContainer::_separation() const { return theme_constant("separation", 4); }

glm::vec2 BoxContainer::minimum_size() const {
  const auto kids = _shown_children();
  const float sep = _separation();
  glm::vec2 m(0, 0);
  for (Control* c : kids) {
    const glm::vec2 k = c->combined_minimum_size();
    if (_vertical) {
      m.y += k.y, m.x = std::max(m.x, k.x);
    } else {
      m.x += k.x, m.y = std::max(m.y, k.y);
    }
  }
  // Gaps lie only between children: widths 20, 30 and 40 with separation 4 give 90 + 8 = 98. The
  // empty check keeps the unsigned size() - 1 from wrapping round.
  if (!kids.empty()) (_vertical ? m.y : m.x) += sep * static_cast<float>(kids.size() - 1);
  return m;
}

// Sums the minimums and ratios along the main axis, settles the lengths, then places the children,
// which get the full cross size.
void BoxContainer::layout_children() {
  const auto kids = _shown_children();
  if (kids.empty()) return;
  const float sep = _separation();
  const float total = _vertical ? size().y : size().x;
  std::vector<float> mins(kids.size()), lens(kids.size());
  float used = sep * static_cast<float>(kids.size() - 1), ratio = 0;
  for (size_t k = 0; k < kids.size(); ++k) {
    const glm::vec2 m = kids[k]->combined_minimum_size();
    mins[k] = _vertical ? m.y : m.x;
    used += mins[k];
    const int flags = _vertical ? kids[k]->v_size_flags() : kids[k]->h_size_flags();
    if (flags & SIZE_EXPAND) ratio += kids[k]->stretch_ratio();
  }
  float free = std::max(0.0f, total - used);
  // Expanding children share the free space by ratio; one whose share would fall below its
  // minimum keeps its minimum and leaves the sharing, and the rest share again.
  std::vector<bool> fixed(kids.size(), false);
  for (size_t k = 0; k < kids.size(); ++k) {
    const int flags = _vertical ? kids[k]->v_size_flags() : kids[k]->h_size_flags();
    fixed[k] = !(flags & SIZE_EXPAND);
    lens[k] = mins[k];
  }
  if (ratio > 0) {
    // A share is a whole length, so the pool includes the expanding children's minimums. At 300
    // wide without separation, minimums 50 and 200 at equal ratio give a pool of 300; a share of
    // 150 is too little for the second, so it stays at 200 and the first gets 100.
    float pool = free;
    for (size_t k = 0; k < kids.size(); ++k)
      if (!fixed[k]) pool += mins[k];
    bool again = true;
    // Each repeat follows one more child becoming fixed, so the loop must end.
    while (again) {
      again = false;
      float r = 0;
      for (size_t k = 0; k < kids.size(); ++k)
        if (!fixed[k]) r += kids[k]->stretch_ratio();
      if (r <= 0) break;
      for (size_t k = 0; k < kids.size(); ++k) {
        if (fixed[k]) continue;
        const float share = pool * kids[k]->stretch_ratio() / r;
        if (share < mins[k]) {
          fixed[k] = true;
          pool -= mins[k];
          again = true;
          break;
        }
        lens[k] = share;
      }
    }
    free = 0;
  }
  float at = 0;
  // Alignment matters only when no child takes the free space: one child of 100 in 300 leaves 200,
  // so CENTER starts at 100 and END at 200.
  if (ratio <= 0) {
    if (_align == BoxAlign::CENTER) at = std::floor(free * 0.5f);
    if (_align == BoxAlign::END) at = free;
  }
  for (size_t k = 0; k < kids.size(); ++k) {
    // Whole pixels: each child starts where the rounded end of the previous one lies.
    const float start = std::floor(at + 0.5f);
    // Rounding both ends, not the length, keeps errors from adding up: three lengths of 33.33
    // without separation become 33, 34 and 33.
    const float end = std::floor(at + lens[k] + 0.5f);
    if (_vertical) {
      fit_child_in_rect(*kids[k], {0, start, size().x, end - start});
    } else {
      fit_child_in_rect(*kids[k], {start, 0, end - start, size().y});
    }
    at += lens[k] + sep;
  }
}

// ---- GridContainer ----

void GridContainer::_measure(std::vector<float>& cols, std::vector<float>& rows, std::vector<bool>& xcol,
                             std::vector<bool>& xrow) const {
  const auto kids = _shown_children();
  // The column count must be at least 1, as it divides below.
  const size_t nc = static_cast<size_t>(_columns);
  // Rounds up, so 7 children in 3 columns give 3 rows.
  const size_t nr = (kids.size() + nc - 1) / nc;
  cols.assign(nc, 0), rows.assign(nr, 0), xcol.assign(nc, false), xrow.assign(nr, false);
  for (size_t k = 0; k < kids.size(); ++k) {
    const size_t c = k % nc, r = k / nc;
    const glm::vec2 m = kids[k]->combined_minimum_size();
    cols[c] = std::max(cols[c], m.x);
    rows[r] = std::max(rows[r], m.y);
    if (kids[k]->h_size_flags() & SIZE_EXPAND) xcol[c] = true;
    if (kids[k]->v_size_flags() & SIZE_EXPAND) xrow[r] = true;
  }
}

glm::vec2 GridContainer::minimum_size() const {
  std::vector<float> cols, rows;
  std::vector<bool> xc, xr;
  _measure(cols, rows, xc, xr);
  const float hs = theme_constant("h_separation", 4), vs = theme_constant("v_separation", 4);
  glm::vec2 m(0, 0);
  // With 2 children in 4 columns, the two empty columns add no separation.
  size_t used_cols = std::min(cols.size(), _shown_children().size());
  for (size_t c = 0; c < used_cols; ++c) m.x += cols[c];
  for (float r : rows) m.y += r;
  if (used_cols > 1) m.x += hs * static_cast<float>(used_cols - 1);
  if (rows.size() > 1) m.y += vs * static_cast<float>(rows.size() - 1);
  return m;
}

void GridContainer::layout_children() {
  std::vector<float> cols, rows;
  std::vector<bool> xc, xr;
  _measure(cols, rows, xc, xr);
  const auto kids = _shown_children();
  if (kids.empty()) return;
  const float hs = theme_constant("h_separation", 4), vs = theme_constant("v_separation", 4);
  const glm::vec2 m = minimum_size();
  // Growing columns or rows split the extra evenly, whatever the children's stretch ratios: 30
  // over two columns is 15 each. With no extra they keep their minimum.
  auto spread = [](std::vector<float>& lens, const std::vector<bool>& grow, float extra) {
    const auto n = std::count(grow.begin(), grow.end(), true);
    if (n == 0 || extra <= 0) return;
    for (size_t k = 0; k < lens.size(); ++k)
      if (grow[k]) lens[k] += extra / static_cast<float>(n);
  };
  spread(cols, xc, size().x - m.x);
  spread(rows, xr, size().y - m.y);
  float y = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    float x = 0;
    for (size_t c = 0; c < cols.size(); ++c) {
      const size_t k = r * cols.size() + c;
      if (k >= kids.size()) break;
      fit_child_in_rect(*kids[k], {std::floor(x), std::floor(y), std::floor(cols[c]), std::floor(rows[r])});
      x += cols[c] + hs;
    }
    y += rows[r] + vs;
  }
}

// ---- FlowContainer ----

float FlowContainer::_flow_measure(float width) const {
  // _flow is non-const because it can place children; with place false it only measures, so no
  // child moves.
  return const_cast<FlowContainer*>(this)->_flow(width, false);
}

// Fills lines from left to right and returns the total height. A line is held back until it is
// complete, because its children are placed with the line's height, known only then.
float FlowContainer::_flow(float width, bool place) {
  const float hs = theme_constant("h_separation", 4), vs = theme_constant("v_separation", 4);
  float x = 0, y = 0, line_h = 0;
  std::vector<std::pair<Control*, glm::vec2>> line;
  auto finish = [&] {
    if (place)
      for (auto& [c, at] : line) fit_child_in_rect(*c, {at.x, y, c->combined_minimum_size().x, line_h});
    line.clear();
  };
  bool first = true;
  for (Control* c : _shown_children()) {
    const glm::vec2 m = c->combined_minimum_size();
    // x already includes the gap: at width 100 with separation 4, two children of 40 bring it to
    // 88, so a third wraps. The first child never wraps, so a too wide one leaves no blank line
    // above.
    if (!first && x + m.x > width) {
      // finish() reads y by reference, so the line must be placed before y moves on.
      finish();
      y += line_h + vs;
      x = 0, line_h = 0;
    }
    line.push_back({c, {x, y}});
    x += m.x + hs;
    line_h = std::max(line_h, m.y);
    first = false;
  }
  finish();
  return first ? 0 : y + line_h;
}

glm::vec2 FlowContainer::minimum_size() const {
  float w = 0;
  for (Control* c : _shown_children()) w = std::max(w, c->combined_minimum_size().x);
  // The height follows the width the layout gave last (a wrapping row grows downwards).
  return {w, _flow_measure(std::max(w, size().x))};
}

void FlowContainer::layout_children() { _flow(size().x, true); }

// ---- CenterContainer ----

glm::vec2 CenterContainer::minimum_size() const {
  glm::vec2 m(0, 0);
  for (Control* c : _shown_children()) m = glm::max(m, c->combined_minimum_size());
  return m;
}

void CenterContainer::layout_children() {
  for (Control* c : _shown_children()) {
    // Children get exactly their minimum size. In a container smaller than that, the offset turns
    // negative and the child sticks out on both sides.
    const glm::vec2 m = c->combined_minimum_size();
    c->set_layout_rect({glm::floor((size() - m) * 0.5f), m});
  }
}

}  // namespace engine
