// The widget layer: anchors and containers, hit testing with mouse filters and layers, the
// theme chain, buttons, sliders, text fields, scrolling, focus and the interface clock.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>
#include <vector>

#include "engine/draw2d/canvas.h"
#include "engine/files.h"
#include "engine/scene_tree.h"
#include "engine/tween.h"
#include "engine/widgets/widgets.h"

using namespace engine;

namespace {

// Runs a widget tree in an 800 × 600 interface with no window or renderer. Tests add controls
// under screen, settle them with ui->layout() or frame(), send input straight to the UiRoot and
// then look at rectangles, signals and focus. The tree owns the nodes, so the pointers held here
// and in the tests are borrowed and go stale when a node is removed.
struct Ui : ::testing::Test {
  SceneTree tree;
  UiRoot* ui = nullptr;
  Control* screen = nullptr;
  void SetUp() override {
    ui = tree.root()->make_child<UiRoot>();
    ui->set_window_size({800, 600});
    screen = tree.root()->make_child<Control>("screen");
    screen->set_anchors_and_offsets_preset(Preset::FULL_RECT);
    // Without this the full-size screen would itself be hit wherever no other control lies, and
    // tests could not see a press reach nothing.
    screen->set_mouse_filter(MouseFilter::IGNORE);
  }
  // One tick and one draw, as in a running program; the recorded canvas is dropped. Tests run it
  // after adding controls and before pointing at them.
  void frame(double dt = 0.016) {
    tree.step(dt);
    Canvas c;
    c.begin(ui->window_size().x, ui->window_size().y, ui->ui_scale());
    ui->draw(c);
    c.end();
  }
  // Both halves are stored before the || so that the release is sent even when the press was
  // already consumed. Pointer 0 and up stand for fingers; the default is the mouse.
  bool click(glm::vec2 p, int pointer = MOUSE_POINTER) {
    const bool a = ui->input(InputEvent::pointer_down(p, pointer));
    const bool b = ui->input(InputEvent::pointer_up(p, pointer));
    return a || b;
  }
  // The position is relative to the parent. The size is only a starting value: layout raises it to
  // the control's minimum, so a FlowContainer added with height 0 can end up 72 high.
  template <class T>
  T* add(Control* parent, glm::vec2 pos, glm::vec2 size) {
    T* c = parent->make_child<T>();
    c->set_position(pos);
    c->set_size(size);
    return c;
  }
};

// A control with a fixed minimum size.
struct Box : Control {
  // Fixed by the test and independent of fonts or themes, so expected rectangles can be worked out
  // by hand.
  glm::vec2 min;
  explicit Box(glm::vec2 m = {10, 10}) : min(m) {}
  glm::vec2 minimum_size() const override { return min; }
};

// Records the pointer events it sees.
struct Probe : Control {
  std::vector<InputType> seen;
  // The answer gui_input gives: false leaves the event unaccepted, and the mouse filter then
  // decides whether the parent sees it.
  bool accept = false;
  bool gui_input(const InputEvent& e) override {
    seen.push_back(e.type);
    return accept;
  }
};

}  // namespace

TEST_F(Ui, AnchorsOffsetsAndGrowth) {
  auto* c = screen->make_child<Control>();
  c->set_anchors_preset(Preset::BOTTOM_RIGHT);
  // Offsets count from the anchored corner at (800, 600): left 800 − 110 = 690, top 600 − 60 =
  // 540, and 100 × 50 between the sides.
  c->set_offset(SIDE_LEFT, -110), c->set_offset(SIDE_TOP, -60), c->set_offset(SIDE_RIGHT, -10), c->set_offset(SIDE_BOTTOM, -10);
  auto* full = screen->make_child<Control>();
  full->set_anchors_and_offsets_preset(Preset::FULL_RECT, 20);
  auto* centred = screen->make_child<Box>(glm::vec2(200, 100));
  centred->set_anchors_and_offsets_preset(Preset::CENTER);
  // Growing both ways spreads the minimum size evenly around the anchor: 400 − 200 / 2 = 300 and
  // 300 − 100 / 2 = 250.
  centred->set_grow(Grow::BOTH, Grow::BOTH);
  ui->layout();
  EXPECT_EQ(c->rect(), Rect2(690, 540, 100, 50));
  EXPECT_EQ(full->rect(), Rect2(20, 20, 760, 560));
  EXPECT_EQ(centred->rect(), Rect2(300, 250, 200, 100));
  // The interface scale shrinks the visible size; anchored controls follow.
  ui->set_ui_scale(2);
  ui->layout();
  EXPECT_EQ(ui->visible_size(), glm::vec2(400, 300));
  // The same offsets from the new corner at (400, 300): 400 − 110 = 290 and 300 − 60 = 240.
  EXPECT_EQ(c->rect(), Rect2(290, 240, 100, 50));
  EXPECT_EQ(centred->rect(), Rect2(100, 100, 200, 100));
}

