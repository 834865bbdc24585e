// Tweens (easing, sequencing, owners, pause) and signals (receivers freed, re-entrant emits).
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene_tree.h"
#include "engine/signal.h"
#include "engine/tween.h"

using engine::Ease;
using engine::Node;
using engine::SceneTree;
using engine::Signal;
using engine::Trans;

// Runs each curve with each ease at progress 0 and 1 and beyond both ends, where the result must
// be exact so that a finished tween lands on its target. The midpoints are then checked against
// values worked out by hand.
TEST(Ease, EndsAreExactAndMidpointsSymmetric) {
  for (Trans t : {Trans::LINEAR, Trans::SINE, Trans::QUAD, Trans::CUBIC, Trans::QUART, Trans::QUINT, Trans::EXPO,
                  Trans::CIRC, Trans::BACK, Trans::ELASTIC, Trans::BOUNCE})
    for (Ease e : {Ease::IN, Ease::OUT, Ease::IN_OUT, Ease::OUT_IN}) {
      // Packs the pair into one number for the failure message, the curve in the tens and the ease
      // in the units.
      SCOPED_TRACE(static_cast<int>(t) * 10 + static_cast<int>(e));
      EXPECT_EQ(engine::ease(0.0, t, e), 0.0);
      EXPECT_EQ(engine::ease(1.0, t, e), 1.0);
      // Progress outside 0 to 1 is clamped, even for curves that overshoot between the ends.
      EXPECT_EQ(engine::ease(-3.0, t, e), 0.0);
      EXPECT_EQ(engine::ease(7.0, t, e), 1.0);
    }
  // QUAD is t², so IN gives 0.5² = 0.25, and OUT is its mirror, 1 − 0.5² = 0.75.
  EXPECT_NEAR(engine::ease(0.5, Trans::QUAD, Ease::IN), 0.25, 1e-12);
  EXPECT_NEAR(engine::ease(0.5, Trans::QUAD, Ease::OUT), 0.75, 1e-12);
  EXPECT_NEAR(engine::ease(0.5, Trans::CUBIC, Ease::IN_OUT), 0.5, 1e-12);
  EXPECT_LT(engine::ease(0.2, Trans::BACK, Ease::IN), 0.0);  // backs off before it goes
}

TEST(Tween, StepsRunInSequenceAndInParallel) {
  SceneTree tree;
  tree.set_fixed_step(0.25);
  float a = 0, b = 10, c = 0;
  std::vector<int> calls;
  // parallel() joins b's move to a's step, so the callback waits for the longer of the two, and c
  // waits for the callback.
  tree.tween(nullptr)
      ->to(&a, 1.0f, 0.5)
      .parallel()
      .to(&b, 20.0f, 1.0)
      .callback([&] { calls.push_back(1); })
      .to(&c, 4.0f, 0.5);
  // The fixed step makes this frame 0.25 s long whatever the argument: a is at 0.25 / 0.5 = half,
  // b at 10 + 10 · 0.25 = 12.5.
  tree.step(0);
  EXPECT_NEAR(a, 0.5f, 1e-6);
  EXPECT_NEAR(b, 12.5f, 1e-6);
  tree.run_frames(3, 0);  // a done at 0.5 s, b at 1.0 s; then the callback; then c begins
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 20.0f);
  EXPECT_EQ(calls, std::vector<int>{1});
  EXPECT_EQ(c, 0.0f);
  // Two frames of 0.25 s are c's whole 0.5 s, after which the finished tween leaves the running
  // count.
  tree.run_frames(2, 0);
  EXPECT_EQ(c, 4.0f);
  EXPECT_EQ(tree.running_tweens(), 0u);
}

TEST(Tween, LongFramesCarryOverIntoTheNextStep) {
  SceneTree tree;
  float a = 0, b = 0;
  tree.tween(nullptr)->to(&a, 1.0f, 0.1).to(&b, 1.0f, 0.4);
  tree.step(0);
  tree.step(0.3);  // 0.1 for a, 0.2 into b
  EXPECT_EQ(a, 1.0f);
  // The 0.2 s left over is half of b's 0.4 s.
  EXPECT_NEAR(b, 0.5f, 1e-6);
}

