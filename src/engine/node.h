// The scene tree's node: a named owner of child nodes with per-frame processing, pause modes and
// deferred freeing. Every part of the running game (the entry, the world, overlays, widgets) is a
// Node; the SceneTree drives them. Knows nothing of rendering or of the game.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneTree;

// How a node behaves while the tree is paused. INHERIT takes the parent's mode; the root stops.
enum class PauseMode { INHERIT, STOP, ALWAYS };

// Lifecycle notifications the platform sends down the tree (see SceneTree::notify_all).
enum : int {
  NOTIFY_CLOSE_REQUEST = 1,  // the window or the OS asks the game to quit
  NOTIFY_APP_PAUSED = 2,     // the app went to the background
  NOTIFY_APP_RESUMED = 3,    // the app came back
  NOTIFY_BACK_REQUEST = 4,   // the system back action (Escape on desktop, back on Android)
  NOTIFY_VIEW_RESIZED = 5,   // the tree's view size changed (SceneTree::set_view_size)
};

class Node {
 public:
  explicit Node(std::string name = {});
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return _name; }
  void set_name(std::string name) { _name = std::move(name); }
  Node* parent() const { return _parent; }
  SceneTree* tree() const { return _tree; }
  bool is_inside_tree() const { return _tree != nullptr; }

  // Children are owned; adding a child to a node inside a tree makes it enter that tree.
  template <class T>
  T* add_child(std::unique_ptr<T> child) {
    T* raw = child.get();
    _attach(std::unique_ptr<Node>(std::move(child)));
    return raw;
  }
  template <class T, class... A>
  T* make_child(A&&... args) {
    return add_child(std::make_unique<T>(std::forward<A>(args)...));
  }
  // Detaches a child (it leaves the tree) and hands it back; null when it is not our child.
  std::unique_ptr<Node> remove_child(Node* child);
  void move_child(Node* child, size_t index);
  const std::vector<std::unique_ptr<Node>>& children() const { return _children; }
  size_t child_count() const { return _children.size(); }
  Node* child(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
  int index_in_parent() const;

  // Lookup by path relative to this node: "a/b/c", ".." for the parent, "." for self.
  // A leading "/" starts at the tree's root. Null when any step is missing.
  Node* find(std::string_view path) const;
  template <class T>
  T* find_as(std::string_view path) const {
    return dynamic_cast<T*>(find(path));
  }
  // Names from the root down, joined by "/" (for diagnostics).
  std::string path() const;
  bool is_ancestor_of(const Node* other) const;

  // Frees this node at the end of the current frame (safe from inside its own process()).
  void queue_free();
  bool is_queued_for_deletion() const { return _queued; }

  void set_pause_mode(PauseMode mode) { _pause_mode = mode; }
  PauseMode pause_mode() const { return _pause_mode; }
  // Whether process() runs this frame: always when the tree is not paused; otherwise only for
  // nodes whose effective mode is ALWAYS.
  bool can_process() const;
  // Lets a node stop its own per-frame processing without leaving the tree.
  void set_process(bool on) { _process_enabled = on; }
  bool is_processing() const { return _process_enabled; }

  // A token that expires when the node is destroyed: signals and waits hold it weakly.
  std::weak_ptr<const char> life() const { return _life; }

  virtual void process(double /*dt*/) {}
  virtual void on_enter_tree() {}
  virtual void on_exit_tree() {}
  virtual void notification(int /*what*/) {}

 private:
  friend class SceneTree;
  void _attach(std::unique_ptr<Node> child);
  void _propagate_enter(SceneTree* tree);
  void _propagate_exit();
  void _propagate_notification(int what);
  PauseMode _effective_pause_mode() const;

  std::string _name;
  Node* _parent = nullptr;
  SceneTree* _tree = nullptr;
  std::vector<std::unique_ptr<Node>> _children;
  PauseMode _pause_mode = PauseMode::INHERIT;
  bool _queued = false;
  bool _process_enabled = true;
  std::shared_ptr<const char> _life = std::make_shared<const char>(0);
};

}  // namespace engine