TEST_F(Ui, BoxesSeparateExpandAndAlign) {
  auto* row = add<HBoxContainer>(screen, {0, 0}, {300, 40});
  row->set_separation(10);
  auto* a = row->make_child<Box>(glm::vec2(50, 20));
  auto* b = row->make_child<Box>(glm::vec2(30, 20));
  // The only expanding child, so it receives all the width the others leave.
  b->set_h_size_flags(SIZE_EXPAND_FILL);
  auto* c = row->make_child<Box>(glm::vec2(40, 20));
  // Keeps its own height of 20 and is centred in the row's 40, hence y = 10; the others fill the
  // height.
  c->set_v_size_flags(SIZE_SHRINK_CENTER);
  auto* hidden = row->make_child<Box>(glm::vec2(99, 99));
  // A hidden child takes neither width nor a separation, and its height of 99 does not raise the
  // row's minimum.
  hidden->hide();
  ui->layout();
  EXPECT_EQ(a->rect(), Rect2(0, 0, 50, 40));
  EXPECT_EQ(b->rect(), Rect2(60, 0, 190, 40));  // 300 − 50 − 40 − 2·10
  EXPECT_EQ(c->rect(), Rect2(260, 10, 40, 20));
  // 50 + 30 + 40 for the visible children and 2 · 10 between them; the height is that of the
  // tallest.
  EXPECT_EQ(row->combined_minimum_size(), glm::vec2(140, 20));

  // Two expanding children share by ratio; a column with END alignment packs at the bottom.
  auto* col = add<VBoxContainer>(screen, {400, 0}, {100, 200});
  col->set_separation(0);
  col->set_alignment(BoxAlign::END);
  auto* p = col->make_child<Box>(glm::vec2(10, 30));
  auto* q = col->make_child<Box>(glm::vec2(10, 20));
  ui->layout();
  // The children need 30 + 20 of the 200, so END leaves 150 empty above them.
  EXPECT_EQ(p->rect().y, 150);
  EXPECT_EQ(q->rect().y, 180);
  p->set_v_size_flags(SIZE_EXPAND_FILL);
  q->set_v_size_flags(SIZE_EXPAND_FILL);
  q->set_stretch_ratio(3);
  ui->layout();
  // With a default ratio of 1 against 3 the column's 200 splits into 50 and 150.
  EXPECT_EQ(p->rect(), Rect2(0, 0, 100, 50));
  EXPECT_EQ(q->rect(), Rect2(0, 50, 100, 150));
}