TEST(Tween, StopsWithItsOwnerAndWhilePausedUnlessAlways) {
  SceneTree tree;
  tree.set_fixed_step(0.1);
  struct Holder : Node {
    float v = 0;
  };
  auto* holder = tree.root()->make_child<Holder>();
  float ui = 0;
  tree.tween(holder)->to(&holder->v, 1.0f, 1.0);
  tree.tween(nullptr)->to(&ui, 1.0f, 1.0).set_process_always();
  tree.step(0);
  tree.set_paused(true);
  tree.step(0);
  // Two steps of 0.1 s have passed, but the holder's tween ran only in the one before the pause.
  EXPECT_NEAR(holder->v, 0.1f, 1e-6);
  EXPECT_NEAR(ui, 0.2f, 1e-6);
  tree.set_paused(false);
  tree.step(0);
  // The tween resumes where it stopped and does not catch up on the paused time.
  EXPECT_NEAR(holder->v, 0.2f, 1e-6);
  holder->queue_free();
  tree.step(0);  // freed at the end of this frame; its tween must not write into freed memory
  // The unowned tween has run for 0.4 s by now, so ten more frames take it past its 1.0 s and it
  // stops exactly on 1.
  tree.run_frames(10, 0);
  EXPECT_EQ(ui, 1.0f);
  EXPECT_EQ(tree.running_tweens(), 0u);
}

TEST(Tween, EndlessLoopOfInstantStepsYieldsEachFrame) {
  SceneTree tree;
  int calls = 0;
  engine::Tween* t = tree.tween(nullptr);
  // Zero loops means endless here. The callback takes no time, so the tween has to give up the
  // frame after a round, or step() would never return.
  t->callback([&] { ++calls; }).set_loops(0);
  tree.run_frames(4, 0.1);
  // The bounds allow about one call a frame over four frames, without fixing whether the first or
  // last frame counts.
  EXPECT_GE(calls, 3);
  EXPECT_LE(calls, 5);
  // An endless tween does not finish by itself; it has left the count after the next step.
  t->kill();
  tree.step(0.1);
  EXPECT_EQ(tree.running_tweens(), 0u);
}

TEST(Signal, ConnectionsDropWithTheirReceiver) {
  Signal<int> changed;
  std::vector<int> got;
  auto receiver = std::make_unique<Node>("r");
  // Passing the node ties the connection to its lifetime. The connection below has no receiver, so
  // it alone answers the second emit, with 2 · 100 = 200.
  changed.connect(receiver.get(), [&](int v) { got.push_back(v); });
  changed.connect([&](int v) { got.push_back(v * 100); });
  changed.emit(1);
  receiver.reset();
  changed.emit(2);
  EXPECT_EQ(got, (std::vector<int>{1, 100, 200}));
  EXPECT_EQ(changed.connection_count(), 1u);
}

TEST(Signal, EmitSurvivesCallbacksThatRewireOrFree) {
  Signal<> ping;
  std::vector<std::string> got;
  auto victim = std::make_unique<Node>("v");
  // Captured by reference because the id is known only once the third connection is made, after
  // this first callback is written.
  int second = 0;
  ping.connect([&] {
    got.push_back("first");
    victim.reset();          // frees the next receiver mid-emit
    ping.disconnect(second); // and disconnects a later one
    ping.connect([&] { got.push_back("late"); });
  });
  ping.connect(victim.get(), [&] { got.push_back("victim"); });
  second = ping.connect([&] { got.push_back("second"); });
  ping.emit();
  // The callback added during this emit has to wait for the next one.
  EXPECT_EQ(got, std::vector<std::string>{"first"});
  got.clear();
  ping.emit();
  // One "late" comes from the first emit's connection. The first callback adds another during this
  // emit, which again does not run yet.
  EXPECT_EQ(got, (std::vector<std::string>{"first", "late"}));
}
