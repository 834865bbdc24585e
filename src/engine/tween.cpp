// Tween: eased value steps run in groups, one group after another.
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Runs eased value changes, pauses and callbacks in groups, each group starting when the one
// before it is done. The methods that add a step go through _push, which either joins it to the
// last group or opens a new one. advance() then spends the frame's time group by group and writes
// each value through ease(), which builds its four forms from the single ease-in curve computed
// here. Once finished or killed, a Tween stays so.
double ease_in(double t, Trans trans) {
  constexpr double PI = std::numbers::pi;
  switch (trans) {
    case Trans::LINEAR: return t;
    case Trans::SINE: return 1.0 - std::cos(t * PI / 2.0);
    case Trans::QUAD: return t * t;
    case Trans::CUBIC: return t * t * t;
    case Trans::QUART: return t * t * t * t;
    case Trans::QUINT: return t * t * t * t * t;
    case Trans::EXPO: return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
    case Trans::CIRC: return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
    case Trans::BACK: {
      const double s = 1.70158;
      return t * t * ((s + 1.0) * t - s);
    }
    case Trans::ELASTIC:
      if (t <= 0.0 || t >= 1.0) return t;
      return -std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.075) * (2.0 * PI) / 0.3);
    case Trans::BOUNCE: {
      // The bounce is defined as an "out" curve; "in" mirrors it.
      double u = 1.0 - t, out;
      if (u < 1 / 2.75) out = 7.5625 * u * u;
      else if (u < 2 / 2.75) { u -= 1.5 / 2.75; out = 7.5625 * u * u + 0.75; }
      else if (u < 2.5 / 2.75) { u -= 2.25 / 2.75; out = 7.5625 * u * u + 0.9375; }
      else { u -= 2.625 / 2.75; out = 7.5625 * u * u + 0.984375; }
      return 1.0 - out;
    }
  }
  return t;
}

}  // namespace

// The ease-in curve is mirrored or halved for the other forms. With QUAD at t = 0.25, OUT gives 1
// - 0.5625 = 0.4375, IN_OUT gives 0.25 / 2 = 0.125 and OUT_IN gives (1 - 0.25) / 2 = 0.375.
double ease(double t, Trans trans, Ease how) {
  t = std::clamp(t, 0.0, 1.0);
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  switch (how) {
    case Ease::IN: return ease_in(t, trans);
    case Ease::OUT: return 1.0 - ease_in(1.0 - t, trans);
    case Ease::IN_OUT:
      return t < 0.5 ? ease_in(2.0 * t, trans) / 2.0 : 1.0 - ease_in(2.0 - 2.0 * t, trans) / 2.0;
    case Ease::OUT_IN:
      return t < 0.5 ? (1.0 - ease_in(1.0 - 2.0 * t, trans)) / 2.0 : 0.5 + ease_in(2.0 * t - 1.0, trans) / 2.0;
  }
  return t;
}

// parallel() counts for one step only: its flag is cleared even when there is no group to join, so
// the first step always opens one.
void Tween::_push(Step step) {
  bool join = (_join_next || _all_parallel) && !_groups.empty();
  _join_next = false;
  if (join) _groups.back().push_back(std::move(step));
  else _groups.push_back({std::move(step)});
}

// The step goes in with an empty apply; _push has just put it at the end of the last group, joined
// or not, so that is where the target belongs. The float must outlive the running tween.
Tween& Tween::to(float* target, float to_value, double seconds, Trans trans, Ease how) {
  method({}, 0.0, to_value, seconds, trans, how);
  // Its start value is read from the target when the step begins.
  _groups.back().back().target = target;
  return *this;
}

Tween& Tween::method(std::function<void(double)> apply, double from, double to_value, double seconds,
                     Trans trans, Ease how) {
  Step s;
  s.apply = std::move(apply);
  s.from = from;
  s.to = to_value;
  s.seconds = seconds;
  s.trans = trans;
  s.how = how;
  _push(std::move(s));
  return *this;
}

Tween& Tween::interval(double seconds) {
  Step s;
  s.seconds = seconds;
  _push(std::move(s));
  return *this;
}

Tween& Tween::callback(std::function<void()> fn) {
  Step s;
  s.call = std::move(fn);
  _push(std::move(s));
  return *this;
}

Tween& Tween::parallel() {
  _join_next = true;
  return *this;
}

Tween& Tween::set_parallel(bool on) {
  _all_parallel = on;
  return *this;
}

Tween& Tween::set_process_always(bool on) {
  _process_always = on;
  return *this;
}

Tween& Tween::set_loops(int loops) {
  _loops = std::max(0, loops);
  return *this;
}

bool Tween::advance(double dt) {
  if (_dead || _finished) return false;
  // Time left over when a group finishes carries into the next one, so a chain of short steps
  // keeps its total length whatever the frame rate.
  double budget = std::max(0.0, dt);
  while (!_dead) {
    if (_current >= _groups.size()) {
      // With _loops at 3, ++_loop gives 1 and 2, which run again, then 3, which ends it: three
      // runs. An empty tween finishes here even when endless.
      bool again = (_loops == 0 || ++_loop < _loops) && !_groups.empty();
      if (!again) {
        _finished = true;
        return false;
      }
      for (auto& g : _groups)
        for (auto& s : g) s.started = s.done = false, s.elapsed = 0;
      _current = 0;
      // An endless loop of instant steps runs once per frame, not forever within one.
      double total = 0.0;
      for (auto& g : _groups)
        for (auto& s : g) total += s.seconds;
      if (budget <= 0.0 || total <= 0.0) return true;
    }
    // Index loops: a callback may add steps to this tween.
    double used = 0.0;
    bool all_done = true;
    for (size_t i = 0; i < _groups[_current].size(); ++i) {
      Step* s = &_groups[_current][i];
      if (s->done) continue;
      if (!s->started) {
        s->started = true;
        if (s->target) s->from = *s->target;
        if (s->call) {
          // Called through a copy and marked done first: the callback may add steps, which can
          // move the vectors and leave s dangling.
          auto call = s->call;
          s->done = true;
          call();
          if (_dead) return false;
          continue;
        }
      }
      double take = std::min(s->seconds - s->elapsed, budget);
      s->elapsed += take;
      // A group lasts as long as its longest step. With fresh steps of 0.1 s and 0.3 s and a dt of
      // 0.5, used is 0.3 and 0.2 s carry over.
      used = std::max(used, take);
      // A step of zero length jumps straight to its end value instead of dividing by zero.
      double t = s->seconds > 0.0 ? s->elapsed / s->seconds : 1.0;
      double v = s->from + (s->to - s->from) * ease(t, s->trans, s->how);
      if (s->target) *s->target = static_cast<float>(v);
      else if (s->apply) s->apply(v);
      if (s->elapsed >= s->seconds) s->done = true;
      else all_done = false;
    }
    if (!all_done) return true;
    budget -= used;
    ++_current;
  }
  return false;
}

}  // namespace engine
