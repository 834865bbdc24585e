// A* path finding over a graph of integer-numbered points in the plane with two-way edges.
// The level's navigation builds one node per walkable column; queries return positions.
// Deterministic: ties are broken by node id, and nothing iterates an unordered container.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class AStar {
 public:
  // Ids are small non-negative integers (column indices); storage grows to the largest id.
  void add_point(int id, glm::dvec2 pos);
  bool has_point(int id) const;
  glm::dvec2 point_position(int id) const;
  void remove_point(int id);  // drops its edges too
  void clear();

  void connect(int a, int b);  // two-way; connecting a node to itself does nothing
  void disconnect(int a, int b);
  bool are_connected(int a, int b) const;
  const std::vector<int>& neighbours(int id) const;  // in insertion order

  void set_disabled(int id, bool disabled);
  bool is_disabled(int id) const;

  // The enabled node closest to p (ties: lowest id), or -1 when there is none.
  int closest_point(glm::dvec2 p) const;

  // Shortest path through enabled nodes, both ends included; empty when either end is missing
  // or disabled, or when no path exists. Edge cost and heuristic are Euclidean distance.
  std::vector<glm::dvec2> path(int from, int to) const;
  std::vector<int> id_path(int from, int to) const;

  int point_count() const { return _count; }

 private:
  struct Node {
    glm::dvec2 pos{0.0};
    bool present = false;
    bool disabled = false;
    std::vector<int> links;
  };
  bool _ok(int id) const { return id >= 0 && id < static_cast<int>(_nodes.size()) && _nodes[id].present; }
  std::vector<Node> _nodes;
  int _count = 0;
  // Scratch buffers for searches, reused so a path query does not allocate per node.
  mutable std::vector<double> _g;
  mutable std::vector<int> _came;
  mutable std::vector<uint32_t> _stamp;
  mutable uint32_t _search = 0;
};

}  // namespace engine