TEST_F(Ui, MarginGridCentreAndFlowPlaceTheirChildren) {
  auto* m = add<MarginContainer>(screen, {0, 0}, {100, 100});
  // The order is left, top, right, bottom: the child gets 100 − 5 − 7 = 88 by 100 − 6 − 8 = 86.
  m->set_margins(5, 6, 7, 8);
  auto* inner = m->make_child<Box>();
  auto* grid = add<GridContainer>(screen, {200, 0}, {0, 0});
  grid->set_columns(2);
  grid->set_separation(4, 2);
  std::vector<Box*> cells;
  for (glm::vec2 s : {glm::vec2(10, 10), glm::vec2(30, 5), glm::vec2(20, 15), glm::vec2(5, 5), glm::vec2(8, 8)})
    cells.push_back(grid->make_child<Box>(s));
  auto* centre = add<CenterContainer>(screen, {0, 200}, {100, 50});
  auto* dot = centre->make_child<Box>(glm::vec2(20, 10));
  auto* flow = add<FlowContainer>(screen, {0, 300}, {100, 0});
  flow->set_separation(6, 6);
  std::vector<Box*> chips;
  for (int k = 0; k < 5; ++k) chips.push_back(flow->make_child<Box>(glm::vec2(30, 20)));
  ui->layout();
  ui->layout();  // the flow's height follows the width it was given
  EXPECT_EQ(inner->rect(), Rect2(5, 6, 88, 86));
  // The child's own 10 × 10 plus both margins on each axis.
  EXPECT_EQ(m->combined_minimum_size(), glm::vec2(22, 24));
  // Columns take their widest cell, 20 and 30, with 4 between them: 54. Rows take their tallest,
  // 10, 15 and 8, with two gaps of 2.
  EXPECT_EQ(grid->size(), glm::vec2(54, 15 + 10 + 2 * 2 + 8));
  EXPECT_EQ(cells[1]->rect(), Rect2(24, 0, 30, 10));
  EXPECT_EQ(cells[2]->rect(), Rect2(0, 12, 20, 15));
  // The fifth cell starts the third row at 10 + 2 + 15 + 2 = 29 and is stretched to its column's
  // width of 20.
  EXPECT_EQ(cells[4]->rect(), Rect2(0, 29, 20, 8));
  EXPECT_EQ(dot->rect(), Rect2(40, 20, 20, 10));
  EXPECT_EQ(chips[2]->rect().pos(), glm::vec2(0, 26));  // three 30-wide chips need 102 > 100
  EXPECT_EQ(chips[3]->rect().pos(), glm::vec2(36, 26));
  EXPECT_EQ(chips[4]->rect().pos(), glm::vec2(0, 52));
  // Three rows of 20 with two gaps of 6.
  EXPECT_EQ(flow->size().y, 72);
}

TEST_F(Ui, TopmostControlTakesThePointerAndFiltersDecideWhatPasses) {
  // bottom and parent are siblings over the same area, with parent later and so in front; top is a
  // child of parent. Their overlap at (100, 100) is where each case presses.
  auto* bottom = add<Probe>(screen, {0, 0}, {200, 200});
  auto* parent = add<Probe>(screen, {0, 0}, {200, 200});
  auto* top = add<Probe>(parent, {50, 50}, {100, 100});
  frame();
  struct Case {
    MouseFilter parent_filter, top_filter;
    bool top_accepts;
    size_t bottom_n, parent_n, top_n;
    bool consumed;
  };
  const std::vector<Case> cases = {
      {MouseFilter::STOP, MouseFilter::STOP, false, 0, 0, 1, true},     // stop: kept, even unaccepted
      {MouseFilter::STOP, MouseFilter::PASS, false, 0, 1, 1, true},     // pass: on to the parent
      {MouseFilter::PASS, MouseFilter::PASS, false, 0, 1, 1, false},    // nobody stops it
      {MouseFilter::STOP, MouseFilter::PASS, true, 0, 0, 1, true},      // accepted: no further
      {MouseFilter::STOP, MouseFilter::IGNORE, false, 0, 1, 0, true},   // ignore: the parent is hit
      {MouseFilter::IGNORE, MouseFilter::IGNORE, false, 1, 0, 0, true}, // both ignore: what lies beneath
  };
  for (const auto& c : cases) {
    // The same three controls serve all the cases, so what they saw before is cleared first.
    bottom->seen.clear(), parent->seen.clear(), top->seen.clear();
    parent->set_mouse_filter(c.parent_filter);
    top->set_mouse_filter(c.top_filter);
    top->accept = c.top_accepts;
    frame();
    EXPECT_EQ(ui->input(InputEvent::pointer_down({100, 100})), c.consumed);
    // Ends the press, so that the next case does not begin with the pointer still held.
    ui->input(InputEvent::pointer_up({100, 100}));
    // Reduced to 0 or 1 because a control that takes the press can also see the release and other
    // pointer events.
    EXPECT_EQ(bottom->seen.size() > 0 ? 1u : 0u, c.bottom_n);
    EXPECT_EQ(parent->seen.size() > 0 ? 1u : 0u, c.parent_n);
    EXPECT_EQ(top->seen.size() > 0 ? 1u : 0u, c.top_n);
  }
}

