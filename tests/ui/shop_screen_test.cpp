// The camp's two shops: prices, shop power, offers per visit, purchases on disk, damaged records.
#include <set>

#include <gtest/gtest.h>

#include "core/data/data.h"
#include "engine/log.h"
#include "support/screen_fixture.h"
#include "ui/screens/shop_screen.h"

namespace {

using namespace screen_test;
namespace Data = core::data;
using ui::ShopScreen;

// Runs the shops against the fixture's profile and checks three things side by side: the record in
// memory, the save on disk and what the cards show. Rules about rolling offers are tested on a
// bare ShopScreen through _ensure_offers, while buying and display go through a screen opened in
// the tree and clicked. The link between visits is the record under "shop_" plus the kind, whose
// "v" is compared with the profile's "visits". Tests therefore set visits and emeralds before they
// open a shop.
struct ShopTest : ScreenFixture {
  ShopScreen* open(const std::string& kind) {
    auto* s = add<ShopScreen>(services(), kind);
    s->setup(&host);
    frame();
    return s;
  }
  // The frame carries out the queued removal, so the pointer must not be used after this returns.
  void close(ShopScreen* s) {
    s->queue_free();
    frame();
  }
  // Sets the balance instead of adding to it, and saves so that memory and disk start out equal.
  void give(int emeralds) {
    profile->data["emeralds"] = emeralds;
    profile->save();
  }
  // Returned by value: a snapshot taken before a purchase keeps its old contents for comparison.
  Json record(const std::string& kind) { return profile->data["shop_" + kind]; }
};

// Global because the log sink is a plain function that can't capture; its user pointer goes unused
// here. Tests clear it before each recording.
std::vector<std::string> lines;
void sink(std::string_view line, void*) { lines.emplace_back(line); }

TEST(ShopPrices, OfferAndMysteryPricesByBaseRarityAndPower) {
  struct Row {
    int base, rarity;
    std::array<int, 4> at;  // powers 1, 2, 4, 7
  };
  // The figures fit (base + 12 × power) × 1, 1.7 or 3.2 by rarity, rounded to the nearest 5. Base
  // 40 at power 4 gives 88, so 90; with rarity 1 it is 149.6, so 150.
  const std::vector<Row> table = {
      {40, 0, {50, 65, 90, 125}},   {40, 1, {90, 110, 150, 210}}, {40, 2, {165, 205, 280, 395}},
      {55, 0, {65, 80, 105, 140}},  {55, 1, {115, 135, 175, 235}},
  };
  const int powers[4] = {1, 2, 4, 7};
  for (const auto& r : table)
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(ShopScreen::price(r.base, powers[k], r.rarity), r.at[k])
          << "base " << r.base << " rarity " << r.rarity << " power " << powers[k];
  // The mystery box: base + 10 × shop power, not rounded to 5.
  ShopScreen smith({}, "blacksmith"), trader({}, "trader"), unnamed({}, "");
  // With empty services the shop power is 1, so the boxes cost 40 + 10 and 55 + 10.
  EXPECT_EQ(smith.mystery_price(), 50);
  EXPECT_EQ(trader.mystery_price(), 65);
  EXPECT_EQ(unnamed.kind(), "blacksmith");
}

TEST_F(ShopTest, ShopPowerFollowsTheBestCompletedMissions) {
  // The same object is asked after each change, so the power must be worked out from the profile
  // every time and not kept from the first call.
  ShopScreen smith(services(), "blacksmith");
  EXPECT_EQ(smith._shop_power(), 1) << "nothing completed";
  profile->complete_mission("brinemere", 2);  // power 1 on the third difficulty (+2)
  // 1 for the mission, 2 for the difficulty and 1 on top make 4; the box then costs 40 + 10 × 4 =
  // 80.
  EXPECT_EQ(smith._shop_power(), 4);
  EXPECT_EQ(smith.mystery_price(), 80);
  profile->data["completed"]["no_such_mission"] = 3;  // counts for nothing
  EXPECT_EQ(smith._shop_power(), 4);
  profile->complete_mission("gloomtangle", 0);  // 3 - 1 + 1
  // This mission gives only 3, below the 4 already reached: the best one counts, not the latest or
  // the sum.
  EXPECT_EQ(smith._shop_power(), 4);
  profile->complete_mission("gloomtangle", 3);  // 3 + 5 + 1
  EXPECT_EQ(smith._shop_power(), 9);
}

TEST_F(ShopTest, OffersComeFromTheRightPoolsWithTheirOdds) {
  const auto artifacts = Data::items_for_slot("artifact");
  const std::set<std::string> arts(artifacts.begin(), artifacts.end());
  int uniques = 0, smith_offers = 0;
  for (int visit = 0; visit < 150; ++visit) {
    // A changed visit number makes the stored record out of date, so each pass rolls new offers:
    // 150 visits × 3 offers for each shop.
    profile->data["visits"] = visit;
    for (const std::string kind : {"blacksmith", "trader"}) {
      ShopScreen shop(services(), kind);
      shop._ensure_offers();
      const Json rec = record(kind);
      ASSERT_TRUE(ShopScreen::record_sound(rec));
      EXPECT_EQ(rec["v"], visit);
      for (const Json& o : rec["offers"]) {
        const Json& it = o["item"];
        const std::string id = it["id"];
        const auto row = Data::item(id);
        // Uid 0 marks an item that nobody owns yet; a real uid is given on purchase.
        EXPECT_EQ(it["uid"], 0);
        EXPECT_FALSE(o["sold"].get<bool>());
        EXPECT_EQ(o["price"], ShopScreen::price(shop.base_price(), it["power"], it["rarity"]));
        EXPECT_TRUE(it["power"] == 1 || it["power"] == 2) << "shop power 1: P or P + 1";
        if (kind == "trader") {
          EXPECT_TRUE(arts.count(id)) << id;
          EXPECT_NE(it["rarity"], 2) << "the trader never offers a unique item";
        } else {
          ++smith_offers;
          EXPECT_FALSE(arts.count(id)) << id;
          // Holds both ways: a unique item must have rarity 2, and no other item may have it.
          EXPECT_EQ(it["rarity"] == 2, row.unique) << id;
          if (row.unique) ++uniques;
        }
      }
    }
  }
  // 8 % per offer: 450 offers give about 36.
  EXPECT_GT(uniques, smith_offers * 3 / 100);
  // Integer division turns the limits for 450 offers into 13 and 63, so 14 to 62 uniques pass. The
  // range is wide because the rolls are random.
  EXPECT_LT(uniques, smith_offers * 14 / 100);
}

TEST_F(ShopTest, OffersHoldForTheVisitAndANewVisitRollsNewOnes) {
  give(1000);
  profile->data["visits"] = 3;
  auto* s = open("blacksmith");
  const Json first = record("blacksmith");
  EXPECT_EQ(on_disk()["shop_blacksmith"], first) << "a new roll is saved at once";
  ASSERT_TRUE(s->_buy(1));
  close(s);
  s = open("blacksmith");
  Json again = record("blacksmith");
  EXPECT_TRUE(again["offers"][1]["sold"].get<bool>());
  // The sold flag is the one permitted difference. With it put back, the whole record can be
  // compared, so a changed item or price would show.
  again["offers"][1]["sold"] = false;
  EXPECT_EQ(again, first) << "same items and prices on reopening";
  EXPECT_NE(label(s, "판매 완료"), nullptr);
  EXPECT_EQ(buttons(s->cards(), "구매").size(), 3u) << "two offers and the mystery box";
  close(s);
  // The other shop keeps its own record.
  close(open("trader"));
  EXPECT_EQ(record("blacksmith")["offers"][1]["sold"], true);
  // The next camp load raises visits: a new set, nothing sold.
  profile->data["visits"] = 4;
  // The record still says visit 3 with one offer sold. Opening the shop at visit 4 must replace it
  // entirely.
  s = open("blacksmith");
  EXPECT_EQ(record("blacksmith")["v"], 4);
  for (const Json& o : record("blacksmith")["offers"]) EXPECT_FALSE(o["sold"].get<bool>());
  EXPECT_EQ(label(s, "판매 완료"), nullptr);
}

TEST_F(ShopTest, BuyingAnOfferPaysAddsTheItemAndSavesAtOnce) {
  give(500);
  auto* s = open("blacksmith");
  const Json offer = record("blacksmith")["offers"][0];
  const int price = offer["price"];
  const size_t before = profile->data["items"].size();
  // value() supplies 0 when the profile has no such counter yet.
  const int new_before = profile->data.value("new_items", 0);
  click(buttons(s->cards(), "구매")[0]);
  EXPECT_EQ(profile->emeralds(), 500 - price);
  ASSERT_EQ(profile->data["items"].size(), before + 1);
  const Json bought = profile->data["items"].back();
  // The bought item gets a uid of its own, while the copy in the offer must stay at 0, as checked
  // below.
  EXPECT_NE(bought["uid"], 0);
  EXPECT_EQ(bought["id"], offer["item"]["id"]);
  EXPECT_EQ(bought["slots"], offer["item"]["slots"]) << "the rolled options come along";
  EXPECT_EQ(record("blacksmith")["offers"][0]["item"]["uid"], 0) << "the offer keeps its own copy";
  EXPECT_EQ(profile->data["new_items"], new_before + 1);
  // The test itself doesn't save after the click, so these values can only be on disk if the
  // purchase wrote them.
  const Json disk = on_disk();
  EXPECT_EQ(disk["emeralds"], 500 - price);
  EXPECT_EQ(disk["items"].size(), before + 1);
  EXPECT_TRUE(disk["shop_blacksmith"]["offers"][0]["sold"].get<bool>());
  EXPECT_EQ(sounds, std::vector<std::string>{"buy"});
  const std::string name(Data::item(offer["item"]["id"].get<std::string>()).name);
  EXPECT_EQ(s->info_line()->text(), name + " 을(를) 샀어요! 인벤토리에서 장착해 보세요.");
  // The emerald label is read after a frame, unlike the info line, which is checked straight after
  // the click.
  frame();
  EXPECT_EQ(s->emerald_label()->text(), std::to_string(500 - price));
  EXPECT_NE(label(s->cards(), "판매 완료"), nullptr);
  // Sold: a forced second purchase changes nothing.
  EXPECT_FALSE(s->_buy(0));
  EXPECT_EQ(profile->emeralds(), 500 - price);
}

TEST_F(ShopTest, ShortEmeraldsDisableTheButtonsAndAForcedBuyChangesNothing) {
  // One short of 50, the lowest price here: an ordinary power 1 item and the mystery box both cost
  // that much.
  give(49);
  auto* s = open("blacksmith");
  for (auto* b : buttons(s->cards(), "구매")) EXPECT_TRUE(b->disabled()) << b->text();
  const Json before = profile->data;
  const Json disk = on_disk();
  // Calling _buy directly passes by the disabled buttons, so the purchase itself must check the
  // balance too.
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(s->_buy(k));
  EXPECT_FALSE(s->_buy_mystery(50));
  // Offers are numbered 0 to 2; an index outside that range must be refused without touching
  // anything.
  EXPECT_FALSE(s->_buy(7));
  EXPECT_EQ(profile->data, before);
  EXPECT_EQ(on_disk(), disk);
  EXPECT_TRUE(sounds.empty());
  EXPECT_EQ(s->info_line()->text(), "");
  // Exactly enough for the box enables it.
  give(50);
  // The shop is reopened so that its buttons are built with the new balance.
  close(s);
  s = open("blacksmith");
  auto* box = button(s->cards()->find("Mystery"), "구매  50");
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->disabled());
}

