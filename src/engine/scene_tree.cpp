// SceneTree: the frame loop's order of work, waits, tweens and deferred frees.
#include "engine/scene_tree.h"

#include <algorithm>

namespace engine {

SceneTree::SceneTree() : _root(std::make_unique<Node>("root")) { _root->_propagate_enter(this); }

SceneTree::~SceneTree() {
  _waits.clear();
  _tweens.clear();
  _new_tweens.clear();
  if (_root) _root->_propagate_exit();
  _root.reset();
}

void SceneTree::_collect(Node* node, std::vector<std::pair<Node*, std::weak_ptr<const char>>>& out) const {
  out.emplace_back(node, node->_life);
  for (const auto& c : node->_children) _collect(c.get(), out);
}

void SceneTree::step(double dt) {
  if (_fixed_dt > 0.0) dt = _fixed_dt;
  ++_frame;
  _time += dt;

  // The order is fixed when the frame starts: nodes added during the frame start next frame,
  // and nodes freed or detached meanwhile are skipped (their life token tells).
  std::vector<std::pair<Node*, std::weak_ptr<const char>>> order;
  _collect(_root.get(), order);
  for (auto& [node, life] : order) {
    if (life.expired()) continue;
    if (node->_tree != this || node->_queued || !node->_process_enabled) continue;
    if (!node->can_process() || _inside_queued(node)) continue;
    node->process(dt);
  }

  // Tweens made during this frame begin next frame.
  for (auto& t : _new_tweens) _tweens.push_back(std::move(t));
  _new_tweens.clear();
  for (size_t i = 0; i < _tweens.size(); ++i) {
    OwnedTween& t = _tweens[i];
    if (t.has_owner && t.owner.expired()) t.tween->kill();
    if (!t.tween->is_running()) continue;
    if (_paused && !t.tween->process_always()) continue;
    Tween* raw = t.tween.get();
    raw->advance(dt);  // may create tweens: they go to _new_tweens, so _tweens stays put
  }
  std::erase_if(_tweens, [](const OwnedTween& t) { return !t.tween->is_running(); });

  // Waits: a callback may add or cancel waits, so work from a snapshot of the due ones.
  std::vector<int> due;
  for (auto& w : _waits) {
    if (w.has_owner && w.owner.expired()) continue;
    if (w.pause_aware && _paused) continue;
    if (w.by_frames ? (--w.frames_left <= 0) : ((w.seconds_left -= dt) <= 1e-9)) due.push_back(w.id);
  }
  std::erase_if(_waits, [](const Wait& w) { return w.has_owner && w.owner.expired(); });
  for (int id : due) {
    auto it = std::find_if(_waits.begin(), _waits.end(), [id](const Wait& w) { return w.id == id; });
    if (it == _waits.end()) continue;  // cancelled by an earlier callback
    if (it->has_owner && it->owner.expired()) {
      _waits.erase(it);
      continue;
    }
    std::function<void()> fn = std::move(it->fn);
    _waits.erase(it);
    if (fn) fn();
  }

  _flush_deletions();
}

bool SceneTree::_inside_queued(const Node* node) {
  for (const Node* p = node->_parent; p; p = p->_parent)
    if (p->_queued) return true;
  return false;
}

void SceneTree::run_frames(int frames, double dt) {
  for (int i = 0; i < frames; ++i) step(dt);
}

int SceneTree::after_frames(int frames, const Node* owner, std::function<void()> fn, bool pause_aware) {
  Wait w{_next_wait++, owner != nullptr, owner ? owner->life() : std::weak_ptr<const char>{}, true,
         std::max(1, frames), 0.0, pause_aware, std::move(fn)};
  _waits.push_back(std::move(w));
  return _waits.back().id;
}

int SceneTree::after_seconds(double seconds, const Node* owner, std::function<void()> fn, bool pause_aware) {
  Wait w{_next_wait++, owner != nullptr, owner ? owner->life() : std::weak_ptr<const char>{}, false, 0,
         std::max(0.0, seconds), pause_aware, std::move(fn)};
  _waits.push_back(std::move(w));
  return _waits.back().id;
}

void SceneTree::cancel(int wait_id) {
  std::erase_if(_waits, [wait_id](const Wait& w) { return w.id == wait_id; });
}

Tween* SceneTree::tween(const Node* owner) {
  OwnedTween t{owner != nullptr, owner ? owner->life() : std::weak_ptr<const char>{}, std::make_unique<Tween>()};
  _new_tweens.push_back(std::move(t));
  return _new_tweens.back().tween.get();
}

void SceneTree::notify_all(int what) {
  if (_root) _root->_propagate_notification(what);
}

void SceneTree::set_view_size(glm::ivec2 size) {
  if (size == _view_size) return;
  _view_size = size;
  notify_all(NOTIFY_VIEW_RESIZED);
}

void SceneTree::_queue_delete(Node* node) {
  _delete_nodes.push_back(node);
  _delete_life.push_back(node->_life);
}

void SceneTree::_flush_deletions() {
  // Freeing may queue more (a node's on_exit_tree can free others): loop until settled.
  while (!_delete_nodes.empty()) {
    std::vector<Node*> nodes;
    std::vector<std::weak_ptr<const char>> lives;
    nodes.swap(_delete_nodes);
    lives.swap(_delete_life);
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (lives[i].expired()) continue;  // already gone with a freed ancestor
      Node* n = nodes[i];
      if (n == _root.get()) continue;  // the root lives as long as the tree
      if (n->_parent) {
        std::unique_ptr<Node> owned = n->_parent->remove_child(n);
        owned.reset();
      }
      // A queued node without a parent is owned by someone else's unique_ptr; leave it to them.
    }
  }
}

}  // namespace engine
