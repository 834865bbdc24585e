// Signals: a typed list of callbacks. A connection made with a receiver node is dropped as soon
// as that node is destroyed, so a freed listener is never called. Emitting is safe while
// callbacks connect, disconnect or free things.
#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/node.h"

namespace engine {

template <class... Args>
class Signal {
 public:
  using Fn = std::function<void(Args...)>;

  int connect(Fn fn) { return _add(nullptr, std::move(fn)); }
  int connect(const Node* receiver, Fn fn) { return _add(receiver, std::move(fn)); }

  void disconnect(int id) {
    for (auto& s : _slots)
      if (s->id == id) s->connected = false;
    _prune();
  }
  void disconnect_all() {
    for (auto& s : _slots) s->connected = false;
    _slots.clear();
  }
  // Live connections (receivers still alive).
  size_t connection_count() const {
    return static_cast<size_t>(std::count_if(_slots.begin(), _slots.end(), [](const auto& s) { return s->live(); }));
  }

  void emit(Args... args) {
    // A snapshot: callbacks connected during emit wait for the next emit; ones disconnected
    // during it are skipped.
    std::vector<std::shared_ptr<Slot>> snapshot = _slots;
    for (auto& s : snapshot)
      if (s->live()) s->fn(args...);
    _prune();
  }

 private:
  struct Slot {
    int id = 0;
    bool has_receiver = false;
    std::weak_ptr<const char> receiver;
    Fn fn;
    bool connected = true;
    bool live() const { return connected && (!has_receiver || !receiver.expired()); }
  };
  int _add(const Node* receiver, Fn fn) {
    auto s = std::make_shared<Slot>();
    s->id = _next_id++;
    s->has_receiver = receiver != nullptr;
    if (receiver) s->receiver = receiver->life();
    s->fn = std::move(fn);
    _slots.push_back(s);
    return s->id;
  }
  void _prune() {
    std::erase_if(_slots, [](const auto& s) { return !s->live(); });
  }

  std::vector<std::shared_ptr<Slot>> _slots;
  int _next_id = 1;
};

}  // namespace engine
