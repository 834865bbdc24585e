// The inventory on a fixture profile: layout by width, the sorted grid and its tabs, the detail
// column's lines, the enchantment flow, equipping, taking off and salvaging, each on disk.
#include <gtest/gtest.h>

#include "core/data/data.h"
#include "support/screen_fixture.h"
#include "ui/screens/hero_preview.h"
#include "ui/screens/inventory_screen.h"

namespace {

using namespace screen_test;
namespace Data = core::data;
using ui::InventoryScreen;

// Each test starts from the same six items and then calls open(). A test that needs other records
// writes them into the profile before open(). The uids are kept as fields so that slots,
// selections and saved equipment can be compared by item, not by position.
struct InventoryTest : ScreenFixture {
  // uids of the fixture's items
  int sword9 = 0, diamond3 = 0, sword5 = 0, bow4 = 0, armor2 = 0, totem1 = 0;

  void SetUp() override {
    ScreenFixture::SetUp();
    // The list is emptied so that sword9, added first, sits at index 0. The enchantment test reads
    // it back from disk as items[0], so a new item must go after it.
    profile->data["items"] = Json::array();
    profile->data["equip"] = {{"melee", 0}, {"ranged", 0}, {"armor", 0}, {"art1", 0}, {"art2", 0}, {"art3", 0}};
    // The only fixture item with an enchantment slot. Two options are needed so that buying one
    // can be seen to shut the other.
    sword9 = item("sword", 9, 0, {slot({"sharpness", "smiting"})});
    diamond3 = item("diamond_sword", 3, 2, {});
    sword5 = item("sword", 5, 0, {});
    bow4 = item("bow", 4, 0, {});
    armor2 = item("hunters_armor", 2, 0, {});
    totem1 = item("totem_regen", 1, 0, {});
    // Wearing the middle sword gives the comparison both signs: sword9 shows 9 - 5 = +4 and
    // diamond3 shows 3 - 5 = -2.
    profile->data["equip"]["melee"] = sword5;
    profile->data["equip"]["art1"] = totem1;
    profile->data["level"] = 7;  // six enchantment points
    profile->data["new_items"] = 3;
    // Saving comes after all the edits, so the file starts out equal to memory. The new-item test
    // relies on it: opening sets the count to 0 in memory while the file still says 3.
    profile->save();
  }
  // A slot nobody has bought from: pick is an index into opts, with -1 for none, and tier 0 means
  // nothing paid. The first purchase of the first option turns this into pick 0, tier 1.
  static Json slot(std::vector<std::string> opts) { return {{"opts", opts}, {"pick", -1}, {"tier", 0}}; }
  // Replaces whatever slots make_item gave the item, so a test knows exactly which enchantments
  // are on offer. The uid returned is the one found on the record after add_item.
  int item(const std::string& id, int power, int rarity, Json slots) {
    Json it = profile->make_item(id, power, rarity);
    it["slots"] = slots;
    return profile->add_item(it)["uid"];
  }
  // Runs two frames before handing the screen back, so tests measure and click a screen that has
  // already been through the frame loop. The resize test likewise waits two frames after each
  // change of window size.
  InventoryScreen* open() {
    auto* s = add<InventoryScreen>(services());
    s->setup(&host);
    frame();
    frame();
    return s;
  }
  // Reads the order from the grid's children and turns each back into a uid by comparing it with
  // grid_slot(). Hidden children and those waiting to be deleted are skipped, or slots from before
  // a tab change could be counted. Only the six fixture uids are recognised; a slot for another
  // item is silently left out.
  std::vector<int> grid_uids(InventoryScreen* s) {
    std::vector<int> out;
    for (const auto& ch : s->grid()->children()) {
      auto* c = dynamic_cast<engine::Control*>(ch.get());
      if (!c || !c->visible() || ch->is_queued_for_deletion()) continue;
      for (int uid : {sword9, diamond3, sword5, bow4, armor2, totem1})
        if (s->grid_slot(uid) == c) out.push_back(uid);
    }
    return out;
  }
  // Collects labels only. Texts on buttons, such as enchantment options and salvage, have to be
  // looked up with button() or buttons().
  std::vector<std::string> detail_texts(InventoryScreen* s) {
    std::vector<std::string> out;
    for (auto* l : all<engine::Label>(s->detail())) out.push_back(l->text());
    return out;
  }
  // Compares the whole line, spaces included; a check on a prefix has to go through detail_texts()
  // itself.
  bool has_text(InventoryScreen* s, const std::string& t) {
    for (const auto& x : detail_texts(s))
      if (x == t) return true;
    return false;
  }
};

TEST(InventoryLayout, PanelFiguresByWidth) {
  struct Case {
    float w, side, left;
    int cols;
  };
  // The widths fit 26% and 23% of the window, held within 290 to 400 and 270 to 330. At 1280 that
  // is 332.8 and 294.4; at 800 the shares would be 208 and 184, so the lower limits apply, and
  // from 1600 on the upper ones do.
  const std::vector<Case> cases = {
      {1280, 332.8f, 294.4f, 6}, {800, 290, 270, 2}, {2400, 400, 330, 10}, {1600, 400, 330, 8}};
  for (const auto& c : cases) {
    EXPECT_NEAR(InventoryScreen::side_width(c.w), c.side, 1e-3) << c.w;
    EXPECT_NEAR(InventoryScreen::left_width(c.w), c.left, 1e-3) << c.w;
    EXPECT_EQ(InventoryScreen::grid_columns(c.w), c.cols) << c.w;
  }
}

TEST_F(InventoryTest, PanelsFollowTheWindowWidth) {
  auto* s = open();
  EXPECT_GE(s->left_panel()->rect().w, 294.4f);
  EXPECT_GE(s->right_panel()->rect().w, 332.8f);
  EXPECT_GE(s->middle_panel()->rect().w, 200);
  EXPECT_EQ(s->grid()->columns(), 6);
  // Wide first, then narrow, so the column count has to rise from 6 to 10 and also come back down
  // to 2.
  ui->set_window_size({2400, 1000});
  frame();
  frame();
  EXPECT_EQ(s->grid()->columns(), 10);
  EXPECT_GE(s->right_panel()->rect().w, 400);
  ui->set_window_size({800, 600});
  frame();
  frame();
  EXPECT_EQ(s->grid()->columns(), 2);
}

TEST_F(InventoryTest, OpeningSelectsTheWornWeaponAndPutsOutTheNewItemCount) {
  auto* s = open();
  EXPECT_EQ(s->sel_uid, sword5);
  EXPECT_EQ(s->tab, "all");
  EXPECT_EQ(profile->data["new_items"], 0);
  EXPECT_EQ(on_disk()["new_items"], 3) << "the count reaches the file with the next save";
  EXPECT_EQ(s->title_lbl->text(), "인벤토리");
  EXPECT_EQ(s->stats_line()->text(), "레벨 7   파워 3\n최대 체력 120\n에메랄드 0\n마법 부여 포인트 6 / 6");
  EXPECT_GT(session.stats_recomputed, 0);
}

TEST_F(InventoryTest, StatsLineWithoutAHeroShows100) {
  session.hero = false;
  auto* s = open();
  // The newline in the searched text ends the number, so a value such as 1000 would not pass for
  // 100.
  EXPECT_NE(s->stats_line()->text().find("최대 체력 100\n"), std::string::npos);
}

TEST_F(InventoryTest, WithoutAMeleeWeaponNothingIsSelected) {
  // The totem stays worn in art1, which shows that another worn item does not take over the
  // opening selection.
  profile->data["equip"]["melee"] = 0;
  auto* s = open();
  EXPECT_EQ(s->sel_uid, 0);
  EXPECT_EQ(detail_texts(s), std::vector<std::string>{"아이템을 골라 주세요"});
}

TEST_F(InventoryTest, GridIsSortedAndFilteredByTab) {
  auto* s = open();
  // Rarity goes before power here: diamond3 has power 3 but rarity 2, so it precedes sword9. The
  // five common items follow with powers 9, 5, 4, 2 and 1.
  EXPECT_EQ(grid_uids(s), (std::vector<int>{diamond3, sword9, sword5, bow4, armor2, totem1}));
  // Worn items carry the "E"; the selection has its own look.
  EXPECT_NE(s->grid_slot(sword5)->find("Equipped"), nullptr);
  EXPECT_NE(s->grid_slot(totem1)->find("Equipped"), nullptr);
  EXPECT_EQ(s->grid_slot(sword9)->find("Equipped"), nullptr);
  const auto sel = s->grid_slot(sword5)->theme_stylebox("normal");
  EXPECT_EQ(sel->bg, (engine::Color{0.25f, 0.24f, 0.12f, 1}));
  EXPECT_EQ(sel->border[engine::SIDE_TOP], 4);
  EXPECT_NE(s->grid_slot(sword9)->theme_stylebox("normal")->bg, sel->bg);
  struct Case {
    std::string tab;
    std::vector<int> uids;
  };
  // The "all" tab comes last, so the test also sees the filter lifted again after the narrower
  // tabs.
  const std::vector<Case> cases = {{"melee", {diamond3, sword9, sword5}}, {"ranged", {bow4}},
                                   {"armor", {armor2}},                  {"artifact", {totem1}},
                                   {"all", {diamond3, sword9, sword5, bow4, armor2, totem1}}};
  for (const auto& c : cases) {
    sounds.clear();
    click(s->tab_button(c.tab));
    frame();
    EXPECT_EQ(s->tab, c.tab);
    EXPECT_EQ(grid_uids(s), c.uids) << c.tab;
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});
    for (const char* t : InventoryScreen::TABS) {
      // c.tab is a std::string, so this compares the text; two plain char pointers would compare
      // addresses.
      const engine::Color tint = t == c.tab ? engine::Color{1, 1, 0.6f, 1} : engine::Color{1, 1, 1, 1};
      EXPECT_EQ(s->tab_button(t)->modulate(), tint) << t;
    }
  }
}

