// The save-slot panel: cards from the slot files (a damaged file read from its backup), the
// current slot's disabled button, and a pick: a fresh slot set up from the current parent
// options, an existing slot kept as it is, then the callback and the title's rebuild.
#include "ui/panels/slot_panel.h"

#include <gtest/gtest.h>

#include "panel_fixture.h"

using ui::SlotPanel;

namespace {

class SlotPanelTest : public panel_test::PanelFixture {};

}  // namespace

TEST_F(SlotPanelTest, FirstUseShowsNewPlayersAndTheCurrentSlotIsDisabled) {
  auto* p = open<SlotPanel>();
  EXPECT_EQ(p->title_lbl->text(), "누가 할까요?");
  ASSERT_TRUE(p->summary(0).has_value());
  EXPECT_FALSE(p->summary(1).has_value());
  EXPECT_EQ(labels(p, "새 플레이어").size(), 2u);
  EXPECT_EQ(p->card_button(0)->text(), "지금 하는 중");
  EXPECT_TRUE(p->card_button(0)->disabled());
  EXPECT_EQ(p->card_button(2)->text(), "이 플레이어로");
  EXPECT_FALSE(p->card_button(2)->disabled());
  EXPECT_NE(label(p, "플레이어 3"), nullptr);
  EXPECT_NE(label(p, "레벨 1"), nullptr);
  click(p->card_button(0));  // disabled: nothing happens
  frame();
  EXPECT_EQ(titles, 0);
}

TEST_F(SlotPanelTest, AFreshSlotTakesTheParentOptionsAndPinAndGetsItsNameAndPreset) {
  profile->set_par("lives", 20);
  profile->set_par("god", true);
  ASSERT_TRUE(profile->set_pin("4826"));
  const core::Json parent0 = profile->data["parent"];
  auto* p = open<SlotPanel>();
  click(p->card_button(2));
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(titles, 0);  // the title is rebuilt after the press, not inside it
  frame();
  frame();
  EXPECT_EQ(titles, 1);
  EXPECT_EQ(profile->slot, 2);
  const core::Json disk = on_disk();
  EXPECT_EQ(disk["name"], "플레이어 3");
  EXPECT_EQ(disk["skin"], 2);
  EXPECT_EQ(disk["parent"], parent0);  // the PIN's hash included
  EXPECT_EQ(disk["items"].size(), 4u);  // the starter items
  EXPECT_TRUE(profile->check_pin("4826"));
  EXPECT_EQ(engine::files::read(dir.file(core::Profile::SLOT_FILE)).value_or("").substr(0, 1), "2");
}

TEST_F(SlotPanelTest, AnExistingSlotKeepsItsOwnAndADamagedFileShowsItsBackup) {
  profile->switch_slot(1);
  profile->data["name"] = "라별";
  profile->data["skin"] = 5;
  profile->data["level"] = 7;
  profile->set_par("lives", 3);
  profile->save();
  profile->save();  // a second save leaves the first as the backup
  profile->switch_slot(0);
  profile->set_par("lives", 20);
  // Slot 1's own file is damaged; its backup still reads.
  ASSERT_TRUE(engine::files::write(profile->slot_path(1), "{ not json"));
  auto* p = open<SlotPanel>();
  ASSERT_TRUE(p->summary(1).has_value());
  EXPECT_EQ(p->summary(1)->name, "라별");
  EXPECT_NE(label(p, "라별"), nullptr);
  EXPECT_NE(label(p, "레벨 7"), nullptr);
  click(p->card_button(1));
  frame();
  frame();
  EXPECT_EQ(profile->slot, 1);
  EXPECT_EQ(profile->name(), "라별");
  EXPECT_EQ(profile->skin(), 5);
  EXPECT_EQ(profile->par_int("lives", 0), 3);
}

TEST_F(SlotPanelTest, CloseOnlyRemovesThePanel) {
  auto* p = open<SlotPanel>();
  click(p->close_button());
  frame();
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(titles, 0);
  EXPECT_EQ(sounds.back(), "click");
  EXPECT_TRUE(all<SlotPanel>(ui).empty());
}
