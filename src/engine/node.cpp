// Node: ownership, lookup and lifecycle of the scene tree's nodes.
#include "engine/node.h"

#include <algorithm>

#include "engine/scene_tree.h"

namespace engine {

// Keeps a tree of nodes in which each parent owns its children through unique_ptr and children
// point back with a plain _parent. A node belongs to a running tree when _tree is set: _attach
// spreads it downward with _propagate_enter, and remove_child clears it with _propagate_exit
// before handing ownership back. Deletion can be deferred: queue_free marks the node, and the
// SceneTree is told at once or when the node enters one. Lookups and pause checks walk the same
// parent and child links.
Node::Node(std::string name) : _name(std::move(name)) {}

Node::~Node() {
  // Children go first, deepest first, while this node is still whole.
  while (!_children.empty()) _children.pop_back();
}

void Node::_attach(std::unique_ptr<Node> child) {
  if (!child) return;
  if (child->_parent) {
    // Re-parenting: take it from its old parent first so it leaves that tree cleanly.
    child = child->_parent->remove_child(child.get());
  }
  Node* raw = child.get();
  raw->_parent = this;
  _children.push_back(std::move(child));
  // Runs after the child is linked, so its on_enter_tree can already reach its parent and
  // siblings.
  if (_tree) raw->_propagate_enter(_tree);
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
  auto it = std::find_if(_children.begin(), _children.end(),
                         [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
  if (it == _children.end()) return nullptr;
  // Leaves the tree while still linked, so on_exit_tree can still use parent() and tree().
  if (child->_tree) child->_propagate_exit();
  std::unique_ptr<Node> out = std::move(*it);
  _children.erase(it);
  out->_parent = nullptr;
  return out;
}

void Node::move_child(Node* child, size_t index) {
  auto it = std::find_if(_children.begin(), _children.end(),
                         [child](const std::unique_ptr<Node>& c) { return c.get() == child; });
  if (it == _children.end()) return;
  std::unique_ptr<Node> held = std::move(*it);
  _children.erase(it);
  // Clamped after the erase, so index means the place in the finished list. With A, B, C, moving A
  // to 1 gives B, A, C, and moving it to 5 is cut to 2 and gives B, C, A. The child stays in the
  // tree, so no enter or exit callbacks run.
  index = std::min(index, _children.size());
  _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(held));
}

int Node::index_in_parent() const {
  if (!_parent) return -1;
  for (size_t i = 0; i < _parent->_children.size(); ++i)
    if (_parent->_children[i].get() == this) return static_cast<int>(i);
  return -1;
}

Node* Node::find(std::string_view path) const {
  const Node* at = this;
  if (!path.empty() && path.front() == '/') {
    if (!_tree) return nullptr;
    at = _tree->root();
    path.remove_prefix(1);
  }
  while (at && !path.empty()) {
    size_t cut = path.find('/');
    std::string_view step = path.substr(0, cut);
    path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    // Empty steps are skipped, so doubled or trailing slashes do no harm: "a//b/" finds the same
    // node as "a/b".
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      // Going above the root makes this null, which ends the loop and gives null.
      at = at->_parent;
      continue;
    }
    const Node* next = nullptr;
    for (const auto& c : at->_children)
      if (c->_name == step) {
        // Names need not be unique among siblings; the first match in child order wins.
        next = c.get();
        break;
      }
    at = next;
  }
  return const_cast<Node*>(at);
}

// The result begins with the root's own name, while find starts below the root, so this text is
// not a path to pass back to find.
std::string Node::path() const {
  if (!_parent) return "/" + _name;
  return _parent->path() + "/" + _name;
}

bool Node::is_ancestor_of(const Node* other) const {
  for (const Node* p = other ? other->_parent : nullptr; p; p = p->_parent)
    if (p == this) return true;
  return false;
}

void Node::queue_free() {
  if (_queued) return;
  // Set even outside a tree; _propagate_enter then hands the node to the tree's delete queue when
  // it enters one.
  _queued = true;
  if (_tree) _tree->_queue_delete(this);
}

PauseMode Node::_effective_pause_mode() const {
  for (const Node* n = this; n; n = n->_parent)
    if (n->_pause_mode != PauseMode::INHERIT) return n->_pause_mode;
  return PauseMode::STOP;
}

bool Node::can_process() const {
  if (!_tree || !_tree->paused()) return true;
  return _effective_pause_mode() == PauseMode::ALWAYS;
}

void Node::_propagate_enter(SceneTree* tree) {
  // Set before on_enter_tree so the callback can use tree(). Parents enter before their children.
  _tree = tree;
  if (_queued) tree->_queue_delete(this);
  on_enter_tree();
  // Index loop: on_enter_tree of a child may add further children.
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->_propagate_enter(tree);
}

void Node::_propagate_exit() {
  // The reverse of entering: the last child leaves first, and each node's _tree is cleared only
  // after its own on_exit_tree.
  for (size_t i = _children.size(); i-- > 0;) _children[i]->_propagate_exit();
  on_exit_tree();
  _tree = nullptr;
}

void Node::_propagate_notification(int what) {
  std::weak_ptr<const char> alive = _life;
  notification(what);
  for (size_t i = 0; i < _children.size() && !alive.expired(); ++i) _children[i]->_propagate_notification(what);
}

}  // namespace engine