TEST_F(Ui, LayersHiddenControlsAndClipsInHitTesting) {
  auto* over = add<Probe>(screen, {0, 0}, {100, 100});
  // A higher layer wins over tree order, which otherwise puts the later sibling in front.
  over->set_layer(10);
  auto* later = add<Probe>(screen, {0, 0}, {100, 100});  // later in the tree, lower layer
  frame();
  EXPECT_EQ(ui->control_at({50, 50}), over);
  over->hide();
  frame();
  EXPECT_EQ(ui->control_at({50, 50}), later);
  // Transparent still counts; hidden does not.
  later->set_modulate({1, 1, 1, 0});
  frame();
  EXPECT_EQ(ui->control_at({50, 50}), later);
  // A clipping parent cuts its children's pointer area.
  auto* clip = add<Control>(screen, {300, 300}, {50, 50});
  clip->set_clip_contents(true);
  clip->set_mouse_filter(MouseFilter::IGNORE);
  auto* big = add<Probe>(clip, {0, 0}, {200, 200});
  frame();
  EXPECT_EQ(ui->control_at({320, 320}), big);
  // The child spans 300 to 500, so the point is inside it, but the clip ends at 350.
  EXPECT_EQ(ui->control_at({380, 380}), nullptr);
  // A scaled control is hit where it is drawn.
  auto* grown = add<Probe>(screen, {500, 0}, {100, 100});
  grown->set_pivot_offset({50, 50});
  grown->set_scale({2, 2});
  frame();
  // Doubled about its centre at (550, 50), the control spans x 450 to 650 and y −50 to 150;
  // unscaled it would begin at x = 500.
  EXPECT_EQ(ui->control_at({455, 5}), grown);
}

TEST_F(Ui, InputHooksRunFirstAndUnhandledHooksLast) {
  auto* button = add<Button>(screen, {0, 0}, {100, 50});
  int presses = 0;
  button->pressed.connect([&] { ++presses; });
  std::vector<std::string> order;
  auto* owner = screen->make_child<Node>("hook_owner");
  // Returning true consumes the event before a widget can see it. The owner node limits how long
  // the hook lives.
  ui->add_input_hook(owner, [&](const InputEvent& e) {
    order.push_back("hook");
    return e.is_touch();  // takes touches only
  });
  // Has no owner, so it stays when the other hook goes.
  ui->add_unhandled_hook(nullptr, [&](const InputEvent&) {
    order.push_back("unhandled");
    return true;
  });
  frame();
  EXPECT_TRUE(click({10, 10}, 0));
  EXPECT_EQ(presses, 0);  // the hook took the finger
  EXPECT_TRUE(click({10, 10}));
  EXPECT_EQ(presses, 1);
  order.clear();
  ui->input(InputEvent::key_event(SDLK_F5, true));
  // The hook declines the key and no widget wants F5, so it comes through to the unhandled hook.
  EXPECT_EQ(order, (std::vector<std::string>{"hook", "unhandled"}));
  // A hook stops with its owner.
  owner->queue_free();
  // queue_free() takes effect at the end of a step, so the hook is gone only after this frame.
  frame();
  EXPECT_TRUE(click({10, 10}, 0));
  // The same finger tap that was swallowed above now reaches the button.
  EXPECT_EQ(presses, 2);
}

TEST_F(Ui, ThemeItemsInheritDownTheTree) {
  auto window = std::make_shared<Theme>();
  window->set_color("Label", "font_color", {1, 0, 0, 1});
  window->set_font_size("Label", "font_size", 30);
  window->set_default_font_size(22);
  ui->set_theme(window);
  auto branch = std::make_shared<Theme>();
  branch->set_color("Label", "font_color", {0, 1, 0, 1});
  auto* panel = screen->make_child<Control>();
  auto* plain = screen->make_child<Label>("a");
  auto* deep_parent = panel->make_child<Node>("plain node");
  auto* deep = deep_parent->make_child<Label>("b");
  auto* own = panel->make_child<Label>("c");
  own->add_color_override("font_color", {0, 0, 1, 1});
  auto* button = panel->make_child<Button>("d");
  EXPECT_EQ(plain->theme_color("font_color"), Color(1, 0, 0, 1));
  // The theme is set after the children exist, and the lookups below must see it at once, without
  // a frame.
  panel->set_theme(branch);
  EXPECT_EQ(deep->theme_color("font_color"), Color(0, 1, 0, 1));  // through a plain node too
  EXPECT_EQ(deep->theme_font_size(), 30);                          // what the branch lacks: the window's
  EXPECT_EQ(own->theme_color("font_color"), Color(0, 0, 1, 1));
  // The window's size of 30 belongs to Label and must not leak into other types.
  EXPECT_EQ(button->theme_font_size(), 22);  // no Button size anywhere: the default size
  EXPECT_TRUE(button->theme_stylebox("normal"));  // the engine's fallback look
  // Variations are asked before the type.
  branch->set_color("Title", "font_color", {1, 1, 0, 1});
  deep->set_theme_type_variation("Title");
  EXPECT_EQ(deep->theme_color("font_color"), Color(1, 1, 0, 1));
}