TEST_F(ShopTest, MysteryBoxRollsOnPurchaseAndItsColourStays) {
  give(2000);
  auto* s = open("trader");
  auto* mystery = s->cards()->find("Mystery");
  ASSERT_NE(mystery, nullptr);
  ASSERT_NE(label(mystery, "깜짝 상자"), nullptr);
  const size_t before = profile->data["items"].size();
  click(buttons(mystery, "구매  65")[0]);
  ASSERT_EQ(profile->data["items"].size(), before + 1);
  const Json got = profile->data["items"].back();
  EXPECT_EQ(Data::item(got["id"].get<std::string>()).slot, "artifact");
  EXPECT_EQ(profile->emeralds(), 2000 - 65);
  EXPECT_EQ(on_disk()["emeralds"], 2000 - 65);
  // The rarity is both the index into the names and the choice of colour.
  const int r = got["rarity"];
  const std::string text = "깜짝 상자에서 [" + std::string(Data::RARITY_NAME[size_t(r)]) + "] " +
                           std::string(Data::item(got["id"].get<std::string>()).name) + " 이(가) 나왔어요!";
  EXPECT_EQ(s->info_line()->text(), text);
  const auto col = s->info_line()->theme_color("font_color");
  EXPECT_EQ(col, UiTheme::rarity(r));
  // An ordinary purchase afterwards keeps the box's colour.
  frame();
  click(buttons(s->cards(), "구매")[0]);
  EXPECT_TRUE(s->info_line()->text().ends_with("을(를) 샀어요! 인벤토리에서 장착해 보세요."));
  EXPECT_EQ(s->info_line()->theme_color("font_color"), col);
  // The box can be bought again and again, but only at its own price.
  frame();
  const int left = profile->emeralds();
  // The caller's price must equal the current box price; a lower one is refused, so the box can't
  // be had for 1 or 0.
  EXPECT_FALSE(s->_buy_mystery(1));
  EXPECT_FALSE(s->_buy_mystery(0));
  EXPECT_EQ(profile->emeralds(), left);
  EXPECT_TRUE(s->_buy_mystery(s->mystery_price()));
  // Three sounds for three completed purchases: box, offer, box. The two refused calls add none.
  EXPECT_EQ(sounds, (std::vector<std::string>{"buy", "buy", "buy"}));
}