TEST_F(InventoryTest, PressingASlotSelectsItsItem) {
  auto* s = open();
  sounds.clear();
  click(s->grid_slot(bow4));
  EXPECT_EQ(s->sel_uid, bow4);
  EXPECT_EQ(sounds, std::vector<std::string>{"click"});
  frame();
  click(s->equip_slot("art1"));
  EXPECT_EQ(s->sel_uid, totem1);
  frame();
  click(s->equip_slot("armor"));  // empty: ignored
  EXPECT_EQ(s->sel_uid, totem1);
  // The bow and the totem made one click sound each; the press on the empty armour slot added
  // none.
  EXPECT_EQ(sounds.size(), 2u);
  // Empty equipment slots show their faint placeholder.
  EXPECT_NE(s->equip_slot("armor")->find("Placeholder"), nullptr);
  EXPECT_NE(s->equip_slot("art2")->find("Placeholder"), nullptr);
}

TEST_F(InventoryTest, DetailLinesAndComparison) {
  auto* s = open();
  click(s->grid_slot(sword9));
  frame();
  const auto row = Data::item("sword");
  // The expected number is worked out from the item's data row and the power multiplier, so
  // changing the sword's damage in the data does not break this check.
  const int dmg = static_cast<int>(Data::round_half_away(row.dmg * Data::power_mult(9)));
  EXPECT_TRUE(has_text(s, "검")) << "the name";
  EXPECT_TRUE(has_text(s, "일반 · 근접 무기 · 파워 9"));
  EXPECT_TRUE(has_text(s, "피해량: " + std::to_string(dmg)));
  EXPECT_TRUE(has_text(s, "공격 속도: 빠름"));
  EXPECT_TRUE(has_text(s, "사거리: 보통   연속 공격: 3"));
  EXPECT_TRUE(has_text(s, "▲ 지금 장비보다 파워 +4 (더 강해요!)"));
  EXPECT_TRUE(has_text(s, std::string(row.desc)));
  click(s->grid_slot(diamond3));
  frame();
  // Only power is compared: diamond3 is rarer than the worn sword and still shows as weaker.
  EXPECT_TRUE(has_text(s, "▼ 지금 장비보다 파워 -2"));
  // The fixture gave diamond3 no slots, so this line cannot come from a bought enchantment.
  EXPECT_TRUE(has_text(s, "★ 날카로움 II: " + Data::ench_text("sharpness", 2))) << "the built-in line";
  click(s->grid_slot(sword5));  // worn: no comparison
  frame();
  for (const auto& t : detail_texts(s)) EXPECT_FALSE(t.starts_with("▲") || t.starts_with("▼")) << t;
  EXPECT_TRUE(has_text(s, "✔ 장착 중"));
  EXPECT_EQ(button(s->detail(), "빼기"), nullptr) << "weapons are only replaced";
  // A worn item offers no salvage; the artifact test sees the button appear once the totem is
  // taken off.
  EXPECT_TRUE(buttons(s->detail(), "분해").empty());
}