TEST_F(Ui, ButtonPressesOnReleaseInsideAndNotWhenDisabled) {
  auto* b = add<Button>(screen, {10, 10}, {100, 40});
  int presses = 0;
  b->pressed.connect([&] { ++presses; });
  frame();
  EXPECT_TRUE(click({20, 20}));
  EXPECT_EQ(presses, 1);
  // Down inside, up outside: no press, and the button saw the release.
  ui->input(InputEvent::pointer_down({20, 20}));
  EXPECT_TRUE(b->is_held());
  EXPECT_EQ(b->draw_state(), Button::DrawState::PRESSED);
  ui->input(InputEvent::pointer_up({500, 500}));
  EXPECT_FALSE(b->is_held());
  EXPECT_EQ(presses, 1);
  b->set_disabled(true);
  // A disabled button still consumes the click although it does not press.
  EXPECT_TRUE(click({20, 20}));  // still covers what lies beneath
  EXPECT_EQ(presses, 1);
  // Toggles and keys.
  b->set_disabled(false);
  b->set_toggle_mode(true);
  bool last = false;
  b->toggled.connect([&](bool on) { last = on; });
  // Key events go to the focused control, so the button needs the focus before Return can press
  // it.
  b->grab_focus();
  ui->input(InputEvent::key_event(SDLK_RETURN, true));
  EXPECT_TRUE(last);
  EXPECT_TRUE(b->is_pressed());
  // In toggle mode a press emits pressed as well as toggled, and the key needs no release.
  EXPECT_EQ(presses, 2);
  // Hover follows the mouse.
  ui->input(InputEvent::pointer_move({30, 30}));
  EXPECT_TRUE(b->is_hovered());
  ui->input(InputEvent::pointer_move({300, 300}));
  EXPECT_FALSE(b->is_hovered());
}

TEST_F(Ui, SliderDragsSnapsAndReportsTheEndOfTheDrag) {
  auto* s = add<HSlider>(screen, {0, 0}, {200, 30});
  s->set_range(0.8, 1.4, 0.05);
  s->set_value(1.0);
  std::vector<double> values;
  std::vector<bool> ends;
  s->value_changed.connect([&](double v) { values.push_back(v); });
  s->drag_ended.connect([&](bool changed) { ends.push_back(changed); });
  frame();
  // The press alone already moves the value; the slider does not wait for a drag.
  ui->input(InputEvent::pointer_down({0, 15}));
  EXPECT_DOUBLE_EQ(s->value(), 0.8);
  ui->input(InputEvent::pointer_move({1000, 15}));  // past the end: clamped
  EXPECT_DOUBLE_EQ(s->value(), 1.4);
  EXPECT_TRUE(ends.empty());
  ui->input(InputEvent::pointer_up({1000, 15}));
  // Reported once, on release, with true because the value differs from the 1.0 the drag began
  // with.
  EXPECT_EQ(ends, std::vector<bool>{true});
  // One change from the press and one from the move. The first set_value came before the
  // connection, and the release adds nothing.
  EXPECT_EQ(values.size(), 2u);
  s->set_value(1.0);
  s->set_value(1.0333);
  // Steps count from the minimum: (1.0333 − 0.8) / 0.05 is about 4.67, which rounds to 5 steps, or
  // 1.05.
  EXPECT_NEAR(s->value(), 1.05, 1e-9);
  s->set_value(std::nan(""));
  // NaN compares false with both limits and could slip through a plain clamp; it has to end at the
  // minimum.
  EXPECT_DOUBLE_EQ(s->value(), 0.8);
}

