// An insertion-ordered table id → entity, for the session's heroes, creatures, projectiles,
// hazards and props. Entities are owned by the scene tree (the "Ents" container); the table only
// finds them. Iteration runs in insertion order, the same on every device. A loop that may free
// or add entities walks ids() (a copy) and looks each one up again.
#pragma once
#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

namespace session {

template <class T>
class IdTable {
 public:
  T* get(int id) const {
    auto it = _by_id.find(id);
    return it == _by_id.end() ? nullptr : it->second;
  }
  bool has(int id) const { return _by_id.count(id) != 0; }
  // A new id goes to the end; an id already present keeps its place and takes the new entity.
  void put(int id, T* e) {
    if (_by_id.insert_or_assign(id, e).second) _order.push_back(id);
  }
  bool erase(int id) {
    if (!_by_id.erase(id)) return false;
    _order.erase(std::find(_order.begin(), _order.end(), id));
    return true;
  }
  void clear() {
    _by_id.clear();
    _order.clear();
  }
  std::size_t size() const { return _order.size(); }
  bool empty() const { return _order.empty(); }
  std::vector<int> ids() const { return _order; }

  // For loops that neither free nor add: (id, entity) in insertion order.
  template <class F>
  void each(F&& f) const {
    for (int id : _order) f(id, _by_id.at(id));
  }

 private:
  std::map<int, T*> _by_id;
  std::vector<int> _order;
};

}  // namespace session
