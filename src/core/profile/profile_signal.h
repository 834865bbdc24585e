// A notification without arguments: Profile raises `changed` after every save that reached the
// disk, and the title card refreshes itself on it.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace core {

class ProfileSignal {
 public:
  using Fn = std::function<void()>;

  // Returns an id for disconnect(); a receiver that goes away must disconnect.
  int connect(Fn fn) {
    _fns.emplace_back(_next, std::move(fn));
    return _next++;
  }
  void disconnect(int id) {
    std::erase_if(_fns, [id](const auto& p) { return p.first == id; });
  }
  // Calls a copy of the list, so a receiver may connect or disconnect while it runs.
  void emit() const {
    auto fns = _fns;
    for (auto& [id, fn] : fns) fn();
  }
  size_t size() const { return _fns.size(); }

 private:
  std::vector<std::pair<int, Fn>> _fns;
  int _next = 1;
};

}  // namespace core