TEST_F(Ui, TextFieldTakesKoreanTextUpToItsLimit) {
  auto* f = add<LineEdit>(screen, {0, 0}, {300, 40});
  // The limit counts characters, not bytes: four Hangul syllables are twelve bytes in UTF-8.
  f->set_max_length(4);
  f->set_placeholder("이름");
  std::vector<std::pair<bool, Rect2>> requests;
  // Called with true when a field starts taking text and with false when it stops.
  ui->set_text_input_handler([&](bool on, const Rect2& r) { requests.push_back({on, r}); });
  std::vector<std::string> changes;
  f->text_changed.connect([&](const std::string& t) { changes.push_back(t); });
  frame();
  click({10, 10});
  ASSERT_TRUE(f->has_focus());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].first);
  ui->input(InputEvent::text_editing("ㄹ"));
  EXPECT_EQ(f->composition(), "ㄹ");
  // Text still being composed is kept apart from the field's text and emits no text_changed.
  EXPECT_EQ(f->text(), "");
  ui->input(InputEvent::text_input("라"));
  ui->input(InputEvent::text_input("별이\n와요"));  // control characters dropped, cut at the limit
  // One syllable was there and the newline does not count, so three more fit and the last one is
  // cut.
  EXPECT_EQ(f->text(), "라별이와");
  EXPECT_TRUE(f->composition().empty());
  ui->input(InputEvent::key_event(SDLK_LEFT, true));
  // The caret went from 4 to 3, so this deletes the third syllable and leaves the caret at 2.
  ui->input(InputEvent::key_event(SDLK_BACKSPACE, true));
  EXPECT_EQ(f->text(), "라별와");
  EXPECT_EQ(f->caret(), 2);
  // One signal for each edit of the text; composing and moving the caret add none.
  EXPECT_EQ(changes, (std::vector<std::string>{"라", "라별이와", "라별와"}));
  std::string submitted;
  f->text_submitted.connect([&](const std::string& t) { submitted = t; });
  ui->input(InputEvent::key_event(SDLK_RETURN, true));
  EXPECT_EQ(submitted, "라별와");
  // A press elsewhere ends the input.
  click({700, 500});
  EXPECT_FALSE(f->has_focus());
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_FALSE(requests[1].first);
  f->set_text("다섯글자넘게");
  // Text set from code is cut at the same limit as typed text.
  EXPECT_EQ(f->text(), "다섯글자");
}

TEST_F(Ui, ScrollContainerScrollsItsColumnAndTouchDragsTurnIntoScrolls) {
  auto* scroll = add<ScrollContainer>(screen, {0, 0}, {200, 100});
  auto* col = scroll->make_child<VBoxContainer>();
  col->set_separation(0);
  std::vector<Button*> rows;
  for (int k = 0; k < 10; ++k) {
    auto* b = col->make_child<Button>("줄");
    b->set_custom_minimum_size({0, 40});
    rows.push_back(b);
  }
  frame();
  EXPECT_TRUE(scroll->bar_shown());
  EXPECT_EQ(col->size().x, 200 - 16);  // the bar takes its room
  // Ten rows of 40 make 400, of which the window shows 100.
  EXPECT_EQ(scroll->max_scroll(), 300);
  ui->input(InputEvent::wheel({50, 50}, -1));
  frame();
  EXPECT_EQ(scroll->scroll(), 60);
  // One wheel notch scrolls 60, and the third row starts at 2 · 40 = 80, so it shows at 20.
  EXPECT_EQ(rows[2]->global_rect().y, 20);
  // Children outside the window cannot be pressed through it.
  EXPECT_EQ(ui->control_at({50, 150}), nullptr);
  // A finger that moves turns into a scroll and the button under it is not pressed.
  int presses = 0;
  for (auto* b : rows) b->pressed.connect([&] { ++presses; });
  ui->input(InputEvent::pointer_down({50, 50}, 0));
  ui->input(InputEvent::pointer_move({50, 30}, 0));
  ui->input(InputEvent::pointer_up({50, 30}, 0));
  // The content follows the finger: 20 up adds 20 to the 60 already scrolled.
  EXPECT_EQ(scroll->scroll(), 80);
  EXPECT_EQ(presses, 0);
  frame();
  EXPECT_TRUE(click({50, 50}, 0));  // a tap still presses
  EXPECT_EQ(presses, 1);
  // A cover drawn above the area keeps fingers from scrolling it.
  auto* cover = add<Probe>(screen, {0, 0}, {200, 100});
  frame();
  const float before = scroll->scroll();
  ui->input(InputEvent::pointer_down({50, 50}, 0));
  ui->input(InputEvent::pointer_move({50, 10}, 0));
  ui->input(InputEvent::pointer_up({50, 10}, 0));
  // The cover is a sibling in front of the scroll area, not its child, so a drag that starts on it
  // belongs to the cover.
  EXPECT_EQ(scroll->scroll(), before);
  cover->queue_free();
  frame();
  // Focus moving to a row out of view scrolls it in.
  rows[9]->grab_focus();
  // The last row spans 360 to 400, so only the full scroll of 300 shows it whole. The scroll
  // changes with the focus, with no frame between.
  EXPECT_EQ(scroll->scroll(), 300);
  rows[0]->grab_focus();
  EXPECT_EQ(scroll->scroll(), 0);
}

