// ShopScreen: offers rolled once per camp visit, cards, purchases saved at once.
#include "ui/screens/shop_screen.h"

#include <cstdio>

#include "art/assets/assets.h"
#include "core/data/data.h"
#include "core/profile/json_value.h"
#include "core/profile/profile.h"
#include "engine/log.h"
#include "ui/ui_theme.h"

namespace ui {

using Json = nlohmann::json;
using engine::Color;
namespace pj = core::pjson;
namespace Data = core::data;

namespace {

// Rolls a shop's offers into a record inside the profile, draws one card per stored offer plus a
// mystery box, and sells from that same record. setup builds the widgets, then _ensure_offers
// settles the record, then _refresh draws it, and that order matters because _refresh writes to
// the labels. A press carries only an index or a price back to _buy or _buy_mystery, which check
// everything again against the profile. Both then add the item, take the emeralds, save, tell the
// player and redraw.
constexpr Color CARD_FILL{0.1f, 0.09f, 0.13f, 0.95f};

// Text past 511 bytes is cut off by snprintf. The values go through C varargs, so a std::string
// has to be passed as c_str(); a temporary string lives until the whole call expression ends,
// which is long enough.
std::string fmt(const char* f, auto... v) {
  char buf[512];
  std::snprintf(buf, sizeof buf, f, v...);
  return buf;
}

// An id without a row in the item data is shown as the bare id, so a record holding an unknown
// item still gets a readable card.
std::string item_name(const Json& it) {
  const std::string id = pj::to_str(pj::get(it, "id"), "");
  const auto row = Data::item(id);
  return row.empty() ? id : std::string(row.name);
}

}  // namespace

// Only two values can reach _kind, so record_key() yields "shop_trader" or "shop_blacksmith", and
// the later tests need to compare against just one of them.
ShopScreen::ShopScreen(ScreenServices services, std::string kind)
    : ScreenBase(std::move(services), "ShopScreen"), _kind(kind == "trader" ? "trader" : "blacksmith") {}

// The clamp keeps a stored rarity outside 0 to 2 from indexing past M. Example: base 40, power 3,
// rarity 1 gives (40 + 36) × 1.7 = 129.2, divided by 5 is 25.84, rounded 26, so the price is 130.
int ShopScreen::price(int base, int power, int rarity) {
  static constexpr double M[3] = {1.0, 1.7, 3.2};
  const double m = M[std::clamp(rarity, 0, 2)];
  return static_cast<int>(Data::round_half_away((base + 12.0 * power) * m / 5.0)) * 5;
}

int ShopScreen::_price(const Json& item) const { return price(base_price(), power_of(item), rarity_of(item)); }

// Without a profile or a "completed" object the power stays 1. Example: a mission of power 4
// finished at a difficulty of power 2 gives 4 + 2 + 1 = 7, and the highest such value wins.
int ShopScreen::_shop_power() const {
  int best = 1;
  if (!_s.profile) return best;
  const Json& done = pj::get(_s.profile->data, "completed");
  if (!done.is_object()) return best;
  for (const auto& [id, diff] : done.items()) {
    const auto m = Data::mission(id);
    if (m.id.view() != id) continue;  // a key that names no mission counts for nothing
    best = std::max(best, m.power + Data::difficulty(pj::to_int(diff, 0)).power + 1);
  }
  return best;
}

std::vector<std::string> ShopScreen::_offer_pool() const {
  if (_kind == "trader") return Data::items_for_slot("artifact", false);
  std::vector<std::string> pool;
  for (const char* slot : {"melee", "ranged", "armor"}) {
    auto ids = Data::items_for_slot(slot, false);
    pool.insert(pool.end(), ids.begin(), ids.end());
  }
  return pool;
}

// Mirrors _offer_pool slot for slot and differs only in the flag given to items_for_slot, so a new
// slot has to be added in both.
std::vector<std::string> ShopScreen::_mystery_pool() const {
  if (_kind == "trader") return Data::items_for_slot("artifact", true);
  std::vector<std::string> pool;
  for (const char* slot : {"melee", "ranged", "armor"}) {
    auto ids = Data::items_for_slot(slot, true);
    pool.insert(pool.end(), ids.begin(), ids.end());
  }
  return pool;
}

// Type checks come before each conversion, so a damaged value is refused instead of throwing. The
// item id only has to be a string; it need not exist in the item data.
bool ShopScreen::record_sound(const Json& rec) {
  if (!rec.is_object()) return false;
  const Json& offers = pj::get(rec, "offers");
  if (!pj::get(rec, "v").is_number_integer() || !offers.is_array() || offers.size() != OFFERS) return false;
  for (const Json& o : offers) {
    if (!o.is_object()) return false;
    const Json& item = pj::get(o, "item");
    const Json& price = pj::get(o, "price");
    if (!item.is_object() || !pj::get(item, "id").is_string()) return false;
    // The upper limit of 1,000,000,000 keeps the later conversion to int in _buy from overflowing.
    if (!price.is_number_integer() || price.get<long long>() < 1 || price.get<long long>() > 1000000000)
      return false;
    if (!pj::get(o, "sold").is_boolean()) return false;
  }
  return true;
}

// A sound record of the current visit ends this early, so reopening the shop shows the same offers
// with their sold marks.
void ShopScreen::_ensure_offers() {
  if (!_s.profile) return;
  core::Profile& p = *_s.profile;
  const int visits = pj::to_int(pj::get(p.data, "visits"), 0);
  const Json& old = pj::get(p.data, record_key());
  // A record of another visit, or one without offers, is simply replaced; one of this visit that
  // is not sound (or not even a record) is damaged and said so.
  const Json& v = pj::get(old, "v");
  // With visits at 5, a record with v = 4 is replaced silently and one with v = 5 is checked for
  // soundness. A v that is no integer cannot count as another visit, so it falls through to the
  // damage check.
  const bool other_visit = v.is_number_integer() && pj::to_int(v, -1) != visits;
  if (!old.is_null() && !other_visit) {
    if (record_sound(old)) return;
    if (!old.is_object() || old.contains("offers") || !v.is_number_integer())
      engine::log_line("shop", "the " + record_key() + " record is damaged; new offers are rolled");
  }
  // Shop rolls are this device's own: the process-wide generator, never a level seed.
  engine::Rng& rng = p.process_rng();
  const int P = _shop_power();
  const auto pool = _offer_pool();
  std::vector<std::string> uniques;
  for (const auto& row : Data::ITEMS)
    if (row.unique && Data::item(row.id).slot != "artifact") uniques.emplace_back(row.id);
  Json offers = Json::array();
  // An empty pool ends the loop at once, so pick is not asked for an index into nothing. The draws
  // are independent, so the same item can turn up in two offers.
  for (int k = 0; k < OFFERS && !pool.empty(); ++k) {
    std::string id = pool[rng.pick(static_cast<uint32_t>(pool.size()))];
    int rarity = rng.F() < RARE_CHANCE ? 1 : 0;
    // This roll comes after the ordinary pick and overrides both the id and the rarity. For a
    // trader the test stops at the kind, so no random number is drawn here.
    if (_kind == "blacksmith" && !uniques.empty() && rng.F() < UNIQUE_CHANCE) {
      id = uniques[rng.pick(static_cast<uint32_t>(uniques.size()))];
      rarity = 2;
    }
    const int power = P + rng.N(0, 1);
    Json item = p.make_item(id, power, rarity);
    // The price must be worked out before the next line moves the item away.
    const int cost = _price(item);
    offers.push_back({{"item", std::move(item)}, {"price", cost}, {"sold", false}});
  }
  // The price is stored with the offer, so a later rise in shop power does not change it during
  // this visit. The assignment replaces the whole record, so old and v must not be read after it.
  p.data[record_key()] = {{"v", visits}, {"offers", std::move(offers)}};
  p.save();
}

void ShopScreen::setup(ScreenHost* h) {
  hud = h;
  _base(_kind == "trader" ? "떠돌이 상인" : "대장장이");
  body->set_separation(14);

  auto* top = body->make_child<engine::HBoxContainer>();
  top->set_separation(14);
  const char* line = _kind == "trader" ? "먼 곳에서 가져온 신기한 유물들이란다~"
                                       : "좋은 장비가 필요하니? 에메랄드만 있으면 뭐든 만들어 주지!";
  auto* say = top->add_child(UiTheme::label(fmt("“%s”", line), 22, {1, 0.95f, 0.8f}));
  say->set_autowrap(true);
  say->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  auto* gem = top->add_child(icon_rect(_s.assets, "emerald", 40));
  gem->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  // The "0" is a placeholder that _refresh overwrites before setup returns.
  _emeralds = top->add_child(UiTheme::label("0", 30, {0.6f, 1, 0.65f}));
  _emeralds->set_name("Emeralds");

  _cards = body->make_child<engine::HBoxContainer>();
  _cards->set_name("Cards");
  _cards->set_separation(18);
  _cards->set_alignment(engine::BoxAlign::CENTER);
  _cards->set_v_size_flags(engine::SIZE_EXPAND_FILL);

  _info = body->add_child(UiTheme::label("", 22, INFO_COLOR, engine::HAlign::CENTER));
  _info->set_name("Info");

  _ensure_offers();
  _refresh();
}

// The disabled state is fixed when the button is built. It follows the balance only because each
// purchase ends in _refresh, which builds the buttons anew.
engine::Button* ShopScreen::_buy_button(engine::Control* parent, int cost, const Color& col) {
  auto* b = parent->add_child(UiTheme::button(fmt("구매  %d", cost), 24, col));
  if (_s.assets) b->set_icon(_s.assets->icon("emerald"));
  b->set_disabled(!_s.profile || _s.profile->emeralds() < cost);
  return b;
}

std::unique_ptr<engine::Control> ShopScreen::_offer_card(const Json& offer, int index) {
  const Json& item = pj::get(offer, "item");
  const int r = rarity_of(item);
  const Color rc = UiTheme::rarity(r);
  auto card = UiTheme::panel(CARD_FILL, rc, 3, 14);
  card->set_name("Offer" + std::to_string(index));
  card->set_custom_minimum_size({240, 0});
  card->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  auto* col = card->make_child<engine::VBoxContainer>();
  col->set_separation(6);
  auto* name = col->add_child(UiTheme::label(item_name(item), 24, rc, engine::HAlign::CENTER));
  name->set_autowrap(true);
  auto* icon = col->add_child(icon_rect(_s.assets, icon_of(item), 96));
  icon->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  col->add_child(UiTheme::label(fmt("%s · 파워 %d", std::string(Data::rarity_name(r)).c_str(), power_of(item)), 18,
                                UiTheme::DIM, engine::HAlign::CENTER));
  auto* desc = col->add_child(UiTheme::label(std::string(Data::item(pj::to_str(pj::get(item, "id"), "")).desc), 17,
                                             {0.85f, 0.85f, 0.95f}, engine::HAlign::CENTER));
  desc->set_autowrap(true);
  desc->set_custom_minimum_size({210, 60});
  if (pj::to_bool(pj::get(offer, "sold"), false)) {
    col->add_child(UiTheme::label("판매 완료", 22, {0.6f, 0.6f, 0.6f}, engine::HAlign::CENTER));
  } else {
    auto* b = _buy_button(col, pj::to_int(pj::get(offer, "price"), 0), {0.25f, 0.5f, 0.25f});
    // Captures the index, not the offer, so that _buy looks up the record as it stands at the time
    // of the press.
    b->pressed.connect(b, [this, index] { _buy(index); });
  }
  return card;
}

std::unique_ptr<engine::Control> ShopScreen::_mystery_card() {
  auto card = UiTheme::panel(CARD_FILL, {0.6f, 0.5f, 0.8f}, 3, 14);
  card->set_name("Mystery");
  card->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  auto* col = card->make_child<engine::VBoxContainer>();
  col->set_separation(8);
  col->set_alignment(engine::BoxAlign::CENTER);
  col->add_child(UiTheme::label("깜짝 상자", 26, {0.85f, 0.7f, 1.0f}, engine::HAlign::CENTER));
  auto* icon = col->add_child(icon_rect(_s.assets, "chest_obsidian", 96));
  icon->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  col->add_child(UiTheme::label("무엇이 나올까요?", 18, UiTheme::DIM, engine::HAlign::CENTER));
  const int cost = mystery_price();
  auto* b = _buy_button(col, cost, {0.35f, 0.25f, 0.5f});
  // Captures the price on the button. Should the shop power change while the card is up,
  // _buy_mystery sees a different price and refuses. A blacksmith at power 3 asks 40 + 30 = 70.
  b->pressed.connect(b, [this, cost] { _buy_mystery(cost); });
  return card;
}

// Does nothing before setup has made the card row. Without a profile it shows 0 emeralds and a
// mystery card whose button is disabled.
void ShopScreen::_refresh() {
  if (!_cards) return;
  _emeralds->set_text(std::to_string(_s.profile ? _s.profile->emeralds() : 0));
  _clear(_cards);
  if (_s.profile) {
    const Json& offers = pj::get(pj::get(_s.profile->data, record_key()), "offers");
    if (offers.is_array())
      for (size_t k = 0; k < offers.size(); ++k) _cards->add_child(_offer_card(offers[k], static_cast<int>(k)));
  }
  _cards->add_child(_mystery_card());
}

void ShopScreen::_say(const std::string& text) {
  _info->set_text(text);
  _info->add_color_override("font_color", _info_col);
}

bool ShopScreen::_buy(int index) {
  if (!_s.profile || index < 0 || index >= OFFERS) return false;
  core::Profile& p = *_s.profile;
  // Indexing creates a null entry when the key is absent; record_sound refuses that, so the next
  // line returns.
  Json& rec = p.data[record_key()];
  if (!record_sound(rec)) return false;
  // This reference into the profile data is held across add_item and used again for the sold mark,
  // so add_item must leave the record in place.
  Json& offer = rec["offers"][static_cast<size_t>(index)];
  const int cost = pj::to_int(offer["price"], 0);
  // A cost below 1 is refused because add_emeralds(-cost) would then hand out emeralds or charge
  // nothing.
  if (pj::to_bool(offer["sold"], false) || cost < 1 || p.emeralds() < cost) return false;
  const Json bought = p.add_item(Json(offer["item"]));  // a copy: the offer keeps its own record
  // An empty result means no item was gained, so the method leaves before any emeralds are taken
  // or the offer is marked.
  if (bought.empty()) return false;
  p.add_emeralds(-cost);
  offer["sold"] = true;
  p.save();
  _play("buy");
  _say(fmt("%s 을(를) 샀어요! 인벤토리에서 장착해 보세요.", item_name(bought).c_str()));
  _refresh();
  return true;
}

bool ShopScreen::_buy_mystery(int cost) {
  // Only the box's own price buys it: a call with any other price is refused, never a cheap box.
  if (!_s.profile || cost != mystery_price()) return false;
  core::Profile& p = *_s.profile;
  if (p.emeralds() < cost) return false;
  // The item is rolled only after the price and balance checks, so a refused press rolls nothing.
  const Json bought = p.add_item(p.roll_item(_mystery_pool(), _shop_power(), MYSTERY_RARE_BONUS));
  if (bought.empty()) return false;
  p.add_emeralds(-cost);
  p.save();
  _play("buy");
  const int r = rarity_of(bought);
  _info_col = UiTheme::rarity(r);  // kept for the later lines while the screen is open
  _say(fmt("깜짝 상자에서 [%s] %s 이(가) 나왔어요!", std::string(Data::rarity_name(r)).c_str(),
           item_name(bought).c_str()));
  _refresh();
  return true;
}

}  // namespace ui