TEST(InventoryLines, StatLinesWordsAndNumerals) {
  struct Word {
    double v;
    std::string speed, reach;
  };
  // Values sit on both sides of each limit, and a limit belongs to the upper word. Speed changes
  // at 0.25, 0.42 and 0.65, reach at 2.5 and 3.4. So 0.41 is still fast and 0.42 is normal.
  const std::vector<Word> words = {{0.24, "아주 빠름", "짧음"}, {0.25, "빠름", "짧음"}, {0.41, "빠름", "짧음"},
                                   {0.42, "보통", "짧음"},      {0.65, "느림", "짧음"}, {2.49, "느림", "짧음"},
                                   {2.5, "느림", "보통"},       {3.39, "느림", "보통"}, {3.4, "느림", "김"}};
  for (const auto& w : words) {
    EXPECT_EQ(InventoryScreen::speed_word(w.v), w.speed) << w.v;
    EXPECT_EQ(InventoryScreen::reach_word(w.v), w.reach) << w.v;
  }
  EXPECT_EQ(InventoryScreen::speed_word(0.64), "보통");
  // Zero and negative tiers give an empty text, and tiers above three stay at III.
  const std::vector<std::pair<int, std::string>> numerals = {{-2, ""}, {0, ""}, {1, "I"}, {2, "II"}, {3, "III"}, {9, "III"}};
  for (const auto& [t, r] : numerals) EXPECT_EQ(InventoryScreen::roman(t), r) << t;
  // Armour: the health bonus grows with power.
  const auto armor = [](int power) {
    return InventoryScreen::stat_lines({{"id", "hunters_armor"}, {"power", power}, {"rarity", 0}});
  };
  ASSERT_EQ(armor(1).size(), 2u);
  EXPECT_EQ(armor(1)[1], "체력 보너스: +0%");
  EXPECT_EQ(armor(11)[1], "체력 보너스: +61%");
  EXPECT_TRUE(armor(1)[0].starts_with("받는 피해 감소: "));
  // This record has no rarity, and stat_lines must cope with that.
  const auto bow = InventoryScreen::stat_lines({{"id", "bow"}, {"power", 1}});
  ASSERT_EQ(bow.size(), 3u);
  EXPECT_TRUE(bow[2].starts_with("충전 시간: ")) << bow[2];
  const auto xbow = InventoryScreen::stat_lines({{"id", "crossbow"}, {"power", 1}});
  EXPECT_TRUE(xbow[2].starts_with("장전 시간: ")) << xbow[2];
  const auto totem = InventoryScreen::stat_lines({{"id", "totem_regen"}, {"power", 1}});
  ASSERT_EQ(totem.size(), 1u);
  EXPECT_TRUE(totem[0].starts_with("재사용 시간: ")) << totem[0];
  EXPECT_TRUE(InventoryScreen::stat_lines({{"id", "no_such_thing"}}).empty());
  // Salvage values.
  EXPECT_EQ(InventoryScreen::salvage_value({{"power", 1}, {"rarity", 0}}), 8);
  // The payouts fit (6 + 2 × power) times 1, 2 or 5 for rarity 0, 1 or 2: here 16 × 2 = 32, below
  // 26 × 5 = 130. The bow of power 4 in the salvage test gives 14 the same way.
  EXPECT_EQ(InventoryScreen::salvage_value({{"power", 5}, {"rarity", 1}}), 32);
  EXPECT_EQ(InventoryScreen::salvage_value({{"power", 10}, {"rarity", 2}}), 130);
}

