// Value animations on the scene tree: a Tween runs a list of steps (value changes with easing,
// pauses, callbacks) one after another, or side by side after parallel(). The tree owns tweens
// and advances them each frame; a tween bound to an owner node stops when that node is freed.
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class Trans { LINEAR, SINE, QUAD, CUBIC, QUART, QUINT, EXPO, CIRC, BACK, ELASTIC, BOUNCE };
enum class Ease { IN, OUT, IN_OUT, OUT_IN };

// t in [0, 1] to eased progress; the ends map to 0 and 1 exactly.
double ease(double t, Trans trans, Ease how);

class Tween {
 public:
  // Animates *target from its value when the step starts to `to`.
  Tween& to(float* target, float to, double seconds, Trans trans = Trans::LINEAR, Ease how = Ease::IN_OUT);
  // Calls apply(value) with the value eased from `from` to `to`; for vectors, colours and the like.
  Tween& method(std::function<void(double)> apply, double from, double to, double seconds,
                Trans trans = Trans::LINEAR, Ease how = Ease::IN_OUT);
  Tween& interval(double seconds);
  Tween& callback(std::function<void()> fn);
  // The next step runs together with the previous one instead of after it.
  Tween& parallel();
  // Later steps all run together (until sequential() again).
  Tween& set_parallel(bool on = true);
  Tween& sequential() { return set_parallel(false); }
  // Keeps running while the tree is paused (interface animations).
  Tween& set_process_always(bool on = true);
  Tween& set_loops(int loops);  // 0 = forever; default 1

  void kill() { _dead = true; }
  bool is_running() const { return !_dead && !_finished; }
  bool process_always() const { return _process_always; }

  // Advances by dt; returns false once finished or killed. Called by the tree.
  bool advance(double dt);

 private:
  struct Step {
    std::function<void(double)> apply;  // value steps
    float* target = nullptr;            // `to` steps read their start value from here
    std::function<void()> call;         // callback steps
    double from = 0, to = 0, seconds = 0, elapsed = 0;
    Trans trans = Trans::LINEAR;
    Ease how = Ease::IN_OUT;
    bool started = false, done = false;
  };
  void _push(Step step);

  std::vector<std::vector<Step>> _groups;  // the steps of a group run together
  bool _join_next = false, _all_parallel = false;
  int _loops = 1, _loop = 0;
  size_t _current = 0;
  bool _dead = false, _finished = false, _process_always = false;
};

}  // namespace engine
