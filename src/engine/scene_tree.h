// The scene tree: owns the root node and runs frames. One frame processes every node in tree
// order (parents before children, children in order), advances tweens, fires due waits, then
// frees the nodes queued for deletion. Waits stand in for coroutines: there are no worker threads
// in the simulation. Tests drive it with step() or run_frames() and need no window.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/node.h"
#include "engine/tween.h"

namespace engine {

class SceneTree {
 public:
  SceneTree();
  ~SceneTree();
  SceneTree(const SceneTree&) = delete;
  SceneTree& operator=(const SceneTree&) = delete;

  Node* root() const { return _root.get(); }

  void set_paused(bool paused) { _paused = paused; }
  bool paused() const { return _paused; }

  // One frame of dt seconds (the fixed step replaces dt when set).
  void step(double dt);
  // Fixed-step mode for tests and tools: every frame lasts exactly `dt`.
  void set_fixed_step(double dt) { _fixed_dt = dt; }
  void run_frames(int frames, double dt);

  uint64_t frame() const { return _frame; }
  double time() const { return _time; }  // seconds run, paused frames included

  // Calls fn after `frames` frames (1 = at the end of the next frame) or after `seconds`.
  // The wait is dropped when its owner (if any) is freed first. Waits keep counting while the
  // tree is paused unless pause_aware is set. Returns an id for cancel().
  int after_frames(int frames, const Node* owner, std::function<void()> fn, bool pause_aware = false);
  int after_seconds(double seconds, const Node* owner, std::function<void()> fn, bool pause_aware = false);
  void cancel(int wait_id);
  size_t pending_waits() const { return _waits.size(); }

  // A new tween bound to owner (may be null); it starts on the next frame. Tweens stop while the
  // tree is paused unless set_process_always() is set on them.
  Tween* tween(const Node* owner);
  size_t running_tweens() const { return _tweens.size(); }

  // Sends a lifecycle notification (NOTIFY_*) to every node, parents first.
  void notify_all(int what);

  // The size in pixels the scene is drawn at (the window's, or a headless screen's). The entry
  // sets it at start and every frame; a change reaches every node as NOTIFY_VIEW_RESIZED, and a
  // node entering the tree reads it then (cameras fit their field of view to it).
  void set_view_size(glm::ivec2 size);
  glm::ivec2 view_size() const { return _view_size; }

  // Set by whoever wants the frame loop to end (a close request handled by the game).
  void quit() { _quit = true; }
  bool quit_requested() const { return _quit; }

 private:
  friend class Node;
  void _queue_delete(Node* node);
  void _flush_deletions();
  static bool _inside_queued(const Node* node);
  void _collect(Node* node, std::vector<std::pair<Node*, std::weak_ptr<const char>>>& out) const;

  struct Wait {
    int id;
    bool has_owner;
    std::weak_ptr<const char> owner;
    bool by_frames;
    int64_t frames_left;
    double seconds_left;
    bool pause_aware;
    std::function<void()> fn;
  };
  struct OwnedTween {
    bool has_owner;
    std::weak_ptr<const char> owner;
    std::unique_ptr<Tween> tween;
  };

  std::unique_ptr<Node> _root;
  bool _paused = false, _quit = false;
  glm::ivec2 _view_size{1280, 720};
  double _fixed_dt = 0.0;
  uint64_t _frame = 0;
  double _time = 0.0;
  int _next_wait = 1;
  std::vector<Wait> _waits;
  std::vector<OwnedTween> _tweens, _new_tweens;
  std::vector<std::weak_ptr<const char>> _delete_life;
  std::vector<Node*> _delete_nodes;
};

}  // namespace engine