TEST_F(InventoryTest, EnchantFlowOnACommonItem) {
  auto* s = open();
  click(s->grid_slot(sword9));
  frame();
  // Finds the first button whose text starts with the prefix, or null. It is called anew for each
  // use, since a purchase changes the label.
  auto opt = [&](const std::string& prefix) {
    auto v = buttons(s->detail(), prefix);
    return v.empty() ? nullptr : v.front();
  };
  EXPECT_TRUE(has_text(s, "마법 부여  (포인트 6)"));
  ASSERT_NE(opt("날카로움    (+1포인트)"), nullptr);
  ASSERT_NE(opt("강타    (+1포인트)"), nullptr);
  EXPECT_FALSE(opt("날카로움")->disabled());
  EXPECT_FALSE(opt("강타")->disabled());
  EXPECT_EQ(opt("날카로움")->tooltip_text(), Data::ench_text("sharpness", 1));
  struct Step {
    std::string press, after;
    int points_left;
  };
  // The tiers cost 1, 2 and 3 points, so the six run down to 5, 3 and 0. Each step presses the
  // label left by the one before, so the order matters.
  const std::vector<Step> steps = {{"날카로움", "날카로움 I   (+2포인트)", 5},
                                   {"날카로움 I", "날카로움 II   (+3포인트)", 3},
                                   {"날카로움 II", "날카로움 III", 0}};
  int tier = 0;
  for (const auto& st : steps) {
    SCOPED_TRACE(st.press);
    sounds.clear();
    click(opt(st.press));
    ++tier;
    frame();
    EXPECT_EQ(sounds, std::vector<std::string>{"enchant"});
    ASSERT_NE(button(s->detail(), st.after), nullptr);
    EXPECT_EQ(profile->points_free(), st.points_left);
    EXPECT_EQ(on_disk()["items"][0]["slots"][0]["tier"], tier) << "on disk after every buy";
    EXPECT_EQ(on_disk()["items"][0]["slots"][0]["pick"], 0);
    // The other option fades and stays shut.
    auto* other = opt("강타");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->disabled());
    EXPECT_NEAR(other->modulate().a, 0.35f, 1e-6);
    EXPECT_NEAR(opt("날카로움")->modulate().a, 1.0f, 1e-6);
  }
  EXPECT_TRUE(button(s->detail(), "날카로움 III")->disabled()) << "tier III: no cost, no press";
  EXPECT_TRUE(has_text(s, "   " + Data::ench_text("sharpness", 3)));
  // A forced press changes nothing.
  const Json before = profile->data;
  sounds.clear();
  // Goes to the profile directly, past the disabled button: the first option is already picked and
  // no points are left, so asking for the second must be refused.
  EXPECT_FALSE(profile->enchant(sword9, 0, 1));
  EXPECT_EQ(profile->data, before);
}

