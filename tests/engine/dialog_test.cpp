// Modal dialogs: they block what lies beneath, answer once and free themselves.
#include <gtest/gtest.h>

#include "engine/draw2d/canvas.h"
#include "engine/scene_tree.h"
#include "engine/widgets/dialog.h"
#include "engine/widgets/ui_root.h"

using namespace engine;

namespace {
// Gives each test its own tree with an 800 × 600 interface root, through which all pointer input
// is sent.
struct DialogTest : ::testing::Test {
  SceneTree tree;
  UiRoot* ui = nullptr;
  void SetUp() override {
    ui = tree.root()->make_child<UiRoot>();
    ui->set_window_size({800, 600});
  }
  // Steps the tree, which also frees closed dialogs, and then draws. The canvas is thrown away, as
  // the tests look at the widgets and not at the picture.
  void frame() {
    tree.step(0.016);
    Canvas c;
    c.begin(800, 600);
    ui->draw(c);
    c.end();
  }
  // Aims at the centre of the control's current rectangle, so run frame() first to have it laid
  // out.
  void click(Control* c) {
    const glm::vec2 p = c->global_rect().center();
    ui->input(InputEvent::pointer_down(p));
    ui->input(InputEvent::pointer_up(p));
  }
};
}  // namespace

TEST_F(DialogTest, ConfirmAnswersOnceAndBlocksWhatLiesBeneath) {
  auto* under = tree.root()->make_child<Button>("밑");
  under->set_rect({0, 0, 200, 200});
  int under_presses = 0;
  under->pressed.connect([&] { ++under_presses; });
  auto* d = tree.root()->make_child<Dialog>("이 아이템을 분해할까요?\n에메랄드 5개를 받아요.", "분해", "취소");
  int yes = 0, no = 0;
  d->confirmed.connect([&] { ++yes; });
  d->cancelled.connect([&] { ++no; });
  frame();
  frame();
  // The panel is centred and the text wrapped inside it.
  const Rect2 panel = d->panel()->global_rect();
  EXPECT_NEAR(panel.center().x, 400, 1);
  EXPECT_NEAR(panel.center().y, 300, 1);
  EXPECT_EQ(panel.w, 520);
  EXPECT_GE(d->text_label()->lines().size(), 2u);
  // The panel spans x 140 to 660, so this point is outside it but over the button beneath. The
  // dialog must block the whole window, not just its panel.
  ui->input(InputEvent::pointer_down({10, 10}));
  ui->input(InputEvent::pointer_up({10, 10}));
  EXPECT_EQ(under_presses, 0);
  click(d->confirm_button());
  EXPECT_EQ(yes, 1);
  EXPECT_TRUE(d->is_closed());
  // On an unanswered dialog close() counts as cancelling; here it must not add a second answer.
  d->close();  // already answered
  EXPECT_EQ(no, 0);
  frame();  // freed at the end of the frame
  // The interface root and the button beneath remain.
  EXPECT_EQ(tree.root()->child_count(), 2u);
  ui->input(InputEvent::pointer_down({10, 10}));
  ui->input(InputEvent::pointer_up({10, 10}));
  EXPECT_EQ(under_presses, 1);
}

TEST_F(DialogTest, MessageDialogAndBackRequest) {
  auto* msg = tree.root()->make_child<Dialog>("갑자기 꺼진 기록이 없어요.", "닫기", "", "꺼짐 기록");
  EXPECT_EQ(msg->cancel_button(), nullptr);
  ASSERT_NE(msg->title_label(), nullptr);
  int ok = 0;
  msg->confirmed.connect([&] { ++ok; });
  // Without a cancel button, closing counts as confirming; the dialog with two buttons below
  // reports cancelled instead.
  msg->close();
  EXPECT_EQ(ok, 1);
  auto* ask = tree.root()->make_child<Dialog>("정말 처음부터 다시 할까요?", "처음부터", "취소");
  int cancelled = 0;
  ask->cancelled.connect([&] { ++cancelled; });
  ask->close();
  EXPECT_EQ(cancelled, 1);
  // On a narrow screen the panel shrinks to fit.
  ui->set_window_size({300, 600});
  auto* narrow = tree.root()->make_child<Dialog>("좁은 화면", "확인");
  frame();
  // The usual 520 does not fit in 300, so the panel takes 260 and leaves 40 for the margins.
  EXPECT_EQ(narrow->panel()->size().x, 260);
}
