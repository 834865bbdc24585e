// The character panel: the 10-character name through the text input (also while a Hangul
// syllable is being composed), the default name, the preset grid with its mark and preview,
// and saving on close.
#include "ui/panels/character_panel.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/text/utf8.h"
#include "panel_fixture.h"

using ui::CharacterPanel;

namespace {

class CharacterPanelTest : public panel_test::PanelFixture {
 public:
  static bool green(engine::Button* b) { return b->theme_stylebox("normal")->bg.g > 0.45f; }
};

}  // namespace

TEST_F(CharacterPanelTest, TheNameTakesTenCharactersAndAnEmptyNameStoresTheDefault) {
  auto* p = open<CharacterPanel>();
  EXPECT_EQ(p->title_lbl->text(), "내 캐릭터");
  engine::LineEdit* f = p->name_field();
  EXPECT_EQ(f->text(), profile->name());
  click(f);
  frame();
  f->set_text("");
  type("라별이와친구들모험대");  // 10 syllables
  EXPECT_EQ(profile->data["name"], "라별이와친구들모험대");
  type("x");
  compose("ㅎ");
  compose("하");
  type("한");
  EXPECT_EQ(f->text(), "라별이와친구들모험대");  // the 11th is refused, composed or not
  EXPECT_EQ(profile->data["name"], "라별이와친구들모험대");

  // Cleared (or only spaces): the field stays empty, the profile holds "모험가".
  engine::InputEvent bs;
  bs.type = engine::InputType::KEY;
  bs.pressed = true;
  bs.key = SDLK_BACKSPACE;
  bs.scancode = SDL_SCANCODE_BACKSPACE;
  for (int i = 0; i < 10; ++i) ui->input(bs);
  EXPECT_EQ(f->text(), "");
  EXPECT_EQ(profile->data["name"], "모험가");
  type("  ");
  EXPECT_EQ(profile->data["name"], "모험가");
  type("별");
  EXPECT_EQ(profile->data["name"], "  별");
  type("\n");
  EXPECT_EQ(f->text(), "  별");  // control characters are refused
}

TEST_F(CharacterPanelTest, ALongStoredNameShowsCutAndStaysUntilEdited) {
  profile->data["name"] = "아주아주아주긴이름입니다";
  auto* p = open<CharacterPanel>();
  EXPECT_EQ(engine::utf8::length(p->name_field()->text()), 10u);
  EXPECT_EQ(profile->data["name"], "아주아주아주긴이름입니다");
}

TEST_F(CharacterPanelTest, APickMarksThePresetAndRebuildsThePreview) {
  auto* p = open<CharacterPanel>();
  ASSERT_EQ(p->preset_buttons().size(), 8u);
  const int builds = p->model_builds();
  EXPECT_TRUE(green(p->preset_buttons()[size_t(profile->skin())]));
  click(p->preset_buttons()[3]);
  frame();
  EXPECT_EQ(profile->data["skin"], 3);
  EXPECT_EQ(p->model_builds(), builds + 1);
  ASSERT_EQ(p->preset_buttons().size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(green(p->preset_buttons()[size_t(i)]), i == 3) << i;
  EXPECT_EQ(on_disk()["skin"], 0);  // not saved until the panel closes
}

TEST_F(CharacterPanelTest, ClosingSavesEvenUnchangedAndCallsBack) {
  int saves = 0;
  const int id = profile->changed.connect([&] { ++saves; });
  auto* p = open<CharacterPanel>();
  click(p->close_button());
  frame();
  profile->changed.disconnect(id);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(all<CharacterPanel>(ui).empty());
}