TEST_F(InventoryTest, PowerfulEnchantmentsCostMoreAndShortPointsDisable) {
  const int rare = item("sword", 2, 1, {slot({"crit", "sharpness", "smiting"})});
  profile->data["level"] = 10;  // nine points: 2 + 3 + 4
  profile->save();
  auto* s = open();
  click(s->grid_slot(rare));
  frame();
  // Each label exists only after the previous purchase. A powerful enchantment costs one point
  // more per tier than a common one.
  for (const char* label : {"치명타    (+2포인트)", "치명타 I   (+3포인트)", "치명타 II   (+4포인트)"}) {
    auto* b = button(s->detail(), label);
    ASSERT_NE(b, nullptr) << label;
    click(b);
    frame();
  }
  ASSERT_NE(button(s->detail(), "치명타 III"), nullptr);
  EXPECT_EQ(profile->points_free(), 0);
  // Another item's options now lack points.
  click(s->grid_slot(sword9));
  frame();
  // Points belong to the hero, not the item, so spending them on the rare sword shuts the options
  // of sword9 too.
  EXPECT_TRUE(has_text(s, "마법 부여  (포인트 0)"));
  for (auto* b : buttons(s->detail(), "날카로움")) EXPECT_TRUE(b->disabled());
  for (auto* b : buttons(s->detail(), "강타")) EXPECT_TRUE(b->disabled());
}