TEST_F(ShopTest, ADamagedRecordIsRolledAnewNeverAFreeItem) {
  // Matches the "v" of the cases below, so they are rejected for their damage and not for their
  // age.
  profile->data["visits"] = 2;
  const Json good_item = profile->make_item("sword", 1, 0);
  // Builds an offer that is sound apart from the price passed in, so a case can spoil a single
  // field.
  auto offer = [&](Json price) { return Json{{"item", good_item}, {"price", price}, {"sold", false}}; };
  const std::vector<std::pair<const char*, Json>> cases = {
      {"offers not a list", {{"v", 2}, {"offers", "많이"}}},
      {"two offers", {{"v", 2}, {"offers", {offer(50), offer(50)}}}},
      {"four offers", {{"v", 2}, {"offers", {offer(50), offer(50), offer(50), offer(50)}}}},
      {"price zero", {{"v", 2}, {"offers", {offer(0), offer(50), offer(50)}}}},
      {"price negative", {{"v", 2}, {"offers", {offer(50), offer(-5), offer(50)}}}},
      {"price a fraction", {{"v", 2}, {"offers", {offer(50), offer(50), offer(2.5)}}}},
      {"price a text", {{"v", 2}, {"offers", {offer("50"), offer(50), offer(50)}}}},
      {"item not a record", {{"v", 2}, {"offers", {offer(50), Json{{"item", 7}, {"price", 50}, {"sold", false}}, offer(50)}}}},
      {"offer not a record", {{"v", 2}, {"offers", {offer(50), offer(50), "상품"}}}},
      {"sold not a flag", {{"v", 2}, {"offers", {offer(50), offer(50), Json{{"item", good_item}, {"price", 50}, {"sold", "no"}}}}}},
  };
  for (const auto& [what, rec] : cases) {
    SCOPED_TRACE(what);
    profile->data["shop_blacksmith"] = rec;
    lines.clear();
    // The sink is set only around the roll and removed at once, so lines holds just what this call
    // logged.
    engine::set_log_sink(&sink, nullptr);
    ShopScreen shop(services(), "blacksmith");
    shop._ensure_offers();
    engine::set_log_sink(nullptr, nullptr);
    const Json now = record("blacksmith");
    EXPECT_TRUE(ShopScreen::record_sound(now));
    EXPECT_NE(now, rec);
    // 50 is the lowest blacksmith price, so no price from the damaged record, such as 0, -5 or
    // 2.5, can have survived.
    for (const Json& o : now["offers"]) EXPECT_GE(o["price"].get<int>(), 50);
    // Exactly one line per damaged record; the assertion also guards the access to lines[0] below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("[shop]")) << lines[0];
  }
  // A record of an older visit is simply replaced, without a word.
  profile->data["shop_blacksmith"] = {{"v", 1}, {"offers", "많이"}};
  lines.clear();
  engine::set_log_sink(&sink, nullptr);
  ShopScreen(services(), "blacksmith")._ensure_offers();
  engine::set_log_sink(nullptr, nullptr);
  EXPECT_TRUE(lines.empty());
  // The offers are as broken as in the first case, but "v" is 1 while visits is 2: age alone
  // decides, and nothing is logged.
  EXPECT_EQ(record("blacksmith")["v"], 2);
}

