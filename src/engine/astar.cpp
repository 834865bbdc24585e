// A* with a binary heap keyed on (f, id) so equal costs resolve the same way everywhere.
#include "engine/astar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace engine {

// Adding an id that already exists only moves the point: its links and disabled flag stay, and
// _count grows only for an absent slot. Adding id 7 to an empty graph makes eight slots, seven of
// them absent.
void AStar::add_point(int id, glm::dvec2 pos) {
  if (id < 0) return;
  if (id >= static_cast<int>(_nodes.size())) _nodes.resize(static_cast<size_t>(id) + 1);
  Node& n = _nodes[id];
  if (!n.present) ++_count;
  n.present = true;
  n.pos = pos;
}

bool AStar::has_point(int id) const { return _ok(id); }

glm::dvec2 AStar::point_position(int id) const { return _ok(id) ? _nodes[id].pos : glm::dvec2(0.0); }

// Edges are held in both end nodes, so this node's own list names each neighbour that must forget
// it. The slot is reset, not erased, because ids are indices into _nodes.
void AStar::remove_point(int id) {
  if (!_ok(id)) return;
  for (int other : _nodes[id].links) {
    auto& l = _nodes[other].links;
    l.erase(std::remove(l.begin(), l.end(), id), l.end());
  }
  _nodes[id] = Node{};
  --_count;
}

void AStar::clear() {
  _nodes.clear();
  _count = 0;
}

void AStar::connect(int a, int b) {
  if (a == b || !_ok(a) || !_ok(b) || are_connected(a, b)) return;
  _nodes[a].links.push_back(b);
  _nodes[b].links.push_back(a);
}

void AStar::disconnect(int a, int b) {
  if (!_ok(a) || !_ok(b)) return;
  auto drop = [](std::vector<int>& l, int x) { l.erase(std::remove(l.begin(), l.end(), x), l.end()); };
  drop(_nodes[a].links, b);
  drop(_nodes[b].links, a);
}

bool AStar::are_connected(int a, int b) const {
  if (!_ok(a) || !_ok(b)) return false;
  const auto& l = _nodes[a].links;
  return std::find(l.begin(), l.end(), b) != l.end();
}

const std::vector<int>& AStar::neighbours(int id) const {
  static const std::vector<int> none;
  return _ok(id) ? _nodes[id].links : none;
}

void AStar::set_disabled(int id, bool disabled) {
  if (_ok(id)) _nodes[id].disabled = disabled;
}

bool AStar::is_disabled(int id) const { return _ok(id) && _nodes[id].disabled; }

int AStar::closest_point(glm::dvec2 p) const {
  int best = -1;
  double best_d = std::numeric_limits<double>::infinity();
  for (int i = 0; i < static_cast<int>(_nodes.size()); ++i) {
    const Node& n = _nodes[i];
    if (!n.present || n.disabled) continue;
    glm::dvec2 d = n.pos - p;
    double dd = d.x * d.x + d.y * d.y;
    // The strict comparison over rising ids lets the lowest id win a tie; squared distances order
    // the same way as real ones.
    if (dd < best_d) {
      best_d = dd;
      best = i;
    }
  }
  return best;
}

// _g and _came count only where _stamp equals _search, so nothing is cleared between queries.
// Const calls share these buffers, so searches on one object must run one at a time.
std::vector<int> AStar::id_path(int from, int to) const {
  if (!_ok(from) || !_ok(to) || _nodes[from].disabled || _nodes[to].disabled) return {};
  if (from == to) return {from};
  size_t n = _nodes.size();
  if (_g.size() < n) {
    _g.resize(n);
    _came.resize(n);
    _stamp.resize(n, 0);
  }
  if (++_search == 0) {  // stamp wrapped: clear once every 4 billion searches
    std::fill(_stamp.begin(), _stamp.end(), 0);
    _search = 1;
  }
  auto dist = [&](int a, int b) {
    glm::dvec2 d = _nodes[a].pos - _nodes[b].pos;
    return std::sqrt(d.x * d.x + d.y * d.y);
  };
  using Entry = std::pair<double, int>;  // (f, id): the id breaks ties deterministically
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  std::vector<bool> closed(n, false);
  _stamp[from] = _search;
  _g[from] = 0.0;
  _came[from] = -1;
  open.push({dist(from, to), from});
  while (!open.empty()) {
    auto [f, cur] = open.top();
    open.pop();
    // A node is pushed again whenever a cheaper route to it turns up, and the older entry stays in
    // the heap. The cheapest pops first; the rest are dropped here.
    if (closed[cur]) continue;
    // The search ends when the target is popped, not when it is first reached, since a shorter
    // route may still replace that first one.
    if (cur == to) break;
    closed[cur] = true;
    for (int nb : _nodes[cur].links) {
      if (_nodes[nb].disabled || closed[nb]) continue;
      double g = _g[cur] + dist(cur, nb);
      if (_stamp[nb] != _search || g < _g[nb]) {
        _stamp[nb] = _search;
        _g[nb] = g;
        _came[nb] = cur;
        open.push({g + dist(nb, to), nb});
      }
    }
  }
  if (_stamp[to] != _search) return {};
  std::vector<int> ids;
  // The start holds -1 in _came, which ends this walk back from the target.
  for (int c = to; c != -1; c = _came[c]) ids.push_back(c);
  std::reverse(ids.begin(), ids.end());
  return ids;
}

std::vector<glm::dvec2> AStar::path(int from, int to) const {
  std::vector<glm::dvec2> out;
  for (int id : id_path(from, to)) out.push_back(_nodes[id].pos);
  return out;
}

}  // namespace engine