TEST_F(InventoryTest, SalvageAsksThenPaysAndSaves) {
  auto* s = open();
  click(s->grid_slot(bow4));
  frame();
  auto* sv = button(s->detail(), "분해 (+14)");
  ASSERT_NE(sv, nullptr);
  const Json before = profile->data;
  click(sv);
  frame();
  auto* dlg = s->find_as<engine::Dialog>("SalvageDialog");
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->text_label()->text(), "이 아이템을 분해할까요?\n에메랄드 14개를 받아요.");
  EXPECT_EQ(dlg->confirm_button()->text(), "분해");
  click(dlg->cancel_button());
  frame();
  EXPECT_EQ(profile->data, before) << "cancel changes nothing";
  EXPECT_EQ(s->sel_uid, bow4);
  click(button(s->detail(), "분해 (+14)"));
  frame();
  sounds.clear();
  // The dialog is looked up again because dlg points to the one already cancelled.
  click(s->find_as<engine::Dialog>("SalvageDialog")->confirm_button());
  frame();
  EXPECT_EQ(sounds, std::vector<std::string>{"emerald"});
  EXPECT_EQ(profile->emeralds(), 14);
  EXPECT_TRUE(profile->find_item(bow4).empty());
  EXPECT_EQ(on_disk()["emeralds"], 14);
  EXPECT_EQ(on_disk()["items"].size(), 5u);
  EXPECT_EQ(s->sel_uid, sword5) << "the selection moves to the worn weapon";
  EXPECT_EQ(s->grid_slot(bow4), nullptr);
}

TEST_F(InventoryTest, TakingOffAndWearingAnArtifact) {
  auto* s = open();
  click(s->grid_slot(totem1));
  frame();
  EXPECT_TRUE(has_text(s, "✔ 장착 중"));
  sounds.clear();
  click(button(s->detail(), "빼기"));
  frame();
  EXPECT_TRUE(sounds.empty()) << "taking off plays no sound";
  EXPECT_EQ(on_disk()["equip"]["art1"], 0);
  EXPECT_FALSE(has_text(s, "✔ 장착 중"));
  ASSERT_NE(button(s->detail(), "장착하기"), nullptr);
  EXPECT_NE(button(s->detail(), "분해 (+8)"), nullptr);
  click(button(s->detail(), "장착하기"));
  frame();
  // The list was last cleared before taking the totem off, so this single entry covers both
  // actions.
  EXPECT_EQ(sounds, std::vector<std::string>{"equip"});
  EXPECT_EQ(on_disk()["equip"]["art1"], totem1);
  EXPECT_TRUE(has_text(s, "✔ 장착 중"));
}