TEST_F(ShopTest, CardsShowTheOffers) {
  // 100 lies inside the price range, so the rolled cards can have both enabled and disabled
  // buttons.
  give(100);
  auto* s = open("blacksmith");
  EXPECT_EQ(s->title_lbl->text(), "대장장이");
  EXPECT_NE(label(s, "“좋은 장비가 필요하니? 에메랄드만 있으면 뭐든 만들어 주지!”"), nullptr);
  const Json rec = record("blacksmith");
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    auto* card = s->cards()->find_as<engine::PanelContainer>("Offer" + std::to_string(k));
    ASSERT_NE(card, nullptr);
    const Json& it = rec["offers"][size_t(k)]["item"];
    const int r = it["rarity"];
    EXPECT_EQ(card->theme_stylebox("panel")->border_color, UiTheme::rarity(r));
    EXPECT_GE(card->rect().w, 240);
    EXPECT_NE(label(card, std::string(Data::item(it["id"].get<std::string>()).name)), nullptr);
    EXPECT_NE(label(card, std::string(Data::RARITY_NAME[size_t(r)]) + " · 파워 " + std::to_string(it["power"].get<int>())),
              nullptr);
    auto* buy = button(card, "구매  " + std::to_string(rec["offers"][size_t(k)]["price"].get<int>()));
    ASSERT_NE(buy, nullptr);
    // A price equal to the balance can still be paid: at 100 emeralds, 100 is enabled and 105 is
    // disabled.
    EXPECT_EQ(buy->disabled(), rec["offers"][size_t(k)]["price"].get<int>() > 100);
  }
  // The blacksmith is still open here, so the searches below start from the trader's own screen.
  auto* t = open("trader");
  EXPECT_EQ(t->title_lbl->text(), "떠돌이 상인");
  EXPECT_NE(label(t, "“먼 곳에서 가져온 신기한 유물들이란다~”"), nullptr);
}

}  // namespace

namespace {

TEST_F(ShopTest, BuyingAllThreeLeavesOnlyTheMysteryBoxForSale) {
  // Plenty for everything: at shop power 1 an offer costs at most 205, so three offers and two
  // boxes need no more than 715.
  give(5000);
  auto* s = open("blacksmith");
  for (int k = 0; k < 3; ++k) {
    // Each button is looked up by its card's name, since the list of buy buttons gets shorter with
    // every sale.
    click(buttons(s->cards()->find("Offer" + std::to_string(k)), "구매")[0]);
    frame();
  }
  EXPECT_EQ(all<engine::Label>(s->cards(), [](const engine::Label& l) { return l.text() == "판매 완료"; }).size(), 3u);
  const auto left = buttons(s->cards(), "구매");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(s->cards()->find("Mystery")->is_ancestor_of(left[0]));
  const size_t before = profile->data["items"].size();
  click(left[0]);
  frame();
  // The button is searched for again after the frame instead of reusing left[0], so the test
  // doesn't depend on the old button outliving the purchase.
  click(buttons(s->cards(), "구매")[0]);
  EXPECT_EQ(profile->data["items"].size(), before + 2) << "the box sells again and again";
}

}  // namespace
