// The scene tree: processing order, pause modes, deferred frees, waits and lookup.
#include "engine/scene_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::Node;
using engine::PauseMode;
using engine::SceneTree;

namespace {

// A node that records its processing into a shared log and can run a hook once.
struct Probe : Node {
  Probe(std::string name, std::vector<std::string>* log) : Node(std::move(name)), log(log) {}
  // The Node part is still alive while this body runs, so name() can be used. The log must outlive
  // the node.
  ~Probe() override {
    if (log) log->push_back("~" + name());
  }
  void process(double) override {
    log->push_back(name());
    if (hook) {
      // The hook is moved out and cleared before the call, so it runs once and may install a new
      // one. The explicit nullptr is needed because a moved-from std::function has an unspecified
      // state.
      auto h = std::move(hook);
      hook = nullptr;
      h();
    }
  }
  void on_enter_tree() override { log->push_back("enter " + name()); }
  void on_exit_tree() override { log->push_back("exit " + name()); }
  std::vector<std::string>* log;
  std::function<void()> hook;
};

struct TreeFixture : ::testing::Test {
  std::vector<std::string> log;  // declared first: it outlives the nodes that write to it
  SceneTree tree;
  Probe* add(Node* parent, const std::string& name) { return parent->make_child<Probe>(name, &log); }
  // Returns what a single step logged. Clearing first drops the enter lines written while the tree
  // was built.
  std::vector<std::string> frame() {
    log.clear();
    tree.step(0.1);
    return log;
  }
};

}  // namespace

// Depth first: the whole family of a comes before its sibling b.
TEST_F(TreeFixture, ProcessesParentsBeforeChildrenInChildOrder) {
  Probe* a = add(tree.root(), "a");
  add(a, "a1");
  add(a, "a2");
  add(tree.root(), "b");
  EXPECT_EQ(frame(), (std::vector<std::string>{"a", "a1", "a2", "b"}));
}

TEST_F(TreeFixture, EnterAndExitNotificationsFollowTheTree) {
  Probe* a = add(tree.root(), "a");
  add(a, "a1");
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter a1"}));
  log.clear();
  // remove_child() hands over ownership. The result must be kept, or the node would be destroyed
  // here and a would dangle in the checks below.
  auto owned = tree.root()->remove_child(a);
  EXPECT_EQ(log, (std::vector<std::string>{"exit a1", "exit a"}));
  EXPECT_FALSE(a->is_inside_tree());
  EXPECT_EQ(frame(), std::vector<std::string>{});  // detached nodes are not processed
}

TEST_F(TreeFixture, PauseStopsAllButAlwaysNodes) {
  Probe* menu = add(tree.root(), "menu");
  menu->set_pause_mode(PauseMode::ALWAYS);
  add(menu, "button");  // inherits ALWAYS
  Probe* world = add(tree.root(), "world");
  // hud runs during a pause although its parent world is stopped, so a stopped node must not cut
  // off the walk to its children.
  Probe* hud = add(world, "hud");
  hud->set_pause_mode(PauseMode::ALWAYS);
  // The reverse case: STOP overrides the ALWAYS that would come from menu. inner is created after
  // world but runs before it, as order follows the tree and not creation.
  Probe* inner = add(menu, "inner");
  inner->set_pause_mode(PauseMode::STOP);
  tree.set_paused(true);
  EXPECT_EQ(frame(), (std::vector<std::string>{"menu", "button", "hud"}));
  tree.set_paused(false);
  EXPECT_EQ(frame(), (std::vector<std::string>{"menu", "button", "inner", "world", "hud"}));
}