TEST_F(Ui, FocusMovesByTabAndDirectionAndSkipsHiddenOrUnfocusable) {
  auto* a = add<Button>(screen, {0, 0}, {50, 50});
  auto* b = add<Button>(screen, {100, 0}, {50, 50});
  auto* c = add<Button>(screen, {0, 100}, {50, 50});
  auto* none = add<Button>(screen, {200, 0}, {50, 50});
  none->set_focus_mode(FocusMode::NONE);
  frame();
  ui->input(InputEvent::key_event(SDLK_TAB, true));
  // With nothing focused, Tab starts at the first control in the tree.
  EXPECT_EQ(ui->focus(), a);
  ui->input(InputEvent::key_event(SDLK_RIGHT, true));
  EXPECT_EQ(ui->focus(), b);
  ui->input(InputEvent::key_event(SDLK_RIGHT, true));
  EXPECT_EQ(ui->focus(), b);  // nothing further right that takes the focus
  ui->input(InputEvent::key_event(SDLK_TAB, true));
  // Tab follows tree order rather than position, and c is the next control after b.
  EXPECT_EQ(ui->focus(), c);
  c->hide();
  EXPECT_EQ(ui->focus(), nullptr);  // hiding drops the focus
  ui->input(InputEvent::key_event(SDLK_TAB, true));
  ui->input(InputEvent::key_event(SDLK_TAB, true));
  // With the focus dropped, Tab begins again at a and the second one reaches b.
  EXPECT_EQ(ui->focus(), b);
}

TEST_F(Ui, InterfaceTweensAndTheClockRunWhileTheGameIsPaused) {
  auto* game = tree.root()->make_child<Node>("world");
  // STOP holds this branch while the tree is paused. The label inside it still has to animate,
  // because ui_tween does not follow the game's pause.
  game->set_pause_mode(PauseMode::STOP);
  auto* label = game->make_child<Label>("멈춤");
  float alpha = 1;
  ui_tween(label)->to(&alpha, 0.0f, 0.5);
  tree.set_paused(true);
  const double t0 = ui->time();
  for (int k = 0; k < 40; ++k) frame(0.016);
  EXPECT_NEAR(ui->time() - t0, 0.64, 1e-9);
  // 40 · 0.016 = 0.64 s is longer than the tween's 0.5 s, so it has ended exactly on its target.
  EXPECT_EQ(alpha, 0.0f);
}

