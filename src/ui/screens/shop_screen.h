// ShopScreen: the camp's two merchants. The blacksmith sells weapons and armour, the wandering
// trader artifacts; each shows three offers that hold for the whole camp visit and a mystery box
// whose item is rolled only when bought. Opened by the overlay as "shop_blacksmith" or
// "shop_trader"; every purchase is in the saved profile when the press returns. Nothing of a
// shop crosses the network.
//
// The offers record lives in the profile under "shop_" + kind: {v: visits when rolled,
// offers: [{item, price, sold} × 3]}. A record of another visit, or a damaged one, is rolled
// anew (a damaged one with a "[shop]" line); a stored price is never trusted below 1.
#pragma once
#include <string>

#include "ui/screens/screen_base.h"

namespace ui {

class ShopScreen : public ScreenBase {
 public:
  static constexpr int OFFERS = 3;
  static constexpr double RARE_CHANCE = 0.3;
  static constexpr double UNIQUE_CHANCE = 0.08;  // blacksmith only
  static constexpr double MYSTERY_RARE_BONUS = 0.1;
  static constexpr engine::Color INFO_COLOR{0.9f, 0.9f, 1.0f};

  // kind: "blacksmith" (also for anything else) or "trader".
  explicit ShopScreen(ScreenServices services, std::string kind = "blacksmith");

  void setup(ScreenHost* h);

  const std::string& kind() const { return _kind; }
  std::string record_key() const { return "shop_" + _kind; }
  int base_price() const { return _kind == "trader" ? 55 : 40; }

  // rounded((base + 12 × power) × m / 5) × 5, m = 1.0, 1.7, 3.2 for common, rare, unique.
  static int price(int base, int power, int rarity);
  int _price(const nlohmann::json& item) const;
  // The larger of 1 and, over every completed mission, its power + its best difficulty's + 1.
  int _shop_power() const;
  int mystery_price() const { return base_price() + 10 * _shop_power(); }
  // Makes sure the record of this visit exists (rolling and saving it when not).
  void _ensure_offers();
  // Whether a stored record is sound enough to show and sell from.
  static bool record_sound(const nlohmann::json& rec);
  void _refresh();
  // Both refuse without a word (false) when the emeralds are short, the offer is sold or the
  // price is not the box's; on success the purchase is saved before they return.
  bool _buy(int index);
  bool _buy_mystery(int price);

  engine::Label* info_line() const { return _info; }
  engine::Label* emerald_label() const { return _emeralds; }
  engine::Control* cards() const { return _cards; }

 private:
  std::vector<std::string> _offer_pool() const;
  std::vector<std::string> _mystery_pool() const;
  std::unique_ptr<engine::Control> _offer_card(const nlohmann::json& offer, int index);
  std::unique_ptr<engine::Control> _mystery_card();
  engine::Button* _buy_button(engine::Control* parent, int price, const engine::Color& col);
  void _say(const std::string& text);

  std::string _kind;
  engine::Label* _info = nullptr;
  engine::Label* _emeralds = nullptr;
  engine::HBoxContainer* _cards = nullptr;
  engine::Color _info_col = INFO_COLOR;
};

}  // namespace ui