TEST_F(TreeFixture, DeferredFreeCases) {
  // act plants a hook on a before the first step. expect_frame is the log of that step, including
  // the frees at its end, and expect_next is the log of the step after it.
  struct Case {
    const char* what;
    std::function<void(Probe* a, Probe* b, Probe* parent)> act;
    std::vector<std::string> expect_frame;
    std::vector<std::string> expect_next;
  };
  // In the parent case the exits run from the last child up to p. The destructors start with ~p,
  // because its own body runs before the Node base releases the children.
  std::vector<Case> cases = {
      // Freeing yourself during process: you finish, siblings still run, gone next frame.
      {"self", [](Probe* a, Probe*, Probe*) { a->hook = [a] { a->queue_free(); }; },
       {"p", "a", "b", "exit a", "~a"}, {"p", "b"}},
      // Freeing a later sibling: it is skipped this frame and freed at the frame's end.
      {"sibling", [](Probe* a, Probe* b, Probe*) { a->hook = [b] { b->queue_free(); }; },
       {"p", "a", "exit b", "~b"}, {"p", "a"}},
      // Freeing the parent from a child: the rest of the family is skipped, all freed.
      {"parent", [](Probe* a, Probe*, Probe* p) { a->hook = [p] { p->queue_free(); }; },
       {"p", "a", "exit b", "exit a", "exit p", "~p", "~b", "~a"}, {}},
      // Freeing the same node twice is harmless.
      {"twice", [](Probe* a, Probe*, Probe*) { a->hook = [a] { a->queue_free(); a->queue_free(); }; },
       {"p", "a", "b", "exit a", "~a"}, {"p", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the tree, so it is still there when the remaining nodes log their
    // destruction. Each case gets a fresh tree and log.
    std::vector<std::string> l;
    SceneTree t;
    Probe* p = t.root()->make_child<Probe>("p", &l);
    Probe* a = p->make_child<Probe>("a", &l);
    Probe* b = p->make_child<Probe>("b", &l);
    c.act(a, b, p);
    l.clear();
    t.step(0.1);
    EXPECT_EQ(l, c.expect_frame);
    l.clear();
    t.step(0.1);
    EXPECT_EQ(l, c.expect_next);
  }
}

TEST_F(TreeFixture, NodesAddedDuringAFrameStartNextFrame) {
  Probe* a = add(tree.root(), "a");
  // The node enters the tree at once, hence "enter late" in the same frame, but its first
  // process() waits for the next one.
  a->hook = [this, a] { add(a, "late"); };
  EXPECT_EQ(frame(), (std::vector<std::string>{"a", "enter late"}));
  EXPECT_EQ(frame(), (std::vector<std::string>{"a", "late"}));
}

TEST_F(TreeFixture, FindByPath) {
  Probe* a = add(tree.root(), "a");
  Probe* b = add(a, "b");
  Probe* c = add(b, "c");
  EXPECT_EQ(tree.root()->find("a/b/c"), c);
  // Each ".." climbs one level: from c to b, then to a.
  EXPECT_EQ(c->find("../.."), a);
  // A leading slash starts at the root node without naming it, whereas path() does include "root".
  EXPECT_EQ(c->find("/a/b"), b);
  EXPECT_EQ(a->find("b/./c"), c);
  EXPECT_EQ(a->find("b/x"), nullptr);
  EXPECT_EQ(a->find(""), a);
  // The root has no parent, so climbing past it gives null.
  EXPECT_EQ(tree.root()->find(".."), nullptr);
  EXPECT_EQ(c->path(), "/root/a/b/c");
  EXPECT_EQ(a->find_as<Probe>("b"), b);
}

TEST_F(TreeFixture, WaitsFireOnTimeAndDieWithTheirOwner) {
  std::vector<std::string> fired;
  Probe* owner = add(tree.root(), "owner");
  // With the fixed step of 0.1 s, this wait is due in step 2, the owned one in step 3, and the
  // 0.25 s timer also in step 3, when 0.3 s have passed.
  tree.after_frames(2, nullptr, [&] { fired.push_back("2 frames"); });
  tree.after_frames(3, owner, [&] { fired.push_back("owned"); });
  tree.after_seconds(0.25, nullptr, [&] { fired.push_back("0.25 s"); });
  int cancelled = tree.after_frames(1, nullptr, [&] { fired.push_back("cancelled"); });
  // It would have been due in the very first step, after which fired must still be empty.
  tree.cancel(cancelled);
  tree.set_fixed_step(0.1);
  tree.step(99);  // fixed step wins
  EXPECT_TRUE(fired.empty());
  owner->queue_free();  // freed at the end of the next frame, before its wait is due
  tree.step(0);
  EXPECT_EQ(fired, (std::vector<std::string>{"2 frames"}));
  tree.step(0);  // 0.3 s: the timer fires
  EXPECT_EQ(fired, (std::vector<std::string>{"2 frames", "0.25 s"}));
  // Three more frames show that waits fire once and that the owned one is gone for good, not
  // merely late.
  tree.run_frames(3, 0);
  EXPECT_EQ(fired, (std::vector<std::string>{"2 frames", "0.25 s"}));
  EXPECT_EQ(tree.pending_waits(), 0u);
  // Three single steps plus the three from run_frames().
  EXPECT_EQ(tree.frame(), 6u);
}

TEST_F(TreeFixture, PauseAwareWaitsHoldWhilePaused) {
  int fired = 0;
  // The trailing true makes this wait hold during a pause; the next one leaves it out and keeps
  // counting. Adding 1 and 10 tells them apart: 10 means only the second fired, 11 that each fired
  // once.
  tree.after_frames(1, nullptr, [&] { ++fired; }, true);
  tree.after_frames(1, nullptr, [&] { fired += 10; });
  tree.set_paused(true);
  tree.step(0.1);
  EXPECT_EQ(fired, 10);
  tree.set_paused(false);
  tree.step(0.1);
  EXPECT_EQ(fired, 11);
}

TEST_F(TreeFixture, AWaitCanScheduleAnotherAndFreeNodes) {
  Probe* victim = add(tree.root(), "victim");
  int chained = 0;
  // The callback adds a wait while waits are being run, so the tree must cope with its list
  // growing at that point. The victim is gone after the same step, so waits run before that
  // frame's deferred frees.
  tree.after_frames(1, nullptr, [&] {
    victim->queue_free();
    tree.after_frames(1, nullptr, [&] { ++chained; });
  });
  tree.step(0.1);
  EXPECT_EQ(tree.root()->find("victim"), nullptr);
  tree.step(0.1);
  EXPECT_EQ(chained, 1);
}

TEST_F(TreeFixture, NotificationsReachEveryNode) {
  struct Listener : Node {
    using Node::Node;
    void notification(int what) override { got.push_back(what); }
    // The expected lists hold one entry each, so entering the tree must not send anything through
    // notification().
    std::vector<int> got;
  };
  auto* a = tree.root()->make_child<Listener>("a");
  auto* b = a->make_child<Listener>("b");
  tree.notify_all(engine::NOTIFY_BACK_REQUEST);
  EXPECT_EQ(a->got, std::vector<int>{engine::NOTIFY_BACK_REQUEST});
  EXPECT_EQ(b->got, std::vector<int>{engine::NOTIFY_BACK_REQUEST});
}

TEST_F(TreeFixture, ReparentingMovesANodeBetweenParents) {
  Probe* a = add(tree.root(), "a");
  Probe* b = add(tree.root(), "b");
  Probe* c = add(a, "c");
  // Ownership passes through this pointer to the new parent. The node object itself stays the
  // same, so c remains valid throughout.
  auto owned = a->remove_child(c);
  b->add_child(std::move(owned));
  EXPECT_EQ(c->parent(), b);
  EXPECT_EQ(tree.root()->find("b/c"), c);
  EXPECT_EQ(a->child_count(), 0u);
  // Moving an only child to the place it already has must be accepted and change nothing.
  b->move_child(c, 0);
  EXPECT_EQ(c->index_in_parent(), 0);
}