TEST_F(InventoryTest, AnArtifactIntoFullSlotsGoesToArt1) {
  // With the totem in art1, the first two fill the remaining artifact slots and the third has no
  // free one.
  const int a2 = item("totem_shield", 1, 0, {}), a3 = item("iron_hide", 1, 0, {}), a4 = item("flaming_quiver", 1, 0, {});
  profile->data["equip"]["art2"] = a2;
  profile->data["equip"]["art3"] = a3;
  profile->save();
  auto* s = open();
  click(s->grid_slot(a4));
  frame();
  click(button(s->detail(), "장착하기"));
  frame();
  EXPECT_EQ(on_disk()["equip"]["art1"], a4);
  EXPECT_EQ(profile->is_equipped(totem1), "");
  EXPECT_FALSE(profile->find_item(totem1).empty()) << "the displaced artifact stays owned";
}

TEST_F(InventoryTest, EquippingAWeaponAndEquipBestRebuildThePreview) {
  auto* s = open();
  click(s->grid_slot(sword9));
  frame();
  click(button(s->detail(), "장착하기"));
  frame();
  EXPECT_EQ(on_disk()["equip"]["melee"], sword9);
  EXPECT_NE(s->grid_slot(sword9)->find("Equipped"), nullptr);
  sounds.clear();
  click(button(s, "가장 좋은 장비 끼기"));
  frame();
  EXPECT_EQ(sounds, std::vector<std::string>{"equip"});
  EXPECT_EQ(on_disk()["equip"]["ranged"], bow4);
  EXPECT_EQ(on_disk()["equip"]["armor"], armor2);
  sounds.clear();
  click(button(s, "가장 좋은 장비 끼기"));
  // Checked without a frame in between: the sound is already recorded when the click returns.
  EXPECT_EQ(sounds, std::vector<std::string>{"click"}) << "nothing left to change";
}

TEST_F(InventoryTest, PreviewTurnsOnTheInterfaceClockWhilePlayIsPaused) {
  auto* s = open();
  const float start = s->preview()->yaw();
  tree.set_paused(true);
  for (int k = 0; k < 10; ++k) frame(0.1);
  // Ten frames of 0.1 s make one second, so the preview turns 0.6 per second. The starting yaw is
  // read after open(), whose own frames may have turned it.
  EXPECT_NEAR(s->preview()->yaw() - start, 0.6f, 1e-4);
  EXPECT_EQ(s->preview()->view3d()->size(), glm::ivec2(300, 230));
}

TEST_F(InventoryTest, DamagedRecordsShowClampedNeverCrash) {
  Json bad = profile->data["items"];
  bad.push_back({{"uid", 90}, {"id", "no_such_item"}, {"power", -4}, {"rarity", 9},
                 {"slots", {{{"opts", {"no_such_ench", "sharpness"}}, {"pick", 7}, {"tier", 12}},
                            {{"pick", 0}},
                            "조각"}}});
  bad.push_back("쓰레기");
  profile->data["items"] = bad;
  // A uid without an owner must look like an empty slot, hence the placeholder below.
  profile->data["equip"]["ranged"] = 4242;  // nobody owns it
  auto* s = open();
  EXPECT_TRUE(s->equip_slot("ranged")->find("Placeholder") != nullptr);
  ASSERT_NE(s->grid_slot(90), nullptr);
  EXPECT_EQ(s->grid_slot(90)->find_as<engine::Label>("Power")->text(), "1");
  click(s->grid_slot(90));
  frame();
  EXPECT_TRUE(has_text(s, "no_such_item")) << "the id stands in for the name";
  // Power -4 is shown as 1 and rarity 9 as common, not as the highest. The kind is unknown, which
  // leaves nothing between the two dots.
  EXPECT_TRUE(has_text(s, "일반 ·  · 파워 1"));
  // The unknown option is left out; the pick names no option, so none is picked.
  EXPECT_TRUE(buttons(s->detail(), "no_such").empty());
  // Just one option survives: the second slot has no opts and the third is a string, so neither
  // adds a button.
  EXPECT_EQ(buttons(s->detail(), "날카로움").size(), 1u);
  EXPECT_TRUE(button(s->detail(), "장착하기")->disabled()) << "an unknown row cannot be worn";
}

}  // namespace