TEST_F(Ui, LabelsWrapToTheirWidthAndAlign) {
  auto font = Font::load(files::root_path("assets/fonts/Galmuri11-Bold.ttf"));
  auto* l = add<Label>(screen, {0, 0}, {200, 0});
  l->add_font_override("font", font);
  l->add_font_size_override("font_size", 22);
  l->add_constant_override("line_spacing", 4);
  l->set_text("라별이와 함께하는 보라뫼 던전에 오신 것을 환영해요");
  l->set_autowrap(true);
  frame();
  // The label's height depends on how the text wraps at its width, so the size gets a second frame
  // to settle.
  frame();
  ASSERT_EQ(l->lines().size(), 3u);
  // A line is 26 high at this size, an ascent of 22 and a descent of 4, and the spacing of 4 comes
  // only between lines.
  EXPECT_EQ(l->size(), glm::vec2(200, 3 * 26 + 2 * 4));
  l->set_align(HAlign::RIGHT);
  // The origin's y is the baseline, one ascent below the top.
  EXPECT_EQ(l->line_origin(0), glm::vec2(200 - l->lines()[0].width, 22));
  l->set_align(HAlign::CENTER);
  // The second baseline lies a line height and a spacing lower, 26 + 4.
  EXPECT_EQ(l->line_origin(1).y, 22 + 30);
  // Without wrapping the label is as wide as its text.
  auto* one = screen->make_child<Label>("안녕");
  one->add_font_override("font", font);
  one->add_font_size_override("font_size", 22);
  // Two Hangul syllables, each one em of 22 wide.
  EXPECT_EQ(one->combined_minimum_size(), glm::vec2(44, 26));
}

TEST(UiTeardown, ControlsOutliveTheirUiRootSafely) {
  // Controls added before the UiRoot are destroyed after it when the tree goes.
  auto tree = std::make_unique<SceneTree>();
  auto* early = tree->root()->make_child<Button>("먼저");
  auto* ui = tree->root()->make_child<UiRoot>();
  auto* late = tree->root()->make_child<Label>("나중");
  ui->layout();
  // Makes the root hold a reference to the button, so that teardown has a link to undo in both
  // directions.
  early->grab_focus();
  EXPECT_EQ(ui->focus(), early);
  EXPECT_EQ(late->ui(), ui);
  tree.reset();  // no use of the freed UiRoot
}

TEST_F(Ui, HandlersMayFreeTheWidgetTheyCameFrom) {
  // A screen that rebuilds itself from a press destroys the pressed button at once.
  auto* b = add<Button>(screen, {0, 0}, {100, 50});
  b->set_toggle_mode(true);
  int after = 0;
  // The toggle signal comes before pressed, so after this handler the button must not touch its
  // own members or emit again.
  b->toggled.connect([&](bool) { screen->remove_child(b); });  // the unique_ptr drops here
  b->pressed.connect([&] { ++after; });                        // never reached: the button is gone
  frame();
  EXPECT_TRUE(click({10, 10}));
  EXPECT_EQ(after, 0);
  EXPECT_EQ(screen->child_count(), 0u);
  auto* s = add<HSlider>(screen, {0, 0}, {100, 20});
  s->value_changed.connect([&](double) { screen->remove_child(s); });
  frame();
  // The press at 90 of 100 changes the value, so the slider is freed in the middle of handling its
  // own press, which must still count as consumed.
  EXPECT_TRUE(click({90, 10}));
  EXPECT_EQ(screen->child_count(), 0u);
  auto* f = add<LineEdit>(screen, {0, 0}, {100, 30});
  std::string got;
  f->text_changed.connect([&](const std::string& t) {
    screen->remove_child(f);
    got = t;  // the text outlives its field
  });
  frame();
  click({10, 10});
  ui->input(InputEvent::text_input("가"));
  EXPECT_EQ(got, "가");
  // Removing the focused field has to clear the root's focus, or it would point at freed memory.
  EXPECT_EQ(ui->focus(), nullptr);
}

TEST_F(Ui, InterfaceClockWorkMayChangeTheTree) {
  struct Blinker : Control {
    Control* victim = nullptr;
    double seen = 0;
    // Runs on the interface clock, so it is called even though the tree is paused below.
    void ui_process(double dt) override {
      seen += dt;
      if (victim) {
        // The removed node is a sibling of the one being processed, so whoever walks the children
        // has to cope with the list shrinking and then growing during the call.
        parent()->remove_child(victim);  // freed at once, mid-frame
        // Cleared so that the second frame does not remove and add again.
        victim = nullptr;
        parent()->make_child<Label>("새로");
      }
    }
  };
  auto* b = screen->make_child<Blinker>();
  b->victim = screen->make_child<Label>("옛것");
  tree.set_paused(true);
  frame(0.25);
  frame(0.25);
  EXPECT_DOUBLE_EQ(b->seen, 0.5);
  // The blinker and the new label, which was added at the end and so is child 1.
  ASSERT_EQ(screen->child_count(), 2u);
  EXPECT_EQ(static_cast<Label*>(screen->child(1))->text(), "새로");
}
